#pragma once

#include "Scripts/PlatformCore/Managers/States/GameState.h"
#include "Scripts/PlatformCore/Managers/States/GameStateAnalytics.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <memory>
#include <string>

namespace ZiBPlatform::States {

// The player's league row values at the last puzzle start, handed to the league's popup after the level
// so it can show the change. Index is left 0 here: the popup fills in the previous position itself.
struct PreviousLeagueData {
    int Index = 0;
    int S = 0;
    int SS = 0;
};

// Plays the levels of a league live-op challenge (the hard challenge, for example) by level id. After a
// level the league's own popup takes over: from it the player plays the challenge's next level in this
// state and on the same engine, or closes it and goes to the lobby through the live-op interstitial.
class LiveOpGameState : public GameState {
public:
    LiveOpGameState(std::string levelID, TGDataAccess::Models::League::LeagueLevel leagueLevel);

    PlacementID EndLevelPlacement() const override { return PlacementID::EndLiveOpLevelInterstitial; }
    void ExitState() override;
    const GameStateType& StateType() const override;

    std::string GetGameplayType(const Platform::ArgsPtr& args) override;
    std::string GetGameplayTypeID(const Platform::ArgsPtr& args) override;
    std::string CommonLevelIdentifier() override;
    int GetLevelNumber() override;
    void LevelLoaded(Managers::LevelData levelData) override;
    void OnLevelCompleted(const Platform::ArgsPtr& args) override;
    Platform::Task<std::optional<Managers::LevelData>> LoadLevel(int levelId) override;
    void OnNextGame() override;
    void PlayNextLevel(Managers::LevelData levelData) override;
    int RequestGameProgressTarget(const Platform::ArgsPtr& args) override;

    // The live-op level manager's level for the id, or none (also when it answers anything else).
    static Platform::Task<std::optional<Managers::LevelData>> LoadLiveOpLevelData(std::string levelID);

    const std::string& LevelID() const noexcept { return _levelID; }
    TGDataAccess::Models::League::LeagueLevel GetLeagueLevel() const noexcept { return _leagueLevel; }
    const GameStateAnalytics& Analytics() const noexcept { return _analytics; }

protected:
    void RegisterEvents() override;

private:
    void TryAndPlayLiveOpLevel(const Platform::ArgsPtr& args);
    void LiveOpCrmClosed(const Platform::ArgsPtr& args);
    void OnPuzzleStarted(const Platform::ArgsPtr& args);
    Platform::Value RequestIsFTUE(const Platform::ArgsPtr& args);
    Platform::Value RequestLiveOpUserPreState(const Platform::ArgsPtr& args);

    std::string BuildCommonIdentifier() const;

    std::string _levelID;
    TGDataAccess::Models::League::LeagueLevel _leagueLevel;
    GameStateAnalytics _analytics;
    std::string _commonIdentifier;
    std::shared_ptr<PreviousLeagueData> _leagueUserData;
    std::shared_ptr<TGDataAccess::Models::League::LeagueInstance> _leagueInstance;
};

} // namespace ZiBPlatform::States
