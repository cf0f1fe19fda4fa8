/*
 * Decides whether a popup may show in the current screen context and copies one popup DTO's
 * settings into another; both accept any UIElementDTO and touch popup fields only when a cast
 * finds a PopupBaseDTO.
 */
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"

namespace VIDazedize::UI::Managers::Popups {

using Screens::GameSceneContext;

bool PopupBaseDisplayCondition::CanBeShown(VIDazedize::Managers::EventManager& eventManager,
                                           const UIElementDTO& dto) {
    const auto* popupDTO = dynamic_cast<const PopupBaseDTO*>(&dto);
    if (!popupDTO) {
        return true;
    }
    // Without an answer the context counts as None, which every DTO allows.
    auto current = eventManager.Request<GameSceneContext>(
        Events::CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd);
    // With Lobby | Game allowed (2 | 8 = 10), a current Lobby gives 2 & ~10 = 0 and passes, while
    // Matchmaking gives 4 & ~10 = 4 and is refused.
    return (current & ~popupDTO->AllowedScreenContexts) == GameSceneContext::None;
}

void PopupBaseDTO::CopyFrom(const UIElementDTO& targetDTO) {
    UIElementDTO::CopyFrom(targetDTO);
    if (const auto* source = dynamic_cast<const PopupBaseDTO*>(&targetDTO)) {
        Priority = source->Priority;
        PushThisOverCurrentElement = source->PushThisOverCurrentElement;
        BlockerColor = source->BlockerColor;
        CanBePushedOverElementsOfTheSameType = source->CanBePushedOverElementsOfTheSameType;
    }
}

} // namespace VIDazedize::UI::Managers::Popups
