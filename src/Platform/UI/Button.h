#pragma once

#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace Platform::UI {

// A button: a click runs onClick, only while the button is active, enabled and interactable (its canvas
// groups included). Owned by its scene object; main thread only.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    UIEvent<>& onClick() noexcept { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    // The click of a touch or of code: does nothing unless active and interactable.
    void Press();

private:
    UIEvent<> _onClick;
};

} // namespace Platform::UI
