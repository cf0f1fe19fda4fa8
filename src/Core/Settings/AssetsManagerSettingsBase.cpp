/*
 * Reads the assets category over the header's defaults, which all stay when the category's null
 * check succeeds.
 */
#include "Core/Settings/AssetsManagerSettingsBase.h"

namespace VIDazedize::Settings {

AssetsManagerSettingsBase::AssetsManagerSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadParse(settings, "AskUserAboutDownloadSize", AskUserAboutDownloadSize);
    // The server's key starts with "Is" and the member's name does not; the address below also has
    // a differently named key.
    ReadParse(settings, "IsClearAddressablesCacheEnabled", ClearAddressablesCacheEnabled);
    CheckValidSetting<std::string>(settings, "GetAssetBundlesURL", RemoteAssetLocationURL);
    CheckValidSetting(settings, "AllowDelayedAssetDownloading", AllowDelayedAssetDownloading);
}

} // namespace VIDazedize::Settings
