#pragma once

#include "Platform/Runtime/Object.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <optional>
#include <vector>

namespace ZiBPlatform::Managers {

// What a leaderboard position means for its row: the prizes of its tier (none when no tier covers it), whose
// row it is and whether it promotes or relegates.
class LeagueAdditionalLeaderboardInfo : public Platform::Object {
public:
    std::optional<std::vector<TGDataAccess::Models::FeaturePrize>> Prizes;
    bool IsPlayer = false;
    bool IsInPromotionZone = false;
    bool IsInRelegationZone = false;
    int Position = 0; // 1-based
};

} // namespace ZiBPlatform::Managers
