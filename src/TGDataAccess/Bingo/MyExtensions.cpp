/*
 * Supplies random numbers for the shuffles and the text order used for sorting. Cryptographic
 * bytes come through RandomNumberGenerator, so UnbiasedIndex and both Next overloads work with
 * whatever source the caller passes. LibraryRandom is a separate, process-wide generator that does
 * not use that source.
 */
#include "TGDataAccess/Bingo/MyExtensions.h"

#include "Platform/Runtime/Crypto.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

namespace TGDataAccess::Bingo {

namespace {

class PlatformRandomNumberGenerator final : public RandomNumberGenerator {
public:
    // The bytes arrive as hexadecimal text, two digits each, so byte i is read from position i *
    // 2.
    void GetBytes(std::uint8_t* data, std::size_t count) override {
        const std::string hex = ::Platform::Crypto::RandomHex(count);
        for (std::size_t i = 0; i < count; ++i) {
            data[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(i * 2, 2), nullptr, 16));
        }
    }
};

} // namespace

RandomNumberGenerator& RandomNumberGenerator::Default() {
    static PlatformRandomNumberGenerator source;
    return source;
}

// n must be at least 1, as it is a divisor. For n = 10 the limit is 250: bytes 250 to 255 are
// drawn again, since they would favour indexes 0 to 5.
std::size_t MyExtensions::UnbiasedIndex(RandomNumberGenerator& source, std::size_t n) {
    if (n <= 255) {
        // Bytes past the last whole multiple of n are drawn again, so every index is equally likely.
        const std::size_t limit = n * (255 / n);
        std::uint8_t b = 0;
        do {
            source.GetBytes(&b, 1);
        } while (b >= limit);
        return b % n;
    }
    // A single byte cannot pick among more than 255 items: the same rule over 32-bit draws.
    const std::uint64_t range = 1ULL << 32;
    const std::uint64_t limit = n * (range / n);
    std::uint64_t value = 0;
    do {
        std::uint8_t bytes[4];
        source.GetBytes(bytes, 4);
        value = static_cast<std::uint64_t>(bytes[0]) | (static_cast<std::uint64_t>(bytes[1]) << 8) |
                (static_cast<std::uint64_t>(bytes[2]) << 16) | (static_cast<std::uint64_t>(bytes[3]) << 24);
    } while (value >= limit);
    return static_cast<std::size_t>(value % n);
}

int MyExtensions::Next(RandomNumberGenerator& source, int maxValue) {
    std::uint8_t bytes[4];
    source.GetBytes(bytes, 4);
    const auto raw = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24));
    // Negating INT_MIN would overflow, so it is set apart first.
    const int a = raw == INT_MIN ? 0 : (raw < 0 ? -raw : raw);
    if (maxValue == 0) {
        return a;
    }
    if (maxValue == -1) {
        return 0;
    }
    // A negative maxValue still gives a result of 0 or more, because the remainder takes the sign
    // of a: 7 % -3 is 1.
    return a % maxValue;
}

int MyExtensions::Next(RandomNumberGenerator& source, int minValue, int maxValue) {
    // The difference is taken unsigned because bounds far apart would overflow a signed int.
    return minValue + Next(source, static_cast<int>(static_cast<std::uint32_t>(maxValue) -
                                                    static_cast<std::uint32_t>(minValue)));
}

void MyExtensions::Print(const std::vector<int>& numbers) {
    for (int number : numbers) {
        std::printf("%3d,", number);
    }
    std::printf("\n");
}

int MyExtensions::CompareText(std::string_view a, std::string_view b) noexcept {
    // The cast matters: tolower is undefined for a negative char.
    const auto fold = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int x = fold(a[i]);
        const int y = fold(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    // Reached only when the texts are equal but for case, so both have the same length. The order
    // is ab, AB, abc: case decides the first pair, length the second.
    for (size_t i = 0; i < common; ++i) {
        const bool lowerA = std::islower(static_cast<unsigned char>(a[i])) != 0;
        const bool lowerB = std::islower(static_cast<unsigned char>(b[i])) != 0;
        if (lowerA != lowerB) {
            return lowerA ? -1 : 1;
        }
    }
    return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

// Creation is guarded by the language, but the draws are not: callers on several threads would
// share its state unlocked.
SubtractiveRandom& MyExtensions::LibraryRandom() {
    static SubtractiveRandom random(static_cast<int>(Platform::Guid::NewGuid().GetHashCode()));
    return random;
}

} // namespace TGDataAccess::Bingo
