#pragma once

#include "Scripts/PlatformCore/Managers/States/GameState.h"
#include "Scripts/PlatformCore/Managers/States/GameStateAnalytics.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"

#include <memory>
#include <optional>
#include <string>

namespace ZiBPlatform::States {

// Plays the levels of a journey live-op by level id, on the journey's own background. After a level the
// journey's popup takes over: from it the player plays the journey's next level in this state and on the
// same engine, closes it and goes to the lobby through the live-op interstitial, or opens a pachinko
// machine (at once, without an interstitial).
class JourneyLiveOpGameState : public GameState {
public:
    static constexpr const char* JourneyGameplayType = "Journey";
    static constexpr const char* GameBGAssetKey = "theme_pachinko_gameBG";

    JourneyLiveOpGameState(std::string levelID, std::string journeyID);

    PlacementID EndLevelPlacement() const override { return PlacementID::EndLiveOpLevelInterstitial; }
    // Loads the journey background first; the base entry follows, in the same visit, once it is there.
    void EnterState(int timesEnteredBefore) override;
    void ExitState() override;
    const GameStateType& StateType() const override;

    std::string GetGameplayType(const Platform::ArgsPtr& args) override;
    std::string CommonLevelIdentifier() override;
    int GetLevelNumber() override;
    void LevelLoaded(Managers::LevelData levelData) override;
    void OnLevelCompleted(const Platform::ArgsPtr& args) override;
    Platform::Task<std::optional<Managers::LevelData>> LoadLevel(int levelId) override;
    void OnNextGame() override;
    void PlayNextLevel(Managers::LevelData levelData) override;
    Platform::Value RequestLevelRewards(const Platform::ArgsPtr& args) override;
    int RequestGameProgressTarget(const Platform::ArgsPtr& args) override;
    Platform::Value RequestGameBG(const Platform::ArgsPtr& args) override;

    const std::string& LevelID() const noexcept { return _levelID; }
    const std::string& JourneyID() const noexcept { return _journeyID; }
    const std::optional<std::string>& CurrentThemeGameBG() const noexcept { return _currentThemeGameBG; }
    const GameStateAnalytics& Analytics() const noexcept { return _analytics; }

protected:
    void RegisterEvents() override;

private:
    void TryAndPlayLiveOpLevel(const Platform::ArgsPtr& args);
    void LiveOpCrmClosed(const Platform::ArgsPtr& args);
    void LaunchPachinkoGame(const Platform::ArgsPtr& args);
    Platform::Value RequestIsFTUE(const Platform::ArgsPtr& args);

    static Platform::Task<> EnterAfterBackground(std::weak_ptr<JourneyLiveOpGameState> weakSelf,
                                                 int timesEnteredBefore, Platform::CancellationToken visit);
    const TGDataAccess::Models::JourneyMode::JourneyLevel* CurrentJourneyLevel() const;

    std::string _journeyID;
    std::string _levelID;
    GameStateAnalytics _analytics;
    std::string _commonIdentifier;
    std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey> _journeyData;
    // The background sprite's name once loaded.
    std::optional<std::string> _currentThemeGameBG;
};

} // namespace ZiBPlatform::States
