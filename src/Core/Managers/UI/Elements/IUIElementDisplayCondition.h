#pragma once

namespace VIDazedize::Managers {
class EventManager;
} // namespace VIDazedize::Managers

namespace VIDazedize::UI::Managers {

class UIElementDTO;

// A DTO's answer to whether its element may be shown now; asked with the process-wide bus and the DTO
// being shown, when it is pushed and again when a queued push comes up.
class IUIElementDisplayCondition {
public:
    virtual ~IUIElementDisplayCondition() = default;
    virtual bool CanBeShown(VIDazedize::Managers::EventManager& eventManager, const UIElementDTO& dto) = 0;
};

} // namespace VIDazedize::UI::Managers
