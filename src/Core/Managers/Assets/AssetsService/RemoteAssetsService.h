#pragma once

#include "Core/Managers/Assets/AssetBundleDownloadPriorities.h"
#include "Core/Managers/Assets/RemoteAssetLocationsDTO.h"
#include "Core/Settings/AssetsManagerSettingsBase.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Tasks/Task.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Assets {

class AddressablesAssetsService;

// Asks the backend for the game's and the core library's remote catalogues, registers each with the asset
// service under its priority, and raises RemoteCataloguesFinishedLoading: true once all are registered,
// false at the first failure. Main thread only (the lists are parsed on a worker thread).
//
// A catalogue path must be a plain relative path under its bucket's base; anything else fails as a
// catalogue that did not load.
class RemoteAssetsService : public Platform::Object,
                            public std::enable_shared_from_this<RemoteAssetsService> {
public:
    RemoteAssetsService(std::shared_ptr<AddressablesAssetsService> assetsService,
                        std::shared_ptr<Settings::AssetsManagerSettingsBase> settings);

    void GetRemoteAssetLocations(const std::string& remoteAssetLocationURL);
    void LoadCatalogues();
    // A served LoadingPriority as the passes know it: an unknown value is logged and loads with the
    // delayed pass, so every catalogue is downloaded by one of them.
    static AssetBundleDownloadPriorities PriorityOf(int loadingPriority);

    // The two list URLs, game first, with the query the backend wants.
    static std::array<std::string, 2> BuildUrls(const std::string& remoteAssetLocationURL);
    // The catalogue's full URL under its library's bucket; throws ContentException for a path that is not
    // a plain relative one.
    static std::string CatalogueUrl(const RemoteAssetLocationDTO& location);

    Platform::Event<bool> RemoteCataloguesFinishedLoading;

    const std::vector<RemoteAssetLocationDTO>& RemoteAssetLocations() const noexcept {
        return _remoteAssetLocations;
    }

private:
    static Platform::Task<> RemoteAssetLocationsReceived(std::weak_ptr<RemoteAssetsService> weakSelf,
                                                         std::string body);
    void RemoteAssetLocationsFailed(const std::string& url);

    std::vector<RemoteAssetLocationDTO> _remoteAssetLocations;
    std::shared_ptr<AddressablesAssetsService> _assetsService;
    int _assetLocationsDownloaded = 0;
    std::array<std::string, 2> _remoteUrls;
    std::shared_ptr<Settings::AssetsManagerSettingsBase> _settings;
    std::shared_ptr<int> _countdown;
};

} // namespace VIDazedize::Managers::Assets
