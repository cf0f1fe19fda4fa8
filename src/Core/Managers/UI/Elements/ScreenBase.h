#pragma once

#include "Core/Managers/UI/Elements/ScreenBaseDTO.h"
#include "Core/Managers/UI/Elements/UIElement.h"

#include <string>

namespace VIDazedize::UI::Managers::Screens {

// Base of every full-screen view; the screens manager shows one at a time.
class ScreenBase : public UIElement<ScreenBase, ScreenBaseDTO> {
public:
    // The screen that was last pushed when this one was initialised; empty when the current screen was
    // cleared first. Going back pushes it again.
    std::string PreviousScreen;

    // Under popups, above toasts.
    int PriorityLayer() const override { return 1; }
};

} // namespace VIDazedize::UI::Managers::Screens
