#pragma once

#include "Core/Managers/UI/Elements/UIElementDTO.h"

namespace VIDazedize::UI::Managers::Popups {

// The arguments of every popup push. Only the fields that callers set so far; the blocker colour, the
// show-on-top flag, the close callback and the allowed screen contexts come with the popups manager.
class PopupBaseDTO : public UIElementDTO {
public:
    // Queue priority: the popup opens over the focused one only with a priority at least as high.
    int Priority = 0;
    // The popup may open over a focused popup; without it the popup waits while any popup is focused.
    bool PushThisOverCurrentElement = false;
    // The popup may open while a popup of the same element name shows; without it such a push is refused.
    bool CanBePushedOverElementsOfTheSameType = false;
};

} // namespace VIDazedize::UI::Managers::Popups
