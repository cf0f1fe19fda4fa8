/*
 * Pushes the live pieces and obstacles of the current board with one shared wind vector and turns
 * that vector round from time to time. CheckIfFeatureEnabled decides whether the wind blows at
 * all, Start announces the target direction, and DoUpdate then pushes and blends frame by frame. A
 * turn only records where the blend begins and ends and resets its timer; the frames after it move
 * the direction.
 */
#include "Scripts/Gameplay/Effects/WindEnvironmentalEffect.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/RandomSource.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/PhysicsActor.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

#include <algorithm>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Managers::EventManager;
using ZiBPlatform::Core::Settings::GameplaySettingsBase;
using ZiBPlatform::Events::ZibGameplayEvents;

void WindEnvironmentalEffect::Setup(std::shared_ptr<GameplaySettingsBase> settings,
                                    Platform::CancellationToken cancellationToken) {
    EnvironmentalEffect::Setup(std::move(settings), std::move(cancellationToken));
    if (_settings) {
        _defaultCooldown = static_cast<float>(_settings->WindCooldownDefault);
    }
}

void WindEnvironmentalEffect::CheckIfFeatureEnabled(bool forceEnable) {
    if (!_settings) {
        _enabled = false;
        return;
    }
    // Forcing skips the level schedule only: the wind still stays off when WindEnabled is false.
    if (forceEnable) {
        _enabled = _settings->WindEnabled;
        return;
    }
    // An empty level index leaves the wind off, and the short circuit keeps it from being
    // dereferenced.
    const auto levelIndex = ScheduledLevelIndex(*_settings, _settings->WindStartAfterLevel);
    _enabled = levelIndex && IsOnScheduledLevel(*_settings, *levelIndex, _settings->WindEnabled,
                                                _settings->WindShowEveryXLevel);
}

void WindEnvironmentalEffect::Start() {
    if (!_enabled) {
        return;
    }
    EnvironmentalEffect::Start();
    // A timer at its full length means that no blend is under way, so the direction holds until
    // the next turn.
    _windChangeTime = TotalChangeTime;
    EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_WindChangedDirection, _targetDirection);
}

void WindEnvironmentalEffect::DoUpdate() {
    auto gameboard = CurrentGameboard();
    if (!_enabled || !_running || !gameboard) {
        return;
    }
    EnvironmentalEffect::DoUpdate();
    // PerformAction may have turned the wind: the push below already uses the new force.
    for (const auto& piece : gameboard->ActivePhysicsPieces) {
        if (piece && !piece->IsDestroyed()) {
            piece->ApplyWindForce(_windDirection, _windForce);
        }
    }
    for (const auto& obstacle : gameboard->Obstacles) {
        if (obstacle && !obstacle->IsDestroyed()) {
            obstacle->ApplyWindForce(_windDirection, _windForce);
        }
    }
    // Halfway through a turn from (1, 0) to (-1, 0) the direction is (0, 0), so it passes through
    // zero instead of swinging round.
    if (_windChangeTime < TotalChangeTime) {
        // The blend takes the time before this frame's step, so it ends just short of the target, and the
        // direction is not renormalised: the wind loses a little length with every turn.
        _windDirection = _startDirection + (_targetDirection - _startDirection) *
                                               std::clamp(_windChangeTime / TotalChangeTime, 0.0f, 1.0f);
        _windChangeTime += Platform::Time::deltaTime();
    }
}

void WindEnvironmentalEffect::PerformAction() {
    // The zeroed timer is what makes DoUpdate blend. Start and target both come from the present
    // direction, so a turn that begins in the middle of a blend causes no jump.
    _windChangeTime = 0.0f;
    _startDirection = _windDirection;
    _targetDirection = -_windDirection;
    auto& random = *Platform::RandomSource::Current();
    if (_settings) {
        _windForce = random.Range(_settings->WindStrengthMin, _settings->WindStrengthMax);
        _cooldownTime +=
            static_cast<float>(random.Range(_settings->WindCooldownMin, _settings->WindCooldownMax));
    }
    // The target is sent because _windDirection still points the old way at this moment.
    EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_WindChangedDirection, _targetDirection);
}

Platform::Vector2 WindEnvironmentalEffect::GetWindDirection() const {
    if (_windDirection.magnitude() <= 0.00001f) {
        return {0.0f, 0.0f};
    }
    return _windDirection.normalized();
}

} // namespace ZiBPlatform::Gameplay
