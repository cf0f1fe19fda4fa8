/*
 * Shows the lobby's header with two balances and a settings button, and moves it between the
 * screen layer and the popup layer. RegisterTemplate builds it with alpha 0, so it stays unseen
 * until AnimateIn fades it in. AnimateIn, AnimateOut and the blocker branch of UnFocus start fades
 * keyed to `this` and first kill the one still running, so two fades don't compete for the canvas
 * group. IsShowing records whether the bar is meant to be on screen, and UnFocus depends on it.
 */
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"

#include "Core/Core/SortingLayers.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

namespace ZiBPlatform::UI::Lobby {

using Events::ZiBPlatformEvents;
using Popups::PopupLayout;
using Utils::TweenUtils;
using VIDazedize::Core::SortingLayers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::UI::Templates::CurrencyTemplate;

void LobbyTopBar::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakeRoot(root);
        auto bar = root->AddComponent<LobbyTopBar>();
        bar->_canvas = root->GetComponent<Platform::UI::Canvas>();
        bar->_canvas->SetSortingLayerName(SortingLayers::UIScreen);
        bar->_canvasGroup = root->AddComponent<Platform::UI::CanvasGroup>();
        bar->_canvasGroup->SetAlpha(0.0f);
        auto strip = PopupLayout::AddRect(root, "Header", {0.0f, 880.0f}, {1080.0f, 160.0f});
        strip->AddComponent<Platform::UI::Image>()->SetColor({0.08f, 0.09f, 0.16f, 0.92f});
        bar->_balances.push_back(CurrencyTemplate::Create(strip, -300.0f, 0.0f, true));
        bar->_balances.push_back(CurrencyTemplate::Create(strip, 60.0f, 0.0f, true));
        // The index relies on the order of the two calls above; the first balance keeps the
        // currency that Create gives it.
        bar->_balances[1]->SetCurrencyType(CurrencyType::TicketsMajor);
        bar->_settingsButton = PopupLayout::AddButton(strip, "SettingsButton", "=", {430.0f, 0.0f},
                                                      {120.0f, 120.0f}, {0.35f, 0.4f, 0.55f, 1.0f});
    });
}

void LobbyTopBar::Awake() {
    if (_canvas) {
        _canvas->SetRenderMode(Platform::UI::RenderMode::ScreenSpaceCamera);
        if (auto camera = Platform::Camera::main()) {
            _canvas->SetWorldCamera(camera);
        }
    }
    if (_settingsButton) {
        _settingsButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LobbyTopBar::OnSettingsPressed));
    }
}

// The completion callbacks of the fades hold a bare `this`, so the fades have to be gone before
// the object is.
void LobbyTopBar::OnDestroy() {
    Platform::Tweens::Kill(this);
    Component::OnDestroy();
}

void LobbyTopBar::OnSettingsPressed() {
    EventManager::Instance().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_OpenSettings);
}

void LobbyTopBar::SetLayer(bool abovePopups) {
    if (_canvas) {
        _canvas->SetOverrideSorting(true);
        _canvas->SetSortingLayerName(abovePopups ? SortingLayers::UIPopups : SortingLayers::UIScreen);
    }
}

void LobbyTopBar::SetInteractable(bool interactable) {
    if (_canvasGroup) {
        _canvasGroup->SetInteractable(interactable);
        _canvasGroup->SetBlocksRaycasts(interactable);
    }
}

// Killing first also drops the Hide waiting at the end of an unfinished AnimateOut, which would
// otherwise switch off a bar that has just been shown. The object is activated before the fade,
// since Hide leaves it inactive.
void LobbyTopBar::AnimateIn(bool showSettings, bool showAbovePopups, bool isInteractable) {
    Platform::Tweens::Kill(this);
    if (_settingsButton) {
        _settingsButton->gameObject().SetActive(showSettings);
    }
    SetLayer(showAbovePopups);
    gameObject().SetActive(true);
    if (_canvasGroup) {
        TweenUtils::FadeGroup(_canvasGroup, 1.0f, FadeSeconds, this);
    }
    SetInteractable(isInteractable);
    IsShowing = true;
}

void LobbyTopBar::AnimateOut() {
    Platform::Tweens::Kill(this);
    // Cleared at once rather than at the end of the fade, so an UnFocus during the fade leaves the
    // bar alone.
    IsShowing = false;
    if (!_canvasGroup) {
        Hide();
        return;
    }
    TweenUtils::FadeGroup(_canvasGroup, 0.0f, FadeSeconds, this)->OnComplete([this] { Hide(); });
}

void LobbyTopBar::Hide() {
    gameObject().SetActive(false);
}

// Lifts the bar over the popups for display: it takes no presses until it is made interactable
// again. A hidden bar isn't activated by this.
void LobbyTopBar::Focus() {
    SetLayer(true);
    SetInteractable(false);
}

void LobbyTopBar::UnFocus() {
    // Going back under the popups is for a bar a screen shows; a hidden bar stays hidden.
    if (!IsShowing) {
        return;
    }
    // While a blocker shows, the bar fades out on its present layer and AnimateIn then brings it
    // back on the screen layer, so the change of layer happens at alpha 0. That call passes true
    // for the settings button, which therefore appears even if the last AnimateIn hid it.
    if (EventManager::Instance().Request<bool>(CoreEvents::UI::Request_IsBlockerShowing) && _canvasGroup) {
        Platform::Tweens::Kill(this);
        TweenUtils::FadeGroup(_canvasGroup, 0.0f, BlockerFadeSeconds, this)->OnComplete([this] {
            AnimateIn(true, false, true);
        });
        return;
    }
    SetLayer(false);
    SetInteractable(true);
}

} // namespace ZiBPlatform::UI::Lobby
