#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::ZIB {

// A board's environment effects; the same numbers as the game's own effect names.
enum class EffectNames : int { None = 0, Wind = 1, Earthquake = 2, Gravity = 3 };
JSON_ENUM(EffectNames, None, Wind, Earthquake, Gravity)

} // namespace TGDataAccess::Models::ZIB
