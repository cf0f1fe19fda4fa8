#include "Scripts/Gameplay/Models/LocalVector2.h"

#include "Scripts/Gameplay/Models/LocalVector3.h"

#include <cmath>

namespace ZiBPlatform::Gameplay {

float RoundLocalComponent(float value) {
    // nearbyint rounds half to even in the default rounding mode; the sign of a value that rounds to zero
    // is kept (-0.00004 gives -0).
    double scaled = static_cast<double>(value) * 10000.0;
    if (!std::isfinite(scaled)) {
        return value;
    }
    return static_cast<float>(std::nearbyint(scaled) / 10000.0);
}

LocalVector2::LocalVector2(float x, float y) : X(RoundLocalComponent(x)), Y(RoundLocalComponent(y)) {}

LocalVector3::LocalVector3(float x, float y, float z)
    : X(RoundLocalComponent(x)), Y(RoundLocalComponent(y)), Z(RoundLocalComponent(z)) {}

} // namespace ZiBPlatform::Gameplay
