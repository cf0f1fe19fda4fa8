/*
 * Owns the list of environment effects and passes each call on to them in the order they were
 * added. Starting a board first asks every effect whether it is enabled for that board's data,
 * announces the answer as an event and starts only the enabled ones; the per-frame update and the
 * stop go to all. The board to act on is handed over separately, to the effects already in the
 * list.
 */
#include "Scripts/Gameplay/Effects/GameEnvironmentalController.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

#include <algorithm>
#include <exception>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Managers::EventManager;
using ZiBPlatform::Core::Settings::GameplaySettingsBase;
using ZiBPlatform::Events::ZibGameplayEvents;

GameEnvironmentalController::GameEnvironmentalController(
    std::shared_ptr<GameplaySettingsBase> gameplaySettings, Platform::CancellationToken cancellationToken)
    : _gameplaySettings(std::move(gameplaySettings)), _cancellationToken(std::move(cancellationToken)) {}

void GameEnvironmentalController::AddEnvironmentalEffect(std::shared_ptr<EnvironmentalEffect> effect) {
    if (!effect) {
        return;
    }
    // Setup comes before the effect joins the list, so the level checks made through the list find
    // the settings in place.
    effect->Setup(_gameplaySettings, _cancellationToken);
    _effects.push_back(std::move(effect));
}

void GameEnvironmentalController::SetGameBoard(const std::shared_ptr<Gameboard>& gameboard) {
    for (const auto& effect : _effects) {
        effect->SetGameboard(gameboard);
    }
}

void GameEnvironmentalController::StartAll(const GameboardModel& model) {
    for (const auto& effect : _effects) {
        effect->CheckIfFeatureEnabled(IsEffectEnabledOnLevelData(model, effect));
        // Sent for disabled effects as well, so listeners also learn that an effect is off for
        // this board.
        EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_EnviromentEffectActive, effect->Effect(),
                                         effect->Enabled());
        if (effect->Enabled()) {
            effect->Start();
        }
    }
}

void GameEnvironmentalController::StopAll() {
    for (const auto& effect : _effects) {
        // Effects that were never started are stopped too, so an override has to cope with that.
        effect->Stop();
    }
}

void GameEnvironmentalController::DoUpdate() {
    for (const auto& effect : _effects) {
        effect->DoUpdate();
    }
}

std::shared_ptr<EnvironmentalEffect> GameEnvironmentalController::GetEffect(EffectNames effect) const {
    const auto found = std::find_if(_effects.begin(), _effects.end(), [effect](const auto& candidate) {
        // An effect that is present but disabled counts as not found, and the caller gets null.
        return candidate->Effect() == effect && candidate->Enabled();
    });
    return found != _effects.end() ? *found : nullptr;
}

std::string GameEnvironmentalController::GetActiveEnvironmentalModifier(const GameboardModel& model) {
    for (const auto& effect : _effects) {
        // This repeats the level check and so overwrites the effect's enabled flag, without
        // starting it or sending the event. The search ends at the first enabled effect, leaving
        // the flags of later ones untouched.
        effect->CheckIfFeatureEnabled(IsEffectEnabledOnLevelData(model, effect));
        if (effect->Enabled()) {
            return EnvironmentalEffect::NameOf(effect->Effect());
        }
    }
    // An empty name means that no effect is enabled for this board.
    return {};
}

bool GameEnvironmentalController::IsEffectEnabledOnLevelData(
    const GameboardModel& model, const std::shared_ptr<EnvironmentalEffect>& effect) {
    try {
        if (!effect) {
            throw Platform::ArgumentNullException("effect");
        }
        const auto& listed = model.EnvironmentalEffects;
        // Being listed only forces the check; the effect's own settings can still keep it off.
        return std::find(listed.begin(), listed.end(), effect->Effect()) != listed.end();
    } catch (const std::exception& e) {
        // A failure is logged and counts as not listed, so the effect falls back to its level
        // schedule.
        Platform::Console::LogException(e);
        return false;
    }
}

} // namespace ZiBPlatform::Gameplay
