#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

#include <memory>
#include <vector>

namespace Platform::UI {

class Graphic;
class Toggle;

// Keeps at most one of its toggles on: one turning on turns the others off (each raising its change). With
// allowSwitchOff false a tap on the toggle that is on leaves it on. Owned by its scene object; main thread
// only. Its toggles are held weakly; a toggle registers itself when its group is set.
class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    ToggleGroup() = default;

    bool allowSwitchOff() const noexcept { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) noexcept { _allowSwitchOff = value; }

    void RegisterToggle(const std::shared_ptr<Toggle>& toggle);
    void UnregisterToggle(const Toggle* toggle);
    // Turns every other registered toggle off, telling each when sendCallback is set (a toggle set without
    // notice turns the others off without notice too).
    void NotifyToggleOn(const Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;

private:
    std::vector<std::weak_ptr<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

// An on/off switch: a tap flips it (only while it can be pressed), its graphic (the check mark) is drawn only
// while it is on, and onValueChanged tells the new state. SetIsOnWithoutNotify changes the state and the
// graphic without telling. Owned by its scene object; main thread only. The graphic and the group are held
// weakly.
class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;

    bool isOn() const noexcept { return _isOn; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    std::shared_ptr<Graphic> graphic() const { return _graphic.lock(); }
    void SetGraphic(const std::shared_ptr<Graphic>& graphic);
    std::shared_ptr<ToggleGroup> group() const { return _group.lock(); }
    void SetGroup(const std::shared_ptr<ToggleGroup>& group);

    UIEvent<bool>& onValueChanged() noexcept { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    // The tap of a touch or of code: does nothing unless active and interactable.
    void Press();

protected:
    void OnDestroy() override;
    void AfterClone(const CloneMap& map) override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic() const;

    bool _isOn = false;
    std::weak_ptr<Graphic> _graphic;
    std::weak_ptr<ToggleGroup> _group;
    UIEvent<bool> _onValueChanged;
};

} // namespace Platform::UI
