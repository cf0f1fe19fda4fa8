#pragma once

#include <string>
#include <vector>

namespace VIDazedize::Managers::Assets {

// The description of one asset or a group of assets loaded together.
class AssetInfo {
public:
    virtual ~AssetInfo() = default;

    // Full type name of the asset kind: sprites load apart from plain objects, audio clips are grouped.
    std::string Type;
    int ID = -1;
    std::string GUID;
    // An AudioTypeId member name, and the channel the sound belongs to.
    std::string AudioTypeId;
    std::string ChannelTypeId;
    std::string AssetLookupKey;
    std::vector<std::string> AssetLookupKeys;
};

// A document of asset descriptions; this game reads none.
struct JsonData {
    std::vector<AssetInfo> AssetsInfo;
};

} // namespace VIDazedize::Managers::Assets
