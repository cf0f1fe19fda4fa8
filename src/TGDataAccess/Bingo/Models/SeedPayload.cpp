/*
 * Turns a counter and a text into a repeatable seed by joining them into a GUID and folding its
 * bytes.
 */
#include "TGDataAccess/Bingo/Models/SeedPayload.h"

#include "Platform/Runtime/Guid.h"

#include <cstdint>

namespace TGDataAccess::Models {

int SeedPayload::GetSeed(int count) const {
    // 32-bit wrap-around, and the shift count taken as its low five bits, as the runtime's int shift does.
    const auto shift = static_cast<unsigned>(count % 32) & 31U;
    // Index 0 with count 3 gives 1 << 3 = 8; a different count can therefore change the seed.
    const auto value = static_cast<std::int32_t>((static_cast<std::uint32_t>(Index) + 1U) << shift);
    // Signed, because an Identifier longer than 32 characters makes the width negative and must
    // get no padding. With 24 characters the width is 8, and 8 becomes 00000008 in decimal digits.
    const long long width = 32 - static_cast<long long>(Identifier.size());
    const std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                                              : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (static_cast<long long>(digits.size()) < width) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    const std::string text = Identifier + (value < 0 ? "-" : "") + digits;
    ::Platform::Guid guid;
    if (!::Platform::Guid::TryParse(text, guid)) {
        guid = ::Platform::Guid::Empty;
    }
    const auto bytes = guid.ToByteArray();
    std::uint32_t seed = 0;
    for (size_t word = 0; word < 4; ++word) {
        std::uint32_t w = 0;
        for (size_t b = 0; b < 4; ++b) {
            w |= static_cast<std::uint32_t>(bytes[word * 4 + b]) << (8 * b);
        }
        seed ^= w;
    }
    return static_cast<int>(seed);
}

} // namespace TGDataAccess::Models
