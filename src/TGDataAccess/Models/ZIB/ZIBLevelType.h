#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::ZIB {

// Shared with the backend; no record field carries it.
enum class ZIBLevelType : int { Normal = 0, BossLevel = 1 };
JSON_ENUM(ZIBLevelType, Normal, BossLevel)

} // namespace TGDataAccess::Models::ZIB
