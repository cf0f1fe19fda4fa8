#pragma once

#include "Platform/Scene/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

class SceneObject;
namespace UI {
class Button;
class Text;
} // namespace UI

// How the ad-mediation stand-in appears on screen: an overlay canvas in front of everything, kept across
// scene loads, with the banner as a dark strip at the bottom centre while one is shown, and a full-screen
// ad as a panel with its seconds left and a close area at the top right (a touch on it closes the ad). It
// reads the stand-in's state each frame; headless, the same objects are drawn into captures. Main thread
// only.
class AdMediationOverlay : public Component {
public:
    struct State {
        std::optional<std::string> banner;
        float bannerHeight = 0;
        bool fullScreen = false;
        std::string placement;
        double secondsLeft = 0;
    };

    // Made in the active scene on first use; `read` gives the stand-in's state, `close` is the close area's
    // press.
    static std::shared_ptr<AdMediationOverlay> Make(std::function<State()> read, std::function<void()> close);

    const std::shared_ptr<SceneObject>& Banner() const noexcept { return _banner; }
    const std::shared_ptr<SceneObject>& FullScreen() const noexcept { return _fullScreen; }
    const std::shared_ptr<UI::Button>& CloseArea() const noexcept { return _closeArea; }
    // Applies the state now (also done every frame).
    void Refresh();

protected:
    void Update() override;

private:
    void OnClose();

    std::function<State()> _read;
    std::function<void()> _close;
    std::shared_ptr<SceneObject> _banner;
    std::shared_ptr<SceneObject> _fullScreen;
    std::shared_ptr<UI::Text> _countdown;
    std::shared_ptr<UI::Button> _closeArea;
};

} // namespace Platform
