#pragma once

#include "Platform/Tasks/Task.h"
#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"

#include <memory>

namespace Platform {
class CameraShake;
}

namespace ZiBPlatform::Gameplay {

class ZibGameboardFactory;

// An earthquake on its cooldown: the camera shakes, boulders drop onto the board one after another and
// every plate is jolted at each boulder. Each quake of a puzzle drops one boulder more than the last, up
// to the level band's maximum. A drop in progress is ended by the gameplay manager's cancellation.
class EarthquakeEnvironmentalEffect : public EnvironmentalEffect {
public:
    static constexpr float ShakeDuration = 3.0f;
    static constexpr float ShakeStrength = 0.05f;

    // Collects the scene's cameras for the shake now. The factory makes the boulders.
    explicit EarthquakeEnvironmentalEffect(std::shared_ptr<ZibGameboardFactory> boardFactory);
    ~EarthquakeEnvironmentalEffect() override;

    EffectNames Effect() const override { return EffectNames::Earthquake; }
    void Setup(std::shared_ptr<Core::Settings::GameplaySettingsBase> settings,
               Platform::CancellationToken cancellationToken) override;
    void CheckIfFeatureEnabled(bool forceEnable) override;
    void DoUpdate() override;
    void PerformAction() override;
    void Start() override;
    // The cameras also go back to rest: a shake left half-way would keep the view off-centre.
    void Stop() override;

    int BouldersToDropAtMost() const noexcept { return _bouldersToDropAtMost; }
    int BouldersToDropThisQuake() const noexcept { return _bouldersToDropThisQuake; }
    const Platform::CameraShake& CameraShake() const noexcept { return *_cameraShake; }

private:
    static Platform::Task<> CreateBouldersOverTime(std::shared_ptr<EarthquakeEnvironmentalEffect> self);
    void LogShakeScreenFailed();

    float _shakeTime = 0.0f;
    std::unique_ptr<Platform::CameraShake> _cameraShake;
    std::shared_ptr<ZibGameboardFactory> _boardFactory;
    int _bouldersToDropAtMost = 1;
    int _bouldersToDropThisQuake = 1;
};

} // namespace ZiBPlatform::Gameplay
