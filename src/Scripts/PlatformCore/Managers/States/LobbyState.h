#pragma once

#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Scripts/PlatformCore/Managers/States/IGameState.h"

#include <memory>
#include <optional>
#include <string>

namespace TGDataAccess::Models::League {
enum class LeagueLevel : int;
}

namespace ZiBPlatform::States {

namespace Lobby {
class LobbyStateUI;
}

// The application state of the lobby: opens the lobby screen (or the shop or passport on the way in),
// answers the lobby's buttons by pushing screens and popups, and starts every kind of play by asking the
// state machine for its state. It listens only while current. One object serves one visit: entered once,
// exited once; the first play accepted makes it refuse every later one.
//
// Main thread only. Entry and every handler run synchronously inside the call or trigger that reaches them;
// whatever they call may switch the state away under them (a lobby-entered listener that starts a play),
// so each step checks that the visit still runs before going on.
class LobbyState : public VIDazedize::Managers::EventObject,
                   public IGameState,
                   public std::enable_shared_from_this<LobbyState> {
public:
    // What to open on entry.
    enum class SubScreen { None = 0, Shop = 1, ExchangeShop = 2, Passport = 3 };

    static constexpr const char* PlayCurrentLevelAnalyticEvent = "AnalyticsEvent.GamePlay.PlayCurrentLevel";
    static constexpr const char* ProcessingLevelError = "Trying to play level while level is being processed";
    static constexpr const char* ProcessingFullTestError =
        "Trying to start full test level while level is being processed";
    static constexpr const char* RemoteLevelTestsRefused =
        "A full test was asked for, but this build does not allow remote level tests";

    explicit LobbyState(SubScreen gotoSubScreen = SubScreen::None);
    // A lobby dropped without its exit leaves nothing listening or answering on the bus.
    ~LobbyState() override;

    void EnterState(int shownCount) override;
    void ExitState() override;
    const GameStateType& StateType() const override;

    bool ProcessingLevel() const noexcept { return _processingLevel; }
    SubScreen GotoSubScreen() const noexcept { return _gotoSubScreen; }
    // The visit's screens and popups; none before entry.
    const std::shared_ptr<Lobby::LobbyStateUI>& LobbyUI() const noexcept { return _lobbyStateUI; }

protected:
    void RegisterEvents() override;

private:
    void OnPlayCurrentLevel(const Platform::ArgsPtr& args);
    void OnPlayLeagueLiveOpLevel(const Platform::ArgsPtr& args);
    void OnPlayJourneyLiveOpLevel(const Platform::ArgsPtr& args);
    void OnStartFullTest(const Platform::ArgsPtr& args);
    void OnPlayPachinkoMachine(const Platform::ArgsPtr& args);
    void OnOpenShop(const Platform::ArgsPtr& args);
    void OnOpenShopExchangeFromCRM(const Platform::ArgsPtr& args);
    void OnOpenMap(const Platform::ArgsPtr& args);
    void OnPassportScreen(const Platform::ArgsPtr& args);
    void OnOpenSettings(const Platform::ArgsPtr& args);
    void OnOpenCustomerSupport(const Platform::ArgsPtr& args);
    void OnOpenBonusWheel(const Platform::ArgsPtr& args);
    void OnOpenDailyLogin(const Platform::ArgsPtr& args);
    void OnLeagueMultiplierPressed(const Platform::ArgsPtr& args);
    Platform::Value RequestLeagueMultiplierActiveAtGameStart(const Platform::ArgsPtr& args);

    void OpenSubScreen();
    void EnableLobbyFunctionality();
    // True when the play must not go on.
    bool PreLevelChecks();
    void TryAndPlayCurrentLevel();
    void TryAndPlayLeagueLiveOpLevel(const std::string& levelId,
                                     TGDataAccess::Models::League::LeagueLevel leagueLevel);
    void TryAndPlayJourneyLiveOpLevel(const std::string& levelId, const std::string& journeyId);
    void StartFullTest(int startLevel);
    // Accepts the play: no other one, and no popup the play would leave behind.
    void AcceptPlay();
    // The visit has not started or has ended (exited, or exited from inside a call this visit made).
    bool IsVisitOver() const noexcept;

    SubScreen _gotoSubScreen = SubScreen::None;
    bool _processingLevel = false;
    std::shared_ptr<Lobby::LobbyStateUI> _lobbyStateUI;
    // Made on entry and cancelled on exit: what a step of this visit checks before it goes on.
    std::optional<Platform::CancellationTokenSource> _visitCancellationSource;
};

} // namespace ZiBPlatform::States
