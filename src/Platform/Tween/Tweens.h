#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Tween/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace Platform {

class Transform;
class SpriteRenderer;

enum class RotateMode {
    Fast,          // the shortest way to the target angles
    FastBeyond360, // the angles as given: (0, 0, 360) from (0, 0, 0) is a full turn
};

// The tween factories and the runner that advances every live top-level tween in the animation step of the
// current application (attached on first use; a new application gets a fresh runner). Main thread only.
// New tweens and sequences play at once unless paused; start values are read when a tween's delay is over,
// end values are exact at completion. One frame of running tweens allocates nothing once they are made
// (bench/tween_bench.cpp counts it); making one allocates.
class Tweens {
public:
    static std::shared_ptr<Tween> LocalScale(Transform& transform, Vector3 to, float duration);
    static std::shared_ptr<Tween> LocalScaleY(Transform& transform, float to, float duration);
    static std::shared_ptr<Tween> LocalMove(Transform& transform, Vector3 to, float duration);
    static std::shared_ptr<Tween> LocalRotate(Transform& transform, Vector3 eulerTo, float duration,
                                              RotateMode mode = RotateMode::Fast);
    // Swings the scale about its start value by up to `punch`, `vibrato` times, back to the start at the end;
    // elasticity 0..1 scales the swings back past the start.
    static std::shared_ptr<Tween> PunchScale(Transform& transform, Vector3 punch, float duration,
                                             int vibrato = 10, float elasticity = 1.0f);
    // The same for the local rotation, `punch` in degrees about each axis.
    static std::shared_ptr<Tween> PunchRotation(Transform& transform, Vector3 punch, float duration,
                                                int vibrato = 10, float elasticity = 1.0f);
    // The same for any vector read by `getter` and written by `setter`; the tween holds `subject`'s life
    // token (ending when it is destroyed) and targets it.
    static std::shared_ptr<Tween> Punch(const Object& subject, std::function<Vector3()> getter,
                                        std::function<void(Vector3)> setter, Vector3 punch, float duration,
                                        int vibrato = 10, float elasticity = 1.0f);
    // Shakes the local rotation about its start value: `vibrato` swings per second of `duration`, each up
    // to `strength` degrees about each axis, in directions varied by up to `randomness` degrees, shrinking
    // to nothing when `fadeOut`; harmonic swings alternate their side. Ends on the start value. Random
    // directions come from RandomSource::Current(). Defined in TweenMotions.cpp.
    static std::shared_ptr<Tween> ShakeRotation(Transform& transform, float duration, Vector3 strength,
                                                int vibrato = 10, float randomness = 90.0f,
                                                bool fadeOut = true, bool harmonic = false);
    // Moves the local position to `end` in `numJumps` arcs that rise `jumpPower` (local units) above the
    // straight way; the tween's ease applies to the whole way. Defined in TweenMotions.cpp.
    static std::shared_ptr<Tween> LocalJump(Transform& transform, Vector3 end, float jumpPower, int numJumps,
                                            float duration);
    // The sprite's alpha, its colour kept.
    static std::shared_ptr<Tween> Fade(SpriteRenderer& sprite, float to, float duration);
    // A value from `from` to `to`, handed to `onStep` each frame.
    static std::shared_ptr<Tween> Float(float from, float to, float duration,
                                        std::function<void(float)> onStep);
    // Runs `callback` after `delay` seconds (real seconds unless `ignoreTimeScale` is false).
    static std::shared_ptr<Tween> DelayedCall(float delay, std::function<void()> callback,
                                              bool ignoreTimeScale = true);

    // Any value read by `getter` and written by `setter`, from its value when the tween starts to `end`:
    // float, Vector2, Vector3 and Color. With `subject` the tween holds its life token (ending when it is
    // destroyed) and targets it; the getter and setter may then touch it. Without, they must stay valid for
    // the tween's whole life. Defined for those four types in Tweens.cpp.
    template <class T>
    static std::shared_ptr<Tween> To(std::type_identity_t<std::function<T()>> getter,
                                     std::type_identity_t<std::function<void(T)>> setter, T end,
                                     float duration);
    template <class T>
    static std::shared_ptr<Tween> To(const Object& subject, std::type_identity_t<std::function<T()>> getter,
                                     std::type_identity_t<std::function<void(T)>> setter, T end,
                                     float duration);

    // An empty sequence, playing (it waits for children until its first step).
    static std::shared_ptr<Platform::Sequence> Sequence();

    // Kills the live top-level tweens whose target is `target`; the number killed. A sequence's children
    // are not looked at: they end with their sequence.
    static int Kill(const Object* target, bool complete = false);
    // Kills the live top-level tweens tagged `id`; the number killed.
    static int KillById(const std::string& id, bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();
    // Kills every tween without completing it.
    static void KillAll();

private:
    static std::shared_ptr<Tween> Add(float duration, std::shared_ptr<ObjectLife> subject,
                                      const Object* target, std::unique_ptr<TweenDriver> driver);
    static void Track(const std::shared_ptr<Tween>& tween);
    template <class T>
    static std::shared_ptr<Tween> MakeTo(std::shared_ptr<ObjectLife> subject, const Object* target,
                                         std::function<T()> getter, std::function<void(T)> setter, T end,
                                         float duration);
};

} // namespace Platform
