/*
 * Rounds and converts the small vectors of board JSON. Values made in code pass through the
 * rounding constructors, while values read from JSON go through a double-precision copy, a range
 * check and a plain assignment, so they keep the digits they came with. Writing emits the stored
 * floats and does not round again.
 */
#include "Scripts/Gameplay/Models/LocalVector2.h"

#include "Platform/Json/JsonException.h"
#include "Scripts/Gameplay/Models/LocalVector3.h"

#include <cmath>
#include <limits>

namespace ZiBPlatform::Gameplay {

float RoundLocalComponent(float value) {
    // nearbyint rounds half to even in the default rounding mode; the sign of a value that rounds to zero
    // is kept (-0.00004 gives -0).
    double scaled = static_cast<double>(value) * 10000.0;
    // Any finite float times 10000 still fits a double, so only an infinity or NaN gets here, and
    // it is returned unchanged.
    if (!std::isfinite(scaled)) {
        return value;
    }
    return static_cast<float>(std::nearbyint(scaled) / 10000.0);
}

LocalVector2::LocalVector2(float x, float y) : X(RoundLocalComponent(x)), Y(RoundLocalComponent(y)) {}

LocalVector3::LocalVector3(float x, float y, float z)
    : X(RoundLocalComponent(x)), Y(RoundLocalComponent(y)), Z(RoundLocalComponent(z)) {}

namespace {

// The components read as doubles, so a value beyond the float range is seen before it is narrowed.
struct RawVector2 {
    double X = 0;
    double Y = 0;

    static auto JsonFields() {
        return std::make_tuple(Platform::JsonField("x", &RawVector2::X),
                               Platform::JsonField("y", &RawVector2::Y));
    }
};

struct RawVector3 {
    double X = 0;
    double Y = 0;
    double Z = 0;

    static auto JsonFields() {
        return std::make_tuple(Platform::JsonField("x", &RawVector3::X),
                               Platform::JsonField("y", &RawVector3::Y),
                               Platform::JsonField("z", &RawVector3::Z));
    }
};

// Narrows a component to float or throws, naming the component. The range is tested before the
// cast because converting a double beyond the float range is undefined; 1e39 is finite as a double
// but above the float maximum of about 3.4e38.
float Finite(double value, const char* name) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        throw Platform::JsonSerializationException(
            std::string("A board component is not a finite number: ") + name + ".", "");
    }
    return static_cast<float>(value);
}

} // namespace

} // namespace ZiBPlatform::Gameplay

namespace Platform {

using ZiBPlatform::Gameplay::LocalVector2;
using ZiBPlatform::Gameplay::LocalVector3;

JsonValue JsonAdapter<LocalVector2>::Write(const LocalVector2& value) {
    JsonValue json = JsonValue::MakeObject();
    json.Append("x", JsonValue::FromFloat(value.X));
    json.Append("y", JsonValue::FromFloat(value.Y));
    return json;
}

// The fields are set directly, not through the constructor, so nothing is rounded here. If y is
// refused, x has already been written to out.
void JsonAdapter<LocalVector2>::Read(const JsonValue& json, LocalVector2& out) {
    ZiBPlatform::Gameplay::RawVector2 raw;
    JsonSerializer::FromJsonValue(json, raw);
    out.X = ZiBPlatform::Gameplay::Finite(raw.X, "x");
    out.Y = ZiBPlatform::Gameplay::Finite(raw.Y, "y");
}

JsonValue JsonAdapter<LocalVector3>::Write(const LocalVector3& value) {
    JsonValue json = JsonValue::MakeObject();
    json.Append("x", JsonValue::FromFloat(value.X));
    json.Append("y", JsonValue::FromFloat(value.Y));
    json.Append("z", JsonValue::FromFloat(value.Z));
    return json;
}

void JsonAdapter<LocalVector3>::Read(const JsonValue& json, LocalVector3& out) {
    ZiBPlatform::Gameplay::RawVector3 raw;
    JsonSerializer::FromJsonValue(json, raw);
    out.X = ZiBPlatform::Gameplay::Finite(raw.X, "x");
    out.Y = ZiBPlatform::Gameplay::Finite(raw.Y, "y");
    out.Z = ZiBPlatform::Gameplay::Finite(raw.Z, "z");
}

} // namespace Platform
