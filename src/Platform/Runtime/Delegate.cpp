#include "Platform/Runtime/Delegate.h"

namespace Platform {

namespace {
// The owner of anonymous identities: no real owner has this address.
const int kUniqueTag = 0;
} // namespace

DelegateIdentity DelegateIdentity::Unique() noexcept {
    static std::atomic<std::uintptr_t> next{1};
    DelegateIdentity id;
    id.operation[0] = next.fetch_add(1, std::memory_order_relaxed);
    id.operationType = nullptr;
    id.owner = &kUniqueTag;
    return id;
}

DelegateIdentity DelegateIdentity::Named(const void* owner, std::shared_ptr<ObjectLife> life,
                                         std::string_view operation) noexcept {
    // FNV-1a over the name, twice with different offsets, fills both words.
    std::uint64_t a = 14695981039346656037ull;
    std::uint64_t b = 1099511628211ull * 31;
    for (unsigned char c : operation) {
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ c) * 1099511628211ull + 7;
    }
    DelegateIdentity id;
    id.owner = owner;
    id.life = std::move(life);
    id.operation = {static_cast<std::uintptr_t>(a), static_cast<std::uintptr_t>(b ^ operation.size())};
    id.operationType = nullptr;
    return id;
}

} // namespace Platform
