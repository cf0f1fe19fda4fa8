/*
 * Holds a board colour as four bytes and maps them to the JSON members r, g, b and a. A
 * default-made colour is all zeros, so its alpha is zero too.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <cstdint>

namespace ZiBPlatform::Gameplay {

// An RGBA colour of board JSON, four bytes stored unchanged.
struct LocalColor32 {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 0;

    LocalColor32() = default;
    LocalColor32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : R(r), G(g), B(b), A(a) {}

    bool operator==(const LocalColor32&) const = default;

    // The names are given by hand because the JSON uses lower-case letters while the members are
    // upper-case.
    static auto JsonFields() {
        return std::make_tuple(
            Platform::JsonField("r", &LocalColor32::R), Platform::JsonField("g", &LocalColor32::G),
            Platform::JsonField("b", &LocalColor32::B), Platform::JsonField("a", &LocalColor32::A));
    }
};

} // namespace ZiBPlatform::Gameplay
