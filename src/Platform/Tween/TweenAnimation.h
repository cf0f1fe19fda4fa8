#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tween/Tweens.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform {

enum class TweenAnimationType {
    LocalMove,     // the target transform's local position to endValueV3
    LocalRotate,   // its local angles to endValueV3 (rotateMode)
    LocalScale,    // its local scale to endValueV3
    PunchScale,    // endValueV3 as the punch, with vibrato and elasticity
    PunchRotation, // the same for the angles
    Fade,          // the target sprite's alpha to endValueFloat
    Color,         // the target sprite's colour to endValueColor
    Custom,        // made by createTween: the kinds of other layers (UI positions, groups, images)
};

// An authored animation: a scene component whose fields a template builder sets, and which makes its tween
// when it starts (before the first Update of its object's active life), then raises the tween-created event
// with it. The tween targets this component (`Tweens::Kill(&animation)` finds it), is linked to this object
// and, made again by CreateTween, replaces the one before (killed without completing). Main thread only.
//
// Ownership: the component holds its tween; the runner drives it. The animated component (`target`) is held
// weakly: the tween ends when it is destroyed, and nothing is made when it is gone already. The tween is
// killed when this component is destroyed. It is not auto-killed unless `autoKill` is set, so callers can
// complete, rewind and replay it.
class TweenAnimation : public Cloneable<TweenAnimation> {
public:
    TweenAnimation() = default;

    // --- set on the template
    TweenAnimationType animationType = TweenAnimationType::LocalScale;
    // The animated component: a Transform for the transform kinds, a SpriteRenderer for Fade and Color;
    // empty for this object's own.
    std::weak_ptr<Component> target;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easeType = Ease::OutQuad;
    int loops = 1; // -1 for ever
    LoopType loopType = LoopType::Restart;
    std::string id;
    bool isRelative = false;
    bool isFrom = false;
    bool autoKill = false;
    bool autoPlay = true;
    bool isIndependentUpdate = false; // runs on unscaled time
    float endValueFloat = 0.0f;
    Vector3 endValueV3;
    Platform::Color endValueColor = Platform::Color::white();
    int vibrato = 10;
    float elasticity = 1.0f;
    RotateMode rotateMode = RotateMode::Fast;
    // For Custom: makes the bare tween (duration from this component); the settings above are applied to it
    // here. Null or returning null: no tween.
    std::function<std::shared_ptr<Tween>(TweenAnimation& animation)> createTween;

    // Makes the tween now (replacing a live one) and raises the tween-created event; null when the target
    // is gone or the kind cannot be made for it (logged).
    std::shared_ptr<Tween> CreateTween();
    // The tween made last, live or not; null before the first.
    const std::shared_ptr<Tween>& GetTween() const noexcept { return _tween; }

    // The tween-created event; only this component raises it.
    void SubscribeTweenCreated(Event<std::shared_ptr<Tween>>::Handler handler) {
        _tweenCreated.Subscribe(std::move(handler));
    }
    void UnsubscribeTweenCreated(const Event<std::shared_ptr<Tween>>::Handler& handler) {
        _tweenCreated.Unsubscribe(handler);
    }

    std::string TypeName() const override { return "Platform.TweenAnimation"; }

protected:
    void Start() override;
    void OnDestroy() override;
    // A target inside the copied tree is the copy's. The copy makes its own tween when it starts.
    void AfterClone(const CloneMap& map) override {
        Component::AfterClone(map);
        map.Remap(target);
    }

private:
    std::shared_ptr<Tween> MakeBare();

    FreshOnCopy<std::shared_ptr<Tween>> _tween;
    FreshOnCopy<Event<std::shared_ptr<Tween>>> _tweenCreated;
};

} // namespace Platform
