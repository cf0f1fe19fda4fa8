#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace ZiBPlatform::Gameplay {

// A board position or size as stored in board JSON. The constructor rounds each component to 4 decimals
// (half to even), so exported positions stay short; setters and the JSON reader store values as given.
struct LocalVector2 {
    float X = 0;
    float Y = 0;

    LocalVector2() = default;
    LocalVector2(float x, float y);

    bool operator==(const LocalVector2&) const = default;
};

// Widened to double, rounded to 4 decimal places with midpoints to the even digit, narrowed back.
float RoundLocalComponent(float value);

} // namespace ZiBPlatform::Gameplay

namespace Platform {

// {"x":..,"y":..} by the usual reading rules; a component that is no finite single-precision number
// (1e39, "NaN", "Infinity") makes the board unreadable, since nothing downstream can place it.
template <>
struct JsonAdapter<ZiBPlatform::Gameplay::LocalVector2> {
    static JsonValue Write(const ZiBPlatform::Gameplay::LocalVector2& value);
    static void Read(const JsonValue& json, ZiBPlatform::Gameplay::LocalVector2& out);
};

} // namespace Platform
