#pragma once

#include "Platform/Runtime/Object.h"

#include <string>
#include <vector>

namespace ZiBPlatform {

// A travel theme as the theme manager hands it out: one shared record, so a caller's changes stay in it.
class Theme : public Platform::Object {
public:
    std::string Id;
    // The name the backend knows the theme by; the level pages are asked for per start theme key.
    std::string Key;
    std::string Name;
    // The positions, counted from 1 within the theme, of the levels that award a passport stamp.
    std::vector<float> ThemedLevelPuzzles;
};

} // namespace ZiBPlatform
