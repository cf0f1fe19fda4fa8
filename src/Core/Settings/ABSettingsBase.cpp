#include "Core/Settings/ABSettingsBase.h"

namespace VIDazedize::Settings {

ABSettingsBase::ABSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    SettingsDictionary = *settings;
    // A JSON array of texts; text that is not one is logged and leaves no names.
    ReadJsonStyle(settings, "ABTestsKeyNames", ABTestsKeyNames);
}

} // namespace VIDazedize::Settings
