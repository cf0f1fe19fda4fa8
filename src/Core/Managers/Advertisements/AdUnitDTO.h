#pragma once

#include "Platform/Runtime/Object.h"

#include <string>

namespace VIDazedize::Managers::Advertisements {

// The backend's ad unit record as the ad manager hands it to callers; the members callers read.
class AdUnitDTO : public Platform::Object {
public:
    // The record id: the unit's local id.
    std::string Id;
    std::string AdUnitId;
    std::string Placement;
    bool IsActive = false;
    int DurationMinutes = 0;
};

} // namespace VIDazedize::Managers::Advertisements
