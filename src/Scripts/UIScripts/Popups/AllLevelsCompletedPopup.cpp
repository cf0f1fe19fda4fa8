/*
 * Tells the player that no levels are left and ties the closing of that notice to leaving the
 * level. The template supplies the panel, and the CloseUIElement override wraps the base close
 * with the quit event.
 */
#include "Scripts/UIScripts/Popups/AllLevelsCompletedPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreEvents;

void AllLevelsCompletedPopup::RegisterTemplate() {
    Platform::Templates::Register(VIDazedize::Core::GameGlobalsBase::PopupNames::AllLevelsCompletedPopup,
                                  [](const std::shared_ptr<Platform::SceneObject>& root) {
                                      using ZiBPlatform::UI::Popups::PopupLayout;
                                      PopupLayout::MakePopupRoot(root);
                                      auto popup = root->AddComponent<AllLevelsCompletedPopup>();
                                      PopupLayout::BuildInfoPanel(
                                          root, *popup, "You did it!",
                                          "You have completed every level there is for now. New levels are "
                                          "on their way: come back soon.",
                                          "OK");
                                  });
}

void AllLevelsCompletedPopup::CloseUIElement() {
    // Read before the base call, because closing may change this state. A popup that is not
    // initialised gives false here: the call still reaches the base, but no quit event follows.
    // Asking after the close could lose the quit.
    const bool closing = IsInitialised();
    PopupBase::CloseUIElement();
    if (closing) {
        VIDazedize::Managers::EventManager::Instance().Trigger(CoreEvents::Gameplay::Trigger_GameQuit);
    }
}

} // namespace VIDazedize::UI::Managers::Popups
