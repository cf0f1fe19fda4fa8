#include "Core/Settings/AdSettingsBase.h"

namespace VIDazedize::Settings {

AdSettingsBase::AdSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting(settings, "InterstitialAdGuideEnabled", InterstitialAdGuideEnabled);
}

} // namespace VIDazedize::Settings
