/*
 * Plays the In or Out tweens of a UI element together and reports how long that takes. Awake
 * settles the list of entries and subscribes to their tween creation; the last awaited creation
 * event runs CompleteLoading, which releases a play waiting on _tweensLoading. The play then jumps
 * the tweens to their end, restarts those of the wanted kind and waits out the computed time.
 * _animationPlaying points into _animations, so that list must keep its elements in place once
 * loading is complete.
 */
#include "Core/UI/Animations/UIElementAnimations.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace VIDazedize::UI::Utils {

using Platform::TweenAnimation;

void UIElementAnimations::Awake() {
    AsyncComponent::Awake();
    // From the last entry to the first, so that entries added for a shared object are not walked again.
    for (size_t i = _animations.size(); i-- > 0;) {
        if (!_animations[i].Animation) {
            _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        try {
            auto object = _animations[i].Animation->gameObjectPtr();
            if (!object) {
                continue;
            }
            auto onObject = object->GetComponents<TweenAnimation>();
            const Types type = _animations[i].Type;
            // The object's first tween component is skipped and the rest join under the same kind:
            // one entry on an object with three tweens becomes three entries.
            for (size_t k = 1; k < onObject.size(); ++k) {
                _animations.push_back({type, onObject[k]});
            }
        } catch (const std::exception& error) {
            VIDazedize::Utils::CustomLogger::LogException(this, error);
        }
    }
    // With no entries no creation event would arrive, and a play would wait on _tweensLoading
    // until the element is destroyed.
    if (_animations.empty()) {
        CompleteLoading();
        return;
    }
    // Subscribing comes after the list is final, because OnTweenCreated compares its count with
    // the list's size.
    for (const auto& entry : _animations) {
        entry.Animation->SubscribeTweenCreated(
            Platform::Event<std::shared_ptr<Platform::Tween>>::Handler::Bind(
                this, &UIElementAnimations::OnTweenCreated));
    }
}

void UIElementAnimations::OnDestroy() {
    AsyncComponent::OnDestroy();
    // A play still waiting for the tweens ends with the element.
    _tweensLoading.TrySetCanceled();
}

void UIElementAnimations::OnTweenCreated(std::shared_ptr<Platform::Tween> tween) {
    (void)tween;
    // Equality makes this complete once: with three entries the third event finishes the loading
    // and a fourth changes nothing.
    if (++_tweensCreated == _animations.size()) {
        CompleteLoading();
    }
}

void UIElementAnimations::CompleteLoading() {
    for (Types type : {Types::In, Types::Out}) {
        const auto* longest = Longest(type);
        if (!longest) {
            continue;
        }
        const auto& tween = longest->Animation->GetTween();
        if (!tween) {
            continue;
        }
        // The callback holds a raw this, so it checks the life object before it touches a member;
        // a tween may complete after the component is gone.
        std::weak_ptr<Platform::ObjectLife> life = Life();
        tween->OnComplete([this, life] {
            auto alive = life.lock();
            if (alive && !alive->IsFreed()) {
                _animationPlaying = nullptr;
            }
        });
    }
    // Done last, so that a play released here finds the callbacks already attached.
    _tweensLoading.TrySetResult(true);
}

// Compares durations without their delay; on a tie the earlier entry stays. Gives null when the
// kind has no entry with an animation.
const UIElementAnimations::UIElementAnimation* UIElementAnimations::Longest(Types type) const {
    const UIElementAnimation* longest = nullptr;
    for (const auto& entry : _animations) {
        if (entry.Type != type || !entry.Animation) {
            continue;
        }
        if (!longest || entry.Duration() > longest->Duration()) {
            longest = &entry;
        }
    }
    return longest;
}

bool UIElementAnimations::HasAnimation(Types type) const {
    return std::any_of(_animations.begin(), _animations.end(),
                       [type](const UIElementAnimation& entry) { return entry.Type == type; });
}

// An entry without an animation counts as 0 seconds but still as found, just as HasAnimation sees
// it, so asking HasAnimation first avoids the exception.
float UIElementAnimations::GetAnimationDuration(Types type, bool includeDelay) const {
    bool found = false;
    float longest = 0.0f;
    for (const auto& entry : _animations) {
        if (entry.Type != type) {
            continue;
        }
        const float duration = includeDelay ? entry.DurationWithDelay() : entry.Duration();
        longest = found ? std::max(longest, duration) : duration;
        found = true;
    }
    if (!found) {
        throw std::invalid_argument("no animation of that kind");
    }
    return longest;
}

int UIElementAnimations::GetAnimationDurationMilliseconds(Types type, bool includeDelay) const {
    // The fraction is cut off, not rounded: 0.0625 s is 62.5 ms and gives 62.
    return static_cast<int>(GetAnimationDuration(type, includeDelay) * 1000.0f);
}

int UIElementAnimations::TimeRemaining() const {
    if (!_isAnimationPlaying) {
        return 0;
    }
    const double left = (_animationEndTime - Platform::DateTime::UtcNow()).TotalMilliseconds();
    // The end time can pass while the flag is still set, so a negative rest is reported as 0.
    return left <= 0.0 ? 0 : static_cast<int>(left);
}

Platform::Task<> UIElementAnimations::PlayAnimations(Types type) {
    return Play(std::static_pointer_cast<UIElementAnimations>(SharedFromThis()), type);
}

// The coroutine holds self by value, so the object stays in memory across the waits even if its
// other owners let go of it.
Platform::Task<> UIElementAnimations::Play(std::shared_ptr<UIElementAnimations> self, Types type) {
    self->_isAnimationPlaying = true;
    try {
        auto destroyed = self->CustomDestroyCancellationToken();
        auto loading = self->_tweensLoading.Task();
        co_await loading;

        // Read before the tweens are completed below, since that moves them to their end. It stays
        // 1, the full time, when no earlier animation is under way.
        float progress = 1.0f;
        if (self->_animationPlaying && self->_animationPlaying->Animation) {
            if (const auto& playing = self->_animationPlaying->Animation->GetTween()) {
                progress = playing->ElapsedPercentage(true);
            }
        }
        for (const auto& entry : self->_animations) {
            if (entry.Animation && entry.Animation->GetTween()) {
                entry.Animation->GetTween()->Complete();
            }
        }
        self->_animationPlaying = self->Longest(type);

        float longest = 0.0f;
        for (const auto& entry : self->_animations) {
            if (entry.Type == type) {
                longest = std::max(longest, entry.DurationWithDelay());
            }
        }
        const int full = static_cast<int>(longest * 1000.0f);
        // Interrupting a play shortens the wait of the next: a longest entry of 0.5 s gives 500
        // ms, and with progress 0.5 the wait is 250 ms.
        const int expected = static_cast<int>(static_cast<float>(full) * progress);
        self->_animationEndTime = Platform::DateTime::UtcNow().AddMilliseconds(expected);

        if (type == Types::Out && !self->_doNotAwait) {
            self->_animationEndTime = Platform::DateTime::UtcNow().AddMilliseconds(50);
            // This pause comes on top of the expected time, so an Out play with 250 ms expected
            // ends after about 300 ms.
            auto pause = Platform::Delay(0.05, Platform::TimeBase::Realtime, destroyed);
            co_await pause;
        }
        for (const auto& entry : self->_animations) {
            if (entry.Type == type && entry.Animation && entry.Animation->GetTween()) {
                entry.Animation->GetTween()->Restart(true);
            }
        }
        auto wait = Platform::Delay(expected / 1000.0, Platform::TimeBase::Realtime, destroyed);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        VIDazedize::Utils::CustomLogger::LogException(self.get(), error);
    }
    // Reached after a cancellation and after a logged error too, so a play that breaks off does
    // not leave the flag set.
    self->_isAnimationPlaying = false;
}

} // namespace VIDazedize::UI::Utils
