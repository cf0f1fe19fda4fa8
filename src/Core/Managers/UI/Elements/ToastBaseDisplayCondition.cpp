/*
 * Allows a toast unless the focused screen's name is on the exclusion list, asking the event bus
 * afresh on each call so the answer follows the current screen.
 */
#include "Core/Managers/UI/Elements/ToastBaseDisplayCondition.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <algorithm>
#include <memory>

namespace VIDazedize::UI::Managers::Toasts {

bool ToastBaseDisplayCondition::CanBeShown(VIDazedize::Managers::EventManager& eventManager,
                                           const UIElementDTO& dto) {
    (void)dto;
    Platform::Value answer;
    std::string screen;
    if (!eventManager.Request(Events::CoreEvents::UI::Request_GetCurrentFocusedScreenID, answer,
                              std::make_shared<Platform::Args>()) ||
        !answer.TryGet(screen)) {
        // An unanswered request or an answer that is not a string allows the toast.
        return true;
    }
    // Names must match exactly, including case; an empty list excludes nothing.
    return std::find(_excludedScreenNames.begin(), _excludedScreenNames.end(), screen) ==
           _excludedScreenNames.end();
}

} // namespace VIDazedize::UI::Managers::Toasts
