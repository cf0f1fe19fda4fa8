#include "Platform/Backend/PushGateway.h"

// Asio's handler-memory recycling uses a thread fence, which g++ flags under ThreadSanitizer (it cannot
// model fences); that memory is kept per thread, handed between threads only under Asio's own locks.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic ignored "-Wtsan"
#endif

#include "Platform/Runtime/Exceptions.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::Backend {

namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

constexpr auto HandshakeTimeout = std::chrono::seconds(10);
constexpr size_t MaxClientMessageBytes = 64u * 1024u;

std::optional<std::string> BearerOf(beast::string_view header) {
    constexpr beast::string_view scheme = "bearer ";
    if (header.size() <= scheme.size() || !beast::iequals(header.substr(0, scheme.size()), scheme)) {
        return std::nullopt;
    }
    return std::string(header.substr(scheme.size()));
}

} // namespace

struct PushGateway::Impl : std::enable_shared_from_this<PushGateway::Impl> {
    using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    struct Connection : std::enable_shared_from_this<Connection> {
        Impl* gateway;
        Stream ws;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        std::string userId;
        bool bound = false; // the handshake named the token's user
        bool open = false;
        std::atomic<bool> deaf{false};
        std::deque<std::string> out;
        bool writing = false;

        Connection(Impl* owner, tcp::socket socket, ssl::context& context)
            : gateway(owner), ws(std::move(socket), context) {}

        void Start() {
            auto self = shared_from_this();
            beast::get_lowest_layer(ws).expires_after(HandshakeTimeout);
            ws.next_layer().async_handshake(ssl::stream_base::server, [self](const beast::error_code& ec) {
                if (ec) {
                    self->Finish();
                    return;
                }
                http::async_read(self->ws.next_layer(), self->buffer, self->request,
                                 [self](const beast::error_code& readError, size_t) {
                                     if (readError) {
                                         self->Finish();
                                         return;
                                     }
                                     self->Upgrade();
                                 });
            });
        }

        void Refuse(http::status status) {
            gateway->CountRefusedUpgrade();
            auto response = std::make_shared<http::response<http::string_body>>(status, request.version());
            response->set(http::field::content_type, "application/json");
            if (status == http::status::unauthorized) {
                response->set(http::field::www_authenticate, "Bearer");
            }
            response->body() = R"({"Message":"The upgrade was refused."})";
            response->keep_alive(false);
            response->prepare_payload();
            auto self = shared_from_this();
            http::async_write(ws.next_layer(), *response, [self, response](const beast::error_code&, size_t) {
                beast::error_code ignored;
                beast::get_lowest_layer(self->ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
                self->Finish();
            });
        }

        void Upgrade() {
            std::string target(request.target());
            if (const auto mark = target.find('?'); mark != std::string::npos) {
                target.resize(mark);
            }
            if (target != Path || !websocket::is_upgrade(request)) {
                Refuse(http::status::not_found);
                return;
            }
            auto token = BearerOf(request[http::field::authorization]);
            std::optional<std::string> user = token ? gateway->lookup(*token) : std::nullopt;
            if (!user) {
                Refuse(http::status::unauthorized);
                return;
            }
            {
                std::lock_guard guard(gateway->lock);
                userId = *user;
            }
            beast::get_lowest_layer(ws).expires_never();
            websocket::stream_base::timeout timeouts{};
            timeouts.handshake_timeout = HandshakeTimeout;
            timeouts.idle_timeout = websocket::stream_base::none();
            timeouts.keep_alive_pings = false;
            ws.set_option(timeouts);
            ws.read_message_max(MaxClientMessageBytes);
            auto self = shared_from_this();
            ws.async_accept(request, [self](const beast::error_code& ec) {
                if (ec) {
                    self->Finish();
                    return;
                }
                {
                    std::lock_guard guard(self->gateway->lock);
                    self->open = true;
                }
                self->Read();
            });
        }

        void Read() {
            auto self = shared_from_this();
            ws.async_read(buffer, [self](const beast::error_code& ec, size_t) {
                if (ec) {
                    if (!self->deaf) {
                        self->Finish();
                    }
                    return;
                }
                std::string text = beast::buffers_to_string(self->buffer.data());
                self->buffer.consume(self->buffer.size());
                if (!self->OnMessage(text)) {
                    return;
                }
                self->Read();
            });
        }

        // False when the connection is being closed for a handshake that names another user.
        bool OnMessage(const std::string& text) {
            auto message = nlohmann::json::parse(text, nullptr, false);
            if (!message.is_object() || message.value("message", nlohmann::json()) != "handshake") {
                return true;
            }
            nlohmann::json named;
            if (auto data = message.find("data"); data != message.end() && data->is_object()) {
                named = data->value("UserId", nlohmann::json());
            }
            std::lock_guard guard(gateway->lock);
            if (!named.is_string() || named.get<std::string>() != userId) {
                gateway->refusedHandshakes += 1;
                bound = false;
                auto self = shared_from_this();
                ws.async_close(websocket::close_reason(websocket::close_code::policy_error),
                               [self](const beast::error_code&) { self->Finish(); });
                return false;
            }
            if (!bound) {
                bound = true;
                gateway->handshakes[userId] += 1;
            }
            return true;
        }

        void Send(std::string text) {
            out.push_back(std::move(text));
            if (!writing) {
                Write();
            }
        }

        void Write() {
            if (out.empty()) {
                writing = false;
                return;
            }
            writing = true;
            auto self = shared_from_this();
            ws.text(true);
            ws.async_write(net::buffer(out.front()), [self](const beast::error_code& ec, size_t) {
                self->out.pop_front();
                if (ec) {
                    self->out.clear();
                    self->writing = false;
                    return;
                }
                self->Write();
            });
        }

        void Drop() {
            beast::error_code ignored;
            beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
            beast::get_lowest_layer(ws).socket().close(ignored);
        }

        void Finish() {
            {
                std::lock_guard guard(gateway->lock);
                open = false;
                bound = false;
                gateway->connections.erase(this);
            }
            beast::error_code ignored;
            beast::get_lowest_layer(ws).socket().close(ignored);
        }
    };

    TokenLookup lookup;
    mutable std::mutex lock;
    std::map<Connection*, std::shared_ptr<Connection>> connections;
    std::map<std::string, int> handshakes;
    int refusedUpgrades = 0;
    int refusedHandshakes = 0;

    std::unique_ptr<net::io_context> io;
    std::unique_ptr<ssl::context> context;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::thread thread;
    int port = 0;

    void CountRefusedUpgrade() {
        std::lock_guard guard(lock);
        refusedUpgrades += 1;
    }

    void Accept() {
        acceptor->async_accept([this](const beast::error_code& ec, tcp::socket socket) {
            if (ec) {
                return;
            }
            auto connection = std::make_shared<Connection>(this, std::move(socket), *context);
            {
                std::lock_guard guard(lock);
                connections[connection.get()] = connection;
            }
            connection->Start();
            Accept();
        });
    }

    // The bound, open connections of the user; under the lock.
    std::vector<std::shared_ptr<Connection>> BoundOf(const std::string& userId) const {
        std::vector<std::shared_ptr<Connection>> found;
        for (const auto& [key, connection] : connections) {
            if (connection->open && connection->bound && !connection->deaf && connection->userId == userId) {
                found.push_back(connection);
            }
        }
        return found;
    }

    // For each bound connection of the user: `mark` under the lock, then `act` on the gateway's thread.
    // Answers how many; none once the gateway has stopped.
    template <class Mark, class Act>
    int PostToBound(const std::string& userId, Mark mark, Act act) {
        if (!io) {
            return 0;
        }
        std::vector<std::shared_ptr<Connection>> targets;
        {
            std::lock_guard guard(lock);
            targets = BoundOf(userId);
            for (const auto& connection : targets) {
                mark(*connection);
            }
        }
        for (const auto& connection : targets) {
            net::post(*io, [connection, act] { act(*connection); });
        }
        return static_cast<int>(targets.size());
    }
};

PushGateway::PushGateway(TokenLookup lookup) : _impl(std::make_shared<Impl>()) {
    _impl->lookup = std::move(lookup);
}

PushGateway::~PushGateway() {
    Stop();
}

void PushGateway::Start(x509_st* certificate, evp_pkey_st* key) {
    Impl& impl = *_impl;
    if (impl.io) {
        throw InvalidOperationException("The push gateway is already running.");
    }
    auto context = std::make_unique<ssl::context>(ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    if (SSL_CTX_use_certificate(context->native_handle(), certificate) != 1 ||
        SSL_CTX_use_PrivateKey(context->native_handle(), key) != 1) {
        throw InvalidOperationException("The push gateway could not set up TLS.");
    }
    auto io = std::make_unique<net::io_context>();
    auto acceptor = std::make_unique<tcp::acceptor>(*io);
    beast::error_code ec;
    const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), 0);
    acceptor->open(endpoint.protocol(), ec);
    if (!ec) {
        acceptor->bind(endpoint, ec);
    }
    if (!ec) {
        acceptor->listen(net::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        throw InvalidOperationException("The push gateway could not listen on 127.0.0.1.");
    }
    impl.port = acceptor->local_endpoint().port();
    impl.context = std::move(context);
    impl.acceptor = std::move(acceptor);
    impl.io = std::move(io);
    impl.Accept();
    net::io_context* running = impl.io.get();
    impl.thread = std::thread([running] { running->run(); });
}

void PushGateway::Stop() {
    Impl& impl = *_impl;
    if (!impl.io) {
        return;
    }
    impl.io->stop();
    impl.thread.join();
    std::map<Impl::Connection*, std::shared_ptr<Impl::Connection>> left;
    {
        std::lock_guard guard(impl.lock);
        left.swap(impl.connections);
    }
    left.clear();
    impl.acceptor.reset();
    impl.io.reset();
    impl.context.reset();
    impl.port = 0;
}

int PushGateway::Port() const {
    return _impl->port;
}

int PushGateway::Push(const std::string& userId, const std::string& action, const std::string& contentJson) {
    auto content = nlohmann::json::parse(contentJson, nullptr, false);
    if (content.is_discarded()) {
        throw ArgumentException("The pushed content is not JSON.");
    }
    return PushRaw(userId, nlohmann::json{{"Action", action}, {"Content", content}}.dump());
}

int PushGateway::PushRaw(const std::string& userId, const std::string& text) {
    return _impl->PostToBound(
        userId, [](Impl::Connection&) {}, [text](Impl::Connection& connection) { connection.Send(text); });
}

int PushGateway::DropConnections(const std::string& userId) {
    return _impl->PostToBound(
        userId, [](Impl::Connection& connection) { connection.open = false; },
        [](Impl::Connection& connection) { connection.Drop(); });
}

int PushGateway::StopAnsweringPings(const std::string& userId) {
    return _impl->PostToBound(
        userId, [](Impl::Connection& connection) { connection.deaf = true; },
        [](Impl::Connection& connection) {
            // The pending read ends and none follows: the client's pings are never read, so never answered.
            beast::error_code ignored;
            beast::get_lowest_layer(connection.ws).socket().shutdown(tcp::socket::shutdown_receive, ignored);
        });
}

int PushGateway::OpenConnections(const std::string& userId) const {
    std::lock_guard guard(_impl->lock);
    return static_cast<int>(_impl->BoundOf(userId).size());
}

int PushGateway::Handshakes(const std::string& userId) const {
    std::lock_guard guard(_impl->lock);
    auto found = _impl->handshakes.find(userId);
    return found == _impl->handshakes.end() ? 0 : found->second;
}

int PushGateway::RefusedUpgrades() const {
    std::lock_guard guard(_impl->lock);
    return _impl->refusedUpgrades;
}

int PushGateway::RefusedHandshakes() const {
    std::lock_guard guard(_impl->lock);
    return _impl->refusedHandshakes;
}

void PushGateway::ResetCounters() {
    std::lock_guard guard(_impl->lock);
    _impl->handshakes.clear();
    _impl->refusedUpgrades = 0;
    _impl->refusedHandshakes = 0;
}

} // namespace Platform::Backend
