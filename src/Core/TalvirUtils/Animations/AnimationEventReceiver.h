#pragma once

#include "Platform/Animation/Animator.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <string>

namespace VIDazedize::Utils::Animations {

// Turns an authored animation event into a plain event that code subscribes to: an event of the clip that
// calls "TriggerAnimationEvent" on the animated object raises OnAnimationEvent. Only this component raises
// it. Owned by its scene object; main thread only.
class AnimationEventReceiver : public Platform::Cloneable<AnimationEventReceiver>,
                               public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* TriggerMethodName = "TriggerAnimationEvent";

    void SubscribeOnAnimationEvent(Platform::Event<>::Handler handler) {
        _onAnimationEvent.Subscribe(std::move(handler));
    }
    void UnsubscribeOnAnimationEvent(const Platform::Event<>::Handler& handler) {
        _onAnimationEvent.Unsubscribe(handler);
    }

    // The method authored events call; raises the event when anyone listens.
    void TriggerAnimationEvent() {
        if (_onAnimationEvent.HasSubscribers()) {
            _onAnimationEvent.Invoke();
        }
    }

    bool ReceiveAnimationEvent(const Platform::AnimationEvent& event) override {
        if (event.functionName != TriggerMethodName) {
            return false;
        }
        TriggerAnimationEvent();
        return true;
    }

    std::string TypeName() const override { return "VIDazedize.Utils.Animations.AnimationEventReceiver"; }

private:
    // A copy starts without subscribers.
    Platform::FreshOnCopy<Platform::Event<>> _onAnimationEvent;
};

} // namespace VIDazedize::Utils::Animations
