/*
 * Builds the replay-mode notice from a template and announces on the event bus that it has closed,
 * so that whoever waits for it can carry on. The close itself stays with the base class.
 */
#include "Scripts/UIScripts/Popups/ReplayModeStartedPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreEvents;

void ReplayModeStartedPopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::ReplayModeStartedPopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            using ZiBPlatform::UI::Popups::PopupLayout;
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<ReplayModeStartedPopup>();
            PopupLayout::BuildInfoPanel(
                root, *popup, "Replay mode",
                "You have played every level. Play them again and climb the replay ranks!", "Play");
        });
}

void ReplayModeStartedPopup::CloseUIElement() {
    // Taken before the base close, because afterwards the state could no longer tell whether this
    // call did the closing. A call on a popup that is not initialised still reaches the base but
    // triggers nothing.
    const bool closing = IsInitialised();
    PopupBase::CloseUIElement();
    if (closing) {
        VIDazedize::Managers::EventManager::Instance().Trigger(
            ZiBPlatform::Events::ZiBPlatformEvents::Game::Trigger_ReplayModeStartedPopupClose);
    }
}

} // namespace VIDazedize::UI::Managers::Popups
