#pragma once

#include "Core/Managers/Assets/AssetInfo.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Assets {

// Base of the asset services: the assets the preload keeps, by key. Main thread only.
class AssetsService : public Platform::Object {
public:
    ~AssetsService() override = default;

    virtual bool IsAssetAvailable(const std::string& assetKey) = 0;
    // Drops the preloaded assets and marks the service disposed.
    virtual void Dispose();
    bool IsDisposed() const noexcept { return _isDisposed; }

protected:
    // The preloaded asset under the key, when one is kept.
    std::optional<Platform::Value> CheckPreLoadCache(const std::string& assetKey) const;
    // The keys of a group load: none (after an error line) without a type, else the info's keys.
    static std::vector<std::string> GetAssetsPath(const AssetInfo& info);

    // Null once disposed.
    std::unique_ptr<std::map<std::string, Platform::Value>> _preLoadedAssets =
        std::make_unique<std::map<std::string, Platform::Value>>();

private:
    bool _isDisposed = false;
};

} // namespace VIDazedize::Managers::Assets
