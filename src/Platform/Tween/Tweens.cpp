/*
 * Makes tweens and steps them once a frame. The factories wrap getters, setters or plain functions
 * in a driver and hand it to Add, which builds the tween and has Track put it in the list of the
 * one program-wide slot. Track also hooks a handler into the current application's animation step
 * if none is there; that handler steps the list, then drops ended and nested tweens. The kill and
 * query functions work on the same list and leave nested tweens to their sequence. Nothing here
 * locks, so all of it belongs on the main thread.
 */
#include "Platform/Tween/Tweens.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TweenDriver.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

namespace Platform {

namespace {

// Holds the live tweens of one application and steps them in its animation step.
class TweenRunner : public Object {
public:
    // In order of creation, which is also the order of stepping. Ended and nested tweens stay in
    // it until the sweep after the next step, so readers must test IsActive and IsNested
    // themselves.
    std::vector<std::shared_ptr<Tween>> tweens;
};

// `app` serves only to compare addresses and is not dereferenced through the slot. `handler` is
// kept so that Attached can look for it in the application's step.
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
    // The address is compared first because it is cheap; the search through the handlers below
    // settles the case where it matches.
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

// The target angle nearest to `from` that is the same turn as `to`.
float NearestAngle(float from, float to) {
    // fmod keeps the sign of the difference, so delta lies between -360 and 360 and one correction
    // is enough. From 350 to 10 the difference is -340, which becomes 20, and the result is 370: a
    // turn of 20 degrees forwards. The result may therefore lie outside 0 to 360.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return from + delta;
}

// Swings a vector about its start value and settles back on it.
std::unique_ptr<TweenDriver> PunchDriver(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                         Vector3 punch, int vibrato, float elasticity) {
    // Written by the start function and read by the apply function, which share it through this
    // pointer.
    auto from = std::make_shared<Vector3>();
    // Counts half waves over the whole tween, whatever its duration.
    int swings = std::max(1, vibrato);
    // The share of each swing to the opposite side that is kept: 0 never crosses the start value,
    // 1 swings equally both ways before the decay.
    float back = std::clamp(elasticity, 0.0f, 1.0f);
    return std::make_unique<FunctionDriver>(
        [getter, from] { *from = getter(); },
        [setter = std::move(setter), from, punch, swings, back](float k) {
            // Writes the stored start value itself at both ends, so repeated punches do not let
            // the value drift.
            if (k >= 1.0f || k <= 0.0f) {
                setter(*from);
                return;
            }
            // With 10 swings and elasticity 0.5, k = 0.15 gives the sine of 1.5 pi, which is -1.
            // Halved and scaled by the remaining 0.85, it moves the value by -0.425 times the
            // punch.
            float wave = std::sin(k * std::numbers::pi_v<float> * static_cast<float>(swings));
            float amount = (1.0f - k) * (wave < 0.0f ? wave * back : wave);
            setter(*from + punch * amount);
        });
}

} // namespace

void Tweens::Track(const std::shared_ptr<Tween>& tween) {
    auto* app = Application::TryCurrent();
    if (!app) {
        // Thrown before the slot is touched, so the tweens already listed stay as they were.
        throw InvalidOperationException("Tweens need a running application.");
    }
    auto& slot = Slot();
    if (!Attached(slot, *app)) {
        // Takes the place of an earlier application's runner; the slot's hold on the old list goes
        // with it.
        slot.runner = std::make_shared<TweenRunner>();
        slot.app = app;
        // The handler must not own the runner: one left behind in an old application then finds
        // nothing to lock and returns.
        std::weak_ptr<TweenRunner> weak = slot.runner;
        slot.handler = Delegate<void()>(slot.runner.get(), "Tweens.Step", [weak] {
            auto runner = weak.lock();
            if (!runner) {
                return;
            }
            // Both deltas are read once, so all tweens of a frame advance by the same time.
            float scaled = Time::deltaTime();
            float unscaled = Time::unscaledDeltaTime();
            // Tweens added by a callback start stepping next frame; tweens taken into a sequence are its own.
            size_t count = runner->tweens.size();
            for (size_t i = 0; i < count; ++i) {
                // A copy, not a reference: a callback that makes a tween can make the list grow
                // and move its elements, and the copy also keeps this tween alive while it steps.
                auto tween = runner->tweens[i];
                if (!tween->IsNested()) {
                    Console::RunLogged([&] { tween->Step(scaled, unscaled); });
                }
            }
            // Removal waits until the loop is over, because removing inside it would shift the
            // entries still to be stepped. A nested tween loses only the list's reference; its
            // sequence holds it.
            std::erase_if(runner->tweens,
                          [](const auto& tween) { return !tween->IsActive() || tween->IsNested(); });
        });
        app->animationStep.Subscribe(slot.handler);
    }
    slot.runner->tweens.push_back(tween);
}

// `subject` is the life token that ends the tween, `target` only the identity for searches;
// free-standing tweens pass null for both. The constructor is public so that make_shared can reach
// it, and the Passkey keeps others from calling it.
std::shared_ptr<Tween> Tweens::Add(float duration, std::shared_ptr<ObjectLife> subject, const Object* target,
                                   std::unique_ptr<TweenDriver> driver) {
    auto tween =
        std::make_shared<Tween>(Tween::Passkey{}, duration, std::move(subject), target, std::move(driver));
    Track(tween);
    return tween;
}

// The sequence is listed like any other tween. Children were listed when they were made, and are
// skipped and swept out once the sequence has taken them. The full name Platform::Sequence is
// needed because this method hides the class name.
std::shared_ptr<Platform::Sequence> Tweens::Sequence() {
    auto sequence = std::make_shared<Platform::Sequence>(Tween::Passkey{});
    sequence->SetEase(Ease::Linear);
    Track(sequence);
    return sequence;
}

template <class T>
std::shared_ptr<Tween> Tweens::MakeTo(std::shared_ptr<ObjectLife> subject, const Object* target,
                                      std::function<T()> getter, std::function<void(T)> setter, T end,
                                      float duration) {
    return Add(duration, std::move(subject), target,
               std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end));
}

// type_identity_t keeps the two functions out of type deduction, so T comes from `end` alone and
// lambdas convert by themselves. With no life token here, whatever the functions capture must
// outlive the tween.
template <class T>
std::shared_ptr<Tween> Tweens::To(std::type_identity_t<std::function<T()>> getter,
                                  std::type_identity_t<std::function<void(T)>> setter, T end,
                                  float duration) {
    return MakeTo<T>(nullptr, nullptr, std::move(getter), std::move(setter), end, duration);
}

// The subject's life token ends the tween with it, and its address becomes the identity for kills.
template <class T>
std::shared_ptr<Tween> Tweens::To(const Object& subject, std::type_identity_t<std::function<T()>> getter,
                                  std::type_identity_t<std::function<void(T)>> setter, T end,
                                  float duration) {
    return MakeTo<T>(subject.Life(), &subject, std::move(getter), std::move(setter), end, duration);
}

// The template bodies live in this file, so other files can link only against the types listed
// here. A new value type needs a line for each of the two overloads.
template std::shared_ptr<Tween> Tweens::To<float>(std::function<float()>, std::function<void(float)>, float,
                                                  float);
template std::shared_ptr<Tween> Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>,
                                                    Vector2, float);
template std::shared_ptr<Tween> Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>,
                                                    Vector3, float);
template std::shared_ptr<Tween> Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color,
                                                  float);
template std::shared_ptr<Tween> Tweens::To<float>(const Object&, std::function<float()>,
                                                  std::function<void(float)>, float, float);
template std::shared_ptr<Tween> Tweens::To<Vector2>(const Object&, std::function<Vector2()>,
                                                    std::function<void(Vector2)>, Vector2, float);
template std::shared_ptr<Tween> Tweens::To<Vector3>(const Object&, std::function<Vector3()>,
                                                    std::function<void(Vector3)>, Vector3, float);
template std::shared_ptr<Tween> Tweens::To<Color>(const Object&, std::function<Color()>,
                                                  std::function<void(Color)>, Color, float);

// The functions hold a raw pointer, which is sound because the tween checks the life token passed
// beside it before it calls its driver. The factories below for transforms and sprites follow the
// same pattern.
std::shared_ptr<Tween> Tweens::LocalScale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return MakeTo<Vector3>(
        transform.Life(), t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
        duration);
}

std::shared_ptr<Tween> Tweens::LocalScaleY(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return MakeTo<float>(
        transform.Life(), t, [t] { return t->localScale().y; },
        [t](float y) {
            // Reads the whole scale again on each write, so changes made to x and z in the
            // meantime are kept.
            auto scale = t->localScale();
            scale.y = y;
            t->SetLocalScale(scale);
        },
        to, duration);
}

std::shared_ptr<Tween> Tweens::LocalMove(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return MakeTo<Vector3>(
        transform.Life(), t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
        to, duration);
}

std::shared_ptr<Tween> Tweens::LocalRotate(Transform& transform, Vector3 eulerTo, float duration,
                                           RotateMode mode) {
    Transform* t = &transform;
    // Stays empty for the other modes, which run through the plain numbers: 0 to 720 makes two
    // full turns. Under Fast the same end value is no turn at all, as 720 reduces to 0.
    std::function<Vector3(Vector3, Vector3)> adjust;
    if (mode == RotateMode::Fast) {
        adjust = [](Vector3 from, Vector3 to) {
            return Vector3{NearestAngle(from.x, to.x), NearestAngle(from.y, to.y),
                           NearestAngle(from.z, to.z)};
        };
    }
    return Add(duration, transform.Life(), t,
               std::make_unique<ValueDriver<Vector3>>([t] { return t->localEulerAngles(); },
                                                      [t](Vector3 v) { t->SetLocalEulerAngles(v); }, eulerTo,
                                                      std::move(adjust)));
}

std::shared_ptr<Tween> Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                                          float elasticity) {
    Transform* t = &transform;
    auto tween = Add(duration, transform.Life(), t,
                     PunchDriver([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                                 punch, vibrato, elasticity));
    // The driver already shapes the swing and its decay; the default OutQuad would squeeze the
    // swings together at the start.
    tween->SetEase(Ease::Linear);
    return tween;
}

std::shared_ptr<Tween> Tweens::PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato,
                                             float elasticity) {
    Transform* t = &transform;
    // The punch is added to the angles as plain numbers, without the nearest-turn adjustment of
    // LocalRotate.
    auto tween = Add(duration, transform.Life(), t,
                     PunchDriver([t] { return t->localEulerAngles(); },
                                 [t](Vector3 v) { t->SetLocalEulerAngles(v); }, punch, vibrato, elasticity));
    tween->SetEase(Ease::Linear);
    return tween;
}

// The subject gives only the life token and the identity. What moves is up to the two functions,
// and what they reach must live as long as the subject does.
std::shared_ptr<Tween> Tweens::Punch(const Object& subject, std::function<Vector3()> getter,
                                     std::function<void(Vector3)> setter, Vector3 punch, float duration,
                                     int vibrato, float elasticity) {
    auto tween = Add(duration, subject.Life(), &subject,
                     PunchDriver(std::move(getter), std::move(setter), punch, vibrato, elasticity));
    tween->SetEase(Ease::Linear);
    return tween;
}

std::shared_ptr<Tween> Tweens::Fade(SpriteRenderer& sprite, float to, float duration) {
    SpriteRenderer* s = &sprite;
    // Only alpha is animated: each write takes the sprite's current colour, so a colour change
    // made during the fade is kept.
    return MakeTo<float>(
        sprite.Life(), s, [s] { return s->color().a; },
        [s](float a) { s->SetColor(s->color().WithAlpha(a)); }, to, duration);
}

std::shared_ptr<Tween> Tweens::Float(float from, float to, float duration,
                                     std::function<void(float)> onStep) {
    // There is no start function because both ends are given. SetRelative and From have no effect
    // on such a tween, and `onStep` must be set, as it is called without a check.
    return Add(duration, nullptr, nullptr,
               std::make_unique<FunctionDriver>(nullptr, [from, to, onStep = std::move(onStep)](float k) {
                   // From 10 to 20, eased progress of 0.5 reports 15.
                   onStep(from + (to - from) * k);
               }));
}

std::shared_ptr<Tween> Tweens::DelayedCall(float delay, std::function<void()> callback,
                                           bool ignoreTimeScale) {
    // An empty tween of zero length with no driver: once the delay is over it completes at once,
    // and that runs the callback. Killing it earlier without `complete` drops the call. It has no
    // target, so Kill finds it only after SetTarget on the returned tween.
    auto tween = Add(0.0f, nullptr, nullptr, nullptr);
    tween->SetDelay(delay)->SetUpdate(ignoreTimeScale)->OnComplete(std::move(callback));
    return tween;
}

namespace {

// Kills the live top-level tweens that match, all taken before any is killed: a kill callback may add or
// kill tweens, and so call this again. Each depth of such calls keeps its list between calls (a deque keeps
// the outer depths' lists in place), so a kill allocates nothing once warm. Main thread only.
template <class Match>
int KillMatching(Match match, bool complete) {
    // Each matcher type gets its own copy of these statics, so Kill and KillById keep separate
    // lists and depths.
    static std::deque<std::vector<std::shared_ptr<Tween>>> lists;
    static std::size_t depth = 0;
    // Depth rises by one per nested call, so one new list at a time is enough. The first call
    // works on list 0, and a call made from one of its kill callbacks on list 1.
    if (lists.size() <= depth) {
        lists.emplace_back();
    }
    auto& found = lists[depth];
    // A destructor does the cleanup so that the depth is restored even when a kill throws.
    struct Leave {
        std::vector<std::shared_ptr<Tween>>& found;
        std::size_t& depth;
        // The killed tweens may be freed now.
        ~Leave() {
            // Cleared while the depth still counts this call: if freeing a tween leads to another
            // kill, that one works on a different list.
            found.clear();
            --depth;
        }
    } leave{found, ++depth};
    found.clear();
    auto& slot = Slot();
    if (slot.runner) {
        // Only collects; killing in this loop could let a callback change the list while it is
        // being walked.
        for (const auto& tween : slot.runner->tweens) {
            if (tween->IsActive() && !tween->IsNested() && match(*tween)) {
                found.push_back(tween);
            }
        }
    }
    int killed = 0;
    for (const auto& tween : found) {
        // Asked again because the callback of an earlier kill may have ended this one already; it
        // is then not counted.
        if (tween->IsActive()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

} // namespace

int Tweens::Kill(const Object* target, bool complete) {
    // Free-standing tweens have a null target, so without this check a null argument would kill
    // all of them.
    if (!target) {
        return 0;
    }
    return KillMatching([target](const Tween& tween) { return tween.Target() == target; }, complete);
}

int Tweens::KillById(const std::string& id, bool complete) {
    // Tweens without a tag have an empty id, so an empty argument would match every one of them.
    if (id.empty()) {
        return 0;
    }
    return KillMatching([&id](const Tween& tween) { return tween.Id() == id; }, complete);
}

bool Tweens::IsTweening(const Object* target) {
    auto& slot = Slot();
    if (!slot.runner || !target) {
        return false;
    }
    // Paused tweens count too, as IsActive turns false only when a tween has ended.
    return std::any_of(slot.runner->tweens.begin(), slot.runner->tweens.end(), [target](const auto& tween) {
        return tween->IsActive() && !tween->IsNested() && tween->Target() == target;
    });
}

int Tweens::ActiveCount() {
    auto& slot = Slot();
    if (!slot.runner) {
        return 0;
    }
    // A sequence counts as one, however many children it holds.
    return static_cast<int>(
        std::count_if(slot.runner->tweens.begin(), slot.runner->tweens.end(),
                      [](const auto& tween) { return tween->IsActive() && !tween->IsNested(); }));
}

void Tweens::KillAll() {
    auto& slot = Slot();
    if (!slot.runner) {
        return;
    }
    // The list is taken out first, so tweens made by a kill callback go into the emptied list and
    // are not killed by this call.
    auto tweens = std::move(slot.runner->tweens);
    slot.runner->tweens.clear();
    for (const auto& tween : tweens) {
        // A nested child is killed by its sequence, so only the list's reference to it is dropped
        // here.
        if (!tween->IsNested()) {
            tween->Kill(false);
        }
    }
}

} // namespace Platform
