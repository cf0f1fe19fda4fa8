/*
 * Advances values along a timeline of delay, loops and easing, and lets a sequence drive other
 * tweens on its own timeline. Step turns a time delta into a new _position, which counts played
 * time over all loops without the delay; MoveTo stores it, calls Render and detects the end.
 * ReachEnd marks completion, and Finish ends the tween for good; either can settle the task handed
 * out by ToTask. A sequence has its own Render, which moves its children, and these then ignore
 * their own playback controls.
 */
#include "Platform/Tween/Tween.h"

#include "Platform/Console/Console.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/TweenDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

// Keeps what a tween calls alive while the call runs: a kill from inside a callback or a setter lets go of
// the callbacks, the driver and the children only once the outermost call has returned.
class Tween::CallGuard {
public:
    // Holds a plain reference, so the tween must be kept alive by others. MoveTo and Finish
    // declare their shared pointer before the guard, so the guard is destroyed first and Release
    // still has a tween to work on.
    explicit CallGuard(Tween& tween) : _tween(tween) { ++_tween._calling; }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;
    ~CallGuard() {
        // Guards nest: when MoveTo calls ReachEnd and that calls Finish, the count goes to 3, and
        // only MoveTo's guard brings it back to 0 and releases.
        if (--_tween._calling == 0 && _tween._ended) {
            _tween.Release();
        }
    }

private:
    Tween& _tween;
};

Tween::Tween(Passkey, float duration, std::shared_ptr<ObjectLife> subject, const Object* target,
             std::unique_ptr<TweenDriver> driver)
    : _duration(std::max(0.0f, duration)), _subject(std::move(subject)), _target(target),
      _driver(std::move(driver)) {}

Tween::~Tween() = default;

std::shared_ptr<Tween> Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::SetEase(Platform::Ease ease) {
    _ease = ease;
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::SetUpdate(bool ignoreTimeScale) {
    _ignoreTimeScale = ignoreTimeScale;
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::SetTarget(const Object* target) {
    _target = target;
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::SetId(std::string id) {
    _id = std::move(id);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::SetLink(const SceneObject& sceneObject) {
    _link = sceneObject.Life();
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::SetLoops(int loops, Platform::LoopType loopType) {
    // Any negative count means endless and is stored as -1; 0 becomes 1, so a tween plays at least
    // once.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = loopType;
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::SetRelative(bool relative) {
    _relative = relative;
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::From(bool relative) {
    // A sequence is built without a driver, so it ends up here too. A refusal only logs, and the
    // chain goes on with the tween unchanged.
    if (_ended || _started || !_driver || SubjectGone()) {
        Console::LogWarning("From needs a live tween that has not started yet.");
    } else if (!_driver->From(relative)) {
        Console::LogWarning("This kind of tween has no end value to play from.");
    }
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::OnComplete(Callback callback) {
    _onComplete = std::move(callback);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::OnKill(Callback callback) {
    _onKill = std::move(callback);
    return shared_from_this();
}
std::shared_ptr<Tween> Tween::OnUpdate(Callback callback) {
    _onUpdate = std::move(callback);
    return shared_from_this();
}

// --- control

void Tween::Play() {
    if (!_ended && !_nested) {
        // There must be something left to play in the current direction: a tween at 0 does not
        // start backwards, and a completed one does not start forwards.
        _playing = _backwards ? _position > 0.0 : !_completed;
    }
}
void Tween::Pause() {
    if (!_nested) {
        _playing = false;
    }
}
void Tween::PlayForward() {
    if (!_ended && !_nested) {
        _backwards = false;
        _playing = !_completed;
    }
}
void Tween::PlayBackwards() {
    if (!_ended && !_nested) {
        _backwards = true;
        _playing = _position > 0.0;
    }
}
void Tween::Restart(bool includeDelay) {
    if (_ended || _nested) {
        return;
    }
    Rewind(includeDelay);
    // Rewind applies the start value, and code run by that may kill the tween.
    if (_ended) {
        return;
    }
    _backwards = false;
    _playing = true;
}
void Tween::Rewind(bool includeDelay) {
    if (_ended || _nested) {
        return;
    }
    auto self = shared_from_this();
    _playing = false;
    if (includeDelay) {
        _delayElapsed = 0;
    }
    // A tween that never rendered has nothing to put back, and rendering it now would start its
    // driver too early.
    if (_started) {
        MoveTo(0.0, false, false);
    }
    _position = 0.0;
    _completed = false;
}
void Tween::Complete() {
    // An endless tween has no end to jump to, and a completed one must not run its callbacks
    // twice.
    if (_ended || _nested || _loops < 0 || _completed) {
        return;
    }
    auto self = shared_from_this();
    _delayElapsed = _delay;
    MoveTo(FullDuration(), true, true);
}
void Tween::Kill(bool complete) {
    if (_ended) {
        return;
    }
    if (_nested) {
        Console::LogWarning("A tween inside a sequence ends with its sequence; kill the sequence instead.");
        return;
    }
    auto self = shared_from_this();
    // Complete may already have finished an auto-kill tween; the Finish below then returns at
    // once.
    if (complete && !SubjectGone()) {
        Complete();
    }
    Finish();
}

// --- state

double Tween::FullDuration() const noexcept {
    return _loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(_duration) * _loops;
}
float Tween::Duration(bool includeLoops) const noexcept {
    return includeLoops ? static_cast<float>(FullDuration()) : _duration;
}
void Tween::LoopAt(double position, int& loop, double& inLoop) const noexcept {
    if (_duration <= 0.0f) {
        loop = 0;
        inLoop = 0.0;
        return;
    }
    double d = _duration;
    double index = std::floor(position / d);
    // Without this cap the very end would count as the start of one loop too many. With a duration
    // of 2 and 3 loops, position 6 gives index 3, capped to 2, and inLoop 6 - 4 = 2. An inner
    // boundary belongs to the next loop: position 4 gives loop 2 and inLoop 0.
    if (_loops > 0) {
        index = std::min(index, static_cast<double>(_loops - 1));
    }
    index = std::clamp(index, 0.0, static_cast<double>(std::numeric_limits<int>::max()));
    loop = static_cast<int>(index);
    inLoop = std::clamp(position - index * d, 0.0, d);
}
int Tween::CompletedLoops() const noexcept {
    // LoopAt stops at the last loop's index, one short of the count, so a completed tween answers
    // with the count itself.
    if (_completed && _loops > 0) {
        return _loops;
    }
    int loop = 0;
    double inLoop = 0.0;
    LoopAt(_position, loop, inLoop);
    return loop;
}
float Tween::Elapsed(bool includeLoops) const noexcept {
    if (includeLoops) {
        return static_cast<float>(_position);
    }
    int loop = 0;
    double inLoop = 0.0;
    LoopAt(_position, loop, inLoop);
    return static_cast<float>(inLoop);
}
float Tween::ElapsedPercentage(bool includeLoops) const noexcept {
    // A tween of no length has no fraction to divide out; it is either done or not.
    if (_duration <= 0.0f) {
        return _completed ? 1.0f : 0.0f;
    }
    if (includeLoops && _loops > 0) {
        return static_cast<float>(std::clamp(_position / FullDuration(), 0.0, 1.0));
    }
    int loop = 0;
    double inLoop = 0.0;
    LoopAt(_position, loop, inLoop);
    return static_cast<float>(inLoop / _duration);
}

bool Tween::SubjectGone() const {
    return (_subject && _subject->IsDestroyed()) || (_link && _link->IsDestroyed());
}

// --- the timeline

bool Tween::Step(float scaledDelta, float unscaledDelta) {
    if (_ended) {
        return false;
    }
    // Checked before _playing, so that a paused tween also ends when its subject or linked object
    // is destroyed.
    if (SubjectGone()) {
        Finish();
        return false;
    }
    if (!_playing) {
        return true;
    }
    double delta = _ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (_backwards) {
        double position = std::max(0.0, _position - delta);
        MoveTo(position, false, true);
        // Arriving at the start only stops the tween; it stays alive whatever _autoKill says.
        // Playing backwards never touches the delay either.
        if (!_ended && position <= 0.0) {
            _playing = false;
        }
        return !_ended;
    }
    if (_delayElapsed < _delay) {
        _delayElapsed += static_cast<float>(delta);
        if (_delayElapsed < _delay) {
            return true;
        }
        // What is left of the step after the delay is played at once: with a delay of 0.5, 0.4 of
        // it elapsed and a step of 0.25, the tween moves by 0.15.
        delta = _delayElapsed - _delay;
        _delayElapsed = _delay;
    }
    MoveTo(std::min(FullDuration(), _position + delta), true, true);
    return !_ended;
}

void Tween::MoveTo(double position, bool forward, bool callbacks) {
    auto self = shared_from_this(); // a callback may drop the last outside reference
    CallGuard guard(*this);
    double from = _position;
    _position = position;
    // Moving back reopens the tween, so reaching the end again completes it again.
    if (!forward) {
        _completed = false;
    }
    Render(from, position, forward, callbacks);
    if (_ended) {
        return;
    }
    if (callbacks && _onUpdate) {
        Console::RunLogged(_onUpdate);
    }
    // Rendering or the update callback may have ended or completed the tween, so both flags are
    // read again here. The update callback runs before the completion callback.
    if (!_ended && forward && !_completed && position >= FullDuration()) {
        ReachEnd(callbacks);
    }
}

void Tween::RenderNested(double position, bool forward, bool callbacks) {
    if (!_ended) {
        MoveTo(position, forward, callbacks);
    }
}

void Tween::Render(double, double to, bool forward, bool) {
    if (!_driver || SubjectGone()) {
        return;
    }
    // The driver starts at the first render, not at creation, so the delay has passed by then and
    // _relative has its final value.
    if (!_started) {
        _started = true;
        _driver->Start(_relative);
    }
    int loop = 0;
    // With no length there is no fraction, so the direction decides: forward shows the end value,
    // backward the start value.
    float t = forward ? 1.0f : 0.0f;
    if (_duration > 0.0f) {
        double inLoop = 0.0;
        LoopAt(to, loop, inLoop);
        t = static_cast<float>(inLoop / _duration);
    }
    // Odd loops run in reverse, and mirroring before the easing makes them retrace the same eased
    // path: a quarter into loop 1, t is 0.75.
    if (_loopType == Platform::LoopType::Yoyo && loop % 2 == 1) {
        t = 1.0f - t;
    }
    float k = Evaluate(_ease, t);
    if (_loopType == Platform::LoopType::Incremental) {
        // Each loop goes on from where the one before ended: halfway through loop 2 of a linear
        // tween, k is 2.5.
        k += static_cast<float>(loop);
    }
    _driver->Apply(k);
}

void Tween::ReachEnd(bool callbacks) {
    CallGuard guard(*this);
    _completed = true;
    if (!_nested) {
        _playing = false;
    }
    if (callbacks && _onComplete) {
        Console::RunLogged(_onComplete);
    }
    if (_ended) {
        return;
    }
    // Finish settles the task itself, and as _completed is set by now, with a result instead of a
    // cancellation.
    if (!_nested && _autoKill) {
        Finish();
        return;
    }
    if (_completion) {
        // A tween that is kept settles its task here, as Finish may come much later. The member is
        // cleared first, so nothing run by the result can settle it a second time.
        auto completion = std::move(*_completion);
        _completion.reset();
        completion.TrySetResult();
    }
}

void Tween::Finish() {
    if (_ended) {
        return;
    }
    auto self = shared_from_this();
    CallGuard guard(*this);
    // Set before anything below calls out, so a kill from a child's or this tween's OnKill returns
    // at once.
    _ended = true;
    _playing = false;
    _cancellation.Dispose();
    KillChildren();
    if (_onKill) {
        Console::RunLogged(_onKill);
    }
    if (_completion) {
        auto completion = std::move(*_completion);
        _completion.reset();
        // _completed tells the two endings apart: reaching the end or Kill(true) gives a result,
        // and a kill on the way gives a cancellation.
        if (_completed) {
            completion.TrySetResult();
        } else {
            completion.TrySetCanceled();
        }
    }
}

void Tween::Release() {
    // Let go of whatever the callbacks and the driver hold, outside every call of them.
    auto driver = std::move(_driver);
    auto onComplete = std::move(_onComplete);
    auto onKill = std::move(_onKill);
    auto onUpdate = std::move(_onUpdate);
    // Emptied explicitly, since a moved-from callback need not be empty. The locals die on return,
    // when the members no longer refer to what is being destroyed.
    _onComplete = nullptr;
    _onKill = nullptr;
    _onUpdate = nullptr;
    ReleaseChildren();
}

Task<> Tween::ToTask(CancellationToken token) {
    // Nothing more will settle a new completion here, so the answer is a task that is already
    // settled.
    if (_ended || _completed) {
        TaskCompletionSource<> done;
        if (_completed) {
            done.TrySetResult();
        } else {
            done.TrySetCanceled();
        }
        return done.Task();
    }
    if (!_completion) {
        _completion.emplace();
    }
    // Taken before the token is looked at, because Kill may settle the completion and reset the
    // member.
    auto task = _completion->Task();
    if (token.CanBeCanceled()) {
        if (token.IsCancellationRequested()) {
            Kill(false);
        } else {
            // A weak pointer, so that a waiting token does not keep the tween alive.
            std::weak_ptr<Tween> weak = weak_from_this();
            _cancellation = token.Register([weak] {
                if (auto tween = weak.lock()) {
                    tween->Kill(false);
                }
            });
        }
    }
    return task;
}

// --- sequences

Sequence::Sequence(Passkey key) : Tween(key, 0.0f, nullptr, nullptr, nullptr) {}

bool Sequence::CanAdd(const char* operation) const {
    // Children are fixed from the first render on, which lets MoveLocal hold references into
    // _entries while callbacks run.
    if (_ended || _started) {
        Console::LogError(std::string(operation) +
                          ": a sequence takes children only before it first plays, while it lives.");
        return false;
    }
    return true;
}

void Sequence::Place(double at, const std::shared_ptr<Tween>& tween) {
    if (!CanAdd("Sequence")) {
        return;
    }
    if (!tween || !tween->IsActive() || tween->_nested || tween.get() == this) {
        Console::LogError("Sequence: a child must be a live tween that is in no sequence yet.");
        return;
    }
    at = std::max(0.0, at);
    tween->_nested = true;
    tween->_playing = true;
    tween->_backwards = false;
    tween->_position = 0.0;
    tween->_delayElapsed = 0.0f;
    // An endless child would make the sequence's own duration infinite, so it plays once.
    if (tween->_loops < 0) {
        tween->_loops = 1;
    }
    // The span includes the child's delay. Appending a tween of 2 and one of 1, then joining one
    // of 3, gives starts 0, 2 and 2 and a duration of max(3, 2 + 3) = 5.
    double span = tween->_delay + tween->FullDuration();
    _entries.push_back({at, span, tween, nullptr});
    _lastStart = at;
    _duration = std::max(_duration, static_cast<float>(at + span));
}

std::shared_ptr<Sequence> Sequence::Append(const std::shared_ptr<Tween>& tween) {
    Place(_duration, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
std::shared_ptr<Sequence> Sequence::Join(const std::shared_ptr<Tween>& tween) {
    Place(_lastStart, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
std::shared_ptr<Sequence> Sequence::Insert(float at, const std::shared_ptr<Tween>& tween) {
    Place(at, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    if (CanAdd("AppendInterval")) {
        // A Join after this begins together with the gap, not after it.
        _lastStart = _duration;
        _duration += std::max(0.0f, seconds);
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
std::shared_ptr<Sequence> Sequence::PrependInterval(float seconds) {
    if (CanAdd("PrependInterval")) {
        float shift = std::max(0.0f, seconds);
        for (auto& entry : _entries) {
            // Entries keep their distances: starts of 0 and 2 become 1 and 3 for an interval of 1.
            entry.start += shift;
        }
        _lastStart = 0.0;
        _duration += shift;
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
std::shared_ptr<Sequence> Sequence::AppendCallback(Callback callback) {
    return InsertCallback(_duration, std::move(callback));
}
std::shared_ptr<Sequence> Sequence::InsertCallback(float at, Callback callback) {
    if (CanAdd("InsertCallback") && callback) {
        double start = std::max(0.0f, at);
        _entries.push_back({start, 0.0, nullptr, std::move(callback)});
        _lastStart = start;
        // A callback has no span, but one placed beyond the end still lengthens the sequence up to
        // it.
        _duration = std::max(_duration, static_cast<float>(start));
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

// Moves the entries from local time a to b within a single loop. Entries are visited in the order
// they were added, whatever their start times, and backwards in the opposite order, so that of two
// children driving the same value the earlier added one is applied last. A kill from a callback
// stops the walk.
void Sequence::MoveLocal(double a, double b, bool callbacks) {
    bool forward = b >= a;
    size_t count = _entries.size();
    for (size_t n = 0; n < count && !_ended; ++n) {
        const Entry& entry = _entries[forward ? n : count - 1 - n];
        double end = entry.start + entry.span;
        if (forward) {
            // Reached by b, and not already passed at a (a < 0: nothing passed yet).
            if (entry.start > b || (a >= 0.0 && end <= a)) {
                continue;
            }
            if (entry.callback) {
                if (callbacks) {
                    Console::RunLogged(entry.callback);
                }
                continue;
            }
            double local = b - entry.start - entry.tween->_delay;
            if (local < 0.0) {
                continue; // still in its delay
            }
            // Capped at the child's length, so a step that jumps past its end still lands on the
            // end and completes it.
            entry.tween->RenderNested(std::min(local, entry.tween->FullDuration()), true, callbacks);
        } else {
            // Passed on the way back from a to b.
            if (entry.start >= a || (entry.span > 0.0 ? end <= b : end < b)) {
                continue;
            }
            if (entry.callback) {
                if (callbacks) {
                    Console::RunLogged(entry.callback);
                }
                continue;
            }
            // A child that never rendered has no start value to go back to, and rendering it would
            // start its driver.
            if (!entry.tween->_started) {
                continue;
            }
            double local =
                std::clamp(b - entry.start - entry.tween->_delay, 0.0, entry.tween->FullDuration());
            entry.tween->RenderNested(local, false, callbacks);
        }
    }
    _local = b;
}

// Uses neither the sequence's ease nor incremental loops: any loop type but Yoyo starts over.
// _loop and _local remember where the children stand, and this brings them to the new position.
void Sequence::Render(double, double to, bool forward, bool callbacks) {
    _started = true;
    double d = _duration;
    bool yoyo = GetLoopType() == Platform::LoopType::Yoyo;
    int loop = 0;
    double inLoop = 0.0;
    LoopAt(to, loop, inLoop);
    if (forward) {
        // Loops crossed in one step are played out one by one, so no child's end or callback is
        // lost. With a duration of 2, going from 1.5 to 2.5 moves the children from 1.5 to 2,
        // resets them silently and moves them on to 0.5.
        while (_loop < loop && !_ended) {
            bool mirrored = yoyo && _loop % 2 == 1;
            MoveLocal(_local, mirrored ? 0.0 : d, callbacks);
            ++_loop;
            if (!yoyo && !_ended) {
                // A new loop shows the children's start values, then plays them again.
                MoveLocal(std::numeric_limits<double>::infinity(), 0.0, false);
                // A local time below 0 means nothing is passed yet, so entries at 0 play again in
                // the new loop.
                _local = -1.0;
            }
        }
    } else {
        while (_loop > loop && !_ended) {
            bool mirrored = yoyo && _loop % 2 == 1;
            MoveLocal(_local, mirrored ? d : 0.0, callbacks);
            --_loop;
            if (!yoyo && !_ended) {
                // Going back enters the earlier loop at its end, so the children are first set to
                // their end values without callbacks.
                MoveLocal(-1.0, d, false);
            }
        }
    }
    if (_ended) {
        return;
    }
    bool mirrored = yoyo && loop % 2 == 1;
    // Odd yoyo loops run the children's time down: with a duration of 2, 0.5 into loop 1 is local
    // time 1.5.
    double target = mirrored ? d - inLoop : inLoop;
    if (!forward && target <= 0.0 && to <= 0.0 && _local < 0.0) {
        return; // already before the start
    }
    MoveLocal(_local, target, callbacks);
    if (!forward && to <= 0.0) {
        _local = -1.0; // back before the start: the callbacks at 0 run again on the next play
    }
}

void Sequence::KillChildren() {
    for (size_t n = 0; n < _entries.size(); ++n) {
        if (auto& tween = _entries[n].tween) {
            // Finish is called directly because Kill refuses a nested tween. This runs before the
            // sequence's own OnKill, so the children's OnKill callbacks come first.
            tween->Finish();
        }
    }
}

void Sequence::ReleaseChildren() {
    // The entries die with this local on return, after the member is already empty.
    auto entries = std::move(_entries);
    _entries.clear();
}

} // namespace Platform
