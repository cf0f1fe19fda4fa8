/*
 * Applies one tween operation to each animation of a group, and adds timing, sequencing, waiting
 * and fading helpers. Only the play and reverse calls create tweens, through TweenOf; the other
 * group operations skip animations that have none yet, so they have an effect only after creation.
 * Durations of a group are read from the authored duration and delay, so they can be asked for
 * before a tween exists.
 */
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"

#include <algorithm>

namespace ZiBPlatform::UI::Utils {

namespace {

std::shared_ptr<Platform::Tween> TweenOf(Platform::TweenAnimation& animation, bool reInit) {
    if (!animation.GetTween() || reInit) {
        animation.CreateTween();
    }
    // Fetched again after creation, and it may still be null, which is why callers test the
    // result.
    return animation.GetTween();
}

} // namespace

void TweenUtils::PlayAllAnimationsInArray(const Animations* animations, bool reInit) {
    if (!animations) {
        return;
    }
    for (const auto& animation : *animations) {
        if (!animation) {
            continue;
        }
        if (auto tween = TweenOf(*animation, reInit)) {
            tween->Play();
        }
    }
}

void TweenUtils::KillAllAnimationsInArray(const Animations* animations, bool complete) {
    if (!animations) {
        return;
    }
    for (const auto& animation : *animations) {
        if (animation && animation->GetTween()) {
            // Tweens are looked up by target, with the animation component as the key, not by the
            // tween found above. One whose target was changed through SetAllTweenTargets no longer
            // matches that key.
            Platform::Tweens::Kill(animation.get(), complete);
        }
    }
}

void TweenUtils::PlayAllAnimationsInReverse(const Animations* animations, bool reInit) {
    if (!animations) {
        return;
    }
    for (const auto& animation : *animations) {
        if (!animation) {
            continue;
        }
        if (auto tween = TweenOf(*animation, reInit)) {
            // The order matters: the restart brings the tween into a known state, completing it
            // moves it to the end, and only from there does playing backwards cover the full
            // length.
            tween->Restart(true);
            tween->Complete();
            tween->PlayBackwards();
        }
    }
}

float TweenUtils::DurationWithDelay(const Platform::TweenAnimation& animation) {
    // Uses the authored values and counts a single pass; the overload for a live tween can include
    // its loops.
    return animation.duration + animation.delay;
}

float TweenUtils::DurationWithDelay(const Platform::Tween& tween, bool includeLoops) {
    return tween.Duration(includeLoops) + tween.Delay();
}

float TweenUtils::GetLongestAnimationDuration(const Animations& animations) {
    // Starting from 0 makes an empty group, or one of null entries, last 0.
    float longest = 0.0f;
    for (const auto& animation : animations) {
        if (animation) {
            longest = std::max(longest, DurationWithDelay(*animation));
        }
    }
    return longest;
}

int TweenUtils::GetLongestAnimationDurationMilliseconds(const Animations& animations) {
    // Fractions of a millisecond are cut off. A duration of 0.75 with a delay of 0.5 gives 1250.
    return static_cast<int>(GetLongestAnimationDuration(animations) * 1000.0f);
}

std::shared_ptr<Platform::Tween> TweenUtils::GetLongestTween(const Animations& animations) {
    // The first entry serves as the fallback below, so a group that starts with a null entry
    // yields null even if later entries are set.
    if (animations.empty() || !animations.front()) {
        return nullptr;
    }
    const Platform::TweenAnimation* longest = animations.front().get();
    float best = 0.0f;
    for (const auto& animation : animations) {
        // The strict comparison keeps the earlier one on a tie: 0.5 + 0.25 and 0.25 + 0.5 are both
        // 0.75, so the first wins.
        if (animation && DurationWithDelay(*animation) > best) {
            best = DurationWithDelay(*animation);
            longest = animation.get();
        }
    }
    // Null when the chosen animation has not had its tween created yet.
    return longest->GetTween();
}

void TweenUtils::RewindAllAnimations(const Animations* animations) {
    if (!animations) {
        return;
    }
    for (const auto& animation : *animations) {
        if (animation && animation->GetTween()) {
            animation->GetTween()->Restart(true);
            // The restart sets the tween running, so it has to be paused afterwards to hold the
            // start state.
            animation->GetTween()->Pause();
        }
    }
}

void TweenUtils::GoToAnimationsEnd(const Animations* animations) {
    if (!animations) {
        return;
    }
    for (const auto& animation : *animations) {
        if (animation && animation->GetTween()) {
            animation->GetTween()->Restart(true);
            animation->GetTween()->Complete();
        }
    }
}

void TweenUtils::SetAllTweenTargets(const Animations& animations, const Platform::Transform& targetObject) {
    for (const auto& animation : animations) {
        if (animation && animation->GetTween()) {
            animation->GetTween()->SetTarget(&targetObject);
        }
    }
}

std::shared_ptr<Platform::Sequence> TweenUtils::CreateSequenceFromTweens(const Animations& animations) {
    auto sequence = Platform::Tweens::Sequence();
    // Paused before anything is inserted, so the caller decides when playback starts.
    sequence->Pause();
    for (const auto& animation : animations) {
        if (animation && animation->GetTween()) {
            sequence->Insert(animation->delay, animation->GetTween());
        }
    }
    return sequence;
}

Platform::Task<> TweenUtils::AsyncWaitForCompletion(std::shared_ptr<Platform::Tween> tween,
                                                    Platform::CancellationToken token) {
    // A missing or inactive tween counts as finished, and the token isn't looked at in that case.
    if (!tween || !tween->IsActive()) {
        co_return;
    }
    // Activity is tested before completion on each pass, since a tween can be killed while this
    // waits; a killed one ends the wait normally, without an exception.
    while (tween->IsActive() && !tween->IsComplete()) {
        auto frame = Platform::NextFrame();
        co_await frame;
        // Checked right after the frame, so a cancellation wins even if the tween finished during
        // that same frame.
        if (token.IsCancellationRequested()) {
            throw Platform::OperationCanceledException();
        }
    }
}

std::shared_ptr<Platform::Tween>
TweenUtils::FadeGroup(const std::shared_ptr<Platform::UI::CanvasGroup>& group, float alpha, float seconds,
                      const Platform::Object* target) {
    // The callbacks hold the group weakly, so a running fade doesn't keep it alive. Once it is
    // gone, reads give 0 and writes do nothing. The group must not be null on entry, as it is
    // dereferenced just below.
    std::weak_ptr<Platform::UI::CanvasGroup> weak = group;
    auto tween = Platform::Tweens::To<float>(
        *group,
        [weak] {
            auto g = weak.lock();
            return g ? g->alpha() : 0.0f;
        },
        [weak](float a) {
            if (auto g = weak.lock()) {
                g->SetAlpha(a);
            }
        },
        alpha, seconds);
    tween->SetTarget(target);
    return tween;
}

} // namespace ZiBPlatform::UI::Utils
