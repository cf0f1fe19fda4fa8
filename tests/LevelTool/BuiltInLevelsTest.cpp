// Every built-in level is won on the real engine by its recorded sequence: taps on the screw and the hole
// through the touch screen, real physics, the recorded seed, a level at a time on the manual clock, under
// travel play's effects and under replay mode's, which schedules them by the replay level.
#include "LevelTool/LevelFiles.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

using LevelTool::Schedule;

struct Range {
    int first;
    int last;
    Schedule schedule;
};

class BuiltInLevels : public ::testing::TestWithParam<Range> {};

TEST_P(BuiltInLevels, EveryLevelIsCompletedByItsRecordedSequence) {
    const std::filesystem::path levels = ZIB_BUILT_IN_LEVELS_DIR;
    const std::filesystem::path solutions = ZIB_LEVEL_SOLUTIONS_DIR;
    for (int n = GetParam().first; n <= GetParam().last; ++n) {
        std::string line;
        const auto result = LevelTool::ReplayLevel(levels, solutions, n, GetParam().schedule, line);
        EXPECT_TRUE(result.completed) << line;
        EXPECT_GT(result.moves, 0) << line;
    }
}

// Split so that each ctest entry stays short under the sanitizers.
INSTANTIATE_TEST_SUITE_P(Levels, BuiltInLevels,
                         ::testing::Values(Range{1, 30, Schedule::Travel}, Range{31, 60, Schedule::Travel},
                                           Range{61, 90, Schedule::Travel}, Range{1, 30, Schedule::Replay},
                                           Range{31, 60, Schedule::Replay}, Range{61, 90, Schedule::Replay}),
                         [](const auto& info) {
                             return "From" + std::to_string(info.param.first) + "To" +
                                    std::to_string(info.param.last) +
                                    (info.param.schedule == Schedule::Replay ? "Replay" : "Travel");
                         });

// Replay mode takes the replay level's number as the schedule's index, travel play the level's number less
// one: the same built-in level meets the wind or the quake under one and not the other.
TEST(BuiltInLevelSet, TheEngineRunsTheEffectsTheToolProvesEachScheduleUnder) {
    struct Case {
        int level;
        Schedule schedule;
        bool wind;
        bool earthquake;
    };
    const std::vector<Case> cases = {
        {14, Schedule::Travel, false, false}, {14, Schedule::Replay, true, false},
        {15, Schedule::Travel, true, false},  {15, Schedule::Replay, false, false},
        {18, Schedule::Replay, false, true},  {19, Schedule::Travel, false, true},
    };
    const std::filesystem::path levels = ZIB_BUILT_IN_LEVELS_DIR;
    const std::filesystem::path solutions = ZIB_LEVEL_SOLUTIONS_DIR;
    for (const auto& c : cases) {
        const auto where = std::to_string(c.level) + " " + LevelTool::NameOf(c.schedule);
        const auto level = LevelTool::ReadLevel(levels / LevelTool::LevelFileName(c.level));
        const auto expected = LevelTool::EffectsFor(c.level, level.Gameboards.at(0), c.schedule);
        EXPECT_EQ(c.wind, expected.wind) << where;
        EXPECT_EQ(c.earthquake, expected.earthquake) << where;
        std::string line;
        const auto result = LevelTool::ReplayLevel(levels, solutions, c.level, c.schedule, line);
        ASSERT_FALSE(result.effects.empty()) << line;
        EXPECT_EQ(c.wind, result.effects[0].wind) << line;
        EXPECT_EQ(c.earthquake, result.effects[0].earthquake) << line;
    }
}

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The set is made only by the tool: the manifest's options make the committed files again, level by level
// (the first five here, where it is quick).
TEST(BuiltInLevelSet, TheManifestsOptionsMakeTheCommittedLevelsAgain) {
    const std::filesystem::path levels = ZIB_BUILT_IN_LEVELS_DIR;
    const std::filesystem::path solutions = ZIB_LEVEL_SOLUTIONS_DIR;
    const auto manifest = LevelTool::ReadManifest(solutions.parent_path() / "manifest.json");
    const LevelTool::LevelGenerator generator(manifest.Options);
    const TestSupport::TempDataFolder made;
    for (int n = 1; n <= 5; ++n) {
        const auto level = generator.MakeLevel(n, [](const std::string&) {});
        ASSERT_TRUE(level) << n;
        LevelTool::WriteLevel(made.Path(), made.Path() + "/solutions", *level, manifest.Options.ReplaySeed);
        const auto name = LevelTool::LevelFileName(n);
        EXPECT_EQ(Text(levels / name), Text(std::filesystem::path(made.Path()) / name)) << n;
        EXPECT_EQ(Text(solutions / name), Text(std::filesystem::path(made.Path()) / "solutions" / name)) << n;
    }
}

TEST(BuiltInLevelSet, NinetyLevelsNumberedInOrderWithOneOrTwoBoardsAndAnEasyStart) {
    const std::filesystem::path levels = ZIB_BUILT_IN_LEVELS_DIR;
    const std::filesystem::path solutions = ZIB_LEVEL_SOLUTIONS_DIR;
    int previousBoards = 1;
    for (int n = 1; n <= 90; ++n) {
        const auto level = LevelTool::ReadLevel(levels / LevelTool::LevelFileName(n));
        const auto solution = LevelTool::ReadSolution(solutions / LevelTool::LevelFileName(n));
        EXPECT_EQ(n, level.LevelNumber);
        EXPECT_FALSE(level.Id.has_value()) << n;
        ASSERT_EQ(level.Gameboards.size(), solution.Boards.size()) << n;
        EXPECT_LE(level.Gameboards.size(), 2u) << n;
        EXPECT_GE(static_cast<int>(level.Gameboards.size()), previousBoards) << n;
        previousBoards = static_cast<int>(level.Gameboards.size());
        for (const auto& board : solution.Boards) {
            EXPECT_EQ(board.ShortestLength, static_cast<int>(board.Moves.size())) << n;
            EXPECT_GT(board.SolverEffort, 0) << n;
        }
    }
    const auto first = LevelTool::ReadSolution(solutions / LevelTool::LevelFileName(1));
    EXPECT_LE(first.Boards.at(0).ShortestLength, 3);
}

// The set is ordered so that it gets harder: the mean difficulty of each run of ten levels is above that of
// the run before, to the last, and no level is easier than the first.
TEST(BuiltInLevelSet, DifficultyGrowsTenLevelsAtATimeFromTheEasiestFirstLevel) {
    const std::filesystem::path solutions = ZIB_LEVEL_SOLUTIONS_DIR;
    std::vector<double> difficulty;
    for (int n = 1; n <= 90; ++n) {
        difficulty.push_back(LevelTool::ReadSolution(solutions / LevelTool::LevelFileName(n)).Difficulty);
    }
    EXPECT_EQ(difficulty.front(), *std::min_element(difficulty.begin(), difficulty.end()));
    double previous = 0;
    for (std::size_t band = 0; band < 9; ++band) {
        const auto from = difficulty.begin() + static_cast<std::ptrdiff_t>(band * 10);
        const double mean = std::accumulate(from, from + 10, 0.0) / 10.0;
        EXPECT_GT(mean, previous) << "levels " << band * 10 + 1 << " to " << band * 10 + 10;
        previous = mean;
    }
}

} // namespace
