/*
 * Replaces the texts a derived class has listed with the server's texts for the same keys.
 */
#include "Core/Settings/TextSettingBase.h"

namespace VIDazedize::Settings {

void TextSettingBase::ReadViewTexts(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    for (auto& [key, text] : ViewTexts()) {
        ReadText(settings, key, text);
    }
}

} // namespace VIDazedize::Settings
