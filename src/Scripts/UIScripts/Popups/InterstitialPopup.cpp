/*
 * Builds the two ad guide popups from one layout and handles their remove-ads button. Both stages
 * share the builder and differ in their message and in one flag, which decides at the press
 * whether the offer is requested before the popup closes. OnEnable and OnDisable bind and clear
 * that button's listener in pairs.
 */
#include "Scripts/UIScripts/Popups/InterstitialPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/CRMSettingsBase.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreEvents;
using Layout = ZiBPlatform::UI::Popups::PopupLayout;
using Names = VIDazedize::Core::GameGlobalsBase::PopupNames;
using VIDazedize::Managers::EventManager;

namespace {

// The builder keeps `message` as a bare pointer and reads it when it runs, so the text must
// outlive the registration; the string literals passed below do.
void Register(const char* name, const char* message, bool okBtnOpensShop) {
    Platform::Templates::Register(
        name, [message, okBtnOpensShop](const std::shared_ptr<Platform::SceneObject>& root) {
            Layout::MakePopupRoot(root);
            auto popup = root->AddComponent<InterstitialPopup>();
            InterstitialPopup::BuildGuideParts(root, *popup, message, okBtnOpensShop);
        });
}

} // namespace

void InterstitialPopup::RegisterTemplates() {
    Register(Names::InterstitialStage1,
             "A short ad helps keep the game free. It comes between levels now and then.", false);
    Register(Names::InterstitialStage2, "Rather play without ads between levels? Remove them in the shop.",
             true);
}

std::shared_ptr<Platform::SceneObject>
InterstitialPopup::BuildGuideParts(const std::shared_ptr<Platform::SceneObject>& root,
                                   InterstitialPopup& popup, const std::string& message,
                                   bool okBtnOpensShop) {
    auto panel = BuildMessageParts(root, popup, "Ads", message, "OK");
    popup._removeAdBtn =
        Layout::AddButton(panel, "RemoveAdButton", "Remove ads", {0.0f, -220.0f}, {460.0f, 120.0f});
    popup._okBtnOpensShop = okBtnOpensShop;
    return panel;
}

void InterstitialPopup::OnEnable() {
    ModalPopup::OnEnable();
    if (_removeAdBtn) {
        _removeAdBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &InterstitialPopup::RemoveAdBtnPressed));
    }
}

void InterstitialPopup::OnDisable() {
    ModalPopup::OnDisable();
    if (_removeAdBtn) {
        // Without this, a popup enabled again would hold the listener twice, and one press would
        // run the handler twice.
        _removeAdBtn->onClick().RemoveAllListeners();
    }
}

void InterstitialPopup::Initialize(const Platform::ArgsPtr& args) {
    // No DTO: the guide's texts are the layout's.
    PopupBase::Initialize(args);
}

void InterstitialPopup::RemoveAdBtnPressed() {
    // The flag steers this button, not the OK button: stage 1 leaves it false, so the press only
    // closes; stage 2 sets it, so the press asks for the offer first.
    if (_okBtnOpensShop) {
        auto& bus = EventManager::Instance();
        const auto crm = bus.Request<std::shared_ptr<Settings::CRMSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetCRMSettings);
        // Without the CRM settings there is no content id to pass on, so the press falls back to
        // the plain close.
        if (crm) {
            bus.Trigger(CoreEvents::CRM::Trigger_ShowCRMGenericPopup, crm->RemoveAdCRMContentID);
        }
    }
    CloseUIElement();
}

} // namespace VIDazedize::UI::Managers::Popups
