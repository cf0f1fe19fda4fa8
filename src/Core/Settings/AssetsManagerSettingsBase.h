/*
 * Holds the asset download switches and the remote address, with defaults that the server
 * constructor reads its category over.
 */
#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// The assets manager and its remote assets ("AssetsManagerSettings").
class AssetsManagerSettingsBase : public ManagerSettingsBase {
public:
    bool AskUserAboutDownloadSize = false;
    bool ClearAddressablesCacheEnabled = true;
    // Has no built-in address, so it stays empty in a default-constructed object.
    std::string RemoteAssetLocationURL;
    bool AllowDelayedAssetDownloading = true;

    AssetsManagerSettingsBase() = default;
    explicit AssetsManagerSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "AssetsManagerSettings"; }
};

} // namespace VIDazedize::Settings
