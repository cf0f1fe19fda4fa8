#include "Core/Events/CoreEvents.h"
#include "Platform/Sdk/DeepLinks.h"
#include "RunnerGameFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

using VIDazedize::Events::CoreEvents;

namespace {

class RunnerDeepLinkTest : public RunnerTests::RunnerGameFixture {
protected:
    void TearDown() override {
        Platform::DeepLinks::SetCurrent(nullptr);
        RunnerGameFixture::TearDown();
    }
};

} // namespace

// The launch link (what --deep-link gives) waits for the player's start-up steps, which the agreements
// manager ends at start-up, then its action runs once.
TEST_F(RunnerDeepLinkTest, TheLaunchLinkRunsOnceWhenTheStartUpStepsEnd) {
    const std::string link = "zibscrew://af?deep_link_value=Theme&deep_link_sub1=paris";
    Platform::DeepLinks::SetCurrent(std::make_shared<Platform::LocalDeepLinks>(link));
    int appsFlyer = 0;
    std::string themeValue;
    Bus().AddEventListener(
        CoreEvents::DeepLink::Trigger_OnAppsFlyer,
        VIDazedize::Managers::EventListener(this, "test", [&](const Platform::ArgsPtr& args) {
            appsFlyer += 1;
            using Map = std::map<std::string, std::string>;
            if (args && args->Length() > 0) {
                if (const auto* map = args->Items().front().Peek<Map>()) {
                    auto found = map->find("deep_link_sub1");
                    themeValue = found == map->end() ? "" : found->second;
                }
            }
        }));

    int startupCompleted = 0;
    Bus().AddEventListener(CoreEvents::PlatformStartManager::Trigger_AgreementsCompleted,
                           VIDazedize::Managers::EventListener(
                               this, "test", [&](const Platform::ArgsPtr&) { startupCompleted += 1; }));

    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    App().RunFrames(2);
    // The agreements manager fired the end of the start-up steps once, and the link ran then, once.
    EXPECT_EQ(1, startupCompleted);
    EXPECT_EQ(1, appsFlyer);
    EXPECT_EQ("paris", themeValue);
    EXPECT_EQ("", Bus().Request<std::string>(CoreEvents::DeepLink::Request_GetDeepLink)) << "handled";

    App().RunFrames(30);
    EXPECT_EQ(1, appsFlyer) << "once";
    Bus().RemoveEventListener(
        CoreEvents::PlatformStartManager::Trigger_AgreementsCompleted,
        VIDazedize::Managers::EventListener(this, "test", [](const Platform::ArgsPtr&) {}));
    Bus().RemoveEventListener(
        CoreEvents::DeepLink::Trigger_OnAppsFlyer,
        VIDazedize::Managers::EventListener(this, "test", [](const Platform::ArgsPtr&) {}));
}
