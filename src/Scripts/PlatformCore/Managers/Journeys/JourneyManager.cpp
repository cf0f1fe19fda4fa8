// [SECTION] Construction and bus keys
// [SECTION] Configuration load
// [SECTION] Saved progress and ending journeys
// [SECTION] Level completion and prizes
#include "Scripts/PlatformCore/Managers/Journeys/JourneyManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Networking/APICallDto.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/JourneySettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/PlatformCore/Managers/Journeys/JourneyGroup.h"
#include "Scripts/PlatformCore/Managers/Journeys/PostGameBonusModeConverter.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyCompletedPopupDto.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

namespace ZiBPlatform {

using TGDataAccess::Models::FeaturePrizeType;
using TGDataAccess::Models::PachinkoGameMode;
using TGDataAccess::Models::PostGameBonusModeType;
using TGDataAccess::Models::JourneyMode::Journey;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::JourneySaveData;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

using VIDazedize::Managers::Bus;

// Asked for anew on each call. The answer may be null, and it is tested before anything is read
// through it.
std::shared_ptr<PersistentUserDataDTO> Record() {
    return Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

void Save() {
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

// Signed, so that it compares with the saved level number without mixing signed and unsigned
// values.
int LevelCount(const Journey& journey) {
    return static_cast<int>(journey.Levels.size());
}

// The journey's machines as the journey takes them up: pachinko modes whose JSON says type 2.
std::vector<std::shared_ptr<PachinkoGameMode>> MachinesOf(const Journey& journey) {
    std::vector<std::shared_ptr<PachinkoGameMode>> machines;
    for (const auto& mode : journey.AdditionalGameModes) {
        // The type value and the class of the object are tested separately, since one does not
        // guarantee the other. A mode that fails either test is left out silently; RegisterJourney
        // is the place that logs a failed cast.
        if (mode && mode->PostGameBonusModeType == PostGameBonusModeType::PachinkoGameMode) {
            if (auto machine = std::dynamic_pointer_cast<PachinkoGameMode>(mode)) {
                machines.push_back(std::move(machine));
            }
        }
    }
    return machines;
}

// Uses the enum's JSON name table, so a prize carries the same name in analytics as in the
// configuration.
std::string PrizeTypeName(FeaturePrizeType type) {
    return Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<FeaturePrizeType>(),
                                          static_cast<long long>(type));
}

} // namespace

// [SECTION] Construction and bus keys ------------------------------------------------------------------

int JourneyManager::ErrorCode() const {
    return ManagerErrorCodes::JourneyManager;
}

void JourneyManager::RegisterEvents() {
    using Self = JourneyManager;
    // Binds one member function to one request key. The handlers must share this signature; the
    // typed work is done in the public methods, and the handlers only unpack arguments and wrap
    // results.
    const auto answer = [this](VIDazedize::Managers::EventKey key,
                               Platform::Value (Self::*handler)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, handler));
    };
    RegisterEventDTOs(
        {
            ListenerEventDTO(std::string(CoreEvents::Journey::Trigger_LevelCompleted.Text()),
                             EventListener::Bind(this, &Self::OnLevelCompleted)),
            ListenerEventDTO(std::string(CoreEvents::CRM::Trigger_NoCRMPopupWithEntityIDFound.Text()),
                             EventListener::Bind(this, &Self::OnNoCRMPopupWithEntityIDFound)),
            ListenerEventDTO(std::string(CoreEvents::GameLobby::Trigger_LobbyEntered.Text()),
                             EventListener::Bind(this, &Self::OnLobbyEntered)),
            ListenerEventDTO(std::string(CoreEvents::GameLobby::Trigger_LobbyExited.Text()),
                             EventListener::Bind(this, &Self::OnLobbyExited)),
        },
        {
            answer(CoreEvents::Journey::Request_JourneyFromID, &Self::OnJourneyFromID),
            answer(CoreEvents::Journey::Request_LiveOpLevels, &Self::OnLiveOpLevels),
            answer(CoreEvents::Journey::Request_CurrentJourneyLevel, &Self::OnCurrentJourneyLevel),
            answer(CoreEvents::Journey::Request_IsPrizeReadyToClaim, &Self::OnIsPrizeReadyToClaim),
            answer(CoreEvents::Journey::Request_ClaimPrize, &Self::OnClaimPrize),
            answer(CoreEvents::Journey::Request_ClaimJackpotPrize, &Self::OnClaimJackpotPrize),
        });
}

JourneyManager::JourneyPtr JourneyManager::GetJourney(const std::string& id) const {
    auto found = _journeys.find(id);
    return found == _journeys.end() ? nullptr : found->second;
}

std::vector<Managers::LiveOpLevelData> JourneyManager::GetLiveOpLevels() const {
    std::vector<Managers::LiveOpLevelData> levels;
    // Walks _order and not _journeys, so the levels come out in the order the configuration listed
    // the journeys. The at() call relies on RegisterJourney adding each id to both containers; an
    // id held only in _order would make it throw.
    for (const auto& id : _order) {
        for (const auto& level : _journeys.at(id)->Levels) {
            levels.push_back(Managers::LiveOpLevelData{id, level.LevelId});
        }
    }
    return levels;
}

// Returns a pointer into the record's own map, so callers can change the progress in place and
// then call Save. The local shared pointer is released on return, so the result holds only while
// the record lives elsewhere and the entry is not erased. Use it within the call and do not store
// it.
JourneySaveData* JourneyManager::SaveDataOf(const std::string& id) const {
    auto record = Record();
    if (!record) {
        return nullptr;
    }
    auto found = record->JSD.find(id);
    return found == record->JSD.end() ? nullptr : &found->second;
}

int JourneyManager::GetCurrentJourneyLevel(const std::string& id) const {
    const auto* saveData = SaveDataOf(id);
    // Without saved data the answer is 0, the same as for a journey with no completed level, so
    // this cannot tell an unknown id from a fresh start.
    return saveData ? saveData->JL : 0;
}

bool JourneyManager::IsPrizeReadyToClaim(const std::string& id) const {
    const auto* saveData = SaveDataOf(id);
    return saveData && saveData->PP;
}

Platform::Value JourneyManager::OnJourneyFromID(const Platform::ArgsPtr& args) {
    auto journey = GetJourney(Extensions::GetNextArgAndDispose<std::string>(args));
    // A missing journey is answered with an empty value and not with a value that wraps a null
    // pointer.
    return journey ? Platform::Value(journey) : Platform::Value();
}

Platform::Value JourneyManager::OnLiveOpLevels(const Platform::ArgsPtr& /*args*/) {
    return Platform::Value(GetLiveOpLevels());
}

Platform::Value JourneyManager::OnCurrentJourneyLevel(const Platform::ArgsPtr& args) {
    return Platform::Value(GetCurrentJourneyLevel(Extensions::GetNextArgAndDispose<std::string>(args)));
}

Platform::Value JourneyManager::OnIsPrizeReadyToClaim(const Platform::ArgsPtr& args) {
    return Platform::Value(IsPrizeReadyToClaim(Extensions::GetNextArgAndDispose<std::string>(args)));
}

Platform::Value JourneyManager::OnClaimPrize(const Platform::ArgsPtr& args) {
    auto prizes = ClaimPrize(Extensions::GetNextArgAndDispose<std::string>(args));
    return prizes ? Platform::Value(std::move(*prizes)) : Platform::Value();
}

Platform::Value JourneyManager::OnClaimJackpotPrize(const Platform::ArgsPtr& args) {
    auto prizes = ClaimJackpotPrize(Extensions::GetNextArgAndDispose<std::string>(args));
    return prizes ? Platform::Value(std::move(*prizes)) : Platform::Value();
}

void JourneyManager::OnLevelCompleted(const Platform::ArgsPtr& args) {
    // The journey id comes first in the list and the level id second. The two reads stay separate
    // statements because the second one also disposes the list, and the evaluation order of
    // function arguments would not be fixed.
    const auto journeyId = Extensions::GetNextArg<std::string>(args);
    const auto levelId = Extensions::GetNextArgAndDispose<std::string>(args);
    LevelCompleted(journeyId, levelId);
}

void JourneyManager::OnNoCRMPopupWithEntityIDFound(const Platform::ArgsPtr& args) {
    (void)Extensions::GetNextArgAndDispose<std::string>(args);
    // No popup will open for this entity, so the closed signal is sent at once and its listeners
    // still hear it. The id is read above only to use up and dispose the arguments.
    Bus().Trigger(CoreEvents::Journey::Trigger_CrmPopupClosed);
}

void JourneyManager::OnLobbyEntered(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Offers the grand prize again for a finished journey whose prize was not claimed, for example
    // 10 of 10 levels done and the popup dismissed. A journey without levels is skipped
    // explicitly, since 0 completed of 0 would otherwise count as finished. _grandPrizeOffered
    // limits this to one offer per journey until the lobby is left.
    for (const auto& id : _order) {
        const auto journey = GetJourney(id);
        const auto* saveData = SaveDataOf(id);
        if (!journey || !saveData || saveData->C || journey->Levels.empty() ||
            saveData->JL < LevelCount(*journey) || _grandPrizeOffered.count(id) != 0) {
            continue;
        }
        OfferGrandPrize(journey);
    }
}

void JourneyManager::OnLobbyExited(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Forgetting the offers here lets the next lobby visit bring up an unclaimed grand prize
    // again.
    _grandPrizeOffered.clear();
}

void JourneyManager::OfferGrandPrize(const JourneyPtr& journey) {
    // Marked before the popup is pushed, so a lobby entry set off by the push itself finds the
    // mark and does not push a second popup.
    _grandPrizeOffered.insert(journey->Id);
    auto dto = std::make_shared<CRM::Pachinko::PachinkoJourneyCompletedPopupDto>();
    dto->JourneyData = journey;
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string("PachinkoJourneyCompletedPopup"),
                  std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto));
}

// [SECTION] Configuration load ---------------------------------------------------------------------------

void JourneyManager::Initialize() {
    // A missing setting is replaced by a default object, so LoadConfiguration and EndJourney can
    // use _journeySettings without a null test.
    _journeySettings = Bus().Request<std::shared_ptr<VIDazedize::Settings::JourneySettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetJourneySettings);
    if (!_journeySettings) {
        _journeySettings = std::make_shared<VIDazedize::Settings::JourneySettingsBase>();
    }
    // Initialize returns while the download is still running; completion or failure is reported
    // later from the coroutine. Nobody awaits the task, so the coroutine has to handle its own
    // exceptions.
    LoadConfiguration(std::static_pointer_cast<JourneyManager>(shared_from_this())).Forget();
}

// Static, with the manager passed in as a shared pointer: the coroutine frame owns it across the
// await, so the object cannot be destroyed while the request is pending. It may still be disposed
// in that time, which is why IsDisposed is tested after the await and again in the catch block,
// where nothing more is reported.
Platform::Task<> JourneyManager::LoadConfiguration(std::shared_ptr<JourneyManager> self) {
    try {
        auto dto = std::make_shared<VIDazedize::Network::APICallDto>();
        // A path goes to the backend host; anything else is used as it stands.
        dto->Url = VIDazedize::Network::OnHost(
            VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress,
            self->_journeySettings->JourneyConfigURL);
        auto request = VIDazedize::Network::Networking::Instance()
                           .GetWithURLAsyncTaskModel<std::shared_ptr<JourneyGroup>>(
                               dto, self->ManagerCancellationToken(),
                               PostGameBonusModeConverter::JourneySerializerSettings());
        std::pair<bool, std::shared_ptr<JourneyGroup>> result = co_await request;
        if (self->IsDisposed()) {
            co_return;
        }
        // Without a usable answer the start completes with no journeys, and the saved progress is
        // left untouched. Going on to ApplyConfiguration would end every saved journey, since none
        // of them would be found. An answer with an empty list is different: it does go on, and
        // the saved journeys are ended.
        if (!result.first || !result.second || !result.second->Journeys) {
            self->OnInitializeComplete();
            co_return;
        }
        // Read once and handed down, so registration and the check of the saved data judge a
        // journey against the same moment.
        const auto now = Bus().Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime);
        self->ApplyConfiguration(*result.second, now);
        self->OnInitializeComplete();
    } catch (const std::exception& e) {
        if (self->IsDisposed()) {
            co_return;
        }
        CustomLogger::LogError(self.get(), Platform::DescribeException(e));
        self->OnInitializeError(LoadErrorCode, ManagerErrorTypes::Default);
    }
}

void JourneyManager::ApplyConfiguration(const JourneyGroup& group, const Platform::DateTime& now) {
    // Registration has to come before ValidateSaveData, which ends any saved journey it cannot
    // find in _journeys. The single Save afterwards covers the changes of both steps. The local
    // pointer keeps the record alive while RegisterJourney works on it through a raw pointer.
    auto record = Record();
    if (group.Journeys) {
        for (const auto& journey : *group.Journeys) {
            RegisterJourney(journey, now, record.get());
        }
    }
    ValidateSaveData(now);
    Save();
}

// The end moment itself still counts as running. The start of a journey is not looked at.
bool JourneyManager::IsRunning(const Journey& journey, const Platform::DateTime& now) const {
    return journey.EndDate.Ticks() >= now.Ticks();
}

void JourneyManager::RegisterJourney(const JourneyPtr& journey, const Platform::DateTime& now,
                                     PersistentUserDataDTO* record) {
    // Server data never stops the start: an unusable entry is logged and skipped.
    if (!journey || journey->Id.empty()) {
        CustomLogger::LogError(this, "Journey without an id skipped");
        return;
    }
    if (_journeys.count(journey->Id) != 0) {
        CustomLogger::LogError(this, "Journey id listed twice, the first one stays: " + journey->Id);
        return;
    }
    // Both containers are filled together: _journeys serves lookups by id, _order keeps the listed
    // order. Duplicates were refused above, so an id appears once in each.
    _journeys.emplace(journey->Id, journey);
    _order.push_back(journey->Id);
    // Past its end: it still resolves for popups, but nothing new is saved for it, so it ends only once.
    if (!record || !IsRunning(*journey, now)) {
        return;
    }
    // Creates the entry on the first start with this journey and finds the existing one later, so
    // progress is kept. JID repeats the map key because ValidateSaveData and EndJourney look the
    // journey up through it.
    auto& saveData = record->JSD[journey->Id];
    saveData.JID = journey->Id;
    for (const auto& mode : journey->AdditionalGameModes) {
        // Guarded per mode, so one machine that throws is logged and the remaining ones are still
        // taken up.
        try {
            if (!mode || mode->PostGameBonusModeType != PostGameBonusModeType::PachinkoGameMode) {
                continue;
            }
            auto machine = std::dynamic_pointer_cast<PachinkoGameMode>(mode);
            if (!machine) {
                CustomLogger::LogError(this, "cannot convert mode into pachinkoGame");
                continue;
            }
            Bus().Trigger(CoreEvents::Pachinko::Trigger_InjectMachineConfig, machine);
            // The machine is injected on every start, but its id is stored once: a second start
            // with the same configuration leaves the list unchanged. EndJourney works from these
            // saved ids, so it can clean up even when the configuration no longer lists the
            // journey.
            if (std::find(saveData.PK.begin(), saveData.PK.end(), machine->Id) == saveData.PK.end()) {
                saveData.PK.push_back(machine->Id);
            }
        } catch (const std::exception& e) {
            CustomLogger::LogError(this, fmt::format("Failed to inject pachinko game mode. Exception: {0}",
                                                     Platform::DescribeException(e)));
        }
    }
}

// [SECTION] Saved progress and ending journeys -----------------------------------------------------------

void JourneyManager::ValidateSaveData(const Platform::DateTime& now) {
    auto record = Record();
    if (!record) {
        return;
    }
    // Ended ids are collected first and erased after the loop, because erasing inside it would
    // invalidate the iterator in use. EndJourney also holds a reference to the entry, so the entry
    // has to outlive that call.
    std::vector<std::string> ended;
    for (const auto& [id, saveData] : record->JSD) {
        try {
            const auto journey = GetJourney(saveData.JID);
            // A saved journey ends in two cases: the configuration no longer has it, or its end
            // date has passed.
            if (journey && IsRunning(*journey, now)) {
                continue;
            }
            EndJourney(*record, saveData, now);
            ended.push_back(id);
        } catch (const std::exception& e) {
            CustomLogger::LogError(this, fmt::format("Failed to validate journey save data. Exception: {0}",
                                                     Platform::DescribeException(e)));
        }
    }
    for (const auto& id : ended) {
        record->JSD.erase(id);
    }
}

// Reports the end of a journey and removes what its machines left in the record. The journey's own
// entry is not erased here but by ValidateSaveData. Exceptions are logged and not passed on, so
// the caller still erases the entry after a failure.
void JourneyManager::EndJourney(PersistentUserDataDTO& record, const JourneySaveData& saveData,
                                const Platform::DateTime& now) {
    try {
        Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                      std::string(CoreAnalyticEvents::Journey::JourneyEnded),
                      PropertyLogList{{"JourneyID", saveData.JID}, {"LevelReached", saveData.JL}});
        if (saveData.PK.empty()) {
            return;
        }
        if (_journeySettings->ClearPachinkoBallsWhenJourneyEnds) {
            // A currency that a running journey's machine still takes keeps its balls.
            std::set<int> inUse;
            for (const auto& [id, journey] : _journeys) {
                // A journey keeps its currency in use only if it is another one, still running and
                // present in the saved data. Entries that ended earlier in the same pass are still
                // in the map, so the date test is needed to leave them out.
                if (id == saveData.JID || !IsRunning(*journey, now) || record.JSD.count(id) == 0) {
                    continue;
                }
                for (const auto& machine : MachinesOf(*journey)) {
                    inUse.insert(static_cast<int>(machine->CurrencyType));
                }
            }
            // If another running journey has a machine that takes PachinkoBallsSilver, only the
            // PachinkoBallsGold balance is set to 0. With no such journey both are.
            for (const auto currency : {CurrencyType::PachinkoBallsSilver, CurrencyType::PachinkoBallsGold}) {
                if (inUse.count(static_cast<int>(currency)) == 0) {
                    Bus().Trigger(CoreEvents::Currencies::Trigger_SetBalance, currency, Platform::Decimal(0));
                }
            }
        }
        // Runs whether or not the balls were cleared: the setting governs the balances, not the
        // saved machine entries.
        for (const auto& machineId : saveData.PK) {
            record.PMD.erase(machineId);
        }
    } catch (const std::exception& e) {
        Platform::Console::LogError(fmt::format("EndJourney Failed: {0}", Platform::DescribeException(e)));
    }
}

// [SECTION] Level completion and prizes -------------------------------------------------------------------

void JourneyManager::LevelCompleted(const std::string& journeyId, const std::string& levelId) {
    const auto journey = GetJourney(journeyId);
    // Progress needs both the configured journey and its saved entry. A journey that had already
    // ended when it was registered may have no entry and then takes this exit too. The closed
    // signal is still sent, as no popup follows.
    auto* saveData = journey ? SaveDataOf(journeyId) : nullptr;
    if (!saveData) {
        Platform::Console::LogError("journey not found for ID: " + journeyId);
        Bus().Trigger(CoreEvents::Journey::Trigger_CrmPopupClosed);
        return;
    }
    // Stays -1 when the level id is empty or unknown, and then no progress is made. Level numbers
    // in the configuration start at 1, hence the subtraction.
    int index = -1;
    if (!levelId.empty()) {
        auto found = std::find_if(journey->Levels.begin(), journey->Levels.end(),
                                  [&](const auto& level) { return level.LevelId == levelId; });
        if (found != journey->Levels.end()) {
            index = found->Level - 1;
        }
    }
    const int levels = LevelCount(*journey);
    // The completed popup fires this with an empty level id as it closes.
    if (levelId.empty()) {
        // Only OnLobbyEntered looks at this mark; the offer at the end of this method is made
        // without it. If the prize is still unclaimed, OfferGrandPrize sets the mark again.
        _grandPrizeOffered.erase(journeyId);
    }
    // Only the next open level moves progress. With 3 levels completed, finishing level 4 gives
    // index 3 and raises the count to 4, while repeating level 2 gives index 1 and changes
    // nothing. The clamp keeps the count within the list even if a level number in the
    // configuration is larger than the list.
    if (index >= 0 && index == saveData->JL) {
        saveData->PP = true;
        saveData->JL = std::clamp(index + 1, 0, levels);
        Save();
    }
    // The journey's normal popup is shown while levels remain, and also once the grand prize has
    // been claimed. What is left is a finished journey with its prize still open.
    if (saveData->JL < levels || saveData->C) {
        Bus().Trigger(CoreEvents::CRM::Trigger_ShowLiveOpCRMPopupWithEntityID, journeyId);
        return;
    }
    OfferGrandPrize(journey);
}

// Sends one increment per prize and merges nothing, so two prizes of the same type raise the
// balance in two steps. It checks no claim state: callers must record the claim before they call
// it.
void JourneyManager::PayPrizes(const Prizes& prizes) const {
    for (const auto& prize : prizes) {
        Bus().Trigger(CoreEvents::Currencies::Trigger_IncrementBalance,
                      Extensions::GetCurrencyType(prize.Type), prize.Value);
    }
}

void JourneyManager::SendPrizeEvent(std::string_view name, const std::string& journeyId,
                                    const Prizes& prizes) const {
    PropertyLogList properties{{"JourneyID", journeyId}};
    // One property per prize, named after its type and following the journey id. Prizes of the
    // same type give separate entries with the same name.
    for (const auto& prize : prizes) {
        properties.push_back({PrizeTypeName(prize.Type), prize.Value});
    }
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(name), std::move(properties));
}

std::optional<JourneyManager::Prizes> JourneyManager::ClaimPrize(const std::string& id) {
    try {
        const auto journey = GetJourney(id);
        auto* saveData = SaveDataOf(id);
        if (!saveData || !saveData->PP) {
            return std::nullopt;
        }
        // The pending mark is removed and saved before anything is paid, so a repeated claim gets
        // nothing, even if a later step throws.
        saveData->PP = false;
        Save();
        // JL counts the completed levels, so the pending prize is the last completed level's.
        if (!journey || saveData->JL < 1 || saveData->JL > LevelCount(*journey)) {
            throw Platform::InvalidOperationException("No completed level for the pending prize of journey " +
                                                      id);
        }
        // With 3 completed levels this takes index 2, the third level. The list is copied, and the
        // same copy is paid, reported and returned.
        const Prizes prizes = journey->Levels[static_cast<size_t>(saveData->JL - 1)].Prizes;
        PayPrizes(prizes);
        SendPrizeEvent(CoreAnalyticEvents::Journey::LevelRewardEarnt, journey->Id, prizes);
        return prizes;
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, Platform::DescribeException(e));
        return std::nullopt;
    }
}

std::optional<JourneyManager::Prizes> JourneyManager::ClaimJackpotPrize(const std::string& id) {
    try {
        const auto journey = GetJourney(id);
        auto* saveData = SaveDataOf(id);
        // Refuses an unknown journey, one whose grand prize was already claimed and one with
        // levels left: with 9 of 10 completed there is nothing to pay.
        if (!journey || !saveData || saveData->C || saveData->JL < LevelCount(*journey)) {
            return std::nullopt;
        }
        // Recorded and saved ahead of the payment, so the grand prize is paid at most once. From
        // here on LevelCompleted and OnLobbyEntered stop offering it.
        saveData->C = true;
        Save();
        PayPrizes(journey->GrandPrize);
        // The prize is already paid at this point. The inner guard keeps a failed analytics event
        // from reaching the outer catch, which would tell the asker that nothing was won.
        try {
            SendPrizeEvent(CoreAnalyticEvents::Journey::GrandPrizeRewardEarnt, journey->Id,
                           journey->GrandPrize);
        } catch (const std::exception& e) {
            CustomLogger::LogError(this, Platform::DescribeException(e));
        }
        return journey->GrandPrize;
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, Platform::DescribeException(e));
        return std::nullopt;
    }
}

} // namespace ZiBPlatform
