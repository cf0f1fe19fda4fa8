/*
 * Fetches the league definitions, drops those that cannot run, and starts the weekly and live-op
 * league services on what is left. Both services get a pointer back to this manager, which
 * supplies the definitions, opponents, leaderboard details and analytics they share. Start-up runs
 * in a fixed order: configuration, check of the saved ladder level, feature switch, clearing of
 * awarded leagues, then the services. Afterwards lobby and level events are passed on to whichever
 * service exists, and bus requests are answered from the definitions and the leagues the services
 * hold.
 */
#include "Scripts/PlatformCore/Managers/League/LeaguesManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/RandomSource.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/League/LeagueLevelComplete.h"
#include "Scripts/PlatformCore/Managers/League/LiveOpLeaguesService.h"
#include "Scripts/PlatformCore/Managers/League/WeeklyLeagueService.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentLeagueDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "TGDataAccess/Models/League/LeagueLevelName.h"
#include "TGDataAccess/Services/Leagues/LeaguesService.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace ZiBPlatform::Managers {

using Events::ZiBPlatformEvents;
using TGDataAccess::Models::League::LeagueGroups;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLog;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

// Why a definition cannot run, or none.
std::optional<std::string>
UnrunnableReason(const TGDataAccess::Models::League::LeagueDefinition& definition) {
    // The checks run in order and only the first failing one is reported. The size checks apply to
    // all definitions, the percentage checks only to those with performance rules.
    if (definition.InstanceMaxPlayers < 2) {
        return fmt::format("InstanceMaxPlayers {0} is below 2", definition.InstanceMaxPlayers);
    }
    if (definition.InstanceMaxPlayers > TGDataAccess::Services::Leagues::LeaguesService::MaxInstancePlayers) {
        // Every visit builds, sorts and saves the whole board.
        return fmt::format("InstanceMaxPlayers is above the limit of {0}",
                           TGDataAccess::Services::Leagues::LeaguesService::MaxInstancePlayers);
    }
    if (!definition.PerformanceRules) {
        return std::nullopt;
    }
    const auto& rules = *definition.PerformanceRules;
    const int percentages[] = {rules.GravitateToTopPercent,    rules.GravitateToTopChallengersPercent,
                               rules.GravitateToUserPercent,   rules.GravitateToUserChallengersPercent,
                               rules.GravitateToBottomPercent, rules.GravitateToBottomChallengersPercent};
    // The sum is kept in a wider type so that six large configured values cannot overflow it.
    // Refusing negatives inside the loop matters too: 120 and -20 would otherwise add up to an
    // acceptable 100.
    long long total = 0;
    for (const int percentage : percentages) {
        if (percentage < 0) {
            return fmt::format("a group percentage of {0} is negative", percentage);
        }
        total += percentage;
    }
    // A total below 100 is accepted: 30, 10, 30, 10, 10 and 5 give 95 and pass, while 101 is
    // refused.
    if (total > 100) {
        return fmt::format("the group percentages add up to {0}", total);
    }
    return std::nullopt;
}

} // namespace

LeaguesManager::LeaguesManager(std::function<bool()> saveRecordNow)
    : _saveRecordNow(std::move(saveRecordNow)) {}

// With a callback, the result is the callback's own answer. Without one the save is only requested
// over the bus, and true means that the request was sent, not that the record has been written.
bool LeaguesManager::SaveRecordNow() const {
    if (_saveRecordNow) {
        return _saveRecordNow();
    }
    EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    return true;
}
LeaguesManager::~LeaguesManager() = default;

int LeaguesManager::ErrorCode() const {
    return ManagerErrorCodes::LeagueManager;
}

void LeaguesManager::RegisterEvents() {
    using Lobby = CoreEvents::GameLobby;
    RegisterEventDTOs({{std::string(Lobby::Trigger_LobbyEntered.Text()),
                        EventListener::Bind(this, &LeaguesManager::OnLobbyEntered)},
                       {std::string(Lobby::Trigger_LobbyPing.Text()),
                        EventListener::Bind(this, &LeaguesManager::OnLobbyPing)},
                       {std::string(Lobby::Trigger_LobbyExited.Text()),
                        EventListener::Bind(this, &LeaguesManager::OnLobbyExited)},
                       {std::string(CoreEvents::Gameplay::Trigger_LevelCompleted.Text()),
                        EventListener::Bind(this, &LeaguesManager::OnLevelCompleted)}},
                      {{std::string(CoreEvents::League::Request_Leagues.Text()),
                        RequestHandler::Bind(this, &LeaguesManager::OnLeaguesRequested)},
                       {std::string(CoreEvents::League::Request_AdditionalLeaderboardInfoForUser.Text()),
                        RequestHandler::Bind(this, &LeaguesManager::OnAdditionalInfoRequested)}});
}

void LeaguesManager::Initialize() {
    // Both objects are fetched before the coroutine starts, because it reads the settings at once.
    // Either may be null: missing settings end in an initialisation error, and a missing user
    // makes the player lookups return nothing.
    auto& bus = EventManager::Instance();
    _leagueSettings = bus.Request<std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings);
    _loggedUser = bus.Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
        CoreEvents::Authentication::Request_LoggedUser);
    // The coroutine is not awaited here, so it is given shared ownership of the manager to keep it
    // alive until the answer arrives. This requires the manager itself to be held by a shared
    // pointer.
    RetrieveLeagueConfigs(std::static_pointer_cast<LeaguesManager>(shared_from_this())).Forget();
}

bool LeaguesManager::Dispose() {
    // The services were created with a raw pointer to this manager, so they are disposed of before
    // the base class. Either can be absent, when start-up has not got that far or weekly leagues
    // are off.
    if (_weeklyLeagueService) {
        _weeklyLeagueService->Dispose();
    }
    if (_liveOpLeaguesService) {
        _liveOpLeaguesService->Dispose();
    }
    return BaseManager::Dispose();
}

// [SECTION] Configurations ---------------------------------------------------------------------------------

std::optional<LeaguesManager::DefinitionList> LeaguesManager::ReadConfigs(std::string_view json) {
    // Unreadable text gives no value, which a caller can tell apart from a readable but empty
    // list.
    try {
        return DropUnrunnable(
            VIDazedize::Utils::JsonConvertCustom::DeserializeObject<DefinitionList>(std::string(json)));
    } catch (const std::exception&) {
        // Already logged by the reader, without the body.
        return std::nullopt;
    }
}

// Keeps the order of the remaining definitions. Removing the null entries here is what lets the
// later loops over the stored list dereference each definition without a check.
LeaguesManager::DefinitionList LeaguesManager::DropUnrunnable(DefinitionList definitions) {
    DefinitionList kept;
    kept.reserve(definitions.size());
    for (auto& definition : definitions) {
        if (!definition) {
            CustomLogger::LogError(typeid(LeaguesManager), "Dropped an empty league definition");
            continue;
        }
        if (auto reason = UnrunnableReason(*definition)) {
            CustomLogger::LogError(typeid(LeaguesManager),
                                   fmt::format("Dropped league definition {0} ({1}): {2}", definition->Id,
                                               definition->LevelName(), *reason));
            continue;
        }
        kept.push_back(std::move(definition));
    }
    return kept;
}

std::string LeaguesManager::BackendUrl(std::string url) const {
    // A leading slash marks an address relative to the backend, so "/leagues" gets the base
    // address in front. Other addresses, and an empty one, are returned unchanged.
    if (!url.empty() && url.front() == '/') {
        url = VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress + url;
    }
    return url;
}

// Has two stages with separate error handling: fetching the configuration, then creating the
// services. Being static, it reaches the manager only through the shared pointer it owns across
// the wait.
Platform::Task<> LeaguesManager::RetrieveLeagueConfigs(std::shared_ptr<LeaguesManager> self) {
    bool fetched = false;
    try {
        if (!self->_leagueSettings) {
            throw Platform::InvalidOperationException("Failed to get the Leagues settings");
        }
        auto dto = std::make_shared<VIDazedize::Network::APICallDto>();
        dto->Url = self->BackendUrl(self->_leagueSettings->LeagueConfigURL);
        auto request = VIDazedize::Network::Networking::Instance().GetWithURLAsyncTaskModel<DefinitionList>(
            dto, self->ManagerCancellationToken());
        std::pair<bool, DefinitionList> answer = co_await request;
        // The manager can be disposed of while the request is in flight, so nothing in it is
        // changed before this check.
        if (self->IsDisposed()) {
            co_return;
        }
        fetched = answer.first;
        // A failed answer is not an initialisation error: the definitions become an empty list,
        // leagues are switched off below, and start-up still completes.
        self->_leagueData = fetched ? DropUnrunnable(std::move(answer.second)) : DefinitionList{};
        // The saved ladder level is checked only against a real answer. Against the empty list of
        // a failed fetch each level would look unknown, and the player would be put back to the
        // first league.
        if (fetched) {
            self->ValidateCurrentLeagueID();
        }
        const std::string ab = EventManager::Instance().Request<std::string>(
            CoreEvents::ABTest::Request_FindABValue, std::string(WeeklyLeaguesABKey));
        if (!fetched || ab == WeeklyLeaguesDisabled) {
            // The one shared settings object: every reader sees leagues off until the game restarts.
            self->_leagueSettings->IsLeaguesEnabled = false;
        }
    } catch (const Platform::OperationCanceledException&) {
        // A cancelled request ends start-up quietly, reporting neither completion nor an error.
        co_return;
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            self.get(), fmt::format("Exception in LeaguesManager RetrieveLeagueConfigs: {0}", error.what()));
        self->OnInitializeError(ServicesErrorCode, ManagerErrorTypes::Default);
        co_return;
    }
    try {
        // Has to come before the services are created: a league that was already paid must be out
        // of its slot by the time they start.
        self->ClearAwardedLeagues();
        self->_leaguesService = std::make_shared<TGDataAccess::Services::Leagues::LeaguesService>();
        // Read only after the fetch result and the test value have been applied above. The switch
        // governs the weekly service alone; the live-op service is created in either case.
        if (self->_leagueSettings->IsLeaguesEnabled) {
            self->_weeklyLeagueService =
                std::make_shared<WeeklyLeagueService>(self.get(), self->_leaguesService);
            self->_weeklyLeagueService->Start(self->_weeklyLeagueService);
        }
        self->_liveOpLeaguesService =
            std::make_shared<LiveOpLeaguesService>(self.get(), self->_leaguesService);
        self->_liveOpLeaguesService->Start(self->_liveOpLeaguesService);
        // Reported once the services have been started. If creating or starting one throws, the
        // handler below reports an error instead.
        self->OnInitializeComplete();
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            self.get(), fmt::format("Exception in LeaguesManager RetrieveLeagueConfigs: {0}", error.what()));
        self->OnInitializeError(ServicesErrorCode, ManagerErrorTypes::Default);
    }
}

// Makes sure the player's saved level still exists in the configuration. When no definition has
// it, for instance after that league was removed, the player goes to the first level of the
// ladder. Nothing changes without a record or with an empty ladder.
void LeaguesManager::ValidateCurrentLeagueID() {
    auto record = EventManager::Instance().Request<std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    if (!record || !_leagueSettings || _leagueSettings->LeagueStructure.empty()) {
        return;
    }
    // Only the level is compared, not the dates, so a definition that has ended or not yet begun
    // still keeps the player's level valid.
    const bool known = std::any_of(_leagueData.begin(), _leagueData.end(),
                                   [&](const DefinitionPtr& d) { return d->Level == record->CL; });
    if (!known) {
        // Kept in memory only: the next save of the record writes it.
        record->CL = _leagueSettings->LeagueStructure.front();
    }
}

// An award's one durable step is the saved record's write: the prizes, the ladder move and the league's id
// reach the disk together. Emptying the league's slot comes after, so a crash between the two leaves an
// awarded league in its file; it is cleared here, before either service reads it, and never shown or paid
// again. The record then keeps the ids of the leagues still in a file only, so the list is never longer than
// the slots (a cleared slot reaches its file later; its id goes at a start that finds the slot empty).
void LeaguesManager::ClearAwardedLeagues() {
    auto& bus = EventManager::Instance();
    auto record = bus.Request<std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    if (!record || record->ALI.empty()) {
        return;
    }
    using Groups = PersistentData::ZibPersistentDataManager::PersistentDataGroups;
    std::set<std::string> stillSaved;
    for (const Groups group : {Groups::League, Groups::LOLeague}) {
        auto saved = bus.Request<std::shared_ptr<ZiBPersistentLeagueDTO>>(
            CoreEvents::PersistentUserData::Request_GetZibPersistentObject, group);
        // Both groups must be readable before the list of ids may shrink. If the second is
        // missing, slots already cleared in the first stay cleared, and the full list remains for
        // the next start.
        if (!saved) {
            // What that file holds is unknown: every id stays.
            CustomLogger::LogError(this, "A league save group is not loaded; the awarded leagues are kept");
            return;
        }
        bool cleared = false;
        for (auto* slot : saved->Slots()) {
            // The id is remembered even though the slot is emptied here, because the file may
            // still hold the league until it is saved. With A and B in the list and only A in a
            // slot, the list becomes A alone; a later start that finds the slot empty drops A as
            // well.
            if (*slot && record->ALI.count((*slot)->Id) != 0) {
                stillSaved.insert((*slot)->Id);
                slot->reset();
                cleared = true;
            }
        }
        if (cleared) {
            CustomLogger::LogWarning(
                this, "A league awarded before the game stopped was still saved; it is cleared");
            bus.Trigger(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject, group);
        }
    }
    // Kept in memory: the record's next save writes the shorter list.
    record->ALI = std::move(stillSaved);
}

Platform::DateTime LeaguesManager::Now() const {
    return EventManager::Instance().Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime);
}

LeaguesManager::DefinitionPtr LeaguesManager::FindLeagueByID(LeagueLevel level) const {
    // The time is read once, so all definitions in a search are compared with the same moment.
    const auto now = Now();
    for (const auto& definition : _leagueData) {
        // The start is exclusive and the end inclusive: for a league running from 10:00 to 12:00,
        // 10:00 exactly does not match but 12:00 does. If several match, the first in
        // configuration order is returned.
        if (definition->Level == level && definition->StartDate < now && now <= definition->EndDate) {
            return definition;
        }
    }
    return nullptr;
}

LeaguesManager::DefinitionList LeaguesManager::FindAllLeagueByID(LeagueLevel level) const {
    const auto now = Now();
    DefinitionList found;
    for (const auto& definition : _leagueData) {
        // Leagues that have not started yet are included, unlike in FindLeagueByID; only those
        // whose end has passed are left out.
        if (definition->Level == level && !(definition->EndDate < now)) {
            found.push_back(definition);
        }
    }
    return found;
}

bool LeaguesManager::CheckIfLeagueHasEnded(const std::shared_ptr<LeagueInstance>& league) const {
    // A missing league counts as ended. At the exact end time a league still counts as running, in
    // line with FindLeagueByID.
    return !league || Now() > league->EndDate;
}

// [SECTION] Opponents and the local player -----------------------------------------------------------------

Platform::Task<std::pair<bool, LeaguesManager::PlayerList>>
LeaguesManager::GeneratePlayerList(int playerCount) {
    // Holds the manager alive across the wait. In the result, false means the work was cancelled
    // or the manager disposed of, and the caller should drop it; a failed request still gives
    // true, with a list made up entirely of generated players.
    auto self = std::static_pointer_cast<LeaguesManager>(shared_from_this());
    std::pair<bool, PlayerList> answer{false, {}};
    std::string failure;
    try {
        if (!_leagueSettings) {
            throw Platform::InvalidOperationException("Failed to get the Leagues settings");
        }
        auto dto = std::make_shared<VIDazedize::Network::APICallDto>();
        dto->Url = BackendUrl(VIDazedize::Network::FormatEndpoint(_leagueSettings->LeagueOpponentsURL,
                                                                  {std::to_string(playerCount)}));
        auto request = VIDazedize::Network::Networking::Instance().GetWithURLAsyncTaskModel<PlayerList>(
            dto, ManagerCancellationToken());
        auto fetched = co_await request;
        if (self->IsDisposed()) {
            co_return std::pair<bool, PlayerList>(false, {});
        }
        if (fetched.first) {
            answer = std::move(fetched);
        } else {
            // A failed call or a body that is no list.
            failure = "the answer held no list";
        }
    } catch (const Platform::OperationCanceledException&) {
        co_return std::pair<bool, PlayerList>(false, {});
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Checked again because the wait can also end in an exception, which skips the check inside
    // the try block.
    if (self->IsDisposed()) {
        co_return std::pair<bool, PlayerList>(false, {});
    }
    if (!failure.empty()) {
        CustomLogger::LogError(this, fmt::format("Exception in GeneratePlayerList {0}", failure));
        co_return std::pair<bool, PlayerList>(true, FillInMissingPlayers({}, playerCount));
    }
    // A surplus is cut and a shortfall filled, so the list ends up exactly as long as requested.
    // With 29 asked for, an answer of 35 loses its last 6 and an answer of 20 gains 9 generated
    // players.
    if (playerCount >= 0 && answer.second.size() > static_cast<size_t>(playerCount)) {
        // More than asked for: the league's size is the configuration's, never the answer's.
        CustomLogger::LogError(this,
                               fmt::format("The opponents answer holds more users than the {0} asked for; "
                                           "the first {0} are kept",
                                           playerCount));
        answer.second.resize(static_cast<size_t>(playerCount));
    }
    if (static_cast<int>(answer.second.size()) < playerCount) {
        CustomLogger::LogError(this, fmt::format("Player Count Mismatch, creating fallback users  {0}/{1}",
                                                 answer.second.size(), playerCount + 1));
        answer.second = FillInMissingPlayers(std::move(answer.second), playerCount);
    }
    co_return answer;
}

// Appends generated players until the count is reached, leaving those already in the list
// untouched and in place. A list that is long enough comes back as it is.
LeaguesManager::PlayerList LeaguesManager::FillInMissingPlayers(PlayerList players, int playerCount) const {
    auto userData =
        EventManager::Instance().Request<std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings);
    // The lower bound of 1 keeps the random ranges from being empty when the settings are missing
    // or list no avatars or frames.
    const int avatars = userData ? std::max(1, userData->UserAvatarsCount) : 1;
    const int frames = userData ? std::max(1, static_cast<int>(userData->UserFrameColors.size()) - 1) : 1;
    auto random = Platform::RandomSource::Current();
    while (static_cast<int>(players.size()) < playerCount) {
        TGDataAccess::Models::User user;
        // These names are drawn at random and may repeat within a league, so rows have to be told
        // apart by the new identifier below, not by name.
        user.UserName = fmt::format("Player{0}", random->Next(1000, 9999));
        user.Avatar = random->Next(0, avatars);
        user.AvatarFrame = random->Next(0, frames);
        user.Id = Platform::Guid::NewGuid().ToString();
        players.push_back(std::move(user));
    }
    return players;
}

std::optional<std::string> LeaguesManager::LoggedUserId() const {
    return _loggedUser ? _loggedUser->UserId : std::nullopt;
}

std::shared_ptr<TGDataAccess::Models::User> LeaguesManager::ConvertPlayerToLeagueUser() const {
    if (!_loggedUser) {
        return nullptr;
    }
    // The map level is not part of the conversion result used here; it is asked for over the bus
    // at each call, so the row carries the player's current level.
    auto user = _loggedUser->ConvertPlayerToTGDAUser();
    if (user) {
        user->MapLevel = EventManager::Instance().Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel);
    }
    return user;
}

void LeaguesManager::GetLocalPlayerFromLeague(const std::shared_ptr<LeagueInstance>& league,
                                              std::shared_ptr<LeagueInstanceUser>& user,
                                              std::shared_ptr<LeagueAdditionalLeaderboardInfo>& info) const {
    // Cleared first, so a caller reusing its variables never sees the row of an earlier league.
    // Both outputs are set together or both stay empty.
    user.reset();
    info.reset();
    try {
        const auto id = LoggedUserId();
        if (!league || !id) {
            return;
        }
        for (size_t i = 0; i < league->Users.size(); ++i) {
            const auto& row = league->Users[i];
            if (row && row->Id == *id) {
                user = row;
                // The position is the row's place in the list, so index 3 gives position 4. The
                // users must therefore already be in ranking order when this is called.
                info = GetLeaderboardInfoForUser(league, *id, static_cast<int>(i) + 1);
                return;
            }
        }
    } catch (const std::exception& error) {
        // The row may have been set before the details failed, so both are cleared again to keep
        // the pair consistent.
        user.reset();
        info.reset();
        CustomLogger::LogError(this, fmt::format("GetLocalPlayerFromLeague exception: {0}", error.what()));
    }
}

// Works from the position the caller passes in and does not look the user up in the league.
// Without a league or definition the result is an object with default values rather than null.
std::shared_ptr<LeagueAdditionalLeaderboardInfo>
LeaguesManager::GetLeaderboardInfoForUser(const std::shared_ptr<LeagueInstance>& league,
                                          const std::string& userID, int position) const {
    auto info = std::make_shared<LeagueAdditionalLeaderboardInfo>();
    if (!league || !league->LeagueDefinition) {
        return info;
    }
    const auto& definition = *league->LeagueDefinition;
    const TGDataAccess::Models::PositionalFeaturePrize* tier = nullptr;
    for (const auto& entry : definition.Prizes) {
        // A tier reaches down to where the next one begins, so the one with the highest starting
        // position not below the player's rank wins, whatever the list order. With tiers starting
        // at 1, 2 and 4, position 3 gets the tier of 2; with equal starts the first listed is
        // kept.
        if (entry.MinPosition <= position && (!tier || entry.MinPosition > tier->MinPosition)) {
            tier = &entry;
        }
    }
    if (tier) {
        info->Prizes = tier->Prizes;
    }
    const auto id = LoggedUserId();
    info->IsPlayer = id && userID == *id;
    info->Position = position;
    // Both zones come from the configured counts, and relegation is measured from the configured
    // league size, not the number of rows. With 30 players, 5 promoted and 5 relegated, positions
    // 1 to 5 promote and 26 to 30 relegate.
    info->IsInPromotionZone = position <= definition.PromoteTopCount;
    info->IsInRelegationZone = position > definition.InstanceMaxPlayers - definition.RelegateBottomCount;
    return info;
}

// [SECTION] Analytics ---------------------------------------------------------------------------------------

void LeaguesManager::SendLeagueJoinedAnalytic(const std::shared_ptr<LeagueInstance>& league) const {
    SendAnalytic(CoreAnalyticEvents::League::LeagueJoined, league, false);
}

void LeaguesManager::SendLeaguePlayedAnalytic(const std::shared_ptr<LeagueInstance>& league) const {
    SendAnalytic(CoreAnalyticEvents::League::LeaguePlayed, league, false);
}

void LeaguesManager::SendLeagueEndedAnalytic(const std::shared_ptr<LeagueInstance>& league) const {
    SendAnalytic(CoreAnalyticEvents::League::LeagueEnded, league, true);
}

// Builds the properties for one of three events and sends them. Failures are logged and go no
// further, so a missing league or row costs the event but does not interrupt the caller.
void LeaguesManager::SendAnalytic(std::string_view name, const std::shared_ptr<LeagueInstance>& league,
                                  bool ended) const {
    try {
        if (!league || !league->LeagueDefinition) {
            throw Platform::ArgumentNullException("league");
        }
        auto& bus = EventManager::Instance();
        const auto& definition = *league->LeagueDefinition;
        // These are functions so that the bus is asked only in the branches that use the values;
        // the played event needs none of them.
        const auto mapLevel = [&] { return bus.Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel); };
        const auto replay = [&] {
            return bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive);
        };
        const auto rank = [&] { return bus.Request<int>(ZiBPlatformEvents::User::Request_ReplayRank); };
        PropertyLogList properties;
        if (name == CoreAnalyticEvents::League::LeagueJoined) {
            properties = {{"instanceID", definition.Id}, {"type", definition.Level},
                          {"endDate", league->EndDate},  {"mapLevel", mapLevel()},
                          {"isReplayMode", replay()},    {"replayModeRank", rank()}};
        } else {
            std::shared_ptr<LeagueInstanceUser> row;
            std::shared_ptr<LeagueAdditionalLeaderboardInfo> info;
            // The played and ended events report a rank and score, so they need the player's row
            // and are not sent without it. The joined event does not look for one.
            GetLocalPlayerFromLeague(league, row, info);
            if (!row || !info) {
                throw Platform::InvalidOperationException("the player is not on the leaderboard");
            }
            if (!ended) {
                properties = {{"instanceID", definition.Id},
                              {"start", league->StartDate},
                              {"end", league->EndDate},
                              {"type", definition.Level},
                              {"position", info->Position},
                              {"score", row->S},
                              {"score2", row->SS}};
            } else {
                // Promotion is tested first, so a position inside both zones is reported as "p".
                // This can happen when the counts overlap: with 10 players, 6 promoted and 5
                // relegated, position 6 is in both.
                const char* outcome = info->IsInPromotionZone ? "p" : info->IsInRelegationZone ? "r" : "s";
                properties = {{"instanceID", definition.Id},
                              {"type", definition.Level},
                              {"outcome", std::string(outcome)},
                              {"mapLevel", mapLevel()},
                              {"position", info->Position},
                              {"score", row->S},
                              {"score2", row->SS},
                              {"gamesPlayed", row->Gp},
                              {"isReplayMode", replay()},
                              {"replayModeRank", rank()}};
                // Each prize adds a property named after its type, so two prizes of one type give
                // two entries with the same name. A position without a prize tier adds none.
                for (const auto& prize :
                     info->Prizes.value_or(std::vector<TGDataAccess::Models::FeaturePrize>{})) {
                    const auto type = Platform::JsonDetail::EnumName(
                        Platform::JsonDetail::EnumTable<TGDataAccess::Models::FeaturePrizeType>(),
                        static_cast<long long>(prize.Type));
                    properties.push_back({type, prize.Value});
                }
            }
        }
        bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(name), std::move(properties));
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("Analytics exception: {0}", error.what()));
    }
}

// [SECTION] Bus ---------------------------------------------------------------------------------------------

void LeaguesManager::OnLobbyEntered(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    // Set before the service is told, so anything it asks of the manager during the call already
    // sees the lobby as entered.
    _inLobby = true;
    if (_weeklyLeagueService) {
        _weeklyLeagueService->OnLobbyEntered();
    }
}

void LeaguesManager::OnLobbyPing(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    // The services exist only once the configuration has been handled, and the weekly one only
    // when leagues are enabled, so each event handler tests for them. Unlike lobby entry, the ping
    // goes to both.
    if (_liveOpLeaguesService) {
        _liveOpLeaguesService->OnLobbyIdling();
    }
    if (_weeklyLeagueService) {
        _weeklyLeagueService->OnLobbyIdling();
    }
}

void LeaguesManager::OnLobbyExited(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    _inLobby = false;
}

void LeaguesManager::OnLevelCompleted(const Platform::ArgsPtr& args) {
    // Read once up front, since reading moves through the arguments and finally disposes of them.
    // Both services then receive the same values.
    const LeagueLevelComplete completed = LeagueLevelComplete::Read(args);
    if (_weeklyLeagueService) {
        _weeklyLeagueService->OnLevelComplete(completed);
    }
    if (_liveOpLeaguesService) {
        _liveOpLeaguesService->OnLevelComplete(completed);
    }
}

Platform::Value LeaguesManager::OnLeaguesRequested(const Platform::ArgsPtr& args) {
    const auto group = Extensions::GetNextArgAndDispose<LeagueGroups>(args);
    DefinitionList found;
    // Selects by visual group alone, so leagues that have ended or not yet started are returned
    // too. Definitions without a visual layout belong to no group and are left out.
    for (const auto& definition : _leagueData) {
        if (definition->VisualLayout && definition->VisualLayout->LeagueGroups == group) {
            found.push_back(definition);
        }
    }
    return Platform::Value(std::move(found));
}

Platform::Value LeaguesManager::OnAdditionalInfoRequested(const Platform::ArgsPtr& args) {
    // All three values are read before any is checked, because the last read is the one that
    // disposes of the arguments; returning earlier would skip that.
    const auto user = Extensions::GetNextArg<std::shared_ptr<LeagueInstanceUser>>(args);
    const int position = Extensions::GetNextArg<int>(args);
    const auto fallback = Extensions::GetNextArgAndDispose<LeagueLevel>(args);
    if (!user) {
        CustomLogger::LogError(this,
                               fmt::format("Additional info not found for {0}", LeagueLevelName(fallback)));
        return {};
    }
    // The level stored in the row takes precedence, and the one passed by the caller is used only
    // when the row has none. It decides which running league the position is judged against.
    const LeagueLevel level = user->Ll == LeagueLevel::None ? fallback : user->Ll;
    const std::string& id = user->Id;
    // The weekly league is tried first, so it answers if a live-op league of the same level is
    // held as well. Its definition is checked for null because the level is read from it.
    if (_weeklyLeagueService) {
        const auto current = _weeklyLeagueService->CurrentLeague();
        if (current && current->LeagueDefinition && current->LeagueDefinition->Level == level) {
            return Platform::Value(GetLeaderboardInfoForUser(current, id, position));
        }
    }
    if (_liveOpLeaguesService) {
        if (auto held = _liveOpLeaguesService->HeldLeague(level)) {
            return Platform::Value(GetLeaderboardInfoForUser(held, id, position));
        }
    }
    // Reached when neither service holds a league of that level, for example after it has been
    // removed. The requester then gets an empty value, not an object with defaults.
    CustomLogger::LogError(this, fmt::format("Additional info not found for {0}", LeagueLevelName(level)));
    return {};
}

} // namespace ZiBPlatform::Managers
