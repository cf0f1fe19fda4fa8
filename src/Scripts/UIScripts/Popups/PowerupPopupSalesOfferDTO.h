#pragma once

#include "Platform/Runtime/Object.h"

#include <memory>

namespace VIDazedize::Payments {
class TopUpOption;
}

namespace ZiBPlatform::UI::Popups {

// The real-money bundle the booster purchase popup offers beside the booster, as the power-up offers
// choose it.
class PowerupPopupSalesOfferDTO : public Platform::Object {
public:
    std::shared_ptr<VIDazedize::Payments::TopUpOption> TopUpOption;
    // The bundle also removes ads.
    bool RemoveAdsBundle = false;
    // A second option whose localised price shows beside the price; may be none.
    std::shared_ptr<VIDazedize::Payments::TopUpOption> DiscountedTopUpOption;
};

} // namespace ZiBPlatform::UI::Popups
