/*
 * Fills the outside page addresses and backend paths from the server's URL category.
 */
#include "Core/Settings/URLSettingsBase.h"

namespace VIDazedize::Settings {

URLSettingsBase::URLSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    // Without the category the three page addresses stay empty, while the two endpoints keep their
    // built-in paths.
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "TermsOfServiceURL", TermsOfServiceURL);
    ReadText(settings, "PrivacyPolicyURL", PrivacyPolicyURL);
    ReadText(settings, "GameStoreURL", GameStoreURL);
    CheckValidSetting<std::string>(settings, "PowerupsEndpoint", PowerupsEndpoint);
    CheckValidSetting<std::string>(settings, "ThemeEndpoint", ThemeEndpoint);
}

} // namespace VIDazedize::Settings
