#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <optional>

namespace Platform {
class SceneObject;
class Transform;
} // namespace Platform

namespace VIDazedize::UI::Utils {

enum class RotationDirections { Clockwise = 0, Counterclockwise = 1 };

// Kicks the wheel's pointer each time a segment boundary passes it during a spin: the trigger angles are
// one segment apart, offset by a few degrees, and each kick swings the pointer out and lets it fall back.
// Main thread only.
class BonusWheelFlipperAnimationHelper
    : public Platform::Cloneable<BonusWheelFlipperAnimationHelper, Platform::Component> {
public:
    Platform::Transform* _flipper = nullptr;
    float _maxZRotation = 35.0f;
    int _wheelTriggerRotationOffset = 2;
    float _animationDuration = 0.3f;
    int _maxRotationAngle = 360;

    void Initialize(int hitCount, RotationDirections direction);
    // With the wheel's z angle, 0 to 360.
    void UpdateAnimation(float wheelRotation);
    void ResetToInitialRotation();
    Platform::SceneObject& GetInstance();

    int DirectionSign() const noexcept;
    int FirstStepAngleToHit() const noexcept;
    int LastStepAngleToHit() const noexcept;
    std::optional<int> NextStepAngleToHit() const noexcept { return _nextStepAngleToHit; }
    int StepAngleDelta() const noexcept { return _stepAngleDelta; }
    // Kicks made since the last Initialize.
    int Kicks() const noexcept { return _kicks; }

    void Awake() override;
    void AfterClone(const Platform::CloneMap& map) override;

private:
    void Kick();

    float _initialZRotation = 0.0f;
    std::optional<RotationDirections> _direction;
    int _stepAngleDelta = 0;
    std::optional<int> _nextStepAngleToHit;
    int _kicks = 0;
};

} // namespace VIDazedize::UI::Utils
