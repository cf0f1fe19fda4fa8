#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace VIDazedize::Payments {

// A feature a purchase unlocks: its name and value ("NoForcedAdsXDays" with a number of days, say).
struct IAPFeatureUnlock {
    std::string Item1;
    std::string Item2;

    JSON_FIELDS(IAPFeatureUnlock, Item1, Item2)
};

} // namespace VIDazedize::Payments
