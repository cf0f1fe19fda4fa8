#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

enum class WebSocketState { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };

// A WebSocket client (ws and wss) over Boost.Beast, with one thread of its own that runs every connection
// of this socket and every callback. ConnectAsync opens the socket, and opens it again after a close, with
// the same callbacks and headers.
//
// TLS: peer verification on against HttpClient::CaBundle() (the system's trust when that is empty), the
// server name sent for host names, the certificate checked against the host; TLS 1.2 only when asked.
//
// Callbacks run on the socket's thread and must only hand work on; they may be replaced or cleared at any
// time from any thread (a callback that is running finishes). Every member is thread-safe.
class WebSocket {
public:
    using OpenCallback = std::function<void()>;
    using MessageCallback = std::function<void(std::string text)>;
    using ErrorCallback = std::function<void(std::string message)>;
    // The close code (1006 when the connection broke without one) and the peer's reason text.
    using CloseCallback = std::function<void(int code, std::string reason)>;

    // A message larger than this ends the connection (close code 1009).
    static constexpr size_t MaxMessageBytes = 1u << 20;

    // "ws://host[:port]/path" or "wss://..."; an address of another form fails at connect, through the
    // error and close callbacks.
    explicit WebSocket(std::string url, std::vector<std::string> subProtocols = {});
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;
    // Drops the connection without callbacks and joins the socket's thread.
    ~WebSocket();

    // A header sent with every upgrade request from now on (an existing one of that name is replaced).
    void SetRequestHeader(std::string name, std::string value);
    // The header (any case of its name) is no longer sent with upgrade requests.
    void RemoveRequestHeader(const std::string& name);
    // TLS 1.2 as the only protocol version (the default allows 1.2 and later).
    void SetTls12Only(bool only);
    // How long a connect (resolve, TCP, TLS and upgrade together) may take; 10 s by default.
    void SetWaitTime(double seconds);
    double WaitTime() const;

    void SetOnOpen(OpenCallback callback);
    void SetOnMessage(MessageCallback callback);
    void SetOnError(ErrorCallback callback);
    void SetOnClose(CloseCallback callback);
    void ClearCallbacks();

    // Starts a connection unless one is connecting; an open one is dropped without callbacks for the new
    // one. A failed connect reports the error, then a close with 1006.
    void ConnectAsync();
    // Sends a text message; `completed` (optional) gets whether it went out, on the socket's thread.
    void SendAsync(std::string text, std::function<void(bool sent)> completed = {});
    // Sends a ping and blocks until its pong arrives (true) or the time runs out or the connection ends
    // (false). Never call it from a callback.
    bool Ping(double timeoutSeconds);
    WebSocketState ReadyState() const;
    // Starts the closing handshake with the code; a connect in progress is abandoned. The close callback
    // reports the end.
    void Close(int code = 1000, std::string reason = {});

    const std::string& Url() const noexcept { return _url; }

private:
    struct Impl;
    std::string _url;
    std::shared_ptr<Impl> _impl;
};

} // namespace Platform
