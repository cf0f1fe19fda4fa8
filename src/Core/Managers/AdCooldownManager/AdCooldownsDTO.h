#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::AdCooldown {

// The gap, in seconds, for a current game level above `Level`.
struct AdCooldownFilter {
    int Level = 0;
    int Time = 0;

    JSON_FIELDS(AdCooldownFilter, Level, Time)
};

// Placements that share one timer. `GroupID` is replaced by a fresh id on first use.
struct AdCooldownDTO {
    std::string GroupID;
    std::optional<std::vector<std::string>> GroupPlacements;
    std::vector<std::optional<AdCooldownFilter>> Cooldowns;
    bool StartInCooldown = false;

    JSON_FIELDS(AdCooldownDTO, GroupID, GroupPlacements, Cooldowns, StartInCooldown)
};

// The setting "AdCooldownGroups".
struct AdCooldownsDTO {
    std::vector<std::optional<AdCooldownDTO>> AdCooldowns;

    JSON_FIELDS(AdCooldownsDTO, AdCooldowns)
};

} // namespace VIDazedize::Managers::AdCooldown
