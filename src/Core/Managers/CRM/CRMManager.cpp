/*
 * Brings CRM content from the backend to the screen. Start-up loads the display history, then the
 * content list; once that list and the assets are both ready, in either order, it validates the
 * list, loads the templates and reports completion. Later requests for content run one at a time,
 * with the others queued, and the methods that show popups go through that same queue. Items whose
 * GroupID belongs to another feature are put to that feature's owner over the bus. Coroutines and
 * callbacks hold the manager weakly and lock it again after each wait, because it may be disposed
 * meanwhile.
 */
#include "Core/Managers/CRM/CRMManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/CRM/CRMLocalTrackingService.h"
#include "Core/Managers/CRM/CRMUserActionService.h"
#include "Core/Managers/CRM/CRMUserFilterUtils.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"

#include <fmt/format.h>

#include <algorithm>

namespace VIDazedize::Managers::CRM {

using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;

namespace {

// A path-only endpoint goes to the backend host.
std::string BackendUrl(std::string url) {
    return Network::OnHost(Settings::BuildConfiguration::Current().BackendBaseAddress, std::move(url));
}

using VIDazedize::Managers::Bus;

// The dot is part of the match: "DailyMission.7" belongs to the group, while "DailyMission" alone
// or "DailyMissions.7" does not. The pointer refers into the given table, so it is good only as
// long as the table is.
const CRMManager::GroupRequest* FindGroup(const std::vector<CRMManager::GroupRequest>& table,
                                          const std::string& groupId) {
    for (const auto& entry : table) {
        const std::string prefix = entry.Prefix + ".";
        if (groupId.rfind(prefix, 0) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

// Each entry names the request that asks a group's owner whether an item is valid, and the event
// that tells when the owner has its state. An entry without such an event is skipped by
// ListenForGroupStates, and its refused items are not kept for later.
const std::vector<CRMManager::GroupRequest> CRMManager::PreValidationCRMContentGroupTypes = {
    {"DailyMission", CoreEvents::DailyMission::Request_GetIsDailyMissionCRMContentValid,
     CoreEvents::DailyMission::Trigger_OnDailyMissionLoaded}};
const std::vector<CRMManager::GroupRequest> CRMManager::FilterStateCRMContentGroupTypes = {
    {"DailyMission", CoreEvents::DailyMission::Request_GetFilterStateMissionCRMContent}};

CRMManager::CRMManager() = default;
CRMManager::~CRMManager() = default;

int CRMManager::ErrorCode() const {
    return ManagerErrorCodes::CRM;
}

// Registers one of two sets, chosen by _enabled. Initialize calls it again after switching CRM
// off, so _enabled has to be set before the call.
void CRMManager::RegisterEvents() {
    const auto key = [](EventKey k) { return std::string(k.Text()); };
    if (!_enabled) {
        // Switched off, the manager still answers every action, so the level flow goes on.
        RegisterEventDTOs({ListenerEventDTO(key(CoreEvents::CRM::CRMActions::Trigger_CRMAction),
                                            EventListener::Bind(this, &CRMManager::OnActionWhileDisabled))},
                          {});
        return;
    }
    RegisterEventDTOs(
        {
            ListenerEventDTO(key(CoreEvents::CRM::Trigger_CRMContentDataCacheUpdated),
                             EventListener::Bind(this, &CRMManager::OnCacheUpdated)),
            ListenerEventDTO(key(CoreEvents::CRM::Trigger_GoToTopUpOption),
                             EventListener::Bind(this, &CRMManager::OnGoToTopUpOption)),
            ListenerEventDTO(key(CoreEvents::CRM::Trigger_StartMakingTopUp),
                             EventListener::Bind(this, &CRMManager::OnStartMakingTopUp)),
            ListenerEventDTO(key(CoreEvents::Payments::TopUp::Trigger_OnTopUpSuccess),
                             EventListener::Bind(this, &CRMManager::OnTopUpSuccess)),
            ListenerEventDTO(key(CoreEvents::CRM::Trigger_ShowCRMGenericPopup),
                             EventListener::Bind(this, &CRMManager::OnShowGenericPopup)),
            ListenerEventDTO(key(CoreEvents::CRM::Trigger_ShowLiveOpCRMPopupWithEntityID),
                             EventListener::Bind(this, &CRMManager::OnShowLiveOpPopup)),
            ListenerEventDTO(key(CoreEvents::CRM::Trigger_ShowCRMGenericPopupWithTemplateType),
                             EventListener::Bind(this, &CRMManager::OnShowGenericPopupWithTemplateType)),
            ListenerEventDTO(key(CoreEvents::CRM::Trigger_InjectLocalCrmData),
                             EventListener::Bind(this, &CRMManager::OnLocalCrmInjected)),
            ListenerEventDTO(key(CoreEvents::CRM::Trigger_InjectNewCrmData),
                             EventListener::Bind(this, &CRMManager::OnCrmInjected)),
            ListenerEventDTO(key(CoreEvents::CRM::Trigger_CRMPopupShown),
                             EventListener::Bind(this, &CRMManager::OnPopupShown)),
            ListenerEventDTO(key(CoreEvents::CRM::Trigger_CRMBannerShown),
                             EventListener::Bind(this, &CRMManager::OnBannerShown)),
        },
        {
            EventDTO(key(CoreEvents::CRM::Request_GetCRMContentData),
                     RequestHandler::Bind(this, &CRMManager::OnGetCRMContentData)),
            EventDTO(key(CoreEvents::CRM::Request_GetTemplate),
                     RequestHandler::Bind(this, &CRMManager::OnGetTemplate)),
            EventDTO(key(CoreEvents::CRM::Request_DoCloseChainOfferPopupsOnCompletion),
                     RequestHandler::Bind(this, &CRMManager::OnDoCloseChainOfferPopups)),
            EventDTO(key(CoreEvents::CRM::Request_UserCRMConsumed),
                     RequestHandler::Bind(this, &CRMManager::OnUserCRMConsumed)),
        });
}

void CRMManager::AssignEventListeners() {
    BaseManager::AssignEventListeners();
    // The services exist only once Initialize has got past the settings check, and not at all when
    // CRM is off, hence the null checks.
    if (_userActionService) {
        _userActionService->AssignEventListeners();
    }
    if (_localTrackingService) {
        _localTrackingService->AssignEventListeners();
        _localTrackingService->AssignEventRequests();
    }
}

void CRMManager::RemoveEventListeners() {
    BaseManager::RemoveEventListeners();
    if (_userActionService) {
        _userActionService->RemoveEventListeners();
    }
    if (_localTrackingService) {
        _localTrackingService->RemoveEventListeners();
        _localTrackingService->RemoveEventRequests();
    }
}

bool CRMManager::Dispose() {
    const bool disposed = BaseManager::Dispose();
    RemoveEventListeners();
    // The group listeners capture a bare this, so they must be gone before the manager is.
    ListenForGroupStates(false);
    if (_endTimerCancellationToken) {
        _endTimerCancellationToken->Cancel();
    }
    if (_crmContentDataCacheService) {
        _crmContentDataCacheService->Dispose();
    }
    // The two services are disposed only when the base class reports that it did dispose; their
    // listeners are already removed above in either case.
    if (disposed) {
        if (_userActionService) {
            _userActionService->Dispose();
        }
        if (_localTrackingService) {
            _localTrackingService->Dispose();
        }
    }
    return disposed;
}

// ---- start-up

void CRMManager::Initialize() {
    _settings = Bus().Request<std::shared_ptr<Settings::CRMSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetCRMSettings);
    if (!_settings) {
        OnInitializeError(0, ManagerErrorTypes::Settings);
        return;
    }
    // Switched off is a successful start, not an error. The handlers registered earlier are
    // cleared first, so only the listener for the disabled state remains, and neither services nor
    // content list are set up.
    if (!_settings->IsCRMEnabled) {
        _enabled = false;
        _eventHandlers.clear();
        _requestHandlers.clear();
        RegisterEvents();
        OnInitializeComplete();
        return;
    }
    _userFilters = std::make_unique<CRMUserFilterUtils>();
    // Has to be owned by a shared_ptr: the service's load and save go through weak_from_this,
    // which yields nothing for an object held any other way.
    _localTrackingService = std::make_shared<CRMLocalTrackingService>();
    _localTrackingService->RegisterEvents();
    _userActionService = std::make_shared<CRMUserActionService>(
        std::static_pointer_cast<CRMManager>(shared_from_this()), _settings);
    _userActionService->RegisterEvents();
    // Live from now, not from the end of start-up: a state that comes while the list is validated or its
    // templates load must not be missed.
    ListenForGroupStates(true);
    const auto user =
        Bus().Request<std::shared_ptr<Authentication::User>>(CoreEvents::Authentication::Request_LoggedUser);
    // Without a logged-in user start-up ends in an error, and neither the history nor the content
    // list is loaded.
    if (!user) {
        OnInitializeError(0, ManagerErrorTypes::User);
        return;
    }
    _userID = user->UserId.value_or(std::string());
    InitializeAsync(std::static_pointer_cast<CRMManager>(shared_from_this())).Forget();
}

Platform::Task<> CRMManager::InitializeAsync(std::weak_ptr<CRMManager> weakSelf) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    // This copy keeps the tracking service alive during the load while the manager itself is
    // released.
    auto tracking = self->_localTrackingService;
    self.reset();
    try {
        auto load = tracking->LoadPersistentData();
        // The history is read before the content list is asked for, so the stored counters are in
        // place when the first items are processed.
        co_await load;
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation ends start-up silently; no error is reported for it.
        co_return;
    }
    self = weakSelf.lock();
    if (!self || self->IsDisposed()) {
        co_return;
    }
    self->_crmContentDataCacheService = std::make_unique<CRMContentDataCacheService>();
    self->_crmContentRefreshEvents = {std::string(CoreEvents::Websocket::Messages::RefreshCRMContent.Text())};
    DataCache::SingleDataCacheDTO<std::shared_ptr<CRMContentList>> first;
    // The cache keeps these callbacks for an answer that may come late, so they hold the manager
    // weakly and do nothing once it is gone.
    first.OnSuccess = [weakSelf](std::shared_ptr<CRMContentList> list) {
        if (auto owner = weakSelf.lock()) {
            owner->OnContentListArrived(std::move(list));
        }
    };
    first.OnError = [weakSelf](std::string message) {
        if (auto owner = weakSelf.lock(); owner && !owner->IsDisposed()) {
            CustomLogger::LogError(owner.get(), "Failed to Initialize CRM Manager" + message);
            owner->OnInitializeError(1, ManagerErrorTypes::Default);
        }
    };
    const std::string url = BackendUrl(Network::FormatEndpoint(
        self->_settings->GetCRMEndpointV2WithUserVersion, {Platform::Application::Current().version()}));
    self->_crmContentDataCacheService->AssignEventListeners(
        self->_crmContentRefreshEvents,
        std::string(CoreEvents::CRM::Trigger_CRMContentDataCacheUpdated.Text()));
    if (self->_settings->GetCRMEndpointV2WithUserVersion.empty()) {
        // No content list is configured: CRM runs with none rather than stopping the start.
        CustomLogger::LogWarning(self.get(),
                                 "[CRM] no content list endpoint is set; no CRM content this run");
        // No callbacks are given, as nothing will be fetched. The empty list is stored and passed
        // on by hand, so start-up takes the same path as with a fetched list.
        self->_crmContentDataCacheService->Initialize(url, std::nullopt);
        self->_crmContentDataCacheService->UpdateCachedData(0, std::make_shared<CRMContentList>());
        self->OnContentListArrived(self->CachedList());
        co_return;
    }
    self->_crmContentDataCacheService->Initialize(url, first);
}

// Only the first usable list counts for start-up; later arrivals return at once. The list is just
// tested for null here, since CompleteAsync reads it from the cache again.
void CRMManager::OnContentListArrived(std::shared_ptr<CRMContentList> list) {
    if (IsDisposed() || IsInitialized() || _contentCacheReady) {
        return;
    }
    if (!list) {
        // A body that cannot be read ends start-up as a failed fetch would.
        CustomLogger::LogError(this, "Failed to Initialize CRM Manager the content list could not be read");
        OnInitializeError(1, ManagerErrorTypes::Default);
        return;
    }
    _contentCacheReady = true;
    TryComplete();
}

// One of the two conditions for completion; the other is _contentCacheReady. Whichever is met last
// gets past the check in TryComplete.
void CRMManager::AssetsReady(const std::string&) {
    _assetsAreReady = true;
    TryComplete();
}

// _completing covers the time in which templates load and IsInitialized is still false; without it
// a second call would start CompleteAsync again.
void CRMManager::TryComplete() {
    if (!_assetsAreReady || !_contentCacheReady || _completing || IsInitialized()) {
        return;
    }
    _completing = true;
    CompleteAsync(std::static_pointer_cast<CRMManager>(shared_from_this())).Forget();
}

Platform::Task<> CRMManager::CompleteAsync(std::weak_ptr<CRMManager> weakSelf) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    auto list = self->CachedList();
    if (list) {
        // Works on the object the cache handed out, so refused items leave that list as well and
        // not just a copy.
        self->ValidateList(*list, true);
    } else {
        CustomLogger::Log(self.get(), "[CRM] Local CRM data is null");
    }
    // A separate list that also has the local items. While the templates load, OnGroupStateLoaded
    // can insert into the cached list without disturbing the loop over this one.
    auto full = self->FullList(list);
    self->UpdatePayoutList(*full);
    self->UpdateEndSaleTimers(*full);
    self.reset();
    try {
        auto load = LoadTemplates(weakSelf, full);
        co_await load;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    self = weakSelf.lock();
    // The manager can be disposed while templates load; completion must not be reported for it
    // then.
    if (!self || self->IsDisposed()) {
        CustomLogger::LogWarning(typeid(CRMManager), "[Error] Await return after manager disposed");
        co_return;
    }
    self->OnInitializeComplete();
}

// Loads one template after another, for each item and then for its alternate states, so a state
// that ShowCrmPopup picks later has its template at hand. The list is taken as a shared_ptr by
// value, which keeps it alive across the waits.
Platform::Task<> CRMManager::LoadTemplates(std::weak_ptr<CRMManager> weakSelf,
                                           std::shared_ptr<CRMContentList> list) {
    for (const auto& item : *list) {
        if (!item || !item->Content) {
            continue;
        }
        auto load = LoadTemplate(weakSelf, item->Content->PrefabAddress);
        co_await load;
        auto self = weakSelf.lock();
        if (!self || self->IsDisposed()) {
            co_return;
        }
        self.reset();
        if (item->CRMAlternateStates) {
            for (const auto& state : *item->CRMAlternateStates) {
                auto stateLoad = LoadTemplate(weakSelf, state.ContentPrefabAddress);
                co_await stateLoad;
                auto owner = weakSelf.lock();
                if (!owner || owner->IsDisposed()) {
                    co_return;
                }
            }
        }
    }
}

// The address is taken by value because a reference could outlive the caller's string while this
// is suspended. An empty address or one already cached needs no load.
Platform::Task<> CRMManager::LoadTemplate(std::weak_ptr<CRMManager> weakSelf, std::string address) {
    auto self = weakSelf.lock();
    if (!self || address.empty() || self->_templatesCached.contains(address)) {
        co_return;
    }
    self.reset();
    if (!Bus().Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable, address)) {
        // Content the catalogue does not know counts as missing; the item is then skipped where it shows.
        CustomLogger::LogWarning(typeid(CRMManager), "[CRM] no template is known under " + address);
        co_return;
    }
    Platform::Value loaded;
    try {
        auto load =
            Bus().AsyncRequest(CoreEvents::Assets::Request_LoadAssetByKeyAsync, Platform::Args::Of(address));
        loaded = co_await load;
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation is passed on so that the whole run stops, whereas the handler below turns
        // other failures into a missing template.
        throw;
    } catch (const std::exception& e) {
        // A template that fails to load counts as missing; start-up goes on.
        CustomLogger::LogError(typeid(CRMManager), fmt::format("[CRM] template {0} could not be loaded: {1}",
                                                               address, Platform::DescribeException(e)));
        co_return;
    }
    self = weakSelf.lock();
    if (!self || self->IsDisposed()) {
        co_return;
    }
    // If another load of the same address finished first, emplace leaves that entry in place.
    self->_templatesCached.emplace(address, std::move(loaded));
}

// ---- lists

std::shared_ptr<CRMContentList> CRMManager::CachedList() const {
    // Null until InitializeAsync has created the cache, so callers have to check.
    return _crmContentDataCacheService ? _crmContentDataCacheService->GetLocalData() : nullptr;
}

// Builds a new list with the local items after the cached ones. Only the list is copied: the items
// are shared, so fields written into one show up wherever it is held. The local items are not
// validated here.
std::shared_ptr<CRMContentList> CRMManager::FullList(const std::shared_ptr<CRMContentList>& cached) const {
    auto full = std::make_shared<CRMContentList>();
    if (cached) {
        *full = *cached;
    }
    full->insert(full->end(), _localCrmData.begin(), _localCrmData.end());
    return full;
}

// Removes null and refused items in place. Going from the end, an erase shifts only places already
// passed, so i is still the item's position in the full list when it is handed to
// KeepUntilGroupState.
void CRMManager::ValidateList(CRMContentList& list, bool firstTimeLoad) {
    for (size_t i = list.size(); i-- > 0;) {
        if (!list[i] || !IsCRMContentValid(list[i], firstTimeLoad)) {
            if (firstTimeLoad) {
                KeepUntilGroupState(list[i], i);
            }
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// ---- group states

void CRMManager::ListenForGroupStates(bool listen) {
    for (const auto& entry : PreValidationCRMContentGroupTypes) {
        if (entry.StateLoaded.Text().empty()) {
            continue;
        }
        const std::string prefix = entry.Prefix;
        // Adding and removing build the listener in the same way. The lambda is a new one at each
        // call; the owner and the name are what the two have in common.
        EventListener listener(this, "GroupStateLoaded." + prefix,
                               [this, prefix](const Platform::ArgsPtr&) { OnGroupStateLoaded(prefix); });
        if (listen) {
            Bus().AddEventListener(entry.StateLoaded, std::move(listener));
        } else {
            Bus().RemoveEventListener(entry.StateLoaded, listener);
        }
    }
}

// Sets a refused item aside with its old position if its group's owner may still change the
// answer. Items without Content are turned away, which is why OnGroupStateLoaded can read the
// GroupID without a check.
void CRMManager::KeepUntilGroupState(const std::shared_ptr<CRMContentDTO>& item, size_t index) {
    if (!item || !item->Content) {
        return;
    }
    const auto* entry = FindGroup(PreValidationCRMContentGroupTypes, item->Content->GroupID);
    // Refused while the group's owner held its state: that answer stands, as the first load's rules say.
    if (!entry || entry->StateLoaded.Text().empty() || _groupStatesLoaded.contains(entry->Prefix)) {
        return;
    }
    // The list is walked from its end, so the front keeps the list's order.
    _awaitingGroupState.insert(_awaitingGroupState.begin(), {index, item});
}

void CRMManager::OnGroupStateLoaded(const std::string& prefix) {
    // Only the first report for a group counts. The prefix is noted even when nothing is waiting,
    // so a refusal during a later first validation is final.
    if (IsDisposed() || !_groupStatesLoaded.insert(prefix).second) {
        return;
    }
    auto cached = CachedList();
    std::vector<std::pair<size_t, std::shared_ptr<CRMContentDTO>>> restored;
    for (auto it = _awaitingGroupState.begin(); it != _awaitingGroupState.end();) {
        const auto* entry = FindGroup(PreValidationCRMContentGroupTypes, it->second->Content->GroupID);
        if (!entry || entry->Prefix != prefix) {
            ++it;
            continue;
        }
        // Still the first load for this item: its owner could not answer then.
        if (cached && IsCRMContentValid(it->second, true)) {
            restored.push_back(*it);
        }
        // The item leaves the waiting list whatever the answer was; it is not asked about again.
        it = _awaitingGroupState.erase(it);
    }
    if (restored.empty()) {
        return;
    }
    // Going up through the old positions puts each item back in its place. If B and D were taken
    // from A, B, C, D, then B goes in at 1 and D at 3, and the old order is back. If the list has
    // become shorter, the position is cut to its end: 5 in a list of 3 becomes 3.
    for (const auto& [index, item] : restored) {
        cached->insert(cached->begin() + static_cast<std::ptrdiff_t>(std::min(index, cached->size())), item);
    }
    CustomLogger::Log(this, fmt::format("[CRM] {0} item(s) of group {1} valid now that its state arrived",
                                        restored.size(), prefix));
    // Restored items were not in the list when the templates were loaded at start-up, so the full
    // list is gone through again.
    LoadNewTemplatesAndTriggerCacheInvalidated(std::static_pointer_cast<CRMManager>(shared_from_this()),
                                               FullList(cached))
        .Forget();
}

// Asks the group's owner, if there is one. An item with no group, or with a group not in the
// table, is valid. No answer, an answer of another type or an exception counts as a refusal. The
// item must not be null; ValidateList checks that before calling.
bool CRMManager::IsCRMContentValid(const std::shared_ptr<CRMContentDTO>& item, bool firstTimeLoad) {
    if (!item->Content) {
        CustomLogger::LogError(this, "CRMContentDTO has null content for id " + item->Id);
        return false;
    }
    if (item->Content->GroupID.empty()) {
        return true;
    }
    const auto* entry = FindGroup(PreValidationCRMContentGroupTypes, item->Content->GroupID);
    if (!entry) {
        return true;
    }
    try {
        Platform::Value answer;
        bool valid = false;
        // A group whose owner does not answer vouches for nothing.
        return Bus().Request(entry->Key, answer, Platform::Args::Of(item, firstTimeLoad)) &&
               answer.TryGet(valid) && valid;
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this, fmt::format("An exception occurred while dispatching the `{0}` event. Exception: {1}",
                              entry->Key.Text(), Platform::DescribeException(e)));
        return false;
    }
}

// Asks the group's owner at each call, so the answer follows the owner's present state. Groups
// outside the table get Default, while an owner that fails to answer or throws leads to Hide, so
// such an item stays off the screen.
CRMManager::CrmDisplayBehaviour
CRMManager::GetCrmDisplayBehaviour(const std::shared_ptr<CRMContentDTO>& item) {
    if (!item->Content) {
        CustomLogger::LogError(this, "CRMContentDTO has null content for id " + item->Id);
        return CrmDisplayBehaviour::Hide;
    }
    if (item->Content->GroupID.empty()) {
        return CrmDisplayBehaviour::Default;
    }
    const auto* entry = FindGroup(FilterStateCRMContentGroupTypes, item->Content->GroupID);
    if (!entry) {
        return CrmDisplayBehaviour::Default;
    }
    try {
        Platform::Value answer;
        CrmDisplayBehaviour behaviour = CrmDisplayBehaviour::Hide;
        if (Bus().Request(entry->Key, answer, Platform::Args::Of(item)) && answer.TryGet(behaviour)) {
            return behaviour;
        }
        return CrmDisplayBehaviour::Hide;
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this, fmt::format("An exception occurred while dispatching the `{0}` event. Exception: {1}",
                              entry->Key.Text(), Platform::DescribeException(e)));
        return CrmDisplayBehaviour::Hide;
    }
}

// Not a pure query: a check during the cooldown uses up one step of it, so ask once per chance to
// show the item. With a cooldown of 2, two calls return false and the third goes by the display
// count. ForceShow skips both the cooldown and the limit.
bool CRMManager::CheckGeneralFiltersFor(const std::shared_ptr<CRMContentDTO>& item) {
    const auto behaviour = GetCrmDisplayBehaviour(item);
    if (behaviour == CrmDisplayBehaviour::ForceShow) {
        return true;
    }
    if (behaviour == CrmDisplayBehaviour::Hide || !_localTrackingService) {
        return false;
    }
    auto& session = _localTrackingService->GetLocalTrackingInfo(item->Id);
    if (session.FrequencyCooldown > 0) {
        _localTrackingService->ReduceFrequencyCountForItem(item->Id);
        return false;
    }
    // The limit applies to the play session. With a DisplayCount of 2 the item passes at 0 and 1
    // displays and is refused at 2.
    return session.DisplayCount < item->DisplayCount;
}

// The stored counters are copied into the item first, so the filters run on an item that carries
// the current values. With no filter object the answer is false.
bool CRMManager::CheckUserFiltersFor(const std::shared_ptr<CRMContentDTO>& item) {
    if (_localTrackingService) {
        _localTrackingService->ProcessCrmData(item);
    }
    return _userFilters && _userFilters->CheckUserFiltersFor(*item);
}

// ---- content requests

Platform::Value CRMManager::OnGetCRMContentData(const Platform::ArgsPtr& args) {
    auto dto = Extensions::GetNextArgAndDispose<std::shared_ptr<CRMDataCacheDTO>>(args);
    // A request without a DTO is treated as one with no filters and no callbacks.
    if (!dto) {
        dto = std::make_shared<CRMDataCacheDTO>();
    }
    // One request runs at a time. The answer 0 means the request was queued, 1 that it was
    // started; the list itself comes through the DTO's callbacks.
    if (_isRequestingCRMData) {
        _crmContentRequestQueue.push_back(std::move(dto));
        return Platform::Value(0);
    }
    StartContentRequest(std::move(dto));
    return Platform::Value(1);
}

// Runs one request to its end and then starts the next in the queue. The callbacks share the ended
// flag, so a second answer to the same request is ignored.
void CRMManager::StartContentRequest(std::shared_ptr<CRMDataCacheDTO> dto) {
    _isRequestingCRMData = true;
    _requestInFlight = dto;
    std::weak_ptr<CRMManager> weak = std::static_pointer_cast<CRMManager>(shared_from_this());
    // Each request ends once, whichever answer comes first.
    auto ended = std::make_shared<bool>(false);
    auto onError = [weak, dto, ended](std::string message) {
        auto self = weak.lock();
        if (!self || *ended) {
            return;
        }
        *ended = true;
        // Freed before the caller's callback runs, so a request made inside that callback can
        // start at once instead of being queued.
        self->_isRequestingCRMData = false;
        self->_requestInFlight.reset();
        if (dto->OnError) {
            dto->OnError(message);
        }
        self->FinishContentRequest();
    };
    auto onSuccess = [weak, dto, ended, onError](std::shared_ptr<CRMContentList> list) {
        auto self = weak.lock();
        if (!self || *ended) {
            return;
        }
        // Has to come before ended is set, because onError does nothing once the flag is true.
        if (!list) {
            onError("The CRM content list could not be read.");
            return;
        }
        *ended = true;
        // This is no first load, so refused items are dropped without being kept for a later group
        // state.
        self->ValidateList(*list, false);
        auto full = self->FullList(list);
        // The DTO's filters shape only this list, which goes out with the event; OnSuccess
        // receives the full one.
        auto narrowed = std::make_shared<CRMContentList>();
        for (const auto& item : *full) {
            // An empty FilterContentID and a type of None each mean no restriction. When both are
            // set, an item has to match both.
            if (!dto->FilterContentID.empty() &&
                (!item->Content || item->Content->ContentID != dto->FilterContentID)) {
                continue;
            }
            if (dto->FilterByType != CrmType::None && item->Type != dto->FilterByType) {
                continue;
            }
            narrowed->push_back(item);
        }
        for (const auto& item : *narrowed) {
            self->_localTrackingService->ProcessCrmData(item);
        }
        Bus().Trigger(CoreEvents::CRM::Trigger_CRMDataRecieved, narrowed);
        self->_isRequestingCRMData = false;
        self->_requestInFlight.reset();
        if (dto->OnSuccess) {
            dto->OnSuccess(full);
        }
        self->FinishContentRequest();
    };
    // Ends the request through onError, so the flag is freed and the queue goes on even though no
    // cache exists yet.
    if (!_crmContentDataCacheService) {
        onError("The CRM content cache is not ready.");
        return;
    }
    _crmContentDataCacheService->GetCachedData(std::move(onSuccess), std::move(onError));
}

void CRMManager::FinishContentRequest() {
    // The caller's callback may have started a new request already; that one then takes the queue
    // on when it ends.
    if (_isRequestingCRMData || _crmContentRequestQueue.empty() || IsDisposed()) {
        return;
    }
    // Taken off the queue before the start, because a request can end at once and come back into
    // this method.
    auto next = std::move(_crmContentRequestQueue.front());
    _crmContentRequestQueue.pop_front();
    StartContentRequest(std::move(next));
}

// Goes over the bus to this manager's own handler, so internal callers wait in the same queue as
// outside ones. On an error onSuccess is not called at all.
void CRMManager::GetCurrentCRMData(std::function<void(std::shared_ptr<CRMContentList>)> onSuccess) {
    auto dto = std::make_shared<CRMDataCacheDTO>();
    dto->OnSuccess = std::move(onSuccess);
    dto->OnError = [](std::string) {};
    Bus().CallbackRequest(CoreEvents::CRM::Request_GetCRMContentData, dto);
}

void CRMManager::OnCacheUpdated(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    if (_crmContentDataCacheService) {
        // Called without callbacks, for its effect on the cache alone; the list is not used here.
        _crmContentDataCacheService->GetCachedData(nullptr, nullptr);
    }
}

void CRMManager::InvalidateCache() {
    CustomLogger::Log(this, "[CRM] Invalidate Cache");
    if (_crmContentDataCacheService) {
        // Dropped before the request below goes out, so that the request is not answered from the
        // old list.
        _crmContentDataCacheService->DropList();
    }
    std::weak_ptr<CRMManager> weak = std::static_pointer_cast<CRMManager>(shared_from_this());
    GetCurrentCRMData([weak](std::shared_ptr<CRMContentList> list) {
        LoadNewTemplatesAndTriggerCacheInvalidated(weak, std::move(list)).Forget();
    });
}

// Answers only from the templates loaded beforehand and never starts a load. An unknown key is
// logged and gives an empty Value, which callers have to expect.
Platform::Value CRMManager::OnGetTemplate(const Platform::ArgsPtr& args) {
    const auto key = Extensions::GetNextArgAndDispose<std::string>(args);
    auto found = _templatesCached.find(key);
    if (found == _templatesCached.end()) {
        CustomLogger::LogError(this, "[CRM] template not preloaded: " + key);
        return Platform::Value();
    }
    return found->second;
}

Platform::Value CRMManager::OnDoCloseChainOfferPopups(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return Platform::Value(_settings && _settings->AutoCloseChainOfferPopupsWhenCompleted);
}

void CRMManager::OnActionWhileDisabled(const Platform::ArgsPtr& args) {
    const auto action = Extensions::GetNextArgAndDispose<std::string>(args);
    // Answers within the same call, handing back the action's name with false and an empty list,
    // so a sender that waits for this event is not held up.
    Bus().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, action, false,
                  std::make_shared<CRMContentList>());
}

// ---- showing

void CRMManager::ShowCrmPopup(const std::shared_ptr<CRMContentDTO>& item, Platform::ArgsPtr args,
                              bool forceOnTop) {
    if (!item || !item->Content) {
        return;
    }
    if (item->CRMAlternateStates && !item->CRMAlternateStates->empty()) {
        // The item is shared and may still carry the state from an earlier display, so that is
        // cleared first. Then the first enabled state whose filters pass is taken: with A disabled
        // and both B and C passing, B is used.
        item->Content->OverrideWithStateData(nullptr);
        for (const auto& state : *item->CRMAlternateStates) {
            if (state.Enabled && _userFilters && _userFilters->CheckUserFiltersFor(state.Filters, *item)) {
                item->Content->OverrideWithStateData(&state);
                break;
            }
        }
    }
    auto dto = std::make_shared<CRMPopupContentDTO>();
    dto->CRMContent = item;
    dto->Priority = item->Priority;
    dto->PushThisOverCurrentElement = forceOnTop || item->PushThisOverCurrentElement;
    // AdditionalArgs is always set, to an empty set if the caller gave none.
    dto->AdditionalArgs = args ? std::move(args) : std::make_shared<Platform::Args>();
    // The address is read after the state was chosen, so a state that replaces it decides which
    // popup opens.
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, item->Content->PrefabAddress,
                  std::static_pointer_cast<UI::Managers::Popups::PopupBaseDTO>(dto));
}

void CRMManager::OnShowGenericPopup(const Platform::ArgsPtr& args) {
    // Read without releasing the arguments, because they travel on to the popup as AdditionalArgs.
    const auto contentId = Extensions::GetNextArg<std::string>(args);
    std::weak_ptr<CRMManager> weak = std::static_pointer_cast<CRMManager>(shared_from_this());
    GetCurrentCRMData([weak, contentId, args](std::shared_ptr<CRMContentList> list) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        for (const auto& item : *list) {
            if (item->Content && item->Content->ContentID == contentId) {
                // A popup asked for by ContentID goes over the current element, whatever the
                // item's own flag says.
                self->ShowCrmPopup(item, args, true);
                return;
            }
        }
        CustomLogger::LogError(self.get(), "CRM ContentID '" + contentId + "' not found.");
    });
}

void CRMManager::OnShowLiveOpPopup(const Platform::ArgsPtr& args) {
    const auto entityId = Extensions::GetNextArg<std::string>(args);
    std::weak_ptr<CRMManager> weak = std::static_pointer_cast<CRMManager>(shared_from_this());
    GetCurrentCRMData([weak, entityId, args](std::shared_ptr<CRMContentList> list) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        for (const auto& item : *list) {
            if (item->Type == CrmType::LiveOps && item->Content && item->Content->LiveOpsCrmContent &&
                item->Content->LiveOpsCrmContent->EntityId == entityId) {
                // Unlike the ContentID request, this leaves it to the item's
                // PushThisOverCurrentElement whether the popup goes on top.
                self->ShowCrmPopup(item, args, false);
                return;
            }
        }
        CustomLogger::LogError(self.get(), "CRM ContentID '" + entityId + "' not found.");
        // Lets the sender learn that no popup will come for this entity.
        Bus().Trigger(CoreEvents::CRM::Trigger_NoCRMPopupWithEntityIDFound, entityId);
    });
}

void CRMManager::OnShowGenericPopupWithTemplateType(const Platform::ArgsPtr& args) {
    const auto name = Extensions::GetNextArgAndDispose<std::string>(args);
    std::weak_ptr<CRMManager> weak = std::static_pointer_cast<CRMManager>(shared_from_this());
    GetCurrentCRMData([weak, name](std::shared_ptr<CRMContentList> list) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        std::shared_ptr<CRMContentDTO> chosen;
        // The whole list is searched by PrefabAddress before ContentID is tried, so a matching
        // address near the end wins over a matching ContentID near the start.
        for (const auto& item : *list) {
            if (item->Content && item->Content->PrefabAddress == name) {
                chosen = item;
                break;
            }
        }
        if (!chosen) {
            for (const auto& item : *list) {
                if (item->Content && item->Content->ContentID == name) {
                    chosen = item;
                    break;
                }
            }
        }
        if (!chosen) {
            CustomLogger::LogError(self.get(), "CRM ContentID '" + name + "' not found.");
            return;
        }
        auto dto = std::make_shared<CRMPopupContentDTO>();
        dto->CRMContent = chosen;
        dto->CanBePushedOverElementsOfTheSameType = true;
        dto->AdditionalArgs = std::make_shared<Platform::Args>();
        // Opens a fixed popup rather than the item's own PrefabAddress, and goes around
        // ShowCrmPopup, so alternate states are not evaluated here.
        Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string("GenericCRMPopUp"),
                      std::static_pointer_cast<UI::Managers::Popups::PopupBaseDTO>(dto));
    });
}

// The tracking service listens to the same event and does the counting; this side only confirms
// the display to the backend.
void CRMManager::OnPopupShown(const Platform::ArgsPtr& args) {
    ConfirmDisplay(Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentDTO>>(args));
}

void CRMManager::OnBannerShown(const Platform::ArgsPtr& args) {
    ConfirmDisplay(Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentDTO>>(args));
}

// Nothing is sent for banner types or for items whose GlobalDisplayCount is 0.
void CRMManager::ConfirmDisplay(const std::shared_ptr<CRMContentDTO>& item) {
    if (!item || CRMUtils::IsCrmOfBannerType(item->Type) || item->GlobalDisplayCount == 0 || !_settings) {
        return;
    }
    auto call = std::make_shared<Network::APICallDto>();
    call->Type = Network::WebRequestType::POST;
    call->Url = BackendUrl(Network::FormatEndpoint(_settings->GetCRMConfirmedDisplayEndpoint, {item->Id}));
    call->RetryAmount = 3;
    // Ties the call to the manager's own cancellation token. The outcome is not looked at, so a
    // failed confirmation does not affect the popup.
    call->OwnerToken = ManagerCancellationToken();
    Network::Networking::Instance().PostWithURLAsync(std::move(call));
}

} // namespace VIDazedize::Managers::CRM
