/*
 * Runs a WebSocket client on Boost.Beast, with one background thread per WebSocket object. The
 * public methods change shared state under Impl's lock and post the network work to that thread,
 * where a Session goes through name lookup, TCP connect, TLS for wss, the upgrade and then a read
 * loop. Sessions report back through Opened, Delivered and Ended, which ignore a session that is
 * no longer `current` and call the user's callbacks on that same thread with the lock released. A
 * new connect replaces the running session silently, and a session's end is reported once.
 */
#include "Platform/Net/WebSocket.h"

// Asio's handler-memory recycling uses a thread fence, which g++ flags under ThreadSanitizer (it cannot
// model fences); that memory is kept per thread, handed between threads only under Asio's own locks.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic ignored "-Wtsan"
#endif

#include "Platform/Net/HttpClient.h"
#include "Platform/Runtime/TextCase.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace Platform {

namespace {

namespace beast = boost::beast;
namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// Reported when a connection ends without a close frame, for example on a failed connect, a reset
// or an invalid URL.
constexpr int AbnormalClosure = 1006;

struct WsUrl {
    bool secure = false;
    std::string host;
    std::string port;
    std::string hostHeader;
    std::string target;
};

std::optional<WsUrl> ParseWsUrl(const std::string& url) {
    // Spaces and control characters are refused since the URL ends up in the request line and the
    // Host header, where a CR or LF would start a new line. The unsigned type keeps bytes from
    // 0x80 up from comparing as negative and being refused as well.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7f) {
            return std::nullopt;
        }
    }
    const auto mark = url.find("://");
    if (mark == std::string::npos) {
        return std::nullopt;
    }
    const std::string scheme = Text::ToLowerAscii(std::string_view(url).substr(0, mark));
    WsUrl parts;
    if (scheme == "wss") {
        parts.secure = true;
    } else if (scheme != "ws") {
        return std::nullopt;
    }
    const std::string rest = url.substr(mark + 3);
    // The first of these three characters ends the authority. With none of them, `end` is npos,
    // the authority is the whole rest and the target is "/".
    const auto end = rest.find_first_of("/?#");
    const std::string authority = rest.substr(0, end);
    parts.target = end == std::string::npos ? "/" : rest.substr(end);
    if (!parts.target.empty() && parts.target.front() != '/') {
        parts.target.insert(parts.target.begin(), '/');
    }
    if (const auto hash = parts.target.find('#'); hash != std::string::npos) {
        parts.target.resize(hash);
    }
    // User information before an "@" is not supported, so such a URL is refused as a whole.
    if (authority.empty() || authority.find('@') != std::string::npos) {
        return std::nullopt;
    }
    std::string portText;
    // An IPv6 address has to stand in brackets, as its own colons could not be told from the one
    // before the port. After the closing bracket only a colon may follow.
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) {
            return std::nullopt;
        }
        parts.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                return std::nullopt;
            }
            portText = authority.substr(close + 2);
        }
    } else {
        // Splits at the first colon, so an IPv6 address without brackets is refused further down:
        // "fe80::1" gives the port text ":1", which is not all digits, and "::1" gives an empty
        // host.
        const auto colon = authority.find(':');
        parts.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portText = authority.substr(colon + 1);
        }
    }
    if (parts.host.empty()) {
        return std::nullopt;
    }
    if (!portText.empty()) {
        // At most five digits get through, so std::stoi can neither fail nor overflow: 70000 is
        // turned away by the range check, 700000 already by its length.
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(),
                                                [](unsigned char c) { return std::isdigit(c) != 0; })) {
            return std::nullopt;
        }
        const int port = std::stoi(portText);
        if (port <= 0 || port > 65535) {
            return std::nullopt;
        }
    }
    // An empty port text, also after a trailing colon, means the scheme's default.
    parts.port = portText.empty() ? (parts.secure ? "443" : "80") : portText;
    parts.hostHeader = authority;
    return parts;
}

// The overload with an error code reports a host name as an error instead of throwing.
bool IsIpAddress(const std::string& host) {
    boost::system::error_code ec;
    net::ip::make_address(host, ec);
    return !ec;
}

// One entry of a session's write queue. A ping carries no text, and `done` may be empty, so it is
// tested before each call.
struct Outgoing {
    bool ping = false;
    std::string text;
    std::function<void(bool)> done;
};

} // namespace

// Shared between the callers' threads and the socket's thread. The lock guards the state, the
// current session, the settings, the callbacks and the pong count. A session's own fields need no
// lock because they are used on the socket's thread.
struct WebSocket::Impl {
    struct SessionBase {
        virtual ~SessionBase() = default;
        virtual void Start() = 0;
        virtual void Send(Outgoing item) = 0;
        virtual void Close(int code, std::string reason) = 0;
        // Ends the connection without any callback (a new one replaces it).
        virtual void Abandon() {}
        // Set when the session is over. Handlers still pending may run after that and must find it
        // set, so that they neither report nor read again.
        bool ended = false;
        // True from the finished upgrade until the end; Send refuses items outside that span.
        bool open = false;
    };
    template <class Stream>
    struct Session;

    net::io_context io;
    // Keeps io.run() from returning while no connection has work pending, so the thread is still
    // there for a later ConnectAsync.
    net::executor_work_guard<net::io_context::executor_type> work{io.get_executor()};
    std::thread thread;

    mutable std::mutex lock;
    std::condition_variable pongArrived;
    std::uint64_t pongs = 0;
    WebSocketState state = WebSocketState::Closed;
    // Stays set after the session has ended, so that later sends still reach it and are answered
    // with false.
    std::shared_ptr<SessionBase> current;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::string> subProtocols;
    bool tls12Only = false;
    double waitTime = 10.0;
    OpenCallback onOpen;
    MessageCallback onMessage;
    ErrorCallback onError;
    CloseCallback onClose;

    bool IsCurrent(const SessionBase* session) {
        std::lock_guard guard(lock);
        return current.get() == session;
    }

    // The callback is copied under the lock and called after its release. The mutex is not
    // recursive, so a callback that used ReadyState or SendAsync would otherwise deadlock.
    // Delivered and Ended work the same way.
    void Opened(SessionBase* session) {
        OpenCallback callback;
        {
            std::lock_guard guard(lock);
            if (current.get() != session) {
                return;
            }
            state = WebSocketState::Open;
            callback = onOpen;
        }
        session->open = true;
        if (callback) {
            callback();
        }
    }

    void Delivered(SessionBase* session, std::string text) {
        MessageCallback callback;
        {
            std::lock_guard guard(lock);
            if (current.get() != session) {
                return;
            }
            callback = onMessage;
        }
        if (callback) {
            callback(std::move(text));
        }
    }

    // The count grows under the lock that Ping holds while testing it, so a pong cannot slip in
    // between that test and the wait.
    void Pong() {
        {
            std::lock_guard guard(lock);
            ++pongs;
        }
        pongArrived.notify_all();
    }

    // The one end of a session: its error (when it failed) and its close, reported once.
    void Ended(SessionBase* session, int code, std::string reason, std::string error) {
        // Several handlers can see the same end, for instance the pending read and the finished
        // close. The first one decides the code and the error; the later ones stop here.
        if (session->ended) {
            return;
        }
        session->ended = true;
        session->open = false;
        ErrorCallback errorCallback;
        CloseCallback closeCallback;
        {
            std::lock_guard guard(lock);
            // A session that was replaced in the meantime is marked as ended but must not touch
            // the state, which now belongs to its successor.
            if (current.get() != session) {
                return;
            }
            state = WebSocketState::Closed;
            errorCallback = onError;
            closeCallback = onClose;
        }
        // Wakes a Ping that is waiting for a pong which can no longer come.
        pongArrived.notify_all();
        if (!error.empty() && errorCallback) {
            errorCallback(std::move(error));
        }
        if (closeCallback) {
            closeCallback(code, std::move(reason));
        }
    }

    std::shared_ptr<SessionBase> MakeSession(const WsUrl& url);
};

// One connection from name lookup to its end. Each pending operation's handler holds a shared
// pointer to the session, so the session outlives being replaced as `current` until its last
// handler has run.
template <class Stream>
struct WebSocket::Impl::Session : WebSocket::Impl::SessionBase,
                                  std::enable_shared_from_this<WebSocket::Impl::Session<Stream>> {
    // Anything but the plain TCP stream counts as TLS. The `if constexpr` branches depend on it,
    // because the plain stream has no TLS layer to compile against.
    static constexpr bool Secure = !std::is_same_v<Stream, websocket::stream<beast::tcp_stream>>;

    Impl* impl;
    WsUrl url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::string> subProtocols;
    std::chrono::milliseconds waitTime;
    // Null for ws. Declared before the stream that is built on it, so it is destroyed after that
    // stream.
    std::shared_ptr<ssl::context> context;
    tcp::resolver resolver;
    // Optional because the two stream types take different constructor arguments; the constructor
    // fills it at once, so it is never empty afterwards.
    std::optional<Stream> ws;
    beast::flat_buffer buffer;
    std::deque<Outgoing> queue;
    bool writing = false;
    bool closingByUs = false;
    int closeCode = 1000;

    Session(Impl* owner, WsUrl address, std::shared_ptr<ssl::context> tls)
        : impl(owner), url(std::move(address)), context(std::move(tls)), resolver(owner->io) {
        {
            // The settings are copied when the session is made, so changing a header or the wait
            // time affects the next connection, not this one. A wait time of 2.5 seconds becomes
            // 2500 milliseconds.
            std::lock_guard guard(owner->lock);
            headers = owner->headers;
            subProtocols = owner->subProtocols;
            waitTime = std::chrono::milliseconds(static_cast<long long>(owner->waitTime * 1000.0));
        }
        if constexpr (Secure) {
            ws.emplace(owner->io, *context);
        } else {
            ws.emplace(owner->io);
        }
    }

    // After our own Close an error is just the expected result of shutting the socket, so it is
    // reported as a normal close with the requested code and no error text. Otherwise the close is
    // abnormal and carries the message.
    void Fail(const beast::error_code& ec) {
        if (closingByUs) {
            impl->Ended(this, closeCode, {}, {});
            return;
        }
        impl->Ended(this, AbnormalClosure, {}, ec.message());
    }

    void Start() override {
        auto self = this->shared_from_this();
        resolver.async_resolve(
            url.host, url.port,
            [self](const beast::error_code& ec, const tcp::resolver::results_type& results) {
                if (ec) {
                    self->Fail(ec);
                    return;
                }
                self->Connect(results);
            });
    }

    void Connect(const tcp::resolver::results_type& results) {
        auto self = this->shared_from_this();
        auto& lowest = beast::get_lowest_layer(*ws);
        // This one deadline covers the TCP connect and the TLS handshake together, and the upgrade
        // then gets its own. With a wait time of 10 seconds, a server that stalls at each stage
        // can take close to 20, besides the name lookup.
        lowest.expires_after(waitTime);
        lowest.async_connect(results, [self](const beast::error_code& ec, const tcp::endpoint&) {
            if (ec) {
                self->Fail(ec);
                return;
            }
            if constexpr (Secure) {
                self->SecureHandshake();
            } else {
                self->Upgrade();
            }
        });
    }

    void SecureHandshake() {
        if constexpr (Secure) {
            auto self = this->shared_from_this();
            auto& tls = ws->next_layer();
            // Sends the host name in the TLS hello, so a server with several names can pick the
            // right certificate. The extension does not allow IP addresses, so it is skipped for
            // them.
            if (!IsIpAddress(url.host) && !SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str())) {
                Fail(beast::error_code(static_cast<int>(::ERR_get_error()), net::error::get_ssl_category()));
                return;
            }
            // Both settings are needed: verify_peer demands a certificate chain that leads to a
            // trusted root, and the callback checks that the certificate was issued for this host.
            tls.set_verify_mode(ssl::verify_peer);
            tls.set_verify_callback(ssl::host_name_verification(url.host));
            tls.async_handshake(ssl::stream_base::client, [self](const beast::error_code& ec) {
                if (ec) {
                    self->Fail(ec);
                    return;
                }
                self->Upgrade();
            });
        }
    }

    void Upgrade() {
        auto self = this->shared_from_this();
        // The WebSocket stream keeps its own timeouts from here on. The TCP deadline set in
        // Connect would otherwise still be running and would cut off a healthy connection.
        beast::get_lowest_layer(*ws).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = waitTime;
        // A connection may stay silent for as long as it likes: there is no idle limit and no
        // automatic ping, so a dead peer shows up through Ping or a failing operation.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws->set_option(timeouts);
        // A longer message makes the read fail, which ends the session with an error.
        ws->read_message_max(MaxMessageBytes);
        ws->set_option(websocket::stream_base::decorator(
            [headers = headers, protocols = subProtocols](websocket::request_type& request) {
                // Set first, so a User-Agent among the caller's headers replaces it.
                request.set(beast::http::field::user_agent, "zib-websocket");
                for (const auto& [name, value] : headers) {
                    request.set(name, value);
                }
                if (!protocols.empty()) {
                    std::string joined;
                    for (const auto& protocol : protocols) {
                        // The separator goes in front of each name but the first: "a" and "b"
                        // become "a, b".
                        joined += (joined.empty() ? "" : ", ") + protocol;
                    }
                    request.set(beast::http::field::sec_websocket_protocol, joined);
                }
            }));
        Impl* owner = impl;
        // Beast calls this while a read is in progress, so pongs are noticed because Read keeps
        // one pending at all times.
        ws->control_callback([owner](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::pong) {
                owner->Pong();
            }
        });
        ws->async_handshake(url.hostHeader, url.target, [self](const beast::error_code& ec) {
            if (ec) {
                self->Fail(ec);
                return;
            }
            // Close may have run after the upgrade finished but before this handler did. The
            // session then ends without ever being reported as open.
            if (self->closingByUs) {
                self->CloseNow();
                return;
            }
            // This only starts the read. Its handler runs later on this same thread, so the open
            // callback still comes before the first message.
            self->Read();
            self->impl->Opened(self.get());
        });
    }

    void Read() {
        auto self = this->shared_from_this();
        ws->async_read(buffer, [self](const beast::error_code& ec, size_t) {
            if (ec) {
                if (ec == websocket::error::closed) {
                    const auto& reason = self->ws->reason();
                    // The peer closed properly, so its code and reason are passed on without an
                    // error. A close frame without a code is reported as 1005, the number the
                    // protocol reserves for that.
                    self->impl->Ended(self.get(),
                                      reason.code == websocket::close_code::none ? 1005 : reason.code,
                                      std::string(reason.reason.data(), reason.reason.size()), {});
                    return;
                }
                self->Fail(ec);
                return;
            }
            std::string text = beast::buffers_to_string(self->buffer.data());
            // Empties the buffer after the text was copied out; the next read appends to it, and
            // would otherwise deliver this message again in front of the next one.
            self->buffer.consume(self->buffer.size());
            self->impl->Delivered(self.get(), std::move(text));
            // The next read starts only from the handler of the last, since a stream allows one
            // read at a time. An ended session leaves the chain, which lets go of its last
            // references.
            if (!self->ended) {
                self->Read();
            }
        });
    }

    // Refuses at once while connecting, closing or ended: nothing is kept for a later connection,
    // and the sender hears false.
    void Send(Outgoing item) override {
        if (!open || ended || closingByUs) {
            if (item.done) {
                item.done(false);
            }
            return;
        }
        // Beast allows one message write at a time, so items wait here in order. When a write is
        // running, its handler picks up the next one.
        queue.push_back(std::move(item));
        if (!writing) {
            Write();
        }
    }

    // Starts the front item or, with nothing left or the session over, clears `writing` and
    // answers the remaining items with false, so their senders are not left waiting.
    void Write() {
        if (queue.empty() || ended) {
            writing = false;
            for (auto& left : queue) {
                if (left.done) {
                    left.done(false);
                }
            }
            queue.clear();
            return;
        }
        writing = true;
        auto self = this->shared_from_this();
        auto finished = [self](const beast::error_code& ec) {
            // The item stayed in the queue until now because the write buffer points into its
            // text. Adding to the back of a deque does not move the other elements, so Send can
            // queue more meanwhile.
            Outgoing item = std::move(self->queue.front());
            self->queue.pop_front();
            if (item.done) {
                item.done(!ec);
            }
            self->Write();
        };
        Outgoing& front = queue.front();
        if (front.ping) {
            ws->async_ping({}, finished);
        } else {
            // Marks the message as text rather than binary.
            ws->text(true);
            ws->async_write(net::buffer(front.text),
                            [finished](const beast::error_code& ec, size_t) { finished(ec); });
        }
    }

    void Close(int code, std::string reason) override {
        if (ended) {
            return;
        }
        // A second Close on an open connection only replaces the code to report, because the
        // closing handshake is already under way and must not be started twice.
        const bool wasClosing = closingByUs;
        closingByUs = true;
        closeCode = code;
        if (!open) {
            // Connecting: the pending step fails at once and reports the close.
            beast::error_code ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
            resolver.cancel();
            return;
        }
        if (wasClosing) {
            return;
        }
        auto self = this->shared_from_this();
        websocket::close_reason why;
        why.code = static_cast<std::uint16_t>(code);
        // A control frame holds at most 125 bytes, 2 of them for the code. 120 bytes of reason
        // make 122, which fits.
        why.reason = reason.substr(0, 120);
        // The result is ignored on purpose: whether or not the peer answered the close, the socket
        // is shut and the end reported.
        ws->async_close(why, [self](const beast::error_code&) { self->CloseNow(); });
    }

    // With `ended` set, the handlers that now fail reach Ended and return without a callback. If a
    // write was running, its handler still answers the queued sends with false.
    void Abandon() override {
        ended = true;
        open = false;
        beast::error_code ignored;
        beast::get_lowest_layer(*ws).socket().close(ignored);
        resolver.cancel();
    }

    void CloseNow() {
        beast::error_code ignored;
        beast::get_lowest_layer(*ws).socket().close(ignored);
        impl->Ended(this, closeCode, {}, {});
    }
};

// Call without holding the lock: this method takes it for the TLS setting, and the Session
// constructor takes it again.
std::shared_ptr<WebSocket::Impl::SessionBase> WebSocket::Impl::MakeSession(const WsUrl& url) {
    if (!url.secure) {
        return std::make_shared<Session<websocket::stream<beast::tcp_stream>>>(this, url, nullptr);
    }
    auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    {
        std::lock_guard guard(lock);
        // Together with the minimum above this pins the version to exactly TLS 1.2; otherwise
        // newer versions may be negotiated.
        if (tls12Only) {
            SSL_CTX_set_max_proto_version(context->native_handle(), TLS1_2_VERSION);
        }
    }
    const std::string bundle = HttpClient::CaBundle();
    boost::system::error_code ec;
    // Without a bundle of its own the process relies on OpenSSL's default certificate locations.
    if (bundle.empty()) {
        context->set_default_verify_paths(ec);
    } else {
        context->load_verify_file(bundle, ec);
    }
    // A trust that does not load leaves none: the handshake then fails verification, as it must.
    context->set_verify_mode(ssl::verify_peer);
    return std::make_shared<Session<websocket::stream<beast::ssl_stream<beast::tcp_stream>>>>(
        this, url, std::move(context));
}

WebSocket::WebSocket(std::string url, std::vector<std::string> subProtocols)
    : _url(std::move(url)), _impl(std::make_shared<Impl>()) {
    // Written without the lock, which is fine because the thread that reads it starts only two
    // lines below.
    _impl->subProtocols = std::move(subProtocols);
    Impl* impl = _impl.get();
    _impl->thread = std::thread([impl] { impl->io.run(); });
}

// Drops the callbacks, stops the loop and joins the thread, so no callback runs once the
// destructor is through. Handlers still queued are discarded, and neither a close frame nor a
// close callback follows. Because of the join it must not run on the socket's own thread, that is,
// not from within a callback.
WebSocket::~WebSocket() {
    ClearCallbacks();
    _impl->work.reset();
    _impl->io.stop();
    _impl->thread.join();
    std::lock_guard guard(_impl->lock);
    _impl->current.reset();
}

// Names match without regard to case, and a repeated name replaces the value in place. It takes
// effect with the next connection.
void WebSocket::SetRequestHeader(std::string name, std::string value) {
    std::lock_guard guard(_impl->lock);
    for (auto& header : _impl->headers) {
        if (beast::iequals(header.first, name)) {
            header.second = std::move(value);
            return;
        }
    }
    _impl->headers.emplace_back(std::move(name), std::move(value));
}

void WebSocket::RemoveRequestHeader(const std::string& name) {
    std::lock_guard guard(_impl->lock);
    std::erase_if(_impl->headers, [&name](const auto& header) { return beast::iequals(header.first, name); });
}

void WebSocket::SetTls12Only(bool only) {
    std::lock_guard guard(_impl->lock);
    _impl->tls12Only = only;
}

void WebSocket::SetWaitTime(double seconds) {
    std::lock_guard guard(_impl->lock);
    // Zero, negative and NaN values fail the comparison and give the default of 10 seconds.
    _impl->waitTime = seconds > 0 ? seconds : 10.0;
}

double WebSocket::WaitTime() const {
    std::lock_guard guard(_impl->lock);
    return _impl->waitTime;
}

void WebSocket::SetOnOpen(OpenCallback callback) {
    std::lock_guard guard(_impl->lock);
    _impl->onOpen = std::move(callback);
}

void WebSocket::SetOnMessage(MessageCallback callback) {
    std::lock_guard guard(_impl->lock);
    _impl->onMessage = std::move(callback);
}

void WebSocket::SetOnError(ErrorCallback callback) {
    std::lock_guard guard(_impl->lock);
    _impl->onError = std::move(callback);
}

void WebSocket::SetOnClose(CloseCallback callback) {
    std::lock_guard guard(_impl->lock);
    _impl->onClose = std::move(callback);
}

// A callback that was already copied for a call may still run after this returns; only the
// destructor waits for it.
void WebSocket::ClearCallbacks() {
    std::lock_guard guard(_impl->lock);
    _impl->onOpen = nullptr;
    _impl->onMessage = nullptr;
    _impl->onError = nullptr;
    _impl->onClose = nullptr;
}

// Returns at once and leaves the work to the socket's thread. Only a connect still in progress
// turns the call away; on an open or closing socket it starts a new connection in place of the old
// one.
void WebSocket::ConnectAsync() {
    Impl* impl = _impl.get();
    {
        std::lock_guard guard(impl->lock);
        if (impl->state == WebSocketState::Connecting) {
            return;
        }
        // Set here rather than in the posted work, so a second call right after this one already
        // sees it and ReadyState() is up to date.
        impl->state = WebSocketState::Connecting;
    }
    net::post(impl->io, [impl, url = _url] {
        std::shared_ptr<Impl::SessionBase> previous;
        {
            std::lock_guard guard(impl->lock);
            previous = impl->current;
        }
        // The old session goes without a close callback, as the socket is connecting again and not
        // closed.
        if (previous && !previous->ended) {
            previous->Abandon();
        }
        auto parts = ParseWsUrl(url);
        if (!parts) {
            // A session that does nothing but refuse sends. Ended reports only for the current
            // session, so an invalid URL needs one too in order to reach the error and close
            // callbacks.
            struct Invalid : Impl::SessionBase {
                void Start() override {}
                void Send(Outgoing item) override {
                    if (item.done) {
                        item.done(false);
                    }
                }
                void Close(int, std::string) override {}
            };
            auto invalid = std::make_shared<Invalid>();
            {
                std::lock_guard guard(impl->lock);
                impl->current = invalid;
            }
            impl->Ended(invalid.get(), AbnormalClosure, {}, "The WebSocket address is not a ws or wss URL.");
            return;
        }
        auto session = impl->MakeSession(*parts);
        {
            // Becomes current before it starts, because reports from any other session are
            // dropped.
            std::lock_guard guard(impl->lock);
            impl->current = session;
        }
        session->Start();
    });
}

// Messages go out in the order of the calls, since posted work runs in order on one thread.
// `completed` is called on that thread too, with false when there is no open session.
void WebSocket::SendAsync(std::string text, std::function<void(bool sent)> completed) {
    Impl* impl = _impl.get();
    net::post(impl->io, [impl, text = std::move(text), completed = std::move(completed)]() mutable {
        std::shared_ptr<Impl::SessionBase> session;
        {
            std::lock_guard guard(impl->lock);
            session = impl->current;
        }
        Outgoing item{false, std::move(text), std::move(completed)};
        if (!session) {
            if (item.done) {
                item.done(false);
            }
            return;
        }
        session->Send(std::move(item));
    });
}

// Blocks the caller until a pong arrives, the connection ends or the time is up. The pong is read
// on the socket's thread, so a call from a callback would hold up the very thread it waits for.
bool WebSocket::Ping(double timeoutSeconds) {
    Impl* impl = _impl.get();
    std::unique_lock guard(impl->lock);
    if (impl->state != WebSocketState::Open) {
        return false;
    }
    // Any rise of the count after this point is taken as the answer: from 3 before, a count of 4
    // means success. A pong that arrives before the wait begins is not missed, because the
    // condition is tested first.
    const std::uint64_t before = impl->pongs;
    std::shared_ptr<Impl::SessionBase> session = impl->current;
    guard.unlock();
    net::post(impl->io, [session] { session->Send(Outgoing{true, {}, {}}); });
    guard.lock();
    // The wait also ends when the connection is lost, so the count is compared once more to tell a
    // pong from a lost connection.
    return impl->pongArrived.wait_for(
               guard, std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0.0),
               [impl, before, &session] {
                   return impl->pongs > before || impl->current != session ||
                          impl->state != WebSocketState::Open;
               }) &&
           impl->pongs > before;
}

WebSocketState WebSocket::ReadyState() const {
    std::lock_guard guard(_impl->lock);
    return _impl->state;
}

// On a closed socket this does nothing. Otherwise the state shows Closing at once, and the close
// callback follows when the session has really ended.
void WebSocket::Close(int code, std::string reason) {
    Impl* impl = _impl.get();
    {
        std::lock_guard guard(impl->lock);
        if (impl->state == WebSocketState::Closed) {
            return;
        }
        impl->state = WebSocketState::Closing;
    }
    // The session is looked up on the socket's thread: a connect asked for just before has made it there.
    net::post(impl->io, [impl, code, reason = std::move(reason)]() mutable {
        std::shared_ptr<Impl::SessionBase> session;
        {
            std::lock_guard guard(impl->lock);
            session = impl->current;
        }
        if (session) {
            session->Close(code, std::move(reason));
        }
    });
}

} // namespace Platform
