/*
 * Draws a repeatable sequence from a seed by the subtractive method: each new number is the
 * difference of two earlier ones in a ring of 55. The constructor fills and mixes the ring,
 * InternalSample advances it, and the public calls scale its result. Each draw changes the state,
 * so the order and number of calls decide what later calls return.
 */
#include "TGDataAccess/Bingo/SubtractiveRandom.h"

#include "Platform/Runtime/RangeExceptions.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace TGDataAccess::Bingo {

namespace {
constexpr int MBIG = INT_MAX;
constexpr int MSEED = 161803398;

// 32-bit wrap-around subtraction: the seeding's first value may be negative, and the runtime's arithmetic
// wraps where C++'s would overflow.
constexpr int WrappingSubtract(int a, int b) noexcept {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
} // namespace

SubtractiveRandom::SubtractiveRandom(int seed) noexcept {
    // abs(INT_MIN) has no int result, hence the special case. The sign is lost, so seeds 5 and -5
    // give the same sequence.
    const int subtraction = seed == INT_MIN ? INT_MAX : std::abs(seed);
    int mj = MSEED - subtraction;
    _seedArray[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach slots 1 to 54 once
        // each; slot 0 stays unused.
        const int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = WrappingSubtract(mj, mk);
        if (mk < 0) {
            mk += MBIG;
        }
        mj = _seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            _seedArray[i] = WrappingSubtract(_seedArray[i], _seedArray[1 + (i + 30) % 55]);
            if (_seedArray[i] < 0) {
                _seedArray[i] += MBIG;
            }
        }
    }
    _inext = 0;
    _inextp = 21;
}

int SubtractiveRandom::InternalSample() noexcept {
    if (++_inext >= 56) {
        _inext = 1;
    }
    if (++_inextp >= 56) {
        _inextp = 1;
    }
    int value = _seedArray[_inext] - _seedArray[_inextp];
    // Keeps the result below MBIG, so that Sample stays below 1 and an upper bound is not
    // returned.
    if (value == MBIG) {
        --value;
    }
    if (value < 0) {
        value += MBIG;
    }
    _seedArray[_inext] = value;
    return value;
}

double SubtractiveRandom::Sample() noexcept {
    return InternalSample() * (1.0 / MBIG);
}

// Spends two draws, the second only for the sign, as one draw has too few distinct values for a
// range wider than INT_MAX.
double SubtractiveRandom::GetSampleForLargeRange() noexcept {
    int result = InternalSample();
    if (InternalSample() % 2 == 0) {
        result = -result;
    }
    double d = result;
    d += INT_MAX - 1;
    d /= 2.0 * static_cast<unsigned>(INT_MAX) - 1;
    return d;
}

int SubtractiveRandom::Next() noexcept {
    return InternalSample();
}

int SubtractiveRandom::Next(int maxValue) {
    if (maxValue < 0) {
        throw Platform::ArgumentOutOfRangeException("maxValue");
    }
    return static_cast<int>(Sample() * maxValue);
}

int SubtractiveRandom::Next(int minValue, int maxValue) {
    if (minValue > maxValue) {
        throw Platform::ArgumentOutOfRangeException("minValue");
    }
    // In 64 bits, since INT_MIN to INT_MAX does not fit an int. Equal bounds give a range of 0 and
    // so return minValue.
    const long long range = static_cast<long long>(maxValue) - minValue;
    if (range <= INT_MAX) {
        return static_cast<int>(Sample() * static_cast<double>(range)) + minValue;
    }
    return static_cast<int>(static_cast<long long>(GetSampleForLargeRange() * static_cast<double>(range)) +
                            minValue);
}

} // namespace TGDataAccess::Bingo
