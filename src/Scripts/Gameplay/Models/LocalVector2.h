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

    static auto JsonFields() {
        return std::make_tuple(Platform::JsonField("x", &LocalVector2::X),
                               Platform::JsonField("y", &LocalVector2::Y));
    }
};

// Widened to double, rounded to 4 decimal places with midpoints to the even digit, narrowed back.
float RoundLocalComponent(float value);

} // namespace ZiBPlatform::Gameplay
