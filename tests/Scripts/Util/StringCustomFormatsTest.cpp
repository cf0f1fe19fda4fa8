/*
 * Checks how an amount of a currency becomes text and which icon keys a currency has. A table of
 * rows drives the formatting, with and without the sprite tag, and a second table pairs currencies
 * with their sheet sprite and asset key. The last test runs on the loop fixture because it reads
 * the log, where a currency without an icon must leave an error.
 */
#include "Scripts/Util/StringCustomFormats.h"

#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::StringCustomFormats;

namespace {

struct FormatCase {
    const char* name;
    CurrencyType type;
    // Kept as text and parsed to a decimal, so a value such as 25.9 is exact and not the nearest
    // binary fraction.
    const char* value;
    bool includeSprite;
    const char* expected;
};

class FormatCurrencyTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatCurrencyTest, WholeNumberTowardsZeroWithTheSpriteTagWhenAsked) {
    const auto& row = GetParam();
    EXPECT_EQ(row.expected, StringCustomFormats::FormatCurrency(row.type, Platform::Decimal::Parse(row.value),
                                                                row.includeSprite));
}

// The fraction is cut towards zero: 25.9 gives 25, and -3.7 gives -3 where rounding down would
// give -4. With a sprite, an x and the tag follow the number. The index belongs to the currency
// and not to the amount; minor tickets have 1 and major ones 2, which the two rows with the amount
// 4 keep from being swapped.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatCurrencyTest,
    ::testing::Values(FormatCase{"Plain", CurrencyType::PlayMoneyCoins, "250", false, "250"},
                      FormatCase{"NoGrouping", CurrencyType::PlayMoneyCoins, "1234567", false, "1234567"},
                      FormatCase{"Truncated", CurrencyType::TicketsMajor, "25.9", false, "25"},
                      FormatCase{"TwelvePointNine", CurrencyType::PlayMoneyCoins, "12.9", false, "12"},
                      FormatCase{"MinorTicketsWithSprite", CurrencyType::TicketsMinor, "25", true,
                                 "25x<sprite=\"currencySprites\" index=1>"},
                      FormatCase{"NegativeTowardsZero", CurrencyType::TicketsMinor, "-3.7", false, "-3"},
                      FormatCase{"CoinSprite", CurrencyType::PlayMoneyCoins, "25", true,
                                 "25x<sprite=\"currencySprites\" index=0>"},
                      FormatCase{"MajorTicketIsIndexTwo", CurrencyType::TicketsMajor, "4", true,
                                 "4x<sprite=\"currencySprites\" index=2>"},
                      FormatCase{"MinorTicketIsIndexOne", CurrencyType::TicketsMinor, "4", true,
                                 "4x<sprite=\"currencySprites\" index=1>"},
                      FormatCase{"GoldBalls", CurrencyType::PachinkoBallsGold, "1", true,
                                 "1x<sprite=\"currencySprites\" index=4>"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The sheet sprite and the asset key are separate names and neither can be built from the other:
// the coin is currency_coin in the sheet but icon_screw as an asset.
struct IconCase {
    CurrencyType type;
    const char* image;
    const char* asset;
};

TEST(StringCustomFormatsIcons, EachCurrencyWithAnIconHasItsSheetSpriteAndAssetKey) {
    const IconCase cases[] = {
        {CurrencyType::PlayMoneyCoins, "currencySprites[currency_coin]", "icon_screw"},
        {CurrencyType::TicketsMajor, "currencySprites[currency_ticketMajor]", "icon_ticket_major"},
        {CurrencyType::TicketsMinor, "currencySprites[currency_ticketMinor]", "icon_ticket_minor"},
        {CurrencyType::PachinkoBallsSilver, "currencySprites[currency_ballSilver]", "icon_pachinko_silver"},
        {CurrencyType::PachinkoBallsGold, "currencySprites[currency_ballGold]", "icon_pachinko_gold"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.image, StringCustomFormats::SpriteImagePath(c.type));
        EXPECT_EQ(c.asset, StringCustomFormats::GetCurrencyIconAssetKey(c.type));
    }
    // The mask is the dollar sign for both codes, so it does not tell these currencies apart.
    EXPECT_EQ("$", StringCustomFormats::CurrencySignMask("USD"));
    EXPECT_EQ("$", StringCustomFormats::CurrencySignMask("EUR"));
}

// Supplies the captured log that the plain tests above do without.
class StringCustomFormatsLogTest : public TestSupport::LoopFixture {};

TEST_F(StringCustomFormatsLogTest, ACurrencyWithoutAnIconHasNoKeysAndSaysSo) {
    // The lookup returns an empty key instead of throwing, and the log entry names the currency
    // concerned.
    EXPECT_EQ("", StringCustomFormats::GetCurrencyIconAssetKey(CurrencyType::PlayMoneyDiamonds));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "no image lookup forPlayMoneyDiamonds"));
    EXPECT_EQ("", StringCustomFormats::SpriteImagePath(CurrencyType::None));
    // Without an icon the tag is left out, but the x after the number remains.
    EXPECT_EQ("7x", StringCustomFormats::FormatCurrency(CurrencyType::RealMoney, Platform::Decimal(7), true))
        << "a price in a currency without an icon keeps its number";
}

} // namespace
