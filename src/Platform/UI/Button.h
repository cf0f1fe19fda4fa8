#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace Platform::UI {

// A button: a click runs onClick, only while the button is active, enabled and interactable (its canvas
// groups included). Owned by its scene object; main thread only.
class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;

    UIEvent<>& onClick() noexcept { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    // The click of a touch or of code: does nothing unless active and interactable.
    void Press();

protected:
    void AfterClone(const CloneMap& map) override {
        Selectable::AfterClone(map);
        map.RemapEvent(_onClick, *this, "onClick");
    }

private:
    UIEvent<> _onClick;
};

} // namespace Platform::UI
