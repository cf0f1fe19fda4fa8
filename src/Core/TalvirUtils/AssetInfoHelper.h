#pragma once

#include <string>

namespace VIDazedize::Assets {

// Key builders of a few framework asset families.
class AssetInfoHelper {
public:
    // "Avatar_{0}": 100 stays 100, anything else is capped at the game's AvatarCount - 1.
    static std::string CreateUserAvatarAssetInfo(int avatarID);
    // "Medal_{0}", the position capped at 4.
    static std::string CreateUserPositionBadgeAssetInfo(int userPosition);
    // "GameResultIcon_{0}", the position capped at 4.
    static std::string CreateUserPositionTrophyAssetInfo(int userPosition);
};

} // namespace VIDazedize::Assets
