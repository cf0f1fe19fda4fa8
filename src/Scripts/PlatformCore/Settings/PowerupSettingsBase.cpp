/*
 * Reads the power-up sales settings from their server category: a version text, then two pack
 * configurations that go through the serialized-model reader.
 */
#include "Scripts/PlatformCore/Settings/PowerupSettingsBase.h"

namespace ZiBPlatform::Core::Settings {

PowerupSettingsBase::PowerupSettingsBase(const VIDazedize::Settings::ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    // Without the category the fields keep their initial values.
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting<std::string>(settings, "PowerupSalesOfferVersion", PowerupSalesOfferVersion);
    CheckValidSettingSerializedModel(settings, "RemoveAdsPackConfiguration", RemoveAdsPackConfiguration);
    CheckValidSettingSerializedModel(settings, "SuitcaseBundleConfiguration", SuitcaseBundleConfiguration);
}

} // namespace ZiBPlatform::Core::Settings
