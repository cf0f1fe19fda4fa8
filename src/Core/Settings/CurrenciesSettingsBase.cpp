/*
 * Reads the balances endpoint from the currency category; the key is spelled "Get" where the
 * member has "GET".
 */
#include "Core/Settings/CurrenciesSettingsBase.h"

namespace VIDazedize::Settings {

CurrenciesSettingsBase::CurrenciesSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "GetBalancesEndpoint", GETBalancesEndpoint);
}

} // namespace VIDazedize::Settings
