#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
class Sequence;
class Tween;
namespace UI {
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Utils {

// The animated radial spinner: a ring arc that fills and empties while the leading dot, the whole spinner
// and the trailing dot turn, with an optional caption whose "..." types itself. Every tween it makes is
// tagged with its transform; disabling it kills them without completing, enabling it puts the parts back
// to rest. Its parts are set by the template (any may be absent). Owned by its scene object; main thread.
class LoaderRadial : public Platform::Component {
public:
    // Shows or hides the caption; a non-empty text replaces the template's. animateText has no effect.
    void SetText(bool showText, const std::string& text, bool animateText, bool showEllipses,
                 bool animateEllipses);
    // One loop: `delay` of rest, then `duration` of animation; `loops` -1 runs for ever.
    void PlayLoader(float duration, float delay, int loops);

    // Template wiring.
    struct Parts {
        std::shared_ptr<Platform::SceneObject> rootContainer;
        std::shared_ptr<Platform::SceneObject> dotHeadContainer;
        std::shared_ptr<Platform::SceneObject> dotEndContainer;
        std::shared_ptr<Platform::SceneObject> ringContainer;
        std::shared_ptr<Platform::UI::Image> ringImage;
        std::shared_ptr<Platform::SceneObject> textParent;
        std::shared_ptr<Platform::SceneObject> ellipsesParent;
        std::shared_ptr<Platform::UI::Text> text;
        std::shared_ptr<Platform::UI::Text> ellipses;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const noexcept { return _parts; }
    // Builds the spinner's parts under `object` (which gets this component) and wires them.
    static std::shared_ptr<LoaderRadial> Build(const std::shared_ptr<Platform::SceneObject>& object);

    float LoopDelay() const noexcept { return _loopDelay; }
    float LoopDuration() const noexcept { return _loopDuration; }
    int Loops() const noexcept { return _loops; }
    const std::shared_ptr<Platform::Sequence>& Sequence() const noexcept { return _sequence; }
    const std::shared_ptr<Platform::Tween>& EllipseTween() const noexcept { return _ellipseTween; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildEllipsesTween();
    void BuildSequence();
    void ResetLoader();

    Parts _parts;
    float _loopDelay = 0.5f;
    float _loopDuration = 2.0f;
    int _loops = -1;
    std::shared_ptr<Platform::Sequence> _sequence;
    // Never set: the caption itself is not animated.
    std::shared_ptr<Platform::Tween> _textTween;
    std::shared_ptr<Platform::Tween> _ellipseTween;
};

} // namespace ZiBPlatform::UI::Utils
