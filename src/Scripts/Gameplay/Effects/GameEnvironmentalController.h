#pragma once

#include "Platform/Tasks/CancellationToken.h"
#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"

#include <memory>
#include <string>
#include <vector>

namespace ZiBPlatform::Gameplay {

struct GameboardModel;

// The gameplay manager's environment effects, in registration order: it hands them the board, starts the
// ones the level schedule or the board asks for, updates and stops them. The manager calls DoUpdate only
// while a board is ready and in play. Main thread only.
class GameEnvironmentalController {
public:
    using EffectNames = EnvironmentalEffect::EffectNames;

    GameEnvironmentalController(std::shared_ptr<Core::Settings::GameplaySettingsBase> gameplaySettings,
                                Platform::CancellationToken cancellationToken);

    // Sets the effect up with the controller's settings and cancellation, then appends it.
    void AddEnvironmentalEffect(std::shared_ptr<EnvironmentalEffect> effect);
    void SetGameBoard(const std::shared_ptr<Gameboard>& gameboard);
    // Each effect decides whether it runs on this board (announced with
    // "ZibGameplayEvents.Trigger_EnviromentEffectActive") and starts when it does.
    void StartAll(const GameboardModel& model);
    void StopAll();
    void DoUpdate();
    // The first registered effect of that name that is enabled; null when none is.
    std::shared_ptr<EnvironmentalEffect> GetEffect(EffectNames effect) const;
    // Decides again, in registration order, until an effect is enabled: its name ("Wind",
    // "Earthquake"), or the empty text when none is.
    std::string GetActiveEnvironmentalModifier(const GameboardModel& model);
    // Whether the board lists the effect; a failure is logged and counts as not listed.
    static bool IsEffectEnabledOnLevelData(const GameboardModel& model,
                                           const std::shared_ptr<EnvironmentalEffect>& effect);

    const std::vector<std::shared_ptr<EnvironmentalEffect>>& Effects() const noexcept { return _effects; }

private:
    std::vector<std::shared_ptr<EnvironmentalEffect>> _effects;
    std::shared_ptr<Core::Settings::GameplaySettingsBase> _gameplaySettings;
    Platform::CancellationToken _cancellationToken;
};

} // namespace ZiBPlatform::Gameplay
