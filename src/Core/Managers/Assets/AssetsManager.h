#pragma once

#include "Core/Managers/Assets/AssetBundleDownloadPriorities.h"
#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/AssetsManagerSettingsBase.h"
#include "Core/TalvirUtils/ReactiveProperty.h"
#include "Platform/Runtime/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace VIDazedize::Managers::Assets {

class AddressablesAssetsService;
class AssetsHandlerService;
class RemoteAssetsService;

// The one manager through which content is obtained by key. Start-up: the content system with its built-in
// catalogue, the remote catalogue lists, the core download pass, the preload (which completes the manager)
// beside the delayed pass, then the cache clearing. Main thread only.
class AssetsManager : public BaseManager {
public:
    using AssetBundleDownloadPriorities = Assets::AssetBundleDownloadPriorities;
    using LoadCallback = std::function<void(const Platform::Value&)>;

    AssetsManager();
    ~AssetsManager() override;

    int ErrorCode() const override { return ManagerErrorCodes::AssetsManager; }
    bool Dispose() override;
    void RegisterEvents() override;

    // The asset service's load as an awaitable task; its exception reaches the caller.
    Platform::Task<Platform::Value> AwaitLoadAsset(std::string assetLookupKey, bool asSprite);
    // Loads and calls back; fire-and-forget.
    void GetAssetAsync(std::string assetLookupKey, bool asSprite, LoadCallback callback);

    // A loading key cut to the text after its last dot.
    static std::string ShortKey(const std::string& key);

    // --- for tests
    const std::shared_ptr<AddressablesAssetsService>& AssetsServiceForTests() const { return _assetsService; }
    const std::shared_ptr<RemoteAssetsService>& RemoteAssetsServiceForTests() const {
        return _remoteAssetsService;
    }

protected:
    void Initialize() override;

private:
    void AssetServiceInitialised();
    void InitialAssetBundlesLoaded();
    void RemoteAssetSourcesLoaded(bool success);
    void DownloadAssets();
    static Platform::Task<> CheckDownloadSizeAsync(std::weak_ptr<AssetsManager> weakSelf);
    static Platform::Task<> DownloadAssetsAsync(std::weak_ptr<AssetsManager> weakSelf);
    static Platform::Task<> DownloadDependenciesAsync(std::weak_ptr<AssetsManager> weakSelf,
                                                      AssetBundleDownloadPriorities priority);
    static Platform::Task<> RunGetAssetAsync(std::weak_ptr<AssetsManager> weakSelf, std::string key,
                                             bool asSprite, LoadCallback callback);
    void AssetsFinishedPreloading();
    void ClearCache();
    void OnInitializeComplete() override;
    std::shared_ptr<AssetsManager> Self();

    Platform::Value LoadAssetAsyncByKey(const Platform::ArgsPtr& args);
    Platform::Value LoadSpriteAssetAsyncByKey(const Platform::ArgsPtr& args);
    Platform::Value LoadAssetByKeyAsync(const Platform::ArgsPtr& args);
    Platform::Value AwaitLoadSpriteAssetByKey(const Platform::ArgsPtr& args);
    Platform::Value IsAssetAvailable(const Platform::ArgsPtr& args);
    void ReleaseAsset(const Platform::ArgsPtr& args);

    std::shared_ptr<Settings::AssetsManagerSettingsBase> _settings;
    std::shared_ptr<AddressablesAssetsService> _assetsService;
    std::unique_ptr<std::map<std::string, std::shared_ptr<AssetsHandlerService>>> _assetsHandlerServices;
    std::unique_ptr<ReactiveProperty<float>> _downloadProgress;
    std::unique_ptr<ReactiveProperty<bool>> _coreAssetsDownloaded;
    std::unique_ptr<ReactiveProperty<bool>> _delayedAssetsDownloaded;
    std::unique_ptr<ReactiveProperty<bool>> _assetsPreloaded;
    std::unique_ptr<ReactiveProperty<bool>> _assetsServiceReady;
    std::shared_ptr<RemoteAssetsService> _remoteAssetsService;
    bool _showLogs = false;
    bool _remoteAssetSourcesLoaded = false;
    bool _initialAssetBundlesLoaded = false;
};

} // namespace VIDazedize::Managers::Assets
