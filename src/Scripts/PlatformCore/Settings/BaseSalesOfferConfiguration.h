#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace ZiBPlatform::Core::Settings {

// One entry of a sales-offer sequence: a store top-up option, shown for this many offer views before the
// next entry takes over.
struct BaseSalesOfferConfiguration {
    std::string OfferId;
    int Show = 0;

    JSON_FIELDS(BaseSalesOfferConfiguration, OfferId, Show)
};

} // namespace ZiBPlatform::Core::Settings
