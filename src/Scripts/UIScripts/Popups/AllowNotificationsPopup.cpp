/*
 * Asks the player to allow notifications and passes the answer on as events. Accept and close take
 * the same first two steps, saving the user record and reporting the choice, and then differ in
 * the notification event they trigger. Accept also closes the popup itself. The accept button is
 * wired in Awake and unwired in OnDestroy, while the template that creates it only builds the
 * layout.
 */
#include "Scripts/UIScripts/Popups/AllowNotificationsPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;

void AllowNotificationsPopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::AllowNotificationsPopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<AllowNotificationsPopup>();
            const Platform::Vector2 size(860.0f, 900.0f);
            auto panel = PopupLayout::AddPanel(root, "Panel", size);
            PopupLayout::AddText(panel, "Title", "Stay in the loop", PopupLayout::TitleFontSize,
                                 {0.0f, 330.0f}, {760.0f, 120.0f});
            PopupLayout::AddText(
                panel, "Message",
                "Allow notifications and we will tell you when your league needs you and when "
                "new levels arrive.",
                PopupLayout::BodyFontSize, {0.0f, 80.0f}, {740.0f, 340.0f});
            popup->_acceptButton =
                PopupLayout::AddButton(panel, "AcceptButton", "Allow", {0.0f, -280.0f}, {560.0f, 150.0f});
            // Takes the same size as the panel, so a change to size above reaches the close
            // button's placement too.
            popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
        });
}

void AllowNotificationsPopup::Awake() {
    PopupBase::Awake();
    if (_acceptButton) {
        _acceptButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &AllowNotificationsPopup::OnAccept));
    }
}

void AllowNotificationsPopup::OnDestroy() {
    if (_acceptButton) {
        // The listener was bound to this object, so it is removed before the base tears the popup
        // down.
        _acceptButton->onClick().RemoveAllListeners();
    }
    PopupBase::OnDestroy();
}

void AllowNotificationsPopup::SaveRecord() {
    auto& bus = EventManager::Instance();
    const auto record =
        bus.Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
    // A missing record ends only the save. Both callers carry on, so the choice is still reported
    // and the notification event still goes out.
    if (!record) {
        VIDazedize::Utils::CustomLogger::LogError(typeid(AllowNotificationsPopup),
                                                  "The user record is missing.");
        return;
    }
    // The save event carries no arguments: the record requested above serves only to check that
    // there is something to save.
    bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

void AllowNotificationsPopup::SendChoice(const char* choice) {
    EventManager::Instance().Trigger(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(CoreAnalyticEvents::Notifications::AllowNotificationsPopupAction),
        VIDazedize::Managers::Analytics::PropertyLogList{{"Popup", std::string("AllowNotifications")},
                                                         {"PlayerChoice", std::string(choice)}});
}

void AllowNotificationsPopup::OnAccept() {
    // A click on a popup that is not initialised is dropped whole, with nothing saved, reported or
    // asked for.
    if (!IsInitialised()) {
        return;
    }
    SaveRecord();
    SendChoice("Accept");
    EventManager::Instance().Trigger(CoreEvents::Notification::Trigger_ShowNotificationAgreementPopup);
    CloseUIElement();
}

// Unlike OnAccept, this does not check for initialisation and does not call CloseUIElement; it
// only records the refusal and announces it.
void AllowNotificationsPopup::HandleCloseButtonAction() {
    SaveRecord();
    SendChoice("Cancel");
    EventManager::Instance().Trigger(CoreEvents::Notification::Trigger_CancelPopupPushNotifications);
}

} // namespace ZiBPlatform::UI::Popups
