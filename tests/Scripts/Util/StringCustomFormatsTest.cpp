#include "Scripts/Util/StringCustomFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::StringCustomFormats;

namespace {

struct FormatCase {
    const char* name;
    CurrencyType type;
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

INSTANTIATE_TEST_SUITE_P(
    Table, FormatCurrencyTest,
    ::testing::Values(FormatCase{"Plain", CurrencyType::PlayMoneyCoins, "250", false, "250"},
                      FormatCase{"NoGrouping", CurrencyType::PlayMoneyCoins, "1234567", false, "1234567"},
                      FormatCase{"Truncated", CurrencyType::TicketsMajor, "25.9", false, "25"},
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

TEST(StringCustomFormatsIconKeys, TheFiveCurrenciesHaveIconsAndOthersNone) {
    const std::pair<CurrencyType, const char*> keys[] = {
        {CurrencyType::PlayMoneyCoins, "icon_screw"},
        {CurrencyType::TicketsMajor, "icon_ticket_major"},
        {CurrencyType::TicketsMinor, "icon_ticket_minor"},
        {CurrencyType::PachinkoBallsSilver, "icon_pachinko_silver"},
        {CurrencyType::PachinkoBallsGold, "icon_pachinko_gold"},
        {CurrencyType::PlayMoneyDiamonds, ""},
        {CurrencyType::None, ""},
    };
    for (const auto& [type, key] : keys) {
        EXPECT_EQ(key, StringCustomFormats::GetCurrencyIconAssetKey(type)) << static_cast<int>(type);
    }
}
