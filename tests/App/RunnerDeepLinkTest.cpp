#include "Core/Events/CoreEvents.h"
#include "Platform/Sdk/DeepLinks.h"
#include "RunnerGameFixture.h"
#include "RunnerProcess.h"
#include "Support/TempDataFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// The runner as a user starts it, headless, with a launch link on a fresh install: start-up passes the CRM
// and agreements managers, and the link's starting theme is taken once, after the CRM manager has finished.
TEST(RunnerLaunchLinkTest, AHeadlessStartHandlesTheLaunchLinkOnceTheStartUpStepsEnd) {
    TestSupport::TempDataFolder home;
    const auto run = RunnerTests::RunRunner(
        home.Path(),
        "--headless --frames 30 --deep-link 'zibscrew://af?deep_link_value=Theme&deep_link_sub1=paris'");
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("zib-runner: start-up done")) << run.output;

    // The SDK stand-ins' lines in order: the crash reporter's breadcrumbs and the recorded events.
    std::vector<std::string> lines;
    std::vector<nlohmann::json> themeEvents;
    for (const auto& call : RunnerTests::ReadJsonLines(home.Path() + "/zib-screw-puzzle/sdk-events.jsonl")) {
        if (!call.is_object() || !call.contains("data") || !call["data"].is_object()) {
            continue;
        }
        const auto& data = call["data"];
        if (call.value("sdk", "") == "CrashReporter" && data.contains("line")) {
            lines.push_back(data.value("line", ""));
        } else if (call.value("call", "") == "RecordEvent" &&
                   data.value("name", "") == "StartingThemeReceivedFromDeepLink") {
            lines.push_back("StartingThemeReceivedFromDeepLink");
            themeEvents.push_back(data.value("body", nlohmann::json::object()));
        }
    }
    const auto at = [&lines](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(lines.size());
    ASSERT_EQ(1u, themeEvents.size()) << "the link is handled once";
    EXPECT_EQ("paris", themeEvents[0].value("StartingTheme", ""));
    const auto handled = at("StartingThemeReceivedFromDeepLink");
    ASSERT_LT(at("Manager Finished CRMManager"), end);
    ASSERT_LT(at("Manager Started AgreementsManager"), end);
    EXPECT_LT(at("Manager Finished CRMManager"), handled);
    EXPECT_LT(at("Manager Started AgreementsManager"), handled);
    EXPECT_LT(at("Manager Finished AgreementsManager"), end) << "the agreements manager finished too";
}
