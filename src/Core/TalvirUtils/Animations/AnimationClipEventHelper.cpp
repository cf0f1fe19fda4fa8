/*
 * Plays an animator state and attaches one-shot callbacks to fractions of its clip.
 * GenerateInstance finds or adds the component, plays the state and hands over to StartUp, which
 * polls frame by frame until the state is current and then calls Initialize to inject the events.
 * When the animator reaches one, ReceiveAnimationEvent passes its fraction to OnEventTrigger,
 * which looks the callback up, runs it and takes the event out. A generation counter shared by
 * these steps lets newer work displace older work still pending.
 */
#include "Core/TalvirUtils/Animations/AnimationClipEventHelper.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <utility>

namespace VIDazedize::Utils::Animations {

void AnimationClipEventHelper::GenerateInstance(const AnimationClipEventHelperDTO& dto,
                                                AnimationClipEventHelperCallback callback) {
    GenerateInstance(dto.StateName, dto.Animator, dto.Events, dto.Layer, dto.NormalizedTime,
                     dto.DestroyOnComplete, std::move(callback));
}

void AnimationClipEventHelper::GenerateInstance(std::string stateName,
                                                std::shared_ptr<Platform::Animator> animator,
                                                AnimationClipEvents events, int layer, float normalizedTime,
                                                bool destroyOnComplete,
                                                AnimationClipEventHelperCallback callback) {
    // This failure is answered at once, before the function returns; the other outcomes come from
    // StartUp.
    if (!animator || animator->IsDestroyed()) {
        CustomLogger::LogError(typeid(AnimationClipEventHelper), "No animator to play " + stateName);
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    auto& object = animator->gameObject();
    auto helper = object.GetComponent<AnimationClipEventHelper>();
    if (!helper || helper->IsDestroyed()) {
        helper = object.AddComponent<AnimationClipEventHelper>();
    }
    helper->StateName = stateName;
    helper->_destroyOnComplete = destroyOnComplete;
    // Raising the number displaces an earlier StartUp. If the first call got 1 and a second raises
    // it to 2, the first sees 2 instead of its own 1 at its next check and answers with null.
    const int generation = ++helper->_generation;
    animator->Play(stateName, layer, normalizedTime);
    StartUp(helper, generation, animator, std::move(stateName), layer, std::move(events), std::move(callback))
        .Forget();
}

// Holds only weak pointers across each wait, so a pending start-up doesn't keep the component or
// the animator alive. The other arguments are taken by value because they must outlive the
// caller's statement.
Platform::Task<> AnimationClipEventHelper::StartUp(std::weak_ptr<AnimationClipEventHelper> weakSelf,
                                                   int generation,
                                                   std::weak_ptr<Platform::Animator> weakAnimator,
                                                   std::string stateName, int layer,
                                                   AnimationClipEvents events,
                                                   AnimationClipEventHelperCallback callback) {
    auto answer = [&callback](std::shared_ptr<AnimationClipEventHelper> helper) {
        if (callback) {
            callback(std::move(helper));
        }
    };
    bool current = false;
    // A frame passes before each check, the first included, so the state requested by Play is
    // looked for from the next frame on, at most five times.
    for (int check = 0; check < StateChecks && !current; ++check) {
        try {
            co_await Platform::NextFrame();
        } catch (const Platform::OperationCanceledException&) {
            // The loop is shutting down.
            co_return;
        }
        auto self = weakSelf.lock();
        auto animator = weakAnimator.lock();
        // The routine stops with its component (or the object).
        if (!self || self->IsDestroyed() || !animator || animator->IsDestroyed()) {
            co_return;
        }
        // Checked before the animator is read, as a newer call may have played another state. The
        // component now belongs to that call, so it isn't destroyed here.
        if (self->_generation != generation) {
            answer(nullptr);
            co_return;
        }
        current = animator->GetCurrentAnimatorStateInfo(layer).IsName(stateName);
    }
    // The pointers locked in the loop ended with each pass, so they are locked again for the rest.
    auto self = weakSelf.lock();
    auto animator = weakAnimator.lock();
    if (!self || !animator) {
        co_return;
    }
    if (!current) {
        CustomLogger::LogError(
            self.get(), fmt::format("The animation state {0} doesn't exist on layer {1}", stateName, layer));
        Platform::Destroy(self);
        answer(nullptr);
        co_return;
    }
    // Only the first clip is used, so in a state that plays several the events go into that one
    // alone.
    auto clips = animator->GetCurrentAnimatorClipInfo(layer);
    if (clips.empty() || !clips.front().clip) {
        CustomLogger::LogError(
            self.get(), fmt::format("The animation state {0} on layer {1}, doesn't have any animation clips",
                                    stateName, layer));
        Platform::Destroy(self);
        answer(nullptr);
        co_return;
    }
    self->Initialize(clips.front().clip, std::move(events));
    answer(self);
}

void AnimationClipEventHelper::Initialize(std::shared_ptr<Platform::AnimationClip> clip,
                                          AnimationClipEvents events) {
    // Tells an OnEventTrigger whose callback led here that the events have been replaced, so it
    // leaves them alone.
    ++_generation;
    // Has to run before the two assignments below, since it works on the old clip with the old
    // map's fractions.
    RemoveAddedEvents();
    _clip = std::move(clip);
    _events = std::move(events);
    AddEvents();
}

void AnimationClipEventHelper::AddEvents() {
    if (_events.empty() || !_clip) {
        // Nothing to wait for: the component has no work left.
        CustomLogger::LogError(this, "No events found on initialization. Destroying this component.");
        if (!IsDestroyed()) {
            Platform::Destroy(*this);
        }
        return;
    }
    for (const auto& [normalizedTime, callback] : _events) {
        (void)callback;
        Platform::AnimationEvent event;
        // A fraction of 0.25 on a clip of 2 seconds puts the event at 0.5 seconds.
        event.time = _clip->length() * normalizedTime;
        event.functionName = EventMethodName;
        // Carries the map key itself, not a value worked back from the time, because lookup and
        // removal compare floats for exact equality.
        event.floatParameter = normalizedTime;
        _addedAnimationEvents.push_back(event);
        _clip->AddEvent(event);
    }
}

void AnimationClipEventHelper::RemoveAddedEvents() {
    // Replaced events are not "used up": no end check here.
    for (const auto& [normalizedTime, callback] : _events) {
        (void)callback;
        RemoveEventAt(normalizedTime, false);
    }
    _addedAnimationEvents.clear();
}

void AnimationClipEventHelper::RemoveEventAt(float normalizedTime, bool endCheck) {
    if (!_clip) {
        return;
    }
    // Works on a copy of the clip's list and writes the whole list back.
    auto events = _clip->events();
    std::erase_if(events, [normalizedTime](const Platform::AnimationEvent& e) {
        return e.floatParameter == normalizedTime;
    });
    // Taken before the list is moved away. It counts everything on the clip, so authored events
    // that remain also hold off the end check.
    const bool empty = events.empty();
    _clip->SetEvents(std::move(events));
    std::erase_if(_addedAnimationEvents, [normalizedTime](const Platform::AnimationEvent& e) {
        return e.floatParameter == normalizedTime;
    });
    if (empty && endCheck) {
        EndCheck();
    }
}

void AnimationClipEventHelper::EndCheck() {
    if (_destroyOnComplete && !IsDestroyed()) {
        Platform::Destroy(*this);
    }
}

// Runs the callback for one fraction at most once, then removes its event unless the callback
// brought in new ones.
void AnimationClipEventHelper::OnEventTrigger(float normalizedTime) {
    auto found = _events.find(normalizedTime);
    if (found == _events.end()) {
        CustomLogger::LogError(this, fmt::format("Event not found at {0}", normalizedTime));
        return;
    }
    // The callback is copied and its entry erased before the call, so it can replace the map
    // without destroying the function that is running, and a repeated trigger can't run it twice.
    auto callback = found->second;
    _events.erase(found);
    const int generation = _generation;
    if (callback) {
        // A standard exception is logged and goes no further, so the event is still removed below.
        try {
            callback();
        } catch (const std::exception& error) {
            CustomLogger::LogException(this, error);
        }
    }
    // A callback that started a new GenerateInstance owns the clip's events now.
    if (_generation == generation) {
        RemoveEventAt(normalizedTime, true);
    }
}

// Claims only events that carry the injected method name and answers false for others.
bool AnimationClipEventHelper::ReceiveAnimationEvent(const Platform::AnimationEvent& event) {
    if (event.functionName != EventMethodName) {
        return false;
    }
    OnEventTrigger(event.floatParameter);
    return true;
}

void AnimationClipEventHelper::OnDestroy() {
    // Only what this component put in: a shared clip keeps its authored events.
    if (_clip) {
        auto added = _addedAnimationEvents;
        auto events = _clip->events();
        // An event must match both the method name and a fraction still listed as added, so an
        // authored event with another method name stays even when its parameter is equal.
        std::erase_if(events, [&added](const Platform::AnimationEvent& e) {
            return e.functionName == EventMethodName &&
                   std::any_of(added.begin(), added.end(), [&e](const Platform::AnimationEvent& a) {
                       return a.floatParameter == e.floatParameter;
                   });
        });
        _clip->SetEvents(std::move(events));
    }
    _addedAnimationEvents.clear();
}

// Dropping the clip keeps the copy's OnDestroy from touching the clip that the original still
// uses. StateName and the destroy-on-complete flag aren't reset here; GenerateInstance sets both
// again.
void AnimationClipEventHelper::AfterClone(const Platform::CloneMap& map) {
    Component::AfterClone(map);
    _clip.reset();
    _addedAnimationEvents.clear();
    _events.clear();
    _generation = 0;
}

} // namespace VIDazedize::Utils::Animations
