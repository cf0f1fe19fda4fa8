#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/NullableString.h"

#include <string>

namespace TGDataAccess::Models {

// How a locked entry is unlocked and animated.
struct UnlockInfo {
    ::Platform::NullableString UnlockAnimationName;
    int UnlockAnimationPriority = 0;

    JSON_RECORD(UnlockInfo, UnlockAnimationName, UnlockAnimationPriority)
};

} // namespace TGDataAccess::Models
