/*
 * Turns float channels into hex digits or readable text, and holds the clamped form of Lerp. Both
 * hex forms pass their channels through ToByte and AppendHex, and the RGBA form only adds alpha to
 * the RGB one.
 */
#include "Platform/Runtime/Color.h"

#include "Platform/Runtime/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform {

namespace {

int ToByte(float channel) {
    // NaN has no integer value to round to, so it is settled as 0 before the conversion.
    if (std::isnan(channel)) {
        return 0;
    }
    return Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f);
}

void AppendHex(std::string& out, int value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // High half first, with the leading zero kept: 10 gives "0A".
    out.push_back(kDigits[(value >> 4) & 0xF]);
    out.push_back(kDigits[value & 0xF]);
}

} // namespace

float Color::maxColorComponent() const {
    return std::max({r, g, b});
}

Color Color::Lerp(Color x, Color y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

std::string Color::ToHexRGB() const {
    std::string out;
    out.reserve(6);
    AppendHex(out, ToByte(r));
    AppendHex(out, ToByte(g));
    AppendHex(out, ToByte(b));
    return out;
}

std::string Color::ToHexRGBA() const {
    std::string out = ToHexRGB();
    AppendHex(out, ToByte(a));
    return out;
}

std::string Color::ToString() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r),
                  static_cast<double>(g), static_cast<double>(b), static_cast<double>(a));
    return buffer;
}

} // namespace Platform
