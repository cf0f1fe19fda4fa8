/*
 * Keeps the loaded daily-mission state and drives it from bus events, provider callbacks and a
 * timed watcher. Each load that succeeds replaces the state, announces it and starts a fresh
 * watcher, which asks for the next load once an active set has ended. Progress messages edit the
 * sets of that state in place. A set with something to claim waits in a single pending slot until
 * a popup may be pushed, which the CRM pass first allows. Claims run one at a time and report
 * their outcome over the bus.
 */
#include "Core/Managers/DailyMission/DailyMissionManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/DailyMission/DailyMissionLiveDataProvider.h"
#include "Core/Managers/DailyMission/DailyMissionProgressDTO.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/UI/PopupDTOs/DailyMissionPopupDTO.h"
#include "Core/Settings/DailyMissionSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::DailyMission {

using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;
using VIDazedize::DailyMission::DailyMissionCollectDto;
using VIDazedize::DailyMission::DailyMissionLiveDataProvider;
using VIDazedize::DailyMission::DailyMissionLoadStateDto;
using VIDazedize::DailyMission::DailyMissionProgressDTO;
using VIDazedize::DailyMission::DailyMissionProgressResponse;

namespace {

using VIDazedize::Managers::Bus;

// Seconds between two looks at the end dates, so an ended set is noticed up to about this much
// later.
constexpr double ReloadCheckSeconds = 5.0;

} // namespace

DailyMissionManager::DailyMissionManager() : DailyMissionManager(nullptr) {}

// A null provider is filled in by Initialize, once the settings it needs are there. A set type
// without an entry in the name map gets no popup, only a log line.
DailyMissionManager::DailyMissionManager(std::shared_ptr<IDailyMissionDataProvider> provider)
    : _dataProvider(std::move(provider)) {
    _dailyMissionPopupNames = {{DailyMissionSetType::VideoQuest, "VideoQuestPopup"}};
}

DailyMissionManager::~DailyMissionManager() = default;

int DailyMissionManager::ErrorCode() const {
    return ManagerErrorCodes::DailyMission;
}

// The order matters: the provider needs the settings, and LoadState needs the provider. Without
// settings the start is reported as failed and nothing is loaded.
void DailyMissionManager::Initialize() {
    _dailyMissionSettingsBase = Bus().Request<std::shared_ptr<Settings::DailyMissionSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetDailyMissionSettings);
    if (!_dailyMissionSettingsBase) {
        OnInitializeError(0, ManagerErrorTypes::Settings);
        return;
    }
    if (!_dataProvider) {
        // Handing over the manager's token ties the provider's requests to the manager's lifetime.
        _dataProvider = std::make_shared<DailyMissionLiveDataProvider>(_dailyMissionSettingsBase,
                                                                       ManagerCancellationToken());
    }
    SetEventsEnabled(_dailyMissionSettingsBase->DailyMissionEnabled);
    OnInitializeComplete();
    LoadState();
}

// Also tests the settings itself, so a call made before they were fetched registers nothing.
void DailyMissionManager::RegisterEvents() {
    if (!_dailyMissionSettingsBase || !_dailyMissionSettingsBase->DailyMissionEnabled) {
        return;
    }
    // The two helpers turn a key and a member function into the entry the bus expects: listen for
    // events without an answer, answer for requests that return a value.
    const auto listen = [this](const Managers::EventKey& key,
                               void (DailyMissionManager::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    const auto answer = [this](const Managers::EventKey& key,
                               Platform::Value (DailyMissionManager::*method)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, method));
    };
    using DM = CoreEvents::DailyMission;
    RegisterEventDTOs(
        {listen(DM::Trigger_OpenDailyMissionPopup, &DailyMissionManager::OnOpenDailyMissionPopup),
         listen(DM::Trigger_OnDailyMissionPopupOpen, &DailyMissionManager::OnDailyMissionPopupOpen),
         listen(DM::Trigger_OnDailyMissionPopupClose, &DailyMissionManager::OnDailyMissionPopupClose),
         listen(DM::Trigger_CollectDailyMissionSet, &DailyMissionManager::OnCollectDailyMissionSet),
         listen(DM::Trigger_CollectAllSingleDailyMissionSet,
                &DailyMissionManager::OnCollectAllSingleDailyMissionSet),
         listen(CoreEvents::CRM::Trigger_CRMsFinishedProcessing,
                &DailyMissionManager::OnCRMsFinishedProcessing)},
        {answer(DM::Request_GetOpenDailyMissionPopup, &DailyMissionManager::OnGetOpenDailyMissionPopup),
         answer(DM::Request_GetActiveDailyMissionSet, &DailyMissionManager::OnGetActiveDailyMissionSet),
         answer(DM::Request_GetActiveDailyMissionSetFromId,
                &DailyMissionManager::OnGetActiveDailyMissionSetFromId),
         answer(DM::Request_GetIsDailyMissionCRMContentValid,
                &DailyMissionManager::OnGetIsDailyMissionCRMContentValid),
         answer(DM::Request_GetFilterStateMissionCRMContent,
                &DailyMissionManager::OnGetFilterStateMissionCRMContent),
         answer(CoreEvents::Websocket::Messages::Request_OnDailyMissionProgressEvent,
                &DailyMissionManager::OnDailyMissionProgressEvent)});
}

bool DailyMissionManager::Dispose() {
    // When the base class returns false, the watcher is left alone and the caller gets the same
    // false.
    if (!BaseManager::Dispose()) {
        return false;
    }
    CancelWatcher();
    return true;
}

// ---- state load and expiry

void DailyMissionManager::CancelWatcher() {
    // Cancelling comes before disposal so that a watcher waiting in its delay is woken and ends.
    // Emptying the optional lets this be called again, or before any watcher exists, without
    // effect.
    if (_reloadStateCancellationTokenSource) {
        _reloadStateCancellationTokenSource->Cancel();
        _reloadStateCancellationTokenSource->Dispose();
        _reloadStateCancellationTokenSource.reset();
    }
}

void DailyMissionManager::LoadState() {
    // The old watcher stops as soon as a load is asked for, and a new one starts only in
    // OnStateLoaded.
    CancelWatcher();
    auto dto = std::make_shared<DailyMissionLoadStateDto>();
    std::weak_ptr<BaseManager> weak = weak_from_this();
    dto->OnSuccess = [weak](std::shared_ptr<DailyMissionState> state) {
        // The callbacks hold the manager weakly and also test IsDisposed, since a disposed manager
        // can still be alive while others own it.
        if (auto self = std::static_pointer_cast<DailyMissionManager>(weak.lock());
            self && !self->IsDisposed()) {
            self->OnStateLoaded(std::move(state));
        }
    };
    dto->OnError = [weak] {
        if (auto self = weak.lock(); self && !self->IsDisposed()) {
            CustomLogger::LogError(static_cast<DailyMissionManager*>(self.get()),
                                   "[DailyMission] error loading state");
        }
    };
    _dataProvider->LoadState(std::move(dto));
}

void DailyMissionManager::OnStateLoaded(std::shared_ptr<DailyMissionState> state) {
    if (!state) {
        // A body of JSON null: nothing to keep.
        CustomLogger::LogError(this, "[DailyMission] error loading state");
        return;
    }
    // Replaced only after the null test, so a load that brings nothing leaves the previous state
    // in use.
    _state = std::move(state);
    Bus().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionLoaded, _state);
    // A second cancel is needed although LoadState did one: with two loads under way, the first to
    // finish has already started a watcher, and emplace would replace its source without
    // cancelling it.
    CancelWatcher();
    _reloadStateCancellationTokenSource.emplace();
    ReloadStateWhenExpired(std::static_pointer_cast<DailyMissionManager>(shared_from_this()),
                           _reloadStateCancellationTokenSource->Token())
        .Forget();
    // Only the first non-null past set is taken, as there is one pending slot, and it replaces
    // whatever was waiting there. With null, A and B in the list, A becomes pending and B is
    // passed over in this load. While popups are not yet allowed, A stays there until the CRM pass
    // ends.
    for (const auto& set : _state->PastUncollectedDailyMissionSets) {
        if (set) {
            _pendingDailyMissionSetData = set;
            if (_canShowPopups) {
                ShowPendingDailyMissionSetDataPopup();
            }
            break;
        }
    }
}

// Takes a weak pointer, and self is released at the end of each round, so the wait does not keep
// the manager alive.
Platform::Task<> DailyMissionManager::ReloadStateWhenExpired(std::weak_ptr<DailyMissionManager> weak,
                                                             Platform::CancellationToken token) {
    try {
        while (!token.IsCancellationRequested()) {
            auto wait = Platform::Delay(ReloadCheckSeconds, Platform::TimeBase::Game, token);
            co_await wait;
            auto self = weak.lock();
            if (!self || self->IsDisposed() || !self->_state) {
                co_return;
            }
            const auto now = Platform::DateTime::UtcNow();
            for (const auto& set : self->_state->ActiveDailyMissionSets) {
                // The comparison is strict. With an EndDate of 12:00:00, a check at 11:59:58
                // passes and the next one at about 12:00:03 reloads. If the new state still lists
                // an ended set, its own watcher asks again after the next delay.
                if (set && set->EndDate < now) {
                    self->LoadState();
                    // Leaves at once, because LoadState has just cancelled this watcher's token
                    // and may lead to the state under iteration being replaced.
                    co_return;
                }
            }
        }
    } catch (const Platform::OperationCanceledException&) {
        // A newer load or the dispose stopped it.
    } catch (const std::exception& e) {
        CustomLogger::LogError(weak.lock().get(), fmt::format("ReloadStateWhenExpired exception: {0}",
                                                              Platform::DescribeException(e)));
    }
}

// A missing set starts a load but is still returned as null; nobody waits for the load here, so
// the caller has to ask again later.
std::shared_ptr<DailyMissionSetData> DailyMissionManager::FindSet(DailyMissionSetType type) {
    auto set = _state ? _state->GetDailyMissionSetData(type) : nullptr;
    if (!set) {
        LoadState();
    }
    return set;
}

// ---- popups

void DailyMissionManager::ShowPendingDailyMissionSetDataPopup() {
    if (!_pendingDailyMissionSetData) {
        return;
    }
    // The slot is emptied before anything else happens, so a set is pushed at most once per time
    // it is stored. It is dropped as well when nothing is left to claim or its type has no popup
    // name.
    auto set = std::move(_pendingDailyMissionSetData);
    _pendingDailyMissionSetData.reset();
    if (!set->HasAnythingToClaim()) {
        return;
    }
    auto dto = std::make_shared<UI::Managers::Popups::DailyMissionPopupDTO>();
    dto->MissionData = set;
    const auto type = set->DailyMissionSetType();
    // Uses find because operator[] would insert an empty name for an unknown type.
    const auto name = _dailyMissionPopupNames.find(type);
    if (name == _dailyMissionPopupNames.end()) {
        CustomLogger::LogError(
            this, fmt::format("[DailyMission] Error showing popup. Popup name not found for type {0}",
                              VIDazedize::DailyMission::DailyMissionSetTypeName(type)));
        return;
    }
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, name->second, dto);
}

void DailyMissionManager::OnOpenDailyMissionPopup(const Platform::ArgsPtr& args) {
    const auto type = Extensions::GetNextArgAndDispose<DailyMissionSetType>(args);
    auto set = FindSet(type);
    if (!set) {
        return;
    }
    // Does not look at _canShowPopups: an explicit request is served even before the CRM pass. The
    // requested set takes the place of any pending one, and the popup still needs something to
    // claim.
    _pendingDailyMissionSetData = std::move(set);
    ShowPendingDailyMissionSetDataPopup();
}

void DailyMissionManager::OnDailyMissionPopupOpen(const Platform::ArgsPtr& args) {
    _openDailyMissionSetData = Extensions::GetNextArgAndDispose<std::shared_ptr<DailyMissionSetData>>(args);
}

void DailyMissionManager::OnDailyMissionPopupClose(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    _openDailyMissionSetData.reset();
}

void DailyMissionManager::OnCRMsFinishedProcessing(const Platform::ArgsPtr& args) {
    // Arguments are read in order, so the first two are fetched only to reach the list in third
    // place. The last read also disposes the arguments.
    Extensions::GetNextArg<std::string>(args);
    Extensions::GetNextArg<bool>(args);
    const auto contents = Extensions::GetNextArgAndDispose<std::shared_ptr<CRM::CRMContentList>>(args);
    if (contents) {
        for (const auto& content : *contents) {
            if (content && content->Content && content->Content->PrefabAddress == "VideoQuestPopup") {
                // The CRM shows that popup itself; ours waits for a later pass.
                return;
            }
        }
    }
    // Reached also when the list is null. Nothing in this class sets the flag back, so later loads
    // may push their popup directly.
    _canShowPopups = true;
    ShowPendingDailyMissionSetDataPopup();
}

// ---- claims

void DailyMissionManager::Collect(const Platform::ArgsPtr& args, bool allMissions) {
    // Read before the checks so that the arguments are disposed even when the claim is then turned
    // down.
    auto set = Extensions::GetNextArgAndDispose<std::shared_ptr<DailyMissionSetData>>(args);
    // One flag covers both claim kinds. A request made while another claim runs is ignored without
    // a failure event.
    if (_collectingReward) {
        return;
    }
    if (!set) {
        CustomLogger::LogError(this, "Collect mission set is null.");
        return;
    }
    if (!set->Id || set->Id->empty()) {
        CustomLogger::LogError(this, "Collect missionSetId is null or empty");
        return;
    }
    auto dto = std::make_shared<DailyMissionCollectDto>();
    dto->DailyMissionId = *set->Id;
    // Set only after the checks, whose early returns would otherwise leave it on, and before the
    // provider is called, which might answer at once. Just the two callbacks below clear it.
    _collectingReward = true;
    std::weak_ptr<BaseManager> weak = weak_from_this();
    dto->OnSuccess = [weak,
                      set](std::shared_ptr<VIDazedize::DailyMission::DailyMissionClaimPrizeResponseDto>) {
        auto self = std::static_pointer_cast<DailyMissionManager>(weak.lock());
        if (!self || self->IsDisposed()) {
            return;
        }
        // Cleared before the events go out, so a listener can start the next claim from inside its
        // handler.
        self->_collectingReward = false;
        Bus().Trigger(DailyMissionManager::Trigger_OnDailyMissionCollectSucceeded, set);
        Bus().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated, set);
    };
    dto->OnError = [weak, set, allMissions] {
        auto self = std::static_pointer_cast<DailyMissionManager>(weak.lock());
        if (!self || self->IsDisposed()) {
            return;
        }
        self->_collectingReward = false;
        CustomLogger::LogError(self.get(), allMissions ? "[Daily Mission] all single missions collect error"
                                                       : "[Daily Mission] collect error");
        // Whoever waits on the claim learns that nothing was paid.
        Bus().Trigger(DailyMissionManager::Trigger_OnDailyMissionCollectFailed, set);
    };
    if (allMissions) {
        _dataProvider->CollectAllSingleMissions(std::move(dto));
    } else {
        _dataProvider->Collect(std::move(dto));
    }
}

void DailyMissionManager::OnCollectDailyMissionSet(const Platform::ArgsPtr& args) {
    Collect(args, false);
}

void DailyMissionManager::OnCollectAllSingleDailyMissionSet(const Platform::ArgsPtr& args) {
    Collect(args, true);
}

// ---- queries

Platform::Value DailyMissionManager::OnGetOpenDailyMissionPopup(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    // Holds a null set when no popup is open.
    return Platform::Value(_openDailyMissionSetData);
}

Platform::Value DailyMissionManager::OnGetActiveDailyMissionSet(const Platform::ArgsPtr& args) {
    const auto type = Extensions::GetNextArgAndDispose<DailyMissionSetType>(args);
    return Platform::Value(FindSet(type));
}

Platform::Value DailyMissionManager::OnGetActiveDailyMissionSetFromId(const Platform::ArgsPtr& args) {
    const auto id = Extensions::GetNextArgAndDispose<std::string>(args);
    // An unknown id behaves like a missing type in FindSet: null now, and a load under way for a
    // later request.
    auto set = _state ? _state->GetDailyMissionSetData(id) : nullptr;
    if (!set) {
        LoadState();
    }
    return Platform::Value(set);
}

// ---- progress messages

Platform::Value DailyMissionManager::OnDailyMissionProgressEvent(const Platform::ArgsPtr& args) {
    const auto message = Extensions::GetNextArgAndDispose<std::shared_ptr<DailyMissionProgressDTO>>(args);
    auto response = std::make_shared<DailyMissionProgressResponse>();
    if (!message) {
        return Platform::Value(response);
    }
    if (!_state) {
        LoadState();
        return Platform::Value(response);
    }
    const std::string setId = message->DailyMissionSetId.value_or(std::string());
    auto set = _state->GetDailyMissionSetData(setId);
    if (!set) {
        CustomLogger::LogError(
            this, "Error on getting the dailyMissionSetData on DailyMissionProgressEvent for id " + setId);
        return Platform::Value(response);
    }
    const std::string missionId = message->DailyMissionId.value_or(std::string());
    size_t index = 0;
    // Ends with index equal to the size when no mission matches, which the next check relies on.
    while (index < set->Missions.size() && set->Missions[index].Id.value_or(std::string()) != missionId) {
        ++index;
    }
    // The test for an absent id is needed because value_or turns it into an empty string, which
    // would match a mission that has no id either.
    if (!message->DailyMissionId || index == set->Missions.size()) {
        CustomLogger::LogError(this, "[DailyMission] Error finding dailyMissionData with id " + missionId);
        LoadState();
        return Platform::Value(response);
    }
    response->IsValid = true;
    auto& mission = set->Missions[index];
    // Repeated or stale messages change nothing, and a completed mission never reopens.
    if (!(message->Progress > mission.Progress) || (mission.Completed && !message->Completed)) {
        return Platform::Value(response);
    }
    mission.Progress = message->Progress;
    mission.Completed = message->Completed;
    if (mission.Completed) {
        // Relies on the order of Missions: when the one at index 2 is completed, those at 0 and 1
        // are filled to their Target and completed too.
        for (size_t earlier = 0; earlier < index; ++earlier) {
            set->Missions[earlier].Progress = set->Missions[earlier].Target;
            set->Missions[earlier].Completed = true;
        }
    }
    // LocalProgress only grows. A mission value that does not exceed it is kept, but no update is
    // announced.
    if (!(set->LocalProgress < mission.Progress)) {
        return Platform::Value(response);
    }
    set->LocalProgress = mission.Progress;
    response->IsLatestMission = true;
    // Completes whatever the new progress already covers. Take targets 10, 30 and 50,
    // LocalProgress 20 and a message of 35 for the third mission: LocalProgress becomes 35, the
    // first two are completed at 10 and 30, and the third stays open because 50 is greater than
    // 35.
    for (auto& other : set->Missions) {
        if (!other.Completed && !(other.Target > set->LocalProgress)) {
            other.Progress = other.Target;
            other.Completed = true;
        }
    }
    if (_pendingDailyMissionSetData && !_pendingDailyMissionSetData->HasAnythingToClaim()) {
        _pendingDailyMissionSetData.reset();
    }
    // Only stores the set; the popup is not pushed from here. It follows when
    // ShowPendingDailyMissionSetDataPopup next runs, provided the slot has not been replaced by
    // then.
    if (set->HasAnythingToClaim()) {
        _pendingDailyMissionSetData = set;
    }
    Bus().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated, set);
    return Platform::Value(response);
}

} // namespace VIDazedize::Managers::DailyMission
