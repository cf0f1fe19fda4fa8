#pragma once

#include "Core/Managers/Assets/AssetBundleDownloadPriorities.h"
#include "Core/Managers/Assets/AssetsService/AssetsService.h"
#include "Core/Managers/Assets/AssetsService/PrioritisedResourceLocator.h"
#include "Platform/Content/ContentSystem.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Assets {

// The assets manager's back end over the content system: the registered catalogues with their download
// priorities, size and download passes, the cache clearing, the preload, loads by key that keep their
// handles, and the release of everything on dispose. Owned by the assets manager; main thread only. Its
// coroutines hold the service alive and end with "[Error] Await return after manager disposed" once it
// has been disposed.
class AddressablesAssetsService : public AssetsService,
                                  public std::enable_shared_from_this<AddressablesAssetsService> {
public:
    enum class AssetType { Object, Sprite };
    using Action = std::function<void()>;
    using Handle = Platform::Content::OperationPtr;

    static constexpr const char* PreloadLabel = "preload";
    static constexpr const char* DisposedLine = "[Error] Await return after manager disposed";

    // Installs the content system's exception hook (each failure reaches the error log).
    explicit AddressablesAssetsService(bool showLogs);

    void Initialize(Action onSuccess, Action onAssetSuccess, Action onError);
    void LoadRemoteAssetsSource(std::string externalAssetsURL, AssetBundleDownloadPriorities loadingPriority,
                                Action onSuccess, Action onError);
    // One slot per locator, null where a locator is not selected; empty with no locator.
    std::vector<Handle> GetDownloadSizeAsync(AssetBundleDownloadPriorities loadPriority);
    std::vector<Handle> DownloadDependenciesAsync(AssetBundleDownloadPriorities loadPriority);
    void ClearDependenciesCacheAsync();
    void ManagePreLoadAssets(std::vector<std::string> assetsToPreload, Action onComplete);

    Platform::Task<Platform::Value> LoadAddressableAssetAsync(std::string assetLookupKey, AssetType type);
    Platform::Task<std::vector<Platform::Value>> LoadAssetsAsync(std::string label, AssetType type);
    Platform::Task<std::vector<Platform::Value>> LoadAssetsAsync(AssetInfo info);
    Platform::Value LoadAsset(const AssetInfo& info);

    bool IsAssetAvailable(const std::string& assetKey) override;
    void ReleaseHandle(const std::string& assetKey);
    void Dispose() override;

    const std::vector<PrioritisedResourceLocator>& ResourceLocators() const noexcept {
        return _resourceLocators;
    }
    const std::vector<Handle>& AOHandles() const noexcept { return _aoHandles; }
    bool HoldsHandle(const std::string& assetKey) const;
    bool HoldsSpriteHandle(const std::string& assetKey) const;
    bool IsPreloaded(const std::string& assetKey) const;

private:
    static Platform::Task<> RunInitialize(std::shared_ptr<AddressablesAssetsService> self, Action onSuccess,
                                          Action onAssetSuccess, Action onError);
    static Platform::Task<> RunLoadRemote(std::shared_ptr<AddressablesAssetsService> self, std::string url,
                                          AssetBundleDownloadPriorities priority, Action onSuccess,
                                          Action onError);
    static Platform::Task<> RunPreload(std::shared_ptr<AddressablesAssetsService> self,
                                       std::vector<std::string> assetsToPreload, Action onComplete);
    static Platform::Task<Platform::Value> RunLoad(std::shared_ptr<AddressablesAssetsService> self,
                                                   std::string key, AssetType type);
    static Platform::Task<std::vector<Platform::Value>>
    RunLoadMany(std::shared_ptr<AddressablesAssetsService> self, std::vector<std::string> keys,
                AssetType type);
    bool IsSelected(const PrioritisedResourceLocator& locator, AssetBundleDownloadPriorities priority) const;

    std::vector<PrioritisedResourceLocator> _resourceLocators;
    bool _showLogs = false;
    std::vector<Handle> _aoHandles;
    std::map<std::string, Handle> _handles;
    std::map<std::string, Handle> _spriteHandles;
};

} // namespace VIDazedize::Managers::Assets
