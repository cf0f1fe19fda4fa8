#pragma once

#include "Core/TalvirUtils/AsyncComponent.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tween/TweenAnimation.h"

#include <memory>
#include <vector>

namespace VIDazedize::UI::Utils {

// The In and Out animations of a screen, popup or toast: the authored tween components of its template,
// listed by kind. Plays all tweens of one kind together and tells how long that takes. Main thread only.
class UIElementAnimations : public VIDazedize::Utils::AsyncComponent {
public:
    enum class Types { In = 0, Out = 1 };

    struct UIElementAnimation {
        Types Type = Types::In;
        std::shared_ptr<Platform::TweenAnimation> Animation;

        float Duration() const { return Animation ? Animation->duration : 0.0f; }
        float DurationWithDelay() const { return Animation ? Animation->duration + Animation->delay : 0.0f; }
    };

    // Set on the template, before the object wakes.
    void AddAnimation(Types type, std::shared_ptr<Platform::TweenAnimation> animation) {
        _animations.push_back({type, std::move(animation)});
    }
    bool _doNotAwait = false;

    const std::vector<UIElementAnimation>& Animations() const noexcept { return _animations; }

    // Plays every tween of that kind from its start, after jumping all tweens to their end; ends when they
    // are expected to be done. Never throws: a cancellation or error ends it with IsAnimationPlaying false.
    Platform::Task<> PlayAnimations(Types type);

    bool HasAnimation(Types type) const;
    // The longest entry of that kind, in seconds; a kind without entries is the caller's error (throws).
    float GetAnimationDuration(Types type, bool includeDelay) const;
    int GetAnimationDurationMilliseconds(Types type, bool includeDelay) const;
    // Whole milliseconds until the playing animation should end; 0 when none plays.
    int TimeRemaining() const;

    bool IsAnimationPlaying() const noexcept { return _isAnimationPlaying; }
    // The longest entry of the kind last played, until its tween completes.
    const UIElementAnimation* AnimationPlaying() const noexcept { return _animationPlaying; }

    std::string TypeName() const override { return "VIDazedize.UI.Utils.UIElementAnimations"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTweenCreated(std::shared_ptr<Platform::Tween> tween);
    void CompleteLoading();
    const UIElementAnimation* Longest(Types type) const;
    static Platform::Task<> Play(std::shared_ptr<UIElementAnimations> self, Types type);

    std::vector<UIElementAnimation> _animations;
    bool _isAnimationPlaying = false;
    const UIElementAnimation* _animationPlaying = nullptr;
    Platform::TaskCompletionSource<bool> _tweensLoading;
    size_t _tweensCreated = 0;
    Platform::DateTime _animationEndTime;
};

} // namespace VIDazedize::UI::Utils
