#pragma once

#include <array>
#include <cstdint>

namespace TGDataAccess::Bingo {

// The seeded generator every deal of the bingo library draws from: Knuth's subtractive method in the exact
// form the managed runtime's seeded Random uses, so that a seed deals the same numbers wherever the
// library runs. One thread at a time.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int seed) noexcept;

    // [0, 2147483647).
    int Next() noexcept;
    // [0, maxValue); ArgumentOutOfRangeException when maxValue < 0.
    int Next(int maxValue);
    // [minValue, maxValue); minValue when they are equal; ArgumentOutOfRangeException when min > max.
    int Next(int minValue, int maxValue);
    // [0, 1).
    double NextDouble() noexcept { return Sample(); }

private:
    double Sample() noexcept;
    int InternalSample() noexcept;
    double GetSampleForLargeRange() noexcept;

    std::array<int, 56> _seedArray{};
    int _inext = 0;
    int _inextp = 21;
};

} // namespace TGDataAccess::Bingo
