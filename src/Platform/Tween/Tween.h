#pragma once

#include "Platform/Runtime/Object.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tween/Ease.h"

#include <functional>
#include <memory>
#include <optional>

namespace Platform {

class SceneObject;
class Tweens;

// One running property animation, made by the factories of `Tweens` and advanced once a frame in the
// loop's animation step (after LateUpdate). Main thread only.
//
// Ownership: the tween runner holds every live tween; callers may keep the shared pointer to configure,
// kill or await it. A tween never keeps what it animates alive: it holds the animated object's life token
// and ends (killed, not completed) once that object is destroyed, and likewise when its linked scene
// object is destroyed. Setters return the tween so they chain; call them in the frame the tween is made.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    std::shared_ptr<Tween> SetDelay(float seconds);
    std::shared_ptr<Tween> SetEase(Ease ease);
    // Counts unscaled time: the tween runs on while the game's time scale is 0.
    std::shared_ptr<Tween> SetUpdate(bool ignoreTimeScale);
    // The identity `Tweens::Kill(target)` finds it by (its animated object unless set).
    std::shared_ptr<Tween> SetTarget(const Object* target);
    // Killed when that scene object is destroyed.
    std::shared_ptr<Tween> SetLink(const SceneObject& sceneObject);
    std::shared_ptr<Tween> OnComplete(Callback callback);
    std::shared_ptr<Tween> OnKill(Callback callback);
    std::shared_ptr<Tween> OnUpdate(Callback callback);

    // Ends the tween; with `complete` it first jumps to its end value and runs its completion.
    void Kill(bool complete = false);

    bool IsActive() const noexcept { return !_ended; }
    bool IsComplete() const noexcept { return _completed; }
    float Duration() const noexcept { return _duration; }
    float Delay() const noexcept { return _delay; }
    Platform::Ease GetEase() const noexcept { return _ease; }
    const Object* Target() const noexcept { return _target; }

    // Completes when the tween completes; ends as cancelled when it is killed without completing. A
    // cancelled token kills the tween.
    Task<> ToTask(CancellationToken token = {});

private:
    friend class Tweens;
    struct Passkey {};

public:
    // The value step takes the eased fraction; `start` reads the start values when the delay is over.
    Tween(Passkey, float duration, std::shared_ptr<ObjectLife> subject, const Object* target,
          std::function<void()> start, std::function<void(float)> apply);

private:
    // One frame; false once the tween has ended.
    bool Step(float scaledDelta, float unscaledDelta);
    bool SubjectGone() const;
    void Finish(bool completed);

    float _duration;
    float _delay = 0;
    float _elapsed = 0;
    Platform::Ease _ease = Platform::Ease::OutQuad;
    bool _ignoreTimeScale = false;
    bool _started = false;
    bool _ended = false;
    bool _completed = false;
    std::shared_ptr<ObjectLife> _subject; // what it animates; null for free-standing tweens
    std::shared_ptr<ObjectLife> _link;
    const Object* _target;
    std::function<void()> _start;
    std::function<void(float)> _apply;
    Callback _onComplete;
    Callback _onKill;
    Callback _onUpdate;
    std::optional<TaskCompletionSource<>> _completion;
    CancellationTokenRegistration _cancellation;
};

} // namespace Platform
