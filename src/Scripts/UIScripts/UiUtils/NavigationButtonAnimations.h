#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class SceneObject;
class TweenAnimation;
namespace UI {
class Image;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Utils {

// The look of a lobby bar button as its screen comes and goes: the authored in and out animations and the
// cross-fade between the button's active and inactive images. The animation lists are read from their
// objects on first use. Main thread only.
class NavigationButtonAnimations : public Platform::Component {
public:
    static constexpr float FadeSeconds = 0.2f;

    // Plays the in animations (making any tween not made yet) and fades the active image in.
    void PlayInAnimations();
    // Fades the inactive image in and plays the out animations; their longest duration with its delay.
    float PlayOutAnimations();
    // The in animations' end state and the active look, at once.
    void SetButtonEnabled();

    std::shared_ptr<Platform::SceneObject> _inAnimationObj;
    std::shared_ptr<Platform::SceneObject> _outAnimationObj;
    std::shared_ptr<Platform::UI::Image> _activeImage;
    std::shared_ptr<Platform::UI::Image> _inactiveImage;

protected:
    void OnDestroy() override;

private:
    using Animations = std::vector<std::shared_ptr<Platform::TweenAnimation>>;
    const Animations& InAnims();
    const Animations& OutAnims();

    std::optional<Animations> _inAnims;
    std::optional<Animations> _outAnims;
};

} // namespace ZiBPlatform::UI::Utils
