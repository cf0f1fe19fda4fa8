#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace ZiBPlatform::Gameplay {

// A board rotation (Euler degrees) as stored in board JSON; rounded like LocalVector2 by the constructor.
struct LocalVector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    LocalVector3() = default;
    LocalVector3(float x, float y, float z);

    bool operator==(const LocalVector3&) const = default;

    static auto JsonFields() {
        return std::make_tuple(Platform::JsonField("x", &LocalVector3::X),
                               Platform::JsonField("y", &LocalVector3::Y),
                               Platform::JsonField("z", &LocalVector3::Z));
    }
};

} // namespace ZiBPlatform::Gameplay
