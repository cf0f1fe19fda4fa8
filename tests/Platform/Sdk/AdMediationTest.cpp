#include "Platform/Sdk/AdMediation.h"

#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

// The stand-in's events as its SDK thread hands them over.
class AdMediationTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        sdk = std::make_shared<LocalAdMediation>();
        sdk->SetEventHandler(AdFormat::Rewarded, [this](const AdEvent& event) {
            std::lock_guard guard(lock);
            seen.push_back(std::string(AdEventKindName(event.Kind)) + " " + event.AdUnitId);
            onMain = onMain || std::this_thread::get_id() == mainThread;
            arrived.notify_all();
        });
        sdk->InitializeSdk();
        RunFrames(2);
    }
    void TearDown() override {
        sdk->SetEventHandler(AdFormat::Rewarded, {});
        LoopFixture::TearDown();
    }

    // Waits for that many events in all; the deadline is an upper bound only.
    std::vector<std::string> WaitForEvents(std::size_t count) {
        std::unique_lock guard(lock);
        arrived.wait_for(guard, std::chrono::seconds(20), [&] { return seen.size() >= count; });
        return seen;
    }

    std::shared_ptr<LocalAdMediation> sdk;
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<std::string> seen;
    bool onMain = false;
    const std::thread::id mainThread = std::this_thread::get_id();
};

// Events raised together reach the handler one at a time, in the order they were raised, off the main
// thread: many loads ending in the same frame, then a watched ad's displayed, revenue, reward and hidden.
TEST_F(AdMediationTest, EventsReachTheHandlerInTheOrderTheyWereRaised) {
    ASSERT_TRUE(sdk->IsInitialized());
    constexpr int units = 64;
    std::vector<std::string> expected;
    for (int unit = 0; unit < units; ++unit) {
        sdk->LoadAd(AdFormat::Rewarded, "rw" + std::to_string(unit));
        expected.push_back("Loaded rw" + std::to_string(unit));
    }
    ASSERT_TRUE(
        RunUntil([&] { return sdk->IsAdReady(AdFormat::Rewarded, "rw" + std::to_string(units - 1)); }));
    EXPECT_EQ(expected, WaitForEvents(expected.size()));

    sdk->ShowAd(AdFormat::Rewarded, "rw0", "PowerupReward");
    ASSERT_TRUE(sdk->ShowingAd());
    ASSERT_TRUE(RunUntil([&] { return !sdk->ShowingAd(); }));
    for (const char* kind : {"Displayed", "RevenuePaid", "ReceivedReward", "Hidden"}) {
        expected.push_back(std::string(kind) + " rw0");
    }
    EXPECT_EQ(expected, WaitForEvents(expected.size()));
    std::lock_guard guard(lock);
    EXPECT_FALSE(onMain) << "the SDK's thread, not the main one";
}

} // namespace
