#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// Which mobile platform a setting or record applies to.
// Inside TGDataAccess::Models this name hides the ::Platform namespace: write ::Platform:: there.
enum class Platform : int {
    None = -1,
    Both = 0,
    Android = 1,
    iOS = 2,
};
JSON_ENUM(Platform, None, Both, Android, iOS)

} // namespace TGDataAccess::Models
