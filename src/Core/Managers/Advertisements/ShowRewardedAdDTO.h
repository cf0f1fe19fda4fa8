#pragma once

#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Platform/Runtime/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace VIDazedize::Managers::Advertisements {

// A caller's rewarded ad, handed to "Advertisements.Trigger_ShowRewardedAd". When the ad manager shows it,
// exactly one of the three callbacks runs later, on the main thread; when its checks fail none runs.
class ShowRewardedAdDTO : public Platform::Object {
public:
    using Callback = std::function<void(const std::shared_ptr<AdUnitDTO>&)>;

    std::string AdUnitLocalId;
    Callback OnRewardedAdDisplayFailed = [](const std::shared_ptr<AdUnitDTO>&) {};
    Callback OnRewardedAdDismissed = [](const std::shared_ptr<AdUnitDTO>&) {};
    Callback OnRewardedAdReceivedReward = [](const std::shared_ptr<AdUnitDTO>&) {};
    bool ForceCheck = false;
};

} // namespace VIDazedize::Managers::Advertisements
