/*
 * Checks when a daily mission counts as active or expired on a given date, and that mission sets
 * and a user's progress survive JSON. The date checks move one mission's start and end around a
 * fixed moment. The JSON checks write a set and read it back, then read a status from literal
 * text.
 */
#include "TGDataAccess/Models/DailyMissions/DailyMission.h"
#include "TGDataAccess/Models/DailyMissions/DailyMissionSet.h"
#include "TGDataAccess/Models/DailyMissions/UserMissionSetStatus.h"

#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

using namespace TGDataAccess::Models::DailyMissions;

namespace {

TEST(DailyMissionModelTest, UnsetStartIsActiveAtAnyDateAndNeverExpires) {
    const Platform::DateTime at(2026, 5, 1, 12, 0, 0);
    DailyMission mission;
    mission.StartDate = Platform::DateTime::MinValue;
    // The end is years before the tested date, yet the mission stays active, because an unset
    // start switches off the end check as well.
    mission.EndDate = Platform::DateTime(2020, 1, 1, 0, 0, 0);
    EXPECT_TRUE(mission.IsActiveByDate(at));
    EXPECT_FALSE(mission.IsExpiredByDate(at));

    mission.StartDate = Platform::DateTime(2026, 5, 1, 0, 0, 0);
    // The end equals the tested moment, so the mission is already expired then and still active
    // one second earlier.
    mission.EndDate = at;
    EXPECT_FALSE(mission.IsActiveByDate(at)) << "the end is exclusive";
    EXPECT_TRUE(mission.IsExpiredByDate(at));
    EXPECT_TRUE(mission.IsActiveByDate(at.AddSeconds(-1)));
    EXPECT_FALSE(mission.IsActiveByDate(mission.StartDate.AddSeconds(-1)));
}

TEST(DailyMissionModelTest, RecordsRoundTripWithTheirDefaults) {
    DailyMissionFilter filter;
    EXPECT_EQ("int", filter.ValueType.value_or(""));
    DailyMissionSet set;
    set.Id = "s";
    set.Type = DailyMissionSetType::GemsChallenge;
    DailyMission mission;
    mission.Id = "m";
    mission.ProcessingType = DailyMissionProcessingType::WatchedAd;
    mission.Type = DailyMissionType::WatchedAdCount;
    mission.Order = 3;
    // The prize is given with two decimals so that the read-back can show that the trailing zero
    // is kept: "2.50" must not come back as "2.5".
    mission.Prizes.push_back(
        {Platform::Decimal::Parse("2.50"), TGDataAccess::Models::FeaturePrizeType::Coins});
    set.DailyMissions.push_back(mission);
    const auto back =
        Platform::JsonSerializer::Deserialize<DailyMissionSet>(Platform::JsonSerializer::Serialize(set));
    EXPECT_EQ(DailyMissionSetType::GemsChallenge, back.Type);
    ASSERT_EQ(1u, back.DailyMissions.size());
    EXPECT_EQ(DailyMissionProcessingType::WatchedAd, back.DailyMissions[0].ProcessingType);
    EXPECT_EQ(DailyMissionType::WatchedAdCount, back.DailyMissions[0].Type);
    EXPECT_EQ(3, back.DailyMissions[0].Order.value_or(0));
    EXPECT_EQ("2.50", back.DailyMissions[0].Prizes[0].Value.ToString());

    const auto status = Platform::JsonSerializer::Deserialize<UserMissionSetStatus>(
        R"({"SetType":7,"DailyMissionStatuses":[{"DailyMissionId":"m","Progress":0.30,"Completed":true}]})");
    EXPECT_EQ(DailyMissionSetType::VideoQuest, status.SetType);
    EXPECT_EQ("0.30", status.DailyMissionStatuses[0].Progress.ToString());
}

} // namespace
