// The level tool on one mid-game level: the solver on its rules model, and the play-throughs of the found
// sequence on the real engine (headless, manual clock, real physics) under travel play's and replay mode's
// effects, as the generator verifies a level.
#include "LevelTool/BoardRules.h"
#include "LevelTool/EnginePlayer.h"
#include "LevelTool/LevelFiles.h"
#include "LevelTool/LevelGenerator.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// Selects both the level file and the effects given to the rules, so the two stay matched in both
// benchmarks.
constexpr int MidGameLevel = 45;

std::filesystem::path LevelsDir() {
    return std::filesystem::path(ZIB_SOURCE_DIR) / "assets/LevelData";
}

void BM_SolveMidGameLevel(benchmark::State& state) {
    // Read before the loop, so file access and parsing stay out of the measured time.
    const auto level = LevelTool::ReadLevel(LevelsDir() / LevelTool::LevelFileName(MidGameLevel));
    for (auto _ : state) {
        // Starts at zero in each iteration and sums the solver's expanded count over the level's
        // boards; handing the sum to DoNotOptimize keeps the solving from being discarded as
        // unused.
        long effort = 0;
        for (const auto& board : level.Gameboards) {
            // Built inside the timed loop, so the result covers making the rules model as well as
            // solving it.
            const auto rules =
                LevelTool::BoardRules::FromModel(board, LevelTool::EffectsFor(MidGameLevel, board),
                                                 LevelTool::RulesConstants::FromConfiguration());
            const auto solution = LevelTool::Solve(rules, 200000);
            effort += solution.expanded;
        }
        benchmark::DoNotOptimize(effort);
    }
}
BENCHMARK(BM_SolveMidGameLevel)->Unit(benchmark::kMillisecond);

void BM_SolveAndVerifyMidGameLevel(benchmark::State& state) {
    const auto level = LevelTool::ReadLevel(LevelsDir() / LevelTool::LevelFileName(MidGameLevel));
    for (auto _ : state) {
        std::vector<LevelTool::Solution> solutions;
        for (const auto& board : level.Gameboards) {
            const auto rules =
                LevelTool::BoardRules::FromModel(board, LevelTool::EffectsFor(MidGameLevel, board),
                                                 LevelTool::RulesConstants::FromConfiguration());
            // Kept in board order, one solution per board, because Recorded receives the list
            // together with the level.
            solutions.push_back(LevelTool::Solve(rules, 200000));
        }
        const auto moves = LevelTool::LevelGenerator::Recorded(solutions, level);
        bool failed = false;
        for (auto schedule : LevelTool::Schedules) {
            // A new player for each schedule, so every play-through of the same moves begins with
            // its own player object.
            LevelTool::EnginePlayer player(1, schedule);
            const auto result = player.Play(level, moves);
            if (!result.completed) {
                state.SkipWithError(result.failure.c_str());
                // The break below leaves only the schedule loop; this flag then ends the benchmark
                // loop, which SkipWithError does not do by itself.
                failed = true;
                break;
            }
            // Assigned rather than added, so each schedule's counter shows the last iteration's
            // game time, not a sum over iterations.
            state.counters[std::string("game_seconds_") + LevelTool::NameOf(schedule)] = result.gameSeconds;
        }
        if (failed) {
            break;
        }
    }
}
BENCHMARK(BM_SolveAndVerifyMidGameLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
