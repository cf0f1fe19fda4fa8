/*
 * Collects analytic events from the bus and passes them to the services the settings enable.
 * Events raised before initialisation wait in a bounded queue; later ones are wrapped with screen,
 * connection, time and balances and handed over at once. Finished event stacks come back from the
 * services through a callback and are posted, and those that failed for a retryable reason are
 * sent again after a delay. _userData is one record shared with the services, and its id decides
 * whether events are handled at all. Asynchronous work holds the manager weakly and looks it up
 * again before touching it after a wait.
 */
#include "Core/Managers/Analytics/AnalyticsManager.h"

#include "Core/Networking/EndpointFormat.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/AnalyticsService/AppsFlyerService.h"
#include "Core/Managers/Analytics/AnalyticsService/FacebookAnalyticsService.h"
#include "Core/Managers/Analytics/AnalyticsService/FirebaseAnalyticsService.h"
#include "Core/Managers/Analytics/AnalyticsService/InternalAnalyticsService.h"
#include "Core/Managers/Analytics/AnalyticsService/RireAnalyticsService.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/Currencies.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Network/InternetConnectionType.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerUIStatusService.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/SystemInfo.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/AnalyticsSdk.h"
#include "Platform/Sdk/CrashReporter.h"
#include "Platform/Sdk/SocialSdk.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>
#include <utility>

namespace VIDazedize::Managers::Analytics {

namespace {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using InternetConnection::InternetConnectionType;

// Reported as the current screen when no UI state is answered.
constexpr const char* DefaultScreen = "DEFAULT_SCREEN";

// These names go into the user record as ConnectionType, so changing one changes the data the
// services receive. A value outside the enum reads as "None".
const char* ConnectionTypeName(InternetConnectionType type) {
    switch (type) {
    case InternetConnectionType::Wifi:
        return "Wifi";
    case InternetConnectionType::Cellular:
        return "Cellular";
    case InternetConnectionType::None:
        break;
    }
    return "None";
}

const char* RequestStatusName(Network::APIErrorResult::RequestStatus status) {
    switch (status) {
    case Network::APIErrorResult::RequestStatus::Completed:
        return "Completed";
    case Network::APIErrorResult::RequestStatus::Aborted:
        return "Aborted";
    case Network::APIErrorResult::RequestStatus::InvalidRequest:
        break;
    }
    return "InvalidRequest";
}

// Turns a weak base pointer back into the manager, or gives null once it is gone. The static cast
// holds because the pointers passed in come from this manager's own weak_from_this.
std::shared_ptr<AnalyticsManager> Lock(const std::weak_ptr<BaseManager>& weakSelf) {
    return std::static_pointer_cast<AnalyticsManager>(weakSelf.lock());
}

} // namespace

// A null SDK argument falls back to the platform's current one, so a caller can supply either of
// the two alone.
AnalyticsManager::AnalyticsManager(std::shared_ptr<Platform::AnalyticsSdk> analyticsSdk,
                                   std::shared_ptr<Platform::SocialSdk> socialSdk)
    : _analyticsSdk(analyticsSdk ? std::move(analyticsSdk) : Platform::AnalyticsSdk::Current()),
      _socialSdk(socialSdk ? std::move(socialSdk) : Platform::SocialSdk::Current()) {
    // Attached here, outside the records: events raised while other managers start must be heard. The
    // base's dispose removes them with every other key this owner holds.
    auto& bus = EventManager::Instance();
    bus.AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                         EventListener::Bind(this, &AnalyticsManager::OnAnalyticEvent));
    bus.AddEventListener(CoreEvents::Analytics::Trigger_SetABTestData,
                         EventListener::Bind(this, &AnalyticsManager::OnSetABTestData));
}

// Gives each name one listener: a name already in the set is skipped, so registering it twice does
// not report its events twice. The listener puts the name in front of the arguments, the layout
// HandleRaw expects. For instance, "LevelUp" raised with (3) is received as ("LevelUp", 3).
void AnalyticsManager::RegisterAnalyticEvents(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        if (!_registeredAnalyticEvents.insert(name).second) {
            continue;
        }
        EventManager::Instance().AddEventListener(
            name, EventListener(this, "AnalyticEvent:" + name, [this, name](const Platform::ArgsPtr& args) {
                std::vector<Platform::Value> items;
                // One slot more for the name; null arguments count as an event without any.
                items.reserve(1 + (args ? args->Length() : 0));
                items.emplace_back(name);
                if (args) {
                    items.insert(items.end(), args->Items().begin(), args->Items().end());
                }
                Receive(std::make_shared<Platform::Args>(std::move(items)));
            }));
    }
}

void AnalyticsManager::OnAnalyticEvent(const Platform::ArgsPtr& args) {
    Receive(args);
}

// Both kinds of event enter here. Before initialisation an event is queued, unless the manager is
// already disposed. A full queue gives up its oldest entry: with MaxQueuedEvents waiting, one more
// event removes the front one, joins at the back and adds 1 to the dropped count.
void AnalyticsManager::Receive(const Platform::ArgsPtr& args) {
    if (!IsInitialized()) {
        if (IsDisposed()) {
            return;
        }
        if (_queuedEvents.size() >= MaxQueuedEvents) {
            _queuedEvents.pop_front();
            _droppedQueuedEvents += 1;
        }
        _queuedEvents.push_back(args);
        return;
    }
    HandleRaw(args);
}

// The first argument has to be a std::string with the event's name. Events of any other layout are
// dropped without a log entry, as are all events while analytics is switched off.
void AnalyticsManager::HandleRaw(const Platform::ArgsPtr& args) {
    if (!_analyticsSettings || !_analyticsSettings->IsAnalyticsEnabled || !args || args->Length() == 0) {
        return;
    }
    const auto* name = args->Items().front().Peek<std::string>();
    if (!name) {
        return;
    }
    // The span borrows from args, which stays alive only for this synchronous call, so a service
    // that needs an argument later has to copy it.
    HandleEvent(*name, Arguments(args->Items()).subspan(1));
}

void AnalyticsManager::HandleEvent(const std::string& name, Arguments remaining) {
    // Logged off: analytics disabled, or a record without an id.
    if (!_userData || _userData->_id.empty()) {
        return;
    }
    const AnalyticsDTO dto = CreateAnalyticsDTO(name);
    // Services are called in the order CreateServices added them. The catch sits inside the loop,
    // so one that throws does not cost the others the event.
    for (const auto& service : _services) {
        try {
            service->OnAnalyticsEventReceived(dto, remaining);
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogError(
                this, fmt::format("Failed to handle Analytic Log {0} in service: {1}. {2}", name,
                                  service->TypeName(), Platform::DescribeException(e)));
        }
    }
}

// The values are those of the moment the event is handled, not raised. An event that waited in the
// start-up queue therefore carries the screen, time and balances found during the flush.
AnalyticsDTO AnalyticsManager::CreateAnalyticsDTO(const std::string& name) {
    auto& bus = EventManager::Instance();
    AnalyticsDTO dto;
    dto.EventName = name;
    auto state = bus.Request<std::shared_ptr<UI::Managers::UIState>>(CoreEvents::UI::Request_GetUIState);
    dto.CurrentScreen = state ? state->TopUIElementType : DefaultScreen;
    if (_userData) {
        // Written into the shared record rather than the DTO: services see it through
        // dto.UserData, and the record keeps the connection of the latest event.
        _userData->ConnectionType = ConnectionTypeName(
            bus.Request<InternetConnectionType>(CoreEvents::Networking::Request_GetInternetConnectionType));
    }
    dto.UserData = _userData;
    dto.ClientDateTimeUTC = Platform::DateTime::UtcNow();
    // Without an answer the list stays empty, and FindCurrency then returns null for every
    // currency.
    if (auto balances = bus.Request<std::shared_ptr<Currencies::Currencies>>(
            CoreEvents::Currencies::Request_AllCurrencyBalances)) {
        dto.Currencies.reserve(balances->AllCurrencies.size());
        for (const auto& currency : balances->AllCurrencies) {
            dto.Currencies.emplace_back(currency.CurrencyType, currency.Balance());
        }
    }
    return dto;
}

// The event is only a signal, so its arguments are ignored. A service that throws is logged and
// the rest are still told.
void AnalyticsManager::OnSetABTestData(const Platform::ArgsPtr& /*args*/) {
    for (const auto& service : _services) {
        try {
            service->SetABTestData();
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogError(this,
                                          fmt::format("Failed to SetABTestData in service: {0}. {1}",
                                                      service->TypeName(), Platform::DescribeException(e)));
        }
    }
}

// Number and type together tell the failures apart: 0 and 1 with Settings for the two settings
// objects, 0 with User for a missing user. The record is made before the services, and its id is
// filled in before the completion.
void AnalyticsManager::Initialize() {
    auto& bus = EventManager::Instance();
    _analyticsSettings = bus.Request<std::shared_ptr<Settings::AnalyticsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetAnalyticsSettings);
    if (!_analyticsSettings) {
        OnInitializeError(0, ManagerErrorTypes::Settings);
        return;
    }
    _generalAppSettings = bus.Request<std::shared_ptr<Settings::GeneralAppSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings);
    if (!_generalAppSettings) {
        OnInitializeError(1, ManagerErrorTypes::Settings);
        return;
    }
    // Analytics switched off still counts as a successful start. No record and no services are
    // made, and the flush that follows discards the queued events one by one in HandleRaw.
    if (!_analyticsSettings->IsAnalyticsEnabled) {
        Platform::CrashReporter::Current()->SetEngineExceptionCapture(false);
        OnInitializeComplete();
        return;
    }
    auto user =
        bus.Request<std::shared_ptr<Authentication::User>>(CoreEvents::Authentication::Request_LoggedUser);
    if (!user) {
        OnInitializeError(0, ManagerErrorTypes::User);
        return;
    }
    _userData = std::make_shared<AnalyticsUserData>();
    // Events raised while the services are being built, by a conversion callback for instance,
    // still go to the queue, as the manager is not initialised yet.
    CreateServices(user);
    for (const auto& service : _services) {
        // Services without this interface do not post their stacks through the manager and are
        // skipped. The callback holds the manager weakly because the manager owns the service: a
        // strong pointer would keep both alive in a circle.
        if (auto* stackSend = dynamic_cast<IRegisterStackSend*>(service.get())) {
            std::weak_ptr<BaseManager> weakSelf = weak_from_this();
            stackSend->RegisterStackSend([weakSelf](std::string json, std::string url) {
                if (auto self = Lock(weakSelf)) {
                    self->OnAnalyticsLogStackSend(std::move(json), std::move(url));
                }
            });
        }
    }
    for (const auto& service : _services) {
        if (auto* tracking = dynamic_cast<IAnalyticsServiceWithATTrackingStatus*>(service.get())) {
            // Tracking counts as authorised on this platform.
            tracking->RequestAuthorizationTrackingComplete(true);
        }
    }
    // Has to be set before OnInitializeComplete: the flush runs inside that call, and HandleEvent
    // drops every event while the id is empty.
    _userData->_id = user->UserId.value_or(std::string());
    _userData->Device = Platform::SystemInfo::deviceModel();
    _userData->AppVersion = Platform::Application::Current().version();
    // Not awaited, so a slow or failed read does not delay the start-up. Until the answer arrives,
    // events go out under the logged-in user's own id.
    GetUserData(weak_from_this()).Forget();
    OnInitializeComplete();
}

// Adds a service for each enabled setting, and the order here is the order of delivery. The
// AppsFlyer service has to be built before the Rire one, whose constructor takes the attribution
// id read from it; with AppsFlyer off it gets nullopt.
void AnalyticsManager::CreateServices(const std::shared_ptr<Authentication::User>& user) {
    const auto& settings = *_analyticsSettings;
    if (settings.IsInternalAnalyticsEnabled) {
        // Failures of its own posts must not raise further events.
        EventManager::Instance().Trigger(CoreEvents::Networking::Trigger_IgnoreUrlWhenSendingFailedAnalytics,
                                         settings.POSTInternalAnalyticsServiceEndpoint);
        _services.push_back(std::make_shared<InternalAnalyticsService>(
            settings.SendLogStackAtSize, settings.POSTInternalAnalyticsServiceEndpoint));
    }
    std::shared_ptr<AppsFlyerService> attribution;
    if (settings.IsAppFlyerEnabled) {
        std::weak_ptr<BaseManager> weakSelf = weak_from_this();
        attribution = std::make_shared<AppsFlyerService>(
            user, _analyticsSettings, _generalAppSettings,
            [weakSelf](const std::map<std::string, Platform::Value>& data) {
                if (auto self = Lock(weakSelf)) {
                    self->OnConversionData(data);
                }
            },
            [weakSelf](const NativeDeepLinkParameters& parameters) {
                if (auto self = Lock(weakSelf)) {
                    self->OnAttributionDeepLink(parameters);
                }
            });
        _services.push_back(attribution);
    }
    if (settings.IsRireAnalyticsEnabled) {
        _services.push_back(std::make_shared<RireAnalyticsService>(
            user, _analyticsSettings, _generalAppSettings,
            attribution ? std::optional<std::string>(attribution->GetAttributionId()) : std::nullopt));
    }
    if (settings.IsFacebookAnalyticsEnabled) {
        _services.push_back(std::make_shared<FacebookAnalyticsService>(user, _analyticsSettings,
                                                                       _generalAppSettings, _socialSdk));
    }
    if (settings.IsFirebaseEnabled) {
        _services.push_back(std::make_shared<FirebaseAnalyticsService>(user, _analyticsSettings,
                                                                       _generalAppSettings, _analyticsSdk));
    }
}

// Goes out over the bus instead of straight to HandleEvent, so data that arrives during start-up
// is queued like any other event. Each map entry becomes one property, in key order.
void AnalyticsManager::OnConversionData(const std::map<std::string, Platform::Value>& data) {
    PropertyLogList properties;
    properties.reserve(data.size());
    for (const auto& [key, value] : data) {
        properties.push_back({key, value});
    }
    EventManager::Instance().Trigger(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(CoreAnalyticEvents::DeepLink::OnAppsFlyerConversionDataSuccess), std::move(properties));
}

// Raises two events from one link: an analytic event with deep_link_value alone, then the deep
// link event with the full set of parameters.
void AnalyticsManager::OnAttributionDeepLink(const NativeDeepLinkParameters& parameters) {
    _deepLinkParameters = parameters;
    const auto value = parameters.find("deep_link_value");
    // The key may be missing, or present without a value. Both give an empty Platform::Value, so
    // the property is listed either way: a link with "shop" reports "shop", and a link without the
    // key reports an empty value.
    const bool known = value != parameters.end() && value->second;
    auto& bus = EventManager::Instance();
    bus.Trigger(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(CoreAnalyticEvents::InitialAppLoad::NativeDeepLink),
        PropertyLogList{{"deep_link_value", known ? Platform::Value(*value->second) : Platform::Value()}});
    bus.Trigger(CoreEvents::DeepLink::Trigger_OnAppsFlyerNativeDeepLink, _deepLinkParameters);
}

void AnalyticsManager::OnInitializeComplete() {
    BaseManager::OnInitializeComplete();
    // Asked after the base call, which is what can make the manager live. If it is not live by
    // then, the queue is left as it is.
    if (IsInitialized()) {
        FlushQueuedEvents();
    }
}

void AnalyticsManager::FlushQueuedEvents() {
    if (_droppedQueuedEvents > 0) {
        Platform::Console::LogWarning(fmt::format(
            "Analytics dropped the {0} oldest events raised before start-up, over the bound of {1}.",
            _droppedQueuedEvents, MaxQueuedEvents));
        _droppedQueuedEvents = 0;
    }
    // Events raised while the queue is handled are handled at once (the manager is live).
    auto queued = std::move(_queuedEvents);
    // A moved-from container has unspecified contents, so it is emptied explicitly before new
    // events can be added.
    _queuedEvents.clear();
    if (queued.empty()) {
        return;
    }
    // The backend entries of the burst go out together: one post per event would pass the per-URL limit,
    // whose aborts would hold the oldest back for a retry that a quit may never reach.
    struct Held {
        std::vector<std::shared_ptr<InternalAnalyticsService>> services;
        // No way out leaves a service held: it would never post again.
        ~Held() {
            for (const auto& service : services) {
                service->StopHoldingStackSends();
            }
        }
    } held;
    // Holding has to begin before the first queued event is handled, or a stack could already go
    // out on its own. The other services take the queued events as they come.
    for (const auto& service : _services) {
        if (auto internal = std::dynamic_pointer_cast<InternalAnalyticsService>(service)) {
            internal->HoldStackSends();
            held.services.push_back(std::move(internal));
        }
    }
    for (const auto& args : queued) {
        // Asked before each event, because handling the previous one may have led to a dispose.
        if (IsDisposed()) {
            return; // the dispose has sent what was pending
        }
        HandleRaw(args);
    }
    // On the normal way out the release comes first and Held's destructor follows; an early return
    // or an exception runs the destructor alone.
    for (const auto& service : held.services) {
        service->ReleaseStackSends();
    }
}

// --- event stacks

void AnalyticsManager::OnAnalyticsLogStackSend(std::string json, std::string url) {
    // A service's callback and RetryFailedStacks both end here, so a retried stack gets a new
    // number and can enter the failed queue again.
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Url = std::move(url);
    dto->UploadHandler = std::move(json);
    dto->MaxParallelCallsAllowed = 15;
    // The collector answers with a status, not a body: fifteen posts in flight hold little.
    dto->MaxResponseBytes = MaxStackAnswerBytes;
    // No owner token: the stacks flushed at dispose must still go out.
    std::weak_ptr<BaseManager> weakSelf = weak_from_this();
    // The number is taken when the post is made, not when it fails. Posts 0, 1 and 2 may fail in
    // the order 2, 0, 1, and the queue is still told which of them is older.
    dto->OnError = [weakSelf, sent = _stacksSent++](const Network::APIErrorResult& error) {
        if (auto self = Lock(weakSelf)) {
            self->OnLogStackSendFailed(error, sent);
        }
    };
    Network::Networking::Instance().PostWithURLAsync(std::move(dto));
}

// Decides between a retry and giving up. A connection error is retried whatever the settings say,
// while an aborted request is retried only with RetryFailedPostLogs on. Any other failure is
// logged and its stack is not kept.
void AnalyticsManager::OnLogStackSendFailed(const Network::APIErrorResult& error, std::uint64_t sent) {
    try {
        const bool retryFailedPostLogs = _analyticsSettings && _analyticsSettings->RetryFailedPostLogs;
        const bool countsForRetry =
            (retryFailedPostLogs && error.Status == Network::APIErrorResult::RequestStatus::Aborted) ||
            error.RequestResult == Platform::WebRequestResult::ConnectionError;
        if (!countsForRetry) {
            Utils::CustomLogger::LogError(this,
                                          fmt::format("Failed to Send AnalyticsLogs Status {0} Result {1}",
                                                      RequestStatusName(error.Status),
                                                      Platform::WebRequestResultName(error.RequestResult)));
            return;
        }
        // Without the DTO there is no url or body to send again, and after a dispose no retry
        // would run.
        if (!error.Dto || IsDisposed()) {
            return;
        }
        _failedStacks.Push(error.Dto->Url, error.Dto->UploadHandler, sent);
        ScheduleRetry();
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("SendingOfLogStackFailed exception: {0}", Platform::DescribeException(e)));
    }
}

// At most one delay runs at a time. Failures during the wait join the queue and share its retry,
// so five failures in a row start one timer, not five.
void AnalyticsManager::ScheduleRetry() {
    if (_retryScheduled || _failedStacks.Empty()) {
        return;
    }
    _retryScheduled = true;
    RetryFailedStacks(weak_from_this()).Forget();
}

// Keeps only the token and a weak pointer across the delay, so waiting does not prolong the
// manager's life, while its dispose can end the wait early.
Platform::Task<> AnalyticsManager::RetryFailedStacks(std::weak_ptr<BaseManager> weakSelf) {
    Platform::CancellationToken token;
    if (auto self = Lock(weakSelf)) {
        token = self->ManagerCancellationToken();
    } else {
        co_return;
    }
    try {
        auto wait = Platform::Delay(RetryDelaySeconds, Platform::TimeBase::Realtime, token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        // Disposed: the queued stacks go with the manager, as pending entries do.
        co_return;
    }
    auto self = Lock(weakSelf);
    if (!self || self->IsDisposed()) {
        co_return;
    }
    // Cleared before the stacks go out, so that one failing again can schedule the next retry.
    self->_retryScheduled = false;
    if (self->_failedStacks.DroppedStacks() > 0) {
        Platform::Console::LogWarning(fmt::format(
            "Analytics dropped {0} failed event stacks ({1} bytes), the oldest, over the bound of {2} "
            "bytes.",
            self->_failedStacks.DroppedStacks(), self->_failedStacks.DroppedBytes(),
            FailedLogStackQueue::DefaultMaxBytes));
    }
    // Each merged entry goes out as one post by the usual path, error handler included.
    for (auto& [url, body] : self->_failedStacks.TakeMerged()) {
        self->OnAnalyticsLogStackSend(std::move(body), std::move(url));
    }
}

// --- the user record

std::string AnalyticsManager::UserRecordUrl(const std::string& endpoint, const std::string& id) {
    return Network::FormatEndpoint(endpoint, {id});
}

// Reads the backend's user record and takes over nothing but its id. An empty or "null" body means
// there is no record yet, so one is created from the local data.
Platform::Task<> AnalyticsManager::GetUserData(std::weak_ptr<BaseManager> weakSelf) {
    try {
        std::shared_ptr<Network::APICallDto> dto;
        Platform::CancellationToken token;
        {
            // The strong pointer lives in this block alone: the request needs the DTO and the
            // token, and must not keep the manager alive while it runs.
            auto self = Lock(weakSelf);
            if (!self || !self->_userData) {
                co_return;
            }
            token = self->ManagerCancellationToken();
            dto = std::make_shared<Network::APICallDto>();
            dto->Type = Network::WebRequestType::GET;
            dto->Url =
                UserRecordUrl(self->_analyticsSettings->GETAnalyticsUserEndpoint, self->_userData->_id);
            dto->RetryAmount = 1;
            dto->ShowRetryPopupOnFailure = true;
        }
        auto send = Network::Networking::Instance().SendWebRequestAsyncTask(dto, token);
        Network::ApiSuccessResult result = co_await send;
        const int status = static_cast<int>(result.StatusCode);
        if (status < 200 || status > 299) {
            co_return; // a failed read is ignored
        }
        if (result.Message.empty() || result.Message == "null") {
            auto create = CreateUserDataToServer(weakSelf);
            co_await create;
            co_return;
        }
        auto read = Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<AnalyticsUserData>(
            std::move(result.Message));
        auto [ok, stored] = co_await read;
        auto self = Lock(weakSelf);
        // The manager is looked up only now, after both waits, as it may have been disposed or
        // released during either.
        if (!ok || !self || self->IsDisposed() || !self->_userData) {
            co_return;
        }
        // A record without an id is no other user's: keeping it would log every later event off. An id
        // beyond any real one would ride along in every entry.
        if (stored._id.size() > MaxBackendIdLength) {
            Platform::Console::LogWarning(
                "The analytics user record's id is too long to use; the user's is kept.");
            co_return;
        }
        // With "a1" here and "b2" stored, the shared record switches to "b2" for the events that
        // follow. The mismatch event is raised after the change, so its own record shows "b2" too.
        if (!stored._id.empty() && stored._id != self->_userData->_id) {
            self->_userData->_id = stored._id;
            EventManager::Instance().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                                             std::string(CoreAnalyticEvents::Core::AnalyticUserIdsDontMatch));
        }
    } catch (const Platform::OperationCanceledException&) {
        // Disposed meanwhile.
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            typeid(AnalyticsManager),
            fmt::format("OnGetUserDataReceived exception: {0}", Platform::DescribeException(e)));
    }
}

Platform::Task<> AnalyticsManager::CreateUserDataToServer(std::weak_ptr<BaseManager> weakSelf) {
    try {
        AnalyticsUserData record;
        {
            auto self = Lock(weakSelf);
            if (!self || !self->_userData) {
                co_return;
            }
            // A copy, because the serialisation runs asynchronously while events keep writing
            // ConnectionType into the shared record.
            record = *self->_userData;
        }
        auto serialise = Utils::JsonConvertCustom::SerializeObjectAsync(std::move(record));
        std::optional<std::string> json = co_await serialise;
        auto self = Lock(weakSelf);
        // Checked again after the wait: the manager may be gone, and a record without an id is not
        // sent.
        if (!json || !self || self->IsDisposed() || !self->_userData || self->_userData->_id.empty()) {
            co_return;
        }
        auto dto = std::make_shared<Network::APICallDto>();
        dto->Type = Network::WebRequestType::POST;
        dto->Url = self->_analyticsSettings->POSTAnalyticsUserEndpoint;
        dto->UploadHandler = std::move(*json);
        dto->RetryAmount = 1;
        dto->ShowRetryPopupOnFailure = true;
        auto token = self->ManagerCancellationToken();
        // Released once the token has been taken, so the request does not hold the manager, yet
        // the manager's dispose can still cancel it.
        self.reset();
        auto send = Network::Networking::Instance().SendWebRequestAsyncTask(std::move(dto), token);
        co_await send;
    } catch (const Platform::OperationCanceledException&) {
        // Disposed meanwhile.
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            typeid(AnalyticsManager),
            fmt::format("CreateUserDataToServer exception: {0}", Platform::DescribeException(e)));
    }
}

// --- dispose

bool AnalyticsManager::Dispose() {
    // The base goes first and takes the listeners off the bus, so no new event comes in while the
    // services close.
    const bool started = BaseManager::Dispose();
    // Events still waiting for the start-up are dropped here, not flushed.
    _queuedEvents.clear();
    for (const auto& service : _services) {
        try {
            // Pending entries are asked for before the service is disposed. The stack callback
            // locks a weak pointer to the manager, so they go out only while a shared pointer to
            // it still exists; a dispose run from the destructor would send nothing.
            service->RequestSendLogStack();
            service->Dispose();
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogError(this,
                                          fmt::format("Failed to dispose analytics service {0}. {1}",
                                                      service->TypeName(), Platform::DescribeException(e)));
        }
    }
    return started;
}

} // namespace VIDazedize::Managers::Analytics
