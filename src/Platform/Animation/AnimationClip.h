#pragma once

#include "Platform/Runtime/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace Platform {

// One point of a clip at which the animator calls a method by name on the animated object's receivers
// (IAnimationEventReceiver), with the event's parameters.
struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float eventTime, std::string function, float parameter = 0.0f)
        : time(eventTime), functionName(std::move(function)), floatParameter(parameter) {}

    float time = 0.0f; // seconds from the clip's start
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

// A named stretch of animation with a length and its events. A clip may be shared by several states and
// animators: a change of its events shows in all of them from their next update. Main thread only.
class AnimationClip : public Object {
public:
    AnimationClip(std::string name, float length, bool isLooping = false)
        : _name(std::move(name)), _length(length < 0.0f ? 0.0f : length), _isLooping(isLooping) {}

    const std::string& clipName() const noexcept { return _name; }
    float length() const noexcept { return _length; }
    bool isLooping() const noexcept { return _isLooping; }

    // The events, ordered by time (equal times keep the order they were added in).
    const std::vector<AnimationEvent>& events() const noexcept { return _events; }
    void SetEvents(std::vector<AnimationEvent> events);
    void AddEvent(AnimationEvent event);

    std::string TypeName() const override { return "Platform.AnimationClip"; }

private:
    std::string _name;
    float _length;
    bool _isLooping;
    std::vector<AnimationEvent> _events;
};

} // namespace Platform
