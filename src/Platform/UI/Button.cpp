/*
 * Routes pointer clicks and direct presses through one gate before invoking the listeners.
 */
#include "Platform/UI/Button.h"

namespace Platform::UI {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    _onClick.Invoke();
}

} // namespace Platform::UI
