/*
 * Plays one whole league week from fixed seeds and compares the final leaderboard with a stored
 * text. The simulation joins a league, makes visits and then plays, and prints one line per row in
 * leaderboard order. Running it twice first shows that the result repeats, and the stored text
 * then shows that it has not moved.
 */
#include "TGDataAccess/Services/Leagues/LeaguesFixture.h"

#include <sstream>

namespace LeaguesTests {
namespace {

using Platform::Decimal;
using Platform::TimeSpan;

// A Silver week with one seed: the join, a visit every eight hours, and twenty plays spread over the week.
std::string SimulatedWeek() {
    // Both sources are seeded anew here, over those of the fixture, since a second run would
    // otherwise continue the first run's sequence and give another week.
    Platform::GuidSource::SetCurrent(std::make_shared<SeededGuidSource>(2024));
    Platform::RandomSource::SetSeed(99);
    LeaguesService service;
    const auto themes = TenThemes();
    const auto join = Utc(2025, 1, 13, 20); // Monday noon in Los Angeles
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(join));
    auto user = Player(40);
    auto instance = service.InitLeague(user, Opponents(98), themes, WeeklyDefinition(), join, false).Result();
    // Visits fall at hours 8, 16 and so on to 144, 18 in total, and bring the opponents forward
    // before the player has played at all.
    for (int hour = 8; hour <= 6 * 24; hour += 8) {
        service.UserVisit(user, instance, join + TimeSpan::FromHours(hour), false, Decimal(1)).Result();
    }
    for (int play = 0; play < 20; ++play) {
        // Plays start 144 hours after the join and lie 17 minutes apart, so the last comes 19 × 17
        // = 323 minutes after the first.
        const auto at = join + TimeSpan::FromHours(6 * 24) + TimeSpan::FromMinutes(17 * play);
        instance = service.UserPlayed(user, instance, themes, user.MapLevel, at, Decimal(2)).Result();
        // The test raises the level itself after each play. Twenty levels in a row cover two
        // themes' worth, 2 × 420 = 840 points, and the multiplier 2 makes the 1680 on the player's
        // line.
        ++user.MapLevel;
    }
    std::ostringstream out;
    for (const auto& row : instance->Users) {
        out << row->Id << ' ' << row->S << ' ' << static_cast<int>(row->Pg) << '\n';
    }
    return out.str();
}

TEST_F(LeaguesTest, OneSeedGivesTheSameWeek) {
    const auto first = SimulatedWeek();
    EXPECT_EQ(first, SimulatedWeek());
    // The committed leaderboard: a change here changes every player's league.
    const std::string golden = R"(player-1 1680 -1
op-68 1410 5
op-52 1380 6
op-42 1340 6
op-32 1290 4
op-71 1290 6
op-8 1270 3
op-13 1270 2
op-5 1260 3
op-57 1250 5
op-81 1240 5
op-39 1240 6
op-80 1240 2
op-58 1240 4
op-34 1220 6
op-20 1200 1
op-27 1110 2
op-63 1110 5
op-47 1090 4
op-40 950 3
op-70 940 3
op-6 940 4
op-73 940 0
op-1 940 2
op-93 930 6
op-28 910 0
op-62 900 5
op-61 900 4
op-18 900 6
op-12 890 5
op-41 870 1
op-72 850 5
op-45 840 2
op-25 830 1
op-82 830 0
op-88 830 6
op-89 750 4
op-65 740 0
op-54 720 2
op-26 720 6
op-64 710 2
op-30 710 4
op-77 710 6
op-78 700 5
op-75 700 4
op-43 690 3
op-59 680 4
op-33 680 4
op-22 680 3
op-66 670 2
op-31 670 0
op-4 660 3
op-0 650 2
op-11 650 1
op-79 650 3
op-83 640 3
op-90 630 1
op-60 560 1
op-53 560 0
op-85 550 3
op-38 540 0
op-10 540 1
op-49 530 5
op-21 530 0
op-84 530 1
op-36 530 5
op-55 520 0
op-96 510 0
op-92 510 0
op-97 510 2
op-35 510 0
op-91 500 0
op-94 480 0
op-29 470 0
op-48 470 0
op-69 470 0
op-2 470 0
op-9 470 0
op-16 460 1
op-46 460 0
op-87 450 0
op-14 440 0
op-37 430 0
op-17 420 0
op-56 410 0
op-50 410 0
op-24 400 0
op-95 400 0
op-74 400 1
op-19 400 0
op-7 400 0
op-23 400 0
op-67 390 0
op-15 390 0
op-51 380 0
op-76 380 0
op-86 360 0
op-44 360 0
op-3 340 0
)";
    // The order of equal scores is part of the comparison too. On a mismatch the whole new
    // leaderboard is printed.
    EXPECT_EQ(golden, first) << first;
}

} // namespace
} // namespace LeaguesTests
