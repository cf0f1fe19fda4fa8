#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Tasks/CancellationToken.h"

#include <memory>
#include <optional>

namespace ZiBPlatform::Core::Settings {
class GameplaySettingsBase;
}

namespace ZiBPlatform::Gameplay {

class Gameboard;

// A board environment effect driven by its owner once a frame: a cooldown timer that fires the effect's
// periodic action while it is enabled and running. Boards name the effects they ask for by EffectNames.
// The effects live as long as the gameplay manager and serve every puzzle of its level; the board they act
// on is only observed. Main thread only.
class EnvironmentalEffect : public std::enable_shared_from_this<EnvironmentalEffect> {
public:
    enum class EffectNames { None = 0, Wind = 1, Earthquake = 2, Gravity = 3 };
    JSON_ENUM_IN_CLASS(EffectNames, None, Wind, Earthquake, Gravity)

    EnvironmentalEffect() = default;
    virtual ~EnvironmentalEffect() = default;
    EnvironmentalEffect(const EnvironmentalEffect&) = delete;
    EnvironmentalEffect& operator=(const EnvironmentalEffect&) = delete;

    virtual EffectNames Effect() const { return EffectNames::None; }
    virtual void Setup(std::shared_ptr<Core::Settings::GameplaySettingsBase> settings,
                       Platform::CancellationToken cancellationToken);
    // Decides the enabled flag for the level being played; forceEnable when the board lists the effect.
    virtual void CheckIfFeatureEnabled(bool forceEnable);
    virtual void DoUpdate();
    virtual void PerformAction() {}
    virtual void Start();
    virtual void Stop();

    void SetGameboard(std::shared_ptr<Gameboard> gameboard);

    bool Enabled() const noexcept { return _enabled; }
    bool Running() const noexcept { return _running; }
    float TimePassed() const noexcept { return _timePassed; }
    float CooldownTime() const noexcept { return _cooldownTime; }

    // "Wind", "Earthquake" ... as the names are written.
    static const char* NameOf(EffectNames effect);

protected:
    // Steps 2 and 3 of the level schedule, shared by the scheduled effects: the level index the cycle is
    // compared with, or none when the mode or the start-after level rules the effect out.
    static std::optional<int> ScheduledLevelIndex(const Core::Settings::GameplaySettingsBase& settings,
                                                  int startAfterLevel);
    // The last step: travel play, the master switch, and the level's place in the cycle.
    static bool IsOnScheduledLevel(const Core::Settings::GameplaySettingsBase& settings, int levelIndex,
                                   bool masterSwitch, int showEveryXLevel);
    // The board still in play, or null.
    std::shared_ptr<Gameboard> CurrentGameboard() const;

    Platform::CancellationToken _cancellationToken;
    float _timePassed = 0.0f;
    float _cooldownTime = 0.0f;
    bool _enabled = false;
    bool _running = false;
    float _defaultCooldown = 0.0f;
    std::shared_ptr<Core::Settings::GameplaySettingsBase> _settings;
    std::weak_ptr<Gameboard> _gameboard;
};

} // namespace ZiBPlatform::Gameplay
