/*
 * Checks PingHostAsync, which gives a flag and a message, for hosts that are refused up front,
 * hosts that answer and a host that stays silent. Each test sets the reachability source first,
 * since a ping without a network ends early, and puts it back at the end because it is shared by
 * the whole process.
 */
#include "Core/Networking/Networking.h"
#include "NetworkingFixture.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Net/SilentListener.h"

namespace NetworkingTests {

TEST_F(NetworkingTest, APingAnswersWithItsExactMessages) {
    struct Case {
        std::string host;
        NetworkReachability reachability;
        bool reachable;
        std::string message;
    };
    const Case cases[] = {
        {"", NetworkReachability::ReachableViaLocalAreaNetwork, false, "Host is null or empty."},
        {"127.0.0.1", NetworkReachability::NotReachable, false, "No internet connection allowed."},
        {"0.0.0.0", NetworkReachability::ReachableViaLocalAreaNetwork, false,
         "Resolved IP is 0.0.0.0, indicating an invalid or unreachable host."},
        {"127.0.0.1", NetworkReachability::ReachableViaLocalAreaNetwork, true, "Ping successful: "},
        {"localhost", NetworkReachability::ReachableViaLocalAreaNetwork, true, "Ping successful: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host + " " + c.message);
        const auto reachability = c.reachability;
        Platform::Network::SetReachabilitySource([reachability] { return reachability; });
        auto ping = Net().PingHostAsync(c.host, {}, 5000);
        ASSERT_TRUE(Pump([&] { return ping.IsCompleted(); }));
        EXPECT_EQ(c.reachable, ping.Result().first);
        // rfind with position 0 is a "starts with" test. A successful message goes on with the
        // measured time, as in "Ping successful: 3 ms.", so its end is checked apart.
        EXPECT_EQ(0u, ping.Result().second.rfind(c.message, 0)) << ping.Result().second;
        if (c.reachable) {
            EXPECT_EQ(" ms.", ping.Result().second.substr(ping.Result().second.size() - 4));
        }
    }
    Platform::Network::Reset();
}

TEST_F(NetworkingTest, APingGoesToThePortItsHostNamesAndTimesOutOnTheLoopsClock) {
    Platform::Network::SetReachabilitySource(
        [] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
    // Port 443 of this machine refuses at once, which counts as an answer; the silent port never answers.
    NetTests::SilentListener silent;
    // The port is written into the host string. The limit of 200 is short because this ping can
    // end only by timing out.
    auto ping = Net().PingHostAsync(fmt::format("127.0.0.1:{}", silent.Port()), {}, 200);
    ASSERT_TRUE(Pump([&] { return ping.IsCompleted(); }));
    EXPECT_FALSE(ping.Result().first);
    EXPECT_EQ("Ping timed out.", ping.Result().second);
    Platform::Network::Reset();
}

TEST_F(NetworkingTest, APingOfTheUnspecifiedAddressAnswersAtOnce) {
    Platform::Network::SetReachabilitySource(
        [] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
    auto ping = Net().PingHostAsync("0.0.0.0", {}, 5000);
    // Checked without pumping a single frame, so the task must be complete when the call returns.
    EXPECT_TRUE(ping.IsCompleted()) << "no ping was started, so no frame was waited for";
    Platform::Network::Reset();
}

} // namespace NetworkingTests
