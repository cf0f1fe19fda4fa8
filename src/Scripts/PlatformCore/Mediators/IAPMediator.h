#pragma once

#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <memory>
#include <optional>
#include <string_view>

namespace VIDazedize::Payments {
class TopUpOption;
}

namespace ZiB::Mediators {

// Between the purchase flow and the ad manager: a purchased ad-removal feature asks the ad manager to
// block forced ads (for good or for some days), and the offers ask whether a product carries one.
// Stateless; registered before the managers start, so a purchase delivered during start-up is not lost.
class IAPMediator : public VIDazedize::Managers::EventObject {
public:
    static constexpr std::string_view IAPFeature_NoForcedAds = "NoForcedAds";
    static constexpr std::string_view IAPFeature_NoForcedAds5Days = "NoForcedAds5Days";
    static constexpr std::string_view IAPFeature_NoForcedAdsXDays = "NoForcedAdsXDays";

    void RegisterEvents() override;

    static bool HasRemoveAdsFeature(const std::shared_ptr<VIDazedize::Payments::TopUpOption>& topUpOption);
    // A whole number of days as the feature's value gives it; none for anything else.
    static std::optional<int> ReadDays(std::string_view value);
    void OnIAPFeatureUnlocked(std::string_view feature, std::string_view value);

private:
    void OnFeatureUnlocked(const Platform::ArgsPtr& args);
    Platform::Value OnHasRemoveAdsFeature(const Platform::ArgsPtr& args);
};

} // namespace ZiB::Mediators
