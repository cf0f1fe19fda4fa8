// The board factory and the board's tap-area sizing on large boards.
// Build: one board of 150 elements from its model through the real templates: 50 holes, 20 plates with two
// holes each and 40 screws. Each template load completes on the next frame, as the engine's loads do, so a
// build takes one frame per element; the manual clock runs those frames back to back, so the time is the
// work of the build plus the frames' own overhead on an otherwise empty scene. "frames" and "allocs" are
// per build.
// ResizeColliders: the same board shown and set up; one call with and one without a screw selected (every
// screw against every screw and every hole, every hole against every hole).
#include "Platform/Loop/Application.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/ScriptableObject.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <memory>

using namespace ZiBPlatform::Gameplay;

namespace {

constexpr int kHoles = 50;
constexpr int kPlates = 20;
constexpr int kScrews = 40;

// Plates on a 4 x 5 grid, each hanging on two screws at its ends; ten free holes along the bottom.
GameboardModel LargeModel() {
    GameboardModel model;
    model.Name = "Bench";
    int holeId = 0;
    for (int i = 0; i < kPlates; ++i) {
        const float x = -3.0f + 2.0f * static_cast<float>(i % 4);
        const float y = 4.0f - 1.2f * static_cast<float>(i / 4);
        PhysicsPieceModel piece;
        piece.AddressableID = PhysicsPiece::BoxTemplateKey;
        piece.Position = {x, y};
        piece.LayerIndex = i % 5;
        piece.Size = {1.8f, 0.5f};
        for (float end : {-0.7f, 0.7f}) {
            piece.PhysicsPieceHoles.push_back({LocalVector2(end, 0.0f)});
            model.ScrewHoles.push_back({holeId++, LocalVector2(x + end, y), false});
            model.Screws.push_back({LocalVector2(x + end, y)});
        }
        model.PhysicsPieces.push_back(piece);
    }
    while (holeId < kHoles) {
        model.ScrewHoles.push_back(
            {holeId, LocalVector2(-4.5f + static_cast<float>(holeId - kScrews), -3.0f), false});
        ++holeId;
    }
    return model;
}

struct BenchWorld {
    Platform::Application app;
    std::shared_ptr<ZibGameplayLocalConfiguration> config;
    std::shared_ptr<Platform::SceneObject> container;
    ZibGameboardFactory factory{nullptr};

    BenchWorld() {
        Platform::Physics2D::Reset();
        Platform::Physics2D::SetSimulationMode(Platform::SimulationMode2D::Script);
        config = ZibGameplayLocalConfiguration::LoadPackaged();
        GameplayTemplates::RegisterAll();
        container = Platform::SceneObject::Create("Boards");
    }
    ~BenchWorld() {
        Platform::Tweens::KillAll();
        container.reset();
        GameplayTemplates::UnregisterAll();
        Platform::ScriptableObject::Unload(config);
        Platform::SortingLayer::Reset();
    }

    std::shared_ptr<Gameboard> Build(const GameboardModel& model, int& frames) {
        auto task = factory.CreateBoard(container, model);
        frames = 0;
        while (!task.IsCompleted()) {
            app.RunFrames(1);
            ++frames;
        }
        return task.Result();
    }
};

void BM_CreateBoard150(benchmark::State& state) {
    BenchWorld world;
    const auto model = LargeModel();
    int frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = BenchSupport::allocations.load();
        auto board = world.Build(model, frames);
        allocations += BenchSupport::allocations.load() - before;
        benchmark::DoNotOptimize(board.get());
        state.PauseTiming();
        Platform::Destroy(board->gameObject());
        board.reset();
        world.app.RunFrames(1);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CreateBoard150)->Unit(benchmark::kMillisecond);

void BM_ResizeColliders150(benchmark::State& state) {
    BenchWorld world;
    int frames = 0;
    auto board = world.Build(LargeModel(), frames);
    auto initialize = board->Initialize(false, false);
    world.app.RunUntil([&] { return initialize.IsCompleted(); });
    auto ready = board->AfterShowInitialize();
    world.app.RunUntil([&] { return ready.IsCompleted(); });
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = BenchSupport::allocations.load();
        board->ResizeColliders(true);
        board->ResizeColliders(false);
        allocations += BenchSupport::allocations.load() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResizeColliders150)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
