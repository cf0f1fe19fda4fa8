#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace ZiBPlatform {

// Where a passport stamp sits on its page, drawn once so the stamp keeps its scatter and tilt.
struct PassportPositionalData {
    std::string id; // "{theme index}_{slot index}"
    float X = 0;    // local position on the page
    float Y = 0;
    float R = 0; // rotation in degrees about the axis facing the viewer

    JSON_FIELDS(PassportPositionalData, id, X, Y, R)
};

} // namespace ZiBPlatform
