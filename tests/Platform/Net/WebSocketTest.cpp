/*
 * Runs client sockets against a BackendServer that the fixture starts before each test and stops
 * after it. Callbacks arrive on the socket's thread and are recorded in a Seen, while the test
 * thread blocks in WaitFor until the record shows what it needs. Reaching a user takes two steps:
 * an upgrade carrying the bearer token, then a handshake message naming the same user. Outcomes
 * are therefore read from both ends, the client's in Seen and the server's in the gateway's
 * counters.
 */
#include "Platform/Net/WebSocket.h"

#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/PushGateway.h"
#include "Platform/Net/HttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Platform::WebSocket;
using Platform::WebSocketState;
using Platform::Backend::BackendServer;

namespace {

// What a socket's callbacks saw, with waits on it (callbacks run on the socket's thread).
struct Seen {
    // Held both while a callback changes the fields and while a waiting predicate reads them.
    std::mutex lock;
    std::condition_variable changed;
    int opens = 0;
    int closes = 0;
    // Stays 0 until a close arrives; a later close overwrites it, while closes goes on counting.
    int lastCloseCode = 0;
    std::vector<std::string> messages;
    std::vector<std::string> errors;

    // The callbacks capture this Seen by pointer, so it must outlive the socket. The tests declare
    // the Seen first, which makes the socket the first of the two to be destroyed.
    void Attach(WebSocket& socket) {
        socket.SetOnOpen([this] { Note([this] { opens += 1; }); });
        socket.SetOnMessage([this](std::string text) { Note([&] { messages.push_back(std::move(text)); }); });
        socket.SetOnError([this](std::string text) { Note([&] { errors.push_back(std::move(text)); }); });
        socket.SetOnClose([this](int code, std::string) {
            Note([&] {
                closes += 1;
                lastCloseCode = code;
            });
        });
    }
    template <class F>
    void Note(F change) {
        {
            std::lock_guard guard(lock);
            change();
        }
        // Notified after the lock is released, so a woken waiter does not run straight into a
        // mutex that is still held.
        changed.notify_all();
    }
    template <class P>
    bool WaitFor(P predicate) {
        // The predicate is tested before sleeping, so an event that came before the call still
        // counts. The result is the predicate's last value, false after 20 seconds. It runs with
        // the lock held and must not call Note or WaitFor itself, since std::mutex is not
        // recursive.
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), predicate);
    }
};

class WebSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Start();
        Platform::HttpClient::SetCaBundle(server.CaBundlePath());
    }
    void TearDown() override {
        server.Stop();
        Platform::HttpClient::ResetForTests();
    }

    // Returns while the connection is still being made; the caller waits on seen for the outcome.
    // An empty token sends no Authorization header at all.
    std::unique_ptr<WebSocket> Connect(Seen& seen, const std::string& token) {
        auto socket = std::make_unique<WebSocket>(server.PushGatewayAddress() + "/v1");
        // Attached before ConnectAsync, or an early open or failure could go unrecorded.
        seen.Attach(*socket);
        if (!token.empty()) {
            socket->SetRequestHeader("Authorization", "Bearer " + token);
        }
        socket->SetTls12Only(true);
        socket->ConnectAsync();
        return socket;
    }

    // Connects as the user and sends its handshake; waits until the gateway has bound the connection.
    std::unique_ptr<WebSocket> ConnectAndIntroduce(Seen& seen, const std::string& user) {
        // Read before connecting, so the loop below waits for a rise and also works for a user who
        // has shaken hands before.
        const int before = server.Gateway().Handshakes(user);
        auto socket = Connect(seen, server.IssueToken(user));
        // A close ends the wait too, so a refused connection does not use up the full 20 seconds.
        EXPECT_TRUE(seen.WaitFor([&] { return seen.opens > 0 || seen.closes > 0; }));
        // The user is spliced in unescaped and so must hold no quotes or backslashes.
        socket->SendAsync(R"({"message":"handshake","data":{"UserId":")" + user + R"("}})");
        // Polls for about 10 seconds (2000 times 5 ms), because a handshake counted by the gateway
        // does not signal Seen.
        for (int i = 0; i < 2000 && server.Gateway().Handshakes(user) == before; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GT(server.Gateway().Handshakes(user), before);
        return socket;
    }

    BackendServer server;
};

} // namespace

TEST_F(WebSocketTest, APushReachesTheIntroducedUserOverTls) {
    Seen seen;
    auto socket = ConnectAndIntroduce(seen, "user-a");
    EXPECT_EQ(WebSocketState::Open, socket->ReadyState());
    // The payload is a JSON string whose text is itself JSON, so Content parses to a string and
    // not to an object. The result counts the connections reached: 1 here, 0 for user-b, who has
    // none.
    EXPECT_EQ(1, server.Gateway().Push("user-a", "DailyMissionProgress", R"("{\"Title\":\"t\"}")"));
    EXPECT_EQ(0, server.Gateway().Push("user-b", "CrashGame", "null"));
    ASSERT_TRUE(seen.WaitFor([&] { return !seen.messages.empty(); }));
    const auto message = nlohmann::json::parse(seen.messages.front());
    EXPECT_EQ("DailyMissionProgress", message.at("Action"));
    EXPECT_EQ("{\"Title\":\"t\"}", message.at("Content"));
    EXPECT_TRUE(socket->Ping(10));
}

// Without a token, with an unknown one, or with the handshake of another user, the gateway refuses.
TEST_F(WebSocketTest, TheGatewayRefusesUpgradesWithoutTheTokenAndForeignHandshakes) {
    for (const std::string& token : {std::string(), std::string("not-a-token")}) {
        Seen seen;
        auto socket = Connect(seen, token);
        ASSERT_TRUE(seen.WaitFor([&] { return seen.closes > 0; }));
        EXPECT_EQ(0, seen.opens);
        // 1006 is the code for a connection that ended without a close frame; here the upgrade
        // never succeeded.
        EXPECT_EQ(1006, seen.lastCloseCode);
    }
    EXPECT_EQ(2, server.Gateway().RefusedUpgrades());

    Seen seen;
    auto socket = Connect(seen, server.IssueToken("user-a"));
    ASSERT_TRUE(seen.WaitFor([&] { return seen.opens > 0; }));
    // The token is valid, so the upgrade succeeds and onOpen fires. The refusal comes only now, as
    // a close frame with 1008 (policy violation), and is counted apart from refused upgrades.
    socket->SendAsync(R"({"message":"handshake","data":{"UserId":"user-b"}})");
    ASSERT_TRUE(seen.WaitFor([&] { return seen.closes > 0; }));
    EXPECT_EQ(1008, seen.lastCloseCode);
    EXPECT_EQ(0, server.Gateway().Handshakes("user-b"));
    EXPECT_EQ(1, server.Gateway().RefusedHandshakes());
}

TEST_F(WebSocketTest, TheCertificateIsCheckedAgainstTheConfiguredTrust) {
    // The system's trust does not know the stand-in's throwaway authority.
    Platform::HttpClient::SetCaBundle("");
    Seen seen;
    auto socket = Connect(seen, server.IssueToken("user-a"));
    ASSERT_TRUE(seen.WaitFor([&] { return seen.closes > 0; }));
    EXPECT_EQ(0, seen.opens);
    // Read once the close has been seen, so the error has to be reported before the close.
    ASSERT_FALSE(seen.errors.empty());
}

// A dropped connection reports its close; the same socket connects again and hears the next push.
TEST_F(WebSocketTest, TheSameSocketReconnectsAfterADrop) {
    Seen seen;
    auto socket = ConnectAndIntroduce(seen, "user-a");
    EXPECT_EQ(1, server.Gateway().DropConnections("user-a"));
    ASSERT_TRUE(seen.WaitFor([&] { return seen.closes > 0; }));
    EXPECT_EQ(1006, seen.lastCloseCode);
    EXPECT_EQ(WebSocketState::Closed, socket->ReadyState());
    EXPECT_FALSE(socket->Ping(1));

    socket->ConnectAsync();
    // Seen is not reset between connections: the first open made the count 1, the reconnect makes
    // it 2.
    ASSERT_TRUE(seen.WaitFor([&] { return seen.opens == 2; }));
    socket->SendAsync(R"({"message":"handshake","data":{"UserId":"user-a"}})");
    for (int i = 0; i < 2000 && server.Gateway().OpenConnections("user-a") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(1, server.Gateway().Push("user-a", "CompleteLevel", "null"));
    ASSERT_TRUE(seen.WaitFor([&] { return !seen.messages.empty(); }));
}

TEST_F(WebSocketTest, APingTimesOutWhenTheGatewayStopsAnsweringAndCloseReportsTheCode) {
    Seen seen;
    auto socket = ConnectAndIntroduce(seen, "user-a");
    EXPECT_EQ(1, server.Gateway().StopAnsweringPings("user-a"));
    // Waits for the time-out itself: the pong never comes.
    EXPECT_FALSE(socket->Ping(0.3));

    Seen second;
    auto other = ConnectAndIntroduce(second, "user-b");
    // A close asked for by the client also ends in the close callback, with the code that was
    // passed in.
    other->Close(1000);
    ASSERT_TRUE(second.WaitFor([&] { return second.closes > 0; }));
    EXPECT_EQ(1000, second.lastCloseCode);
    EXPECT_EQ(WebSocketState::Closed, other->ReadyState());
}

TEST_F(WebSocketTest, AnAddressThatIsNotAWebSocketUrlFailsThroughTheCallbacks) {
    // In turn: a scheme that is not a WebSocket one, no host, a port above 65535, and a space in
    // the host. ConnectAsync reports each as one error followed by a close and does not throw.
    for (const char* address : {"https://127.0.0.1/v1", "wss://", "wss://host:99999/v1", "ws://a b/"}) {
        SCOPED_TRACE(address);
        Seen seen;
        WebSocket socket(address);
        seen.Attach(socket);
        socket.ConnectAsync();
        ASSERT_TRUE(seen.WaitFor([&] { return seen.closes > 0; }));
        EXPECT_EQ(1, seen.errors.size());
        EXPECT_EQ(0, seen.opens);
    }
}
