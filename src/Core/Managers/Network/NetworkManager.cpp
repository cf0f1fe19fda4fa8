/*
 * Moves failed API calls between two lists that drive a single retry popup. A failure enters
 * through OnApiFailed, which either reports it to the caller or parks it in _failedApisToResolve;
 * a tap on the popup moves the parked calls to _apisBeingResolved and re-sends them. A re-sent
 * call that fails again comes back through OnApiFailed, and once the re-sent calls are over
 * DoUpdate looks at the first list to choose between closing the popup and offering the button
 * again. The connectivity ping runs beside this as a coroutine that holds only a weak reference,
 * so it checks that the manager is still there before it answers.
 */
#include "Core/Managers/Network/NetworkManager.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/PopupDTOs/ApiErrorWithLoaderPopupDTO.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Net/Ping.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Utf8Checks.h"
#include "Platform/Tasks/Awaitables.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>

namespace VIDazedize::Managers::InternetConnection {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using Network::APICall;
using Network::APIErrorResult;
using Utils::Extensions;

namespace {

// A first reservation, not a limit: the list grows past it when more URLs are ignored.
constexpr size_t kIgnoredUrlsCapacity = 5;
// An error body can be anything the server sent; the analytics carry its start only.
constexpr size_t kResponseMessageLimit = 512;

// Hands the failure to the OnError of the call's own DTO. A call without a DTO, or one whose owner
// is gone, is dropped silently, since there is nobody left to tell.
void ReportError(const APICall& call, const APIErrorResult& error) {
    const auto& dto = call.APICallDto();
    if (!dto || dto->IsOwnerGone()) {
        return;
    }
    call.Dispatch("OnError", [&] { dto->OnError(error); });
}

} // namespace

// Connects the bus events to the private handlers. Trigger_ApiRetry is also the ButtonEventName
// that ShowRetryPopup gives the popup, so a tap on the button reaches OnApiRetry through this
// entry; change the two together.
void NetworkManager::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(
             std::string(CoreEvents::Networking::Trigger_IgnoreUrlWhenSendingFailedAnalytics.Text()),
             EventListener::Bind(this, &NetworkManager::IgnoreUrlWhenSendingFailedAnalytics)),
         ListenerEventDTO(std::string(CoreEvents::Networking::Trigger_ApiRetry.Text()),
                          EventListener::Bind(this, &NetworkManager::OnApiRetry)),
         ListenerEventDTO(std::string(CoreEvents::Networking::Trigger_SetIfNetworkMessagesAreAllowed.Text()),
                          EventListener::Bind(this, &NetworkManager::SetRequiresBackendConnection)),
         ListenerEventDTO(
             std::string(CoreEvents::Networking::Trigger_PingInternetConnectivityEndpoint.Text()),
             EventListener::Bind(this, &NetworkManager::PingInternetConnectivityEndpoint))},
        {EventDTO(std::string(CoreEvents::Networking::Request_GetInternetConnectionType.Text()),
                  RequestHandler::Bind(this, &NetworkManager::GetInternetConnectionType))});
}

void NetworkManager::Initialize() {
    try {
        _urlsToIgnoreForAnalytics.reserve(kIgnoredUrlsCapacity);
        // An empty answer keeps the default settings object made with the manager, so _settings
        // stays non-null and the ping can dereference it without a test.
        if (auto settings =
                EventManager::Instance().Request<std::shared_ptr<Settings::InternetConnectionSettingsBase>>(
                    CoreEvents::VIDazedizeAppSettings::Request_GetInternetConnectionSettings)) {
            _settings = std::move(settings);
        }
        _internetConnectivityStatus = std::make_unique<::ReactiveProperty<bool>>(true);
        _internetConnectivityStatus->SetReactiveEvents(
            std::string(CoreEvents::Networking::Trigger_OnInternetConnectivityStatusChanged.Text()),
            std::string(CoreEvents::Networking::Request_GetInternetConnectivityStatus.Text()));
        OnInitializeComplete();
        // The networking layer receives these two handlers, so they hold a weak pointer: they
        // neither keep the manager alive nor touch it after its end. Once it is gone, a failure
        // still goes to its caller, while a server time is simply dropped.
        std::weak_ptr<NetworkManager> weak = std::static_pointer_cast<NetworkManager>(shared_from_this());
        Network::Networking::Instance().RegisterMediator(
            [weak](const std::shared_ptr<APICall>& call, const APIErrorResult& error) {
                if (auto self = weak.lock()) {
                    self->OnApiFailed(call, error);
                } else if (call) {
                    ReportError(*call, error);
                }
            },
            [weak](Platform::DateTime time) {
                if (auto self = weak.lock()) {
                    self->NetworkTimeReceived(time);
                }
            });
    } catch (...) {
        OnInitializeException("NetworkManager", std::current_exception());
    }
}

// The order matters: both lists are emptied, then the base class is disposed, and only then are
// the callers told. A caller that reacts to OnError by sending again may fail back into
// OnApiFailed, which by then reports directly instead of holding the call in a manager that has
// ended.
bool NetworkManager::Dispose() {
    if (_internetConnectivityStatus) {
        _internetConnectivityStatus->Dispose();
    }
    // Nothing will re-send these: their callers hear of the end instead of waiting for ever.
    auto held = std::move(_failedApisToResolve);
    _failedApisToResolve.clear();
    // Calls in the middle of a re-send get no Aborted result here. If one of them fails later,
    // OnApiFailed sees the disposed manager and passes the failure on to the caller.
    _apisBeingResolved.clear();
    const bool disposed = BaseManager::Dispose();
    for (const auto& call : held) {
        APIErrorResult aborted;
        aborted.Status = APIErrorResult::RequestStatus::Aborted;
        aborted.Dto = call->APICallDto();
        ReportError(*call, aborted);
    }
    return disposed;
}

// --- failed calls

void NetworkManager::OnApiFailed(const std::shared_ptr<APICall>& call, const APIErrorResult& error) {
    if (!call) {
        return;
    }
    if (IsDisposed()) {
        ReportError(*call, error);
        return;
    }
    // The analytics have a try block of their own, so an error while reporting cannot keep the
    // call from being held or its caller from being told. The ignore list is compared with the
    // whole DTO URL: an entry that differs by a single character does not match.
    try {
        if (call->APICallDto() &&
            std::find(_urlsToIgnoreForAnalytics.begin(), _urlsToIgnoreForAnalytics.end(),
                      call->APICallDto()->Url) == _urlsToIgnoreForAnalytics.end()) {
            SendNetworkErrorAnalytics(*call, error);
        }
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("Network error analytics failed: {0}", Platform::DescribeException(e)));
    }
    if (!ShouldHold(call, error)) {
        ReportError(*call, error);
        return;
    }
    // The caller hears nothing now: a later retry settles the call.
    _failedApisToResolve.push_back(call);
    // While messages are disallowed the call is held without a popup, and
    // SetRequiresBackendConnection shows one later. One popup serves all held calls: three
    // failures in a row outside a game give a list of three but a single push.
    if (_networkErrorMessagesAllowed && !_retryPopupShown) {
        ShowRetryPopup();
    }
}

void NetworkManager::SendNetworkErrorAnalytics(const APICall& call, const APIErrorResult& error) {
    // The URL without its query and the body's start: analytics go to outside services.
    // Cut on a character boundary: a split character would make the whole analytics stack malformed.
    std::string message(Platform::Utf8::Truncate(error.Message, kResponseMessageLimit));
    EventManager::Instance().Trigger(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(CoreAnalyticEvents::General::NetworkErrorRaised),
        Analytics::PropertyLogList{
            {"ErrorCode", static_cast<std::int64_t>(error.StatusCode)},
            {"RequestResult", std::string(Platform::WebRequestResultName(error.RequestResult))},
            {"URL", call.LoggableUrl()},
            {"ResponseMessage", std::move(message)}});
}

// Decides whether a failure waits for the player's retry or goes straight to the caller. The DTO's
// own check runs last, and only for a call that passed the other conditions.
bool NetworkManager::ShouldHold(const std::shared_ptr<APICall>& call, const APIErrorResult& error) {
    const auto& dto = call->APICallDto();
    if (!dto || error.Status != APIErrorResult::RequestStatus::Completed || !dto->ShowRetryPopupOnFailure ||
        !dto->CheckShowRetryPopupOnFailure) {
        return false;
    }
    // A connection error is retryable for every DTO that asks for the popup; other results count
    // only if the DTO lists them. With an empty ErrorRequestResults, any result but
    // ConnectionError is reported to the caller at once.
    const bool retryable = error.RequestResult == Platform::WebRequestResult::ConnectionError ||
                           std::find(dto->ErrorRequestResults.begin(), dto->ErrorRequestResults.end(),
                                     error.RequestResult) != dto->ErrorRequestResults.end();
    // A call sits in the held list once at most; a second entry would make RetryFailedApis send it
    // twice.
    if (!retryable || std::find(_failedApisToResolve.begin(), _failedApisToResolve.end(), call) !=
                          _failedApisToResolve.end()) {
        return false;
    }
    try {
        return dto->CheckShowRetryPopupOnFailure(*call);
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this, fmt::format("CheckShowRetryPopupOnFailure exception: {0}", Platform::DescribeException(e)));
        // A check that throws counts as a refusal, so the caller gets its error now.
        return false;
    }
}

// --- the retry popup

void NetworkManager::ShowRetryPopup() {
    auto& bus = EventManager::Instance();
    // During a game the popup is not pushed and _retryPopupShown stays false. The calls remain
    // held, so the next held failure, or messages becoming allowed again, makes another attempt.
    if (bus.Request<bool>(CoreEvents::Gameplay::Request_IsGameInProgress)) {
        Utils::CustomLogger::LogError(this, "Attempted to show networkRetryPanel in game");
        return;
    }
    // Set before the push, so a failure that arrives while the trigger runs does not push a second
    // popup.
    _retryPopupShown = true;
    auto dto = std::make_shared<UI::Managers::Popups::ApiErrorWithLoaderPopupDTO>();
    dto->Title = "Internet not available";
    dto->Message = "Check your internet connectivity and try again.";
    dto->ButtonText = "Try again";
    dto->HasCloseButton = false;
    dto->PushThisOverCurrentElement = true;
    dto->Priority = RetryPopupPriority;
    dto->ButtonEventName = std::string(CoreEvents::Networking::Trigger_ApiRetry.Text());
    // Kept so that CloseRetryPopup can name this very popup when it closes it.
    _retryPopupId = dto->UniqueID();
    bus.Trigger(CoreEvents::UI::Trigger_PushPopup,
                std::string(Core::GameGlobalsBase::PopupNames::ApiErrorWithLoaderPopup), dto);
}

void NetworkManager::CloseRetryPopup() {
    // An id of -1 means no popup has been pushed, so there is nothing to close. Both fields are
    // reset either way, which lets the next failure open a new popup.
    if (_retryPopupId != -1) {
        EventManager::Instance().Trigger(CoreEvents::UI::Trigger_ClosePopup, _retryPopupId);
    }
    _retryPopupShown = false;
    _retryPopupId = -1;
}

void NetworkManager::OnApiRetry(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    RetryFailedApis();
}

void NetworkManager::RetryFailedApis() {
    if (_failedApisToResolve.empty()) {
        // A second tap while calls are still out finds nothing held and must leave the popup
        // alone, because DoUpdate settles it when they are over.
        if (_apisBeingResolved.empty()) {
            CloseRetryPopup();
        }
        return;
    }
    // Added to those still being re-sent, so the popup settles only once all of them are over.
    auto calls = std::move(_failedApisToResolve);
    // The content of a moved-from vector is not guaranteed, so it is cleared before it collects
    // failures again. Looping over the local list also keeps the iteration valid if a re-sent call
    // fails at once and OnApiFailed adds it to the member list.
    _failedApisToResolve.clear();
    _apisBeingResolved.insert(_apisBeingResolved.end(), calls.begin(), calls.end());
    _timeSpentRetrying = 0;
    auto& networking = Network::Networking::Instance();
    for (const auto& call : calls) {
        // The counter is reset before the re-send, so earlier attempts do not count against this
        // one.
        call->ResetRetryCounter();
        networking.RetryApiCall(call);
    }
}

// Settles the popup when two conditions hold: no re-sent call has an unfinished request, and
// MinimumRetrySeconds has passed. If the calls end after 0.2 seconds, the popup waits until the
// summed time reaches 1.0; if they take 3 seconds, it settles on the first update that finds them
// finished.
void NetworkManager::DoUpdate() {
    if (IsDisposed() || _apisBeingResolved.empty()) {
        return;
    }
    // Unscaled: a paused game (time scale 0) must not keep the popup in its loader.
    _timeSpentRetrying += Platform::Time::unscaledDeltaTime();
    for (const auto& call : _apisBeingResolved) {
        // A call with no request object counts as over, so it cannot block the popup.
        if (call->Request() && !call->Request()->isDone()) {
            return;
        }
    }
    if (_timeSpentRetrying < MinimumRetrySeconds) {
        return;
    }
    // Clearing the list ends the round, and later updates return early until another retry. Calls
    // held at this point failed during the round: with two re-sent and one failing again, one is
    // held, so the button comes back instead of the popup closing.
    _apisBeingResolved.clear();
    if (!_failedApisToResolve.empty()) {
        EventManager::Instance().Trigger(CoreEvents::Networking::Trigger_ShowApiErrorPopupRetryButton);
    } else {
        CloseRetryPopup();
    }
}

void NetworkManager::SetRequiresBackendConnection(const Platform::ArgsPtr& args) {
    const bool allowed = Extensions::GetNextArgAndDispose<bool>(args);
    // Only the change from disallowed to allowed opens a popup here, for failures held in the
    // meantime. Sending true again while messages are already allowed does nothing.
    const bool becameAllowed = allowed && !_networkErrorMessagesAllowed;
    _networkErrorMessagesAllowed = allowed;
    if (becameAllowed && !_failedApisToResolve.empty() && !_retryPopupShown) {
        ShowRetryPopup();
    }
}

void NetworkManager::IgnoreUrlWhenSendingFailedAnalytics(const Platform::ArgsPtr& args) {
    auto url = Extensions::GetNextArgAndDispose<std::string>(args);
    if (!url.empty() && std::find(_urlsToIgnoreForAnalytics.begin(), _urlsToIgnoreForAnalytics.end(), url) ==
                            _urlsToIgnoreForAnalytics.end()) {
        _urlsToIgnoreForAnalytics.push_back(std::move(url));
    }
}

// --- connection type, ping, server time

Platform::Value NetworkManager::GetInternetConnectionType(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    // There is no default case, so a value that the switch does not list ends as None, like
    // NotReachable.
    switch (Platform::Network::internetReachability()) {
    case Platform::NetworkReachability::ReachableViaCarrierDataNetwork:
        return InternetConnectionType::Cellular;
    case Platform::NetworkReachability::ReachableViaLocalAreaNetwork:
        return InternetConnectionType::Wifi;
    case Platform::NetworkReachability::NotReachable:
        break;
    }
    return InternetConnectionType::None;
}

// Starts the ping and returns without waiting for the network; the answer comes through the
// callback. The weak pointer, the server string and the callback are passed by value, so the
// coroutine owns what it needs when it resumes in a later frame.
void NetworkManager::PingInternetConnectivityEndpoint(const Platform::ArgsPtr& args) {
    auto callback = Extensions::GetNextArgAndDispose<PingCallback>(args);
    PingAsync(std::static_pointer_cast<NetworkManager>(shared_from_this()), _settings->EchoServer,
              std::move(callback), ManagerCancellationToken())
        .Forget();
}

Platform::Task<> NetworkManager::PingAsync(std::weak_ptr<NetworkManager> weakSelf, std::string echoServer,
                                           PingCallback callback, Platform::CancellationToken token) {
    try {
        const auto endpoint = Platform::ParsePingEndpoint(echoServer);
        // The ping's own limit is the manager's: an answer inside it counts.
        Platform::Ping ping(endpoint.address, endpoint.port, PingTimeoutMilliseconds / 1000.0);
        const double started = Platform::Time::realtimeSinceStartupAsDouble();
        bool reachable = false;
        // Polls once per frame until an answer, the time limit or a cancellation. The first test
        // comes before the first wait, so a ping that is already done costs no frame.
        while (true) {
            if (ping.isDone()) {
                reachable = true;
                break;
            }
            try {
                auto frame = Platform::NextFrame(token);
                co_await frame;
            } catch (const Platform::OperationCanceledException&) {
                // The manager was disposed, or the loop ends.
            }
            // The loop's end is no answer about the network: nobody is told.
            auto* app = Platform::Application::TryCurrent();
            if (!app || app->IsShuttingDown()) {
                co_return;
            }
            const double elapsedMs = (Platform::Time::realtimeSinceStartupAsDouble() - started) * 1000.0;
            // At exactly 15000 ms the loop goes on; just above that it ends with reachable still
            // false. A cancelled token ends it the same way, and the check after the loop then
            // returns before the callback if the manager is disposed.
            if (elapsedMs > PingTimeoutMilliseconds || token.IsCancellationRequested()) {
                break;
            }
        }
        // Locked only after the last wait: the manager is not kept alive by a running ping, yet it
        // cannot vanish during the callback.
        auto self = weakSelf.lock();
        if (!self || self->IsDisposed()) {
            Utils::CustomLogger::LogError(typeid(NetworkManager),
                                          "[Error] Await return after manager disposed");
            co_return;
        }
        if (callback) {
            callback(reachable);
        }
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            typeid(NetworkManager),
            fmt::format("PingInternetConnectivityEndpoint exception: {0}", Platform::DescribeException(e)));
    }
}

void NetworkManager::NetworkTimeReceived(Platform::DateTime time) {
    // A server time that arrives after disposal is not passed on to the bus.
    if (IsDisposed()) {
        return;
    }
    EventManager::Instance().Trigger(CoreEvents::Time::Trigger_TimeRecievedFromServer, time);
}

} // namespace VIDazedize::Managers::InternetConnection
