#pragma once

#include "Scripts/PlatformCore/Managers/States/GameState.h"

#include <memory>
#include <string>

namespace ZiBPlatform::States {

class GameStateAnalytics;

// The level state of the main map's levels ("travel" play): plays the player's current level, shows the
// level-complete popup, advances the player's level through the game manager, waits for the weekly
// league's end or join flow, hands over to the theme transition when the next level starts a new theme,
// and otherwise runs the common end-of-level flow to the next level or the lobby. Made with
// std::make_shared; main thread only.
class TravelGameState : public GameState {
public:
    static constexpr const char* TravelGameplayType = "Travel";
    static constexpr const char* LevelCompletePopup = "LevelCompletePopup";

    // false from the lobby's Play and for the first play session; true after a theme transition (the
    // end-level interstitial before the first level).
    explicit TravelGameState(bool showInterstitialAdOnStart);
    ~TravelGameState() override;

    const GameStateType& StateType() const override;
    bool AllowReturnToLobbyAfterGame() const override { return true; }
    void ExitState() override;
    std::string GetGameplayType(const Platform::ArgsPtr& args) override;
    bool IsTravelGameplay(const Platform::ArgsPtr& args) override;
    std::string CommonLevelIdentifier() override;
    int GetLevelNumber() override;
    void LevelLoaded(Managers::LevelData levelData) override;
    bool AreWeWaitingOnResponse() override;
    void OnLevelCompleted(const Platform::ArgsPtr& args) override;
    Platform::Task<std::optional<Managers::LevelData>> LoadLevel(int levelId) override;
    void OnNextGame() override;
    void PlayNextLevel(Managers::LevelData levelData) override;

    int CurrentLevel() const noexcept { return _currentLevel; }
    bool GameStartedWithLeagueMultiplier() const noexcept { return _gameStartedWithLeagueMultiplier; }
    const GameStateAnalytics& Analytics() const noexcept { return *_analytics; }

protected:
    void RegisterEvents() override;

private:
    void ClearGameStartedWithLeagueMultiplier(const Platform::ArgsPtr& args);
    void LeagueFlowCompleted(const Platform::ArgsPtr& args);
    void TryAndShowLeagueMultiplierPopup(const Platform::ArgsPtr& args);
    Platform::Value RequestLeagueMultiplierActiveAtGameStart(const Platform::ArgsPtr& args);
    Platform::Value RequestIsFTUE(const Platform::ArgsPtr& args);

    void StartLevelAnalyticsAndMultiplier();
    void HandleNextGameComplete(int level, bool themeChange);
    void LoadThemeTransition();

    int _currentLevel = 0;
    std::unique_ptr<GameStateAnalytics> _analytics;
    bool _waitingOnLeagueResponse = false;
    // A league flow ended during this level's end: a declined join offer is not made again before the next.
    bool _leagueFlowEndedThisLevel = false;
    bool _gameStartedWithLeagueMultiplier = false;
};

} // namespace ZiBPlatform::States
