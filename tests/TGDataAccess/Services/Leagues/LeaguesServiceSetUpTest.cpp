/*
 * Checks how a league is set up: its board of players, its dates, its non-playing steps and its
 * point thresholds. The tests adjust a definition, pass it with a player, opponents and themes to
 * InitLeague or InitLeagueLiveOps, and read the result from the returned task. Two clocks take
 * part, the device clock set by SetNow and the time passed in the call, and some cases set them
 * apart to show which one decides a date. Failures are read from the task, not caught from the
 * call. The rounding tests at the end need no fixture, since RoundToNext is static.
 */
#include "TGDataAccess/Services/Leagues/LeaguesFixture.h"

#include "Platform/Runtime/TimeZone.h"
#include "Support/TaskFailure.h"

#include <climits>
#include <map>
#include <string>
#include <string_view>

namespace LeaguesTests {
namespace {

using Platform::DateTime;
using Platform::TimeSpan;

int CountGroup(const L::LeagueInstance& instance, L::PerformanceGroup group) {
    int n = 0;
    for (const auto& row : instance.Users) {
        n += row->Pg == group ? 1 : 0;
    }
    return n;
}

// The expected size of the six named groups is a tenth of the definition's player count, rounded
// half to even: 25 gives 2.5 and so 2, 35 gives 3.5 and so 4, 99 gives 9.9 and so 10. None takes
// the opponents that remain, such as 98 - 6 * 10 = 38. The player's own row is in none of the
// seven.
TEST_F(LeaguesTest, GroupSizesRoundHalfToEvenAndShortListsFillInOrder) {
    struct Case {
        int players;
        int opponents;
        std::vector<int> sizes; // TopCompetitor, TopCompetitorChallengers, UserGroup, UserChallenger,
                                // BottomCompetitorChallengers, BottomCompetitor, None
    };
    const std::vector<Case> cases = {
        {99, 98, {10, 10, 10, 10, 10, 10, 38}},
        {25, 24, {2, 2, 2, 2, 2, 2, 12}},
        {35, 34, {4, 4, 4, 4, 4, 4, 10}},
        // Fewer opponents than the groups ask for: each group takes what is left.
        {99, 25, {10, 10, 5, 0, 0, 0, 0}},
    };
    // Same order as the sizes in each case, so index g pairs them. It is also the order in which
    // the groups fill: with 25 opponents the first two take 10 each, UserGroup gets the last 5 and
    // the rest stay empty.
    const L::PerformanceGroup order[] = {
        L::PerformanceGroup::TopCompetitor,
        L::PerformanceGroup::TopCompetitorChallengers,
        L::PerformanceGroup::UserGroup,
        L::PerformanceGroup::UserChallenger,
        L::PerformanceGroup::BottomCompetitorChallengers,
        L::PerformanceGroup::BottomCompetitor,
        L::PerformanceGroup::None,
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        auto definition = WeeklyDefinition(L::LeagueLevel::Starter, c.players);
        auto instance = service
                            ->InitLeague(Player(), Opponents(c.opponents), TenThemes(), definition,
                                         Utc(2025, 1, 15, 20), false)
                            .Result();
        for (std::size_t g = 0; g < 7; ++g) {
            EXPECT_EQ(c.sizes[g], CountGroup(*instance, order[g])) << static_cast<int>(order[g]);
        }
        // A Starter league skips the set-up visit: group order, the player last, every score 0.
        EXPECT_EQ("player-1", instance->Users.back()->Id);
        EXPECT_EQ(L::PerformanceGroup::User, instance->Users.back()->Pg);
        for (std::size_t i = 1; i < instance->Users.size(); ++i) {
            EXPECT_GE(static_cast<int>(instance->Users[i - 1]->Pg), static_cast<int>(instance->Users[i]->Pg));
            EXPECT_EQ(0, instance->Users[i]->S);
        }
    }
}

// The start is midnight on Monday in Los Angeles, kept as UTC: 08:00 in winter, 07:00 under
// daylight time. The expected end is 168 hours after the start in every case, not the next local
// midnight, which is why a clock change moves the local hour of the end.
TEST_F(LeaguesTest, WeekRunsMondayToMondayInLosAngelesWhateverTheDeviceZone) {
    struct Case {
        const char* name;
        DateTime now;
        DateTime start;
        DateTime end;
    };
    const std::vector<Case> cases = {
        {"Wednesday afternoon", Utc(2025, 1, 15, 22), Utc(2025, 1, 13, 8), Utc(2025, 1, 20, 8)},
        {"Sunday", Utc(2025, 1, 19, 20), Utc(2025, 1, 13, 8), Utc(2025, 1, 20, 8)},
        {"Monday 00:00 local", Utc(2025, 1, 20, 8), Utc(2025, 1, 20, 8), Utc(2025, 1, 27, 8)},
        {"Sunday 23:59 local", Utc(2025, 1, 20, 7, 59), Utc(2025, 1, 13, 8), Utc(2025, 1, 20, 8)},
        // The spring change shortens the week: it ends at 01:00 daylight time.
        {"spring change week", Utc(2025, 3, 5, 20), Utc(2025, 3, 3, 8), Utc(2025, 3, 10, 8)},
        // The autumn change lengthens it: it ends at 23:00 standard time on the Sunday.
        {"autumn change week", Utc(2025, 10, 29, 20), Utc(2025, 10, 27, 7), Utc(2025, 11, 3, 7)},
    };
    const auto zone = Platform::TimeZone::FindById("America/Los_Angeles");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(c.now);
        auto instance =
            service->InitLeague(Player(), Opponents(98), TenThemes(), WeeklyDefinition(), c.now, false)
                .Result();
        EXPECT_EQ(c.start, instance->StartDate);
        EXPECT_EQ(c.end, instance->EndDate);
        EXPECT_EQ(Platform::DateTimeKind::Utc, instance->StartDate.Kind());
        EXPECT_EQ(Platform::DayOfWeek::Monday, zone->ToLocal(instance->StartDate).DayOfWeek());
        EXPECT_EQ(0, zone->ToLocal(instance->StartDate).Hour());
    }
    const auto spring = zone->ToLocal(Utc(2025, 3, 10, 8));
    EXPECT_EQ(1, spring.Hour());
    const auto autumn = zone->ToLocal(Utc(2025, 11, 3, 7));
    EXPECT_EQ(23, autumn.Hour());
    EXPECT_EQ(Platform::DayOfWeek::Sunday, autumn.DayOfWeek());
}

TEST_F(LeaguesTest, TheWeekFollowsTheDeviceClockNotTheNetworkTime) {
    SetNow(Utc(2025, 1, 22, 20)); // the device is a week ahead of the network time
    auto instance = service
                        ->InitLeague(Player(), Opponents(98), TenThemes(), WeeklyDefinition(),
                                     Utc(2025, 1, 15, 20), false)
                        .Result();
    // The passed time of 15 January would give a week starting on the 13th; the device's 22
    // January gives the 20th.
    EXPECT_EQ(Utc(2025, 1, 20, 8), instance->StartDate);
}

// The last argument says whether this is a first league. Combined with Bronze it puts the start at
// three hours before now, 19:30 on the Wednesday instead of Monday 08:00 UTC, and leaves the end
// of the week alone.
TEST_F(LeaguesTest, FirstBronzeLeagueStartsThreeHoursEarlyAndAppliesThreeSteps) {
    const auto now = Utc(2025, 1, 15, 22, 30);
    SetNow(now);
    auto instance = service
                        ->InitLeague(Player(), Opponents(98), TenThemes(),
                                     WeeklyDefinition(L::LeagueLevel::Bronze), now, true)
                        .Result();
    EXPECT_EQ(now - TimeSpan(3, 0, 0), instance->StartDate);
    EXPECT_EQ(Utc(2025, 1, 20, 8), instance->EndDate);
    EXPECT_EQ(3, instance->ScoringStatus->LastNonPlayingStepProcessed);
    // A later Bronze league, or a first league at another tier, keeps the week's start.
    auto later = service
                     ->InitLeague(Player(), Opponents(98), TenThemes(),
                                  WeeklyDefinition(L::LeagueLevel::Bronze), now, false)
                     .Result();
    EXPECT_EQ(Utc(2025, 1, 13, 8), later->StartDate);
    auto silver = service
                      ->InitLeague(Player(), Opponents(98), TenThemes(),
                                   WeeklyDefinition(L::LeagueLevel::Silver), now, true)
                      .Result();
    EXPECT_EQ(Utc(2025, 1, 13, 8), silver->StartDate);
}

// The set clock and the passed time lie on either side of midnight in Los Angeles, 23:00 on the
// 14th and 02:00 on the 15th, so the cases tell them apart. Day starts on the 14th and so follows
// the set clock, while CustomMinutes starts at the passed time.
TEST_F(LeaguesTest, OtherDurationsSetTheirDates) {
    SetNow(Utc(2025, 1, 15, 7)); // 23:00 on the 14th in Los Angeles
    struct Case {
        L::DurationType type;
        DateTime start;
        DateTime end;
        int steps;
    };
    const auto now = Utc(2025, 1, 15, 10);
    const std::vector<Case> cases = {
        {L::DurationType::CustomMinutes, now, Utc(2025, 1, 15, 11), 1},
        {L::DurationType::Day, Utc(2025, 1, 14, 8), Utc(2025, 1, 15, 8), 24},
        {L::DurationType::Month, Utc(2025, 1, 1, 8), Utc(2025, 2, 1, 8), 31 * 24},
        {L::DurationType::Preset, Utc(2025, 1, 2), Utc(2025, 1, 4), 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto definition = WeeklyDefinition(L::LeagueLevel::Starter);
        definition->DurationType = c.type;
        // Set for every type, though only the Preset case expects these dates back; the other
        // types must ignore them.
        definition->StartDate = Utc(2025, 1, 2);
        definition->EndDate = Utc(2025, 1, 4);
        auto instance =
            service->InitLeague(Player(), Opponents(98), TenThemes(), definition, now, false).Result();
        EXPECT_EQ(c.start, instance->StartDate);
        EXPECT_EQ(c.end, instance->EndDate);
        EXPECT_EQ(c.steps, instance->ScoringStatus->MaxNonPlayingSteps);
    }
}

// The step count depends on dividing the league's length by the step length, and the average
// increment on dividing points by the step count. A step length of 0 has to be caught before both
// divisions, and the league must still be made.
TEST_F(LeaguesTest, StepLengthOfZeroOrLessGivesNoSteps) {
    for (int step : {0, -5}) {
        auto definition = WeeklyDefinition();
        definition->PerformanceRules->RefreshNonPlayingIntervalMinutes = step;
        auto instance =
            service->InitLeague(Player(), Opponents(98), TenThemes(), definition, Utc(2025, 1, 15, 20), false)
                .Result();
        EXPECT_EQ(0, instance->ScoringStatus->MaxNonPlayingSteps);
        EXPECT_EQ(0, instance->ScoringStatus->LastNonPlayingStepProcessed);
        EXPECT_EQ(0, instance->ScoringStatus->AvgIncrementPointsForTopX);
    }
}

TEST_F(LeaguesTest, SetUpFailuresEndInFailedTasks) {
    auto liveOp = WeeklyDefinition(L::LeagueLevel::LiveOpsHardChallenge);
    auto wrong =
        service->InitLeague(Player(), Opponents(98), TenThemes(), liveOp, Utc(2025, 1, 15, 20), false);
    // ASSERT rather than EXPECT, because the test must stop here if the task did not fail:
    // std::rethrow_exception requires a non-null exception pointer.
    ASSERT_TRUE(wrong.IsFaulted());
    try {
        std::rethrow_exception(wrong.Exception());
    } catch (const std::exception& e) {
        EXPECT_STREQ("Called For Wrong type of league", e.what());
    }
    auto noThemes =
        service->InitLeague(Player(), Opponents(98), {}, WeeklyDefinition(), Utc(2025, 1, 15, 20), false);
    EXPECT_TRUE(noThemes.IsFaulted());
    // The reverse mismatch: an ordinary weekly league given to the live-op entry. The missing
    // themes are not the cause, since the live-op Preset case further down is set up without any.
    auto weekly = service->InitLeagueLiveOps(Player(), Opponents(98), {}, WeeklyDefinition(),
                                             Utc(2025, 1, 15, 20), false);
    EXPECT_TRUE(weekly.IsFaulted());
}

using TestSupport::FailureOf;

// A machine without a readable time-zone database: every league cut in Los Angeles time fails its set-up
// with a message naming the zone; leagues of fixed dates still start.
TEST_F(LeaguesTest, WithoutTheLeagueZoneTheSetUpIsAFailedTask) {
    // The replacement lookup finds no zone, whatever name it is asked for. CustomMinutes and
    // Preset need none, because their dates come from the passed time and from the definition,
    // with no local midnight to work out.
    service->SetZoneLookup([](std::string_view) { return std::shared_ptr<const Platform::TimeZone>(); });
    struct Case {
        L::DurationType duration;
        L::LeagueLevel level;
        bool fails;
    };
    const std::vector<Case> cases = {
        {L::DurationType::Week, L::LeagueLevel::Silver, true},
        {L::DurationType::Day, L::LeagueLevel::Silver, true},
        {L::DurationType::Month, L::LeagueLevel::Silver, true},
        {L::DurationType::Week, L::LeagueLevel::LiveOpsHardChallenge, true},
        {L::DurationType::CustomMinutes, L::LeagueLevel::Silver, false},
        {L::DurationType::Preset, L::LeagueLevel::LiveOpsHardChallenge, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.duration) * 1000 + static_cast<int>(c.level));
        auto definition = WeeklyDefinition(c.level);
        definition->DurationType = c.duration;
        definition->StartDate = Utc(2025, 1, 15);
        definition->EndDate = Utc(2025, 1, 18);
        // Level values from 200 up count as live-op levels here. The choice matters, because
        // InitLeague and InitLeagueLiveOps each refuse the other's kind and would fail for a
        // reason other than the zone.
        const bool liveOp = static_cast<int>(c.level) >= 200;
        auto made = liveOp ? service->InitLeagueLiveOps(Player(), Opponents(98), {}, definition,
                                                        Utc(2025, 1, 15, 20), false)
                           : service->InitLeague(Player(), Opponents(98), TenThemes(), definition,
                                                 Utc(2025, 1, 15, 20), false);
        if (c.fails) {
            EXPECT_NE(std::string::npos, FailureOf(made).find("America/Los_Angeles")) << FailureOf(made);
        } else {
            EXPECT_TRUE(made.IsCompletedSuccessfully()) << FailureOf(made);
        }
    }
}

// A league's size is bounded whatever the server serves: a larger board is never built.
TEST_F(LeaguesTest, ALeagueAboveTheSizeLimitIsNotSetUp) {
    // The definition's player count and the opponent list are tried separately. At the limit,
    // MaxInstancePlayers - 1 opponents and the player fill the board exactly. One more in the
    // definition fails even with 98 opponents, and MaxInstancePlayers opponents fail even with 99
    // players defined, as the player's own row would make one too many.
    struct Case {
        int players;
        int opponents;
        bool made;
    };
    const std::vector<Case> cases = {
        {LeaguesService::MaxInstancePlayers, LeaguesService::MaxInstancePlayers - 1, true},
        {LeaguesService::MaxInstancePlayers + 1, 98, false},
        {100000, 98, false},
        {INT_MAX, 98, false},
        // More opponents than a board may hold, whatever the definition says.
        {99, LeaguesService::MaxInstancePlayers, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        auto definition = WeeklyDefinition(L::LeagueLevel::Starter, c.players);
        auto made = service->InitLeague(Player(), Opponents(c.opponents), TenThemes(), definition,
                                        Utc(2025, 1, 15, 20), false);
        EXPECT_EQ(c.made, made.IsCompletedSuccessfully()) << FailureOf(made);
        if (made.IsCompletedSuccessfully()) {
            EXPECT_EQ(static_cast<std::size_t>(c.opponents + 1), made.Result()->Users.size());
        }
    }
}

// An interval counts from its first level up to, but not including, its last, so 1 to 11 covers
// one theme of ten levels: 5 * 20 + 2 * 40 + 60 + 80 + 100 = 420. Equal bounds give 0.
TEST_F(LeaguesTest, ScoringStatusAndLevelPoints) {
    const auto themes = TenThemes();
    const L::ScoringRules rules;
    // A theme: five plain levels (20), two themed (40), travel (60), hard (80), boss (100).
    EXPECT_EQ(420, service->GetUserPointsInLevelInterval(1, 11, themes, rules));
    EXPECT_EQ(0, service->GetUserPointsInLevelInterval(5, 5, themes, rules));
    // Past the hundredth level the themes repeat: map level 150 scores as level 50.
    EXPECT_EQ(service->GetUserPointsInLevelInterval(50, 70, themes, rules),
              service->GetUserPointsInLevelInterval(150, 170, themes, rules));
    EXPECT_EQ(840, service->GetUserPointsInLevelInterval(150, 170, themes, rules));
    // The last argument scales the score of a single level: the boss level 10 gives 100 * 2 = 200
    // and the plain level 1 gives 20 * 1.5 = 30.
    EXPECT_EQ(100, service->GetUserLevelScore(themes, 100, rules, Platform::Decimal(1)));
    EXPECT_EQ(200, service->GetUserLevelScore(themes, 10, rules, Platform::Decimal(2)));
    EXPECT_EQ(30, service->GetUserLevelScore(themes, 1, rules, Platform::Decimal::Parse("1.5")));
    EXPECT_EQ(Platform::Decimal(3), service->GetLevelMultiplier(themes, rules, 6));
    // Ten themes of ten levels end at level 100. The interval sum wraps past that, but the
    // multiplier does not and throws instead.
    EXPECT_THROW(service->GetLevelMultiplier(themes, rules, 101), std::exception);

    auto definition = WeeklyDefinition(L::LeagueLevel::Starter);
    definition->PerformanceRules->MinPromotionGames = 10;
    auto instance =
        service->InitLeague(Player(150), Opponents(98), TenThemes(), definition, Utc(2025, 1, 15, 20), false)
            .Result();
    // The thresholds are point sums over the levels ahead of the player, here from 150, so 10
    // promotion games cover 150 to 160. If each theme gives 420, the 40 levels to 190 give 1680,
    // and over 7 * 24 = 168 hourly steps that is an average increment of 10.
    const auto& status = *instance->ScoringStatus;
    EXPECT_EQ(168, status.MaxNonPlayingSteps);
    EXPECT_EQ(840, status.MinNonRelegationPoints);
    EXPECT_EQ(service->GetUserPointsInLevelInterval(150, 160, themes, rules), status.MinPromotionPoints);
    EXPECT_EQ(service->GetUserPointsInLevelInterval(150, 190, themes, rules), status.MinTopXPoints);
    EXPECT_EQ(status.MinTopXPoints / 168, status.AvgIncrementPointsForTopX);
}

// The result is the nearest multiple, which may lie below the value, as 34 gives 30. A tie goes to
// the even multiple: 25 lies between 2 * 10 and 3 * 10 and gives 20, 35 gives 40, and -25 gives
// -20.
TEST(LeaguesRoundToNextTest, RoundsHalfToEven) {
    const std::map<int, int> cases = {{26, 30}, {25, 20}, {35, 40}, {4, 0}, {15, 20}, {34, 30}, {-25, -20}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(expected, LeaguesService::RoundToNext(value, 10)) << value;
    }
}

// Near the ends of the int range the multiple stays inside it, the last one before the bound, where it used
// to wrap (RoundToNext(INT_MAX, 10) gave -2147483646).
TEST(LeaguesRoundToNextTest, MultiplesBeyondTheIntRangeStepBackInside) {
    // INT_MAX is 2147483647, and its nearest multiple of 10, 2147483650, does not fit, so one step
    // back gives 2147483640. INT_MAX - 4 rounds down to the same number without that step. INT_MIN
    // with -1 must not rely on plain int division, whose quotient 2147483648 overflows. A multiple
    // of 0 gives 0 rather than a division by zero.
    struct Case {
        int value, to, expected;
    } cases[] = {
        {INT_MAX, 10, 2147483640},     {INT_MIN, 10, -2147483640},
        {INT_MAX, -10, 2147483640},    {INT_MIN, -1, INT_MIN},
        {INT_MIN, 1, INT_MIN},         {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MAX, -INT_MAX},  {7, 0, 0},
        {INT_MAX - 4, 10, 2147483640},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, LeaguesService::RoundToNext(c.value, c.to)) << c.value << " to " << c.to;
    }
}

} // namespace
} // namespace LeaguesTests
