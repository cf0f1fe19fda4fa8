/*
 * Starts device range managers against a faked memory size and checks the tier they then answer on
 * the bus. The manager fetches its settings by a bus request, reads the memory size and decides
 * the tier while it starts. Memory source and settings must therefore be in place before
 * StartInitializing. An unreadable size falls back to Medium, while missing settings fail the
 * start and report a code.
 */
#include "Core/Managers/DeviceRange/DeviceRangeManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/SystemInfo.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::DeviceRange::DeviceRangeManager;
using VIDazedize::Settings::DeviceRangeSettingsBase;
using VIDazedize::Utils::Extensions;
using Tier = VIDazedize::Managers::DeviceRange::DeviceRange;

namespace {

class DeviceRangeManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        settings = std::make_shared<DeviceRangeSettingsBase>();
        // The member is read at the time of the request, so a test can change thresholds, or set
        // the pointer to null, up to the moment a manager starts.
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetDeviceRangeSettingsBase,
            RequestHandler(this, "settings", [this](const ArgsPtr&) { return Value(settings); }));
        Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                               EventListener([this](const ArgsPtr& args) {
                                   failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                               }));
    }
    // The memory source is global and would otherwise carry over into the next test.
    void TearDown() override {
        SystemInfo::Reset();
        CoreTestFixture::TearDown();
    }

    // The tier a freshly started manager decides on a device with that much memory.
    Tier StartOnDevice(int megabytes) {
        SystemInfo::SetSystemMemorySizeSource([megabytes] { return megabytes; });
        manager = std::make_shared<DeviceRangeManager>();
        manager->StartInitializing();
        // Checked without running a frame, as the start completes within the call.
        EXPECT_TRUE(manager->IsInitialized());
        // Asked before Dispose, because the live manager is what answers; afterwards the request
        // would give an empty value that reads as Low.
        const Tier answered = Bus().Request<Tier>(CoreEvents::DeviceRange::Request_GetDeviceRange);
        manager->Dispose();
        return answered;
    }

    std::shared_ptr<DeviceRangeSettingsBase> settings;
    std::shared_ptr<DeviceRangeManager> manager;
    std::vector<int> failures;
};

TEST_F(DeviceRangeManagerTest, TheTierFollowsTheMemoryWithStrictThresholds) {
    struct Case {
        int low;
        int medium;
        int megabytes;
        Tier tier;
    };
    // Below the low threshold is Low, from there up to just under the medium one is Medium, and
    // the rest is High. With 4000 and 6000, 3999 is Low, 4000 and 5999 are Medium and 6000 is
    // High. The last row shows that the same 6000 becomes Low when the thresholds are 8000 and
    // 12000.
    const Case cases[] = {
        {4000, 6000, 1024, Tier::Low},    {4000, 6000, 3999, Tier::Low},  {4000, 6000, 4000, Tier::Medium},
        {4000, 6000, 5999, Tier::Medium}, {4000, 6000, 6000, Tier::High}, {4000, 6000, 16000, Tier::High},
        {2000, 3000, 2500, Tier::Medium}, {2000, 3000, 3000, Tier::High}, {8000, 12000, 6000, Tier::Low},
    };
    for (const auto& c : cases) {
        settings->AndroidLowMemoryThreshold = c.low;
        settings->AndroidMediumMemoryThreshold = c.medium;
        EXPECT_EQ(c.tier, StartOnDevice(c.megabytes))
            << c.megabytes << " MB with " << c.low << "/" << c.medium;
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(DeviceRangeManagerTest, SwitchedOffTheTierIsMediumOnEveryDevice) {
    settings->DeviceRangeEnabled = false;
    // With thresholds of 4000 and 6000 these sizes would give Low, Medium and High, so an ignored
    // switch would be noticed.
    for (int megabytes : {1000, 5000, 16000}) {
        EXPECT_EQ(Tier::Medium, StartOnDevice(megabytes)) << megabytes;
    }
}

TEST_F(DeviceRangeManagerTest, AMemorySizeThatCannotBeReadLeavesMedium) {
    // The return type is spelled out because a body that only throws would be deduced as void.
    SystemInfo::SetSystemMemorySizeSource([]() -> int { throw std::runtime_error("meminfo unreadable"); });
    manager = std::make_shared<DeviceRangeManager>();
    manager->StartInitializing();
    // An unreadable size is logged but does not fail the start, unlike missing settings.
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(Tier::Medium, Bus().Request<Tier>(CoreEvents::DeviceRange::Request_GetDeviceRange));
    EXPECT_EQ(
        1u, Log().Count(LogType::Error, "An exception occurred while getting the device range. Exception: "));
    EXPECT_TRUE(Log().Contains(LogType::Error, "meminfo unreadable"));
    EXPECT_TRUE(failures.empty());
}

TEST_F(DeviceRangeManagerTest, MissingSettingsFailTheStartWith541010) {
    settings = nullptr;
    manager = std::make_shared<DeviceRangeManager>();
    manager->StartInitializing();
    EXPECT_FALSE(manager->IsInitialized());
    // The task is canceled and not left open, so code waiting for this manager is released.
    EXPECT_TRUE(manager->ManagerInitialisationTask().IsCanceled());
    // The failure is reported once, with this code.
    EXPECT_EQ((std::vector<int>{541010}), failures);
    EXPECT_TRUE(Log().Contains(LogType::Error, "DeviceRangeSettings not found!"));
    // Without a live manager the tier reads as the enumeration's empty value.
    EXPECT_EQ(Tier::Low, Bus().Request<Tier>(CoreEvents::DeviceRange::Request_GetDeviceRange));
}

} // namespace
