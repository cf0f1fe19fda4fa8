/*
 * Opens the remove-ads offer on a press and hides its own object when the user's record says ads
 * are removed. Build wires the button before Awake attaches the press handler. While enabled, the
 * component listens for block status changes, and both enabling and a change lead to Refresh,
 * which decides the visibility from the stored record.
 */
#include "Scripts/UIScripts/Modular/AdBannerCloseBtn.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/CRMSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace ZiBPlatform::UI::Modular {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using Layout = ZiBPlatform::UI::Popups::PopupLayout;

std::shared_ptr<AdBannerCloseBtn> AdBannerCloseBtn::Build(const std::shared_ptr<Platform::SceneObject>& root,
                                                          Platform::Vector2 offset) {
    auto holder = Layout::AddRect(root, "AdBannerCloseBtn", offset, {80.0f, 80.0f});
    auto button = Layout::AddButton(holder, "CloseBtn", "X", {0.0f, 0.0f}, {80.0f, 80.0f});
    // Wired before the component wakes, as a layout would.
    holder->SetActive(false);
    auto component = holder->AddComponent<AdBannerCloseBtn>();
    component->_closeBtn = button;
    holder->SetActive(true);
    return component;
}

// The press handler is attached once here, not in OnEnable, so hiding and showing the object
// doesn't add it twice.
void AdBannerCloseBtn::Awake() {
    if (_closeBtn) {
        _closeBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &AdBannerCloseBtn::ShowAdBlockCRM));
    }
}

void AdBannerCloseBtn::OnEnable() {
    // Subscribing must come before Refresh. Refresh may deactivate this object, and OnDisable then
    // removes the listener; in the other order the listener would be added after that removal and
    // remain on a hidden button.
    EventManager::Instance().AddEventListener(
        CoreEvents::Advertisements::Trigger_BlockStatusChanged,
        EventListener::Bind(this, &AdBannerCloseBtn::OnBlockStatusChanged));
    Refresh();
}

void AdBannerCloseBtn::OnDisable() {
    EventManager::Instance().RemoveEventListener(
        CoreEvents::Advertisements::Trigger_BlockStatusChanged,
        EventListener::Bind(this, &AdBannerCloseBtn::OnBlockStatusChanged));
}

void AdBannerCloseBtn::OnBlockStatusChanged(const Platform::ArgsPtr& args) {
    VIDazedize::Utils::Extensions::Dispose(args);
    Refresh();
}

// A missing record counts as ads not removed, so the button shows.
void AdBannerCloseBtn::Refresh() {
    const auto record =
        EventManager::Instance()
            .Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
                CoreEvents::PersistentUserData::Request_GetPUDObject);
    // Deactivating the object also ends the subscription through OnDisable, so a later status
    // change can't bring the button back from here.
    gameObject().SetActive(!(record && record->BNRAFU));
}

// Without CRM settings there is no content id to show, and the press does nothing.
void AdBannerCloseBtn::ShowAdBlockCRM() {
    auto& bus = EventManager::Instance();
    const auto crm = bus.Request<std::shared_ptr<VIDazedize::Settings::CRMSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetCRMSettings);
    if (crm) {
        bus.Trigger(CoreEvents::CRM::Trigger_ShowCRMGenericPopup, crm->RemoveAdCRMContentID);
    }
}

} // namespace ZiBPlatform::UI::Modular
