#pragma once

#include "Core/Managers/Advertisements/AdUnitDTO.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Settings {
class AdSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::Managers::Advertisements {

// One placement's serving record, with its reward endpoint when the placement has one.
struct AdPlacementDTO {
    std::optional<std::string> Endpoint;
    std::shared_ptr<AdUnitDTO> AdUnit;
};

// The fixed ad placements and the records serving them; callers turn a placement into its ad unit's local
// id with "Advertisements.Request_AdInternalIdFromPlacement". Main thread only.
class AdManagerPlacements {
public:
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
    static constexpr int PlacementCount = 12;

    explicit AdManagerPlacements(const std::shared_ptr<Settings::AdSettingsBase>& adSettings);

    // Each placement gets the first record, in list order, whose Placement is its name exactly; whether
    // the record is active does not matter.
    void SortAdUnits(const AdUnitList& adUnits);
    // The network ids of the mapped rewarded / interstitial records, in placement order, each once.
    std::vector<std::string> GetRewardedAdUnitIDs() const;
    std::vector<std::string> GetInterstitialAdUnitIDs() const;
    bool RequestIsAdEnabledForID(PlacementID placement) const;
    std::shared_ptr<AdUnitDTO> RequestAdUnitFromID(PlacementID placement) const;
    std::string RequestAdInternalIdFromID(PlacementID placement) const;
    std::string RequestAdRewardEndpointFromID(PlacementID placement) const;

private:
    std::vector<std::string> AdUnitIdsOfType(AdPlacementType type) const;

    std::map<PlacementID, std::string> _rewardEndpoints;
    std::map<PlacementID, AdPlacementDTO> _adPlacements;
};

} // namespace VIDazedize::Managers::Advertisements
