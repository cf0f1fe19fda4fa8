/*
 * Registers the popup that explains snow-covered screws, built as an info panel with one message
 * and one button caption. Closing it resumes the game: CloseUIElement runs the base close first
 * and then triggers Trigger_ResumeGameAfterAdTooltip.
 */
#include "Scripts/UIScripts/Popups/SnowFeatureFtuePopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreEvents;

void SnowFeatureFtuePopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::SnowFeatureFtuePopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            using ZiBPlatform::UI::Popups::PopupLayout;
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<SnowFeatureFtuePopup>();
            PopupLayout::BuildInfoPanel(
                root, *popup, "Snow!",
                "Snow covers some screws. Remove the pieces around it to melt the snow and free them.",
                "Got it");
        });
}

void SnowFeatureFtuePopup::CloseUIElement() {
    // Read before the base close, because that call may change the state and the event must depend
    // on how the popup stood when the close began. Closing a popup that was not initialised sends
    // no resume event.
    const bool closing = IsInitialised();
    PopupBase::CloseUIElement();
    if (closing) {
        VIDazedize::Managers::EventManager::Instance().Trigger(
            ZiBPlatform::Events::ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
    }
}

} // namespace VIDazedize::UI::Managers::Popups
