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
};

} // namespace ZiBPlatform::Gameplay

namespace Platform {

// {"x":..,"y":..,"z":..}, refusing non-finite components like LocalVector2.
template <>
struct JsonAdapter<ZiBPlatform::Gameplay::LocalVector3> {
    static JsonValue Write(const ZiBPlatform::Gameplay::LocalVector3& value);
    static void Read(const JsonValue& json, ZiBPlatform::Gameplay::LocalVector3& out);
};

} // namespace Platform
