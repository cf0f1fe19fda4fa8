/*
 * Implements switches and the groups that make them exclusive. Toggle::Set stores the state, shows
 * it, has the group turn the other toggles off through their own setters, and raises its own event
 * last. This does not loop, because a toggle turning off does not call the group. Toggles and
 * groups refer to each other weakly, so neither keeps the other alive.
 */
#include "Platform/UI/Toggle.h"

#include "Platform/UI/Graphic.h"

#include <algorithm>

namespace Platform::UI {

void ToggleGroup::RegisterToggle(const std::shared_ptr<Toggle>& toggle) {
    // Dropping dead entries at each registration keeps the list from growing as toggles come and
    // go.
    std::erase_if(_toggles, [](const std::weak_ptr<Toggle>& t) { return t.expired(); });
    const bool known = std::any_of(_toggles.begin(), _toggles.end(),
                                   [&](const std::weak_ptr<Toggle>& t) { return t.lock() == toggle; });
    if (toggle && !known) {
        _toggles.push_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(const Toggle* toggle) {
    // The pointer is only compared, not followed, and expired entries are swept out in the same
    // pass.
    std::erase_if(_toggles, [&](const std::weak_ptr<Toggle>& t) {
        auto live = t.lock();
        return !live || live.get() == toggle;
    });
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool sendCallback) {
    // A copy: a listener may join or leave the group.
    auto toggles = _toggles;
    for (const auto& weak : toggles) {
        auto other = weak.lock();
        // A toggle can be marked destroyed while a shared pointer still keeps its memory alive, so
        // a successful lock is not enough.
        if (other && other.get() != &toggle && !other->IsDestroyed()) {
            if (sendCallback) {
                other->SetIsOn(false);
            } else {
                other->SetIsOnWithoutNotify(false);
            }
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const std::weak_ptr<Toggle>& t) {
        auto live = t.lock();
        return live && live->isOn();
    });
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) {
        // Setting the same state again still brings the graphic in line, but reaches neither the
        // group nor the listeners.
        ShowGraphic();
        return;
    }
    // Stored before the group or a listener runs, so a nested call with the same value ends at the
    // check above.
    _isOn = value;
    ShowGraphic();
    if (auto group = _group.lock(); group && _isOn) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        _onValueChanged.Invoke(_isOn);
    }
}

void Toggle::ShowGraphic() const {
    if (auto graphic = _graphic.lock()) {
        graphic->SetEnabled(_isOn);
    }
}

void Toggle::SetGraphic(const std::shared_ptr<Graphic>& graphic) {
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(const std::shared_ptr<ToggleGroup>& group) {
    // Leaves the old group before joining the new one; setting the same group again removes and
    // re-adds the toggle, so it stays listed once.
    if (auto old = _group.lock()) {
        old->UnregisterToggle(this);
    }
    _group = group;
    if (group) {
        group->RegisterToggle(std::static_pointer_cast<Toggle>(SharedFromThis()));
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    Press();
}

void Toggle::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    auto group = _group.lock();
    // Checked here and not in Set, so that the group can still turn this toggle off when another
    // goes on; SetIsOn(false) can also leave the group with none on.
    if (_isOn && group && !group->allowSwitchOff()) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
    if (auto group = _group.lock()) {
        group->UnregisterToggle(this);
    }
    Selectable::OnDestroy();
}

void Toggle::AfterClone(const CloneMap& map) {
    Selectable::AfterClone(map);
    map.Remap(_graphic);
    map.RemapEvent(_onValueChanged, *this, "onValueChanged");
    // A copy inside its group's copied tree joins that copy; one outside it joins the same group.
    map.Remap(_group);
    // Remapping changes only this toggle's pointer, so the copy must also enter itself in the
    // group's list to be turned off with the others.
    if (auto group = _group.lock()) {
        group->RegisterToggle(std::static_pointer_cast<Toggle>(SharedFromThis()));
    }
}

} // namespace Platform::UI
