#include "TGDataAccess/Support/FullUserJson.h"

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "TGDataAccess/AutoMapperConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Platform::JsonSerializer;
using Platform::JsonValue;
namespace M = TGDataAccess::Models;

TEST(OpponentsListTest, TheFixtureCarriesEveryMemberOfTheRecord) {
    std::set<std::string> fixture;
    const auto opponents = JsonValue::Parse(TGDataAccessTests::OpponentsJson(1));
    for (const auto& member : opponents[0].Members()) {
        fixture.insert(member.name);
    }
    std::set<std::string> record;
    const auto written = JsonValue::Parse(JsonSerializer::Serialize(M::User()));
    for (const auto& member : written.Members()) {
        record.insert(member.name);
    }
    EXPECT_EQ(record, fixture);
}

// The same tree with every object's members in name order and every number as its value (a decimal 5 is
// written 5.0), for comparing trees whatever their order.
JsonValue Sorted(const JsonValue& json) {
    if (json.IsNumber()) {
        return JsonValue(json.AsDouble());
    }
    if (json.IsArray()) {
        auto out = JsonValue::MakeArray();
        for (const auto& element : json.Elements()) {
            out.Add(Sorted(element));
        }
        return out;
    }
    if (!json.IsObject()) {
        return json;
    }
    auto members = json.Members();
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.name < b.name; });
    auto out = JsonValue::MakeObject();
    for (const auto& member : members) {
        out.Append(member.name, Sorted(member.value));
    }
    return out;
}

// A whole record read and written again is the backend's record, its null texts null and its empty texts
// empty.
TEST(OpponentsListTest, AWholeRecordWritesBackTheFixtureWithItsNulls) {
    const auto fixture = JsonValue::Parse(TGDataAccessTests::OpponentsJson(1))[0];
    M::User user;
    JsonSerializer::FromJsonValue(fixture, user);
    EXPECT_EQ(Sorted(fixture).Dump(), Sorted(JsonSerializer::ToJsonValue(user)).Dump());
    EXPECT_TRUE(user.Gender.IsNull());
    EXPECT_TRUE(user.RecentTransactions->at(0).TournamentId.IsNull());
    EXPECT_FALSE(user.TrackingIdentifiers->IDFA.IsNull());
    EXPECT_EQ("", user.TrackingIdentifiers->IDFA);
}

// The league page's opponents: fifty whole records from the backend, read and mapped to leaderboard rows.
TEST(OpponentsListTest, FiftyWholeRecordsReadAndMapToLeaderboardRows) {
    const Platform::DateTime now(2025, 1, 3, 10, 30, 0, Platform::DateTimeKind::Utc);
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(now));
    const auto opponents =
        JsonSerializer::Deserialize<std::vector<M::User>>(TGDataAccessTests::OpponentsJson(50));
    ASSERT_EQ(50u, opponents.size());
    std::vector<M::League::LeagueInstanceUser> rows;
    for (const auto& opponent : opponents) {
        rows.push_back(TGDataAccess::AutoMapperConfig::Mapper().Map<M::League::LeagueInstanceUser>(opponent));
    }
    Platform::ClockSource::Reset();
    for (int i = 0; i < 50; ++i) {
        const auto& row = rows[static_cast<size_t>(i)];
        EXPECT_EQ("opp-" + std::to_string(i), row.Id);
        EXPECT_EQ("Player" + std::to_string(1000 + i), row.Un);
        EXPECT_EQ(i % 12, row.A);
        EXPECT_EQ(i % 5, row.Af);
        EXPECT_EQ(M::GamePlayerType::Fake, row.Gpt);
        EXPECT_EQ(now, row.Jdt);
    }
    // The rest of each record is read too, nested records and exact decimals included.
    const auto& first = opponents.front();
    EXPECT_EQ(87, first.MapLevel);
    EXPECT_EQ("rome", first.StartTheme);
    EXPECT_EQ("0.50", first.Balance->RealMoney->Credits.ToString());
    EXPECT_EQ("1.4.2.0", first.CurrentVersion->ToString());
    EXPECT_EQ("London", first.Devices->at(0).PlayFabDeviceInfo->DeviceInfo->PlayerLocation->City);
    EXPECT_EQ(5, first.Rewards->LastDailyLoginReward->Day);
    EXPECT_EQ("15.00", first.BeatTheHouseConfig->NextTargets.at(0).PrimaryWinnings->Computed.ToString());
    EXPECT_EQ(1u, first.BeatTheHouseConfigs.size());
    EXPECT_FALSE(first.LastPushSent.has_value());
    EXPECT_EQ(Platform::Decimal::Parse("53.5"), first.XPLevelPercentage());
}

} // namespace
