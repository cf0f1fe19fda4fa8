/*
 * Runs the earthquake on top of the base cooldown timer. When the timer elapses, the action
 * lengthens the next cooldown, starts the camera shake and launches a coroutine that drops the
 * boulders and jolts the plates, while the frame update goes on animating the shake. The boulder
 * count and cooldown grow from quake to quake until a new start resets them. Settings must be set
 * up before the level check, and the check made before the start.
 */
#include "Scripts/Gameplay/Effects/EarthquakeEnvironmentalEffect.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/CameraShake.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

#include <exception>
#include <string>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Managers::EventManager;
using ZiBPlatform::Core::Settings::GameplaySettingsBase;
using ZiBPlatform::Events::ZiBPlatformEvents;

EarthquakeEnvironmentalEffect::EarthquakeEnvironmentalEffect(
    std::shared_ptr<ZibGameboardFactory> boardFactory)
    : _cameraShake(std::make_unique<Platform::CameraShake>()), _boardFactory(std::move(boardFactory)) {}

EarthquakeEnvironmentalEffect::~EarthquakeEnvironmentalEffect() = default;

void EarthquakeEnvironmentalEffect::Setup(std::shared_ptr<GameplaySettingsBase> settings,
                                          Platform::CancellationToken cancellationToken) {
    EnvironmentalEffect::Setup(std::move(settings), std::move(cancellationToken));
    // The base start copies this default into the running cooldown, which drops the growth of the
    // previous puzzle.
    if (_settings) {
        _defaultCooldown = static_cast<float>(_settings->EarthquakeCooldownDefault);
    }
}

void EarthquakeEnvironmentalEffect::CheckIfFeatureEnabled(bool forceEnable) {
    if (!_settings) {
        _enabled = false;
        return;
    }
    if (forceEnable) {
        // The boulder maximum stays what the last scheduled check made it.
        _enabled = _settings->EarthquakeEnabled;
        return;
    }
    // Without a scheduled index the effect is off and the boulder maximum keeps its earlier value.
    const auto levelIndex = ScheduledLevelIndex(*_settings, _settings->EarthquakeStartAfterLevel);
    if (!levelIndex) {
        _enabled = false;
        return;
    }
    const int level = *levelIndex;
    // Each band includes its upper bound: index 19 still takes the level 0 value, 20 the level 20
    // value and 100 the level 100 value. The maximum is set even if the schedule then leaves the
    // effect off.
    if (level <= 19) {
        _bouldersToDropAtMost = _settings->BouldersAtLevel0;
    } else if (level <= 49) {
        _bouldersToDropAtMost = _settings->BouldersAtLevel20;
    } else if (level <= 99) {
        _bouldersToDropAtMost = _settings->BouldersAtLevel50;
    } else {
        _bouldersToDropAtMost = _settings->BouldersAtLevel100;
    }
    _enabled = IsOnScheduledLevel(*_settings, level, _settings->EarthquakeEnabled,
                                  _settings->EarthquakeShowEveryXLevel);
}

void EarthquakeEnvironmentalEffect::Start() {
    EnvironmentalEffect::Start();
    _bouldersToDropThisQuake = 1;
}

void EarthquakeEnvironmentalEffect::Stop() {
    EnvironmentalEffect::Stop();
    _cameraShake->StopShake();
}

void EarthquakeEnvironmentalEffect::DoUpdate() {
    if (!_enabled || !_running) {
        return;
    }
    EnvironmentalEffect::DoUpdate();
    // The base update may have just fired the quake, in which case this same frame animates the
    // shake from time 0.
    if (_cameraShake->enabled() && _cameraShake->IsShaking()) {
        _cameraShake->Animate(_shakeTime);
        _shakeTime += Platform::Time::deltaTime();
    }
}

void EarthquakeEnvironmentalEffect::PerformAction() {
    try {
        // The limit is tested before the step is added, so the last step may pass it: from 20 with
        // step 25 and limit 60 the cooldown goes to 45, then 70, and stays there.
        if (_settings && _cooldownTime < static_cast<float>(_settings->EarthquakeCooldownMax)) {
            _cooldownTime += static_cast<float>(_settings->EarthquakeCooldownIncrement);
        }
        EventManager::Instance().Trigger(ZiBPlatformEvents::Game::Trigger_BoulderFX);
        _shakeTime = 0.0f;
        _cameraShake->SetDuration(ShakeDuration);
        _cameraShake->SetShakeStrength({ShakeStrength, ShakeStrength, ShakeStrength});
        _cameraShake->StartShake();
        // The drop runs on past this call, so it is handed a shared pointer that keeps the effect
        // alive between its waits.
        CreateBouldersOverTime(std::static_pointer_cast<EarthquakeEnvironmentalEffect>(shared_from_this()))
            .Forget();
    } catch (const std::exception&) {
        LogShakeScreenFailed();
    }
}

// Catches its own exceptions, because one thrown after a wait can no longer reach the handler in
// the action that launched it.
Platform::Task<>
EarthquakeEnvironmentalEffect::CreateBouldersOverTime(std::shared_ptr<EarthquakeEnvironmentalEffect> self) {
    if (!self->_settings) {
        self->LogShakeScreenFailed();
        co_return;
    }
    // A copy: the settings do not change while the game runs, but the loop below outlives this frame.
    const std::vector<int> triggers = self->_settings->EarthquakeBoulderTriggers;
    Platform::Console::Log("CreateBouldersOverTime " + std::to_string(triggers.size()));
    bool failed = false;
    try {
        int dropped = 0;
        for (const int wait : triggers) {
            // The shorter of the trigger list and this quake's count decides how many boulders
            // fall.
            if (dropped >= self->_bouldersToDropThisQuake) {
                break;
            }
            // Triggers are milliseconds, each counted from the previous drop: 500 and 1000 release
            // boulders about 0.5 and 1.5 seconds into the quake.
            auto delay = Platform::Delay(wait / 1000.0, Platform::TimeBase::Game, self->_cancellationToken);
            co_await delay;
            // Fetched again after every wait, since the board may have been replaced or destroyed
            // meanwhile. Without one the drop ends here and the next quake's count does not grow.
            auto gameboard = self->CurrentGameboard();
            if (!gameboard) {
                co_return;
            }
            if (!self->_boardFactory) {
                throw std::logic_error("no board factory to make the boulders");
            }
            self->_boardFactory->CreateBoulder(gameboard, self->_settings->EarthquakeBoulderList);
            ++dropped;
            for (const auto& piece : gameboard->ActivePhysicsPieces) {
                if (piece && !piece->IsDestroyed()) {
                    piece->ApplyEarthQuakeForce(1.0f);
                }
            }
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) {
        self->LogShakeScreenFailed();
    }
    // Reached after a failed drop too. With a maximum of 3, successive completed quakes allow 1,
    // 2, 3 and again 3 boulders.
    if (self->_bouldersToDropThisQuake < self->_bouldersToDropAtMost) {
        ++self->_bouldersToDropThisQuake;
    }
}

void EarthquakeEnvironmentalEffect::LogShakeScreenFailed() {
    Platform::Console::LogError("ShakeScreen Failed");
}

} // namespace ZiBPlatform::Gameplay
