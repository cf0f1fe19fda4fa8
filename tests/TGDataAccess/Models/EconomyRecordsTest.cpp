/*
 * Checks the rules of the records that hold money, prizes and rewards: how a balance is looked up
 * by currency, which defaults fill members absent from JSON, and which answers are computed from a
 * reward's type. Most tests build a record or read one from short JSON text, then compare single
 * members or the text written back. The test of a new reward history also replaces the
 * process-wide clock for as long as it takes to build the record.
 */
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "TGDataAccess/DTOs/GameRoomAnalyticsDto.h"
#include "TGDataAccess/Models/FeaturePrize.h"
#include "TGDataAccess/Models/PositionalFeaturePrize.h"
#include "TGDataAccess/Models/RewardSettings.h"
#include "TGDataAccess/Models/Transaction.h"
#include "TGDataAccess/Models/UserRewards.h"
#include "TGDataAccess/Models/XPLevelRewards.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

using Platform::DateTime;
using Platform::Decimal;
using Platform::JsonSerializer;
namespace M = TGDataAccess::Models;

TEST(BalanceTest, ReadsAndReplacesTheBalanceOfEachCurrencyItHolds) {
    struct Case {
        M::CurrencyType type;
        // A pointer to a member lets the loop read the field directly, so what UpdateByType stored
        // is checked without relying on GetByType.
        Platform::NullableRecord<M::Currency> M::Balance::*member;
    };
    const Case cases[] = {
        {M::CurrencyType::RealMoney, &M::Balance::RealMoney},
        {M::CurrencyType::PlayMoneyDiamonds, &M::Balance::PlayMoneyDiamonds},
        {M::CurrencyType::PlayMoneyCoins, &M::Balance::PlayMoneyCoins},
        {M::CurrencyType::TicketsMajor, &M::Balance::TicketsMajor},
        {M::CurrencyType::TicketsMinor, &M::Balance::TicketsMinor},
    };
    for (const auto& c : cases) {
        // A new balance for each case makes sure that the record found was put there by this
        // update.
        M::Balance balance;
        M::Currency currency;
        currency.Balance = Platform::Decimal(7);
        currency.CurrencyType = c.type;
        balance.UpdateByType(c.type, currency);
        // Stops the test when the record is absent, because the next checks dereference it.
        ASSERT_TRUE(balance.*(c.member)) << static_cast<int>(c.type);
        EXPECT_EQ(Platform::Decimal(7), (balance.*(c.member))->Balance) << static_cast<int>(c.type);
        EXPECT_EQ(c.type, (balance.*(c.member))->CurrencyType) << static_cast<int>(c.type);
        // The addresses are compared: GetByType must hand out the record held in the balance and
        // not a copy, so its result is tied to the balance's lifetime.
        EXPECT_EQ((balance.*(c.member)).get(), balance.GetByType(c.type)) << static_cast<int>(c.type);
    }
    M::Balance balance;
    balance.RealMoney = M::Currency();
    // The whole balance is compared as text, with one currency filled beforehand, so an update for
    // a currency it doesn't hold can neither add a record nor clear or overwrite an existing one.
    const std::string before = JsonSerializer::Serialize(balance);
    for (auto other : {M::CurrencyType::PachinkoBallsGold, M::CurrencyType::None}) {
        EXPECT_EQ(nullptr, balance.GetByType(other));
        balance.UpdateByType(other, M::Currency());
        EXPECT_EQ(before, JsonSerializer::Serialize(balance));
    }
}

TEST(EconomyDefaultsTest, AbsentMembersKeepTheirDefaults) {
    EXPECT_EQ(M::CurrencyType::RealMoney,
              JsonSerializer::Deserialize<M::Transaction>(R"({"Amount":3})").CurrencyType);
    // The JSON names two members only, and the four checks that follow show that the rest keep the
    // values the record is constructed with.
    const auto settings = JsonSerializer::Deserialize<M::RewardSettings>(R"({"id":"r","rewardType":3})");
    EXPECT_EQ(10, settings.FirstUnlockAfterLevel);
    EXPECT_EQ(10, settings.RecurringUnlockAfterLevels);
    EXPECT_TRUE(settings.IsActive);
    EXPECT_EQ(M::CurrencyType::PlayMoneyDiamonds, settings.CurrencyType);
    EXPECT_EQ(M::RewardType::DailyLogin, settings.rewardType);
    EXPECT_EQ(M::FeaturePrizeType::BonusCash,
              JsonSerializer::Deserialize<M::FeaturePrize>(R"({"Value":2})").Type);
    // The wheel's rewards are pairs that travel as objects with Item1 and Item2, not as
    // two-element arrays.
    const auto wheel = JsonSerializer::Deserialize<M::RewardSettings>(
        R"({"roulettePossibleRewards":[{"Item1":2.5,"Item2":3}]})");
    ASSERT_TRUE(wheel.roulettePossibleRewards.has_value());
    EXPECT_EQ(Decimal::Parse("2.5"), wheel.roulettePossibleRewards->at(0).Item1);
    EXPECT_EQ(3, wheel.roulettePossibleRewards->at(0).Item2);
    // The breakdown has no default constructor, so the serializer has to build it in another way;
    // the read below proves that one given member is enough.
    static_assert(!std::is_default_constructible_v<M::AmountBreakdown>);
    const auto transaction =
        JsonSerializer::Deserialize<M::Transaction>(R"({"AmountBreakdown":{"CreditsBorrowed":4}})");
    EXPECT_EQ(Decimal(4), transaction.AmountBreakdown->CreditsBorrowed);
}

// A bracket's prize list is null until given: written as null, and a null read back stays null, apart from
// an empty list.
TEST(EconomyDefaultsTest, ABracketsPrizesAreNullByDefault) {
    const M::PositionalFeaturePrize bracket;
    EXPECT_FALSE(bracket.Prizes.has_value());
    EXPECT_EQ(R"({"MinPosition":0,"Prizes":null})", JsonSerializer::Serialize(bracket));
    // The last row also shows two changes made in writing: the absent MinPosition appears as 0,
    // and the whole number 5 is written as 5.0.
    const struct {
        const char* json;
        const char* written;
    } cases[] = {
        {R"({"MinPosition":3,"Prizes":null})", R"({"MinPosition":3,"Prizes":null})"},
        {R"({"MinPosition":3,"Prizes":[]})", R"({"MinPosition":3,"Prizes":[]})"},
        {R"({"Prizes":[{"Value":5,"Type":2}]})", R"({"MinPosition":0,"Prizes":[{"Value":5.0,"Type":2}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(c.written,
                  JsonSerializer::Serialize(JsonSerializer::Deserialize<M::PositionalFeaturePrize>(c.json)));
    }
}

TEST(UserRewardsTest, ANewHistoryReadsAsClaimedNowAndTheDailyLoginYesterday) {
    const DateTime now(2025, 7, 8, 9, 10, 11, Platform::DateTimeKind::Utc);
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(now));
    // The record reads the clock while it is being constructed. The clock is reset before the
    // checks, so the timestamps must have been stored by then and not be worked out when read.
    const M::UserRewards rewards;
    Platform::ClockSource::Reset();
    EXPECT_EQ(M::RewardType::ShortTerm, rewards.LastShortReward->RewardType);
    EXPECT_EQ(now, rewards.LastShortReward->ClaimedTimeStamp);
    EXPECT_EQ(M::RewardType::LongTerm, rewards.LastLongReward->RewardType);
    EXPECT_EQ(now, rewards.LastLongReward->ClaimedTimeStamp);
    EXPECT_EQ(M::RewardType::DailyWheelBonusCash, rewards.LastDailyReward->RewardType);
    EXPECT_EQ("", rewards.LastDailyReward->WheelId);
    EXPECT_EQ(now, rewards.LastDailyReward->ClaimedTimeStamp);
    EXPECT_EQ(M::RewardType::DailyLogin, rewards.LastDailyLoginReward->RewardType);
    // One day back from 8 July 09:10:11 is 7 July 09:10:11, so a new user's daily login does not
    // read as already claimed today.
    EXPECT_EQ(now.AddDays(-1), rewards.LastDailyLoginReward->ClaimedTimeStamp);
    EXPECT_EQ(0, rewards.LastDailyLoginReward->Day);
    EXPECT_EQ(nullptr, rewards.ShopAdReward);
}

// The two ticket types are neither a currency nor a chest here. They map to None and have no chest
// name, although CurrencyType has ticket members of its own.
TEST(XPLevelRewardsTest, TypesAreCurrenciesOrChestsWithTheirNames) {
    struct Case {
        M::XPLevelRewardsType type;
        bool currency, chest;
        M::CurrencyType currencyType;
        // A type that isn't a chest gives an absent name, which differs from an empty one.
        std::optional<std::string> chestName;
    };
    const Case cases[] = {
        {M::XPLevelRewardsType::BonusCash, true, false, M::CurrencyType::RealMoney, std::nullopt},
        {M::XPLevelRewardsType::Diamonds, true, false, M::CurrencyType::PlayMoneyDiamonds, std::nullopt},
        {M::XPLevelRewardsType::Coins, true, false, M::CurrencyType::PlayMoneyCoins, std::nullopt},
        {M::XPLevelRewardsType::ChestStandard, false, true, M::CurrencyType::None, "Standard"},
        {M::XPLevelRewardsType::ChestMajor, false, true, M::CurrencyType::None, "Major"},
        {M::XPLevelRewardsType::ChestGrand, false, true, M::CurrencyType::None, "Grand"},
        {M::XPLevelRewardsType::ChestLuxury, false, true, M::CurrencyType::None, "Luxury"},
        {M::XPLevelRewardsType::TicketsMajor, false, false, M::CurrencyType::None, std::nullopt},
        {M::XPLevelRewardsType::TicketsMinor, false, false, M::CurrencyType::None, std::nullopt},
    };
    for (const auto& c : cases) {
        M::XPLevelRewards reward;
        reward.Type = c.type;
        EXPECT_EQ(c.currency, reward.IsCurrency()) << static_cast<int>(c.type);
        EXPECT_EQ(c.chest, reward.IsChest()) << static_cast<int>(c.type);
        EXPECT_EQ(c.currencyType, reward.TypeToCurrencyType()) << static_cast<int>(c.type);
        EXPECT_EQ(c.chestName, reward.TypeToChestName()) << static_cast<int>(c.type);
    }
    M::XPLevelRewards chest;
    chest.Type = M::XPLevelRewardsType::ChestGrand;
    const std::string written = JsonSerializer::Serialize(chest);
    // Both answers are written to JSON although they are computed from the type and not stored.
    EXPECT_NE(std::string::npos, written.find("\"IsCurrency\":false,\"IsChest\":true"));
    // The text claims a chest, but the answer still follows from Type, so the incoming IsChest is
    // ignored.
    EXPECT_FALSE(JsonSerializer::Deserialize<M::XPLevelRewards>(R"({"Type":30,"IsChest":true})").IsChest());
}

TEST(GameRoomDtosTest, TheEntryFeeAnswerIsBuiltFromItsTwoParts) {
    // Both parts of the answer are needed to construct it, so reading a list of answers cannot
    // start from a default object and fill it in.
    static_assert(!std::is_default_constructible_v<TGDataAccess::DTOs::PayGameEntryFeeResponse>);
    const auto answer = JsonSerializer::Deserialize<std::vector<TGDataAccess::DTOs::PayGameEntryFeeResponse>>(
        R"([{"BalanceAfterPayment":{"RealMoney":{"Balance":5}},"PaidFeeBreakdown":{"RealMoneyAmount":1}}])");
    ASSERT_EQ(1u, answer.size());
    EXPECT_EQ(Decimal(5), answer[0].BalanceAfterPayment->RealMoney->Balance);
    EXPECT_EQ(Decimal(1), answer[0].PaidFeeBreakdown->RealMoneyAmount);
    // Unlike a new reward history, this summary does not take the current time: both of its dates
    // start at the default DateTime.
    const TGDataAccess::DTOs::GameRoomAnalyticsDto summary;
    EXPECT_EQ(DateTime(), summary.Created);
    EXPECT_EQ(DateTime(), summary.LastUpdated);
}

} // namespace
