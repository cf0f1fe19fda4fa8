// [SECTION] Construction, visit and bus keys
// [SECTION] Entering and the first level
// [SECTION] End of the level
// [SECTION] Interstitials
// [SECTION] Leaving the state
// [SECTION] In-game popups and answers
#include "Scripts/PlatformCore/Managers/States/GameState.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/ShowInterstitialAdDTO.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Gameplay/ZibGameplayEngine.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Scripts/UIScripts/Popups/ShopPopupDto.h"

#include <fmt/format.h>
#include <utility>

namespace ZiBPlatform::States {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Advertisements::AdManagerPlacements;
using VIDazedize::Managers::Advertisements::ShowInterstitialAdDTO;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::UI::Managers::Popups::ModalPopupDTO;
using VIDazedize::UI::Managers::Popups::PopupBaseDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

// [SECTION] Construction, visit and bus keys ----------------------------------------------------------

GameState::GameState(bool showInterstitialAdOnStart) : _showInterstitialAdOnStart(showInterstitialAdOnStart) {
    // No visit yet: the token reads as ended until the first entry.
    _visit.emplace();
    _visit->Cancel();
    _visitToken = _visit->Token();
}

// Cancelling the visit stops any routine or guarded continuation that still holds its token.
// Nothing can lock the weak pointer to this object any more, so code that reaches the state that
// way already finds it gone.
GameState::~GameState() {
    if (_visit) {
        _visit->Cancel();
    }
    EventObject::RemoveEventListeners();
    EventObject::RemoveEventRequests();
}

// The old source is cancelled before emplace replaces it, because afterwards nobody here could
// cancel it and routines of the earlier visit would still see a live token.
Platform::CancellationToken GameState::BeginVisit() {
    if (_visit) {
        _visit->Cancel();
    }
    _visit.emplace();
    _visitToken = _visit->Token();
    return _visitToken;
}

// Both sides are tested: the state's current visit must be running, and so must the visit the
// caller belongs to. After a second BeginVisit, a routine from the first fails on its own token
// although the state itself is live again.
bool GameState::IsVisitLive(const Platform::CancellationToken& visit) const noexcept {
    return _visit && !_visit->IsCancellationRequested() && !visit.IsCancellationRequested();
}

// Ties a callback to the visit that is current when Guard is called, not when the callback runs.
// An empty continuation gives an empty result, so callers test it before calling.
GameState::Continuation GameState::Guard(Continuation continuation) {
    if (!continuation) {
        return {};
    }
    // The flag is on the heap because std::function copies its target: the completed and
    // display-failed callbacks of one ad hold separate copies, and all of them must see that one
    // has run.
    auto ran = std::make_shared<bool>(false);
    // A weak pointer keeps a callback parked with the ads from prolonging the state's life. The
    // lock then holds the state for the whole call, which the lambdas capturing a raw this depend
    // on.
    return [weakSelf = weak_from_this(), visit = _visitToken, ran, continuation = std::move(continuation)] {
        auto self = weakSelf.lock();
        if (*ran || !self || !self->IsVisitLive(visit)) {
            return;
        }
        *ran = true;
        continuation();
    };
}

// Static, so that the routines can leave a trace in the crash log even where they hold no pointer
// to the state.
void GameState::Breadcrumb(const std::string& text) {
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, text);
}

void GameState::RegisterEvents() {
    using Self = GameState;
    const auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    const auto handler = [this](EventKey key, Platform::Value (Self::*method)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, method));
    };
    using Game = ZiBPlatformEvents::Game;
    RegisterEventDTOs(
        {
            listener(CoreEvents::Gameplay::Trigger_GameQuit, &Self::OnGameQuit),
            listener(CoreEvents::Gameplay::Trigger_NextGame, &Self::OnNextGameTriggered),
            listener(CoreEvents::RateUs::Trigger_FlowResumed, &Self::OnGameRated),
            listener(CoreEvents::Payments::Trigger_OpenShopScreen, &Self::TryAndShowShopScreen),
            listener(CoreEvents::Gameplay::Trigger_MoveToNextLevel, &Self::OnLevelCompletedTriggered),
            listener(ZiBPlatformEvents::GameActions::Trigger_OpenGamePause, &Self::TryAndShowGamePausePopup),
            listener(ZiBPlatformEvents::GameActions::Trigger_OpenSettings, &Self::TryAndShowSettingsPopup),
            listener(ZiBPlatformEvents::SharedActions::Trigger_OpenCustomerSupport,
                     &Self::TryAndShowCustomerSupportPopup),
            listener(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed, &Self::OnLevelEndedPopupClosed),
            listener(CoreEvents::Gameplay::Trigger_LevelRetried, &Self::OnLevelRetried),
            listener(CoreEvents::UI::Trigger_AllPopupsHaveLostFocus, &Self::OnAllPopupsClosed),
            listener(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, &Self::OnCRMsFinishedProcessing),
            listener(CoreEvents::Payments::Trigger_OpenShopExchangeFromCRM,
                     &Self::TryAndShowLobbyShopExchangeScreen),
        },
        {
            handler(ZibGameplayEvents::Request_IsPaused, &Self::RequestIsPaused),
            handler(ZibGameplayEvents::Request__WasAdWatchedBeforeMatch,
                    &Self::RequestWasAdWatchedBeforeMatch),
            handler(Game::Request_GetisTravelGameplay, &Self::RequestIsTravelGameplay),
            handler(Game::Request_GameplayType, &Self::RequestGameplayType),
            handler(Game::Request_GameplayTypeID, &Self::RequestGameplayTypeID),
            handler(Game::Request_GameBG, &Self::RequestGameBGHandler),
            handler(Game::Request_GameProgressTarget, &Self::RequestGameProgressTargetHandler),
            handler(Game::Request_LevelRewards, &Self::RequestLevelRewardsHandler),
        });
}

void GameState::AddEventDTOs(std::vector<ListenerEventDTO> listeners, std::vector<EventDTO> requests) {
    for (auto& record : listeners) {
        _eventHandlers.push_back(std::move(record));
    }
    for (auto& record : requests) {
        _requestHandlers.push_back(std::move(record));
    }
}

// [SECTION] Entering and the first level -----------------------------------------------------------------

void GameState::EnterState(int timesEnteredBefore) {
    // The token is taken here and handed on, so that ContinueEnterState can recognise an entry
    // whose visit ended while a subclass was waiting between the two calls.
    const auto visit = BeginVisit();
    ContinueEnterState(timesEnteredBefore, visit);
}

void GameState::ContinueEnterState(int /*timesEnteredBefore*/, Platform::CancellationToken visit) {
    if (!IsVisitLive(visit)) {
        // Left (or replaced) while the entry waited: no listeners, no engine.
        CustomLogger::Log(this, "The level state was left before its entry; nothing is started");
        return;
    }
    // A non-null engine object is the mark of an entry already made. Going on would register the
    // listeners again and replace the engine in play, so this test stands before both.
    if (_gameplayEngineObject) {
        CustomLogger::LogError(this, "The level state was entered twice in one visit; the engine stays one");
        return;
    }
    // ExitState leaves this flag set, and while it is set RaisePushAndDestroyEngine pushes no
    // successor; an entry therefore has to clear it.
    _disposed = false;
    InitializeEvents();
    _currentLevelRetried = false;
    _levelEnd = LevelEnd::Playing;
    _gameplayEngineObject = Platform::SceneObject::Create(Gameplay::ZibGameplayEngine::SceneObjectName);
    _gameplayEngine = _gameplayEngineObject->AddComponent<Gameplay::ZibGameplayEngine>();
    _engineRunStarted = false;
    Bus().Trigger(CoreEvents::Audio::Trigger_AudioPlay, VIDazedize::Settings::Audio::AudioTypeId::Music_Game);
    // The engine exists before the ad is asked for, since the continuation may run at once when no
    // ad can be shown, and the level load it starts gives up if the engine is not alive by the
    // time the data comes.
    if (_showInterstitialAdOnStart) {
        ShowAdAndContinueWithAction(EndLevelPlacement(), [this] { InitializeGameplayEngine(); });
    } else {
        InitializeGameplayEngine();
    }
}

// A non-null pointer is not enough: the scene can destroy the object or the component while this
// state still holds its shared pointers, so both are also asked whether they have been destroyed.
bool GameState::EngineAlive() const {
    return _gameplayEngine && _gameplayEngineObject && !_gameplayEngineObject->IsDestroyed() &&
           !_gameplayEngine->IsDestroyed();
}

// Starts the first load once per entry; ContinueEnterState clears the flag. The routine gets a
// weak pointer, so a slow load does not keep an abandoned state alive.
void GameState::InitializeGameplayEngine() {
    if (_engineRunStarted) {
        return;
    }
    _engineRunStarted = true;
    InitializeGameplayEngineRoutine(weak_from_this(), _visitToken).Forget();
}

// Turns "no level" into an exception, so that AwaitLevelData handles a missing level and a failed
// load on one path: log the error, return to the lobby.
Platform::Task<Managers::LevelData>
GameState::GetLevelData(Platform::Task<std::optional<Managers::LevelData>> load) {
    auto level = co_await load;
    if (!level) {
        throw Platform::InvalidOperationException(FailedToLoadLevelMessage);
    }
    co_return std::move(*level);
}

// Works in three steps: start the load while the state is locked, await it without holding the
// state, then lock again and judge the outcome. Cancellation and failure are first stored as plain
// values, because they may be logged and acted on only after the visit is known to be live; a load
// that fails after the player left must not push a second lobby.
Platform::Task<std::optional<Managers::LevelData>>
GameState::AwaitLevelData(std::weak_ptr<GameState> weakSelf, Platform::CancellationToken visit) {
    Platform::Task<Managers::LevelData> load;
    std::string identifier;
    std::string failure;
    bool cancelled = false;
    {
        auto self = weakSelf.lock();
        if (!self || !self->IsVisitLive(visit)) {
            co_return std::nullopt;
        }
        identifier = self->CommonLevelIdentifier();
        // LoadLevel is a subclass's method and may throw before it returns a task. That failure is
        // caught here and joins the failures of the await below, and the default-constructed task
        // is then not awaited.
        try {
            load = GetLevelData(self->LoadLevel(self->GetLevelNumber()));
        } catch (const std::exception& e) {
            failure = Platform::DescribeException(e);
        }
    }
    std::optional<Managers::LevelData> level;
    if (failure.empty()) {
        try {
            level = co_await load;
        } catch (const Platform::OperationCanceledException&) {
            cancelled = true;
        } catch (const std::exception& e) {
            failure = Platform::DescribeException(e);
        }
    }
    // The state may have been exited or dropped during the await, so the earlier check no longer
    // counts. An ended visit yields nullopt with no log and no push.
    auto self = weakSelf.lock();
    if (!self || !self->IsVisitLive(visit)) {
        co_return std::nullopt;
    }
    // The visit is still live here, so it was the load itself that was cancelled. No level will
    // come, and staying would leave an engine with nothing to play.
    if (cancelled) {
        CustomLogger::LogWarning(self.get(), fmt::format("The level load for {0} was cancelled", identifier));
        self->ReturnToLobby();
        co_return std::nullopt;
    }
    if (!failure.empty()) {
        CustomLogger::LogError(self.get(), fmt::format(FailedToLoadLevelError, identifier, failure));
        self->ReturnToLobby();
        co_return std::nullopt;
    }
    co_return level;
}

Platform::Task<> GameState::InitializeGameplayEngineRoutine(std::weak_ptr<GameState> weakSelf,
                                                            Platform::CancellationToken visit) {
    auto awaitLevel = AwaitLevelData(weakSelf, visit);
    auto level = co_await awaitLevel;
    auto self = weakSelf.lock();
    // An empty level needs no message here: AwaitLevelData has already logged it and gone back to
    // the lobby, or the visit is over.
    if (!level || !self || !self->IsVisitLive(visit)) {
        co_return;
    }
    if (!self->EngineAlive()) {
        CustomLogger::LogWarning(self.get(), "The gameplay engine went before its first level came");
        co_return;
    }
    self->LevelLoaded(std::move(*level));
}

void GameState::LevelLoaded(Managers::LevelData levelData) {
    // Opens the new level for its own completion. Left at Completed or Closed from the level
    // before, it would make OnLevelCompletedTriggered ignore the end of this one.
    _levelEnd = LevelEnd::Playing;
    if (!EngineAlive()) {
        return;
    }
    Breadcrumb("Play Level " + CommonLevelIdentifier());
    _gameplayEngine->InitializeGameplayEngine(GetLevelNumber(), std::move(levelData));
}

// Counterpart of LevelLoaded for every level after the first: the engine is kept and moved on
// instead of being initialized again.
void GameState::PlayNextLevel(Managers::LevelData levelData) {
    _levelEnd = LevelEnd::Playing;
    if (!EngineAlive()) {
        return;
    }
    Breadcrumb("Play Level " + CommonLevelIdentifier());
    _gameplayEngine->PlayNextLevel(GetLevelNumber(), std::move(levelData));
}

void GameState::OnLevelCompleted(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    Breadcrumb("OnLevelCompleted " + CommonLevelIdentifier());
}

// Lets one completion per level through to the virtual OnLevelCompleted. The mark is set before
// that call, so a completion raised from inside an override is ignored too. The arguments are
// disposed of here on the ignored path and by OnLevelCompleted on the other.
void GameState::OnLevelCompletedTriggered(const Platform::ArgsPtr& args) {
    const auto keepAlive = KeepAlive();
    if (_levelEnd != LevelEnd::Playing) {
        Extensions::Dispose(args);
        CustomLogger::Log(this, "The level has ended already; a repeated completion is ignored");
        return;
    }
    _levelEnd = LevelEnd::Completed;
    OnLevelCompleted(args);
}

// [SECTION] End of the level -------------------------------------------------------------------------------

void GameState::OnLevelEndedPopupClosed(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // A close counts only straight after a completion. Playing, then completed, gives Completed;
    // the first close makes it Closed and starts the flow; a second tap finds Closed and stops
    // here, as does a close that arrives while the level is still Playing.
    if (_levelEnd != LevelEnd::Completed) {
        CustomLogger::Log(this, "No ended level waits for its popup to close; the close is ignored");
        return;
    }
    _levelEnd = LevelEnd::Closed;
    EndGameUIClosed();
}

void GameState::EndGameUIClosed() {
    EndGameUIClosedRoutine(weak_from_this(), _visitToken).Forget();
}

// Runs after the end-of-level popup: offers the notification prompt if it is due, then moves to
// the next game or, without a connection, shows the no-internet popup. The state is locked only in
// short blocks, so an open prompt does not keep it alive.
Platform::Task<> GameState::EndGameUIClosedRoutine(std::weak_ptr<GameState> weakSelf,
                                                   Platform::CancellationToken visit) {
    bool prompt = false;
    Platform::Task<> promptDone;
    {
        auto self = weakSelf.lock();
        if (!self || !self->IsVisitLive(visit) || self->AreWeWaitingOnResponse()) {
            co_return;
        }
        // A retried level skips the prompt, and the short circuit means the bus is not even asked.
        // The flag is cleared further down, so a retry suppresses the prompt for one level end
        // only.
        prompt = !self->_currentLevelRetried &&
                 Bus().Request<bool>(CoreEvents::Notification::Request_ShouldShowNotificationPopup);
        if (prompt) {
            // Starting the prompt can throw as well as awaiting it. In either case the prompt is
            // given up and the flow goes on, since a failed prompt must not strand the player
            // between levels.
            try {
                promptDone = Bus().AsyncRequestNoParam(
                    CoreEvents::Notification::Request_ShowNotificationAgreementPopup,
                    std::make_shared<Platform::Args>());
            } catch (const std::exception& e) {
                CustomLogger::LogException(self.get(), e);
                prompt = false;
            }
        }
    }
    if (prompt) {
        try {
            co_await promptDone;
        } catch (const Platform::OperationCanceledException&) {
            // The prompt went away unanswered; the flow goes on as after an answer.
        } catch (const std::exception& e) {
            CustomLogger::LogError(typeid(GameState),
                                   "Notification prompt failed: " + Platform::DescribeException(e));
        }
    }
    auto self = weakSelf.lock();
    if (!self || !self->IsVisitLive(visit) || self->_disposed) {
        co_return;
    }
    self->_currentLevelRetried = false;
    // With a connection the step goes out over the bus and comes back through OnNextGameTriggered,
    // where the rate-us question is asked. Without one, the popup carries the GameQuit key as its
    // close event, the same key OnGameQuit listens to, so closing it leads to the lobby.
    if (Platform::Network::internetReachability() != Platform::NetworkReachability::NotReachable) {
        Bus().Trigger(CoreEvents::Gameplay::Trigger_NextGame);
        co_return;
    }
    Breadcrumb("No Internet to play level");
    auto dto = std::make_shared<ModalPopupDTO>();
    dto->PushThisOverCurrentElement = true;
    dto->CloseEvent = std::string(CoreEvents::Gameplay::Trigger_GameQuit.Text());
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(NoInternetConnectionPopup), dto);
}

void GameState::OnNextGameTriggered(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    const auto keepAlive = KeepAlive();
    _currentLevelRetried = false;
    // The rate-us question is asked about the level before the current one: if the bus answers 8,
    // the popup is offered for 7. When it is shown, OnNextGame waits until OnGameRated sees the
    // flow resumed.
    const int level = Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
    if (Bus().Request<bool>(CoreEvents::RateUs::Request_AttemptToShowRateUsPopup, level - 1)) {
        _waitingOnRateUs = true;
        return;
    }
    OnNextGame();
}

void GameState::OnGameRated(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Only the rate-us flow this state opened continues to the next game; a second end of it does not.
    if (!std::exchange(_waitingOnRateUs, false)) {
        return;
    }
    const auto keepAlive = KeepAlive();
    OnNextGame();
}

// The base leaves a trace and does not advance the game. Moving on belongs to the override, which
// can use CheckForCRMSAndPlayNextLevel for it.
void GameState::OnNextGame() {
    Breadcrumb("OnNextGame");
}

void GameState::CheckForCRMSAndPlayNextLevel() {
    // Raised before anything is triggered, because OnCRMsFinishedProcessing ignores a finish
    // nobody waits for, and the finish may arrive while the trigger is still running.
    _waitingOnCRMs = true;
    if (Bus().ListenerCount(CoreEvents::CRM::CRMActions::Trigger_CRMAction) == 0) {
        // Nothing serves CRM content: the action ends at once with nothing shown.
        const auto keepAlive = KeepAlive();
        OnCRMsFinishedProcessing(std::make_shared<Platform::Args>());
        return;
    }
    Bus().Trigger(CoreEvents::CRM::CRMActions::Trigger_CRMAction, std::string(LevelCompleteCRMAction));
}

// Goes on after the CRM step, once for each time it was asked for. If that step left a popup open
// or queued, the ad and the next level are put off until OnAllPopupsClosed; otherwise they follow
// at once.
void GameState::OnCRMsFinishedProcessing(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    if (!std::exchange(_waitingOnCRMs, false)) {
        return;
    }
    const auto keepAlive = KeepAlive();
    if (!Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue)) {
        ShowAdAndContinueWithAction(EndLevelPlacement(), [this] { LoadAndPlayNextLevel(); });
        return;
    }
    _waitingOnPopupsToContinueAction = true;
}

// Serves two separate waits: an ad held back behind its introductory popup, and the next level
// held back behind CRM popups. Each flag is cleared before its action starts, so the action can
// set up a new wait of its own.
void GameState::OnAllPopupsClosed(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    const auto keepAlive = KeepAlive();
    if (_waitingOnInterstitialPopup) {
        _waitingOnInterstitialPopup = false;
        ShowAd(_adPlacement, std::exchange(_adCallback, nullptr));
    }
    // ShowAd may run its continuation straight away, and that can return to the lobby and exit
    // this state. Nothing more may be started then.
    if (_disposed) {
        return;
    }
    if (std::exchange(_waitingOnPopupsToContinueAction, false)) {
        ShowAdAndContinueWithAction(EndLevelPlacement(), [this] { LoadAndPlayNextLevel(); });
    }
}

void GameState::LoadAndPlayNextLevel() {
    LoadAndPlayNextLevelRoutine(weak_from_this(), _visitToken).Forget();
}

Platform::Task<> GameState::LoadAndPlayNextLevelRoutine(std::weak_ptr<GameState> weakSelf,
                                                        Platform::CancellationToken visit) {
    {
        auto self = weakSelf.lock();
        if (!self || !self->IsVisitLive(visit)) {
            co_return;
        }
        // The lobby is chosen only if the test value is "ReturnToLobby" and the subclass allows
        // it. The base answers false, so with that same value a subclass that does not override
        // AllowReturnToLobbyAfterGame still plays the next level.
        const auto value = Bus().Request<std::string>(CoreEvents::ABTest::Request_FindABValue,
                                                      std::string(EndLevelFlowABKey));
        if (!value.empty() && value == EndLevelFlowReturnToLobby && self->AllowReturnToLobbyAfterGame()) {
            self->ReturnToLobby();
            co_return;
        }
        Breadcrumb("PlayNextLevel");
    }
    auto awaitLevel = AwaitLevelData(weakSelf, visit);
    auto level = co_await awaitLevel;
    auto self = weakSelf.lock();
    if (!level || !self || !self->IsVisitLive(visit)) {
        co_return;
    }
    if (!self->EngineAlive()) {
        CustomLogger::LogWarning(self.get(), "The gameplay engine went before the next level came");
        co_return;
    }
    self->PlayNextLevel(std::move(*level));
}

// Remembered until the level's end flow, where it holds back the notification prompt.
void GameState::OnLevelRetried(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    _currentLevelRetried = true;
}

// A subclass that answers true stops EndGameUIClosedRoutine at its start, and nothing here resumes
// it. The level already counts as Closed, so another popup close will not help either: the
// subclass has to call EndGameUIClosed again once its response is in.
bool GameState::AreWeWaitingOnResponse() {
    return false;
}

// [SECTION] Interstitials
// ------------------------------------------------------------------------------------

void GameState::ShowAdAndContinueWithAction(PlacementID placement, Continuation continuation) {
    // The continuation may run inside this call and push another state, which can drop the last
    // outside reference to this one.
    const auto keepAlive = KeepAlive();
    // Every path below uses the guarded form: run now, passed to ShowAd, or parked in _adCallback.
    auto guarded = Guard(std::move(continuation));
    _waitingOnCRMs = false;
    _adWatchedBeforeMatch = false;
    const auto adUnit =
        Bus().Request<std::string>(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement, placement);
    auto check = std::make_shared<ShowInterstitialAdDTO>();
    check->AdUnitLocalId = adUnit;
    // If the precheck refuses or no ad is loaded, the continuation runs immediately, so the flow
    // does not depend on an ad being available.
    if (!Bus().Request<bool>(CoreEvents::Advertisements::Request_PrecheckShowInterstitialAd, check) ||
        !Bus().Request<bool>(CoreEvents::Advertisements::Request_IsInterstitialAdLoaded, adUnit)) {
        if (guarded) {
            guarded();
        }
        return;
    }
    const auto record = Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    if (!Bus().Request<bool>(CoreEvents::Advertisements::Request_InterstitialAdGuideEnabled) || !record) {
        ShowAd(placement, std::move(guarded));
        return;
    }
    const char* stagePopup = nullptr;
    // The counter in the saved user data picks an introductory popup for the first two ads. At 0
    // the stage 1 popup is shown and 1 is stored; at 1 the stage 2 popup is shown and 2 is stored;
    // from 2 on the ad is shown directly. The count is saved before the popup opens, so an
    // interrupted session does not repeat a stage.
    switch (record->IPSC) {
    case 0:
        stagePopup = InterstitialStage1Popup;
        record->IPSC = 1;
        break;
    case 1:
        stagePopup = InterstitialStage2Popup;
        record->IPSC = 2;
        break;
    default:
        ShowAd(placement, std::move(guarded));
        return;
    }
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    // Placement, callback and flag are set before the push, so that OnAllPopupsClosed finds them
    // whenever the popup goes away. That handler then shows the ad.
    _adPlacement = placement;
    _adCallback = std::move(guarded);
    _waitingOnInterstitialPopup = true;
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(stagePopup));
}

// Every way out leads to the continuation: no ad unit for the placement, a refused request, or one
// of the two callbacks of an accepted ad. Callers pass it through Guard, so it takes effect once
// even if several of these come together.
void GameState::ShowAd(PlacementID placement, Continuation continuation) {
    const auto keepAlive = KeepAlive();
    const bool wasWaiting = std::exchange(_waitingOnInterstitialPopup, false);
    const auto adUnit =
        Bus().Request<std::string>(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement, placement);
    if (adUnit.empty()) {
        if (continuation) {
            continuation();
        }
        return;
    }
    Breadcrumb(fmt::format("Show Ad In Game {0}", AdManagerPlacements::Name(placement)));
    auto dto = std::make_shared<ShowInterstitialAdDTO>();
    dto->AdUnitLocalId = adUnit;
    // The generic parameter lets one lambda serve both callbacks, whatever argument they are
    // given. A display failure counts like a completion, because the game has to go on either way.
    const auto runContinuation = [continuation](const auto&) {
        if (continuation) {
            continuation();
        }
    };
    dto->OnInterstitialAdCompleted = runContinuation;
    dto->OnInterstitialAdDisplayFailed = runContinuation;
    if (!Bus().Request<bool>(CoreEvents::Advertisements::Request_AttemptToShowInterstitialAd, dto)) {
        if (continuation) {
            continuation();
        }
        return;
    }
    // The ad may have ended inside the request, and its continuation may have left the state
    // already; the flag of an exited state is not touched.
    if (!wasWaiting && !_disposed) {
        _adWatchedBeforeMatch = true;
    }
}

// [SECTION] Leaving the state
// ----------------------------------------------------------------------------------

void GameState::OnGameQuit(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    const auto keepAlive = KeepAlive();
    Breadcrumb("OnGameQuit");
    // Quitting takes the same ad path as a level end, under its own placement, so the lobby may
    // come only after an introductory popup and an ad, or at once when there is no ad.
    ShowAdAndContinueWithAction(PlacementID::GameplayQuitInterstitial, [this] { ReturnToLobby(); });
}

void GameState::ReturnToLobby() {
    RaisePushAndDestroyEngine(std::make_shared<LobbyState>(LobbyState::SubScreen::None));
}

void GameState::PushState(GameStatePtr newState) {
    RaisePushAndDestroyEngine(std::move(newState));
}

// Unlike a quit, this leaves without an interstitial and opens the lobby on its exchange shop.
void GameState::TryAndShowLobbyShopExchangeScreen(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    RaisePushAndDestroyEngine(std::make_shared<LobbyState>(LobbyState::SubScreen::ExchangeShop));
}

// The successor is pushed first and the engine destroyed afterwards. The push may exit this state
// and drop it, hence the reference held throughout. A second call after that finds the state
// disposed, pushes nothing, and DestroyGameplayEngine returns at once because the object pointer
// is already null.
void GameState::RaisePushAndDestroyEngine(GameStatePtr newState) {
    const auto keepAlive = KeepAlive();
    // An exited state hands over nothing: its successor has been chosen already.
    if (!_disposed && IsVisitLive(_visitToken)) {
        PushStateChange.Invoke(std::move(newState));
    }
    DestroyGameplayEngine();
}

void GameState::DestroyGameplayEngine() {
    if (!_gameplayEngineObject) {
        return;
    }
    Breadcrumb("DestroyGameplayEngine");
    // The member is emptied before the object is destroyed, so that a call coming back during the
    // destruction finds nothing left to do and EngineAlive already answers false.
    auto engineObject = std::exchange(_gameplayEngineObject, nullptr);
    _gameplayEngine.reset();
    if (!engineObject->IsDestroyed()) {
        Platform::Destroy(*engineObject);
    }
}

// Cancelling the token also silences continuations that others still hold, such as the callbacks
// of an ad on screen. The waiting flags are cleared as well, so that no late event can resume a
// flow of the ended visit.
void GameState::ExitState() {
    _disposed = true;
    if (_visit) {
        _visit->Cancel();
    }
    _waitingOnCRMs = false;
    _waitingOnPopupsToContinueAction = false;
    _waitingOnInterstitialPopup = false;
    _waitingOnRateUs = false;
    _adCallback = nullptr;
    RemoveEventListeners();
    RemoveEventRequests();
}

// [SECTION] In-game popups and answers ----------------------------------------------------------------------

void GameState::TryAndShowGamePausePopup(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(GameplayPausePopup));
}

void GameState::TryAndShowSettingsPopup(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    auto dto = std::make_shared<PopupBaseDTO>();
    dto->PushThisOverCurrentElement = true;
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(LobbySettingsPopup), dto);
}

void GameState::TryAndShowCustomerSupportPopup(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    auto dto = std::make_shared<PopupBaseDTO>();
    dto->PushThisOverCurrentElement = true;
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(CustomerSupportPopup), dto);
}

void GameState::TryAndShowShopScreen(const Platform::ArgsPtr& args) {
    auto dto = std::make_shared<UI::Popups::ShopPopupDto>();
    // Takes the currency to filter the shop by from the arguments and disposes of them in the same
    // call, which is why there is no separate Dispose as in the other popup handlers.
    dto->FilterType = Extensions::GetNextArgAndDispose<VIDazedize::Managers::Currencies::CurrencyType>(args);
    // Lets a shop open on top of a shop that is already showing, for instance when another
    // currency is asked for from inside it.
    dto->CanBePushedOverElementsOfTheSameType = true;
    dto->PushThisOverCurrentElement = true;
    dto->Priority = 10;
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(ShopPopup), dto);
}

std::string GameState::GetGameplayTypeID(const Platform::ArgsPtr& /*args*/) {
    return {};
}

bool GameState::IsTravelGameplay(const Platform::ArgsPtr& /*args*/) {
    return false;
}

// With this default the breadcrumbs and load errors name no level; a subclass overrides it to make
// them traceable.
std::string GameState::CommonLevelIdentifier() {
    return {};
}

// The number goes both to LoadLevel and to the engine, and it is read again when the data has
// arrived. An override must therefore give the same answer before and after the load.
int GameState::GetLevelNumber() {
    return 0;
}

Platform::Value GameState::RequestLevelRewards(const Platform::ArgsPtr& /*args*/) {
    return {};
}

int GameState::RequestGameProgressTarget(const Platform::ArgsPtr& /*args*/) {
    return -1;
}

// Passes the question on to the theme's handler; the value starts empty and is returned as the
// request left it.
Platform::Value GameState::RequestGameBG(const Platform::ArgsPtr& /*args*/) {
    Platform::Value background;
    Bus().Request(ZiBPlatformEvents::Theme::Request_CurrentGameBG, background,
                  std::make_shared<Platform::Args>());
    return background;
}

// The state keeps no record of a pause, so the answer is false even while the pause popup is open.
Platform::Value GameState::RequestIsPaused(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return false;
}

// Reports on the latest interstitial step only, since ShowAdAndContinueWithAction clears the flag
// each time it starts.
Platform::Value GameState::RequestWasAdWatchedBeforeMatch(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return _adWatchedBeforeMatch;
}

// The bus needs a Value, while the virtual methods behind several of these handlers return plain
// types such as bool, int or string. The handlers convert the result, so a subclass changes an
// answer by overriding the virtual, without registering anything again.
Platform::Value GameState::RequestIsTravelGameplay(const Platform::ArgsPtr& args) {
    return IsTravelGameplay(args);
}

Platform::Value GameState::RequestGameplayType(const Platform::ArgsPtr& args) {
    return GetGameplayType(args);
}

Platform::Value GameState::RequestGameplayTypeID(const Platform::ArgsPtr& args) {
    return GetGameplayTypeID(args);
}

Platform::Value GameState::RequestGameBGHandler(const Platform::ArgsPtr& args) {
    return RequestGameBG(args);
}

Platform::Value GameState::RequestGameProgressTargetHandler(const Platform::ArgsPtr& args) {
    return RequestGameProgressTarget(args);
}

Platform::Value GameState::RequestLevelRewardsHandler(const Platform::ArgsPtr& args) {
    return RequestLevelRewards(args);
}

} // namespace ZiBPlatform::States
