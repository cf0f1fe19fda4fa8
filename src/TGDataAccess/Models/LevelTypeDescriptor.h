#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// What its theme makes of a level: the leagues' point multiplier, the level map's label and the difficulty
// popup all go by it. The numbers are the transmitted values.
enum class LevelTypeDescriptor : int { None = 0, Themed = 1, Travel = 2, Hard = 3, Boss = 4, OLDHard = 5 };
JSON_ENUM(LevelTypeDescriptor, None, Themed, Travel, Hard, Boss, OLDHard)

} // namespace TGDataAccess::Models
