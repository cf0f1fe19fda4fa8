/*
 * Turns 64-bit random words into bounded integers, fractions and bytes, and manages the
 * process-wide source. The RandomSource operations draw through the virtual NextUInt64, so a
 * derived class supplies just that. SharedRandomSource and Random both run a Xoshiro256StarStar,
 * the first behind a lock. Current, SetCurrent, SetSeed and Reset work on one slot guarded by one
 * mutex. Bounded draws may reject words, so the number of words used by a call can vary.
 */
#include "Platform/Runtime/RandomSource.h"

#include "Platform/Runtime/RangeExceptions.h"

#include <bit>
#include <random>

namespace Platform {

namespace {

// Advances x in place, so successive calls give different words; the constructor below passes its
// own copy of the seed.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t SystemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Bit-mask rejection: uniform in [0, range) for range >= 2.
std::uint64_t Below(RandomSource& source, std::uint64_t range) {
    // For a range of 6 this is 3 bits: draws of 0..7, with 6 and 7 rejected. More than half of the
    // draws are accepted. A range of 1 would give 0 bits and a shift by 64, which is undefined, so
    // callers handle it first.
    const int bits = std::bit_width(range - 1);
    while (true) {
        std::uint64_t result = source.NextUInt64() >> (64 - bits);
        if (result < range) {
            return result;
        }
    }
}

// Never destroyed, so that code running during static destruction still finds a source.
std::mutex& CurrentMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

// Call only while holding CurrentMutex. The first call creates a system-seeded source.
std::shared_ptr<RandomSource>& CurrentSlot() {
    static auto* slot = new std::shared_ptr<RandomSource>(std::make_shared<SharedRandomSource>());
    return *slot;
}

} // namespace

Xoshiro256StarStar::Xoshiro256StarStar(std::uint64_t seed) noexcept {
    // The generator would stay at zero forever from an all-zero state. Consecutive SplitMix64
    // outputs differ from one another, so no seed produces one, 0 included.
    for (auto& word : state) {
        word = SplitMix64(seed);
    }
}

std::uint64_t Xoshiro256StarStar::Next() noexcept {
    // The result and t must come from the old state[1], before the updates below, and those
    // updates feed on each other, so their order fixes the sequence.
    const std::uint64_t result = std::rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = std::rotl(state[3], 45);
    return result;
}

int RandomSource::Next() {
    while (true) {
        std::uint64_t result = NextUInt64() >> 33;
        // 31 bits include 2^31 - 1, which lies outside the range, so that one value is drawn
        // again.
        if (result != 0x7FFFFFFF) {
            return static_cast<int>(result);
        }
    }
}

int RandomSource::Next(int maxValue) {
    if (maxValue < 0) {
        throw ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than or equal to zero.");
    }
    // A maxValue of 0 or 1 returns 0 without drawing, which leaves the sequence where it was.
    return maxValue > 1 ? static_cast<int>(Below(*this, static_cast<std::uint64_t>(maxValue))) : 0;
}

int RandomSource::Next(int minValue, int maxValue) {
    if (minValue > maxValue) {
        throw ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    }
    // Widened first because the span may not fit an int: the full int range is 4294967295 wide.
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    return range > 1 ? static_cast<int>(minValue + static_cast<std::int64_t>(Below(*this, range))) : minValue;
}

std::int64_t RandomSource::NextInt64() {
    while (true) {
        std::uint64_t result = NextUInt64() >> 1;
        if (result != 0x7FFFFFFFFFFFFFFFull) {
            return static_cast<std::int64_t>(result);
        }
    }
}

std::int64_t RandomSource::NextInt64(std::int64_t maxValue) {
    if (maxValue < 0) {
        throw ArgumentOutOfRangeException("maxValue", "'maxValue' must be greater than or equal to zero.");
    }
    return maxValue > 1 ? static_cast<std::int64_t>(Below(*this, static_cast<std::uint64_t>(maxValue))) : 0;
}

std::int64_t RandomSource::NextInt64(std::int64_t minValue, std::int64_t maxValue) {
    if (minValue > maxValue) {
        throw ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    }
    // Unsigned arithmetic wraps, so the span is right even where a signed subtraction would
    // overflow: -5 to 3 gives 8. Adding an offset of 6 to the wrapped -5 below comes back to 1.
    const std::uint64_t range = static_cast<std::uint64_t>(maxValue) - static_cast<std::uint64_t>(minValue);
    return range > 1 ? static_cast<std::int64_t>(static_cast<std::uint64_t>(minValue) + Below(*this, range))
                     : minValue;
}

double RandomSource::NextDouble() {
    // 53 bits are what a double holds exactly, so the largest result is (2^53 - 1) / 2^53, still
    // below 1. NextSingle does the same with 24 bits.
    return static_cast<double>(NextUInt64() >> 11) * (1.0 / static_cast<double>(std::uint64_t{1} << 53));
}

float RandomSource::NextSingle() {
    return static_cast<float>(NextUInt64() >> 40) * (1.0f / static_cast<float>(1u << 24));
}

void RandomSource::NextBytes(std::uint8_t* data, std::size_t count) {
    std::size_t i = 0;
    while (i < count) {
        std::uint64_t bits = NextUInt64();
        // Lowest byte first. Ten bytes use two words and drop the last six bytes of the second.
        for (int k = 0; k < 8 && i < count; ++k, ++i) {
            data[i] = static_cast<std::uint8_t>(bits >> (8 * k));
        }
    }
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    float result = minInclusive + (maxInclusive - minInclusive) * t;
    // Float rounding must not step outside the ends.
    const float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return result < low ? low : (result > high ? high : result);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (minInclusive < maxExclusive) {
        auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        std::uint64_t offset = range > 1 ? Below(*this, range) : 0;
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
    }
    // Counts down from minInclusive: Range(5, 2) gives 5, 4 or 3, where Next(5, 2) would throw.
    if (minInclusive > maxExclusive) {
        auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
        std::uint64_t offset = range > 1 ? Below(*this, range) : 0;
        return static_cast<int>(minInclusive - static_cast<std::int64_t>(offset));
    }
    return minInclusive;
}

float RandomSource::value() {
    // Dividing by the largest 24-bit value, not by 2^24, is what lets 1 occur.
    return static_cast<float>(NextUInt64() >> 40) / static_cast<float>((1u << 24) - 1);
}

std::shared_ptr<RandomSource> RandomSource::Current() {
    // The returned copy keeps the source alive for the caller even if SetCurrent replaces it
    // meanwhile.
    std::lock_guard lock(CurrentMutex());
    return CurrentSlot();
}

void RandomSource::SetCurrent(std::shared_ptr<RandomSource> source) {
    if (!source) {
        source = std::make_shared<SharedRandomSource>();
    }
    std::lock_guard lock(CurrentMutex());
    CurrentSlot() = std::move(source);
}

void RandomSource::SetSeed(std::uint64_t seed) {
    // Installs a new source: pointers obtained earlier from Current and existing Random objects
    // keep their own sequences.
    SetCurrent(std::make_shared<SharedRandomSource>(seed));
}

void RandomSource::Reset() {
    SetCurrent(nullptr);
}

SharedRandomSource::SharedRandomSource() : _generator(SystemSeed()) {}

SharedRandomSource::SharedRandomSource(std::uint64_t seed) : _generator(seed) {}

std::uint64_t SharedRandomSource::NextUInt64() {
    // Locks for one word at a time, so words of a longer call such as NextBytes can interleave
    // with other threads' draws.
    std::lock_guard lock(_mutex);
    return _generator.Next();
}

// Takes one word from the shared source, so creating a Random moves that sequence on.
Random::Random() : _generator(RandomSource::Current()->NextUInt64()) {}

Random::Random(std::int64_t seed) : _generator(static_cast<std::uint64_t>(seed)) {}

} // namespace Platform
