#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct x509_st;
struct evp_pkey_st;

namespace Platform::Backend {

// The backend stand-in's push gateway: a WebSocket server (Boost.Beast, TLS) on 127.0.0.1 with an
// ephemeral port, at the path "/v1". It accepts an upgrade only with a valid bearer token and binds the
// connection to the token's user; the client's handshake message ({"message":"handshake","data":
// {"UserId":...}}) must name that same user, or the connection is closed with 1008. Pushes go to the bound
// connections of a user as {"Action":..., "Content":...}. Owned by BackendServer; nothing is logged.
// Every member is thread-safe; the server runs on a thread of its own.
class PushGateway {
public:
    static constexpr const char* Path = "/v1";
    // The token's user, none for a token the backend did not issue.
    using TokenLookup = std::function<std::optional<std::string>(const std::string& token)>;

    explicit PushGateway(TokenLookup lookup);
    PushGateway(const PushGateway&) = delete;
    PushGateway& operator=(const PushGateway&) = delete;
    ~PushGateway();

    // Listens with the certificate and key (the gateway takes its own references). Throws
    // InvalidOperationException when TLS or the socket fails.
    void Start(x509_st* certificate, evp_pkey_st* key);
    // Closes every connection and joins the thread. Nothing when not running.
    void Stop();
    int Port() const;

    // --- test hooks
    // Sends {"Action": action, "Content": content} (content: JSON text, sent as that value) to each
    // connection of the user whose handshake checked out; returns how many. Throws ArgumentException for a
    // content that is not JSON.
    int Push(const std::string& userId, const std::string& action, const std::string& contentJson);
    // Sends the text as it is (a malformed message).
    int PushRaw(const std::string& userId, const std::string& text);
    // Cuts the user's connections without a closing handshake, as a lost network does; returns how many.
    int DropConnections(const std::string& userId);
    // The user's connections stop reading, so their pings go unanswered (they still hold the socket).
    // Connections made afterwards answer again.
    int StopAnsweringPings(const std::string& userId);
    // Connections of the user whose handshake checked out and that are still open.
    int OpenConnections(const std::string& userId) const;
    // Handshakes that checked out for the user, over the gateway's life.
    int Handshakes(const std::string& userId) const;
    // Upgrades refused (no token, an unknown one, another path) and handshakes naming another user.
    int RefusedUpgrades() const;
    int RefusedHandshakes() const;
    void ResetCounters();

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace Platform::Backend
