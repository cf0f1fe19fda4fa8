#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Platform {

// A source of random bits with the managed runtime's Random operations and the engine's Range/value on
// top. RandomSource::Current() is the process-wide one; tests seed it with SetSeed.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // 64 uniformly distributed bits.
    virtual std::uint64_t NextUInt64() = 0;

    // [0, 2^31 - 1).
    int Next();
    // [0, maxValue); ArgumentOutOfRangeException when maxValue < 0.
    int Next(int maxValue);
    // [minValue, maxValue); minValue when they are equal; ArgumentOutOfRangeException when min > max.
    int Next(int minValue, int maxValue);
    // [0, 2^63 - 1), [0, maxValue), [minValue, maxValue).
    std::int64_t NextInt64();
    std::int64_t NextInt64(std::int64_t maxValue);
    std::int64_t NextInt64(std::int64_t minValue, std::int64_t maxValue);
    // [0, 1).
    double NextDouble();
    float NextSingle();
    void NextBytes(std::uint8_t* data, std::size_t count);

    // The engine's: min..max with both ends included (either order).
    float Range(float minInclusive, float maxInclusive);
    // The engine's: [min, max); min when they are equal; (max, min] when min > max.
    int Range(int minInclusive, int maxExclusive);
    // [0, 1], both ends included.
    float value();

    // The shared source: seeded from the system unless a test set or seeded another. Thread-safe.
    static std::shared_ptr<RandomSource> Current();
    // nullptr puts a freshly seeded shared source back.
    static void SetCurrent(std::shared_ptr<RandomSource> source);
    // A repeatable shared source: the same seed gives the same sequence.
    static void SetSeed(std::uint64_t seed);
    static void Reset();
};

// xoshiro256** with its state filled by splitmix64 from a 64-bit seed.
struct Xoshiro256StarStar {
    std::array<std::uint64_t, 4> state{};

    explicit Xoshiro256StarStar(std::uint64_t seed) noexcept;
    std::uint64_t Next() noexcept;
};

// The shared source: one generator behind a lock.
class SharedRandomSource final : public RandomSource {
public:
    // Seeded from std::random_device.
    SharedRandomSource();
    explicit SharedRandomSource(std::uint64_t seed);

    std::uint64_t NextUInt64() override;

private:
    std::mutex _mutex;
    Xoshiro256StarStar _generator;
};

// The managed runtime's Random: a generator of one's own, not for use from two threads at once.
class Random final : public RandomSource {
public:
    // Seeded from RandomSource::Current(), so that a seeded shared source makes it repeatable too.
    Random();
    explicit Random(std::int64_t seed);

    std::uint64_t NextUInt64() override { return _generator.Next(); }

private:
    Xoshiro256StarStar _generator;
};

} // namespace Platform
