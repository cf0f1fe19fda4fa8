#pragma once

#include "TGDataAccess/Bingo/SubtractiveRandom.h"
#include "TGDataAccess/Bingo/ThreadSafeRandom.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace TGDataAccess::Bingo {

// A source of cryptographic random bytes; the platform's unless a test gives another.
class RandomNumberGenerator {
public:
    virtual ~RandomNumberGenerator() = default;
    virtual void GetBytes(std::uint8_t* data, std::size_t count) = 0;

    // The platform's cryptographic source.
    static RandomNumberGenerator& Default();
};

// The library's shuffles and random helpers.
class MyExtensions {
public:
    // In place: for n = count down to 2, j = this thread's generator Next(n), swap j and n - 1.
    template <class T>
    static std::vector<T>& ShuffleThreadSafeRandom(std::vector<T>& list) {
        auto& random = ThreadSafeRandom::ThisThreadsRandom();
        for (size_t n = list.size(); n > 1; --n) {
            const auto j = static_cast<size_t>(random.Next(static_cast<int>(n)));
            std::swap(list[j], list[n - 1]);
        }
        return list;
    }

    // In place, over cryptographic bytes drawn without bias.
    template <class T>
    static std::vector<T>&
    ShuffleRNGCryptoRandom(std::vector<T>& list,
                           RandomNumberGenerator& source = RandomNumberGenerator::Default()) {
        for (size_t n = list.size(); n > 1; --n) {
            const size_t j = UnbiasedIndex(source, n);
            std::swap(list[j], list[n - 1]);
        }
        return list;
    }

    // A new list, stably sorted by one cryptographic byte per item.
    template <class T>
    static std::vector<T>
    ShuffleWithOrderRNGCryptoRandom(const std::vector<T>& list,
                                    RandomNumberGenerator& source = RandomNumberGenerator::Default()) {
        std::vector<std::pair<int, size_t>> keys;
        for (size_t i = 0; i < list.size(); ++i) {
            std::uint8_t b = 0;
            source.GetBytes(&b, 1);
            keys.emplace_back(b, i);
        }
        return Ordered(list, keys);
    }

    // A new list, stably sorted by Next(750) of the library-wide generator per item. Not thread-safe.
    template <class T>
    static std::vector<T> ShuffleWithOrderRandom(const std::vector<T>& list) {
        auto& random = LibraryRandom();
        std::vector<std::pair<int, size_t>> keys;
        for (size_t i = 0; i < list.size(); ++i) {
            keys.emplace_back(random.Next(750), i);
        }
        return Ordered(list, keys);
    }

    // The absolute value a of four random bytes read as a little-endian 32-bit integer (the most negative
    // one, which has no positive counterpart, counts as 0): maxValue 0 gives a, -1 gives 0, any other
    // a mod maxValue.
    static int Next(RandomNumberGenerator& source, int maxValue);
    // minValue + Next(source, maxValue - minValue).
    static int Next(RandomNumberGenerator& source, int minValue, int maxValue);

    // Writes each number as "{0,3}," to the console and ends the line.
    static void Print(const std::vector<int>& numbers);

    // The default order of texts: letters compared without case first, then lower before upper case, then
    // by code unit.
    static int CompareText(std::string_view a, std::string_view b) noexcept;

    // Made once per process, seeded with the hash of a new GUID.
    static SubtractiveRandom& LibraryRandom();

private:
    static std::size_t UnbiasedIndex(RandomNumberGenerator& source, std::size_t n);

    template <class T>
    static std::vector<T> Ordered(const std::vector<T>& list, std::vector<std::pair<int, size_t>>& keys) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> result;
        result.reserve(list.size());
        for (const auto& key : keys) {
            result.push_back(list[key.second]);
        }
        return result;
    }
};

} // namespace TGDataAccess::Bingo
