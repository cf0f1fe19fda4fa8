/*
 * Each turn is a separate tween whose completion calls Rotate again, so only one tween runs per
 * started loop and killing it also removes the call that would start the next.
 */
#include "Scripts/UIScripts/FX/GlowRotatorAnimation.h"

#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Gradient.h"

namespace ZiBPlatform::UI::FX {

void GlowRotatorAnimation::Awake() {
    _gradient = GetComponent<Platform::UI::Gradient>();
}

void GlowRotatorAnimation::Start() {
    if (_animateOnStart) {
        Rotate();
    }
}

void GlowRotatorAnimation::OnDisable() {
    Platform::Tweens::Kill(&transform(), false);
}

void GlowRotatorAnimation::Rotate() {
    Platform::UI::Gradient* gradient = _gradient.get();
    auto turn = Platform::Tweens::Float(0.0f, 1.0f, _duration, [gradient](float x) {
        if (gradient) {
            // With x = 0.25 the angle is -90 degrees. The ends, -180 and 180, are the same
            // direction, so a new turn starts without a visible jump.
            gradient->SetRotation(Platform::Mathf::Clamp01(x) * 360.0f - 180.0f);
        }
    });
    // Linked, so a destroyed object ends the loop and the step never touches a gone gradient.
    turn->SetEase(Platform::Ease::Linear)->SetTarget(&transform())->SetLink(gameObject())->OnComplete([this] {
        Rotate();
    });
}

} // namespace ZiBPlatform::UI::FX
