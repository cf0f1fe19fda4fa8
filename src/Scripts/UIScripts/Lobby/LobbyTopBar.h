#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Canvas;
class CanvasGroup;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Templates {
class CurrencyTemplate;
} // namespace VIDazedize::UI::Templates

namespace ZiBPlatform::UI::Lobby {

// The lobby's top bar: the currency header (the balance widgets the fly-ups land on) and the settings
// button. The top bar manager brings it in and out and lifts it above the popups while a balance changes;
// on its screens it sits on the screen layer and takes touches. Main thread only.
class LobbyTopBar : public Platform::Component {
public:
    static constexpr const char* TemplateKey = "TopBarContainer";
    static constexpr float FadeSeconds = 0.2f;
    static constexpr float BlockerFadeSeconds = 0.1f;

    // Registers "TopBarContainer": the bar across the top of the 1080 x 1920 screen, hidden.
    static void RegisterTemplate();

    void AnimateIn(bool showSettings, bool showAbovePopups, bool isInteractable);
    void AnimateOut();
    // Switched off at once.
    void Hide();
    // Above the popups, not taking touches.
    void Focus();
    // Back on the screen layer and taking touches; when the popups' blocker shows, the bar fades out first
    // and comes back in as on its screens.
    void UnFocus();

    bool IsShowing = false;

    std::shared_ptr<Platform::UI::Canvas> _canvas;
    std::shared_ptr<Platform::UI::CanvasGroup> _canvasGroup;
    std::shared_ptr<Platform::UI::Button> _settingsButton;
    std::vector<std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate>> _balances;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetLayer(bool abovePopups);
    void SetInteractable(bool interactable);
    void OnSettingsPressed();
};

} // namespace ZiBPlatform::UI::Lobby
