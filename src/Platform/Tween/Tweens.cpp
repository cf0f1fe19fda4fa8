#include "Platform/Tween/Tweens.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Transform.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Platform {

namespace {

// Holds the live tweens of one application and steps them in its animation step.
class TweenRunner : public Object {
public:
    std::vector<std::shared_ptr<Tween>> tweens;
};

struct RunnerSlot {
    std::shared_ptr<TweenRunner> runner;
    Application* app = nullptr;
    Delegate<void()> handler;
};

RunnerSlot& Slot() {
    static RunnerSlot slot;
    return slot;
}

bool Attached(const RunnerSlot& slot, Application& app) {
    if (!slot.runner || slot.app != &app) {
        return false;
    }
    // A new application at a freed one's address has its own, empty animation step.
    for (const auto& handler : app.animationStep.GetInvocationList()) {
        if (handler == slot.handler) {
            return true;
        }
    }
    return false;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// The target angle nearest to `from` that is the same turn as `to`.
float NearestAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return from + delta;
}

} // namespace

std::shared_ptr<Tween> Tweens::Add(float duration, std::shared_ptr<ObjectLife> subject, const Object* target,
                                   std::function<void()> start, std::function<void(float)> apply) {
    auto* app = Application::TryCurrent();
    if (!app) {
        throw InvalidOperationException("Tweens need a running application.");
    }
    auto& slot = Slot();
    if (!Attached(slot, *app)) {
        slot.runner = std::make_shared<TweenRunner>();
        slot.app = app;
        std::weak_ptr<TweenRunner> weak = slot.runner;
        slot.handler = Delegate<void()>(slot.runner.get(), "Tweens.Step", [weak] {
            auto runner = weak.lock();
            if (!runner) {
                return;
            }
            float scaled = Time::deltaTime();
            float unscaled = Time::unscaledDeltaTime();
            // Tweens added by a callback start stepping next frame.
            size_t count = runner->tweens.size();
            for (size_t i = 0; i < count; ++i) {
                auto tween = runner->tweens[i];
                Console::RunLogged([&] { tween->Step(scaled, unscaled); });
            }
            std::erase_if(runner->tweens, [](const auto& tween) { return !tween->IsActive(); });
        });
        app->animationStep.Subscribe(slot.handler);
    }
    auto tween = std::make_shared<Tween>(Tween::Passkey{}, duration, std::move(subject), target,
                                         std::move(start), std::move(apply));
    slot.runner->tweens.push_back(tween);
    return tween;
}

std::shared_ptr<Tween> Tweens::LocalScale(Transform& transform, Vector3 to, float duration) {
    auto from = std::make_shared<Vector3>();
    Transform* t = &transform;
    return Add(
        duration, transform.Life(), t, [t, from] { *from = t->localScale(); },
        [t, from, to](float k) { t->SetLocalScale(Lerp(*from, to, k)); });
}

std::shared_ptr<Tween> Tweens::LocalScaleY(Transform& transform, float to, float duration) {
    auto from = std::make_shared<float>();
    Transform* t = &transform;
    return Add(
        duration, transform.Life(), t, [t, from] { *from = t->localScale().y; },
        [t, from, to](float k) {
            auto scale = t->localScale();
            scale.y = Lerp(*from, to, k);
            t->SetLocalScale(scale);
        });
}

std::shared_ptr<Tween> Tweens::LocalRotate(Transform& transform, Vector3 eulerTo, float duration,
                                           RotateMode mode) {
    struct Span {
        Vector3 from, to;
    };
    auto span = std::make_shared<Span>();
    Transform* t = &transform;
    return Add(
        duration, transform.Life(), t,
        [t, span, eulerTo, mode] {
            span->from = t->localEulerAngles();
            span->to = eulerTo;
            if (mode == RotateMode::Fast) {
                span->to = {NearestAngle(span->from.x, eulerTo.x), NearestAngle(span->from.y, eulerTo.y),
                            NearestAngle(span->from.z, eulerTo.z)};
            }
        },
        [t, span](float k) { t->SetLocalEulerAngles(Lerp(span->from, span->to, k)); });
}

std::shared_ptr<Tween> Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                                          float elasticity) {
    auto from = std::make_shared<Vector3>();
    Transform* t = &transform;
    int swings = std::max(1, vibrato);
    float back = std::clamp(elasticity, 0.0f, 1.0f);
    auto tween = Add(
        duration, transform.Life(), t, [t, from] { *from = t->localScale(); },
        [t, from, punch, swings, back](float k) {
            if (k >= 1.0f) {
                t->SetLocalScale(*from);
                return;
            }
            float wave = std::sin(k * std::numbers::pi_v<float> * static_cast<float>(swings));
            float amount = (1.0f - k) * (wave < 0.0f ? wave * back : wave);
            t->SetLocalScale(
                {from->x + punch.x * amount, from->y + punch.y * amount, from->z + punch.z * amount});
        });
    tween->SetEase(Ease::Linear);
    return tween;
}

std::shared_ptr<Tween> Tweens::Fade(SpriteRenderer& sprite, float to, float duration) {
    auto from = std::make_shared<float>();
    SpriteRenderer* s = &sprite;
    return Add(
        duration, sprite.Life(), s, [s, from] { *from = s->color().a; },
        [s, from, to](float k) { s->SetColor(s->color().WithAlpha(Lerp(*from, to, k))); });
}

std::shared_ptr<Tween> Tweens::Float(float from, float to, float duration,
                                     std::function<void(float)> onStep) {
    return Add(duration, nullptr, nullptr, nullptr,
               [from, to, onStep = std::move(onStep)](float k) { onStep(Lerp(from, to, k)); });
}

std::shared_ptr<Tween> Tweens::DelayedCall(float delay, std::function<void()> callback,
                                           bool ignoreTimeScale) {
    auto tween = Add(0.0f, nullptr, nullptr, nullptr, nullptr);
    tween->SetDelay(delay)->SetUpdate(ignoreTimeScale)->OnComplete(std::move(callback));
    return tween;
}

int Tweens::Kill(const Object* target, bool complete) {
    auto& slot = Slot();
    if (!slot.runner || !target) {
        return 0;
    }
    auto tweens = slot.runner->tweens; // a kill callback may add or kill tweens
    int killed = 0;
    for (const auto& tween : tweens) {
        if (tween->IsActive() && tween->Target() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

bool Tweens::IsTweening(const Object* target) {
    auto& slot = Slot();
    if (!slot.runner || !target) {
        return false;
    }
    for (const auto& tween : slot.runner->tweens) {
        if (tween->IsActive() && tween->Target() == target) {
            return true;
        }
    }
    return false;
}

int Tweens::ActiveCount() {
    auto& slot = Slot();
    if (!slot.runner) {
        return 0;
    }
    int count = 0;
    for (const auto& tween : slot.runner->tweens) {
        count += tween->IsActive() ? 1 : 0;
    }
    return count;
}

void Tweens::KillAll() {
    auto& slot = Slot();
    if (!slot.runner) {
        return;
    }
    auto tweens = std::move(slot.runner->tweens);
    slot.runner->tweens.clear();
    for (const auto& tween : tweens) {
        tween->Kill(false);
    }
}

} // namespace Platform
