#include "Core/Settings/AuthenticationSettingsBase.h"

namespace VIDazedize::Settings {

AuthenticationSettingsBase::AuthenticationSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "FBAppId", FBAppId);
    ReadText(settings, "FBClientToken", FBClientToken);
}

} // namespace VIDazedize::Settings
