#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace ZiBPlatform::Gameplay {

// A board environment effect; boards name the effects they ask for by these values.
class EnvironmentalEffect {
public:
    enum class EffectNames { None = 0, Wind = 1, Earthquake = 2, Gravity = 3 };
    JSON_ENUM_IN_CLASS(EffectNames, None, Wind, Earthquake, Gravity)
};

} // namespace ZiBPlatform::Gameplay
