#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

namespace VIDazedize::Utils {

using Managers::Currencies::CurrencyType;

std::string StringCustomFormats::CurrencyFontSpritePath(CurrencyType currencyType) {
    int index = -1;
    switch (currencyType) {
    case CurrencyType::PlayMoneyCoins:
        index = 0;
        break;
    case CurrencyType::TicketsMinor:
        index = 1;
        break;
    case CurrencyType::TicketsMajor:
        index = 2;
        break;
    case CurrencyType::PachinkoBallsSilver:
        index = 3;
        break;
    case CurrencyType::PachinkoBallsGold:
        index = 4;
        break;
    default:
        return std::string();
    }
    return fmt::format(fmt::runtime(CurrencyFontSpritePathFormat), index);
}

std::string StringCustomFormats::FormatCurrency(CurrencyType currencyType, const Platform::Decimal& value,
                                                bool includeSprite) {
    const std::int32_t whole = value.ToInt32();
    if (!includeSprite) {
        return std::to_string(whole);
    }
    return fmt::format("{0}x{1}", whole, CurrencyFontSpritePath(currencyType));
}

} // namespace VIDazedize::Utils
