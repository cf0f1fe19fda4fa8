/*
 * Registers the ice introduction's template and resumes the board once the popup has closed.
 */
#include "Scripts/UIScripts/Popups/IceFeatureFtuePopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreEvents;

void IceFeatureFtuePopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::IceFeatureFtuePopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            using ZiBPlatform::UI::Popups::PopupLayout;
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<IceFeatureFtuePopup>();
            PopupLayout::BuildInfoPanel(
                root, *popup, "Ice!",
                "Some screws are frozen. Take out the screws next to the ice to crack it open.", "Got it");
        });
}

void IceFeatureFtuePopup::CloseUIElement() {
    // Read before the base call, because the close is expected to clear this state; read
    // afterwards, it could no longer tell a real close from a repeated one. A call on a popup that
    // is not initialised sends no resume.
    const bool closing = IsInitialised();
    PopupBase::CloseUIElement();
    if (closing) {
        // Sent last, so listeners of the resume meet a popup that has already been through its
        // close.
        VIDazedize::Managers::EventManager::Instance().Trigger(
            ZiBPlatform::Events::ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
    }
}

} // namespace VIDazedize::UI::Managers::Popups
