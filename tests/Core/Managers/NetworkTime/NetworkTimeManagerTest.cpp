/*
 * Runs the network time manager against a hand-moved clock and talks to it over the event bus:
 * time requests are answered from the device clock before and after a server time arrives, and
 * that arrival alone completes the start.
 */
#include "Core/Managers/NetworkTime/NetworkTimeManager.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Platform/Runtime/ClockSource.h"

#include <gtest/gtest.h>
#include <memory>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::NetworkTime::NetworkTimeManager;

namespace {

class NetworkTimeManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // The clock object is shared with the tests, so Advance in a test moves the time the
        // manager answers with.
        Platform::ClockSource::SetCurrent(clock);
    }
    std::shared_ptr<Platform::FixedClockSource> clock =
        std::make_shared<Platform::FixedClockSource>(Platform::DateTime(2026, 3, 1, 12, 0, 0));
};

} // namespace

TEST_F(NetworkTimeManagerTest, TheNetworkTimeIsTheDevicesUtcTimeAndTheFirstServerTimeCompletesItsStart) {
    auto networkTime = std::make_shared<NetworkTimeManager>();
    networkTime->StartInitializing();
    RunFrames(1);
    EXPECT_FALSE(networkTime->IsInitialized());
    EXPECT_EQ(clock->UtcNow(), Bus().Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime))
        << "answered before the start completes";
    // Lies almost four years after the fixed clock, so a manager that adopted it would fail the
    // comparison below.
    const Platform::DateTime server(2030, 1, 1, 0, 0, 0, Platform::DateTimeKind::Utc);
    Bus().Trigger(CoreEvents::Time::Trigger_TimeRecievedFromServer, server);
    RunFrames(1);
    EXPECT_TRUE(networkTime->IsInitialized());
    // Shows that the answer follows the clock instead of a value captured at the start.
    clock->Advance(Platform::TimeSpan::FromSeconds(30));
    EXPECT_EQ(clock->UtcNow(), Bus().Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime))
        << "the device's clock, never the server's";
    networkTime->Dispose();
}
