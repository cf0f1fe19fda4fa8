#pragma once

#include "Core/Managers/UI/Elements/UIElementDTO.h"
#include "Core/Managers/UI/GameSceneContext.h"

namespace VIDazedize::UI::Managers::Screens {

// The arguments of a screen push. Game screens derive their own DTOs from it.
class ScreenBaseDTO : public UIElementDTO {
public:
    // The context the game enters when the screen is pushed with this DTO; None sets it back to None.
    GameSceneContext ScreenContext = GameSceneContext::None;
};

} // namespace VIDazedize::UI::Managers::Screens
