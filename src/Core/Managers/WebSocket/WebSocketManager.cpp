/*
 * Runs the push channel from connecting to closing. Socket callbacks touch only the shared inbox:
 * it queues messages under a lock and posts the other events to the main thread. There DoUpdate
 * hands one queued message per frame to the action table, once the first handshake has been sent,
 * and checks the connection at intervals. A close or an unanswered ping enters Reconnect, which
 * pings the connectivity endpoint, waits for the network if needed and then connects at once or
 * after a growing delay. The flags _checking and _reconnecting keep each of these sequences
 * single.
 */
#include "Core/Managers/WebSocket/WebSocketManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/WebSocket/DailyMissionWSMService.h"
#include "Core/Managers/WebSocket/WebSocketData.h"
#include "Core/Managers/WebSocket/WebSocketQueueService.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/WebSocket.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TextCase.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>

#include <algorithm>

namespace VIDazedize::Managers::WebSocket {

using Events::CoreEvents;

namespace {

using VIDazedize::Managers::Bus;

// Whether the upgrade request to the address may carry the bearer token: the same rule as the HTTP calls
// (a backend host, over TLS unless on this machine's loopback).
bool MayCarryToken(const std::string& address) {
    // Without "://" there is no scheme to judge, so the token is withheld.
    const auto mark = address.find("://");
    if (mark == std::string::npos) {
        return false;
    }
    const std::string scheme = Platform::Text::ToLowerAscii(std::string_view(address).substr(0, mark));
    const std::string rest = address.substr(mark);
    if (scheme == "wss") {
        return Platform::HttpClient::MayCarryAuthorization("https" + rest);
    }
    if (scheme == "ws") {
        return Platform::HttpClient::MayCarryAuthorization("http" + rest);
    }
    return false;
}

} // namespace

// ---- the inbox (any thread)

void WebSocketInbox::ReceiveText(const std::string& text) {
    // Parsed before the lock is taken, so a long text does not hold up the main thread in TryPop.
    std::shared_ptr<WebSocketData> data = WebSocketData::Read(text);
    if (!data || data->Action.empty()) {
        // The payload itself stays out of the log: only its size.
        const std::string line = "WS OnMessageReceived - (" + std::to_string(text.size()) +
                                 " bytes). Missing Action param. This WS will be ignored.";
        Post([line](WebSocketManager& manager) { Utils::CustomLogger::LogError(&manager, line); });
        return;
    }
    // Copied now because data is moved into the queue before the last post needs the action. The
    // size counted is that of the received text, not of the parsed tree.
    std::string action = data->Action;
    const size_t bytes = text.size();
    size_t dropped = 0;
    size_t droppedBytes = 0;
    {
        std::lock_guard guard(_lock);
        // Drops the oldest messages until both limits leave room. At the message limit one drop is
        // enough; a large message may push out several small ones. The test for an empty queue
        // ends the loop for a message that alone exceeds MaxBytes: it is then held as the only
        // one.
        while (!_messages.empty() && (_messages.size() >= MaxMessages || _bytes + bytes > MaxBytes)) {
            droppedBytes += _messages.front().bytes;
            _bytes -= _messages.front().bytes;
            _messages.pop_front();
            ++dropped;
        }
        _messages.push_back(Held{std::move(data), bytes});
        _bytes += bytes;
    }
    // Reported after the lock is released, with totals gathered inside it.
    if (dropped > 0) {
        const std::string line =
            fmt::format("The push channel's inbox is full (at most {0} messages, {1} bytes): dropped the {2} "
                        "oldest ({3} bytes) for one of {4} bytes.",
                        MaxMessages, MaxBytes, dropped, droppedBytes, bytes);
        Post([line](WebSocketManager&) { Platform::Console::LogWarning(line); });
    }
    Post([action = std::move(action)](WebSocketManager&) {
        Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, "WebSocket - MessageReceived " + action);
    });
}

// Brings work from any thread to the main thread. Before Initialize sets the poster the work is
// dropped. The manager is looked up only when the work runs, so work that arrives after its
// disposal does nothing.
void WebSocketInbox::Post(std::function<void(WebSocketManager&)> work) {
    if (!poster) {
        return;
    }
    std::weak_ptr<WebSocketManager> weak = manager;
    (*poster)(
        [weak, work = std::move(work)] {
            if (auto self = weak.lock(); self && !self->IsDisposed()) {
                work(*self);
            }
        },
        {});
}

// Gives the oldest message, or null when none is held. It subtracts the same size that ReceiveText
// added, which keeps _bytes equal to the sum over the queue.
std::shared_ptr<WebSocketData> WebSocketInbox::TryPop() {
    std::lock_guard guard(_lock);
    if (_messages.empty()) {
        return nullptr;
    }
    auto front = std::move(_messages.front());
    _messages.pop_front();
    _bytes -= front.bytes;
    return std::move(front.message);
}

size_t WebSocketInbox::Size() const {
    std::lock_guard guard(_lock);
    return _messages.size();
}

size_t WebSocketInbox::Bytes() const {
    std::lock_guard guard(_lock);
    return _bytes;
}

// ---- the manager (main thread)

WebSocketManager::WebSocketManager() : _inbox(std::make_shared<WebSocketInbox>()) {}

// The socket may outlive the manager, since a running ping holds it too; without its callbacks it
// no longer feeds the inbox.
WebSocketManager::~WebSocketManager() {
    if (_socket) {
        _socket->ClearCallbacks();
    }
}

size_t WebSocketManager::QueuedMessageCount() const {
    return _inbox->Size();
}

void WebSocketManager::RegisterEvents() {
    auto key = [](EventKey k) { return std::string(k.Text()); };
    // Focus asks for a check at once; the other event switches the regular checks in DoUpdate on
    // and off.
    RegisterEventDTOs(
        {
            ListenerEventDTO(key(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus),
                             EventListener::Bind(this, &WebSocketManager::OnApplicationFocus)),
            ListenerEventDTO(key(CoreEvents::Networking::Trigger_SetIfNetworkMessagesAreAllowed),
                             EventListener::Bind(this, &WebSocketManager::OnSetRequiresBackendConnection)),
        },
        {});
}

void WebSocketManager::Initialize() {
    _settings = Bus().Request<std::shared_ptr<Settings::WebSocketSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetWebSocketSettings);
    if (!_settings) {
        OnInitializeError(0, ManagerErrorTypes::Settings);
        return;
    }
    _pingInterval = static_cast<float>(_settings->PingIntervalSeconds);
    // For example, an interval of 0 or -5 is replaced by the default, while 1 is kept.
    if (_settings->PingIntervalSeconds <= 0) {
        // A check on every frame would flood the gateway with pings.
        Platform::Console::LogWarning(
            fmt::format("PingIntervalSeconds {0} is not a positive number of seconds: the connection is "
                        "checked every {1} s.",
                        _settings->PingIntervalSeconds, DefaultPingIntervalSeconds));
        _pingInterval = DefaultPingIntervalSeconds;
    }
    _pingCountdown = _pingInterval;
    // Both must be set before WSConnect: the socket's callbacks may read them from another thread,
    // and Post takes no lock.
    _inbox->manager = std::static_pointer_cast<WebSocketManager>(shared_from_this());
    _inbox->poster =
        std::make_shared<Platform::MainThreadPost>(Platform::Application::Current().MainThreadPoster());
    // Starts before the action table is built. Messages that arrive meanwhile stay in the inbox,
    // since DoUpdate takes none before the handshake.
    WSConnect();
    auto dailyMission = std::make_shared<DailyMissionWSMService>(ManagerCancellationToken());
    _messageServices[dailyMission->MessageName()] = dailyMission;
    BuildActionTable();
    OnInitializeComplete();
}

void WebSocketManager::Breadcrumb(const std::string& text) const {
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, text);
}

// Used for the first connection and for every later one. The socket is created once and then
// reused with its callbacks; only the authorization header is refreshed each time.
void WebSocketManager::WSConnect() {
    if (IsDisposed()) {
        return;
    }
    // An attempt is already running, and its own open or close event carries on from here.
    if (_socket && _socket->ReadyState() == Platform::WebSocketState::Connecting) {
        Breadcrumb("WSConnect - Early Exit due to connecting state");
        return;
    }
    const bool reuse = static_cast<bool>(_socket);
    if (reuse) {
        Platform::Console::Log("WS - Start Reconnect ");
        Breadcrumb("WSConnect - Reuse Socket");
    } else {
        Breadcrumb("WSConnect - New Socket");
        _socket = std::make_shared<Platform::WebSocket>(_settings->NotificationsEndpoint);
        AttachCallbacks();
        _socket->SetTls12Only(true);
    }
    // The token of this moment (a restart's new login makes a new socket); only a backend host sees it.
    const std::string& authorization = Network::Networking::Instance().GetJWTAuthorization();
    if (MayCarryToken(_socket->Url())) {
        _socket->SetRequestHeader("Authorization", authorization);
    } else {
        Platform::Console::LogWarning("The push channel connects without its Authorization header: its "
                                      "address is not a backend host.");
        // Left out altogether (a reused socket may hold one from before), not sent empty.
        _socket->RemoveRequestHeader("Authorization");
    }
    // Cleared before each attempt and set again only by OnOpened, so an attempt that closes
    // without opening is seen as failed in FinishReconnect.
    _lastConnectOpened = false;
    _socket->ConnectAsync();
    if (reuse) {
        Platform::Console::Log("WS - End Reconnect ");
    } else {
        Platform::Console::Log(fmt::format("WS - {0}", _socket->WaitTime()));
    }
}

// The callbacks capture the inbox and not the manager, so they neither keep it alive nor touch it
// from another thread. Messages are queued to be handled one per frame; open, error and close are
// posted.
void WebSocketManager::AttachCallbacks() {
    std::shared_ptr<WebSocketInbox> inbox = _inbox;
    _socket->SetOnOpen([inbox] { inbox->Post([](WebSocketManager& manager) { manager.OnOpened(); }); });
    _socket->SetOnMessage([inbox](std::string text) { inbox->ReceiveText(text); });
    _socket->SetOnError([inbox](std::string message) {
        inbox->Post([message = std::move(message)](WebSocketManager& manager) {
            Utils::CustomLogger::LogError(&manager, "WS OnErrorReceived - " + message);
        });
    });
    _socket->SetOnClose([inbox](int code, std::string) {
        inbox->Post([code](WebSocketManager& manager) { manager.OnClosed(code); });
    });
}

void WebSocketManager::OnOpened() {
    auto user =
        Bus().Request<std::shared_ptr<Authentication::User>>(CoreEvents::Authentication::Request_LoggedUser);
    // Set before the user is tested: the connection did open, even if no handshake can be sent for
    // want of a user.
    _lastConnectOpened = true;
    if (!user || !_socket) {
        return;
    }
    _userId = user->UserId;
    WSHandshake handshake;
    handshake.data.UserId = _userId;
    std::shared_ptr<WebSocketInbox> inbox = _inbox;
    // Completion is posted like the other socket events, because OnHandshakeSent changes state
    // that belongs to the main thread.
    _socket->SendAsync(handshake.ToJson(), [inbox](bool) {
        inbox->Post([](WebSocketManager& manager) { manager.OnHandshakeSent(); });
    });
}

// Runs after every opened connection's handshake. The queue service is created only the first time
// and survives reconnects, while pinging, which FinishReconnect stopped, is resumed each time.
void WebSocketManager::OnHandshakeSent() {
    Breadcrumb("WebSocket - Open Socket Complete");
    if (!_wsHandshakeCompleted) {
        _queueService = std::make_shared<WebSocketQueueService>(EventManager::Instance());
        _wsHandshakeCompleted = true;
    }
    _shouldPing = true;
}

// Other close codes leave _lastConnectOpened as it is: a connection that had opened is replaced
// without a delay, and one that never opened backs off.
void WebSocketManager::OnClosed(int code) {
    Breadcrumb("WebSocket - OnCloseSocket");
    if (code == PolicyViolation) {
        // The gateway opened the socket but refused the player (a token of another user): a refusal like
        // a refused upgrade, so the next attempt backs off instead of following at once.
        _lastConnectOpened = false;
    }
    Reconnect();
}

void WebSocketManager::DoUpdate() {
    if (IsDisposed()) {
        return;
    }
    BaseManager::DoUpdate();
    // Stays true after the first handshake, so messages still in the inbox are handled during a
    // reconnect too.
    if (!_wsHandshakeCompleted) {
        return;
    }
    // One message per frame spreads the work: ten held messages take ten frames.
    if (auto message = _inbox->TryPop()) {
        Breadcrumb("WebSocket - Handle Message " + message->Action);
        HandleMessage(*message);
    }
    // The countdown stands still while checks are not allowed and continues from the same value
    // later. With an interval of 10 and frames of 0.5 s it reaches 0 after 20 frames, and the next
    // frame checks the connection and starts over.
    if (_allowNetworkErrorMessages && _shouldPing) {
        if (_pingCountdown <= 0) {
            _pingCountdown = _pingInterval;
            CheckConnection();
        }
        _pingCountdown -= Platform::Time::deltaTime();
    }
}

void WebSocketManager::HandleMessage(const WebSocketData& message) {
    auto found = _actions.find(message.Action);
    // An unknown action is logged and dropped; it is not put back in the queue.
    if (found == _actions.end()) {
        Utils::CustomLogger::LogError(this,
                                      "Action not available for WebSocket. Action ID: " + message.Action);
        return;
    }
    try {
        found->second(message.Content);
    } catch (const std::exception& e) {
        // Outside data must not take the frame down; the handler's own paths log what they expect.
        Utils::CustomLogger::LogError(this, fmt::format("The push action {0} failed: {1}", message.Action,
                                                        Platform::DescribeException(e)));
    }
}

// Called by the countdown and by a gain of focus. _checking lets only one ping run at a time, so a
// second call during a ping does nothing.
void WebSocketManager::CheckConnection() {
    if (!_socket || _checking || IsDisposed()) {
        return;
    }
    Platform::Console::Log("WS CheckConnection start");
    _checking = true;
    CheckConnectionAsync(std::static_pointer_cast<WebSocketManager>(shared_from_this()), _socket,
                         ManagerCancellationToken())
        .Forget();
}

Platform::Task<> WebSocketManager::CheckConnectionAsync(std::weak_ptr<WebSocketManager> weak,
                                                        std::shared_ptr<Platform::WebSocket> socket,
                                                        Platform::CancellationToken token) {
    try {
        // The ping may take up to the socket's wait time, so it runs on the thread pool and not in
        // the frame. The lambda shares ownership of the socket, which therefore lives until the
        // ping returns.
        auto ping = Platform::RunOnThreadPool([socket] { return socket->Ping(socket->WaitTime()); }, token);
        const bool answered = co_await ping;
        auto self = weak.lock();
        if (!self || self->IsDisposed()) {
            co_return;
        }
        // Cleared before Reconnect, so the next check is possible whatever comes of the reconnect.
        self->_checking = false;
        if (!answered) {
            self->Reconnect();
        }
        Platform::Console::Log("WS CheckConnection completed");
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& e) {
        if (auto self = weak.lock()) {
            // Without this, one failed ping would block all later checks.
            self->_checking = false;
        }
        Utils::CustomLogger::LogError(typeid(WebSocketManager), fmt::format("CheckConnection exception: {0}",
                                                                            Platform::DescribeException(e)));
    }
}

// A close event and an unanswered ping can report the same loss. The first one sets _reconnecting
// and the other returns here; the flag stays set until FinishReconnect, or until the ping request
// throws.
void WebSocketManager::Reconnect() {
    if (IsDisposed() || _reconnecting) {
        return;
    }
    _reconnecting = true;
    PingForReconnect();
}

// Separate from Reconnect because a retry has to enter here: _reconnecting is still set then, and
// Reconnect would return at once.
void WebSocketManager::PingForReconnect() {
    try {
        std::weak_ptr<WebSocketManager> weak = std::static_pointer_cast<WebSocketManager>(shared_from_this());
        std::function<void(bool)> finished = [weak](bool reachable) {
            if (auto self = weak.lock(); self && !self->IsDisposed()) {
                self->OnReconnectPingFinished(reachable);
            }
        };
        Bus().Trigger(CoreEvents::Networking::Trigger_PingInternetConnectivityEndpoint, std::move(finished));
    } catch (const std::exception& e) {
        // Ends the sequence, so the next close or failed check can start a new one.
        _reconnecting = false;
        Utils::CustomLogger::LogError(this,
                                      fmt::format("Reconnect Failed {0} ", Platform::DescribeException(e)));
    }
}

void WebSocketManager::OnReconnectPingFinished(bool reachable) {
    Breadcrumb(fmt::format("CheckReconnectionPingFinished {0}", reachable ? "True" : "False"));
    // An unreachable endpoint is tried again after half a second, for as long as the manager
    // lives.
    if (!reachable) {
        RetryReconnectAsync(std::static_pointer_cast<WebSocketManager>(shared_from_this()),
                            ManagerCancellationToken())
            .Forget();
        return;
    }
    Platform::Value status;
    // Endpoint reachable and status connected: go on now. If the status is false or unanswered, a
    // connectivity change has to carry the sequence on.
    if (Bus().Request(CoreEvents::Networking::Request_GetInternetConnectivityStatus, status,
                      std::make_shared<Platform::Args>()) &&
        status.Is<bool>() && *status.Peek<bool>()) {
        FinishReconnect();
        return;
    }
    // The flag keeps the listener from being added twice and tells FinishReconnect and Dispose
    // whether there is one to remove.
    if (!_listensToConnectivity) {
        _listensToConnectivity = true;
        Bus().AddEventListener(CoreEvents::Networking::Trigger_OnInternetConnectivityStatusChanged,
                               EventListener::Bind(this, &WebSocketManager::OnConnectivityChanged));
    }
}

Platform::Task<> WebSocketManager::RetryReconnectAsync(std::weak_ptr<WebSocketManager> weak,
                                                       Platform::CancellationToken token) {
    try {
        auto wait = Platform::Delay(0.5, Platform::TimeBase::Unscaled, token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        Platform::Console::Log("[Error] Await return after manager disposed");
        co_return;
    }
    // The manager may be destroyed or disposed during the wait, so both are checked before it is
    // used.
    auto self = weak.lock();
    if (!self || self->IsDisposed()) {
        Platform::Console::Log("[Error] Await return after manager disposed");
        co_return;
    }
    self->PingForReconnect();
}

void WebSocketManager::OnConnectivityChanged(const Platform::ArgsPtr& args) {
    const bool connected = args && Utils::Extensions::GetNextArgAndDispose<bool>(args);
    // A change to disconnected, or a missing argument, leaves the listener in place to wait for
    // the next change.
    if (connected) {
        FinishReconnect();
    }
}

void WebSocketManager::FinishReconnect() {
    if (_listensToConnectivity) {
        _listensToConnectivity = false;
        Bus().RemoveEventListener(CoreEvents::Networking::Trigger_OnInternetConnectivityStatusChanged,
                                  EventListener::Bind(this, &WebSocketManager::OnConnectivityChanged));
    }
    // Checks pause until the next handshake is sent; a ping on the closed socket would only report
    // the same loss again.
    _shouldPing = false;
    // Cleared before connecting, so the close of the new attempt can start its own sequence.
    _reconnecting = false;
    if (!_lastConnectOpened) {
        // The last connect never opened (the gateway refuses or is down while the network is up): wait
        // longer each time rather than connect again at once, over and over.
        const double delay = _retryDelaySeconds;
        // The current delay is used now and the doubled one is kept for next time, up to the
        // maximum. Under a maximum of 30, a delay of 20 waits 20 seconds now and 30 the next time.
        _retryDelaySeconds = std::min(_retryDelaySeconds * 2.0, MaxRetryDelaySeconds);
        ConnectLaterAsync(std::static_pointer_cast<WebSocketManager>(shared_from_this()), delay,
                          ManagerCancellationToken())
            .Forget();
        return;
    }
    // Only a connection that opened and was not refused restarts the back-off.
    _retryDelaySeconds = MinRetryDelaySeconds;
    WSConnect();
}

// Holds the manager weakly, so a pending delay does not keep it alive; cancellation ends the wait
// silently.
Platform::Task<> WebSocketManager::ConnectLaterAsync(std::weak_ptr<WebSocketManager> weak, double seconds,
                                                     Platform::CancellationToken token) {
    try {
        auto wait = Platform::Delay(seconds, Platform::TimeBase::Unscaled, token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    if (auto self = weak.lock(); self && !self->IsDisposed()) {
        self->WSConnect();
    }
}

// Checks as soon as the application regains focus and does not wait for the countdown. Losing
// focus does nothing.
void WebSocketManager::OnApplicationFocus(const Platform::ArgsPtr& args) {
    if (args && Utils::Extensions::GetNextArgAndDispose<bool>(args)) {
        CheckConnection();
    }
}

void WebSocketManager::OnSetRequiresBackendConnection(const Platform::ArgsPtr& args) {
    // A missing argument switches the regular checks off. The check on focus does not look at this
    // flag.
    _allowNetworkErrorMessages = args && Utils::Extensions::GetNextArgAndDispose<bool>(args);
}

bool WebSocketManager::Dispose() {
    // A second call returns false before any of the cleanup below is repeated.
    const bool disposed = !IsDisposed() && BaseManager::Dispose();
    if (!disposed) {
        return false;
    }
    // Null when the manager is disposed before the first handshake was sent.
    if (_queueService) {
        _queueService->Dispose();
    }
    for (const auto& [key, service] : _messageServices) {
        service->Dispose();
    }
    if (_listensToConnectivity) {
        _listensToConnectivity = false;
        Bus().RemoveEventListener(CoreEvents::Networking::Trigger_OnInternetConnectivityStatusChanged,
                                  EventListener::Bind(this, &WebSocketManager::OnConnectivityChanged));
    }
    if (_socket) {
        // The callbacks go first, so this deliberate close is not reported to the inbox as a lost
        // connection.
        _socket->ClearCallbacks();
        _socket->Close(NormalClosure);
    }
    return true;
}

} // namespace VIDazedize::Managers::WebSocket
