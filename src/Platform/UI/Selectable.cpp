/*
 * Combines the interactable flag, the canvas groups and the pressed flag into one state and paints
 * it as a tint on the target graphic. The state is computed on demand and not stored, so the
 * setters and pointer handlers change their field first and then call UpdateVisualState.
 */
#include "Platform/UI/Selectable.h"

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"

namespace Platform::UI {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    // A control turned off while held would otherwise show as pressed if it were turned on again
    // before the release.
    if (!value) {
        _pressed = false;
    }
    UpdateVisualState();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    UpdateVisualState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    UpdateVisualState();
}

void Selectable::SetTargetGraphic(const std::shared_ptr<Graphic>& graphic) {
    _targetGraphic = graphic;
    UpdateVisualState();
}

SelectionState Selectable::currentSelectionState() const {
    // Disabled wins over pressed, so a held control whose group stops allowing interaction takes
    // the disabled tint.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    return _pressed ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::UpdateVisualState() {
    auto graphic = _targetGraphic.lock();
    if (!graphic || _transition != Transition::ColorTint) {
        return;
    }
    Color tint = _colors.normalColor;
    switch (currentSelectionState()) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        tint = _colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        tint = _colors.pressedColor;
        break;
    case SelectionState::Selected:
        tint = _colors.selectedColor;
        break;
    case SelectionState::Disabled:
        tint = _colors.disabledColor;
        break;
    }
    graphic->SetTint(tint * _colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    _pressed = true;
    UpdateVisualState();
}

// Unlike the press, the release has no active or interactable check, so a control turned off in
// between does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    UpdateVisualState();
}

void Selectable::OnDisable() {
    _pressed = false;
    if (auto graphic = _targetGraphic.lock(); graphic && _transition == Transition::ColorTint) {
        // Sets white directly, since UpdateVisualState would paint a state's colour; OnEnable
        // brings that tint back.
        graphic->SetTint(Color::white());
    }
}

void Selectable::AfterClone(const CloneMap& map) {
    Component::AfterClone(map);
    map.Remap(_targetGraphic);
    _pressed = false;
}

} // namespace Platform::UI
