#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// A 128-bit identifier in the managed runtime's layout: a 32-bit, two 16-bit fields and eight bytes.
// The byte form puts the three fields little-endian; the text form prints them as numbers.
class Guid {
public:
    static const Guid Empty;

    constexpr Guid() = default;
    // The 16 bytes of ToByteArray.
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) noexcept;
    constexpr Guid(std::uint32_t a, std::uint16_t b, std::uint16_t c, std::uint8_t d, std::uint8_t e,
                   std::uint8_t f, std::uint8_t g, std::uint8_t h, std::uint8_t i, std::uint8_t j,
                   std::uint8_t k) noexcept
        : _a(a), _b(b), _c(c), _d{d, e, f, g, h, i, j, k} {}
    // Parse's forms; FormatException otherwise.
    explicit Guid(std::string_view text);

    // From GuidSource::Current(): random version 4 unless a test set another source.
    static Guid NewGuid();

    std::array<std::uint8_t, 16> ToByteArray() const noexcept;

    // "D" (or "d", empty): 8-4-4-4-12 hex digits; "N": 32 digits; "B": {D}; "P": (D);
    // "X": {0x...,0x...,0x...,{0x..,...}}. Lower case. FormatException for other formats.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    // The "D", "N", "B" and "P" forms, any case, with surrounding whitespace.
    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result);
    // One form only ("D", "N", "B", "P").
    static Guid ParseExact(std::string_view text, std::string_view format);
    static bool TryParseExact(std::string_view text, std::string_view format, Guid& result);

    // Field by field, unsigned: the order of the "D" texts.
    friend constexpr bool operator==(const Guid& x, const Guid& y) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(const Guid& x, const Guid& y) noexcept = default;

    std::size_t GetHashCode() const noexcept;

private:
    std::uint32_t _a = 0;
    std::uint16_t _b = 0;
    std::uint16_t _c = 0;
    std::array<std::uint8_t, 8> _d{};
};

inline constexpr Guid Guid::Empty{};

} // namespace Platform

template <>
struct std::hash<Platform::Guid> {
    std::size_t operator()(const Platform::Guid& g) const noexcept { return g.GetHashCode(); }
};
