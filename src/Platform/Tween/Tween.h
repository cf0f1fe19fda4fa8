#pragma once

#include "Platform/Runtime/Object.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tween/Ease.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;
class Sequence;
class TweenDriver;
class Tweens;

enum class LoopType {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every second loop runs back from the end to the start
    Incremental, // each loop goes on from where the last one ended by the same change (plain tweens only)
};

// One running animation, made by the factories of `Tweens` and advanced once a frame in the loop's
// animation step (after LateUpdate). Main thread only.
//
// Ownership: the tween runner holds every live top-level tween; callers may keep the shared pointer to
// configure, control, kill or await it. A tween in a sequence is held and driven by that sequence alone.
// A tween never keeps what it animates alive: it holds the animated object's life token and ends (killed,
// not completed) once that object is destroyed, and likewise when its linked scene object is destroyed.
//
// Timeline: the delay comes once, before the first loop; Duration is one loop; loops -1 repeat for ever.
// A finished tween completes (OnComplete, awaiters resumed) and, with auto-kill (the default), is killed
// (OnKill) in the same step; without auto-kill it stays, paused at its end, to be rewound or played back.
// Start values are read when the delay is first over and kept by Restart and Rewind.
//
// Setters return the tween so they chain; configure a tween in the frame it is made, and before adding it
// to a sequence. Control calls (Play, Pause, Restart, Rewind, Complete, Kill) on a tween inside a sequence do
// nothing: the sequence drives it. Running tweens allocate nothing per frame once made.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    std::shared_ptr<Tween> SetDelay(float seconds);
    // Ignored by sequences, which run their own timeline straight and leave easing to their children.
    std::shared_ptr<Tween> SetEase(Ease ease);
    // Counts unscaled time: the tween runs on while the game's time scale is 0. A sequence's children follow
    // the sequence.
    std::shared_ptr<Tween> SetUpdate(bool ignoreTimeScale);
    // The identity `Tweens::Kill(target)` finds it by (its animated object unless set). Never dereferenced.
    std::shared_ptr<Tween> SetTarget(const Object* target);
    // The tag `Tweens::KillById` finds it by.
    std::shared_ptr<Tween> SetId(std::string id);
    // Killed when that scene object is destroyed.
    std::shared_ptr<Tween> SetLink(const SceneObject& sceneObject);
    // loops: 1 plays once, -1 for ever (as 1 once inside a sequence); 0 counts as 1. Incremental on a
    // sequence loops as Restart.
    std::shared_ptr<Tween> SetLoops(int loops, LoopType loopType = LoopType::Restart);
    std::shared_ptr<Tween> SetAutoKill(bool autoKill);
    // The end value is an offset from the start value.
    std::shared_ptr<Tween> SetRelative(bool relative = true);
    // Plays from the given value to the current one: the target jumps to the given value now (an offset from
    // the current one when relative). Only for tweens with an end value (the `To` kinds, scale, move,
    // rotation, fade); others log a warning and stay as they are.
    std::shared_ptr<Tween> From(bool relative = false);
    std::shared_ptr<Tween> OnComplete(Callback callback);
    std::shared_ptr<Tween> OnKill(Callback callback);
    std::shared_ptr<Tween> OnUpdate(Callback callback);

    // --- control (no effect once killed)
    void Play();
    void Pause();
    void PlayForward();
    // Runs back towards the start; reaching it pauses the tween there (it is not killed).
    void PlayBackwards();
    // Back to the start and playing forwards; with `includeDelay` the delay runs again.
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // Jumps to the end of its last loop, running on the way the callbacks of a sequence it has not yet
    // passed, and completes. No effect on endless tweens.
    void Complete();
    // Ends the tween; with `complete` it first completes (see Complete). A sequence kills its children.
    void Kill(bool complete = false);

    // --- state
    bool IsActive() const noexcept { return !_ended; }
    // Reached the end of its last loop (and not rewound since).
    bool IsComplete() const noexcept { return _completed; }
    bool IsPlaying() const noexcept { return !_ended && _playing; }
    bool IsBackwards() const noexcept { return _backwards; }
    bool IsNested() const noexcept { return _nested; }
    // One loop, or every loop (infinity for endless tweens).
    float Duration(bool includeLoops = false) const noexcept;
    float Delay() const noexcept { return _delay; }
    int Loops() const noexcept { return _loops; }
    Platform::LoopType GetLoopType() const noexcept { return _loopType; }
    Platform::Ease GetEase() const noexcept { return _ease; }
    const Object* Target() const noexcept { return _target; }
    const std::string& Id() const noexcept { return _id; }
    int CompletedLoops() const noexcept;
    // Seconds played, without the delay: in the current loop, or over all loops.
    float Elapsed(bool includeLoops = true) const noexcept;
    // How far it has got, 0 to 1, without the delay: over all loops, or in the current loop. Endless tweens
    // answer for the current loop either way.
    float ElapsedPercentage(bool includeLoops = true) const noexcept;

    // Completes when the tween completes; ends as cancelled when it is killed without completing. A
    // cancelled token kills the tween (one inside a sequence ends only with its sequence).
    Task<> ToTask(CancellationToken token = {});

protected:
    struct Passkey {};
    friend class Tweens;
    friend class Sequence;

public:
    // Made by `Tweens` only (the key is not to be had elsewhere).
    Tween(Passkey, float duration, std::shared_ptr<ObjectLife> subject, const Object* target,
          std::unique_ptr<TweenDriver> driver);

protected:
    // Moves the timeline from `from` to `to` (seconds without the delay) and shows the result; `forward`
    // says which way it moves, `callbacks` whether passing callbacks and children's completions run.
    virtual void Render(double from, double to, bool forward, bool callbacks);
    virtual void KillChildren() {}
    virtual void ReleaseChildren() {}

    // The loop index and the position in that loop of a timeline position.
    void LoopAt(double position, int& loop, double& inLoop) const noexcept;
    double FullDuration() const noexcept;
    bool SubjectGone() const;

    float _duration;
    bool _started = false; // start values read; a sequence is closed to new children

private:
    class CallGuard;

    // One frame; false once the tween has ended.
    bool Step(float scaledDelta, float unscaledDelta);
    // Moves to a timeline position and notes completion.
    void MoveTo(double position, bool forward, bool callbacks);
    // Driven by a sequence: shows the child at its own timeline position.
    void RenderNested(double position, bool forward, bool callbacks);
    void ReachEnd(bool callbacks);
    void Finish();
    void Release();

    float _delay = 0;
    float _delayElapsed = 0;
    double _position = 0; // timeline seconds without the delay, 0 .. Duration(true)
    int _loops = 1;
    Platform::LoopType _loopType = Platform::LoopType::Restart;
    Platform::Ease _ease = Platform::Ease::OutQuad;
    bool _ignoreTimeScale = false;
    bool _autoKill = true;
    bool _relative = false;
    bool _playing = true;
    bool _backwards = false;
    bool _ended = false;
    bool _completed = false;
    bool _nested = false;
    std::shared_ptr<ObjectLife> _subject; // what it animates; null for free-standing tweens
    std::shared_ptr<ObjectLife> _link;
    const Object* _target;
    std::string _id;
    std::unique_ptr<TweenDriver> _driver;
    Callback _onComplete;
    Callback _onKill;
    Callback _onUpdate;
    std::optional<TaskCompletionSource<>> _completion;
    CancellationTokenRegistration _cancellation;
    int _calling = 0; // depth of calls into callbacks, the driver and children
};

// A tween that holds timed children (tweens, callbacks and empty intervals) on one timeline and drives
// them: a child runs only inside its sequence, from its place plus its own delay. Going forwards the
// children are shown in the order they were added, going back in the reverse order; a callback runs each
// time the playing timeline passes it, either way, and a jump (Complete) runs those it passes. Loops, yoyo,
// delay, backwards play and time scale apply to the whole sequence. Add children before the sequence first
// plays (or is completed); later additions are refused with an error log. Made by `Tweens::Sequence()`,
// playing at once unless paused.
class Sequence final : public Tween {
public:
    // At the end of the sequence.
    std::shared_ptr<Sequence> Append(const std::shared_ptr<Tween>& tween);
    // At the place of the child, callback or interval added last.
    std::shared_ptr<Sequence> Join(const std::shared_ptr<Tween>& tween);
    // At `at` seconds from the sequence's start.
    std::shared_ptr<Sequence> Insert(float at, const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    std::shared_ptr<Sequence> PrependInterval(float seconds);
    std::shared_ptr<Sequence> AppendCallback(Callback callback);
    std::shared_ptr<Sequence> InsertCallback(float at, Callback callback);

    Sequence(Passkey);

protected:
    void Render(double from, double to, bool forward, bool callbacks) override;
    void KillChildren() override;
    void ReleaseChildren() override;

private:
    struct Entry {
        double start = 0; // in the sequence
        double span = 0;  // the child's delay and all its loops; 0 for callbacks
        std::shared_ptr<Tween> tween;
        Callback callback;
    };

    bool CanAdd(const char* operation) const;
    void Place(double at, const std::shared_ptr<Tween>& tween);
    // Shows the children for a move inside one loop from `a` to `b`; a < 0 stands for before the start.
    void MoveLocal(double a, double b, bool callbacks);

    std::vector<Entry> _entries;
    double _lastStart = 0;
    int _loop = 0;        // the loop shown
    double _local = -1.0; // the position shown in it, -1 before the start
};

} // namespace Platform
