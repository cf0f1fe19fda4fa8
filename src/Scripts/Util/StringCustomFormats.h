#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Decimal.h"

#include <string>

namespace VIDazedize::Utils {

// Texts of currency amounts.
class StringCustomFormats {
public:
    // The inline sprite tag of a currency icon; {0} is its index on the "currencySprites" sheet.
    static constexpr const char* CurrencyFontSpritePathFormat = "<sprite=\"currencySprites\" index={0}>";

    // The amount cut to a whole 32-bit number (towards zero) in plain digits; with the sprite, that number,
    // an "x" and the currency's sprite tag. A currency without an icon has no tag (an empty one).
    static std::string FormatCurrency(Managers::Currencies::CurrencyType currencyType,
                                      const Platform::Decimal& value, bool includeSprite);
    // The sprite tag of the currency; empty for a currency without an icon.
    static std::string CurrencyFontSpritePath(Managers::Currencies::CurrencyType currencyType);
    // The asset key of the currency's stand-alone icon; empty (after an error line) for a currency without.
    static std::string GetCurrencyIconAssetKey(Managers::Currencies::CurrencyType currencyType);
};

} // namespace VIDazedize::Utils
