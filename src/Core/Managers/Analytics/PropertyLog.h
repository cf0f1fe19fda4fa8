#pragma once

#include "Platform/Runtime/Value.h"

#include <string>
#include <vector>

namespace VIDazedize::Managers::Analytics {

// One named property of an analytics event.
struct PropertyLog {
    std::string PropertyName;
    Platform::Value PropertyValue;
};

// The property list that travels after an analytics event's name.
using PropertyLogList = std::vector<PropertyLog>;

} // namespace VIDazedize::Managers::Analytics
