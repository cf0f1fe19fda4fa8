#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace Platform {
class SceneObject;
}
namespace Platform::UI {
class Graphic;
}

namespace ZiBPlatform::UI::FX {

// Blink, alternating blink, walk and trail patterns over a row of graphics (each object's own, or its first
// child's with _fadeChildrenObjects). Every tween targets this component's transform, so KillSequences (and
// disabling) stops them where they are.
//
// Owned by its scene object; main thread only. The objects belong to the template's tree.
class AnimatedSequence : public Platform::Component {
public:
    enum class SequenceType { Blink = 0, AlternatingBlink = 1, Walk = 2, Trail = 3 };

    AnimatedSequence() = default;

    // Runs the pattern (any other type runs Blink); the seconds it takes with all its loops.
    float PlaySequence(SequenceType type, float duration, float delay, float fade, int loops);
    void KillSequences();

    bool FadeChildrenObjects() const noexcept { return _fadeChildrenObjects; }
    void SetFadeChildrenObjects(bool value) noexcept { _fadeChildrenObjects = value; }

    // --- set on the template
    std::vector<std::shared_ptr<Platform::SceneObject>> _objectArray;
    bool _fadeChildrenObjects = false;
    bool _playOnStart = false;
    SequenceType _sequenceType = SequenceType::Blink;
    float _duration = 0.5f;
    float _delay = 0.5f;
    int _loops = -1;
    float _fade = 0.25f;

protected:
    void Start() override;
    void OnDisable() override;

private:
    std::vector<Platform::UI::Graphic*> Graphics() const;
    float Blink(float duration, float delay, float fade, int loops, bool alternating);
    float Walk(float duration, float delay, float fade, int loops);
    float Trail(float duration, float delay, float fade, int loops);
};

} // namespace ZiBPlatform::UI::FX
