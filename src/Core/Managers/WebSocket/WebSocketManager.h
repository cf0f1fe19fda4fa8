#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/WebSocketSettingsBase.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/Task.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Platform {
class WebSocket;
class MainThreadPost;
} // namespace Platform

namespace VIDazedize::Managers::WebSocket {

class WebSocketData;
class WebSocketManager;
class WebSocketMessageService;
class WebSocketQueueService;

// What the socket's thread hands to the main thread: the received messages, in order (one producer, one
// consumer), and every other event of the socket as work posted to the main-thread queue. Shared by the
// manager and the socket's callbacks, so a callback never holds the manager itself.
//
// Bounded: the main thread takes one message a frame (none before the handshake), so a gateway that pushes
// faster would otherwise grow it without end. At MaxMessages messages or MaxBytes of message text the
// oldest messages are dropped to make room, each with a warning; the connection stays up, since the newest
// pushes carry the state that matters.
class WebSocketInbox {
public:
    static constexpr size_t MaxMessages = 256;
    static constexpr size_t MaxBytes = 4u * 1024u * 1024u;

    // The socket's message callback: reads the text and queues a message with an action; the breadcrumb
    // and the log of a dropped message are posted to the main thread. Any thread.
    void ReceiveText(const std::string& text);
    // Posts work to the main thread; dropped once the manager is gone.
    void Post(std::function<void(WebSocketManager&)> work);

    std::shared_ptr<WebSocketData> TryPop();
    size_t Size() const;
    // The text bytes of the messages held.
    size_t Bytes() const;

    std::weak_ptr<WebSocketManager> manager;
    std::shared_ptr<Platform::MainThreadPost> poster;

private:
    struct Held {
        std::shared_ptr<WebSocketData> message;
        size_t bytes = 0;
    };

    mutable std::mutex _lock;
    std::deque<Held> _messages;
    size_t _bytes = 0;
};

// The backend's push channel for the session: connects to the gateway ("WebSocketSettings"
// NotificationsEndpoint), introduces the player with a handshake, and dispatches each pushed action on the
// main thread, one per frame, through its action table. Checks the connection with a ping every
// PingIntervalSeconds (and at each focus gain) and reconnects after a close or a failed ping once the
// connectivity check answers. The upgrade request carries the bearer token only to a backend host. Test and
// debug actions run only when the debug settings allow remote test actions. Waits for the authentication and
// app-settings managers.
class WebSocketManager : public BaseManager {
public:
    using EventNamesKeys = Settings::WebSocketSettingsBase::EventNamesKeys;
    static constexpr float DefaultPingIntervalSeconds = 660.0f;
    static constexpr int NormalClosure = 1000;
    // The close code of a gateway that refuses the handshake's player.
    static constexpr int PolicyViolation = 1008;
    static constexpr double MinRetryDelaySeconds = 0.5;
    static constexpr double MaxRetryDelaySeconds = 30.0;

    WebSocketManager();
    ~WebSocketManager() override;

    int ErrorCode() const override { return ManagerErrorCodes::WebSocketManager; }
    void DoUpdate() override;
    bool Dispose() override;

    // Observers for tests and the bench.
    bool HandshakeCompleted() const noexcept { return _wsHandshakeCompleted; }
    bool ShouldPing() const noexcept { return _shouldPing; }
    float PingCountdown() const noexcept { return _pingCountdown; }
    float PingInterval() const noexcept { return _pingInterval; }
    size_t QueuedMessageCount() const;
    std::shared_ptr<WebSocketQueueService> QueueService() const { return _queueService; }
    const std::shared_ptr<WebSocketInbox>& Inbox() const noexcept { return _inbox; }
    // The action names the table knows.
    bool HasAction(const std::string& action) const { return _actions.count(action) != 0; }
    // Runs one message through the table, as the per-frame dispatch does.
    void HandleMessage(const WebSocketData& message);
    void CheckConnection();

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    void WSConnect();
    void AttachCallbacks();
    void OnOpened();
    void OnClosed(int code);
    void OnHandshakeSent();
    void Breadcrumb(const std::string& text) const;

    void Reconnect();
    void PingForReconnect();
    void OnReconnectPingFinished(bool reachable);
    static Platform::Task<> RetryReconnectAsync(std::weak_ptr<WebSocketManager> weak,
                                                Platform::CancellationToken token);
    void OnConnectivityChanged(const Platform::ArgsPtr& args);
    void FinishReconnect();
    static Platform::Task<> ConnectLaterAsync(std::weak_ptr<WebSocketManager> weak, double seconds,
                                              Platform::CancellationToken token);
    static Platform::Task<> CheckConnectionAsync(std::weak_ptr<WebSocketManager> weak,
                                                 std::shared_ptr<Platform::WebSocket> socket,
                                                 Platform::CancellationToken token);

    void OnApplicationFocus(const Platform::ArgsPtr& args);
    void OnSetRequiresBackendConnection(const Platform::ArgsPtr& args);

    // The action table's handlers (WebSocketManagerActions.cpp).
    void BuildActionTable();
    bool DebugActionsAllowed(const char* action) const;
    void OnNewUserQueueCRMs(const Platform::JsonValue& content);
    void OnRunLevelTests(const Platform::JsonValue& content);
    void OnSetLeagueIndex(const Platform::JsonValue& content);
    void OnFinishLeagueAtPosition(const Platform::JsonValue& content);
    void OnShowAdsMediationDebugger(const Platform::JsonValue& content);
    void OnSetLevelReplayMode(const Platform::JsonValue& content);
    static Platform::Task<> RestartAfterAsync(Platform::CancellationToken token);
    void OnDisableAds(const Platform::JsonValue& content);
    void OnCompleteLevel(const Platform::JsonValue& content);
    void OnShowNotificationPopup(const Platform::JsonValue& content);

    std::shared_ptr<Settings::WebSocketSettingsBase> _settings;
    std::shared_ptr<Platform::WebSocket> _socket;
    std::shared_ptr<WebSocketInbox> _inbox;
    std::map<std::string, std::function<void(const Platform::JsonValue&)>> _actions;
    std::map<EventNamesKeys, std::shared_ptr<WebSocketMessageService>> _messageServices;
    std::shared_ptr<WebSocketQueueService> _queueService;
    std::optional<std::string> _userId;
    float _pingInterval = DefaultPingIntervalSeconds;
    float _pingCountdown = DefaultPingIntervalSeconds;
    bool _shouldPing = false;
    bool _allowNetworkErrorMessages = true;
    bool _wsHandshakeCompleted = false;
    bool _reconnecting = false;
    bool _listensToConnectivity = false;
    bool _checking = false;
    bool _lastConnectOpened = false;
    double _retryDelaySeconds = MinRetryDelaySeconds;
};

} // namespace VIDazedize::Managers::WebSocket
