#pragma once

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Utils::Animations {

class AnimationClipEventHelper;

// Callbacks by normalised time of a clip (0 to 1 of its length).
using AnimationClipEvents = std::map<float, std::function<void()>>;
using AnimationClipEventHelperCallback = std::function<void(std::shared_ptr<AnimationClipEventHelper>)>;

struct AnimationClipEventHelperDTO {
    std::string StateName;
    std::shared_ptr<Platform::Animator> Animator;
    AnimationClipEvents Events;
    int Layer = 0;
    bool DestroyOnComplete = false;
    float NormalizedTime = 0.0f;
};

// Plays a state of an animator and injects, into the clip the state plays, one event per entry of a map
// at that fraction of the clip's length; each runs its callback once and leaves the clip again. With
// destroy-on-complete the component goes once the clip has no events left.
//
// Lives on the animator's object, re-used by later calls; a later GenerateInstance supersedes an earlier
// one still starting (that one calls back with none). Injected events call "OnEventTrigger" with their
// fraction as parameter. The clip may be shared: the component only ever takes out events with the
// parameter of one of its fractions, and on destruction only the events it added. Main thread only.
class AnimationClipEventHelper : public Platform::Cloneable<AnimationClipEventHelper>,
                                 public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* EventMethodName = "OnEventTrigger";
    // How often, one frame apart, the start-up looks for the state to have become current.
    static constexpr int StateChecks = 5;

    // The state last asked for.
    std::string StateName;

    static void GenerateInstance(const AnimationClipEventHelperDTO& dto,
                                 AnimationClipEventHelperCallback callback);
    // Plays the state and injects the events; the callback receives the component once the state plays,
    // or none when it never became current or has no clip.
    static void GenerateInstance(std::string stateName, std::shared_ptr<Platform::Animator> animator,
                                 AnimationClipEvents events, int layer, float normalizedTime,
                                 bool destroyOnComplete, AnimationClipEventHelperCallback callback);

    // Takes out the events added before and adds the new ones to the clip.
    void Initialize(std::shared_ptr<Platform::AnimationClip> clip, AnimationClipEvents events);

    // The method the injected events call.
    void OnEventTrigger(float normalizedTime);
    bool ReceiveAnimationEvent(const Platform::AnimationEvent& event) override;

    // Seconds; 0 before a clip was taken.
    float AnimationLength() const { return _clip ? _clip->length() : 0.0f; }
    const std::shared_ptr<Platform::AnimationClip>& Clip() const noexcept { return _clip; }
    const std::vector<Platform::AnimationEvent>& AddedAnimationEvents() const noexcept {
        return _addedAnimationEvents;
    }

    std::string TypeName() const override { return "VIDazedize.Utils.Animations.AnimationClipEventHelper"; }

protected:
    void OnDestroy() override;
    // A copy starts empty; it is made again by GenerateInstance.
    void AfterClone(const Platform::CloneMap& map) override;

private:
    static Platform::Task<> StartUp(std::weak_ptr<AnimationClipEventHelper> weakSelf, int generation,
                                    std::weak_ptr<Platform::Animator> weakAnimator, std::string stateName,
                                    int layer, AnimationClipEvents events,
                                    AnimationClipEventHelperCallback callback);

    void AddEvents();
    void RemoveAddedEvents();
    // Takes every event with that parameter out of the clip; with `endCheck`, a clip left without events
    // ends the component's work.
    void RemoveEventAt(float normalizedTime, bool endCheck);
    void EndCheck();

    std::shared_ptr<Platform::AnimationClip> _clip;
    std::vector<Platform::AnimationEvent> _addedAnimationEvents;
    AnimationClipEvents _events;
    bool _destroyOnComplete = false;
    // Counts GenerateInstance and Initialize calls, so that a superseded start-up or callback stands down.
    int _generation = 0;
};

} // namespace VIDazedize::Utils::Animations
