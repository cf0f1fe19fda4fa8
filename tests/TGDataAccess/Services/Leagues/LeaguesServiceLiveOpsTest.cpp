/*
 * Checks challenge leagues, where opponents advance through a short list of levels with times
 * taken from puzzle statistics. The helpers make a definition, a statistics list and single rows;
 * some tests start from InitLeagueLiveOps, others assemble an instance by hand to control each
 * row. Covered are the length of the steps, the percentage by which groups deviate, opponent
 * moves, the separation of ties, ranking, a play by the user, and the lookup of statistics and
 * puzzle ids. Where chance decides, a test checks a range or compares two runs with equal seeds.
 */
#include "TGDataAccess/Services/Leagues/LeaguesFixture.h"

namespace LeaguesTests {
namespace {

using Platform::DateTime;
using Platform::Decimal;
using Platform::TimeSpan;
using TGDataAccess::Services::Leagues::StatisticsScore;
using Row = std::shared_ptr<L::LeagueInstanceUser>;

std::shared_ptr<L::LeagueDefinition> ChallengeDefinition(int levels, int minutes) {
    auto definition = std::make_shared<L::LeagueDefinition>();
    definition->Id = "hard";
    definition->Level = L::LeagueLevel::LiveOpsHardChallenge;
    definition->DurationType = L::DurationType::CustomMinutes;
    definition->DurationMinutes = minutes;
    definition->InstanceMaxPlayers = 50;
    definition->PerformanceRules = std::make_shared<L::PerformanceRules>();
    // Zero leaves the interval open, and InitLeagueLiveOps fills it in on this same object. A
    // definition that has been through it therefore no longer holds 0.
    definition->PerformanceRules->RefreshNonPlayingIntervalMinutes = 0;
    definition->PerformanceRules->MinTopXGames = levels;
    std::string list;
    for (int i = 1; i <= levels; ++i) {
        // The level ids are joined by semicolons with none in front: three levels give
        // LvL1;LvL2;LvL3. Their order in this text is the order of the challenge.
        list += (i > 1 ? ";" : "") + std::string("LvL") + std::to_string(i);
    }
    M::PropertyConditionFilter filter;
    filter.Condition = M::FilterCondition::inlist;
    filter.Value = list;
    definition->EligibilityFilters.push_back(filter);
    return definition;
}

StatisticsScore Stats(int levels, int seconds) {
    StatisticsScore stats;
    for (int i = 1; i <= levels; ++i) {
        // Each entry is one second longer than the one before, so a mixed-up index shows:
        // Stats(10, 60) runs from 61 for p1 to 70 for p10.
        stats.emplace_back("p" + std::to_string(i), seconds + i);
    }
    return stats;
}

Row MakeRow(std::string id, int s, int ss, L::GamePlayerType gpt = L::GamePlayerType::Fake) {
    auto row = std::make_shared<L::LeagueInstanceUser>();
    row->Id = std::move(id);
    row->S = s;
    row->SS = ss;
    row->Gpt = gpt;
    return row;
}

TEST_F(LeaguesTest, ThreeDayChallengeOfTenLevelsGets324MinuteSteps) {
    const auto now = Utc(2025, 1, 15, 10);
    auto definition = ChallengeDefinition(10, 4320);
    auto instance =
        service->InitLeagueLiveOps(Player(), Opponents(49), Stats(10, 60), definition, now, false).Result();
    // Ten games in 4320 minutes leave 432 minutes each, and 324 is three quarters of that. The
    // league then has room for 13 whole steps, as 4320 / 324 is about 13.3.
    EXPECT_EQ(324, definition->PerformanceRules->RefreshNonPlayingIntervalMinutes);
    // The instance holds the very definition that was passed in, not a copy, so the interval
    // written during the start is visible through both.
    EXPECT_EQ(instance->LeagueDefinition, definition);
    EXPECT_EQ(13, instance->ScoringStatus->MaxNonPlayingSteps);
    EXPECT_EQ(30, instance->ScoringStatus->AvgIncrementPointsForTopX);
    EXPECT_EQ(LeaguesService::GetPointsInStatsInterval(1, 10, Stats(10, 60)),
              instance->ScoringStatus->MinTopXPoints);
    EXPECT_EQ(20, service->GetBaseIncrementPercentage(*instance));

    // A league too short for its games still steps once a minute.
    auto tiny = ChallengeDefinition(10, 5);
    service->InitLeagueLiveOps(Player(), Opponents(49), Stats(10, 60), tiny, now, false).Result();
    EXPECT_EQ(1, tiny->PerformanceRules->RefreshNonPlayingIntervalMinutes);
}

TEST_F(LeaguesTest, PercentageDeviationByGroupAndStep) {
    const auto now = Utc(2025, 1, 15, 10);
    auto instance = service
                        ->InitLeagueLiveOps(Player(), Opponents(49), Stats(10, 60),
                                            ChallengeDefinition(10, 4320), now, false)
                        .Result();
    // Expected percentages for a base of 20, one per group. They hold while the group rule applies
    // to the current step.
    const std::vector<std::pair<L::PerformanceGroup, int>> cases = {
        {L::PerformanceGroup::UserGroup, 15},
        {L::PerformanceGroup::UserChallenger, 14},
        {L::PerformanceGroup::BottomCompetitor, 12},
        {L::PerformanceGroup::BottomCompetitorChallengers, 11},
        {L::PerformanceGroup::TopCompetitorChallengers, 17},
        {L::PerformanceGroup::TopCompetitor, 19},
        {L::PerformanceGroup::User, 1},
    };
    for (const auto& [group, expected] : cases) {
        instance->ScoringStatus->LastNonPlayingStepProcessed = 0;
        EXPECT_EQ(expected,
                  service->GetPerformanceGroupScorePercentageDeviation(group, *instance, 20, false));
        // At step 7 the rule does not apply, and each of these groups gets the same 9. Passing
        // true as the last argument brings the group's own value back whatever the step.
        instance->ScoringStatus->LastNonPlayingStepProcessed =
            7; // past the first six and not a multiple of 4
        EXPECT_EQ(9, service->GetPerformanceGroupScorePercentageDeviation(group, *instance, 20, false));
        EXPECT_EQ(expected, service->GetPerformanceGroupScorePercentageDeviation(group, *instance, 20, true));
    }
    // For None the value is drawn at random, so the test makes 200 draws and checks the limits 12
    // and 18 instead of one number.
    for (int i = 0; i < 200; ++i) {
        const int p = service->GetPerformanceGroupScorePercentageDeviation(L::PerformanceGroup::None,
                                                                           *instance, 20, true);
        EXPECT_GE(p, 12);
        EXPECT_LE(p, 18);
    }
}

TEST_F(LeaguesTest, OpponentMovesTakeTheStatisticShiftedAndStopAtTheLastLevel) {
    auto instance = std::make_shared<L::LeagueInstance>();
    // Three levels match the three statistics below. The row done already stands at 3 and has
    // nowhere left to go, so the calls must leave it alone.
    instance->LeagueDefinition = ChallengeDefinition(3, 4320);
    instance->ScoringStatus = std::make_shared<L::ScoringStatus>();
    auto fresh = MakeRow("fresh", 0, 0);
    auto done = MakeRow("done", 3, 500);
    fresh->Pg = L::PerformanceGroup::TopCompetitor;
    done->Pg = L::PerformanceGroup::TopCompetitor;
    instance->Users = {fresh, done};
    const StatisticsScore stats = {{"p1", 100}, {"p2", 200}, {"p3", 300}};
    // On a play the direction stays +1: 100 + 19 % of it, less 1 to 10 seconds.
    service->UpdateLiveOpsScoresForPerformanceGroup(L::PerformanceGroup::TopCompetitor, *instance,
                                                    Utc(2025, 1, 15), 20, stats, true, 0, Decimal(1), -1);
    EXPECT_EQ(1, fresh->S);
    EXPECT_GE(fresh->SS, 119 - 10);
    EXPECT_LE(fresh->SS, 119 - 1);
    EXPECT_EQ(3, done->S);
    EXPECT_EQ(500, done->SS);
    // The value is kept because the next move adds to it. The second statistic, 200 plus 19 %, is
    // 238, and the checks look at the difference between the two moves, less 1 to 5 seconds.
    const int first = fresh->SS;
    service->UpdateLiveOpsScoresForPerformanceGroup(L::PerformanceGroup::TopCompetitor, *instance,
                                                    Utc(2025, 1, 15), 20, stats, true, 0, Decimal(1), -1);
    EXPECT_EQ(2, fresh->S);
    EXPECT_GE(fresh->SS - first, 238 - 5);
    EXPECT_LE(fresh->SS - first, 238 - 1);
}

TEST_F(LeaguesTest, EqualFirstLevelTimesAreSeparated) {
    auto instance = std::make_shared<L::LeagueInstance>();
    instance->LeagueDefinition = ChallengeDefinition(3, 4320);
    instance->ScoringStatus = std::make_shared<L::ScoringStatus>();
    // Rows whose LSUs equals this step number count as having moved in it. That holds for a, b and
    // player-1 but not for c.
    instance->ScoringStatus->LastNonPlayingStepProcessed = 3;
    auto a = MakeRow("a", 1, 15);
    auto b = MakeRow("b", 1, 15);
    auto c = MakeRow("c", 1, 15);
    auto player = MakeRow("player-1", 1, 15, L::GamePlayerType::User);
    a->LSUs = 3;
    b->LSUs = 3;
    c->LSUs = 1;
    player->LSUs = 3;
    instance->Users = {a, b, c, player};
    service->SeparateEqualFirstLevelTimes(*instance);
    // The ones that moved this step get 4 to 9 more seconds until no two neighbours tie.
    EXPECT_EQ(15, c->SS);
    // The player's row has the current step number as well, yet keeps its 15: the user's own time
    // is not altered to break a tie.
    EXPECT_EQ(15, player->SS);
    EXPECT_NE(a->SS, b->SS);
    for (const auto& row : {a, b}) {
        // Chance decides which of a and b gets the extra seconds, and one of them may keep 15. A
        // row that did change must have gained at least 4.
        if (row->SS != 15) {
            EXPECT_GE(row->SS, 15 + 4);
        }
    }
}

TEST_F(LeaguesTest, PlayerWithMoreLevelsOrLessTimeRanksHigher) {
    auto instance = std::make_shared<L::LeagueInstance>();
    // The row two has the lowest SS of the three but a smaller S, so it must end last: SS decides
    // just between rows of equal S, here 600 before 601.
    instance->Users = {MakeRow("two", 2, 10), MakeRow("slow", 3, 601),
                       MakeRow("player-1", 3, 600, L::GamePlayerType::User)};
    instance->OrderLeaderboard();
    EXPECT_EQ(0, instance->GetLeagueInstancePlayerPosition("player-1"));
    EXPECT_EQ("slow", instance->Users[1]->Id);
}

TEST_F(LeaguesTest, LiveOpPlayCountsTheLevelAndIgnoresTheMultiplier) {
    const auto now = Utc(2025, 1, 15, 10);
    // Each run sets the seeds again and uses a service, an instance and a definition of its own,
    // so the multiplier is the one thing that differs between the two.
    auto run = [&](Decimal multiplier) {
        Platform::GuidSource::SetCurrent(std::make_shared<SeededGuidSource>(5));
        Platform::RandomSource::SetSeed(3);
        LeaguesService fresh;
        auto instance = fresh
                            .InitLeagueLiveOps(Player(), Opponents(49), Stats(10, 60),
                                               ChallengeDefinition(10, 4320), now, false)
                            .Result();
        fresh
            .UserPlayedLiveOps(Player(), instance, Stats(10, 60), 1, 75, now + TimeSpan::FromHours(11),
                               multiplier)
            .Result();
        // The text lists the rows in leaderboard order, so a change of rank shows up as well as a
        // change of value.
        std::string text;
        for (const auto& row : instance->Users) {
            text += row->Id + ":" + std::to_string(row->S) + "/" + std::to_string(row->SS) + " ";
        }
        return std::make_pair(instance, text);
    };
    const auto [one, oneText] = run(Decimal(1));
    const auto [two, twoText] = run(Decimal(2));
    EXPECT_EQ(oneText, twoText);
    const auto player = one->GetLeagueInstancePlayer("player-1");
    // The player gets exactly 1 and 75, the seconds passed to the play; a multiplier of 2 in the
    // other run leads to the same text.
    EXPECT_EQ(1, player->S);
    EXPECT_EQ(75, player->SS);
    EXPECT_EQ(1, player->Gp);
    // The play also brings the league's steps up to date: 11 hours are 660 minutes, and 660 / 324
    // gives two whole steps.
    EXPECT_EQ(2, one->ScoringStatus->LastNonPlayingStepProcessed);
}

TEST_F(LeaguesTest, StatisticsAndPuzzleIdListsForChallenges) {
    std::vector<M::ZIB::ZIBPuzzleStatistics> statistics(3);
    statistics[0].Id = "b";
    statistics[0].Avg = 1;
    statistics[0].Recommended = 10;
    statistics[1].Id = "x";
    statistics[2].Id = "a";
    statistics[2].Avg = 2;
    statistics[2].Recommended = 20;
    // With a list of ids the result follows the list, a before b, although the statistics hold b
    // first, and x is left out. The last argument names the field to read.
    const auto ordered =
        service->GetRelevantScoreForLiveOps(statistics, std::vector<std::string>{"a", "b"}, "Recommended")
            .Result();
    EXPECT_EQ((StatisticsScore{{"a", 20}, {"b", 10}}), ordered);
    // Without a list the statistics keep their own order and none is dropped; x, whose average was
    // not set, appears with 0.
    const auto all = service->GetRelevantScoreForLiveOps(statistics, std::nullopt, "Avg").Result();
    EXPECT_EQ((StatisticsScore{{"b", 1}, {"x", 0}, {"a", 2}}), all);

    auto definition = ChallengeDefinition(5, 4320); // lists LvL1 .. LvL5
    std::vector<std::shared_ptr<M::ZIB::ZIBLevelSettings>> levels;
    // The levels are added from 5 down to 1, so the ascending result below can come from the
    // definition's list but not from the order of this vector.
    for (int i = 5; i >= 1; --i) {
        auto level = std::make_shared<M::ZIB::ZIBLevelSettings>();
        level->Id = "LvL" + std::to_string(i);
        auto puzzle = std::make_shared<M::ZIB::ZIBPuzzleSettings>();
        puzzle->Id = "puzzle-" + std::to_string(i);
        level->ZIBPuzzlesSettings = std::vector<std::shared_ptr<M::ZIB::ZIBPuzzleSettings>>{puzzle};
        levels.push_back(level);
    }
    const auto ids = service->GetPuzzleIdsFromLevelsInOrderForLiveOps(levels, *definition).Result();
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ((std::vector<std::string>{"puzzle-1", "puzzle-2", "puzzle-3", "puzzle-4", "puzzle-5"}), *ids);

    // Five listed levels of which only four have a puzzle id give nothing.
    (*levels[0]->ZIBPuzzlesSettings)[0]->Id = " ";
    EXPECT_FALSE(service->GetPuzzleIdsFromLevelsInOrderForLiveOps(levels, *definition).Result().has_value());
    // A level without any puzzle fails.
    levels[1]->ZIBPuzzlesSettings.reset();
    EXPECT_TRUE(service->GetPuzzleIdsFromLevelsInOrderForLiveOps(levels, *definition).IsFaulted());
    // Without a filter there is no list of levels to follow, and the result is again empty and not
    // a failure.
    definition->EligibilityFilters.clear();
    EXPECT_FALSE(service->GetPuzzleIdsFromLevelsInOrderForLiveOps({}, *definition).Result().has_value());
}

} // namespace
} // namespace LeaguesTests
