// The ad decisions that run between levels and every frame: the interstitial cooldown question over five
// groups (as the pre-check and the attempt ask it), and the ad manager's frame with no ad-block check due.
// Neither may allocate once warm.
#include "AllocationCounter.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/AdCooldownManager/AdCooldownManager.h"
#include "Core/Managers/Advertisements/AdManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;

// The placement asked about below, EndLevelInterstitial, sits in the last group, the only one with
// StartInCooldown. Its rows begin at levels 0, 21 and 41, so the level 30 answered below falls
// between the second and third. The adjacent raw strings join into one JSON text, so the comma
// between two groups has to stand inside a piece.
constexpr const char* FiveGroups =
    R"({"AdCooldowns":[)"
    R"({"GroupPlacements":["GameplayQuitInterstitial"],"Cooldowns":[{"Level":0,"Time":600},{"Level":21,"Time":300}]},)"
    R"({"GroupPlacements":["GameplayRetriedInterstitial"],"Cooldowns":[{"Level":0,"Time":600}]},)"
    R"({"GroupPlacements":["EndLiveOpLevelInterstitial"],"Cooldowns":[{"Level":0,"Time":600}]},)"
    R"({"GroupPlacements":["SkipLevelReward"],"Cooldowns":[{"Level":0,"Time":600}]},)"
    R"({"GroupPlacements":["EndLevelInterstitial"],"StartInCooldown":true,)"
    R"("Cooldowns":[{"Level":0,"Time":600},{"Level":21,"Time":300},{"Level":41,"Time":180}]}]})";

// The empty sink takes each log record and drops it, so writing log output does not enter the
// timings. It stays in place until the caller resets the console.
void Quiet() {
    Platform::Console::Reset();
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
}

// The between-levels question for the fifth group: a pre-check (asking) and an attempt (about to show),
// both refused while the group cools down.
void BM_InterstitialCooldownDecisionFiveGroups(benchmark::State& state) {
    Quiet();
    {
        // The inner block ends before the console is reset, so whatever the manager and the
        // application log while being destroyed still goes to the empty sink.
        Platform::Application app;
        auto& bus = EventManager::Instance();
        // The bus is one instance shared by both benchmarks, so each resets it before adding its
        // own listeners and again at the end.
        bus.ResetForTests();
        auto settings = std::make_shared<VIDazedize::Settings::AdSettingsBase>();
        settings->AdCooldownGroups = FiveGroups;
        // Only the address of owner is used, as the identity of the listeners. It must outlive
        // them, and the bus reset at the end runs while it is still in scope.
        int owner = 0;
        // The handler captures the shared pointer by value, so the settings live as long as the
        // listener does. The listeners are set before the manager starts, so that requests made
        // during its start find an answer.
        bus.SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetAdSettings,
                               RequestHandler(&owner, "settings", [settings](const Platform::ArgsPtr&) {
                                   return Platform::Value(settings);
                               }));
        bus.SetRequestListener(
            CoreEvents::Game::Request_CurrentGameLevel,
            RequestHandler(&owner, "level", [](const Platform::ArgsPtr&) { return Platform::Value(30); }));
        auto manager = std::make_shared<VIDazedize::Managers::AdCooldown::AdCooldownManager>();
        manager->StartInitializing();
        app.RunUntil([&] { return manager->IsInitialized(); });
        const std::string placement = "EndLevelInterstitial";
        manager->CheckIfAdPlacementIsInCooldown(placement, false); // starts the group's timer
        // Taken after the start and the first question, so their allocations stay out of the
        // result.
        const long long before = BenchSupport::allocations.load();
        // One iteration asks twice, so the counter covers the pair: one allocation in each call
        // would read as 2.
        for (auto _ : state) {
            benchmark::DoNotOptimize(manager->CheckIfAdPlacementIsInCooldown(placement, false));
            benchmark::DoNotOptimize(manager->CheckIfAdPlacementIsInCooldown(placement, true));
        }
        // The cast to double keeps fractions: 500 allocations over 1,000 iterations read as 0.5,
        // where integer division would give 0.
        state.counters["allocs_per_decision"] =
            benchmark::Counter(static_cast<double>(BenchSupport::allocations.load() - before) /
                               static_cast<double>(state.iterations()));
        manager->Dispose();
        bus.ResetForTests();
    }
    Platform::Console::Reset();
}
BENCHMARK(BM_InterstitialCooldownDecisionFiveGroups);

// One frame of a live ad manager while no ad-block check is due (here: none has been made).
void BM_AdManagerDoUpdateNoCheckDue(benchmark::State& state) {
    Quiet();
    {
        Platform::Application app;
        auto& bus = EventManager::Instance();
        bus.ResetForTests();
        auto settings = std::make_shared<VIDazedize::Settings::AdSettingsBase>();
        // The flag is cleared before the manager asks for its settings, so the frame measured is
        // that of a manager given disabled ones.
        settings->IsEnabled = false;
        int owner = 0;
        bus.SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetAdSettings,
                               RequestHandler(&owner, "settings", [settings](const Platform::ArgsPtr&) {
                                   return Platform::Value(settings);
                               }));
        auto manager = std::make_shared<VIDazedize::Managers::Advertisements::AdManager>();
        manager->StartInitializing();
        app.RunUntil([&] { return manager->IsInitialized(); });
        // The benchmark makes no DoUpdate call of its own before this count, so an allocation made
        // by the first one in the loop is averaged in: one over 1,000 iterations reads as 0.001.
        const long long before = BenchSupport::allocations.load();
        for (auto _ : state) {
            manager->DoUpdate();
        }
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(BenchSupport::allocations.load() - before) /
                               static_cast<double>(state.iterations()));
        manager->Dispose();
        // Gives up this function's reference while the application and the bus listeners still
        // exist, rather than at the end of the block, after the bus reset.
        manager.reset();
        bus.ResetForTests();
    }
    Platform::Console::Reset();
}
BENCHMARK(BM_AdManagerDoUpdateNoCheckDue);

} // namespace

BENCHMARK_MAIN();
