#pragma once

#include "Platform/Runtime/Vector2.h"
#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"

namespace ZiBPlatform::Gameplay {

// Wind that pushes every plate and obstacle of the board each frame and turns to the opposite direction
// on its cooldown, blending over a second. Direction, force and cooldown carry over from one puzzle of the
// level to the next; Start only restarts the timer.
class WindEnvironmentalEffect : public EnvironmentalEffect {
public:
    static constexpr float TotalChangeTime = 1.0f;

    WindEnvironmentalEffect() = default;

    EffectNames Effect() const override { return EffectNames::Wind; }
    void Setup(std::shared_ptr<Core::Settings::GameplaySettingsBase> settings,
               Platform::CancellationToken cancellationToken) override;
    void CheckIfFeatureEnabled(bool forceEnable) override;
    void DoUpdate() override;
    // Turns the wind around: a new force and a longer wait before the next turn.
    void PerformAction() override;
    void Start() override;

    // The direction at length 1, or zero when the wind has next to no length.
    Platform::Vector2 GetWindDirection() const;

    Platform::Vector2 WindDirection() const noexcept { return _windDirection; }
    Platform::Vector2 TargetDirection() const noexcept { return _targetDirection; }
    float WindForce() const noexcept { return _windForce; }

private:
    Platform::Vector2 _windDirection{1.0f, 0.0f};
    float _windChangeTime = 1.0f;
    Platform::Vector2 _startDirection{1.0f, 0.0f};
    Platform::Vector2 _targetDirection{1.0f, 0.0f};
    float _windForce = 3.0f;
};

} // namespace ZiBPlatform::Gameplay
