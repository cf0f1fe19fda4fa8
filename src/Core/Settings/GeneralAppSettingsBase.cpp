/*
 * Reads the product, company and environment names and the haptics switch. A missing category
 * leaves the three names empty and haptics on.
 */
#include "Core/Settings/GeneralAppSettingsBase.h"

namespace VIDazedize::Settings {

GeneralAppSettingsBase::GeneralAppSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "ProductId", ProductId);
    ReadText(settings, "CompanyId", CompanyId);
    ReadText(settings, "EnvironmentName", EnvironmentName);
    CheckValidSetting(settings, "HapticsEnabled", HapticsEnabled);
}

} // namespace VIDazedize::Settings
