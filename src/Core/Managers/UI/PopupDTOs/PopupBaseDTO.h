#pragma once

#include "Core/Managers/UI/Elements/UIElementDTO.h"
#include "Core/Managers/UI/GameSceneContext.h"
#include "Platform/Runtime/Color.h"

#include <functional>
#include <memory>

namespace VIDazedize::UI::Managers::Popups {

// A popup may show, and stay open, only while the current screen context is one its DTO allows.
class PopupBaseDisplayCondition : public IUIElementDisplayCondition {
public:
    bool CanBeShown(VIDazedize::Managers::EventManager& eventManager, const UIElementDTO& dto) override;
};

// The arguments of every popup push: its place in the popup queue, the dimmer behind it, the contexts it
// may show in and what runs when it closes itself.
class PopupBaseDTO : public UIElementDTO {
public:
    // Queue priority: the popup opens over the focused one only with a priority at least as high.
    int Priority = 0;
    // The popup may open over a focused popup; without it the popup waits while any popup is focused.
    bool PushThisOverCurrentElement = false;
    // The colour of the dimmer behind this popup.
    Platform::Color BlockerColor{0.0f, 0.0f, 0.0f, 0.9925f};
    // The popup may open while a popup of the same element name shows; without it such a push is refused.
    bool CanBePushedOverElementsOfTheSameType = false;
    // The popup it covers stays active and visible under it instead of being put away.
    bool ShowOnTopOfExistingPopups = false;
    // Run once, when the popup closes itself.
    std::function<void()> CloseCallback;
    Screens::GameSceneContext AllowedScreenContexts = Screens::GameSceneContext::All;

    // Takes the queue and blocker settings of a popup DTO source as well; the show-on-top flag, the
    // callback and the allowed contexts stay this DTO's own.
    void CopyFrom(const UIElementDTO& targetDTO) override;
    std::shared_ptr<IUIElementDisplayCondition> UIElementDisplayCondition() const override {
        return _uiElementDisplayCondition;
    }
    // Subclasses fill their defaults here; run when a popup casts its DTO to theirs.
    virtual void SetDefaultData() {}

private:
    std::shared_ptr<PopupBaseDisplayCondition> _uiElementDisplayCondition =
        std::make_shared<PopupBaseDisplayCondition>();
};

} // namespace VIDazedize::UI::Managers::Popups
