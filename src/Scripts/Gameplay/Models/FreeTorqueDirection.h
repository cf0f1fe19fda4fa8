#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace ZiBPlatform::Gameplay {

// Which way a plate left on one screw is kicked.
enum class FreeTorqueDirection { Random = 0, None = 1, Clockwise = 2, CounterClockwise = 3 };
JSON_ENUM(FreeTorqueDirection, Random, None, Clockwise, CounterClockwise)

} // namespace ZiBPlatform::Gameplay
