/*
 * Turns a component's authored fields into a running tween. Start calls CreateTween unless a tween
 * was already made; CreateTween ends the previous tween, has MakeBare build the motion for the
 * chosen kind, lays the shared settings over it and raises the created event last. MakeBare relies
 * on Resolve to find the component to move, and a kind that finds nothing to animate ends in one
 * warning and a null result.
 */
#include "Platform/Tween/TweenAnimation.h"

#include "Platform/Console/Console.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

namespace {

// Falls back to this object's own component only if `target` was never set. A live target of
// another type gives null rather than the fallback.
template <class T>
std::shared_ptr<T> Resolve(const TweenAnimation& animation, bool& missing) {
    missing = false;
    if (auto set = animation.target.lock()) {
        auto typed = std::dynamic_pointer_cast<T>(set);
        // A successful lock shows only that someone still holds the component, so its destroyed
        // state is checked as well.
        missing = !typed || typed->IsDestroyed();
        return missing ? nullptr : typed;
    }
    // An expired target was set once and is gone; an empty one means this object's own.
    if (!animation.target.owner_before(std::weak_ptr<Component>{}) &&
        !std::weak_ptr<Component>{}.owner_before(animation.target)) {
        if constexpr (std::is_same_v<T, Transform>) {
            return std::static_pointer_cast<Transform>(animation.transform().SharedFromThis());
        } else {
            auto own = animation.GetComponent<T>();
            missing = !own;
            return own;
        }
    }
    missing = true;
    return nullptr;
}

} // namespace

std::shared_ptr<Tween> TweenAnimation::MakeBare() {
    bool missing = false;
    switch (animationType) {
    case TweenAnimationType::LocalMove:
    case TweenAnimationType::LocalRotate:
    case TweenAnimationType::LocalScale:
    case TweenAnimationType::PunchScale:
    case TweenAnimationType::PunchRotation: {
        auto transform = Resolve<Transform>(*this, missing);
        if (!transform) {
            break;
        }
        // The default case makes a scale tween, so a kind added to the outer labels needs its own
        // case here too.
        switch (animationType) {
        case TweenAnimationType::LocalMove:
            return Tweens::LocalMove(*transform, endValueV3, duration);
        case TweenAnimationType::LocalRotate:
            return Tweens::LocalRotate(*transform, endValueV3, duration, rotateMode);
        case TweenAnimationType::PunchScale:
            return Tweens::PunchScale(*transform, endValueV3, duration, vibrato, elasticity);
        case TweenAnimationType::PunchRotation:
            return Tweens::PunchRotation(*transform, endValueV3, duration, vibrato, elasticity);
        default:
            return Tweens::LocalScale(*transform, endValueV3, duration);
        }
    }
    case TweenAnimationType::Fade:
    case TweenAnimationType::Color: {
        auto sprite = Resolve<SpriteRenderer>(*this, missing);
        if (!sprite) {
            break;
        }
        if (animationType == TweenAnimationType::Fade) {
            return Tweens::Fade(*sprite, endValueFloat, duration);
        }
        // The raw pointer does not keep the sprite alive. Passing `*sprite` as the subject ends
        // the tween with the sprite, before these functions could run on a dead one.
        SpriteRenderer* s = sprite.get();
        return Tweens::To<Platform::Color>(
            *sprite, [s] { return s->color(); }, [s](Platform::Color c) { s->SetColor(c); }, endValueColor,
            duration);
    }
    case TweenAnimationType::Custom:
        // A null result from the factory goes straight back to the caller, without the warning
        // below.
        if (createTween) {
            return createTween(*this);
        }
        break;
    }
    Console::LogWarning("TweenAnimation on " + name() + ": no target to animate, no tween made.", this);
    return nullptr;
}

std::shared_ptr<Tween> TweenAnimation::CreateTween() {
    if (_tween && _tween->IsActive()) {
        _tween->Kill(false);
    }
    // Cleared before the new tween is built, so that after a failure GetTween answers null and not
    // the killed tween.
    _tween = nullptr;
    auto tween = MakeBare();
    if (!tween) {
        return nullptr;
    }
    // SetTarget replaces the animated component as the identity for kills; the tween still ends
    // with that component through its life token.
    tween->SetDelay(delay)
        ->SetEase(easeType)
        ->SetLoops(loops, loopType)
        ->SetAutoKill(autoKill)
        ->SetUpdate(isIndependentUpdate)
        ->SetTarget(this)
        ->SetLink(gameObject());
    if (!id.empty()) {
        tween->SetId(id);
    }
    // From moves the animated value at once, even while a delay is pending. With a current value
    // of 1 and an end value of 3, it runs from 3 to 1, or from 4 to 1 when relative.
    if (isFrom) {
        tween->From(isRelative);
    } else {
        tween->SetRelative(isRelative);
    }
    if (!autoPlay) {
        tween->Pause();
    }
    // Stored, and paused if need be, before the event, so a handler sees the finished setup
    // through GetTween as well.
    _tween = tween;
    _tweenCreated.Invoke(tween);
    return tween;
}

void TweenAnimation::Start() {
    // A tween made earlier by a direct CreateTween call is kept, even if it has ended by now.
    if (!_tween) {
        CreateTween();
    }
}

void TweenAnimation::OnDestroy() {
    if (_tween) {
        _tween->Kill(false);
    }
}

} // namespace Platform
