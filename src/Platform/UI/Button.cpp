#include "Platform/UI/Button.h"

#include "Platform/Console/Console.h"

namespace Platform {

void Button::Click() {
    if (!_interactable || !isActiveAndEnabled()) {
        return;
    }
    for (const auto& listener : _onClick._listeners.GetInvocationList()) {
        // An earlier listener may have destroyed this one's owner.
        if (!listener.IsOwnerFreed()) {
            Console::RunLogged([&] { listener(); }, this);
        }
    }
}

} // namespace Platform
