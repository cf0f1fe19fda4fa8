#include "Core/Events/CoreEvents.h"
#include "Core/Managers/BaseManager.h"
#include "RunnerGameFixture.h"
#include "Scripts/PlatformCore/ZiBCoreEngine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;

namespace {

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
    ASSERT_TRUE(game->RunUntilBooted(App(), 30)) << Log().Dump();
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
