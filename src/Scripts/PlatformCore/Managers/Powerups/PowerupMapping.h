#pragma once

#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"

#include <string>
#include <vector>

namespace ZiBPlatform::Managers {

// One power-up carried into a puzzle (earned by the level streak or bought before it) with the correlation
// id that ties its acquisition to its use. Lists of them travel on the bus by value.
struct PowerupMapping {
    Managers::PowerupType PowerupType = Managers::PowerupType::None;
    std::string correlationID;

    bool operator==(const PowerupMapping&) const = default;
};

using PowerupMappingList = std::vector<PowerupMapping>;

} // namespace ZiBPlatform::Managers
