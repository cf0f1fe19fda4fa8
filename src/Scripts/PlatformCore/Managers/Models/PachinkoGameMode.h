#pragma once

#include "Scripts/PlatformCore/Managers/Models/PostGameBonusMode.h"

// One pachinko machine of a journey, addressed everywhere by its Id.
namespace ZiBPlatform::Managers::Models {

// Silver machines open the normal screen, every other rank the gold one.
enum class GameModeRank { Silver = 0, Gold = 1 };
JSON_ENUM(GameModeRank, Silver, Gold)

struct PachinkoGameMode : PostGameBonusMode {
    Models::GameModeRank GameModeRank = Models::GameModeRank::Silver;

    JSON_FIELDS_DERIVED(PachinkoGameMode, PostGameBonusMode, GameModeRank)
};

} // namespace ZiBPlatform::Managers::Models
