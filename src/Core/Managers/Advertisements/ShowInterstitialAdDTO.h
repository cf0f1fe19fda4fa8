#pragma once

#include "Platform/Runtime/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace VIDazedize::Managers::Advertisements {

// The backend's ad unit record; the ads manager owns its fields.
class AdUnitDTO;

// A caller's interstitial request, handed to "Advertisements.Request_PrecheckShowInterstitialAd" and
// "Advertisements.Request_AttemptToShowInterstitialAd". Once the ad manager has accepted it, exactly one
// of the two callbacks runs, on the main thread.
class ShowInterstitialAdDTO : public Platform::Object {
public:
    using Callback = std::function<void(const std::shared_ptr<AdUnitDTO>&)>;

    // The local id of the ad unit (its record id), as "Advertisements.Request_AdInternalIdFromPlacement"
    // answers it.
    std::string AdUnitLocalId;
    Callback OnInterstitialAdCompleted = [](const std::shared_ptr<AdUnitDTO>&) {};
    Callback OnInterstitialAdDisplayFailed = [](const std::shared_ptr<AdUnitDTO>&) {};
    // Show even when non-rewarded ads are removed for the user.
    bool ForceCheck = false;
};

} // namespace VIDazedize::Managers::Advertisements
