/*
 * Turns elapsed time into calls on event receivers. OnEnable hooks OnAnimationStep to the
 * application's animation step; it picks the clock and calls Advance, which moves each layer's
 * time, has DueEvents copy out the events crossed and hands them to Dispatch. Play only writes a
 * layer's pending fields, which Advance takes over at its start, so both queries read `current`
 * and `time` unchanged until then. As receivers may destroy the animator on the way, Advance
 * checks a life handle before each layer and Dispatch before each event.
 */
#include "Platform/Animation/Animator.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Scene/SceneObject.h"

#include <cmath>

namespace Platform {

namespace {

// The events of a clip that lie in the window from `from` to `to` seconds of play (loops unrolled); the
// start is included only for the first update of a state.
std::vector<AnimationEvent> DueEvents(const AnimationClip& clip, float from, float to, bool includeStart) {
    std::vector<AnimationEvent> due;
    const auto& events = clip.events();
    if (events.empty()) {
        return due;
    }
    const float length = clip.length();
    // The window is open at its start and closed at its end, so an event on the border of two
    // updates fires once: at 1.0 it belongs to 0.9 to 1.0, not to 1.0 to 1.1.
    auto inWindow = [&](float at) { return (includeStart ? at >= from : at > from) && at <= to; };
    // A clip of zero length goes this way too, since the loop numbers below divide by the length.
    if (length <= 0.0f || !clip.isLooping()) {
        for (const auto& event : events) {
            if (inWindow(event.time)) {
                due.push_back(event);
            }
        }
        return due;
    }
    // With a length of 2, a window from 1.5 to 4.5 covers loops 0 to 2; an event at 0.5 is tried
    // at 0.5, 2.5 and 4.5, and the last two are due.
    const auto firstLoop = static_cast<long>(std::floor(from / length));
    const auto lastLoop = static_cast<long>(std::floor(to / length));
    for (long loop = firstLoop; loop <= lastLoop; ++loop) {
        const float base = static_cast<float>(loop) * length;
        for (const auto& event : events) {
            // An event at the very end of a loop is the same point as the start of the next.
            if (event.time >= length && loop < lastLoop) {
                continue;
            }
            if (inWindow(base + event.time)) {
                due.push_back(event);
            }
        }
    }
    return due;
}

} // namespace

void Animator::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip, int layer,
                        float stateSpeed) {
    if (layer < 0) {
        return;
    }
    // Skipped layer numbers become empty layers, which Advance passes over until they get a state.
    if (static_cast<size_t>(layer) >= _layers.size()) {
        _layers.resize(static_cast<size_t>(layer) + 1);
    }
    _layers[static_cast<size_t>(layer)].states.push_back({std::move(stateName), std::move(clip), stateSpeed});
}

int Animator::Find(int layer, std::string_view stateName) const {
    if (layer < 0 || static_cast<size_t>(layer) >= _layers.size()) {
        return -1;
    }
    const auto& states = _layers[static_cast<size_t>(layer)].states;
    // When a name was added twice, the first state is found.
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int index = Find(layer, stateName);
    if (index < 0) {
        Console::LogWarning("Animator.Play: state '" + std::string(stateName) + "' not found on layer " +
                                std::to_string(layer),
                            this);
        return;
    }
    auto& target = _layers[static_cast<size_t>(layer)];
    const auto& clip = target.states[static_cast<size_t>(index)].clip;
    // Only the request is stored, so a second Play before the next update replaces the first. Half
    // of a 2-second clip is stored as 1 second; a state without a clip starts at 0.
    target.pending = index;
    target.pendingTime = (clip ? clip->length() : 0.0f) * normalizedTime;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || static_cast<size_t>(layer) >= _layers.size()) {
        return info;
    }
    const auto& current = _layers[static_cast<size_t>(layer)];
    if (current.states.empty()) {
        return info;
    }
    // Before its first update a layer is in its first state.
    const int index = current.current < 0 ? 0 : current.current;
    const auto& state = current.states[static_cast<size_t>(index)];
    info.name = state.name;
    if (state.clip) {
        info.length = state.clip->length();
        info.loop = state.clip->isLooping();
        // 5 seconds into a looping 2-second clip read as 2.5. A clip of zero length counts as
        // finished, at 1.
        info.normalizedTime = info.length > 0.0f ? current.time / info.length : 1.0f;
    }
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> clips;
    if (layer < 0 || static_cast<size_t>(layer) >= _layers.size()) {
        return clips;
    }
    const auto& current = _layers[static_cast<size_t>(layer)];
    if (current.states.empty()) {
        return clips;
    }
    const int index = current.current < 0 ? 0 : current.current;
    const auto& clip = current.states[static_cast<size_t>(index)].clip;
    if (clip) {
        clips.push_back({clip, 1.0f});
    }
    return clips;
}

void Animator::Advance(float seconds) {
    // Held in a local so that it can still be asked once a receiver has destroyed the animator and
    // `_layers` may no longer be touched.
    auto life = Life();
    for (size_t i = 0; i < _layers.size(); ++i) {
        if (life->IsDestroyed()) {
            return;
        }
        auto& layer = _layers[i];
        bool fresh = false;
        if (layer.pending >= 0) {
            layer.current = layer.pending;
            layer.time = layer.pendingTime;
            layer.pending = -1;
            // Marks the state's first update, in which an event exactly at the start time is due
            // as well.
            fresh = true;
        } else if (layer.current < 0) {
            if (layer.states.empty()) {
                continue;
            }
            layer.current = 0;
            layer.time = 0.0f;
            fresh = true;
        }
        const auto& state = layer.states[static_cast<size_t>(layer.current)];
        // An own reference keeps the clip alive through Dispatch, even if a receiver adds states
        // and the vector holding this one moves.
        auto clip = state.clip;
        const float from = layer.time;
        float to = from + seconds * speed * state.speed;
        if (clip && !clip->isLooping()) {
            // Once a non-looping clip has reached its end, `from` and `to` are both its length and
            // the window is empty, so its last events do not repeat.
            to = std::min(to, clip->length());
        }
        // Time does not run backwards: a negative speed leaves the layer where it is. It is stored
        // before the dispatch, so receivers read the new time, and nothing here uses `layer`
        // afterwards.
        layer.time = std::max(from, to);
        if (!clip) {
            continue;
        }
        auto due = DueEvents(*clip, from, layer.time, fresh);
        if (!due.empty()) {
            Dispatch(clip, due);
        }
    }
}

void Animator::Dispatch(const std::shared_ptr<AnimationClip>& clip, const std::vector<AnimationEvent>& due) {
    auto life = Life();
    for (const auto& event : due) {
        if (life->IsDestroyed()) {
            return;
        }
        bool received = false;
        // The components are fetched anew for each event, because an earlier receiver may have
        // added or removed some.
        for (const auto& component : gameObject().GetComponents<Component>()) {
            auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.get());
            if (!receiver || !component->isActiveAndEnabled()) {
                continue;
            }
            // The call stands left of the `||`, so every enabled receiver gets the event even
            // after another has answered true.
            Console::RunLogged([&] { received = receiver->ReceiveAnimationEvent(event) || received; },
                               component.get());
        }
        if (!received) {
            Console::LogWarning("AnimationEvent '" + event.functionName + "' on animation '" +
                                    clip->clipName() + "' has no receiver!",
                                this);
        }
    }
}

void Animator::OnAnimationStep() {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::OnEnable() {
    auto* app = Application::TryCurrent();
    if (!app || _subscribed) {
        return;
    }
    // OnDisable must bind the same object and method to take this subscription off again.
    app->animationStep.Subscribe(Delegate<void()>::Bind(this, &Animator::OnAnimationStep));
    _subscribed = true;
}

void Animator::OnDisable() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    if (auto* app = Application::TryCurrent()) {
        app->animationStep.Unsubscribe(Delegate<void()>::Bind(this, &Animator::OnAnimationStep));
    }
}

void Animator::AfterClone(const CloneMap& map) {
    Component::AfterClone(map);
    // A flag left true would make the copy's OnEnable return early, and the copy would never be
    // advanced.
    _subscribed = false;
    for (auto& layer : _layers) {
        layer.current = -1;
        layer.time = 0.0f;
        layer.pending = -1;
        layer.pendingTime = 0.0f;
    }
}

} // namespace Platform
