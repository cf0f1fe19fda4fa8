#pragma once

#include "Platform/Runtime/Event.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class Sequence;
class SceneObject;
} // namespace Platform

namespace Platform::UI {
class Image;
} // namespace Platform::UI

namespace ZiBPlatform::UI {

// The logo animation that opens the game: a frame that pops in with two inner rings, the two words that
// fade in with a flash over each, a few punches, then everything zooms out and AnimationCompleted is raised
// 3.3 s after Play. One tween sequence drives it, on game time.
//
// The frame and the two words fade through a canvas group on their objects; the two flash overlays fade
// through their own image colour. The starting look (frame and rings at scale 0, frame and words
// transparent, overlays opaque) is the view's own, set where the view is built.
//
// Owned by its scene object; main thread only. The sequence never outlives the component: it is killed,
// without completing, when the component is destroyed or played again.
class SplashScreenAnim : public Platform::Component {
public:
    static constexpr float AnimationSeconds = 3.3f;

    // Raised once the sequence reaches its end.
    Platform::Event<> AnimationCompleted;

    // Builds the logo under `parent` in its starting look and gives back the component, on `parent`.
    static std::shared_ptr<SplashScreenAnim> BuildView(const std::shared_ptr<Platform::SceneObject>& parent);

    // Starts the sequence from the current look of the images; a running one is killed first.
    void Play();
    bool IsPlaying() const;

    const std::shared_ptr<Platform::UI::Image>& LogoFrame() const noexcept { return _logoFrame; }
    const std::shared_ptr<Platform::UI::Image>& LogoFrameNested01() const noexcept {
        return _logoFrameNested01;
    }
    const std::shared_ptr<Platform::UI::Image>& LogoFrameNested02() const noexcept {
        return _logoFrameNested02;
    }
    const std::shared_ptr<Platform::UI::Image>& LogoTalvir() const noexcept { return _logoTalvir; }
    const std::shared_ptr<Platform::UI::Image>& LogoTalvirNested() const noexcept {
        return _logoTalvirNested;
    }
    const std::shared_ptr<Platform::UI::Image>& LogoGames() const noexcept { return _logoGames; }
    const std::shared_ptr<Platform::UI::Image>& LogoGamesNested() const noexcept { return _logoGamesNested; }

protected:
    void OnDestroy() override;

private:
    void KillSequence();
    void RaiseAnimationCompleted();

    std::shared_ptr<Platform::UI::Image> _logoFrame;
    std::shared_ptr<Platform::UI::Image> _logoFrameNested01;
    std::shared_ptr<Platform::UI::Image> _logoFrameNested02;
    std::shared_ptr<Platform::UI::Image> _logoTalvir;
    std::shared_ptr<Platform::UI::Image> _logoTalvirNested;
    std::shared_ptr<Platform::UI::Image> _logoGames;
    std::shared_ptr<Platform::UI::Image> _logoGamesNested;
    std::shared_ptr<Platform::Sequence> _sequence;
};

} // namespace ZiBPlatform::UI
