#include "Platform/Runtime/Args.h"

#include <new>
#include <vector>

namespace Platform::ArgsBlocks {

namespace {

constexpr std::size_t KeptBlocks = 256;
constexpr std::size_t KeptSizes = 8;

// The first block sizes given back are kept (the shared array's own, then its element arrays of the usual
// lengths); any other size goes straight to the heap.
struct Kept {
    struct Shelf {
        std::size_t size = 0;
        std::vector<void*> blocks;
    };
    Shelf shelves[KeptSizes];
    Kept() {
        for (auto& shelf : shelves) {
            shelf.blocks.reserve(KeptBlocks);
        }
    }
    ~Kept() {
        alive = false;
        for (auto& shelf : shelves) {
            for (void* block : shelf.blocks) {
                ::operator delete(block);
            }
        }
    }
    Shelf* Find(std::size_t size) {
        for (auto& shelf : shelves) {
            if (shelf.size == size) {
                return &shelf;
            }
        }
        return nullptr;
    }
    Shelf* FindOrOpen(std::size_t size) {
        for (auto& shelf : shelves) {
            if (shelf.size == size) {
                return &shelf;
            }
            if (shelf.size == 0) {
                shelf.size = size;
                return &shelf;
            }
        }
        return nullptr;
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
        if (auto* shelf = Here().Find(size); shelf && !shelf->blocks.empty()) {
            void* block = shelf->blocks.back();
            shelf->blocks.pop_back();
            return block;
        }
    }
    return ::operator new(size);
}

void Give(void* block, std::size_t size) noexcept {
    // An array freed while its thread winds down goes back to the heap.
    if (Kept::alive) {
        if (auto* shelf = Here().FindOrOpen(size); shelf && shelf->blocks.size() < KeptBlocks) {
            shelf->blocks.push_back(block);
            return;
        }
    }
    ::operator delete(block);
}

} // namespace Platform::ArgsBlocks
