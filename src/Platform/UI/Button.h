#pragma once

#include "Platform/Runtime/Delegate.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Scene/Component.h"

#include <cstddef>

namespace Platform {

// The click listeners of a button: anyone may add and remove them; only the button raises them. A listener
// whose owner is destroyed or freed is skipped. Main thread only, like the button.
class ButtonClickedEvent {
public:
    using Listener = Delegate<void()>;

    void AddListener(Listener listener) { _listeners += std::move(listener); }
    // Removes the most recent listener with the same identity (owner + operation).
    void RemoveListener(const Listener& listener) { _listeners -= listener; }
    void RemoveAllListeners() { _listeners.Clear(); }
    std::size_t ListenerCount() const { return _listeners.SubscriberCount(); }

private:
    friend class Button;
    Event<> _listeners;
};

// A pressable UI element on a scene object (which owns it). A press reaches the click listeners only while
// the button is interactable and its component active and enabled. Input routing calls Click; so do tests.
class Button : public Component {
public:
    ButtonClickedEvent& onClick() noexcept { return _onClick; }

    bool interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }

    // One press. A listener that throws is logged with the button as context; the others still run.
    void Click();

private:
    ButtonClickedEvent _onClick;
    bool _interactable = true;
};

} // namespace Platform
