#include "Core/Events/CoreEvents.h"
#include "Core/Managers/BaseManager.h"
#include "Platform/Storage/PackagedAssets.h"
#include "RunnerGameFixture.h"
#include "RunnerProcess.h"
#include "Scripts/PlatformCore/ZiBCoreEngine.h"
#include "Support/TempDataFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using RunnerTests::ReadJsonLines;
using VIDazedize::Events::CoreEvents;

namespace {

// The short names of the root engine's managers, as the runner printed them starting ("zib-runner:
// starting A.B.Name<T>") before the loading completed: the part after the last dot outside a template
// argument list.
std::vector<std::string> StartedManagers(const std::string& output) {
    std::vector<std::string> names;
    std::istringstream in(output);
    const std::string prefix = "zib-runner: starting ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("zib-runner: loading complete", 0) == 0) {
            break;
        }
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        const std::string name = line.substr(prefix.size());
        const std::size_t arguments = std::min(name.find('<'), name.size());
        const std::size_t dot = name.rfind('.', arguments);
        names.push_back(dot == std::string::npos ? name : name.substr(dot + 1));
    }
    return names;
}

class RunnerStartupChainGameTest : public RunnerTests::RunnerGameFixture {
protected:
    // Heard until the fixture's own tear-down, whose quit sends breadcrumbs too.
    std::vector<std::string> order;
};

} // namespace

// The game's start as the runner drives it: no manager starts before each of its dependencies finished.
TEST_F(RunnerStartupChainGameTest, EveryManagerStartsOnlyOnceItsDependenciesHaveFinished) {
    // The breadcrumbs a manager sends as its Initialize begins and as it completes.
    Bus().AddEventListener(
        CoreEvents::Crash::Trigger_SendLogMessage,
        VIDazedize::Managers::EventListener(this, "order", [this](const Platform::ArgsPtr& args) {
            if (args && args->Length() > 0) {
                if (const auto* line = args->Items().front().Peek<std::string>()) {
                    order.push_back(*line);
                }
            }
        }));
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    auto engine = game->Engine();
    ASSERT_TRUE(engine);

    const auto at = [this](const std::string& entry) {
        return std::find(order.begin(), order.end(), entry) - order.begin();
    };
    size_t checked = 0;
    for (const auto& manager : engine->Managers()) {
        const std::string& name = manager->ShortName();
        const auto started = at("Manager Started " + name);
        ASSERT_LT(started, static_cast<std::ptrdiff_t>(order.size())) << name << " never started";
        EXPECT_EQ(1, std::count(order.begin(), order.end(), "Manager Started " + name)) << name;
        EXPECT_LT(started, at("Manager Finished " + name)) << name << " never finished";
        for (const auto& dependency : manager->Dependencies()) {
            EXPECT_LT(at("Manager Finished " + dependency->ShortName()), started)
                << name << " started before " << dependency->ShortName() << " finished";
            ++checked;
        }
    }
    EXPECT_GT(checked, 20u) << "the dependency lists are there";
}

// A first start on a fresh data folder: every manager that started tells analytics once that it finished,
// and the backend stand-in has each of those events once by the time the runner has quit.
TEST(RunnerStartupChainTest, EachStartedManagerReportsItsCompletionToTheBackendOnce) {
    TestSupport::TempDataFolder home;
    // Events go in stacks of eight here. With one event a stack the start-up's burst can put a sixteenth
    // post to the events URL in flight on a loaded machine, which aborts the oldest (its retry waits
    // 30 s, past the quit): once-only would then hang on the machine's load.
    const std::string assets = home.Path() + "/assets";
    std::filesystem::copy(Platform::PackagedAssets::Root(), assets, std::filesystem::copy_options::recursive);
    {
        const std::string path = assets + "/backend/appsettings.json";
        nlohmann::json settings = nlohmann::json::parse(std::ifstream(path));
        settings.push_back(
            {{"CategoryName", "AnalyticsSettings"},
             {"AppSettings",
              {{{"Key", "SendLogStackAtSize"}, {"Value", "8"}, {"LastUpdated", "2024-05-02T09:30:00Z"}}}}});
        std::ofstream(path) << settings.dump();
    }
    const RunnerTests::RunnerRun run =
        RunnerTests::RunRunner(home.Path(), "--headless", "ZIB_ASSETS_DIR='" + assets + "'");
    ASSERT_EQ(0, run.exitCode) << run.output;
    const std::vector<std::string> started = StartedManagers(run.output);
    ASSERT_GE(started.size(), 15u) << run.output;

    const std::string data = home.Path() + "/zib-screw-puzzle/";
    std::map<std::string, int> completions;
    std::vector<std::string> names;
    for (const auto& stack : ReadJsonLines(data + "backend-analytics-events.jsonl")) {
        ASSERT_TRUE(stack.is_object());
        for (const auto& event : stack["events"]) {
            const std::string name = event["Event"]["EventName"].get<std::string>();
            names.push_back(name);
            if (name != "AnalyticsEvent.Core.OnInitializeComplete" || !event["EventProperties"].is_array()) {
                continue;
            }
            for (const auto& property : event["EventProperties"]) {
                if (property["PropertyName"] == "Manager") {
                    completions[property["PropertyValue"].get<std::string>()] += 1;
                }
            }
        }
    }
    for (const auto& manager : started) {
        EXPECT_EQ(1, completions[manager]) << manager;
    }
    // The events of the end of the loading, raised once analytics ran, arrive too.
    for (const std::string expected : {"AnalyticsEvent.InitialAppLoad.GameFinishedLoading",
                                       "AnalyticsEvent.InitialAppLoad.First_app_load"}) {
        EXPECT_EQ(1, std::count(names.begin(), names.end(), expected)) << expected;
    }

    // Crash monitoring hears the breadcrumbs from its own completion on.
    std::set<std::string> breadcrumbs;
    for (const auto& call : ReadJsonLines(data + "sdk-events.jsonl")) {
        if (call.is_object() && call["sdk"] == "CrashReporter" && call["call"] == "Log") {
            breadcrumbs.insert(call["data"]["line"].get<std::string>());
        }
    }
    for (const std::string expected :
         {"Manager Finished CrashMonitoringManager", "Manager Finished AnalyticsManager",
          "Manager Finished ABTestManager", "ManagersFinishedInitialising"}) {
        EXPECT_EQ(1u, breadcrumbs.count(expected)) << expected;
    }
}
