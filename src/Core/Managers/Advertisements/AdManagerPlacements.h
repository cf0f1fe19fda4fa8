#pragma once

#include <string_view>

namespace VIDazedize::Managers::Advertisements {

// The fixed ad placements; callers turn one into its ad unit's local id with
// "Advertisements.Request_AdInternalIdFromPlacement".
struct AdManagerPlacements {
    enum class PlacementID : int {
        LobbyBanner = 0,
        DailyLoginBonus = 1,
        PowerupReward = 2,
        LeagueMultiplier = 3,
        DoubleWheelRewards = 4,
        SkipLevelReward = 5,
        EndLevelInterstitial = 6,
        EndLiveOpLevelInterstitial = 7,
        GameplayQuitInterstitial = 8,
        GameplayRetriedInterstitial = 9,
        UnlockHoleTutorial = 10,
        ScrewRewardTutorial = 11,
    };

    // The enumeration name; "Unknown" for a value outside it.
    static std::string_view Name(PlacementID placement) noexcept {
        switch (placement) {
        case PlacementID::LobbyBanner:
            return "LobbyBanner";
        case PlacementID::DailyLoginBonus:
            return "DailyLoginBonus";
        case PlacementID::PowerupReward:
            return "PowerupReward";
        case PlacementID::LeagueMultiplier:
            return "LeagueMultiplier";
        case PlacementID::DoubleWheelRewards:
            return "DoubleWheelRewards";
        case PlacementID::SkipLevelReward:
            return "SkipLevelReward";
        case PlacementID::EndLevelInterstitial:
            return "EndLevelInterstitial";
        case PlacementID::EndLiveOpLevelInterstitial:
            return "EndLiveOpLevelInterstitial";
        case PlacementID::GameplayQuitInterstitial:
            return "GameplayQuitInterstitial";
        case PlacementID::GameplayRetriedInterstitial:
            return "GameplayRetriedInterstitial";
        case PlacementID::UnlockHoleTutorial:
            return "UnlockHoleTutorial";
        case PlacementID::ScrewRewardTutorial:
            return "ScrewRewardTutorial";
        }
        return "Unknown";
    }
};

} // namespace VIDazedize::Managers::Advertisements
