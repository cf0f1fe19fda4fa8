/*
 * Checks how a local prize turns its type into the currency that pays it, and what a prize holds
 * when it is made empty or from a backend prize. The first test runs a table of raw type numbers
 * through SetType and TypeAsCurrency. The second reads the defaults, then copies a backend prize
 * and follows its type and value through the copy.
 */
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;
using TGDataAccess::Models::FeaturePrize;
using TGDataAccess::Models::FeaturePrizeType;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::Rewards::LocalFeaturePrize;

TEST(LocalFeaturePrizeTest, TypeAsCurrencyNamesTheCurrencyThatPaysThePrize) {
    struct Case {
        // Held as a plain int so that the table can also carry numbers outside the enumeration: 7
        // falls in a gap between named values, 62 lies past the last row and -1 below the first.
        // They must give None instead of throwing.
        int prizeType;
        CurrencyType expected;
    };
    const std::vector<Case> cases = {
        {0, CurrencyType::RealMoney},            // Cash
        {1, CurrencyType::RealMoney},            // BonusCash
        {2, CurrencyType::PlayMoneyDiamonds},    // Diamonds
        {3, CurrencyType::None},                 // ChestStandard
        {4, CurrencyType::None},                 // ChestMajor
        {5, CurrencyType::None},                 // ChestGrand
        {6, CurrencyType::None},                 // ChestLuxury
        {11, CurrencyType::None},                // PowerUpA
        {12, CurrencyType::None},                // PowerUpB
        {13, CurrencyType::None},                // PowerUpC
        {14, CurrencyType::None},                // PowerUpD
        {30, CurrencyType::PlayMoneyCoins},      // Coins
        {31, CurrencyType::TicketsMajor},        // TicketsMajor
        {32, CurrencyType::TicketsMinor},        // TicketsMinor
        {60, CurrencyType::PachinkoBallsSilver}, // PachinkoBallsSilver
        {61, CurrencyType::PachinkoBallsGold},   // PachinkoBallsGold
        {7, CurrencyType::None},                 // numbers the enumeration does not name
        {62, CurrencyType::None},
        {-1, CurrencyType::None},
    };
    for (const auto& c : cases) {
        // The rows share one EXPECT_EQ, so the type number in the trace is what tells a failing
        // row from the others.
        SCOPED_TRACE(c.prizeType);
        LocalFeaturePrize prize;
        prize.SetType(static_cast<FeaturePrizeType>(c.prizeType));
        EXPECT_EQ(c.expected, prize.TypeAsCurrency());
    }
}

TEST(LocalFeaturePrizeTest, ANewPrizeIsZeroBonusCashAndOneFromABackendPrizeCopiesIt) {
    const LocalFeaturePrize fresh;
    EXPECT_EQ(FeaturePrizeType::BonusCash, fresh.Type());
    EXPECT_EQ(Decimal::Zero, fresh.Value());

    // A backend prize without a type is bonus cash too.
    const auto untyped = JsonSerializer::Deserialize<FeaturePrize>(R"({"Value":2.5})");
    EXPECT_EQ(FeaturePrizeType::BonusCash, untyped.Type);

    FeaturePrize coins;
    coins.Type = FeaturePrizeType::Coins;
    coins.Value = Decimal::Parse("150.25");
    const LocalFeaturePrize local(coins);
    EXPECT_EQ(FeaturePrizeType::Coins, local.Type());
    // Compared as JSON text, so a lost digit or a rounding of 150.25 shows up as a different
    // string.
    EXPECT_EQ("150.25", JsonSerializer::ToJsonValue(local.Value()).Dump());
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, local.TypeAsCurrency());
}
