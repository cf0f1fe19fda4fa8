#pragma once

#include "Core/Managers/UI/Elements/ToastBaseDisplayCondition.h"
#include "Core/Managers/UI/Elements/UIElementDTO.h"

#include <memory>

namespace VIDazedize::UI::Managers::Toasts {

// The arguments of every toast push; each DTO has a display condition of its own.
class ToastBaseDTO : public UIElementDTO {
public:
    std::shared_ptr<IUIElementDisplayCondition> UIElementDisplayCondition() const override {
        return _uiElementDisplayCondition;
    }

protected:
    std::shared_ptr<IUIElementDisplayCondition> _uiElementDisplayCondition =
        std::make_shared<ToastBaseDisplayCondition>();
};

} // namespace VIDazedize::UI::Managers::Toasts
