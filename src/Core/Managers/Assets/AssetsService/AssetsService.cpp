/*
 * Keeps the preload map and the disposed flag that derived services share; a null map means
 * disposed, and lookups then simply miss.
 */
#include "Core/Managers/Assets/AssetsService/AssetsService.h"

#include "Core/TalvirUtils/CustomLogger.h"

namespace VIDazedize::Managers::Assets {

void AssetsService::Dispose() {
    // Later lookups test this pointer, so they miss instead of reading a destroyed map.
    _preLoadedAssets.reset();
    _isDisposed = true;
}

std::optional<Platform::Value> AssetsService::CheckPreLoadCache(const std::string& assetKey) const {
    if (!_preLoadedAssets) {
        return std::nullopt;
    }
    auto found = _preLoadedAssets->find(assetKey);
    // A key stored with an empty value counts as a miss, like an absent key.
    if (found == _preLoadedAssets->end() || !found->second.HasValue()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::string> AssetsService::GetAssetsPath(const AssetInfo& info) {
    if (info.Type.empty()) {
        VIDazedize::Utils::CustomLogger::LogError(
            typeid(AssetsService), "Make sure you specify the type of the assets you are trying to load.");
        return {};
    }
    return info.AssetLookupKeys;
}

} // namespace VIDazedize::Managers::Assets
