#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Decimal.h"

#include <string>

namespace VIDazedize::Utils {

// Texts of currency amounts, and the sprite tag, icon image key and icon asset key of each currency that has
// an icon (coins, both tickets, both pachinko balls). The tables are fixed; any thread.
class StringCustomFormats {
public:
    // The inline sprite tag of a currency icon; {0} is its index on the "currencySprites" sheet.
    static constexpr const char* CurrencyFontSpritePathFormat = "<sprite=\"currencySprites\" index={0}>";

    // The amount cut to a whole 32-bit number (towards zero) in plain digits; with the sprite, that number,
    // an "x" and the currency's sprite tag (none, logged, for a currency without an icon).
    static std::string FormatCurrency(Managers::Currencies::CurrencyType currencyType,
                                      const Platform::Decimal& value, bool includeSprite);
    // The sprite tag of the currency; empty (logged) for a currency without an icon.
    static std::string CurrencyFontSpritePath(Managers::Currencies::CurrencyType currencyType);
    // The icon on the "currencySprites" sheet ("currencySprites[currency_coin]"); empty (logged) for a
    // currency without an icon.
    static std::string SpriteImagePath(Managers::Currencies::CurrencyType currencyType);
    // "$" for every currency code.
    static std::string CurrencySignMask(const std::string& currencyISO);
    // The stand-alone icon's asset key ("icon_screw"); for a currency without one, logs "no image lookup for"
    // and the currency's name and answers the empty string.
    static std::string GetCurrencyIconAssetKey(Managers::Currencies::CurrencyType currencyType);
    // The name a player reads for the currency ("Golden Screws", "Silver Tickets"); empty for a currency the
    // game does not show.
    static std::string CurrencyDisplayName(Managers::Currencies::CurrencyType currencyType);
    // A received amount as a confirmation shows it: "+1000 " then the currency's sprite tag and its name
    // (the name alone for a currency without an icon).
    static std::string ReceivedAmountText(Managers::Currencies::CurrencyType currencyType,
                                          const Platform::Decimal& value);
    // Whether the currency has an icon (an entry in the tables above).
    static bool HasIcon(Managers::Currencies::CurrencyType currencyType) noexcept;
};

} // namespace VIDazedize::Utils
