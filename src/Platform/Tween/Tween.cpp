#include "Platform/Tween/Tween.h"

#include "Platform/Console/Console.h"
#include "Platform/Scene/SceneObject.h"

#include <algorithm>

namespace Platform {

Tween::Tween(Passkey, float duration, std::shared_ptr<ObjectLife> subject, const Object* target,
             std::function<void()> start, std::function<void(float)> apply)
    : _duration(std::max(0.0f, duration)), _subject(std::move(subject)), _target(target),
      _start(std::move(start)), _apply(std::move(apply)) {}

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
std::shared_ptr<Tween> Tween::SetLink(const SceneObject& sceneObject) {
    _link = sceneObject.Life();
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

bool Tween::SubjectGone() const {
    return (_subject && _subject->IsDestroyed()) || (_link && _link->IsDestroyed());
}

bool Tween::Step(float scaledDelta, float unscaledDelta) {
    if (_ended) {
        return false;
    }
    if (SubjectGone()) {
        Finish(false);
        return false;
    }
    _elapsed += _ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (_elapsed < _delay) {
        return true;
    }
    auto self = shared_from_this(); // a callback may drop the last outside reference
    if (!_started) {
        _started = true;
        if (_start) {
            _start();
        }
    }
    float t = _duration <= 0.0f ? 1.0f : std::min(1.0f, (_elapsed - _delay) / _duration);
    if (_apply) {
        _apply(t >= 1.0f ? 1.0f : Evaluate(_ease, t));
    }
    if (_onUpdate) {
        _onUpdate();
    }
    if (t >= 1.0f && !_ended) {
        Finish(true);
    }
    return !_ended;
}

void Tween::Kill(bool complete) {
    if (_ended) {
        return;
    }
    if (complete && !SubjectGone()) {
        if (!_started) {
            _started = true;
            if (_start) {
                _start();
            }
        }
        if (_apply) {
            _apply(1.0f);
        }
    }
    Finish(complete);
}

void Tween::Finish(bool completed) {
    if (_ended) {
        return;
    }
    auto self = shared_from_this();
    _ended = true;
    _completed = completed;
    _cancellation.Dispose();
    if (completed && _onComplete) {
        Console::RunLogged(_onComplete);
    }
    if (_onKill) {
        Console::RunLogged(_onKill);
    }
    if (_completion) {
        if (completed) {
            _completion->TrySetResult();
        } else {
            _completion->TrySetCanceled();
        }
    }
    // Let go of whatever the callbacks hold.
    _start = nullptr;
    _apply = nullptr;
    _onComplete = nullptr;
    _onKill = nullptr;
    _onUpdate = nullptr;
}

Task<> Tween::ToTask(CancellationToken token) {
    if (!_completion) {
        _completion.emplace();
        if (_ended) {
            if (_completed) {
                _completion->TrySetResult();
            } else {
                _completion->TrySetCanceled();
            }
        }
    }
    if (token.CanBeCanceled() && !_ended) {
        if (token.IsCancellationRequested()) {
            Kill(false);
        } else {
            std::weak_ptr<Tween> weak = weak_from_this();
            _cancellation = token.Register([weak] {
                if (auto tween = weak.lock()) {
                    tween->Kill(false);
                }
            });
        }
    }
    return _completion->Task();
}

} // namespace Platform
