/*
 * Keeps a list of callbacks behind a one-way flag and runs them once when the flag is set. Tokens
 * register through a shared state, and the registration they get back holds that state weakly with
 * an id, so it can remove its callback later. One mutex orders registering against cancelling, and
 * callbacks run outside it.
 */
#include "Platform/Tasks/CancellationToken.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>

namespace Platform {

namespace Detail {

std::uint64_t CancellationState::Register(std::function<void()> callback) {
    {
        std::lock_guard lock(_lock);
        // Checked under the lock that Cancel takes to set the flag, so a callback is either in the
        // list Cancel swaps out or runs right below, never lost in between.
        if (!_cancelled.load(std::memory_order_relaxed)) {
            std::uint64_t id = _nextId++;
            _callbacks.emplace_back(id, std::move(callback));
            return id;
        }
    }
    callback();
    return 0;
}

void CancellationState::Unregister(std::uint64_t id) {
    // Declared before the lock, so it is destroyed after the unlock: destructors of the callback's
    // captures may call back into this state.
    std::function<void()> dropped;
    std::lock_guard lock(_lock);
    auto it =
        std::find_if(_callbacks.begin(), _callbacks.end(), [id](const auto& c) { return c.first == id; });
    if (it != _callbacks.end()) {
        dropped = std::move(it->second);
        _callbacks.erase(it);
    }
}

bool CancellationState::Cancel() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    {
        std::lock_guard lock(_lock);
        if (_cancelled.load(std::memory_order_relaxed)) {
            return false;
        }
        _cancelled.store(true, std::memory_order_release);
        // Swapped out so that the callbacks run unlocked and may register or unregister here
        // without deadlock.
        callbacks.swap(_callbacks);
    }
    // A failing callback must not keep the others from running.
    for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
        Console::RunLogged(it->second);
    }
    return true;
}

} // namespace Detail

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(other._id) {
    other._id = 0;
}

CancellationTokenRegistration&
CancellationTokenRegistration::operator=(CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        _state = std::move(other._state);
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void CancellationTokenRegistration::Dispose() {
    if (_id != 0) {
        if (auto state = _state.lock()) {
            state->Unregister(_id);
        }
        _id = 0;
    }
    _state.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) {
        return {};
    }
    std::uint64_t id = _state->Register(std::move(callback));
    // Id 0 means the callback has already run, so there is nothing to remove.
    if (id == 0) {
        return {};
    }
    return CancellationTokenRegistration(_state, id);
}

} // namespace Platform
