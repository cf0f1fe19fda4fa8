#pragma once

// Counts heap allocations of the benchmark program: include in exactly one benchmark source.
#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchSupport {
inline std::atomic<long long> allocations{0};
}

// The replacement pair below is matched; g++ cannot see that once it inlines one side.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    BenchSupport::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow forms too (std::stable_sort's buffer uses them): otherwise the sanitizer's own nothrow new
// would hand out blocks that the replaced delete frees with free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    BenchSupport::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
