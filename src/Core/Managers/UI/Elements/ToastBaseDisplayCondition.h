#pragma once

#include "Core/Managers/UI/Elements/IUIElementDisplayCondition.h"

#include <string>
#include <vector>

namespace VIDazedize::UI::Managers::Toasts {

// A toast may show unless the focused screen is one of the excluded screens. Nothing fills the list here;
// a subclass may. Without an answer about the focused screen every toast may show.
class ToastBaseDisplayCondition : public IUIElementDisplayCondition {
public:
    bool CanBeShown(VIDazedize::Managers::EventManager& eventManager, const UIElementDTO& dto) override;

protected:
    std::vector<std::string> _excludedScreenNames;
};

} // namespace VIDazedize::UI::Managers::Toasts
