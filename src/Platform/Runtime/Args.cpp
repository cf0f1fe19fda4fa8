#include "Platform/Runtime/Args.h"

#include <new>
#include <vector>

namespace Platform::ArgsBlocks {

namespace {

constexpr std::size_t KeptBlocks = 256;

// One block size is kept (the first given back: the shared array's own); others go straight to the heap.
struct Kept {
    std::size_t size = 0;
    std::vector<void*> blocks;
    Kept() { blocks.reserve(KeptBlocks); }
    ~Kept() {
        alive = false;
        for (void* block : blocks) {
            ::operator delete(block);
        }
    }
    static thread_local bool alive;
};

thread_local bool Kept::alive = true;

Kept& Here() {
    thread_local Kept kept;
    return kept;
}

} // namespace

void* Take(std::size_t size) {
    if (Kept::alive) {
        Kept& kept = Here();
        if (kept.size == size && !kept.blocks.empty()) {
            void* block = kept.blocks.back();
            kept.blocks.pop_back();
            return block;
        }
    }
    return ::operator new(size);
}

void Give(void* block, std::size_t size) noexcept {
    // An array freed while its thread winds down goes back to the heap.
    if (Kept::alive) {
        Kept& kept = Here();
        if (kept.size == 0) {
            kept.size = size;
        }
        if (kept.size == size && kept.blocks.size() < KeptBlocks) {
            kept.blocks.push_back(block);
            return;
        }
    }
    ::operator delete(block);
}

} // namespace Platform::ArgsBlocks
