// The manager life cycle at the size of the game: the start-up of 60 managers in a dependency chain, and
// one frame of 55 managers' updates (which must not allocate).
#include "AllocationCounter.h"
#include "Core/Core/CoreEngineBase.h"
#include "Core/Managers/BaseManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Scene/SceneObject.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

class ChainManager : public VIDazedize::Managers::BaseManager {
public:
    int ErrorCode() const override { return 500000; }
    void DoUpdate() override { ++updates; }
    long long updates = 0;

protected:
    void Initialize() override { OnInitializeComplete(); }
};

class BenchEngine : public VIDazedize::Core::CoreEngineBase {
public:
    std::vector<std::shared_ptr<VIDazedize::Managers::BaseManager>> toRegister;

protected:
    void Start() override {
        CoreEngineBase::Start();
        Initialize();
    }
    void RegisterManagers() override {
        for (auto& manager : toRegister) {
            _managers->push_back(manager);
        }
    }
};

void Quiet() {
    Platform::Console::Reset();
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
}

void BM_StartUpOfSixtyChainedManagers(benchmark::State& state) {
    Quiet();
    for (auto _ : state) {
        state.PauseTiming();
        VIDazedize::Managers::EventManager::Instance().ResetForTests();
        std::vector<std::shared_ptr<ChainManager>> managers;
        for (int i = 0; i < 60; ++i) {
            auto manager = std::make_shared<ChainManager>();
            if (!managers.empty()) {
                manager->DependsOn({managers.back()});
            }
            managers.push_back(manager);
        }
        state.ResumeTiming();
        // Started last to first: every one waits until the first completes, then the cascade runs.
        for (auto it = managers.rbegin(); it != managers.rend(); ++it) {
            (*it)->StartInitializing();
        }
        benchmark::DoNotOptimize(managers.back()->IsInitialized());
        state.PauseTiming();
        managers.clear();
        state.ResumeTiming();
    }
    Platform::Console::Reset();
}
BENCHMARK(BM_StartUpOfSixtyChainedManagers);

// The loop and its engine live only here, so their teardown happens before the console is reset.
void RunFrames(benchmark::State& state) {
    Platform::Application app;
    auto engine = Platform::SceneObject::Create("Engine")->AddComponent<BenchEngine>();
    std::vector<std::shared_ptr<ChainManager>> managers;
    for (int i = 0; i < 55; ++i) {
        managers.push_back(std::make_shared<ChainManager>());
        engine->toRegister.push_back(managers.back());
    }
    app.RunFrames(2); // the engine starts and every manager goes live
    long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        app.RunFrames(1);
    }
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(BenchSupport::allocations.load() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(managers.front()->updates);
}

void BM_OneFrameOfFiftyFiveManagerUpdates(benchmark::State& state) {
    Quiet();
    VIDazedize::Managers::EventManager::Instance().ResetForTests();
    RunFrames(state);
    Platform::Console::Reset();
}
BENCHMARK(BM_OneFrameOfFiftyFiveManagerUpdates);

} // namespace

BENCHMARK_MAIN();
