/*
 * Checks host name lookup, ping results and the parsing of ping endpoints, mostly against
 * listeners on the local machine. A ping has two separate outcomes: hasEnded says that it stopped
 * trying, while isDone says that an answer came. Without an answer the time stays at -1.
 */
#include "SilentListener.h"
#include "TestHttpServer.h"

#include "Platform/Net/Dns.h"
#include "Platform/Net/Ping.h"
#include "Support/LoopFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace NetTests {
namespace {

using Platform::Dns;
using Platform::Ping;

TEST(DnsTest, ResolvesNamesAndPassesAddressesThrough) {
    // The machine's set-up decides whether localhost gives the IPv4 or the IPv6 loopback address,
    // so either will do.
    auto local = Dns::GetHostAddresses("localhost");
    EXPECT_TRUE(std::find(local.begin(), local.end(), "127.0.0.1") != local.end() ||
                std::find(local.begin(), local.end(), "::1") != local.end());
    EXPECT_EQ(Dns::GetHostAddresses("127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(Dns::GetHostAddresses("[::1]"), std::vector<std::string>{"::1"});
    EXPECT_THROW(Dns::GetHostAddresses(""), Platform::ArgumentException);
}

class DnsAsyncTest : public TestSupport::LoopFixture {};

TEST_F(DnsAsyncTest, CompletesOnTheMainThread) {
    auto task = Dns::GetHostAddressesAsync("127.0.0.1");
    // Up to 50 rounds of at most 0.2 s bound the wait to about ten seconds. Waiting lets the
    // result arrive, and the frame after it runs the completion on the main thread.
    for (int i = 0; i < 50 && !task.IsCompleted(); ++i) {
        App().WaitForMainThreadWork(0.2);
        RunFrames(1);
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), std::vector<std::string>{"127.0.0.1"});
}

TEST(PingTest, ConnectAcceptedOrRefusedBothCountAsAnAnswer) {
    TestHttpServer server;
    Ping open("127.0.0.1", server.Port());
    ASSERT_TRUE(open.WaitForCompletion(5));
    EXPECT_GE(open.time(), 0);

    // The port is noted before the server stops. Nothing listens there afterwards, so the
    // connection is refused, which still proves that the host is there.
    int closedPort = server.Port();
    server.Stop();
    Ping refused("127.0.0.1", closedPort);
    ASSERT_TRUE(refused.WaitForCompletion(5));
    EXPECT_GE(refused.time(), 0);
}

TEST(PingTest, AnythingButANumericAddressEndsAtOnceWithoutAnAnswer) {
    Ping named("localhost");
    EXPECT_FALSE(named.WaitForCompletion(5));
    EXPECT_TRUE(named.hasEnded());
    EXPECT_FALSE(named.isDone()) << "no answer never finishes a ping";
    EXPECT_EQ(named.time(), -1);
    EXPECT_EQ(named.ip(), "localhost");
}

// A host that takes the connection attempt and never completes it: nothing answers.
TEST(PingTest, ASilentHostNeverFinishesThePing) {
    SilentListener silent;
    // The ping's own limit of 0.05 s runs out well within the 5 s wait, so the false result comes
    // from the ping giving up.
    Ping ping("127.0.0.1", silent.Port(), 0.05);
    EXPECT_FALSE(ping.WaitForCompletion(5));
    EXPECT_TRUE(ping.hasEnded()) << "it gave up after its own time-out";
    EXPECT_FALSE(ping.isDone()) << "a silent host must not read as reachable";
    EXPECT_EQ(ping.time(), -1);
}

TEST(PingTest, EndpointsNameAnAddressAndAPort) {
    struct Case {
        const char* text;
        const char* address;
        int port;
    };
    for (const Case& c :
         {Case{"8.8.8.8", "8.8.8.8", 443}, Case{"127.0.0.1:8443", "127.0.0.1", 8443},
          Case{"[::1]:80", "::1", 80}, Case{"::1", "::1", 443}, Case{"[::1]", "::1", 443},
          Case{"127.0.0.1:0", "127.0.0.1:0", 443}, Case{"127.0.0.1:http", "127.0.0.1:http", 443},
          Case{"127.0.0.1:65536", "127.0.0.1:65536", 443}, Case{"127.0.0.1:", "127.0.0.1:", 443},
          Case{"[::1]:", "[::1]:", 443}, Case{"", "", 443}, Case{":02", ":02", 443},
          Case{":443", ":443", 443}, Case{"[]:80", "[]:80", 443}, Case{"host:0443", "host:0443", 443},
          Case{"[::1]:080", "[::1]:080", 443}, Case{"127.0.0.1:00", "127.0.0.1:00", 443}}) {
        SCOPED_TRACE(c.text);
        const auto endpoint = Platform::ParsePingEndpoint(c.text);
        EXPECT_EQ(c.address, endpoint.address);
        EXPECT_EQ(c.port, endpoint.port);
    }
}

TEST(PingTest, DestroyingARunningPingDoesNotWaitOutItsTimeout) {
    // 192.0.2.0/24 is reserved for documentation: nothing answers (or the network is unreachable at once).
    auto started = std::chrono::steady_clock::now();
    {
        // The inner block destroys the ping before the clock is read. With a time-out of 60 s, a
        // destructor that waited it out would break the 30 s bound.
        Ping ping("192.0.2.1", 443, 60.0);
        ping.WaitForCompletion(0.05);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

} // namespace
} // namespace NetTests
