#pragma once

#include "Platform/Runtime/Delegate.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Platform::UI {

// An event of a UI component with two kinds of listeners: the ones the template sets up (persistent) and
// the ones code adds at run time. RemoveAllListeners clears only the run-time ones, as the engine's does,
// so a template's wiring survives a screen that clears its buttons when it is disabled. Invoke runs the
// persistent listeners first, then the run-time ones, as both lists stood when it started.
//
// The event owns its delegate copies, not their owners: a listener whose owner is freed is skipped and
// dropped. Main thread only, like every UI component; copyable (a copy has the same listeners).
template <class... A>
class UIEvent {
public:
    using Listener = Delegate<void(A...)>;

    UIEvent() = default;
    // A copy takes the listeners, not a call in progress.
    UIEvent(const UIEvent& other) : _persistent(other._persistent), _runtime(other._runtime) {}
    UIEvent& operator=(const UIEvent& other) {
        _persistent = other._persistent;
        _runtime = other._runtime;
        return *this;
    }

    void AddListener(Listener listener) {
        if (listener) {
            _runtime.push_back(std::move(listener));
        }
    }
    // Removes the most recent run-time listener with the same identity.
    void RemoveListener(const Listener& listener) {
        auto it = std::find(_runtime.rbegin(), _runtime.rend(), listener);
        if (it != _runtime.rend()) {
            _runtime.erase(std::next(it).base());
        }
    }
    void RemoveAllListeners() { _runtime.clear(); }
    // Set by template builders only.
    void AddPersistentListener(Listener listener) {
        if (listener) {
            _persistent.push_back(std::move(listener));
        }
    }
    std::size_t GetPersistentEventCount() const { return _persistent.size(); }
    const Listener& GetPersistentListener(std::size_t index) const { return _persistent.at(index); }
    std::size_t GetRuntimeListenerCount() const { return _runtime.size(); }

    void Invoke(A... args) {
        Prune();
        if (_invoking > 0) {
            // A listener raised this event again: the outer call's snapshot is in use.
            std::vector<Listener> snapshot = _persistent;
            snapshot.insert(snapshot.end(), _runtime.begin(), _runtime.end());
            Run(snapshot, args...);
            return;
        }
        // The snapshot reuses its storage, so an event raised every frame (a scroll view's) allocates nothing
        // once warm. It is emptied afterwards so it keeps no listener's captures alive.
        _snapshot.assign(_persistent.begin(), _persistent.end());
        _snapshot.insert(_snapshot.end(), _runtime.begin(), _runtime.end());
        ++_invoking;
        try {
            Run(_snapshot, args...);
        } catch (...) {
            --_invoking;
            _snapshot.clear();
            throw;
        }
        --_invoking;
        _snapshot.clear();
    }

private:
    static void Run(const std::vector<Listener>& listeners, A... args) {
        for (const auto& listener : listeners) {
            if (!listener.IsOwnerFreed()) {
                listener(args...);
            }
        }
    }

    void Prune() {
        std::erase_if(_persistent, [](const Listener& l) { return l.IsOwnerFreed(); });
        std::erase_if(_runtime, [](const Listener& l) { return l.IsOwnerFreed(); });
    }

    std::vector<Listener> _persistent;
    std::vector<Listener> _runtime;
    std::vector<Listener> _snapshot;
    int _invoking = 0;
};

} // namespace Platform::UI
