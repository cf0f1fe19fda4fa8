/*
 * Checks defaults, computed values and JSON behaviour of the user activity, device and tournament
 * records. Tests that depend on the time use a fixture that installs a fixed clock before the body
 * and resets it afterwards, so a time stamped at construction can be compared for equality.
 * Several tests build a record directly and also read one from JSON, because a member absent from
 * the JSON keeps the value its constructor gave it.
 */
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "TGDataAccess/Models/Tournament.h"
#include "TGDataAccess/Models/UserAnalytics.h"
#include "TGDataAccess/Models/UserData/UserHistoricIP.h"
#include "TGDataAccess/Models/UserDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

using Platform::DateTime;
using Platform::Decimal;
using Platform::JsonSerializer;
namespace M = TGDataAccess::Models;

class ClockedTest : public testing::Test {
protected:
    void SetUp() override { Platform::ClockSource::SetCurrent(clock); }
    void TearDown() override { Platform::ClockSource::Reset(); }
    const DateTime now{2025, 5, 6, 7, 8, 9, Platform::DateTimeKind::Utc};
    // Members are initialised in the order of declaration, so `now` must stay above the clock that
    // is built from it.
    std::shared_ptr<Platform::FixedClockSource> clock = std::make_shared<Platform::FixedClockSource>(now);
};

TEST(UserAnalyticsTest, TheAverageWithdrawalIsUnroundedAndNeverReadBack) {
    struct Case {
        int count;
        int sum;
        const char* expected;
    };
    // A count of 0 gives 0 instead of a division by zero, and 10 / 3 runs to the full precision of
    // Decimal.
    const Case cases[] = {{0, 50, "0"}, {3, 10, "3.3333333333333333333333333333"}, {4, 10, "2.5"}};
    for (const auto& c : cases) {
        M::UserAnalytics analytics;
        analytics.WithdrawalsCount = c.count;
        analytics.TotalWithdrawalsSum = c.sum;
        EXPECT_EQ(c.expected, analytics.AverageWithdrawalAmount().ToString()) << c.count;
    }
    // The 9 in the JSON is ignored: the average is worked out from the other two members as 3 / 2.
    const auto read = JsonSerializer::Deserialize<M::UserAnalytics>(
        R"({"AverageWithdrawalAmount":9,"WithdrawalsCount":2,"TotalWithdrawalsSum":3})");
    EXPECT_EQ("1.5", read.AverageWithdrawalAmount().ToString());
}

TEST(UserActivityTest, TrackingListsStartEmpty) {
    EXPECT_TRUE(M::UserDepositsTracking{}.Entries.empty());
    EXPECT_TRUE(M::UserGamesEventTracking{}.Entries.empty());
    EXPECT_TRUE(M::UserFriendship{}.Rewards.empty());
    EXPECT_FALSE(M::UserFriendship{}.AwardedDate.has_value());
}

TEST_F(ClockedTest, EachProfileGetsItsOwnLowerCaseToken) {
    const M::UserProfile first;
    const M::UserProfile second;
    // The clock stands still in this fixture, so the tokens cannot differ through the time.
    EXPECT_NE(first.InternalToken, second.InternalToken);
    ASSERT_EQ(36u, first.InternalToken.size());
    for (size_t i = 0; i < first.InternalToken.size(); ++i) {
        const char c = first.InternalToken.Value()[i];
        // The dashes split the 36 characters into groups of 8, 4, 4, 4 and 12, the usual text form
        // of a GUID.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ('-', c);
        } else {
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << first.InternalToken;
        }
    }
    EXPECT_TRUE(first.Ip.IsNull());
}

TEST_F(ClockedTest, DatesOfSharedIpsAndLocationsAreTheConstructionTimeUnlessTheJsonGivesOne) {
    using M::UserData::LocationDate;
    using M::UserData::UserSharedIP;
    EXPECT_EQ(now, JsonSerializer::Deserialize<UserSharedIP>(R"({"Id":"x"})").Date);
    EXPECT_EQ(now, JsonSerializer::Deserialize<LocationDate>(R"({})").Date);
    EXPECT_EQ(DateTime(2021, 1, 1),
              JsonSerializer::Deserialize<LocationDate>(R"({"Date":"2021-01-01T00:00:00Z"})").Date);
    // Without a default constructor a caller has to give the four texts; the id stays null, and
    // both dates are the clock's time.
    static_assert(!std::is_default_constructible_v<M::UserData::UserHistoricIP>);
    const M::UserData::UserHistoricIP ip("u", "1.2.3.4", "DE", "Berlin");
    EXPECT_TRUE(ip.Id.IsNull());
    EXPECT_EQ("1.2.3.4", ip.IP);
    EXPECT_EQ(now, ip.Created);
    EXPECT_EQ(now, ip.LastUpdated);
    const auto geo = JsonSerializer::Deserialize<M::GeoData>(R"({"BaseUtcOffset":"02:00:00"})");
    EXPECT_EQ(Platform::TimeSpan::FromHours(2), geo.BaseUtcOffset);
    EXPECT_EQ(12, JsonSerializer::Deserialize<M::UserGameSuspicion>(
                      R"({"SuspicionScore":12,"GameValidationtDto":"v"})")
                      .SuspicionScore);
}

TEST(TournamentTest, NewTournamentsBracketsAndFiltersHaveTheirDefaults) {
    M::Tournament tournament;
    EXPECT_EQ("Crown", tournament.PointsType);
    EXPECT_EQ("Crown", tournament.UITournamentType);
    EXPECT_EQ(1, tournament.LeaderboardMaxEntriesPerUser);
    // This is the lowest value a Decimal can hold, so no score falls below the starting minimum.
    EXPECT_EQ("-79228162514264337593543950335", tournament.LeaderboardCurrentMinScore.ToString());
    EXPECT_EQ(0, static_cast<int>(tournament.Type));
    EXPECT_EQ(0, static_cast<int>(tournament.Scoring));
    EXPECT_EQ(M::TournamentComputeType::GameRoomEnd, tournament.TournamentComputeType);
    EXPECT_EQ("-79228162514264337593543950335", M::TournamentBracket{}.CurrentMinScore.ToString());
    EXPECT_EQ("decimal", M::TournamentFilter{}.ValueType);
    EXPECT_EQ(M::TournamentType::GamesWithWinnings, M::TournamentPosition{}.Type);
    // A reader keeps values outside the enumerations as numbers.
    const auto read =
        JsonSerializer::Deserialize<M::Tournament>(R"({"Type":0,"Scoring":9,"TournamentComputeType":-1})");
    // 9 survives reading and writing as a plain number, while -1 is a named member, All.
    EXPECT_EQ(9, static_cast<int>(read.Scoring));
    EXPECT_EQ(M::TournamentComputeType::All, read.TournamentComputeType);
    EXPECT_NE(std::string::npos, JsonSerializer::Serialize(read).find("\"Scoring\":9"));
}

TEST_F(ClockedTest, ATournamentRunsFromItsStartUntilItsEndComparingTicksOnly) {
    M::Tournament tournament;
    tournament.StartDate = now;
    tournament.EndDate = now.AddHours(1);
    struct Case {
        DateTime at;
        bool active, ended;
    };
    // The start belongs to the run and the end does not. A time one tick early is neither active
    // nor ended, and the Local copy of the start counts like the Utc one, since just the ticks are
    // compared.
    const Case cases[] = {
        {now.AddTicks(-1), false, false},
        {now, true, false},
        {DateTime::SpecifyKind(now, Platform::DateTimeKind::Local), true, false},
        {now.AddHours(1), false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.active, tournament.IsActive(c.at)) << c.at.ToString("o");
        EXPECT_EQ(c.ended, tournament.HasEnded(c.at)) << c.at.ToString("o");
    }
    EXPECT_TRUE(tournament.IsActive());
    // The fixture's clock is the installed one, so moving it changes what the calls without an
    // argument see.
    clock->SetUtcNow(now.AddHours(1));
    EXPECT_TRUE(tournament.HasEnded());
    // With start and end equal the run is empty, and even the start itself is not active.
    tournament.EndDate = tournament.StartDate;
    EXPECT_FALSE(tournament.IsActive(now));
}

TEST_F(ClockedTest, PositionsAndPointHistoriesTakeTheirConstructorsValues) {
    const M::TournamentPosition position("t", "T", M::TournamentComputeType::PlayerEnd, "", "Crown",
                                         M::TournamentType::Score, now, M::CurrencyType::RealMoney,
                                         std::nullopt, M::CurrencyType::None, std::nullopt, Decimal(3), 2, 1);
    // An empty text is a value of its own, distinct from null, and does not fall back to the
    // default.
    EXPECT_EQ("", position.PointsType);
    EXPECT_FALSE(position.PointsType.IsNull());
    EXPECT_EQ(M::TournamentType::Score, position.Type);
    // A null text argument stays null, neither "" nor the default "Crown", and travels as null.
    const M::TournamentPosition nullType("t", nullptr, M::TournamentComputeType::PlayerEnd, nullptr, "Crown",
                                         M::TournamentType::Score, now, M::CurrencyType::RealMoney,
                                         std::nullopt, M::CurrencyType::None, std::nullopt, Decimal(3), 2, 1);
    EXPECT_TRUE(nullType.PointsType.IsNull());
    const std::string written = JsonSerializer::Serialize(nullType);
    EXPECT_NE(std::string::npos, written.find(R"("TournamentTitle":null,)")) << written;
    EXPECT_NE(std::string::npos, written.find(R"("PointsType":null,"UITournamentType":"Crown")")) << written;
    // Reading is not the mirror of writing here: a null PointsType in the JSON leaves the default
    // "Crown" in place, so a null one does not survive a round trip. An empty TournamentId does
    // stay empty.
    EXPECT_TRUE(JsonSerializer::Deserialize<M::TournamentPosition>(R"({"PointsType":null})").PointsType ==
                "Crown");
    EXPECT_TRUE(JsonSerializer::Deserialize<M::TournamentPosition>(R"({"TournamentId":""})").TournamentId ==
                "");
    EXPECT_TRUE(M::TournamentPosition().TournamentId.IsNull());
    EXPECT_EQ(2, position.LeaderboardPosition);
    static_assert(!std::is_default_constructible_v<M::TournamentPointsHistory>);
    EXPECT_EQ(now, M::TournamentPointsHistory(Decimal(1), "g").Date);
    EXPECT_EQ(DateTime(2020, 2, 2), M::TournamentPointsHistory(Decimal(1), "g", DateTime(2020, 2, 2)).Date);
    const auto points = JsonSerializer::Deserialize<M::TournamentPoints>(
        R"({"PointsHistory":[{"Points":4,"GameRoomId":"r"}]})");
    ASSERT_TRUE(points.PointsHistory.has_value());
    // The entry's JSON has no date, so it is stamped with the clock's time when it is read.
    EXPECT_EQ(now, points.PointsHistory->at(0).Date);
    EXPECT_EQ("r", points.PointsHistory->at(0).GameRoomId);
}

} // namespace
