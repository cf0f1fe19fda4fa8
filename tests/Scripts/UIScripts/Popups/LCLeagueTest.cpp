/*
 * Checks two static calculations behind the league page: where the player's row goes on the board
 * as it stood before the level, and how a number of points becomes an icon rate. Both are called
 * with plain data, so no popup or event bus is set up here. Small helpers turn id and score pairs
 * into user records and turn the resulting board back into strings that can be compared whole.
 */
#include "Scripts/UIScripts/Popups/LevelComplete/LCLeague.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ZiBPlatform::UI::Popups::LCLeague;
using User = TGDataAccess::Models::League::LeagueInstanceUser;

std::vector<LCLeague::UserPtr> Users(const std::vector<std::pair<std::string, int>>& rows) {
    std::vector<LCLeague::UserPtr> users;
    for (const auto& [id, score] : rows) {
        auto user = std::make_shared<User>();
        user->Id = id;
        user->Un = "name-" + id;
        user->S = score;
        users.push_back(user);
    }
    return users;
}

std::vector<std::string> Order(const std::vector<LCLeague::UserPtr>& users) {
    std::vector<std::string> ids;
    for (const auto& user : users) {
        // Id and score share one string, so a single comparison catches both a row in the wrong
        // place and a row with the wrong score.
        ids.push_back(user->Id + ":" + std::to_string(user->S));
    }
    return ids;
}

// The league's users in their current order (the player with the level's points already added), and the
// player's score before the level: the board as it stood, and the ranks then and now.
TEST(LCLeagueBoard, ThePlayerStandsAtTheLastKnownScoreAfterEveryoneWithAtLeastThat) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> now;
        int last;
        std::vector<std::string> before;
        int previous;
        int next;
    };
    const std::vector<Case> cases = {
        {"a climb of one",
         {{"a", 300}, {"me", 250}, {"b", 200}, {"c", 100}},
         150,
         {"a:300", "b:200", "me:150", "c:100"},
         2,
         1},
        {"the same rank", {{"a", 300}, {"me", 200}, {"b", 100}}, 180, {"a:300", "me:180", "b:100"}, 1, 1},
        {"a tie puts the player after", {{"me", 210}, {"a", 200}}, 200, {"a:200", "me:200"}, 1, 0},
        {"from last to first", {{"me", 500}, {"a", 400}, {"b", 300}}, 0, {"a:400", "b:300", "me:0"}, 2, 0},
        {"alone", {{"me", 20}}, 0, {"me:0"}, 0, 0},
    };
    for (const auto& c : cases) {
        // In the first case, taking "me" out leaves 300, 200 and 100; a last score of 150 goes in
        // below 200, at index 2, while the current list has the player at index 1.
        const auto board = LCLeague::BuildBoardBeforeLevel(Users(c.now), "me", c.last);
        EXPECT_EQ(c.before, Order(board.Users)) << c.what;
        EXPECT_EQ(c.previous, board.PreviousPlayerIndex) << c.what;
        EXPECT_EQ(c.next, board.NewPlayerIndex) << c.what;
        ASSERT_TRUE(board.OriginalPlayer) << c.what;
        // `next` is also the player's index in `now`, so that row supplies the expected score: 250
        // in the first case, although the board shows the player at 150.
        EXPECT_EQ(c.now[static_cast<std::size_t>(c.next)].second, board.OriginalPlayer->S)
            << c.what << ": the league's own record, with the new score";
    }
}

TEST(LCLeagueBoard, AMissingPlayerLeavesTheOpponentsAsTheyAre) {
    const auto board = LCLeague::BuildBoardBeforeLevel(Users({{"a", 30}, {"b", 20}}), "me", 10);
    EXPECT_EQ((std::vector<std::string>{"a:30", "b:20"}), Order(board.Users));
    EXPECT_FALSE(board.OriginalPlayer);
    const auto copy = LCLeague::BuildBoardBeforeLevel(Users({{"me", 40}}), "me", 10);
    EXPECT_EQ("name-me", copy.Users.front()->Un) << "the rows are copies with the shown fields";
}

TEST(LCLeagueIcons, TheRateFollowsThePointsWithinFiveToEleven) {
    // The 60 and 95 rows fit 1 + points / 10, giving 7 and 10.5. By the same formula 30 would give
    // 4 and 200 would give 21, which the limits turn into 5 and 11.
    const std::vector<std::pair<int, float>> cases = {
        {200, 11.0f}, {30, 5.0f}, {95, 10.5f}, {0, 5.0f}, {60, 7.0f}};
    for (const auto& [points, rate] : cases) {
        EXPECT_FLOAT_EQ(rate, LCLeague::IconRate(points)) << points;
    }
}

} // namespace
