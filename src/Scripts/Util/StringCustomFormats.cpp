/*
 * Turns a currency type and an amount into display text by way of one constant table. Every table
 * access ends in Find; Lookup adds an error log for the callers that treat a missing row as worth
 * reporting, while the others handle the null row themselves. A missing row gives empty or shorter
 * text, not an exception.
 */
#include "Scripts/Util/StringCustomFormats.h"

#include "Core/Managers/Currency/CurrencyName.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Json/JsonSerializer.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <typeinfo>

namespace VIDazedize::Utils {

using Managers::Currencies::CurrencyType;

namespace {

// One currency's icon data. The spriteIndex is the position on the sheet, not in the array:
// TicketsMajor is the second row but has index 2. The views point at string literals, so they stay
// valid for the whole run.
struct IconRow {
    CurrencyType type;
    int spriteIndex;
    std::string_view imagePath;
    std::string_view assetKey;
    std::string_view displayName;
};

// The sheet's order is coin, minor ticket, major ticket, silver ball, gold ball.
constexpr std::array<IconRow, 5> Icons = {{
    {CurrencyType::PlayMoneyCoins, 0, "currencySprites[currency_coin]", "icon_screw", "Golden Screws"},
    {CurrencyType::TicketsMajor, 2, "currencySprites[currency_ticketMajor]", "icon_ticket_major",
     "Platinum Tickets"},
    {CurrencyType::TicketsMinor, 1, "currencySprites[currency_ticketMinor]", "icon_ticket_minor",
     "Silver Tickets"},
    {CurrencyType::PachinkoBallsSilver, 3, "currencySprites[currency_ballSilver]", "icon_pachinko_silver",
     "Silver Balls"},
    {CurrencyType::PachinkoBallsGold, 4, "currencySprites[currency_ballGold]", "icon_pachinko_gold",
     "Gold Balls"},
}};

// Scans by type, so the order of the rows does not matter. The pointer leads into the constant
// table and never expires; null means the currency has no row.
const IconRow* Find(CurrencyType type) noexcept {
    for (const auto& row : Icons) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// A currency without an icon has no entry: logged, and the caller gets an empty text (a price or reward
// from the server may name any currency, so the lookup does not throw).
const IconRow* Lookup(CurrencyType type) {
    const IconRow* row = Find(type);
    if (!row) {
        CustomLogger::LogError(typeid(StringCustomFormats), "no currency sprite for " + CurrencyName(type));
    }
    return row;
}

} // namespace

// Logs nothing, so callers can ask this before using the methods that log a miss.
bool StringCustomFormats::HasIcon(CurrencyType currencyType) noexcept {
    return Find(currencyType) != nullptr;
}

std::string StringCustomFormats::CurrencyFontSpritePath(CurrencyType currencyType) {
    const IconRow* row = Lookup(currencyType);
    // The runtime wrapper skips the compile-time check of the format, so a broken placeholder in
    // the constant would only show as an exception here.
    return row ? fmt::format(fmt::runtime(CurrencyFontSpritePathFormat), row->spriteIndex) : std::string();
}

std::string StringCustomFormats::SpriteImagePath(CurrencyType currencyType) {
    const IconRow* row = Lookup(currencyType);
    return row ? std::string(row->imagePath) : std::string();
}

std::string StringCustomFormats::CurrencySignMask(const std::string& /*currencyISO*/) {
    return "$";
}

std::string StringCustomFormats::GetCurrencyIconAssetKey(CurrencyType currencyType) {
    // Uses Find, not Lookup, so that a miss logs one message instead of two.
    if (const IconRow* row = Find(currencyType)) {
        return std::string(row->assetKey);
    }
    CustomLogger::LogError(typeid(StringCustomFormats), "no image lookup for" + CurrencyName(currencyType));
    return std::string();
}

std::string StringCustomFormats::CurrencyDisplayName(CurrencyType currencyType) {
    const IconRow* row = Find(currencyType);
    return row ? std::string(row->displayName) : std::string();
}

std::string StringCustomFormats::ReceivedAmountText(CurrencyType currencyType,
                                                    const Platform::Decimal& value) {
    const IconRow* row = Find(currencyType);
    // The format keeps at most two decimals and drops trailing zeros: 12.50 becomes "+12.5 ".
    std::string text = "+" + value.ToString("0.##") + " ";
    // Without a row neither the tag nor a name is added, and the text ends with the space after
    // the number.
    if (row) {
        text += fmt::format(fmt::runtime(CurrencyFontSpritePathFormat), row->spriteIndex) + " ";
        text += row->displayName;
    }
    return text;
}

std::string StringCustomFormats::FormatCurrency(CurrencyType currencyType, const Platform::Decimal& value,
                                                bool includeSprite) {
    const std::int32_t whole = value.ToInt32();
    if (!includeSprite) {
        return std::to_string(whole);
    }
    // 250 major tickets give "250x" followed by the tag with index 2. For a currency without a row
    // the text stops after the "x".
    return fmt::format("{0}x{1}", whole, CurrencyFontSpritePath(currencyType));
}

} // namespace VIDazedize::Utils
