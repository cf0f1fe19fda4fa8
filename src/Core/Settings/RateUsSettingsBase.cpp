/*
 * Lays the server's rate-us values over the built-in ones.
 */
#include "Core/Settings/RateUsSettingsBase.h"

namespace VIDazedize::Settings {

RateUsSettingsBase::RateUsSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    // Without the category the prompt stays enabled, with its level settings at 5 and 10 and the
    // feedback path unchanged.
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting(settings, "IsRateUsEnabled", IsRateUsEnabled);
    CheckValidSetting<std::string>(settings, "PostFeedbackURL", PostFeedbackURL);
    CheckValidSetting(settings, "ShowFirstTimeAfterLevel", ShowFirstTimeAfterLevel);
    CheckValidSetting(settings, "ShowEveryXLevels", ShowEveryXLevels);
}

} // namespace VIDazedize::Settings
