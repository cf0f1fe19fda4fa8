#pragma once

#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/States/IGameState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform::Gameplay {
class ZibGameplayEngine;
}

namespace ZiBPlatform::States {

// The common base of the level states (travel, league live-op, journey): while current it owns one
// gameplay engine for the levels played in a row, loads each level through the subclass, answers the
// gameplay's questions about the level, opens the in-game popups and runs the end-of-level flow up to the
// next level on the same engine or the return to the lobby.
//
// Lifetime: made with std::make_shared by the state that pushes it, one object per visit. Every visit has
// its own cancellation token (BeginVisit), cancelled by ExitState; every routine started here checks it
// after each await and every continuation handed to the ads, the game manager or the popups runs only
// while it is live, so nothing continues into an exited state or a destroyed engine. Main thread only.
class GameState : public IGameState,
                  public VIDazedize::Managers::EventObject,
                  public std::enable_shared_from_this<GameState> {
public:
    using PlacementID = VIDazedize::Managers::Advertisements::AdManagerPlacements::PlacementID;
    // What follows an interstitial: started, never awaited (InitializeGameplayEngine, LoadAndPlayNextLevel,
    // ReturnToLobby or a subclass's own). It runs at most once, and only while the visit that asked lives.
    using Continuation = std::function<void()>;

    static constexpr const char* EndLevelFlowABKey = "EndLevelFlow";
    static constexpr const char* EndLevelFlowReturnToLobby = "ReturnToLobby";
    static constexpr const char* LevelCompleteCRMAction = "LevelComplete";
    static constexpr const char* NoInternetConnectionPopup = "NoInternetConnectionPopup";
    static constexpr const char* InterstitialStage1Popup = "InterstitialStage1";
    static constexpr const char* InterstitialStage2Popup = "InterstitialStage2";
    static constexpr const char* GameplayPausePopup = "GameplayPausePopup";
    static constexpr const char* LobbySettingsPopup = "LobbySettingsPopup";
    static constexpr const char* CustomerSupportPopup = "CustomerSupportPopup";
    static constexpr const char* ShopPopup = "ShopPopup";
    static constexpr const char* FailedToLoadLevelError = "Failed to load level for {0}. Exception: {1}";
    static constexpr const char* FailedToLoadLevelMessage = "Failed to load level";

    explicit GameState(bool showInterstitialAdOnStart);
    ~GameState() override;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    virtual PlacementID EndLevelPlacement() const { return PlacementID::EndLevelInterstitial; }
    virtual bool AllowReturnToLobbyAfterGame() const { return false; }

    // A new visit, then the entry at once (ContinueEnterState). A subclass that must wait before its entry
    // calls BeginVisit itself and ContinueEnterState when its wait is over.
    void EnterState(int timesEnteredBefore) override;
    // Ends the visit: its token is cancelled and every listener and request handler of the state removed.
    // The engine stays: whatever pushed the successor destroys it.
    void ExitState() override;

    virtual std::string GetGameplayType(const Platform::ArgsPtr& args) = 0;
    virtual std::string GetGameplayTypeID(const Platform::ArgsPtr& args);
    virtual bool IsTravelGameplay(const Platform::ArgsPtr& args);
    virtual std::string CommonLevelIdentifier();
    virtual int GetLevelNumber();
    virtual void LevelLoaded(Managers::LevelData levelData);
    virtual bool AreWeWaitingOnResponse();
    virtual void OnLevelCompleted(const Platform::ArgsPtr& args);
    // The level's data, or none. Called on the main thread; the awaitable resumes there. An override must
    // not touch the state after its own awaits: the state may have been dropped meanwhile.
    virtual Platform::Task<std::optional<Managers::LevelData>> LoadLevel(int levelId) = 0;
    virtual void OnNextGame();
    virtual void PlayNextLevel(Managers::LevelData levelData);
    // A list of prizes, or nothing.
    virtual Platform::Value RequestLevelRewards(const Platform::ArgsPtr& args);
    virtual int RequestGameProgressTarget(const Platform::ArgsPtr& args);
    // The current theme's game background.
    virtual Platform::Value RequestGameBG(const Platform::ArgsPtr& args);

    // --- what tests and the game manager may look at
    bool IsDisposed() const noexcept { return _disposed; }
    bool ShowInterstitialAdOnStart() const noexcept { return _showInterstitialAdOnStart; }
    const std::shared_ptr<Gameplay::ZibGameplayEngine>& GameplayEngine() const noexcept {
        return _gameplayEngine;
    }
    bool AdWatchedBeforeMatch() const noexcept { return _adWatchedBeforeMatch; }
    bool CurrentLevelRetried() const noexcept { return _currentLevelRetried; }
    // The visit's token: cancelled once the state has been exited (or before its first entry).
    Platform::CancellationToken VisitToken() const noexcept { return _visitToken; }

protected:
    void RegisterEvents() override;

    // Starts a visit: a fresh token, the previous visit's cancelled.
    Platform::CancellationToken BeginVisit();
    // The entry proper: listeners and handlers, the engine, the music, then the first level (after the
    // start interstitial when asked for). Does nothing when the visit has ended meanwhile.
    void ContinueEnterState(int timesEnteredBefore, Platform::CancellationToken visit);
    bool IsVisitLive(const Platform::CancellationToken& visit) const noexcept;

    // The routines of the flow; each is started and not awaited.
    void InitializeGameplayEngine();
    void LoadAndPlayNextLevel();
    void EndGameUIClosed();
    void ReturnToLobby();
    void PushState(GameStatePtr newState);
    void DestroyGameplayEngine();

    void ShowAdAndContinueWithAction(PlacementID placement, Continuation continuation);
    void CheckForCRMSAndPlayNextLevel();

    // The continuation guarded by this visit: it runs once at most, while the state lives and the visit
    // has not ended.
    Continuation Guard(Continuation continuation);
    static void Breadcrumb(const std::string& text);

    // Appends a subclass's listeners and request handlers after the base ones (from its RegisterEvents,
    // after GameState::RegisterEvents).
    void AddEventDTOs(std::vector<VIDazedize::Managers::ListenerEventDTO> listeners,
                      std::vector<VIDazedize::Managers::EventDTO> requests);
    // Keeps the state alive to the end of a handler that may hand it over (a push drops it from inside).
    std::shared_ptr<GameState> KeepAlive() { return weak_from_this().lock(); }

    // The end-of-level handler of "Gameplay.LevelEndedPopupClosed".
    void OnLevelEndedPopupClosed(const Platform::ArgsPtr& args);

private:
    void OnGameQuit(const Platform::ArgsPtr& args);
    void OnNextGameTriggered(const Platform::ArgsPtr& args);
    void OnGameRated(const Platform::ArgsPtr& args);
    void TryAndShowShopScreen(const Platform::ArgsPtr& args);
    void OnLevelCompletedTriggered(const Platform::ArgsPtr& args);
    void TryAndShowGamePausePopup(const Platform::ArgsPtr& args);
    void TryAndShowSettingsPopup(const Platform::ArgsPtr& args);
    void TryAndShowCustomerSupportPopup(const Platform::ArgsPtr& args);
    void OnLevelRetried(const Platform::ArgsPtr& args);
    void OnAllPopupsClosed(const Platform::ArgsPtr& args);
    void OnCRMsFinishedProcessing(const Platform::ArgsPtr& args);
    void TryAndShowLobbyShopExchangeScreen(const Platform::ArgsPtr& args);

    Platform::Value RequestIsPaused(const Platform::ArgsPtr& args);
    Platform::Value RequestWasAdWatchedBeforeMatch(const Platform::ArgsPtr& args);
    Platform::Value RequestIsTravelGameplay(const Platform::ArgsPtr& args);
    Platform::Value RequestGameplayType(const Platform::ArgsPtr& args);
    Platform::Value RequestGameplayTypeID(const Platform::ArgsPtr& args);
    Platform::Value RequestGameBGHandler(const Platform::ArgsPtr& args);
    Platform::Value RequestGameProgressTargetHandler(const Platform::ArgsPtr& args);
    Platform::Value RequestLevelRewardsHandler(const Platform::ArgsPtr& args);

    void ShowAd(PlacementID placement, Continuation continuation);
    // Raises PushStateChange with the successor when the game manager listens; the engine goes either way.
    void RaisePushAndDestroyEngine(GameStatePtr newState);
    // The subclass's level for GetLevelNumber(); a missing one fails with "Failed to load level".
    static Platform::Task<Managers::LevelData>
    GetLevelData(Platform::Task<std::optional<Managers::LevelData>> load);
    static Platform::Task<> InitializeGameplayEngineRoutine(std::weak_ptr<GameState> weakSelf,
                                                            Platform::CancellationToken visit);
    static Platform::Task<> LoadAndPlayNextLevelRoutine(std::weak_ptr<GameState> weakSelf,
                                                        Platform::CancellationToken visit);
    static Platform::Task<> EndGameUIClosedRoutine(std::weak_ptr<GameState> weakSelf,
                                                   Platform::CancellationToken visit);
    // The level's data awaited for the routines above; false (after the log and the return to the lobby)
    // when it failed, and false without a word when the visit ended meanwhile.
    static Platform::Task<std::optional<Managers::LevelData>>
    AwaitLevelData(std::weak_ptr<GameState> weakSelf, Platform::CancellationToken visit);
    bool EngineAlive() const;

    std::shared_ptr<Platform::SceneObject> _gameplayEngineObject;
    std::shared_ptr<Gameplay::ZibGameplayEngine> _gameplayEngine;
    bool _showInterstitialAdOnStart = false;
    bool _disposed = false;
    bool _currentLevelRetried = false;
    bool _adWatchedBeforeMatch = false;
    bool _waitingOnInterstitialPopup = false;
    PlacementID _adPlacement = static_cast<PlacementID>(0);
    Continuation _adCallback;
    bool _waitingOnCRMs = false;
    bool _waitingOnPopupsToContinueAction = false;
    // The rate-us popup is up and its end continues to the next game.
    bool _waitingOnRateUs = false;
    // The engine of this visit has been handed its first level.
    bool _engineRunStarted = false;
    // How far the level being played has ended: a repeated completion or a repeated close of its popup
    // (a double tap) would otherwise move the player on twice. Cleared when the next level starts.
    enum class LevelEnd { Playing, Completed, Closed };
    LevelEnd _levelEnd = LevelEnd::Playing;
    std::optional<Platform::CancellationTokenSource> _visit;
    Platform::CancellationToken _visitToken;
};

} // namespace ZiBPlatform::States
