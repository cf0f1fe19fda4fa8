/*
 * Hands a calling thread its own generator, built on that thread's first call and kept until the
 * thread ends, so threads do not share generator state.
 */
#include "TGDataAccess/Bingo/ThreadSafeRandom.h"

#include "Platform/Runtime/ManagedThreadId.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace TGDataAccess::Bingo {

SubtractiveRandom& ThreadSafeRandom::ThisThreadsRandom() {
    thread_local std::optional<SubtractiveRandom> random;
    if (!random) {
        // The steady clock counts from system start here; the seed wraps at 32 bits.
        const auto milliseconds =
            static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                           .count());
        const auto thread = static_cast<std::uint32_t>(Platform::ManagedThreadId::Current());
        // Unsigned arithmetic wraps rather than overflows; 1000 ms on thread 5 gives 1000 * 31 + 5
        // = 31005.
        random.emplace(static_cast<int>(milliseconds * 31U + thread));
    }
    return *random;
}

} // namespace TGDataAccess::Bingo
