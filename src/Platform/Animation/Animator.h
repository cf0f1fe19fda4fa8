#pragma once

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A component that takes the events of the clips its object's animator plays. The animator offers every
// event to each enabled receiver on its own object; a receiver answers true when it has a method of the
// event's name (and ran it).
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;
};

// The state a layer plays now. `normalizedTime` counts whole loops in its integer part.
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    float normalizedTime = 0.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

struct AnimatorClipInfo {
    std::shared_ptr<AnimationClip> clip;
    float weight = 1.0f;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// The stand-in for the engine's animator: layers of named states, each playing one clip (or none); a
// layer plays its first state until told otherwise. It advances in the frame's animation phase, after
// LateUpdate, on game time (or unscaled time), and fires the events its clips pass on the way.
//
// Play takes effect at the animator's next update, as the engine's does: the current state reads the old
// name until then. An update collects the events due first and then offers them one by one, so a receiver
// may change the clip's events, play another state or destroy the object while they run.
//
// Owned by its scene object; clips are shared and outlive it. Main thread only.
class Animator : public Cloneable<Animator> {
public:
    Animator() = default;

    // --- set on the template
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Adds a state to the layer (layers are made as needed); a clip may be null (a state without clips).
    void AddState(std::string stateName, std::shared_ptr<AnimationClip> clip, int layer = 0,
                  float stateSpeed = 1.0f);

    int layerCount() const noexcept { return static_cast<int>(_layers.size()); }
    bool HasState(std::string_view stateName, int layer = 0) const { return Find(layer, stateName) >= 0; }

    // Plays the state from the normalised time (0 to 1 of its clip) on the layer from the next update. A
    // name the layer does not have is logged as a warning and changes nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    // The layer's current state; an empty name for a layer without states (or a missing layer).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The clips of the layer's current state: none for a state without a clip.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

    // Advances every layer by the seconds (times the speeds) and fires the events passed; the frame's
    // animation phase calls it while the animator is enabled.
    void Advance(float seconds);

    std::string TypeName() const override { return "Platform.Animator"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The copy has the same states and clips and starts from its first states.
    void AfterClone(const CloneMap& map) override;

private:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Layer {
        std::vector<State> states;
        int current = -1;
        float time = 0.0f; // seconds into the current state, loops included
        int pending = -1;
        float pendingTime = 0.0f;
    };

    int Find(int layer, std::string_view stateName) const;
    void OnAnimationStep();
    void Dispatch(const std::shared_ptr<AnimationClip>& clip, const std::vector<AnimationEvent>& due);

    std::vector<Layer> _layers;
    bool _subscribed = false;
};

} // namespace Platform
