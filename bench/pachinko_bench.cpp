// The pachinko board's "release all" of 500 balls on the authored silver board: one frame with every ball
// in flight (aim: under 1 ms, no allocation), and one ball's set-up, its spawn point, start nail and path
// choice (aim: under 5 us). The paths are found once per board, so the set-up is measured warm. "allocs"
// are per frame or per set-up.
#include "Core/Settings/PachinkoSettingsBase.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/CRMs/Pachinko/PachinkoBoardLayout.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayBall.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using ZiBPlatform::CRM::Pachinko::PachinkoBoardLayout;
using ZiBPlatform::CRM::Pachinko::PachinkoGameplayBall;
using ZiBPlatform::Managers::PachinkoGameplayContainerManager;

constexpr int Balls = 500;
constexpr float Frame = 1.0f / 60;

struct Board {
    Platform::Application app;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<PachinkoGameplayContainerManager> board;

    Board() {
        Platform::RandomSource::SetSeed(11);
        root = Platform::SceneObject::Create("Board");
        PachinkoBoardLayout::Load(PachinkoBoardLayout::SilverBoardPath).Build(root);
        board = root->GetComponent<PachinkoGameplayContainerManager>();
        auto machine = std::make_shared<TGDataAccess::Models::PachinkoGameMode>();
        board->Initialize(std::make_shared<VIDazedize::Settings::PachinkoSettingsBase>(), nullptr, nullptr,
                          machine);
        // The board's first frame, as in the game before any release: every component started.
        app.RunFrames(1);
    }
    ~Board() {
        board->ActiveBalls.clear();
        Platform::Destroy(root);
        app.RunFrames(1);
        app.Shutdown();
    }
};

struct Snapshot {
    Platform::Vector3 position;
    Platform::Vector3 velocity;
    size_t hits = 0;
};

void BM_ReleaseAllFrame(benchmark::State& state) {
    Board world;
    auto& board = *world.board;
    for (int i = 0; i < Balls; ++i) {
        board.SpawnBall(static_cast<size_t>(i) % board.LandingZones().size());
    }
    // A third of the way down: every ball on its path, none landed yet.
    for (int frame = 0; frame < 12; ++frame) {
        board.Simulate(Frame);
    }
    std::vector<Snapshot> snapshot;
    for (const auto& ball : board.ActiveBalls) {
        snapshot.push_back({ball->transform().localPosition(), ball->Velocity, ball->HitNails.size()});
    }
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < snapshot.size(); ++i) {
            auto& ball = *board.ActiveBalls[i];
            ball.transform().SetLocalPosition(snapshot[i].position);
            ball.Velocity = snapshot[i].velocity;
            if (state.range(0) == 0) {
                ball.HitNails.resize(snapshot[i].hits);
            } else {
                ball.HitNails = ball.BallPath;
            }
        }
        const long long before = BenchSupport::allocations.load();
        state.ResumeTiming();
        board.Simulate(Frame);
        allocations += BenchSupport::allocations.load() - before;
    }
    state.counters["balls"] = static_cast<double>(board.ActiveBalls.size());
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// Arg 0: the frame as it comes, with the first touches' sound and haptic triggers; arg 1: every path nail
// already touched, so the frame is the board's stepping alone.
BENCHMARK(BM_ReleaseAllFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BallSetUp(benchmark::State& state) {
    Board world;
    auto& board = *world.board;
    // Warm: every zone's paths found once, as the first release of a visit finds them.
    for (size_t zone = 0; zone < board.LandingZones().size(); ++zone) {
        for (int i = 0; i < 40; ++i) {
            board.SpawnBall(zone);
        }
    }
    auto ball = board.ActiveBalls.front();
    size_t zone = 0;
    long long allocations = 0;
    for (auto _ : state) {
        ball->GameplayTargetLandingZone = board.LandingZones()[zone].get();
        zone = (zone + 1) % board.LandingZones().size();
        const long long before = BenchSupport::allocations.load();
        ball->Initialize(board);
        allocations += BenchSupport::allocations.load() - before;
        benchmark::DoNotOptimize(ball->Initialized);
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BallSetUp)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
