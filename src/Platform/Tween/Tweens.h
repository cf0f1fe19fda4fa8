#pragma once

#include "Platform/Runtime/Vector3.h"
#include "Platform/Tween/Tween.h"

#include <functional>
#include <memory>

namespace Platform {

class Transform;
class SpriteRenderer;

enum class RotateMode {
    Fast,          // the shortest way to the target angles
    FastBeyond360, // the angles as given: (0, 0, 360) from (0, 0, 0) is a full turn
};

// The tween factories and the runner that advances every live tween in the animation step of the current
// application (attached on first use; a new application gets a fresh runner). Main thread only. Start
// values are read when a tween's delay is over, end values are exact at completion.
class Tweens {
public:
    static std::shared_ptr<Tween> LocalScale(Transform& transform, Vector3 to, float duration);
    static std::shared_ptr<Tween> LocalScaleY(Transform& transform, float to, float duration);
    static std::shared_ptr<Tween> LocalRotate(Transform& transform, Vector3 eulerTo, float duration,
                                              RotateMode mode = RotateMode::Fast);
    // Swings the scale about its start value by up to `punch`, `vibrato` times, back to the start at the end;
    // elasticity 0..1 scales the swings back past the start.
    static std::shared_ptr<Tween> PunchScale(Transform& transform, Vector3 punch, float duration,
                                             int vibrato = 10, float elasticity = 1.0f);
    // The sprite's alpha, its colour kept.
    static std::shared_ptr<Tween> Fade(SpriteRenderer& sprite, float to, float duration);
    // A value from `from` to `to`, handed to `onStep` each frame.
    static std::shared_ptr<Tween> Float(float from, float to, float duration,
                                        std::function<void(float)> onStep);
    // Runs `callback` after `delay` seconds (real seconds unless `ignoreTimeScale` is false).
    static std::shared_ptr<Tween> DelayedCall(float delay, std::function<void()> callback,
                                              bool ignoreTimeScale = true);

    // Kills the live tweens whose target is `target`; the number killed.
    static int Kill(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();
    // Kills every tween without completing it.
    static void KillAll();

private:
    static std::shared_ptr<Tween> Add(float duration, std::shared_ptr<ObjectLife> subject,
                                      const Object* target, std::function<void()> start,
                                      std::function<void(float)> apply);
};

} // namespace Platform
