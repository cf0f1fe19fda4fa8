#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

namespace Detail {

// The shared flag and callbacks behind a cancellation source and its tokens.
class CancellationState {
public:
    bool IsCancellationRequested() const noexcept { return _cancelled.load(std::memory_order_acquire); }

    // Adds a callback; when already cancelled it runs at once and 0 is returned.
    std::uint64_t Register(std::function<void()> callback);
    void Unregister(std::uint64_t id);
    // Sets the flag and runs the callbacks, the latest registered first. Returns false when already set.
    bool Cancel();

private:
    mutable std::mutex _lock;
    std::atomic<bool> _cancelled{false};
    std::uint64_t _nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> _callbacks;
};

} // namespace Detail

// Removes its callback from the token when disposed or destroyed.
class [[nodiscard]] CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() { Dispose(); }

    void Dispose();

private:
    std::weak_ptr<Detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

// A view of a cancellation source. The default token (None) is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const noexcept { return _state && _state->IsCancellationRequested(); }
    bool CanBeCanceled() const noexcept { return static_cast<bool>(_state); }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // The callback runs on the cancelling thread, or at once when already cancelled.
    CancellationTokenRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const noexcept { return _state == other._state; }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

} // namespace Platform
