#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/PointerEvents.h"

#include <memory>

namespace Platform::UI {

class Graphic;

// The tints of a selectable's states; the target graphic's tint is the state's colour × colorMultiplier.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return {}; }
};

enum class Transition { None = 0, ColorTint = 1 };
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

// Base of the touchable controls: an interactable flag, combined with the canvas groups above (a group
// that is not interactable turns the control off), and a colour tint of a target graphic by state. A touch
// presses it between pointer down and up. The tint is applied at once (the fade is the drawing's).
// Owned by its scene object; main thread only. The target graphic is held weakly.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value);
    // The flag and every canvas group above allow interaction.
    bool IsInteractable() const;
    Transition transition() const noexcept { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const noexcept { return _colors; }
    void SetColors(const ColorBlock& colors);
    std::shared_ptr<Graphic> targetGraphic() const { return _targetGraphic.lock(); }
    void SetTargetGraphic(const std::shared_ptr<Graphic>& graphic);

    SelectionState currentSelectionState() const;
    // Brings the target graphic's tint in line with the state (groups may have changed); the layout pass
    // calls it for every selectable.
    void UpdateVisualState();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    Selectable() = default;
    void OnEnable() override { UpdateVisualState(); }
    void OnDisable() override;
    // The target graphic inside the copied tree is the copy's; a copy is not held down.
    void AfterClone(const CloneMap& map) override;

private:
    bool _interactable = true;
    bool _pressed = false;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    std::weak_ptr<Graphic> _targetGraphic;
};

} // namespace Platform::UI
