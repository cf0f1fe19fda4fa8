/*
 * Builds the pause panel and turns its buttons into events on the event bus. The template fills
 * the button fields, Awake binds the popup's own three buttons once, and OnEnable adjusts the main
 * menu button at each showing, because one instance serves many pauses. Retry and main menu close
 * the popup before they send their event; resume and settings only send theirs.
 */
#include "Scripts/UIScripts/Popups/GameplayPausePopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace ZiBPlatform::UI::Popups {

using Events::ZibGameplayEvents;
using Events::ZiBPlatformEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;

void GameplayPausePopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<GameplayPausePopup>();
        const Platform::Vector2 size(860.0f, 980.0f);
        const Platform::Vector2 buttonSize(560.0f, 140.0f);
        auto panel = PopupLayout::AddPanel(root, "Panel", size);
        PopupLayout::AddText(panel, "Title", "Paused", PopupLayout::TitleFontSize, {0.0f, 370.0f},
                             {700.0f, 120.0f});
        // The button centres lie 170 apart (180, 10, -160, -330); at a height of 140 that leaves
        // gaps of 30. Main menu is the lowest, so hiding it opens no hole between the others.
        popup->SetCloseBtn(PopupLayout::AddButton(panel, "CloseBtn", "Resume", {0.0f, 180.0f}, buttonSize));
        popup->_retryButton = PopupLayout::AddButton(panel, "RetryButton", "Retry", {0.0f, 10.0f}, buttonSize,
                                                     PopupLayout::ButtonColor);
        popup->_settingsButton = PopupLayout::AddButton(panel, "SettingsButton", "Settings", {0.0f, -160.0f},
                                                        buttonSize, {0.25f, 0.45f, 0.85f, 1.0f});
        popup->_mainMenuButton = PopupLayout::AddButton(panel, "MainMenuButton", "Main menu", {0.0f, -330.0f},
                                                        buttonSize, PopupLayout::CloseButtonColor);
    });
}

// Bound here and not in OnEnable: the instance is shown again, and binding at each showing would
// stack listeners, so that one press sent its event several times.
void GameplayPausePopup::Awake() {
    PopupBase::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_mainMenuButton) {
        _mainMenuButton->onClick().AddListener(Listener::Bind(this, &GameplayPausePopup::OnMainMenuPressed));
    }
    if (_retryButton) {
        _retryButton->onClick().AddListener(Listener::Bind(this, &GameplayPausePopup::OnRetryPressed));
    }
    if (_settingsButton) {
        _settingsButton->onClick().AddListener(Listener::Bind(this, &GameplayPausePopup::OnSettingsPressed));
    }
    AutoDestroy = false;
}

void GameplayPausePopup::OnDestroy() {
    // The array holds pointers to the fields, so no shared_ptr is copied. Those pointers are not
    // null, but the button behind one may be, hence the inner test.
    for (const auto* button : {&_mainMenuButton, &_retryButton, &_settingsButton}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
    PopupBase::OnDestroy();
}

void GameplayPausePopup::OnEnable() {
    PopupBase::OnEnable();
    if (_mainMenuButton) {
        // Asked again at each showing, since a kept instance may next be shown in the other mode.
        _mainMenuButton->gameObject().SetActive(
            !EventManager::Instance().Request<bool>(CoreEvents::Gameplay::Request_IsLevelEditorMode));
    }
}

// Neither calls CloseUIElement nor the base version; it only announces the resume.
void GameplayPausePopup::HandleCloseButtonAction() {
    EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_ResumeGame);
}

void GameplayPausePopup::OnRetryPressed() {
    // A press that arrives while the popup is not initialised is dropped, before it can close
    // anything or send a retry.
    if (!IsInitialised()) {
        return;
    }
    CloseUIElement();
    auto settings = EventManager::Instance().Request<std::shared_ptr<Core::Settings::GameplaySettingsBase>>(
        ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings);
    // Without the settings the built-in default holds: retry the puzzle only.
    const bool limitedToPuzzle = settings ? settings->RetryLimitedToPuzzle : true;
    EventManager::Instance().Trigger(limitedToPuzzle ? CoreEvents::Gameplay::Trigger_RetryPuzzle
                                                     : CoreEvents::Gameplay::Trigger_RetryGame);
}

void GameplayPausePopup::OnMainMenuPressed() {
    if (!IsInitialised()) {
        return;
    }
    CloseUIElement();
    EventManager::Instance().Trigger(CoreEvents::Gameplay::Trigger_GameQuit);
}

void GameplayPausePopup::OnSettingsPressed() {
    EventManager::Instance().Trigger(ZiBPlatformEvents::GameActions::Trigger_OpenSettings);
}

} // namespace ZiBPlatform::UI::Popups
