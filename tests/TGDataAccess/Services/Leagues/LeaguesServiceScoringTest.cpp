/*
 * Checks how scores in a weekly league change through visits, plays and rebalancing. A visit
 * applies the hourly steps that have come due, while a play adds the player's points and may let
 * opponents react. Tests either start from InitLeague or fill the instance from HandMade with
 * chosen rows, so that the expected gains can be worked out exactly. Many comparisons use the text
 * from Scores, which holds the rows in leaderboard order. The counters in ScoringStatus carry the
 * progress from one call to the next, so the order of calls within a test matters.
 */
#include "TGDataAccess/Services/Leagues/LeaguesFixture.h"

#include <climits>
#include <functional>
#include <sstream>

namespace LeaguesTests {
namespace {

using Platform::DateTime;
using Platform::Decimal;
using Platform::TimeSpan;
using Row = std::shared_ptr<L::LeagueInstanceUser>;

Row MakeRow(std::string id, int s, L::PerformanceGroup pg = L::PerformanceGroup::None,
            L::GamePlayerType gpt = L::GamePlayerType::Fake) {
    auto row = std::make_shared<L::LeagueInstanceUser>();
    row->Id = std::move(id);
    row->S = s;
    row->Pg = pg;
    row->Gpt = gpt;
    return row;
}

// A hand-made league with a one-hour step clock from `start`.
std::shared_ptr<L::LeagueInstance> HandMade(DateTime start, int steps) {
    // The instance starts without rows and does not pass through InitLeague, so no groups or
    // scores are dealt out by chance. The caller adds the rows, highest score first.
    auto instance = std::make_shared<L::LeagueInstance>();
    instance->LeagueDefinition = WeeklyDefinition();
    instance->StartDate = start;
    instance->EndDate = start + TimeSpan::FromHours(steps);
    instance->ScoringStatus = std::make_shared<L::ScoringStatus>();
    // One step per hour makes the number of steps equal to the length in hours. The end date and
    // this limit come from the same argument and must agree.
    instance->ScoringStatus->MaxNonPlayingSteps = steps;
    return instance;
}

std::string Scores(const L::LeagueInstance& instance) {
    std::ostringstream out;
    for (const auto& row : instance.Users) {
        out << row->Id << '=' << row->S << ' ';
    }
    return out.str();
}

TEST_F(LeaguesTest, VisitsApplyTheDueStepsOnceAndTheRestAfterTheEnd) {
    const auto start = Utc(2025, 1, 13, 8);
    auto instance =
        service->InitLeague(Player(), Opponents(98), TenThemes(), WeeklyDefinition(), start, false).Result();
    EXPECT_EQ(0, instance->ScoringStatus->LastNonPlayingStepProcessed);

    // With hourly steps, 150 minutes make two whole steps; the half that is left over does not
    // count yet.
    auto at = start + TimeSpan::FromMinutes(150); // two and a half steps
    service->UserVisit(Player(), instance, at, false, Decimal(1)).Result();
    EXPECT_EQ(2, instance->ScoringStatus->LastNonPlayingStepProcessed);
    const auto order = Scores(*instance);
    // A second visit at the same moment finds the counter already at 2, so no step is due and no
    // row may move.
    service->UserVisit(Player(), instance, at, false, Decimal(1)).Result();
    EXPECT_EQ(order, Scores(*instance));

    // Five hours after the end the visit still applies steps 3 to 168 and stops there, as 7 × 24
    // is the last step of the week. Time past the end adds none.
    service->UserVisit(Player(), instance, instance->EndDate + TimeSpan::FromHours(5), false, Decimal(1))
        .Result();
    EXPECT_EQ(168, instance->ScoringStatus->LastNonPlayingStepProcessed);
    const auto ended = Scores(*instance);
    // With the counter at its last value, a still later visit has nothing left to apply.
    service->UserVisit(Player(), instance, instance->EndDate + TimeSpan::FromHours(9), false, Decimal(1))
        .Result();
    EXPECT_EQ(ended, Scores(*instance));

    auto missing = Player();
    missing.Id = "someone-else";
    // The league above has ended with no steps left, so the check of an unknown user gets a new
    // league in which three steps are due.
    auto fresh =
        service->InitLeague(Player(), Opponents(98), TenThemes(), WeeklyDefinition(), start, false).Result();
    EXPECT_TRUE(
        service->UserVisit(missing, fresh, start + TimeSpan::FromHours(3), false, Decimal(1)).IsFaulted());
}

TEST_F(LeaguesTest, VisitMovesGroupsByTheirMultipliersAndKeepsUserGroupStillEarly) {
    const auto start = Utc(2025, 1, 13, 8);
    auto definition = WeeklyDefinition();
    auto instance =
        service->InitLeague(Player(), Opponents(98), TenThemes(), definition, start, false).Result();
    // Base points: the average increment 34 rounds to 30, capped to the visit's 20.
    instance->ScoringStatus->AvgIncrementPointsForTopX = 34;
    service->UserVisit(Player(), instance, start + TimeSpan::FromHours(2), false, Decimal(2)).Result();
    for (const auto& row : instance->Users) {
        if (row->Pg == L::PerformanceGroup::UserGroup || row->Pg == L::PerformanceGroup::User) {
            EXPECT_EQ(0, row->S) << row->Id;
        }
        // Every gain is base 20 times a group multiplier times the external multiplier 2.
        EXPECT_EQ(0, row->S % 40) << row->Id;
    }
    int top = 0;
    for (const auto& row : instance->Users) {
        if (row->Pg == L::PerformanceGroup::TopCompetitor && row->S > 0) {
            EXPECT_EQ(0, row->S % 160) << row->Id; // base 20 × group 4 × multiplier 2
            ++top;
        }
    }
    // Without this count the checks on the top group would also hold if none of its rows had
    // moved.
    EXPECT_GT(top, 0);
}

TEST_F(LeaguesTest, FirstStepOfAVisitMovesNobodyOnceThePlayerPlayedEnough) {
    const auto start = Utc(2025, 1, 13, 8);
    auto definition = WeeklyDefinition();
    // With a threshold of 0 the player counts as having played enough before the first game, which
    // brings in the rule under test.
    definition->PerformanceRules->MinTopXGames = 0;
    auto instance =
        service->InitLeague(Player(), Opponents(98), TenThemes(), definition, start, false).Result();
    instance->ScoringStatus->AvgIncrementPointsForTopX = 20;
    service->UserVisit(Player(), instance, start + TimeSpan::FromHours(1), false, Decimal(1)).Result();
    for (const auto& row : instance->Users) {
        EXPECT_EQ(0, row->S) << row->Id;
    }
    // One more hour is one more step, and it is again the first of its visit, so the scores still
    // stand at 0. Single-step visits would go on like this.
    service->UserVisit(Player(), instance, start + TimeSpan::FromHours(2), false, Decimal(1)).Result();
    for (const auto& row : instance->Users) {
        EXPECT_EQ(0, row->S) << row->Id;
    }
    // From hour 2 to hour 4 two steps are due. The first is passed over as before, and the second
    // moves rows.
    service->UserVisit(Player(), instance, start + TimeSpan::FromHours(4), false, Decimal(1)).Result();
    int moved = 0;
    for (const auto& row : instance->Users) {
        moved += row->S > 0 ? 1 : 0;
    }
    EXPECT_GT(moved, 0);
}

TEST_F(LeaguesTest, GroupMultiplierFollowsTheStepRule) {
    auto instance = HandMade(Utc(2025, 1, 13), 168);
    struct Case {
        int first, each, step;
        bool applies;
    };
    // The rule applies to steps below first and to multiples of each, counted from step 0 and not
    // from first: with 6 and 4, step 8 qualifies and step 6 does not. An each of 0 switches the
    // second part off, where a plain remainder would divide by zero. With -1 the remainder of 9 is
    // 0, so the rule applies.
    const std::vector<Case> cases = {
        {6, 4, 0, true},  {6, 4, 5, true},  {6, 4, 6, false}, {6, 4, 7, false}, {6, 4, 8, true},
        {6, 4, 12, true}, {6, 0, 6, false}, {6, 0, 0, true},  {0, -1, 9, true},
    };
    for (const auto& c : cases) {
        instance->LeagueDefinition->PerformanceRules->UseGroupPerfomanceMultiplierForFirstXSteps = c.first;
        instance->LeagueDefinition->PerformanceRules->UseGroupPerfomanceMultiplierAfterEachXStepsAfter =
            c.each;
        instance->ScoringStatus->LastNonPlayingStepProcessed = c.step;
        const int m =
            service->GetPerformanceGroupScoreMultiplier(L::PerformanceGroup::TopCompetitor, *instance, false);
        EXPECT_EQ(c.applies ? 4 : 1, m) << c.first << ' ' << c.each << ' ' << c.step;
        // The last argument forces the group's multiplier, 4 for the top group, at steps where the
        // rule would give 1.
        EXPECT_EQ(4, service->GetPerformanceGroupScoreMultiplier(L::PerformanceGroup::TopCompetitor,
                                                                 *instance, true));
    }
}

TEST_F(LeaguesTest, OpponentsBasePointsOnPlay) {
    auto instance = HandMade(Utc(2025, 1, 13), 168);
    auto& rules = *instance->LeagueDefinition->PerformanceRules;
    instance->ScoringStatus->AvgIncrementPointsForTopX = 38; // rounds to 40
    struct Case {
        bool force;
        bool allowLower;
        int level; // the next level is worth 20 after level 2, 60 after level 5
        int expected;
    };
    // After level 5 the next level's 60 lies above the rounded average, so 40 is the answer
    // whether or not lower scores are allowed. After level 2 its 20 lies below: the result is 20,
    // or 10 once lower scores are allowed or forced.
    const std::vector<Case> cases = {
        {true, true, 2, 10},  {false, true, 2, 10},  {false, false, 2, 20},
        {false, true, 5, 40}, {false, false, 5, 40},
    };
    for (const auto& c : cases) {
        rules.ForceScoresUnderAvgIncrementPointsForTopX = c.force;
        rules.AllowScoresUnderAvgIncrementPointsForTopX = c.allowLower;
        EXPECT_EQ(c.expected,
                  service->GetOpponetsBaseScorePoints(*instance, TenThemes(), c.level, Decimal(1)))
            << c.force << c.allowLower << c.level;
    }
}

TEST_F(LeaguesTest, PlayAddsPointsAndOnlyRowsAboveReactWithTruncatedMultiplier) {
    const auto start = Utc(2025, 1, 13, 8);
    auto instance = HandMade(start, 168);
    // Thirty rows from 1000 down to 710 stand above the player and stay there, as the play brings
    // the player just 90 points. Ten rows at 0 follow below.
    for (int i = 0; i < 30; ++i) {
        instance->Users.push_back(
            MakeRow("op-" + std::to_string(i), 1000 - 10 * i, L::PerformanceGroup::None));
    }
    instance->Users.push_back(MakeRow("player-1", 0, L::PerformanceGroup::User, L::GamePlayerType::User));
    for (int i = 30; i < 40; ++i) {
        instance->Users.push_back(MakeRow("op-" + std::to_string(i), 0, L::PerformanceGroup::None));
    }
    // At 30 minutes no hourly step has come due, so each gain seen below is a reaction to the play
    // itself.
    auto played = service
                      ->UserPlayed(Player(), instance, TenThemes(), 6, start + TimeSpan::FromMinutes(30),
                                   Decimal::Parse("1.5"))
                      .Result();
    const auto player = played->GetLeagueInstancePlayer("player-1");
    EXPECT_EQ(90, player->S); // travel level 60 × 1.5: the player's own points keep the fraction
    EXPECT_EQ(1, player->Gp);
    int reacted = 0;
    for (const auto& row : played->Users) {
        if (row->Id == "player-1") {
            continue;
        }
        // The number after op- gives back the row's starting score, for example 1000 - 10 × 7 =
        // 930 for op-7. The play may have reordered the rows, so their position could not tell it.
        const int index = std::stoi(row->Id.substr(3));
        const int startScore = index < 30 ? 1000 - 10 * index : 0;
        const int gain = row->S - startScore;
        // The fraction 1.5 is cut to 1 for opponents; with it they would gain 15.
        EXPECT_TRUE(gain == 0 || gain == 10) << row->Id << ' ' << gain; // base 10 × whole multiplier 1
        if (index >= 30) {
            EXPECT_EQ(0, gain) << "a row below the player reacted";
        }
        reacted += gain > 0 ? 1 : 0;
    }
    EXPECT_EQ(10, reacted); // group None: 8 rows plus the 2 of the neutral-multiplier increase

    // At or after the end a play changes nothing.
    const auto before = Scores(*played);
    // The end date itself already counts as over. Neither the scores nor the player's Gp of 1 may
    // change.
    service->UserPlayed(Player(), played, TenThemes(), 6, played->EndDate, Decimal(1)).Result();
    EXPECT_EQ(before, Scores(*played));
    EXPECT_EQ(1, played->GetLeagueInstancePlayer("player-1")->Gp);
}

TEST_F(LeaguesTest, NoOpponentReactsOnceThePlayerHasPlayedMinTopXMinusOne) {
    const auto start = Utc(2025, 1, 13, 8);
    auto instance = HandMade(start, 168);
    // The limit is 3 - 1 = 2. The player enters with a Gp of 1, and this play brings it to 2.
    instance->LeagueDefinition->PerformanceRules->MinTopXGames = 3;
    for (int i = 0; i < 20; ++i) {
        // These rows stand far above the player and so would be candidates for a reaction. After
        // ten minutes no step is due that could move them instead.
        instance->Users.push_back(MakeRow("op-" + std::to_string(i), 1000, L::PerformanceGroup::None));
    }
    instance->Users.push_back(MakeRow("player-1", 0, L::PerformanceGroup::User, L::GamePlayerType::User));
    // The player must be the row added last, since back() picks it by position.
    instance->Users.back()->Gp = 1;
    service->UserPlayed(Player(), instance, TenThemes(), 1, start + TimeSpan::FromMinutes(10), Decimal(1))
        .Result();
    for (const auto& row : instance->Users) {
        if (row->Id != "player-1") {
            EXPECT_EQ(1000, row->S) << row->Id;
        }
    }
}

// A saved league's counters at the ends of the int range never wrap round to the other end: a step after
// the last one stays the last, and a threshold below every count holds for nobody, as one just inside it.
TEST_F(LeaguesTest, CountersAtTheEndsOfTheIntRangeNeverWrap) {
    const auto start = Utc(2025, 1, 13, 8);
    // Each call sets the same seeds, service and rows, so two results can differ just by what set
    // changes. The change is made before the play, as if the instance had been stored with that
    // value.
    const auto play = [&](const std::function<void(L::LeagueInstance&)>& set) {
        Platform::GuidSource::SetCurrent(std::make_shared<SeededGuidSource>(7));
        Platform::RandomSource::SetSeed(11);
        service = std::make_unique<LeaguesService>();
        auto instance = HandMade(start, 168);
        for (int i = 0; i < 30; ++i) {
            // Ten of the thirty rows fall in UserGroup and twenty in None, so more than one group
            // can react to the play.
            const auto group = i % 3 == 0 ? L::PerformanceGroup::UserGroup : L::PerformanceGroup::None;
            instance->Users.push_back(MakeRow("op-" + std::to_string(i), 1000 - 10 * i, group));
        }
        instance->Users.push_back(MakeRow("player-1", 0, L::PerformanceGroup::User, L::GamePlayerType::User));
        set(*instance);
        service->UserPlayed(Player(), instance, TenThemes(), 6, start + TimeSpan::FromMinutes(30), Decimal(1))
            .Result();
        return instance;
    };
    // Here the step after the last one would be INT_MAX + 1. A wrapped value would be negative,
    // which is what the check of LSUs looks for.
    const auto lastStep = play(
        [](L::LeagueInstance& instance) { instance.ScoringStatus->LastNonPlayingStepProcessed = INT_MAX; });
    for (const auto& row : lastStep->Users) {
        EXPECT_GE(row->LSUs, 0) << row->Id;
    }

    // The capture by value hands each league its own limit, and the scores of the finished play
    // come back as text for comparison.
    const auto threshold = [&](int games) {
        return Scores(*play([games](L::LeagueInstance& instance) {
            instance.LeagueDefinition->PerformanceRules->MinTopXGames = games;
        }));
    };
    // One less than INT_MIN would wrap to INT_MAX and turn a limit below every count into one
    // above them. INT_MIN + 1 less one still fits, so its result serves as the model.
    EXPECT_EQ(threshold(INT_MIN + 1), threshold(INT_MIN));
}

TEST_F(LeaguesTest, JumpCapFromFortyToTwentyLandsNearTwentyEight) {
    auto instance = HandMade(Utc(2025, 1, 13), 168);
    for (int i = 0; i < 59; ++i) {
        instance->Users.push_back(MakeRow("op-" + std::to_string(i), 1000 - 10 * i));
    }
    auto player = MakeRow("player-1", 805, L::PerformanceGroup::User, L::GamePlayerType::User);
    // 805 belongs between op-19 with 810 and op-20 with 800, so inserting at index 20 keeps the
    // list in order. Before the jump of 200 the player had 605, which lies between op-39 and op-40
    // and so at index 40.
    instance->Users.insert(instance->Users.begin() + 20, player);
    ASSERT_EQ(20, instance->GetLeagueInstancePlayerPosition("player-1"));
    service->LeaderboardReBalanceForDesiredUserJump(*instance, *player, 200, 10, 40, 20, Utc(2025, 1, 14));
    // The row above index 20 and the 8 overtaken below it gain the player's points; the last three of them
    // end just above the player.
    EXPECT_EQ(28, instance->GetLeagueInstancePlayerPosition("player-1"));
    // The rows op-19 to op-24 gain the full 200: op-19 goes from 810 to 1010, op-24 from 760 to
    // 960.
    for (int i = 19; i < 25; ++i) {
        EXPECT_EQ(1000 - 10 * i + 200, instance->GetLeagueInstancePlayer("op-" + std::to_string(i))->S) << i;
    }
    // The next three would reach 950, 940 and 930 with the full gain. They stop at 815, the
    // player's 805 plus 10.
    for (int i = 25; i < 28; ++i) {
        EXPECT_EQ(815, instance->GetLeagueInstancePlayer("op-" + std::to_string(i))->S) << i;
    }
    // op-28 keeps its 720 and stays below the player, so 28 rows, op-0 to op-27, stand above.
    EXPECT_EQ(720, instance->GetLeagueInstancePlayer("op-28")->S);
}

TEST_F(LeaguesTest, FinishLeagueTestPutsThePlayerAtThePosition) {
    auto instance = HandMade(Utc(2025, 1, 13), 168);
    for (int i = 0; i < 5; ++i) {
        instance->Users.push_back(MakeRow("op-" + std::to_string(i), 50 - i));
    }
    instance->Users.push_back(MakeRow("player-1", 3, L::PerformanceGroup::User, L::GamePlayerType::User));
    const auto now = Utc(2025, 1, 15, 12);
    // The position counts from 1, so 1 means the top of the list.
    service->FinishLeagueTest(Player(), instance, now, 1).Result();
    // The end is moved into the past, one minute before now, and the step counter goes far beyond
    // the 168 of this league, so no step is left for a later visit.
    EXPECT_EQ(now - TimeSpan::FromMinutes(1), instance->EndDate);
    EXPECT_EQ(1000, instance->ScoringStatus->LastNonPlayingStepProcessed);
    // The player's 3 points become 1200, and the rows that follow are set 10 apart. op-0, which
    // held first place, drops to the end with its old 50.
    EXPECT_EQ("player-1=1200 op-1=1190 op-2=1180 op-3=1170 op-4=1160 op-0=50 ", Scores(*instance));

    // The same league can be finished again at another position: 3 counted from 1 is index 2.
    service->FinishLeagueTest(Player(), instance, now, 3).Result();
    EXPECT_EQ(2, instance->GetLeagueInstancePlayerPosition("player-1"));
}

TEST_F(LeaguesTest, LoggingMessagesDescribeWithoutChanging) {
    auto instance = HandMade(Utc(2025, 1, 13), 168);
    instance->Users.push_back(MakeRow("player-1", 0, L::PerformanceGroup::User, L::GamePlayerType::User));
    instance->ScoringStatus->LastNonPlayingStepProcessed = 2;
    // 04:30 is 270 minutes after the start and so four whole steps; with two already processed,
    // two remain.
    EXPECT_EQ(
        std::vector<std::string>{"UserVisit 270m : Last 2 Current 4 - To Process 2"},
        service->UserVisitLoggingMessage(Player(), instance, Utc(2025, 1, 13, 4, 30), Decimal(1)).Result());
    // At the end date the message reports the steps left of the whole league, 168 - 2 = 166.
    EXPECT_EQ(std::vector<std::string>{"Event Over : Do updates for left over Steps 166"},
              service->UserVisitLoggingMessage(Player(), instance, instance->EndDate, Decimal(1)).Result());
    EXPECT_EQ(std::vector<std::string>{"UserPlayed 90m : Level 7 with ExternalMultiplier 2"},
              service
                  ->UserPlayedLoggingMessage(Player(), instance, TenThemes(), 7, Utc(2025, 1, 13, 1, 30),
                                             Decimal(2))
                  .Result());
    // A visit after the end still has steps to catch up on, but a play after it does nothing, and
    // the two messages differ accordingly.
    EXPECT_EQ(
        std::vector<std::string>{"Event Over : No Updates"},
        service->UserPlayedLoggingMessage(Player(), instance, TenThemes(), 7, instance->EndDate, Decimal(2))
            .Result());
    // After the four calls the counter still reads 2, so asking for a message does not use up the
    // steps it describes.
    EXPECT_EQ(2, instance->ScoringStatus->LastNonPlayingStepProcessed);
}

} // namespace
} // namespace LeaguesTests
