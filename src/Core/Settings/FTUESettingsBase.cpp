/*
 * Reads the first-time experience settings and keeps the received category for derived classes.
 */
#include "Core/Settings/FTUESettingsBase.h"

namespace VIDazedize::Settings {

FTUESettingsBase::FTUESettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(CategoryName);
    if (CheckNullDictionary(settings)) {
        return;
    }
    // A copy of the whole map, so derived classes can read further keys later without relying on
    // the lifetime of serverAppSettings.
    settingsDic = *settings;
    ReadParse(settings, "IsFTUEEnabled", IsFTUEEnabled);
    ReadParse(settings, "IsFTUESkipEnabled", IsFTUESkipEnabled);
    ReadParse(settings, "IsFTUEResumeEnabled", IsFTUEResumeEnabled);
    ReadText(settings, "FTUESettingsAssetAssetAddress", FTUESettingsAssetAssetAddress);
    ReadText(settings, "FTUEGameIDToFocus", FTUEGameIDToFocus);
}

} // namespace VIDazedize::Settings
