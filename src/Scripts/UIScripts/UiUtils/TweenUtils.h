#pragma once

#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <vector>

namespace Platform {
class Object;
class Sequence;
class Transform;
class Tween;
class TweenAnimation;
namespace UI {
class CanvasGroup;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Utils {

// Operations over groups of authored tween animations (TweenAnimation components): play, reverse, rewind,
// jump to the end, time them and wait for a tween. Stateless; main thread only. Absent animations in a
// group are skipped; the tweens stay owned by their animations.
class TweenUtils {
public:
    using Animations = std::vector<std::shared_ptr<Platform::TweenAnimation>>;

    // Makes each tween when it has none (or always with reInit), then plays it.
    static void PlayAllAnimationsInArray(const Animations* animations, bool reInit);
    // Kills every tween that targets each animation that has one, completing them first when asked.
    static void KillAllAnimationsInArray(const Animations* animations, bool complete);
    // Restarts each tween, jumps it to its end and plays it backwards.
    static void PlayAllAnimationsInReverse(const Animations* animations, bool reInit);
    // The largest duration + delay; 0 for none.
    static float GetLongestAnimationDuration(const Animations& animations);
    static int GetLongestAnimationDurationMilliseconds(const Animations& animations);
    // The tween of the animation with the largest duration + delay (the first on ties, the first animation's
    // when none is above 0). Callers pass a non-empty group.
    static std::shared_ptr<Platform::Tween> GetLongestTween(const Animations& animations);
    // Each tween restarted and paused: the start state shows.
    static void RewindAllAnimations(const Animations* animations);
    // Each tween restarted and completed: the end state shows.
    static void GoToAnimationsEnd(const Animations* animations);
    static void SetAllTweenTargets(const Animations& animations, const Platform::Transform& targetObject);
    static float DurationWithDelay(const Platform::TweenAnimation& animation);
    static float DurationWithDelay(const Platform::Tween& tween, bool includeLoops);
    // A new paused sequence with each animation's tween at its animation's delay.
    static std::shared_ptr<Platform::Sequence> CreateSequenceFromTweens(const Animations& animations);
    // Completes when the tween is no longer active or is complete; checks the token each frame.
    static Platform::Task<> AsyncWaitForCompletion(std::shared_ptr<Platform::Tween> tween,
                                                   Platform::CancellationToken token);
    // Fades the group's alpha to `alpha` over `seconds`, the tween targeting `target` (so killing the
    // target's tweens stops it) and ending with the group.
    static std::shared_ptr<Platform::Tween> FadeGroup(const std::shared_ptr<Platform::UI::CanvasGroup>& group,
                                                      float alpha, float seconds,
                                                      const Platform::Object* target);
};

} // namespace ZiBPlatform::UI::Utils
