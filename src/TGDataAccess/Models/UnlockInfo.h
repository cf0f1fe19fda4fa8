#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace TGDataAccess::Models {

// How a locked entry is unlocked and animated.
struct UnlockInfo {
    std::string UnlockAnimationName;
    int UnlockAnimationPriority = 0;

    JSON_RECORD(UnlockInfo, UnlockAnimationName, UnlockAnimationPriority)
};

} // namespace TGDataAccess::Models
