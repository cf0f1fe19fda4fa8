/*
 * Builds asset keys by putting a number behind a fixed prefix, capped at the top so that an id or
 * position past the last one falls back to the highest key.
 */
#include "Core/TalvirUtils/AssetInfoHelper.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Settings/CoreSettings.h"

#include <fmt/format.h>

#include <algorithm>

namespace VIDazedize::Assets {

std::string AssetInfoHelper::CreateUserAvatarAssetInfo(int avatarID) {
    const int avatarCount = VIDazedize::Settings::CoreSettings::GameGlobals().AvatarCount();
    // With an AvatarCount of 20, id 25 gives Avatar_19, while 100 skips the cap and gives
    // Avatar_100.
    return fmt::format("Avatar_{0}", avatarID == 100 ? 100 : std::min(avatarID, avatarCount - 1));
}

std::string AssetInfoHelper::CreateUserPositionBadgeAssetInfo(int userPosition) {
    return fmt::format("Medal_{0}", std::min(userPosition, 4));
}

std::string AssetInfoHelper::CreateUserPositionTrophyAssetInfo(int userPosition) {
    return fmt::format("GameResultIcon_{0}", std::min(userPosition, 4));
}

} // namespace VIDazedize::Assets
