/*
 * Supplies the cooldown timer and the level schedule that concrete effects build on. An effect
 * acts only while it is both enabled, which the level check decides, and running, which start and
 * stop control. The schedule has two halves: the first turns the mode and current level into an
 * index or rules the level out, the second compares that index with the configured cycle.
 */
#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Loop/Time.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

namespace ZiBPlatform::Gameplay {

using VIDazedize::Managers::EventManager;
using ZiBPlatform::Core::Settings::GameplaySettingsBase;
using ZiBPlatform::Events::ZiBPlatformEvents;

void EnvironmentalEffect::Setup(std::shared_ptr<GameplaySettingsBase> settings,
                                Platform::CancellationToken cancellationToken) {
    _settings = std::move(settings);
    _cancellationToken = std::move(cancellationToken);
}

void EnvironmentalEffect::CheckIfFeatureEnabled(bool forceEnable) {
    (void)forceEnable;
}

void EnvironmentalEffect::DoUpdate() {
    const float deltaTime = Platform::Time::deltaTime();
    // Time also adds up while the effect is idle, but the start clears it, so none of it counts
    // toward the first action.
    _timePassed += deltaTime;
    if (!_enabled || !_running) {
        return;
    }
    // Counted a second time while running: the cooldowns are tuned to elapse at twice real time.
    _timePassed += deltaTime;
    // The action runs before the reset and may change the cooldown for the next round. Time beyond
    // the cooldown is discarded, so at most one action fires per update.
    if (_timePassed > _cooldownTime) {
        PerformAction();
        _timePassed = 0.0f;
    }
}

void EnvironmentalEffect::Start() {
    _timePassed = 0.0f;
    _running = true;
    // Only this copy is lengthened during play; the default stays as it was for the next start.
    _cooldownTime = _defaultCooldown;
}

void EnvironmentalEffect::Stop() {
    _running = false;
}

void EnvironmentalEffect::SetGameboard(std::shared_ptr<Gameboard> gameboard) {
    _gameboard = gameboard;
}

std::shared_ptr<Gameboard> EnvironmentalEffect::CurrentGameboard() const {
    // The weak reference does not keep the board alive, and a board still referenced elsewhere may
    // already be destroyed, so both are tested.
    auto gameboard = _gameboard.lock();
    if (!gameboard || gameboard->IsDestroyed()) {
        return nullptr;
    }
    return gameboard;
}

const char* EnvironmentalEffect::NameOf(EffectNames effect) {
    switch (effect) {
    case EffectNames::None:
        return "None";
    case EffectNames::Wind:
        return "Wind";
    case EffectNames::Earthquake:
        return "Earthquake";
    case EffectNames::Gravity:
        return "Gravity";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

std::optional<int> EnvironmentalEffect::ScheduledLevelIndex(const GameplaySettingsBase& settings,
                                                            int startAfterLevel) {
    auto& bus = EventManager::Instance();
    const bool replayMode = bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive);
    if (settings.EnviromentModifiersLimitedToReplayMode && !replayMode) {
        return std::nullopt;
    }
    // Replay levels skip the start-after limit, and their number is used as it comes, without the
    // subtraction below.
    if (replayMode) {
        return bus.Request<int>(ZiBPlatformEvents::User::Request_CurrentReplayModeLevel);
    }
    // The current level is lowered by one to give the index: level 1 becomes 0, and with a
    // start-after of 10 level 11 is the first to pass.
    const int levelIndex = bus.Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel) - 1;
    if (levelIndex < startAfterLevel) {
        return std::nullopt;
    }
    return levelIndex;
}

bool EnvironmentalEffect::IsOnScheduledLevel(const GameplaySettingsBase& settings, int levelIndex,
                                             bool masterSwitch, int showEveryXLevel) {
    const bool travelGameplay =
        EventManager::Instance().Request<bool>(ZiBPlatformEvents::Game::Request_GetisTravelGameplay);
    const int cycle = settings.ShowEnviromentEveryLevel;
    // The remainder keeps the sign of the level; a cycle of 0 compares the level itself and -1 always 0.
    int position = levelIndex;
    if (cycle == -1) {
        position = 0;
    } else if (cycle != 0) {
        // With a cycle of 5 and a place of 2, the indexes 2, 7 and 12 match.
        position = levelIndex % cycle;
    }
    return travelGameplay && masterSwitch && position == showEveryXLevel;
}

} // namespace ZiBPlatform::Gameplay
