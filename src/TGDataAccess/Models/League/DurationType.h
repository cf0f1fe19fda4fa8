#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::League {

// How a league instance gets its dates. Stored as its number.
enum class DurationType : int {
    CustomMinutes = 0,
    Day = 1,
    Week = 2,
    Month = 3,
    Preset = 4,
};
JSON_ENUM(DurationType, CustomMinutes, Day, Week, Month, Preset)

} // namespace TGDataAccess::Models::League
