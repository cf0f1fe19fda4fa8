#pragma once

#include <string>

namespace TGDataAccess::Models {

// What a seeded pick of cells is drawn from: a counter and a text of hexadecimal digits.
struct SeedPayload {
    int Index = 0;
    std::string Identifier;

    // The exclusive-or of the four 32-bit words of the GUID that Identifier and the shifted counter spell;
    // 0 when the text is no GUID.
    int GetSeed(int count) const;
};

} // namespace TGDataAccess::Models
