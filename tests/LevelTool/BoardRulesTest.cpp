// The rules model of the level tool: the boards it refuses, and what it lets a move do.
#include "LevelTool/BoardRules.h"
#include "Scripts/Gameplay/Models/GameboardData.h"

#include <gtest/gtest.h>

namespace {

using LevelTool::BoardRules;
using LevelTool::InconsistentBoardError;
using ZiBPlatform::Gameplay::GameboardData;
using ZiBPlatform::Gameplay::GameboardModel;

// Builds a fresh model from JSON on each call, so a test may change its copy freely. The name
// matters because the refusal text quotes it.
GameboardModel Board(std::string_view json) {
    GameboardModel model;
    model.Name = "Board";
    model.SetupGameboardModel(GameboardData::FromJson(json));
    return model;
}

// One bar on two screws high on the left, two free holes high on the right.
constexpr const char* Consistent = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -2.2, "y": 2.75}}, {"Id": 1, "Position": {"x": -1.1, "y": 2.75}},
    {"Id": 2, "Position": {"x": 1.1, "y": 3.85}}, {"Id": 3, "Position": {"x": 2.2, "y": 3.85}}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": -1.65, "y": 2.75}, "Size": {"x": 1.7, "y": 0.6},
     "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.55, "y": 0}}, {"Position": {"x": 0.55, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -2.2, "y": 2.75}}, {"Position": {"x": -1.1, "y": 2.75}}]
})";

// Turns a refusal into its text and an accepted board into an empty string, so tests can compare
// both as strings. Any other exception passes through and fails the test.
std::string Faults(const GameboardModel& model) {
    try {
        BoardRules::FromModel(model, {});
    } catch (const InconsistentBoardError& e) {
        return e.what();
    }
    return {};
}

// Each case starts from the consistent board and spoils one thing, so the expected fault can be
// traced to that change. The untouched board is checked first, to show that the fault was not
// there before.
TEST(BoardRulesTest, AnInconsistentBoardIsRefusedWithTheFaultNamed) {
    struct Case {
        const char* what;
        std::function<void(GameboardModel&)> spoil;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a screw off its hole", [](GameboardModel& m) { m.Screws[1].Position.X = -1.0f; },
         "screw 1 at (-1.000, 2.750) is off its hole"},
        {"two plates overlapping in one layer",
         [](GameboardModel& m) {
             auto second = m.PhysicsPieces[0];
             // The bar is 1.7 wide, so a copy moved by 0.4 still shares 1.3 of its width with the
             // first. The copy keeps its layer, which makes the overlap a fault.
             second.Position.X += 0.4f;
             second.PhysicsPieceHoles.clear();
             m.PhysicsPieces.push_back(second);
         },
         "plates 0 and 1 overlap in layer 0"},
        {"a plate hole away from every board hole",
         [](GameboardModel& m) { m.PhysicsPieces[0].PhysicsPieceHoles[0].Position.X = -0.3f; },
         "its hole 0 at (-1.950, 2.750) is not within the snap distance"},
        {"a plate out of the camera's view", [](GameboardModel& m) { m.PhysicsPieces[0].Size.X = 3.0f; },
         "plate 0 reaches outside the camera's view"},
        {"a screw through a plate with no hole there",
         [](GameboardModel& m) { m.PhysicsPieces[0].PhysicsPieceHoles.pop_back(); },
         "screw 1 at (-1.100, 2.750) goes through plate 0, which has no hole there"},
    };
    EXPECT_EQ("", Faults(Board(Consistent)));
    // One change can bring about more than one fault, so the text is searched for the expected one
    // and not compared as a whole.
    for (const auto& c : cases) {
        auto model = Board(Consistent);
        c.spoil(model);
        const auto faults = Faults(model);
        EXPECT_NE(std::string::npos, faults.find("inconsistent board \"Board\"")) << c.what;
        EXPECT_NE(std::string::npos, faults.find(c.expected)) << c.what << ": " << faults;
    }
}

// The copy lies exactly on the first bar and its holes line up with the same two screws, so the
// layer is the only thing that keeps the plates from clashing.
TEST(BoardRulesTest, PlatesOfDifferentLayersMayOverlap) {
    auto model = Board(Consistent);
    auto second = model.PhysicsPieces[0];
    second.LayerIndex = 1;
    model.PhysicsPieces.push_back(second);
    EXPECT_EQ("", Faults(model));
}

// Follows the shortest solution by hand before asking the solver for it. The bar hangs on the
// screws in holes 0 and 1, so both have to come out before it can fall.
TEST(BoardRulesTest, TheSolverFindsTheShortestWayAndTheModelFollowsPinsAndCovers) {
    const auto rules = BoardRules::FromModel(Board(Consistent), {});
    // The plate count at the start is 1. It stays 1 after the first move, when one screw still
    // holds the bar, and drops to 0 after the second.
    EXPECT_EQ(1, rules.PlatesLeft(rules.Start()));
    // A screw taken out of the bar leaves it hanging from the other one, still on the board.
    const auto first = rules.Apply(rules.Start(), {0, 3});
    // The result is dereferenced below, so a refused move has to end the test here.
    ASSERT_TRUE(first);
    EXPECT_EQ(BoardRules::Swinging, BoardRules::StatusOf(*first, 0));
    // The hanging bar covers where it swings: the hole it left is no place for a screw now.
    EXPECT_FALSE(rules.Apply(*first, {1, 0}));
    const auto solution = LevelTool::Solve(rules, 1000);
    ASSERT_TRUE(solution.found);
    EXPECT_EQ(2u, solution.moves.size());
    // One entry for each move, holding the number of plates left after it.
    EXPECT_EQ((std::vector<int>{1, 0}), solution.platesLeft);
    EXPECT_GT(solution.expanded, 1);
}

// The bar is centred at -1.1 and is 2.8 wide, so it spans -2.5 to 0.3. Its own holes lie over
// board holes 0 and 1, at -2.2 and 0, while board hole 2, at -1.1, is under solid plate.
TEST(BoardRulesTest, AHoleUnderAPlateWithoutAHoleOfItsOwnThereIsBlockedUntilThePlateGoes) {
    // The bar lies over hole 2 with no hole there; hole 3 is free to the right.
    const auto rules = BoardRules::FromModel(Board(R"({
      "ScrewHoles": [
        {"Id": 0, "Position": {"x": -2.2, "y": 2.75}}, {"Id": 1, "Position": {"x": 0, "y": 2.75}},
        {"Id": 2, "Position": {"x": -1.1, "y": 2.75}}, {"Id": 3, "Position": {"x": 2.2, "y": 3.85}},
        {"Id": 4, "Position": {"x": 1.1, "y": 3.85}}
      ],
      "PhysicsPieces": [
        {"AddressableID": "Pieces/Box", "Position": {"x": -1.1, "y": 2.75}, "Size": {"x": 2.8, "y": 0.6},
         "FreeTorqueDirection": 1,
         "PhysicsPieceHoles": [{"Position": {"x": -1.1, "y": 0}}, {"Position": {"x": 1.1, "y": 0}}]}
      ],
      "Screws": [{"Position": {"x": -2.2, "y": 2.75}}, {"Position": {"x": 0, "y": 2.75}}]
    })"),
                                             {});
    // Both moves take the same screw from the same start, so only the target hole can explain the
    // different answers.
    EXPECT_FALSE(rules.Apply(rules.Start(), {0, 2}));
    EXPECT_TRUE(rules.Apply(rules.Start(), {0, 3}));
}

} // namespace
