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

    int closedPort = server.Port();
    server.Stop();
    Ping refused("127.0.0.1", closedPort);
    ASSERT_TRUE(refused.WaitForCompletion(5));
    EXPECT_GE(refused.time(), 0);
}

TEST(PingTest, AnythingButANumericAddressFailsAtOnce) {
    Ping named("localhost");
    ASSERT_TRUE(named.WaitForCompletion(5));
    EXPECT_EQ(named.time(), -1);
    EXPECT_EQ(named.ip(), "localhost");
}

TEST(PingTest, DestroyingARunningPingDoesNotWaitOutItsTimeout) {
    // 192.0.2.0/24 is reserved for documentation: nothing answers (or the network is unreachable at once).
    auto started = std::chrono::steady_clock::now();
    {
        Ping ping("192.0.2.1", 443, 60.0);
        ping.WaitForCompletion(0.05);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

} // namespace
} // namespace NetTests
