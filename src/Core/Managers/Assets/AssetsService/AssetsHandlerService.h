#pragma once

#include "Core/Managers/Assets/AssetInfo.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Assets {

// Turns a list of asset descriptions into what a manager keeps of them.
class AssetsHandlerService {
public:
    using Callback = std::function<void(const std::map<std::string, std::vector<std::string>>&)>;
    virtual ~AssetsHandlerService() = default;
    virtual void CreateManagerAssetInfo(const std::vector<AssetInfo>& info, Callback callback) = 0;
};

// The audio clips of the list, their AudioTypeId names grouped by channel (channels in order of first
// appearance, names in list order).
class AudioAssetsHandlerService : public AssetsHandlerService {
public:
    // The full type name of the audio-clip asset type.
    static constexpr const char* AudioClipTypeName = "Platform.AudioClip";

    void CreateManagerAssetInfo(const std::vector<AssetInfo>& info, Callback callback) override;
    // The grouping itself; std::map orders keys, so the order of first appearance is kept beside it.
    static std::vector<std::pair<std::string, std::vector<std::string>>>
    GroupByChannel(const std::vector<AssetInfo>& info);
};

} // namespace VIDazedize::Managers::Assets
