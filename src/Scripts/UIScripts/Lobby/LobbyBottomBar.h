#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace Platform {
class SceneObject;
class Tween;
namespace UI {
class Button;
class CanvasGroup;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Lobby {

// The bottom navigation bar of the lobby's three screens (map, shop, passport). The button of the bar's own
// screen shows as the active one; a press on another plays the bar's and that button's out animations,
// fades the screen's content, and only then fires the key that makes the lobby state push the other
// screen. Main thread only; a press under way ends with the bar.
class LobbyBottomBar : public Platform::Component {
public:
    enum class ButtonTypes { Shop = 0, Lobby = 1, Passport = 2 };

    // Builds the standard bar at the bottom of a 1080 x 1920 screen root, for the screen `active` stands
    // for; `content` (may be null) is the screen content faded out on a press.
    static std::shared_ptr<LobbyBottomBar> Build(const std::shared_ptr<Platform::SceneObject>& root,
                                                 ButtonTypes active,
                                                 std::shared_ptr<Platform::UI::CanvasGroup> content);

    // The out animations of the bar's own button; their longest duration with its delay (0 for none).
    float PlayOutButtonAnimation();
    // Every animation of `_outAnimationObj` played; the one that ends last (first on ties), or null.
    std::shared_ptr<Platform::Tween> PlayOutAnimations();

    // The press handlers, as the buttons call them.
    void OnMapBtnPressed();
    void OnShopBtnPressed();
    void OnPassportBtnPressed();
    // How many presses are waiting for their animations.
    int PressesUnderWay() const noexcept { return _pressesUnderWay; }

    ButtonTypes _activeButtonType = ButtonTypes::Lobby;
    std::shared_ptr<Platform::UI::Button> _shopButton;
    std::shared_ptr<Platform::UI::Button> _mapScreenButton;
    std::shared_ptr<Platform::UI::Button> _passportButton;
    std::shared_ptr<Platform::SceneObject> _outAnimationObj;
    std::shared_ptr<Platform::UI::CanvasGroup> _contentCanvasGroup;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Button> ButtonOf(ButtonTypes type) const;
    static Platform::Task<> Press(std::weak_ptr<LobbyBottomBar> bar, ButtonTypes pressed, const char* what,
                                  Platform::CancellationToken token);

    Platform::CancellationTokenSource _lifetime;
    int _pressesUnderWay = 0;
};

} // namespace ZiBPlatform::UI::Lobby
