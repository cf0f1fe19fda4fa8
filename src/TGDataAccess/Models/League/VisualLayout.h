#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/League/LeagueGroups.h"

#include <string>

namespace TGDataAccess::Models::League {

// The look of a league. The colours are HTML colour texts that the league screens parse; the asset keys name
// the league's images.
struct VisualLayout {
    League::LeagueGroups LeagueGroups{};
    std::string LeaderboardAssetKey;
    std::string MainIconAssetKey;
    std::string DisplayTitle;
    std::string ParticleName;
    std::string BorderColor;
    std::string BGPrimaryColour;
    std::string BGSecondaryColor;

    JSON_RECORD(VisualLayout, LeagueGroups, LeaderboardAssetKey, MainIconAssetKey, DisplayTitle, ParticleName,
                BorderColor, BGPrimaryColour, BGSecondaryColor)
};

} // namespace TGDataAccess::Models::League
