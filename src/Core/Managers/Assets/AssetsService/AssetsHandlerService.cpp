/*
 * Filters a mixed asset list down to its audio clips, groups them by channel in a vector of pairs,
 * then hands the groups to the callback as a sorted map.
 */
#include "Core/Managers/Assets/AssetsService/AssetsHandlerService.h"

#include <algorithm>

namespace VIDazedize::Managers::Assets {

std::vector<std::pair<std::string, std::vector<std::string>>>
AudioAssetsHandlerService::GroupByChannel(const std::vector<AssetInfo>& info) {
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const auto& each : info) {
        if (each.Type != AudioClipTypeName) {
            continue;
        }
        // A linear search keeps channels in order of first appearance: clips on B, A, B give B
        // with two names, then A with one. Repeated names are kept.
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&each](const auto& group) { return group.first == each.ChannelTypeId; });
        if (found == groups.end()) {
            groups.emplace_back(each.ChannelTypeId, std::vector<std::string>{});
            found = std::prev(groups.end());
        }
        found->second.push_back(each.AudioTypeId);
    }
    return groups;
}

void AudioAssetsHandlerService::CreateManagerAssetInfo(const std::vector<AssetInfo>& info,
                                                       Callback callback) {
    auto groups = GroupByChannel(info);
    if (!callback) {
        return;
    }
    // Channels are already unique here, so the map loses no group, only their order.
    std::map<std::string, std::vector<std::string>> byChannel(groups.begin(), groups.end());
    callback(byChannel);
}

} // namespace VIDazedize::Managers::Assets
