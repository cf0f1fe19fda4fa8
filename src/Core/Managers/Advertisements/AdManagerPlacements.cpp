/*
 * Keeps a map from each fixed placement to the ad unit record serving it and answers lookups from
 * that map. SortAdUnits is the one writer of _adPlacements; the other methods read it. Before its
 * first call the id lists are empty, no placement counts as enabled, and lookups give null or an
 * empty string.
 */
#include "Core/Managers/Advertisements/AdManagerPlacements.h"

#include "Core/Networking/EndpointFormat.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>

namespace VIDazedize::Managers::Advertisements {

AdManagerPlacements::AdManagerPlacements(const std::shared_ptr<Settings::AdSettingsBase>& /*adSettings*/) {}

void AdManagerPlacements::SortAdUnits(const AdUnitList& adUnits) {
    // The cast relies on the enumerators running from 0 to PlacementCount - 1 without gaps, so a
    // new placement needs its count and its name changed too.
    for (int value = 0; value < PlacementCount; ++value) {
        const auto placement = static_cast<PlacementID>(value);
        try {
            const auto name = Name(placement);
            const auto found = std::find_if(adUnits.begin(), adUnits.end(), [name](const auto& unit) {
                // Null records are passed over before the dereference.
                return unit && unit->Placement == name;
            });
            if (found == adUnits.end()) {
                continue;
            }
            AdPlacementDTO entry;
            entry.AdUnit = *found;
            if (const auto format = _rewardEndpoints.find(placement); format != _rewardEndpoints.end()) {
                entry.Endpoint = Network::FormatEndpoint(format->second, {(*found)->Id});
            }
            // Stored last, so an exception while the entry is built leaves this placement as it
            // was, and the loop goes on with the next one.
            _adPlacements[placement] = std::move(entry);
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogError(typeid(AdManagerPlacements),
                                          "Caught: " + Platform::DescribeException(e));
        }
    }
}

// The map is ordered by enumerator value, which gives the ids their order. If PowerupReward (2)
// and SkipLevelReward (5) share one network id, it is listed once, at the place of 2.
std::vector<std::string> AdManagerPlacements::AdUnitIdsOfType(AdPlacementType type) const {
    std::vector<std::string> ids;
    for (const auto& [placement, entry] : _adPlacements) {
        if (entry.AdUnit && entry.AdUnit->AdType == type &&
            std::find(ids.begin(), ids.end(), entry.AdUnit->AdUnitId) == ids.end()) {
            ids.push_back(entry.AdUnit->AdUnitId);
        }
    }
    return ids;
}

std::vector<std::string> AdManagerPlacements::GetRewardedAdUnitIDs() const {
    return AdUnitIdsOfType(AdPlacementType::Rewarded);
}

std::vector<std::string> AdManagerPlacements::GetInterstitialAdUnitIDs() const {
    return AdUnitIdsOfType(AdPlacementType::Interstitial);
}

bool AdManagerPlacements::RequestIsAdEnabledForID(PlacementID placement) const {
    return _adPlacements.contains(placement);
}

std::shared_ptr<AdUnitDTO> AdManagerPlacements::RequestAdUnitFromID(PlacementID placement) const {
    const auto found = _adPlacements.find(placement);
    return found == _adPlacements.end() ? nullptr : found->second.AdUnit;
}

std::string AdManagerPlacements::RequestAdInternalIdFromID(PlacementID placement) const {
    const auto unit = RequestAdUnitFromID(placement);
    // This is the record's Id, not the AdUnitId that the id lists return.
    return unit ? unit->Id : std::string();
}

std::string AdManagerPlacements::RequestAdRewardEndpointFromID(PlacementID placement) const {
    const auto found = _adPlacements.find(placement);
    if (found == _adPlacements.end()) {
        return {};
    }
    // An unmapped placement and a mapped one without an endpoint both give an empty string, so
    // callers can't tell them apart here.
    return found->second.Endpoint.value_or(std::string());
}

} // namespace VIDazedize::Managers::Advertisements
