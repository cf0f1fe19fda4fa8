/*
 * Wraps the content system for the assets manager: it keeps the list of catalogues with their
 * priorities, runs size and download passes over them, and loads single assets by key. Each
 * started load ends in an operation handle that is kept per key, separately for sprites and plain
 * objects, so that later requests reuse it and a release can give it back. Preloaded results sit
 * in a cache of their own, which is asked first. The coroutines hold the service strongly, so it
 * outlives their waits, and they test IsDisposed afterwards instead. Initialize has to come before
 * the passes, which see only the catalogues listed so far.
 */
#include "Core/Managers/Assets/AssetsService/AddressablesAssetsService.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Audio/AudioContentLoaders.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/WhenAll.h"

#include <fmt/format.h>

#include <cmath>

namespace VIDazedize::Managers::Assets {

using Platform::Content::ContentSystem;
using Platform::Content::EntryKind;
using VIDazedize::Utils::CustomLogger;

namespace {

ContentSystem::LoadAs LoadAsOf(AddressablesAssetsService::AssetType type) {
    return type == AddressablesAssetsService::AssetType::Sprite ? ContentSystem::LoadAs::Sprite
                                                                : ContentSystem::LoadAs::Object;
}

} // namespace

AddressablesAssetsService::AddressablesAssetsService(bool showLogs) : _showLogs(showLogs) {
    // The handler belongs to the content system as a whole and captures nothing, so it doesn't
    // depend on this object's lifetime.
    ContentSystem::SetExceptionHandler([](const std::exception_ptr& error) {
        CustomLogger::LogError(typeid(AddressablesAssetsService), Platform::DescribeException(error));
    });
}

// ---- initialisation and catalogues

void AddressablesAssetsService::Initialize(Action onSuccess, Action onAssetSuccess, Action onError) {
    RunInitialize(shared_from_this(), std::move(onSuccess), std::move(onAssetSuccess), std::move(onError))
        .Forget();
}

// Loads the built-in catalogue and then calls both success callbacks in turn. An exception from
// either callback is caught here too and ends in onError, as a failed load does.
Platform::Task<> AddressablesAssetsService::RunInitialize(std::shared_ptr<AddressablesAssetsService> self,
                                                          Action onSuccess, Action onAssetSuccess,
                                                          Action onError) {
    try {
        // Starts from an empty list, so initialising again doesn't list the built-in catalogue
        // twice.
        self->_resourceLocators.clear();
        // Sound events and the mixer load as the audio manager plays them.
        Platform::RegisterAudioContentLoaders();
        auto initialize = ContentSystem::InitializeAsync();
        auto catalogue = co_await initialize;
        if (self->IsDisposed()) {
            CustomLogger::Log(self.get(), DisposedLine);
            co_return;
        }
        // Core is the lowest priority, so passes of both priorities cover this catalogue. It is
        // listed before the callbacks run, because they can lead straight to a pass over the list.
        self->_resourceLocators.emplace_back(catalogue, AssetBundleDownloadPriorities::Core);
        onSuccess();
        onAssetSuccess();
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(), fmt::format("AddressablesAssetsService Initialize exception: {0}",
                                                       Platform::DescribeException(e)));
        onError();
    }
}

void AddressablesAssetsService::LoadRemoteAssetsSource(std::string externalAssetsURL,
                                                       AssetBundleDownloadPriorities loadingPriority,
                                                       Action onSuccess, Action onError) {
    RunLoadRemote(shared_from_this(), std::move(externalAssetsURL), loadingPriority, std::move(onSuccess),
                  std::move(onError))
        .Forget();
}

// Adds one remote catalogue to the list, or reports the failure. Unless the service is disposed or
// the load cancelled, the caller hears back.
Platform::Task<> AddressablesAssetsService::RunLoadRemote(std::shared_ptr<AddressablesAssetsService> self,
                                                          std::string url,
                                                          AssetBundleDownloadPriorities priority,
                                                          Action onSuccess, Action onError) {
    std::shared_ptr<const Platform::Content::Catalogue> catalogue;
    try {
        auto load = ContentSystem::LoadCatalogueAsync(url);
        // The inner handler turns a failed load into a null catalogue, so that it is logged once
        // and reaches onError by the normal path below. The outer handler is left for failures
        // after that, such as an exception from a callback.
        try {
            catalogue = co_await load;
        } catch (const Platform::OperationCanceledException&) {
            throw;
        } catch (const std::exception& e) {
            // The load's failure, as the content system's exception hook reports its own.
            CustomLogger::LogError(self.get(), Platform::DescribeException(e));
        }
        if (self->IsDisposed()) {
            CustomLogger::Log(self.get(), DisposedLine);
            co_return;
        }
        if (catalogue) {
            self->_resourceLocators.emplace_back(catalogue, priority);
            onSuccess();
        } else {
            onError();
        }
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            self.get(), fmt::format("LoadRemoteAssetsSource exception: {0}", Platform::DescribeException(e)));
        onError();
    }
}

// ---- passes

bool AddressablesAssetsService::IsSelected(const PrioritisedResourceLocator& locator,
                                           AssetBundleDownloadPriorities priority) const {
    // A Core pass (0) takes catalogues of priority 0 only, since 1 <= 0 fails; a Delayed pass (1)
    // takes both 0 and 1. The null test also lets callers use the locator without checking it.
    return !locator.IsLoaded && static_cast<int>(locator.LoadingPriority) <= static_cast<int>(priority) &&
           locator.ResourceLocator != nullptr;
}

std::vector<AddressablesAssetsService::Handle>
AddressablesAssetsService::GetDownloadSizeAsync(AssetBundleDownloadPriorities loadPriority) {
    // One slot per catalogue, at the same index; a slot stays null when its catalogue isn't
    // selected, so callers have to test each one.
    std::vector<Handle> operations(_resourceLocators.size());
    for (size_t i = 0; i < _resourceLocators.size(); ++i) {
        if (IsSelected(_resourceLocators[i], loadPriority)) {
            operations[i] = ContentSystem::GetDownloadSizeAsync(_resourceLocators[i].ResourceLocator);
        }
    }
    return operations;
}

std::vector<AddressablesAssetsService::Handle>
AddressablesAssetsService::DownloadDependenciesAsync(AssetBundleDownloadPriorities loadPriority) {
    CustomLogger::Log(this, "DownloadDependenciesAsync " + std::to_string(_resourceLocators.size()));
    if (_resourceLocators.empty()) {
        return {};
    }
    // The slots are reset to null and filled by catalogue index. The caller gets a copy of the
    // list, while the member keeps the handles for Dispose to release.
    _aoHandles.assign(_resourceLocators.size(), nullptr);
    for (size_t i = 0; i < _resourceLocators.size(); ++i) {
        const auto& locator = _resourceLocators[i];
        if (!IsSelected(locator, loadPriority)) {
            continue;
        }
        // Each catalogue has its own handler: one that can't be started is logged and its slot
        // stays null, and the rest are still started.
        try {
            if (_showLogs) {
                CustomLogger::Log(this, "Loading dependencies for catalog:" + locator.ResourceLocator->Id());
            }
            _aoHandles[i] = ContentSystem::DownloadDependenciesAsync(locator.ResourceLocator);
        } catch (const std::exception& e) {
            CustomLogger::LogException(this, e);
        }
    }
    return _aoHandles;
}

void AddressablesAssetsService::ClearDependenciesCacheAsync() {
    try {
        if (_showLogs) {
            CustomLogger::Log(this, "ClearDependenciesCacheAsync");
        }
        // The whole second now reached plus ten: at 83.7 seconds since start-up the value passed
        // is 93.
        const double seconds = std::floor(Platform::Time::realtimeSinceStartupAsDouble()) + 10;
        ContentSystem::ClearCache(seconds);
    } catch (const std::exception& e) {
        CustomLogger::LogException(this, e);
    }
}

// ---- preload

void AddressablesAssetsService::ManagePreLoadAssets(std::vector<std::string> assetsToPreload,
                                                    Action onComplete) {
    RunPreload(shared_from_this(), std::move(assetsToPreload), std::move(onComplete)).Forget();
}

// Loads everything under the preload label and then the given keys, and caches the results once
// all are in. An asset that comes back empty is only logged. If a load throws, no result enters
// the preload cache, but onComplete is still called so that start-up can go on.
Platform::Task<> AddressablesAssetsService::RunPreload(std::shared_ptr<AddressablesAssetsService> self,
                                                       std::vector<std::string> assetsToPreload,
                                                       Action onComplete) {
    try {
        // Keys are stored beside their tasks and the tasks are awaited in the same order, so
        // results[i] always belongs to loads[i].
        std::vector<std::pair<std::string, Platform::Task<Platform::Value>>> loads;
        for (const auto& [catalogue, entry] : ContentSystem::LocateAll(PreloadLabel)) {
            (void)catalogue;
            // Entries of the texture kind are left out of the preload; sprites and sheets load as
            // sprites, and every other kind as a plain object.
            if (entry->kind == EntryKind::Texture) {
                continue;
            }
            AssetType type = entry->kind == EntryKind::Sprite || entry->kind == EntryKind::Sheet
                                 ? AssetType::Sprite
                                 : AssetType::Object;
            loads.emplace_back(entry->key, self->LoadAddressableAssetAsync(entry->key, type));
        }
        for (const auto& key : assetsToPreload) {
            loads.emplace_back(key, self->LoadAddressableAssetAsync(key, AssetType::Object));
        }
        std::vector<Platform::Value> results;
        results.reserve(loads.size());
        for (auto& [key, load] : loads) {
            (void)key;
            results.push_back(co_await load);
        }
        if (self->IsDisposed()) {
            CustomLogger::Log(self.get(), DisposedLine);
            co_return;
        }
        for (size_t i = 0; i < loads.size(); ++i) {
            const std::string& key = loads[i].first;
            if (!results[i].HasValue()) {
                CustomLogger::LogError(self.get(), "Failed to load asset at path: " + key);
            } else if (self->_preLoadedAssets && !self->_preLoadedAssets->contains(key)) {
                self->_preLoadedAssets->emplace(key, results[i]);
            }
        }
        onComplete();
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            self.get(), fmt::format("ManagePreLoadAssets exception: {0}", Platform::DescribeException(e)));
        // Start-up goes on as after a failed pass: dependants find the missing assets empty.
        if (!self->IsDisposed()) {
            onComplete();
        }
    }
}

// ---- loads

Platform::Task<Platform::Value>
AddressablesAssetsService::LoadAddressableAssetAsync(std::string assetLookupKey, AssetType type) {
    // Looks in the cheapest place first: the preload cache, then the handles of earlier loads, and
    // only then the content system. The first two answer with a task that is already complete.
    if (auto preloaded = CheckPreLoadCache(assetLookupKey)) {
        return Platform::Task<Platform::Value>::FromResult(*preloaded);
    }
    // An empty key is logged and answered with an empty value, not an exception, so the caller's
    // await goes on.
    if (assetLookupKey.empty()) {
        CustomLogger::LogError(this, fmt::format("Unable to load asset of type {0} ",
                                                 type == AssetType::Sprite ? "Sprite" : "Object"));
        return Platform::Task<Platform::Value>::FromResult(Platform::Value());
    }
    // Both maps are searched, plain objects first. A handle counts only if it holds a value, so a
    // key whose earlier load came back empty is loaded again.
    for (const auto* map : {&_handles, &_spriteHandles}) {
        auto found = map->find(assetLookupKey);
        if (found != map->end() && found->second && found->second->Result().HasValue()) {
            return Platform::Task<Platform::Value>::FromResult(found->second->Result());
        }
    }
    return RunLoad(shared_from_this(), std::move(assetLookupKey), type);
}

Platform::Task<Platform::Value>
AddressablesAssetsService::RunLoad(std::shared_ptr<AddressablesAssetsService> self, std::string key,
                                   AssetType type) {
    auto handle = ContentSystem::LoadAsync(key, LoadAsOf(type));
    auto completion = handle->Completion();
    Platform::Value result = co_await completion;
    // Dispose has already emptied the maps by now, so a handle stored here would not be released
    // by it. It is given back at once and the caller gets an empty value.
    if (self->IsDisposed()) {
        handle->Release();
        co_return Platform::Value();
    }
    auto& map = type == AssetType::Sprite ? self->_spriteHandles : self->_handles;
    auto& slot = map[key];
    // Two requests for one key can both be loading, since neither finds a stored handle. The first
    // to finish fills the slot; the second finds it taken, releases that older handle and stores
    // its own, so the map holds one handle per key. The comparison keeps a handle from being
    // released and then stored.
    if (slot && slot != handle) {
        slot->Release();
    }
    slot = handle;
    co_return result;
}

// Starts the loads of all keys before waiting for the first, then collects the values in key
// order. Empty results are dropped, so three keys with one missing give two values, and positions
// can't be matched back to keys.
Platform::Task<std::vector<Platform::Value>>
AddressablesAssetsService::RunLoadMany(std::shared_ptr<AddressablesAssetsService> self,
                                       std::vector<std::string> keys, AssetType type) {
    std::vector<Platform::Content::OperationPtr> handles;
    for (auto& key : keys) {
        handles.push_back(ContentSystem::LoadAsync(key, LoadAsOf(type)));
    }
    std::vector<Platform::Value> results;
    for (auto& handle : handles) {
        auto completion = handle->Completion();
        Platform::Value value = co_await completion;
        if (value.HasValue()) {
            results.push_back(std::move(value));
        }
    }
    // The values aren't handed out once the service is disposed; the caller gets an empty list.
    if (self->IsDisposed()) {
        co_return std::vector<Platform::Value>{};
    }
    co_return results;
}

Platform::Task<std::vector<Platform::Value>> AddressablesAssetsService::LoadAssetsAsync(std::string label,
                                                                                        AssetType type) {
    std::vector<std::string> keys;
    for (const auto& [catalogue, entry] : ContentSystem::LocateAll(label)) {
        (void)catalogue;
        keys.push_back(entry->key);
    }
    return RunLoadMany(shared_from_this(), std::move(keys), type);
}

Platform::Task<std::vector<Platform::Value>> AddressablesAssetsService::LoadAssetsAsync(AssetInfo info) {
    auto keys = GetAssetsPath(info);
    // The error is put into the returned task, so it shows up where the caller awaits and not at
    // the call itself.
    if (keys.empty()) {
        return Platform::Task<std::vector<Platform::Value>>::FromException(std::make_exception_ptr(
            Platform::InvalidOperationException("The asset info has no keys to load.")));
    }
    // Only this exact type name loads as a sprite; any other text, including an empty one, loads
    // as a plain object.
    AssetType type = info.Type == "Platform.Sprite" ? AssetType::Sprite : AssetType::Object;
    return RunLoadMany(shared_from_this(), std::move(keys), type);
}

// Loading here is asynchronous only, so this logs an error and returns an empty value whatever is
// asked for.
Platform::Value AddressablesAssetsService::LoadAsset(const AssetInfo& /*info*/) {
    CustomLogger::LogError(this, "The active service only supports async asset loading");
    return Platform::Value();
}

bool AddressablesAssetsService::IsAssetAvailable(const std::string& assetKey) {
    // A catalogue entry settles the question without looking at sheet pictures.
    if (ContentSystem::Locate(assetKey) != nullptr) {
        return true;
    }
    // A sprite of a sheet ("Sheet[name]") has no entry of its own; the sheet's picture knows it.
    return !assetKey.empty() && assetKey.back() == ']' && ContentSystem::FindPicture(assetKey).has_value();
}

void AddressablesAssetsService::ReleaseHandle(const std::string& assetKey) {
    // The same key can have a handle in both maps, and both are given back. The handler sits
    // inside the loop, so a failure in the first map doesn't keep the second from being tried.
    for (auto* map : {&_handles, &_spriteHandles}) {
        try {
            auto found = map->find(assetKey);
            if (found != map->end()) {
                if (found->second) {
                    found->second->Release();
                }
                map->erase(found);
            }
        } catch (const std::exception& e) {
            CustomLogger::LogException(this, e);
        }
    }
}

bool AddressablesAssetsService::HoldsHandle(const std::string& assetKey) const {
    return _handles.contains(assetKey);
}

bool AddressablesAssetsService::HoldsSpriteHandle(const std::string& assetKey) const {
    return _spriteHandles.contains(assetKey);
}

bool AddressablesAssetsService::IsPreloaded(const std::string& assetKey) const {
    return CheckPreLoadCache(assetKey).has_value();
}

void AddressablesAssetsService::Dispose() {
    // Each release on its own: one that fails is logged and the rest are still released. The preloaded
    // objects are the results of loads whose handles `_handles` keeps, so releasing those handles gives
    // them back to the content system.
    const auto release = [this](const Platform::Content::OperationPtr& handle) {
        try {
            if (handle) {
                handle->Release();
            }
        } catch (const std::exception& e) {
            CustomLogger::LogException(this, e);
        }
    };
    // The cached results are dropped before the handles behind them are released, so the cache
    // doesn't keep objects that have been given back.
    if (_preLoadedAssets) {
        _preLoadedAssets->clear();
    }
    for (auto* map : {&_handles, &_spriteHandles}) {
        for (auto& [key, handle] : *map) {
            (void)key;
            release(handle);
        }
        map->clear();
    }
    // The handles of the last download pass are released as well; slots of catalogues it didn't
    // select are null, which the helper skips.
    for (auto& handle : _aoHandles) {
        release(handle);
    }
    AssetsService::Dispose();
}

} // namespace VIDazedize::Managers::Assets
