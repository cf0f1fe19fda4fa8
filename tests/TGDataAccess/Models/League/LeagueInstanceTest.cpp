/*
 * Exercises a league instance: finding a player's row, picking random rows from a performance
 * group, ordering the leaderboard and storing it all as JSON. Rows are shared pointers, so the
 * methods hand out and move the same objects that Users holds, and a null entry has to be
 * tolerated. Random picks draw identifiers from the replaceable GuidSource, which lets a test
 * decide the shuffle. The fixture installs a predictable source before each test and restores the
 * normal one afterwards. Ordering is checked for ties as well as for rank, since equal rows must
 * keep their places.
 */
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/GuidSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::GuidSource;
using Platform::JsonSerializer;
using TGDataAccess::Models::FeaturePrizeType;
using namespace TGDataAccess::Models::League;

namespace {

using Row = std::shared_ptr<LeagueInstanceUser>;

// Only the id is required. The remaining defaults make a Fake row outside any group, so a test
// names just the values that matter to it.
Row MakeRow(std::string id, int s = 0, int ss = 0, GamePlayerType gpt = GamePlayerType::Fake,
            PerformanceGroup pg = PerformanceGroup::None) {
    auto row = std::make_shared<LeagueInstanceUser>();
    row->Id = std::move(id);
    row->S = s;
    row->SS = ss;
    row->Gpt = gpt;
    row->Pg = pg;
    return row;
}

// Turns rows into ids for readable comparisons. A null row becomes "<null>" instead of being
// skipped, so its position is checked too.
std::vector<std::string> Ids(const std::vector<Row>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) {
        ids.push_back(row ? row->Id : "<null>");
    }
    return ids;
}

// Each identifier sorts before the one made before it, so a sort by identifier reverses the draw order.
class DescendingGuidSource final : public GuidSource {
public:
    Platform::Guid NewGuid() override { return Platform::Guid(_next--, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

private:
    // Starting at the highest value leaves room for over four billion falling identifiers before
    // the counter wraps.
    std::uint32_t _next = 0xFFFFFFFFu;
};

class LeagueInstanceTest : public ::testing::Test {
protected:
    // A new sequential source per test means that no draw depends on which tests ran before.
    void SetUp() override { GuidSource::SetCurrent(std::make_shared<Platform::SequentialGuidSource>()); }
    // Also removes a source that a test installed itself, so it cannot leak into the next one.
    void TearDown() override { GuidSource::Reset(); }
};

TEST_F(LeagueInstanceTest, FindsThePlayersRowAndPositionByExactId) {
    LeagueInstance league;
    // The id "Player-1" occurs at index 2 and again at index 4, and the lookup must stop at the
    // first. The null at index 1 is skipped in the search but still counts, so the position is 2
    // and not 1.
    league.Users = {MakeRow("a"), nullptr, MakeRow("Player-1"), MakeRow("b"), MakeRow("Player-1")};

    const auto [position, row] = league.GetLeagueInstancePlayerAndPosition("Player-1");
    EXPECT_EQ(2, position);
    EXPECT_EQ(league.Users[2], row);
    EXPECT_EQ(league.Users[2], league.GetLeagueInstancePlayer("Player-1"));
    EXPECT_EQ(2, league.GetLeagueInstancePlayerPosition("Player-1"));
    EXPECT_EQ(0, league.GetLeagueInstancePlayerPosition("a"));

    // Near misses count as missing: a different case or a trailing blank does not match. Positions
    // start at zero, so -1 is the mark for not found and 0 is a real place.
    for (const std::string missing : {"player-1", "Player-1 ", "", "c"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(nullptr, league.GetLeagueInstancePlayer(missing));
        EXPECT_EQ(-1, league.GetLeagueInstancePlayerPosition(missing));
        const auto [none, noRow] = league.GetLeagueInstancePlayerAndPosition(missing);
        EXPECT_EQ(-1, none);
        EXPECT_EQ(nullptr, noRow);
    }
}

TEST_F(LeagueInstanceTest, RandomPickStaysInsideItsGroupCountAndLeaderboardBound) {
    const auto ug = PerformanceGroup::UserGroup;
    LeagueInstance league;
    // Index 6 is null, which puts r7 at index 7. Each id therefore matches its index, and the
    // bounds in the cases can be read straight from the names.
    league.Users = {MakeRow("r0", 0, 0, GamePlayerType::Fake, ug),
                    MakeRow("r1"),
                    MakeRow("r2", 0, 0, GamePlayerType::Fake, ug),
                    MakeRow("r3", 0, 0, GamePlayerType::Fake, PerformanceGroup::TopCompetitor),
                    MakeRow("r4", 0, 0, GamePlayerType::Fake, ug),
                    MakeRow("r5", 0, 0, GamePlayerType::Fake, ug),
                    nullptr,
                    MakeRow("r7", 0, 0, GamePlayerType::Fake, ug)};
    struct Case {
        PerformanceGroup pg;
        int count;
        // Zero means no bound. A positive value is an exclusive limit on the index in Users, not
        // on the number of group members: 5 lets in r0, r2 and r4 but not r5, and 6 adds r5. A
        // limit beyond the end changes nothing, and a negative one selects no row.
        int maxLBPosition;
        std::vector<std::string> ids; // in draw order: the sequential source keeps the leaderboard order
    };
    // A count of zero or less gives an empty pick, and a count larger than the group gives the
    // whole group. The only TopCompetitor sits at index 3, so a limit of 3 just misses it. The
    // None case returns r1 alone, which shows that the null row is not treated as a member of that
    // group.
    const std::vector<Case> cases = {
        {ug, 10, 0, {"r0", "r2", "r4", "r5", "r7"}},
        {ug, 10, 5, {"r0", "r2", "r4"}},
        {ug, 10, 6, {"r0", "r2", "r4", "r5"}},
        {ug, 10, 100, {"r0", "r2", "r4", "r5", "r7"}},
        {ug, 2, 0, {"r0", "r2"}},
        {ug, 0, 0, {}},
        {ug, -3, 0, {}},
        {ug, 10, -1, {}},
        {PerformanceGroup::TopCompetitor, 1, 0, {"r3"}},
        {PerformanceGroup::TopCompetitor, 1, 3, {}},
        {PerformanceGroup::None, 5, 0, {"r1"}},
        {PerformanceGroup::BottomCompetitor, 5, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pg " << static_cast<int>(c.pg) << " count " << c.count
                                          << " max " << c.maxLBPosition);
        EXPECT_EQ(c.ids, Ids(league.PickRandomUsersFromPerformanceGroup(c.pg, c.count, c.maxLBPosition)));
    }
    // The picks must not reorder or drop anything in the league itself, the null entry included.
    EXPECT_EQ((std::vector<std::string>{"r0", "r1", "r2", "r3", "r4", "r5", "<null>", "r7"}),
              Ids(league.Users));
}

TEST_F(LeagueInstanceTest, RandomPickShufflesBeforeItTakesAndHandsOutTheRowsThemselves) {
    // Replaces the fixture's source: with rising identifiers a shuffled pick would look the same
    // as an unshuffled one.
    GuidSource::SetCurrent(std::make_shared<DescendingGuidSource>());
    LeagueInstance league;
    for (int i = 0; i < 6; ++i) {
        league.Users.push_back(
            MakeRow("r" + std::to_string(i), 0, 0, GamePlayerType::Fake, PerformanceGroup::UserChallenger));
    }

    const auto picked = league.PickRandomUsersFromPerformanceGroup(PerformanceGroup::UserChallenger, 3, 0);
    // The six rows draw falling identifiers, so sorting by them gives r5 down to r0, and the first
    // three are taken. Taking three before shuffling would give r2, r1, r0 instead.
    EXPECT_EQ((std::vector<std::string>{"r5", "r4", "r3"}), Ids(picked));
    ASSERT_EQ(3u, picked.size());
    // A change through the picked pointer shows up in Users, so whoever receives a pick is editing
    // the live leaderboard.
    picked[0]->S = 77;
    EXPECT_EQ(77, league.Users[5]->S);

    // The position limit acts before the shuffle. It removes r5, the row at index 5, and the other
    // five come out reversed.
    EXPECT_EQ((std::vector<std::string>{"r4", "r3", "r2", "r1", "r0"}),
              Ids(league.PickRandomUsersFromPerformanceGroup(PerformanceGroup::UserChallenger, 10, 5)));
}

// Higher S comes first, then lower SS, then the User row. Four rows have S 100: b has SS 30 and
// falls behind the three with 10, among which p leads because it is the User row. Neither c nor t
// is one, so they keep their input order.
TEST_F(LeagueInstanceTest, OrderLeaderboardSortsByScoreThenTimeThenPlayerFirst) {
    LeagueInstance league;
    league.Users = {MakeRow("a", 50),
                    MakeRow("b", 100, 30),
                    MakeRow("c", 100, 10),
                    MakeRow("p", 100, 10, GamePlayerType::User, PerformanceGroup::User),
                    MakeRow("t", 100, 10, GamePlayerType::Test),
                    MakeRow("d", 20)};
    // Copies the pointers, not the rows, so that the check at the end can prove that p's own
    // object was moved rather than rebuilt.
    const auto before = league.Users;
    league.OrderLeaderboard();
    EXPECT_EQ((std::vector<std::string>{"p", "c", "t", "b", "a", "d"}), Ids(league.Users));
    EXPECT_EQ(before[3], league.Users[0]);
}

TEST_F(LeagueInstanceTest, OrderLeaderboardIsStable) {
    struct Case {
        std::vector<Row> rows;
        std::vector<std::string> ordered;
    };
    // The first two cases swap o1 and o2 in the input and expect the swap in the output, which
    // rules out the id as a hidden tie-breaker. In the third, x and w are equal in both values and
    // stay in that order behind z.
    const std::vector<Case> cases = {
        {{MakeRow("o1", 100), MakeRow("o2", 100), MakeRow("p", 100, 0, GamePlayerType::User)},
         {"p", "o1", "o2"}},
        {{MakeRow("o2", 100), MakeRow("p", 100, 0, GamePlayerType::User), MakeRow("o1", 100)},
         {"p", "o2", "o1"}},
        // Live-op order: more levels first, then the shorter total time.
        {{MakeRow("x", 3, 400), MakeRow("y", 4, 900), MakeRow("z", 3, 250), MakeRow("w", 3, 400)},
         {"y", "z", "x", "w"}},
        // A missing row cannot be ranked; it goes after every real row instead of failing the sort.
        {{nullptr, MakeRow("lo", 1), MakeRow("hi", 9)}, {"hi", "lo", "<null>"}},
        {{}, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        LeagueInstance league;
        league.Users = cases[i].rows;
        league.OrderLeaderboard();
        EXPECT_EQ(cases[i].ordered, Ids(league.Users));
        // Ordering a board that is already ordered must change nothing, or tied rows would shift
        // on each call.
        league.OrderLeaderboard();
        EXPECT_EQ(cases[i].ordered, Ids(league.Users));
    }
}

TEST_F(LeagueInstanceTest, OrderLeaderboardKeepsTiesInPlaceOnAFullLeaderboard) {
    // A full-size board with few distinct scores: large enough that an unstable sort reorders ties.
    LeagueInstance league;
    std::vector<std::string> expected[3];
    for (int i = 0; i < 99; ++i) {
        // Since 7 leaves a remainder of 1 when divided by 3, the scores run 0, 1, 2 and repeat,
        // giving three tiers of 33 interleaved rows.
        const int score = (i * 7) % 3;
        const std::string id = "o" + std::to_string(i);
        league.Users.push_back(MakeRow(id, score * 10));
        // The index is turned around because the best score comes first: score 2 goes to tier 0.
        // Appending in loop order records the order that a stable sort must keep.
        expected[2 - score].push_back(id);
    }
    league.Users.push_back(MakeRow("p", 10, 0, GamePlayerType::User));
    // The player is added to the board last, yet leads the middle tier with its S of 10. Only the
    // 33 rows of the top tier stand before it.
    expected[1].insert(expected[1].begin(), "p");

    league.OrderLeaderboard();
    std::vector<std::string> ordered;
    for (const auto& tier : expected) {
        ordered.insert(ordered.end(), tier.begin(), tier.end());
    }
    EXPECT_EQ(ordered, Ids(league.Users));
}

TEST_F(LeagueInstanceTest, ALeaderboardRowStoresItsShortKeysWithEnumerationsAsNumbers) {
    // The whole text is compared, so the short keys, their order and the numbers behind the
    // default enumerations are all fixed as the stored form.
    EXPECT_EQ(R"({"Id":"","Un":"","S":0,"SS":0,"A":0,"Af":0,"Jdt":"0001-01-01T00:00:00",)"
              R"("LSUdt":"0001-01-01T00:00:00","LSUs":0,"CSU":0,"Gp":0,"Gpt":1,"Pg":0,"Ll":0})",
              JsonSerializer::Serialize(LeagueInstanceUser()));

    LeagueInstanceUser row;
    row.Id = "u1";
    row.Un = "Ann";
    row.S = 120;
    row.SS = 35;
    row.A = 4;
    row.Af = 12;
    row.Jdt = DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    row.LSUdt = DateTime(2024, 5, 1, 11, 30, 0, DateTimeKind::Utc);
    row.LSUs = 3;
    row.CSU = 7;
    row.Gp = 2;
    row.Gpt = GamePlayerType::User;
    // This enumerator is stored as -1, so the field has to keep its sign through writing and
    // reading.
    row.Pg = PerformanceGroup::User;
    row.Ll = LeagueLevel::Gold;
    const std::string text = JsonSerializer::Serialize(row);
    EXPECT_EQ(R"({"Id":"u1","Un":"Ann","S":120,"SS":35,"A":4,"Af":12,"Jdt":"2024-05-01T10:00:00Z",)"
              R"("LSUdt":"2024-05-01T11:30:00Z","LSUs":3,"CSU":7,"Gp":2,"Gpt":0,"Pg":-1,"Ll":50})",
              text);
    const auto back = JsonSerializer::Deserialize<LeagueInstanceUser>(text);
    EXPECT_EQ(text, JsonSerializer::Serialize(back));
    // The trailing Z in the text is what brings the UTC kind back. An unset date is written
    // without it.
    EXPECT_EQ(DateTimeKind::Utc, back.LSUdt.Kind());
    EXPECT_EQ(PerformanceGroup::User, back.Pg);
}

TEST_F(LeagueInstanceTest, ANewInstanceHasNoDefinitionHistoryOrClockAndReadsBackSo) {
    // A new instance takes its stamps from the clock when it is made, so the fixed time has to be
    // set first and the text captured before the reset.
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(
        Platform::DateTime(2024, 5, 1, 10, 0, 0, Platform::DateTimeKind::Utc)));
    const std::string text = JsonSerializer::Serialize(LeagueInstance());
    Platform::ClockSource::Reset();
    EXPECT_EQ(R"({"SchemeVer":0,"Created":"2024-05-01T10:00:00Z","LastUpdated":"2024-05-01T10:00:00Z",)"
              R"("IsDeleted":false,"Id":null,"Status":0,"StartDate":"0001-01-01T00:00:00",)"
              R"("EndDate":"0001-01-01T00:00:00","Users":[],"LeagueDefinition":null,"History":null,)"
              R"("ScoringStatus":null})",
              text);
    // The first text has explicit nulls and the second lacks those keys. Both must leave the three
    // pointers null, and the missing Status must read as Starting.
    for (const std::string& json : {text, std::string(R"({"Id":"x","Users":[]})")}) {
        SCOPED_TRACE(json);
        const auto back = JsonSerializer::Deserialize<LeagueInstance>(json);
        EXPECT_EQ(nullptr, back.LeagueDefinition);
        EXPECT_EQ(nullptr, back.History);
        EXPECT_EQ(nullptr, back.ScoringStatus);
        EXPECT_TRUE(back.Users.empty());
        EXPECT_EQ(LeagueInstaceStatus::Starting, back.Status);
    }
}

TEST_F(LeagueInstanceTest, AFullInstanceSurvivesARoundTrip) {
    LeagueInstance league;
    league.Id = "0b6f3c2a-6d1e-4f7a-9c1d-2e3f4a5b6c7d";
    league.Status = LeagueInstaceStatus::Live;
    league.StartDate = DateTime(2024, 5, 6, 0, 0, 0, DateTimeKind::Utc);
    league.EndDate = DateTime(2024, 5, 13, 0, 0, 0, DateTimeKind::Utc);
    league.Users = {MakeRow("p", 140, 0, GamePlayerType::User, PerformanceGroup::User),
                    MakeRow("o1", 120, 0, GamePlayerType::Fake, PerformanceGroup::TopCompetitor)};
    league.Users[0]->Ll = LeagueLevel::Silver;
    league.LeagueDefinition = std::make_shared<LeagueDefinition>();
    league.LeagueDefinition->Level = LeagueLevel::Silver;
    // Only the performance rules are set and the scoring rules stay null, so the round trip covers
    // both states within one nested definition.
    league.LeagueDefinition->PerformanceRules = std::make_shared<PerformanceRules>();
    league.LeagueDefinition->PerformanceRules->RefreshNonPlayingIntervalMinutes = 17;
    league.History = std::make_shared<LeagueInstanceHistory>();
    league.History->PromotedUserIds = {"p"};
    LeagueUserPrizesGiven prize;
    prize.UserId = "p";
    prize.Type = FeaturePrizeType::Diamonds;
    prize.PrizeId = "prize-1";
    prize.Date = DateTime(2024, 5, 13, 0, 0, 1, DateTimeKind::Utc);
    league.History->PrizesGiven = {prize};
    league.ScoringStatus = std::make_shared<ScoringStatus>();
    league.ScoringStatus->LastNonPlayingStepProcessed = 12;
    league.ScoringStatus->MaxNonPlayingSteps = 168;

    const std::string text = JsonSerializer::Serialize(league);
    // The clock is not fixed in this test, so the creation stamps vary and only the History part
    // can be compared with a literal. It shows that an empty id list is written as [] and an unset
    // ClaimDate as the zero date.
    EXPECT_NE(std::string::npos,
              text.find(R"("History":{"PrizesGiven":[{"UserId":"p","Date":"2024-05-13T00:00:01Z","Type":2,)"
                        R"("PrizeId":"prize-1","ClaimDate":"0001-01-01T00:00:00"}],"PromotedUserIds":["p"],)"
                        R"("RelegatedUserIds":[]})"))
        << text;
    const auto back = JsonSerializer::Deserialize<LeagueInstance>(text);
    // Equal text after reading and writing again covers every stored field at once. The checks
    // below look at single values to show that they arrived in the right members.
    EXPECT_EQ(text, JsonSerializer::Serialize(back));
    ASSERT_EQ(2u, back.Users.size());
    EXPECT_EQ(0, back.GetLeagueInstancePlayerPosition("p"));
    ASSERT_NE(nullptr, back.LeagueDefinition);
    ASSERT_NE(nullptr, back.LeagueDefinition->PerformanceRules);
    // The value 17 differs from the default of 60, so it can only have come from the text.
    EXPECT_EQ(17, back.LeagueDefinition->PerformanceRules->RefreshNonPlayingIntervalMinutes);
    EXPECT_EQ(nullptr, back.LeagueDefinition->ScoringRules);
    ASSERT_NE(nullptr, back.ScoringStatus);
    EXPECT_EQ(168, back.ScoringStatus->MaxNonPlayingSteps);
}

} // namespace
