#include "Scripts/Util/StringCustomFormats.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Json/JsonSerializer.h"

#include <fmt/format.h>

#include <typeinfo>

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

std::string StringCustomFormats::GetCurrencyIconAssetKey(CurrencyType currencyType) {
    switch (currencyType) {
    case CurrencyType::PlayMoneyCoins:
        return "icon_screw";
    case CurrencyType::TicketsMajor:
        return "icon_ticket_major";
    case CurrencyType::TicketsMinor:
        return "icon_ticket_minor";
    case CurrencyType::PachinkoBallsSilver:
        return "icon_pachinko_silver";
    case CurrencyType::PachinkoBallsGold:
        return "icon_pachinko_gold";
    default:
        CustomLogger::LogError(typeid(StringCustomFormats),
                               "no image lookup for" + Platform::JsonDetail::EnumName(
                                                           Platform::JsonDetail::EnumTable<CurrencyType>(),
                                                           static_cast<long long>(currencyType)));
        return std::string();
    }
}

} // namespace VIDazedize::Utils
