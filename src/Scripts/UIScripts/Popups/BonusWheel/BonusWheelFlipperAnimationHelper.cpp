/*
 * Turns the wheel's rotation into kicks of the pointer. Initialize divides the turn into equal
 * steps and arms the first trigger angle; UpdateAnimation compares each new wheel angle with the
 * armed one, kicks when it is passed and moves it on. Until Initialize has run, no angle is armed
 * and updates do nothing.
 */
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelFlipperAnimationHelper.h"

#include "Platform/Runtime/Quaternion.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"

#include <cmath>

namespace VIDazedize::UI::Utils {

namespace {
float Normalised(float degrees) {
    // fmod keeps the sign of its input, so negative results are lifted by a full turn: 725 gives
    // 5, and -30 gives 330.
    float angle = std::fmod(degrees, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}
} // namespace

void BonusWheelFlipperAnimationHelper::Awake() {
    if (_flipper) {
        _initialZRotation = Normalised(_flipper->eulerAngles().z);
    }
}

void BonusWheelFlipperAnimationHelper::AfterClone(const Platform::CloneMap& map) {
    Cloneable::AfterClone(map);
    // A clone must turn its own pointer, so the raw pointer is moved from the source's transform
    // to the clone's.
    map.Remap(_flipper);
}

Platform::SceneObject& BonusWheelFlipperAnimationHelper::GetInstance() {
    return gameObject();
}

int BonusWheelFlipperAnimationHelper::DirectionSign() const noexcept {
    return _direction == RotationDirections::Counterclockwise ? -1 : 1;
}

int BonusWheelFlipperAnimationHelper::FirstStepAngleToHit() const noexcept {
    // With 6 hits a step is 60 degrees. Clockwise the first angle is 2 + 30 = 32 and the last is
    // 360 + 2 - 30 = 332; counterclockwise they are 28 and 328.
    return _wheelTriggerRotationOffset * DirectionSign() + _stepAngleDelta / 2;
}

int BonusWheelFlipperAnimationHelper::LastStepAngleToHit() const noexcept {
    return _maxRotationAngle + _wheelTriggerRotationOffset * DirectionSign() - _stepAngleDelta / 2;
}

void BonusWheelFlipperAnimationHelper::Initialize(int hitCount, RotationDirections direction) {
    // A hit count of zero or less makes the whole turn one step, which avoids a division by zero.
    _stepAngleDelta = hitCount > 0 ? _maxRotationAngle / hitCount : _maxRotationAngle;
    _direction = direction;
    _nextStepAngleToHit = FirstStepAngleToHit();
    _kicks = 0;
}

void BonusWheelFlipperAnimationHelper::UpdateAnimation(float wheelRotation) {
    if (!_nextStepAngleToHit) {
        return;
    }
    const float w = wheelRotation;
    const int first = FirstStepAngleToHit();
    const int last = LastStepAngleToHit();
    if ((static_cast<float>(last) <= w && w < static_cast<float>(_maxRotationAngle)) ||
        w < static_cast<float>(first)) {
        if (*_nextStepAngleToHit == last) {
            Kick();
            _nextStepAngleToHit = first;
        }
        return;
    }
    if (static_cast<float>(*_nextStepAngleToHit) < w) {
        Kick();
        // A fast wheel can pass several angles in one update, yet it gets one kick. With steps of
        // 60 and 32 armed, an angle of 100 kicks once and arms 152.
        while (static_cast<float>(*_nextStepAngleToHit) < w) {
            *_nextStepAngleToHit += _stepAngleDelta;
            // Integer division gives a step of 0 for more than 360 hits, and without this test the
            // loop would never end.
            if (*_nextStepAngleToHit > _maxRotationAngle || _stepAngleDelta <= 0) {
                _nextStepAngleToHit = first;
                break;
            }
        }
    }
}

void BonusWheelFlipperAnimationHelper::Kick() {
    ++_kicks;
    if (!_flipper) {
        return;
    }
    // Completes a kick still in progress, which runs its reset, so the new swing starts from the
    // resting angle.
    Platform::Tweens::Kill(_flipper, true);
    const Platform::Vector3 euler = _flipper->eulerAngles();
    const float z = (_initialZRotation + _maxZRotation) * static_cast<float>(DirectionSign());
    auto* flipper = _flipper;
    Platform::Tweens::To<float>([flipper] { return flipper->eulerAngles().z; },
                                [flipper, euler](float angle) {
                                    flipper->SetRotation(
                                        Platform::Quaternion::Euler(euler.x, euler.y, angle));
                                },
                                z, _animationDuration)
        ->SetTarget(_flipper)
        ->SetLink(gameObject())
        ->OnComplete([this] { ResetToInitialRotation(); });
}

void BonusWheelFlipperAnimationHelper::ResetToInitialRotation() {
    if (!_flipper) {
        return;
    }
    const Platform::Vector3 euler = _flipper->eulerAngles();
    _flipper->SetRotation(Platform::Quaternion::Euler(euler.x, euler.y, _initialZRotation));
}

} // namespace VIDazedize::UI::Utils
