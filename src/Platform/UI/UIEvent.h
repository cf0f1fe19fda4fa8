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
        auto persistent = _persistent;
        auto runtime = _runtime;
        for (const auto& listener : persistent) {
            if (!listener.IsOwnerFreed()) {
                listener(args...);
            }
        }
        for (const auto& listener : runtime) {
            if (!listener.IsOwnerFreed()) {
                listener(args...);
            }
        }
    }

private:
    void Prune() {
        std::erase_if(_persistent, [](const Listener& l) { return l.IsOwnerFreed(); });
        std::erase_if(_runtime, [](const Listener& l) { return l.IsOwnerFreed(); });
    }

    std::vector<Listener> _persistent;
    std::vector<Listener> _runtime;
};

} // namespace Platform::UI
