/*
 * Checks the defaults, the JSON reading and the computed results of the ad, exposure, analytics,
 * target and card records. The ad tests run under a fixed clock, installed and reset by their
 * fixture, as new units stamp themselves with the current time. A theme running through the tests
 * is the difference between a member that is absent and one that is empty or zero, both in new
 * records and in ones read from JSON.
 */
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/ClockSource.h"
#include "TGDataAccess/Models/AdUnit.h"
#include "TGDataAccess/Models/BeatTheHouseDailyConfig.h"
#include "TGDataAccess/Models/Card.h"
#include "TGDataAccess/Models/ExposureGlobalInOut.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::DateTime;
using Platform::Decimal;
using Platform::JsonSerializer;
namespace M = TGDataAccess::Models;

class AdUnitRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(now));
    }
    // The clock is shared by the whole process, so it is put back for the tests that follow.
    void TearDown() override { Platform::ClockSource::Reset(); }
    const DateTime now{2025, 2, 3, 4, 5, 6, Platform::DateTimeKind::Utc};
};

TEST_F(AdUnitRecordsTest, ANewAdUnitIsARewardedUnitForBothPlatforms) {
    M::AdUnit unit;
    EXPECT_EQ(M::AdPlacementType::Reward, unit.AdType);
    EXPECT_EQ(M::Platform::Both, unit.Platform);
    EXPECT_EQ(0, static_cast<int>(unit.AdNetworkManager));
    EXPECT_FALSE(unit.IsActive);
    // The rewards start as null, so code that reads them from a new unit has to check first.
    EXPECT_EQ(nullptr, unit.Rewards);
    EXPECT_EQ(now, unit.Created);
    EXPECT_EQ(now, unit.LastUpdated);
}

TEST_F(AdUnitRecordsTest, TheAdTypeKeepsItsDefaultUnlessTheJsonNamesOne) {
    // A missing member and an explicit null both leave Reward in place; a number replaces it.
    EXPECT_EQ(M::AdPlacementType::Reward,
              JsonSerializer::Deserialize<M::AdUnit>(R"({"AdUnitId":"x"})").AdType);
    EXPECT_EQ(M::AdPlacementType::Reward,
              JsonSerializer::Deserialize<M::AdUnit>(R"({"AdType":null})").AdType);
    EXPECT_EQ(M::AdPlacementType::Intersitial,
              JsonSerializer::Deserialize<M::AdUnit>(R"({"AdType":2})").AdType);
}

TEST_F(AdUnitRecordsTest, LimitRewardDatesStayAbsentUnlessPresent) {
    const auto none = JsonSerializer::Deserialize<M::LimitReward>(
        R"({"NextReplenishtDate":null,"Remaining":3,"RewardType":5})");
    // NextReplenishtDate is null in the JSON and the other two are missing, and the result is the
    // same: no value.
    EXPECT_FALSE(none.NextReplenishtDate.has_value());
    EXPECT_FALSE(none.LastReplenishtDate.has_value());
    EXPECT_FALSE(none.AdUnitVersionDate.has_value());
    EXPECT_EQ(3, none.Remaining);
    EXPECT_EQ(M::RewardType::ShopAd, none.RewardType);
    const auto some =
        JsonSerializer::Deserialize<M::LimitReward>(R"({"NextReplenishtDate":"2024-05-06T07:08:09Z"})");
    ASSERT_TRUE(some.NextReplenishtDate.has_value());
    EXPECT_EQ(DateTime(2024, 5, 6, 7, 8, 9), *some.NextReplenishtDate);
    const std::string written = JsonSerializer::Serialize(some);
    EXPECT_NE(std::string::npos, written.find("\"NextReplenishtDate\":\"2024-05-06T07:08:09"));
    // An absent date is written as null, not left out.
    EXPECT_NE(std::string::npos, written.find("\"LastReplenishtDate\":null"));
}

TEST(ExposureTest, ComputeExposureIsWithdrawalsMadeAndPossibleLessPurchases) {
    struct Case {
        int withdrawals, possible, purchases, expected;
    };
    // 100 + 50 - 30 = 120. In the second case 150 - 200 = -50: the exposure may go below zero and
    // is not clamped.
    const Case cases[] = {{100, 50, 30, 120}, {100, 50, 200, -50}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        M::ExposureGlobalInOut day;
        day.TotalWithdrawals = c.withdrawals;
        day.TotalPossibleWithdrawals = c.possible;
        day.TotalPurchases = c.purchases;
        // The processed figures do not enter it.
        day.ProcessedWithdrawalsAmount = 1000;
        day.ProcessedPurchasesAmount = 2000;
        day.ProcessedWithdrawalsCount = 5;
        day.ComputeExposure();
        EXPECT_EQ(Decimal(c.expected), day.Exposure)
            << c.withdrawals << " " << c.possible << " " << c.purchases;
        // Computing the exposure leaves its input alone.
        EXPECT_EQ(Decimal(c.purchases), day.TotalPurchases);
    }
}

TEST(ExposureTest, AnOverflowingSumLeavesTheExposureAsItWas) {
    M::ExposureGlobalInOut day;
    day.Exposure = 9;
    // The sum of two largest Decimals does not fit, and the exception comes before the assignment,
    // so the old 9 is still there.
    day.TotalWithdrawals = Decimal::MaxValue;
    day.TotalPossibleWithdrawals = Decimal::MaxValue;
    EXPECT_THROW(day.ComputeExposure(), Platform::OverflowException);
    EXPECT_EQ(Decimal(9), day.Exposure);
}

TEST(AnalyticsRecordsTest, ANewStatusHasNoFailureListsAndNamesNoType) {
    M::AnalyticsUpdateStatus status;
    // No list differs from an empty one: a new status holds none, while an empty array in the JSON
    // gives a list with no elements.
    EXPECT_FALSE(status.RoomsFailed.has_value());
    EXPECT_FALSE(status.PurchasesFailed.has_value());
    EXPECT_FALSE(status.WithdrawalsFailed.has_value());
    EXPECT_EQ(0, static_cast<int>(status.AnalyticsType));
    const auto read =
        JsonSerializer::Deserialize<M::AnalyticsUpdateStatus>(R"({"AnalyticsType":3,"RoomsFailed":[]})");
    EXPECT_EQ(M::AnalyticsType::WithdrawalsAnlaytics, read.AnalyticsType);
    ASSERT_TRUE(read.RoomsFailed.has_value());
    EXPECT_TRUE(read.RoomsFailed->empty());
}

TEST(AnalyticsRecordsTest, EscrowIsAnEmptyObjectAndReadsFromAnyObject) {
    EXPECT_EQ("{}", JsonSerializer::Serialize(M::Escrow{}));
    // Unknown members, nested ones included, are skipped without an error.
    EXPECT_NO_THROW(JsonSerializer::Deserialize<M::Escrow>(R"({"a":1,"b":{"c":[]}})"));
}

TEST(BeatTheHouseTest, TargetListsStartEmptyWhileTheProgressionHoldsNone) {
    // Target lists can be walked at once, but Increments must be tested for a value first.
    EXPECT_TRUE(M::BeatTheHouseDailyConfig{}.Targets.empty());
    EXPECT_TRUE(M::UserBeatTheHouseConfig{}.NextTargets.empty());
    EXPECT_FALSE(M::BthProgression{}.Increments.has_value());
}

TEST(BeatTheHouseTest, IncrementTextsAlignTheirColumnsAndGroupTheLimits) {
    struct Case {
        const char* coef;
        int high, percentile;
        bool absolute;
        int lower, upper;
        const char* text;
        const char* values;
    };
    // The text pads the coefficient to 5 characters, the increment to 6, the absolute flag to 5,
    // and the limits to 9 and 10, while the percentile is not padded. 1,000 thus gets four blanks
    // before "to" and 1,000,000 gets none. The values form has neither padding nor digit grouping,
    // and both keep the trailing zero of 2.50.
    const Case cases[] = {
        {"1.5", 10, 50, false, 1000, 25000,
         "coef=1.5  , highIncr=10    , %=50, abs?=False, score=1,000    to 25,000    ",
         "1.5, 10, 50, False, 1000 to 25000"},
        // A lower limit of nine characters or more runs into "to".
        {"2.50", 7, 1, true, 1000000, 2000000,
         "coef=2.50 , highIncr=7     , %=1, abs?=True , score=1,000,000to 2,000,000 ",
         "2.50, 7, 1, True, 1000000 to 2000000"},
    };
    for (const auto& c : cases) {
        M::BthProgressionIncrement increment;
        increment.IncrementCoef = Decimal::Parse(c.coef);
        increment.HighTargetIncrementAmount = c.high;
        increment.Percentile = c.percentile;
        increment.IsAbsolute = c.absolute;
        increment.LowerScoreLimit = c.lower;
        increment.UpperScoreLimit = c.upper;
        EXPECT_EQ(c.text, increment.ToString());
        EXPECT_EQ(c.values, increment.ToStringValues());
    }
}

TEST(CardRecordsTest, NewUserCardsAndChestsStartOwnedAndAvailable) {
    M::UserChest chest;
    EXPECT_EQ(M::UserChestStatus::Available, chest.Status);
    EXPECT_FALSE(chest.OpenedDate.has_value());
    // A new chest has no list of cards, as opposed to an empty one.
    EXPECT_FALSE(chest.DropedCards.has_value());
    M::UserCard card;
    EXPECT_EQ(M::UserCardStatus::Owned, card.Status);
    EXPECT_FALSE(card.New);
}

TEST(CardRecordsTest, ChestDropChancesTravelAsAnObjectOfIntegersAndSeasonDatesStayAbsent) {
    const auto drop =
        JsonSerializer::Deserialize<M::ChestDrop>(R"({"ChestDropChance":{"Gold":5,"Silver":20}})");
    // Fatal, as the next line reads through the optional.
    ASSERT_TRUE(drop.ChestDropChance.has_value());
    EXPECT_EQ(5, drop.ChestDropChance->at("Gold"));
    EXPECT_NE(std::string::npos,
              JsonSerializer::Serialize(drop).find(R"("ChestDropChance":{"Gold":5,"Silver":20})"));
    // The chances come back in the order they came, not sorted by name.
    const auto unsorted = JsonSerializer::Deserialize<M::ChestDrop>(
        R"({"ChestDropChance":{"Silver":20,"Gold":5,"Bronze":75}})");
    // Silver, Gold, Bronze is not alphabetical, so a container that sorts its keys would fail
    // here.
    EXPECT_NE(std::string::npos, JsonSerializer::Serialize(unsorted).find(
                                     R"("ChestDropChance":{"Silver":20,"Gold":5,"Bronze":75})"));
    const auto season = JsonSerializer::Deserialize<M::Season>(R"({"Name":"S1"})");
    EXPECT_FALSE(season.StartDate.has_value());
    EXPECT_FALSE(season.EndDate.has_value());
    const auto buyin = JsonSerializer::Deserialize<M::UserBuyinTotal>(R"({"Acumulator":12.5})");
    // 12.5 is compared as a Decimal parsed from text, so no binary rounding enters the
    // expectation.
    EXPECT_EQ(Decimal::Parse("12.5"), buyin.Acumulator);
}

} // namespace
