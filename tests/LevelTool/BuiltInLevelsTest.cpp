// Every built-in level is won on the real engine by its recorded sequence: taps on the screw and the hole
// through the touch screen, real physics, the recorded seed, a level at a time on the manual clock.
#include "LevelTool/LevelFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <vector>

namespace {

struct Range {
    int first;
    int last;
};

class BuiltInLevels : public ::testing::TestWithParam<Range> {};

TEST_P(BuiltInLevels, EveryLevelIsCompletedByItsRecordedSequence) {
    const std::filesystem::path levels = ZIB_BUILT_IN_LEVELS_DIR;
    const std::filesystem::path solutions = ZIB_LEVEL_SOLUTIONS_DIR;
    for (int n = GetParam().first; n <= GetParam().last; ++n) {
        std::string line;
        const auto result = LevelTool::ReplayLevel(levels, solutions, n, line);
        EXPECT_TRUE(result.completed) << line;
        EXPECT_GT(result.moves, 0) << line;
    }
}

// Split so that each ctest entry stays short under the sanitizers.
INSTANTIATE_TEST_SUITE_P(Levels, BuiltInLevels, ::testing::Values(Range{1, 30}, Range{31, 60}, Range{61, 90}),
                         [](const auto& info) {
                             return "From" + std::to_string(info.param.first) + "To" +
                                    std::to_string(info.param.last);
                         });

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

// The set is ordered so that it gets harder: the mean difficulty of each run of ten levels is at least that
// of the run before, and no level is easier than the first.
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
        EXPECT_GE(mean, previous) << "levels " << band * 10 + 1 << " to " << band * 10 + 10;
        previous = mean;
    }
}

} // namespace
