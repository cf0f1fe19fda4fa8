/*
 * Switches one popup between an error panel with a retry button and a "Retrying..." panel. A click
 * on the main button shows the loader and then starts the retry through the DTO's event name, its
 * action or both. The retry-button event brings the error panel back. That event's listener is
 * managed by hand here, with a flag that keeps adding and removing in balance.
 */
#include "Scripts/UIScripts/Popups/ApiErrorWithLoaderPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreEvents;
using Layout = ZiBPlatform::UI::Popups::PopupLayout;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;

void ApiErrorWithLoaderPopup::RegisterTemplate() {
    Platform::Templates::Register(VIDazedize::Core::GameGlobalsBase::PopupNames::ApiErrorWithLoaderPopup,
                                  [](const std::shared_ptr<Platform::SceneObject>& root) {
                                      Layout::MakePopupRoot(root);
                                      auto popup = root->AddComponent<ApiErrorWithLoaderPopup>();
                                      // The returned panel is kept so that the mode switch can
                                      // hide the message while the loader shows.
                                      popup->_errorPopup = BuildMessageParts(
                                          root, *popup, "Connection problem",
                                          "We could not reach the server. Check your connection "
                                          "and try again.",
                                          "Retry");
                                      popup->_loadingGO = Layout::AddPanel(root, "Loading", {600.0f, 400.0f});
                                      Layout::AddText(popup->_loadingGO, "Text", "Retrying...",
                                                      Layout::TitleFontSize, {0.0f, 0.0f}, {520.0f, 160.0f});
                                      // The loader starts hidden, so a new popup is in error mode
                                      // before any mode call is made.
                                      popup->_loadingGO->SetActive(false);
                                  });
}

void ApiErrorWithLoaderPopup::SetPopupModeModeActive(bool popupMode) {
    // The two panels are given opposite states, and either may be absent without affecting the
    // other.
    if (_errorPopup) {
        _errorPopup->SetActive(popupMode);
    }
    if (_loadingGO) {
        _loadingGO->SetActive(!popupMode);
    }
}

void ApiErrorWithLoaderPopup::AssignEventListeners() {
    ModalPopup::AssignEventListeners();
    // Makes a repeated call harmless: a second registration would run ShowRetryButton twice for
    // one event.
    if (_listensToRetry) {
        return;
    }
    EventManager::Instance().AddEventListener(
        CoreEvents::Networking::Trigger_ShowApiErrorPopupRetryButton,
        EventListener::Bind(this, &ApiErrorWithLoaderPopup::ShowRetryButton));
    _listensToRetry = true;
}

void ApiErrorWithLoaderPopup::RemoveEventListeners() {
    if (_listensToRetry) {
        // The listener is built again from the same object and method instead of being stored, so
        // this Bind and the one in AssignEventListeners must stay in step.
        EventManager::Instance().RemoveEventListener(
            CoreEvents::Networking::Trigger_ShowApiErrorPopupRetryButton,
            EventListener::Bind(this, &ApiErrorWithLoaderPopup::ShowRetryButton));
        _listensToRetry = false;
    }
    ModalPopup::RemoveEventListeners();
}

void ApiErrorWithLoaderPopup::Initialize(const Platform::ArgsPtr& args) {
    // Comes before the DTO check, so a popup last left in loader mode opens on the error panel
    // even when the DTO is missing.
    SetPopupModeModeActive(true);
    ModalPopup::Initialize(args);
    _errorPopupDTO = CastDTO<ApiErrorWithLoaderPopupDTO>();
    if (!_errorPopupDTO) {
        VIDazedize::Utils::CustomLogger::LogError(this,
                                                  "Failed to initialize ErrorPopup because DTO is null");
        return;
    }
    // Closed by hand, the popup would leave its held calls with nobody to retry them.
    if (CloseBtn()) {
        CloseBtn()->gameObject().SetActive(_errorPopupDTO->HasCloseButton);
    }
}

void ApiErrorWithLoaderPopup::ShowRetryButton(const Platform::ArgsPtr& args) {
    (void)args;
    SetPopupModeModeActive(true);
}

void ApiErrorWithLoaderPopup::OnMainButtonClick() {
    // The loader must show before the retry is fired. A handler that fails at once and triggers
    // the retry-button event would otherwise have its error panel covered again by this call.
    SetPopupModeModeActive(false);
    if (!_errorPopupDTO) {
        return;
    }
    // The key is the network manager's own constant, never a text from outside.
    if (!_errorPopupDTO->ButtonEventName.empty()) {
        EventManager::Instance().Trigger(_errorPopupDTO->ButtonEventName);
    }
    // The action does not replace the event: when the DTO has both, the event is triggered first
    // and the action runs after it.
    if (_errorPopupDTO->ButtonEventAction) {
        _errorPopupDTO->ButtonEventAction();
    }
}

} // namespace VIDazedize::UI::Managers::Popups
