/*
 * Runs one visit to the lobby, from opening its first screen to handing over to the state of
 * whatever the player starts. EnterState creates the cancellation source and the LobbyStateUI,
 * hooks the bus events, opens a screen and announces the lobby. After that the handlers either ask
 * LobbyStateUI for a screen or popup, or build the next state and pass it to PushStateChange. Two
 * pieces of shared state steer this: the cancellation source behind IsVisitOver, and
 * _processingLevel, which blocks a second level start. Bus calls run their listeners before
 * returning, so the order of the steps matters throughout.
 */
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Net/NetworkReachability.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/Pachinko/PlayPachinkoMachineModel.h"
#include "Scripts/PlatformCore/Managers/States/FullTestGameState.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/JourneyLiveOpGameState.h"
#include "Scripts/PlatformCore/Managers/States/LiveOpGameState.h"
#include "Scripts/PlatformCore/Managers/States/Lobby/LobbyStateUI.h"
#include "Scripts/PlatformCore/Managers/States/PachinkoState.h"
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <fmt/format.h>

namespace ZiBPlatform::States {

using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

using VIDazedize::Managers::Bus;

// Takes the text by value, so a freshly formatted string is moved into the bus call instead of
// being copied.
void Breadcrumb(std::string text) {
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::move(text));
}

} // namespace

// Only stores the destination; nothing is hooked to the bus until EnterState, and OpenSubScreen
// reads the value there.
LobbyState::LobbyState(SubScreen gotoSubScreen) : _gotoSubScreen(gotoSubScreen) {}

// After a normal exit these two calls run for the second time, and for a lobby that was never
// entered they run without any registration, so both must tolerate having nothing to remove.
LobbyState::~LobbyState() {
    RemoveEventListeners();
    RemoveEventRequests();
}

const GameStateType& LobbyState::StateType() const {
    return GameStateTypes::LobbyState;
}

void LobbyState::RegisterEvents() {
    using Self = LobbyState;
    // Turns an event key and a member function into one row of the table below, copying the key's
    // text into a string the row owns.
    const auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    using LobbyActions = ZiBPlatformEvents::LobbyActions;
    // The first list holds triggers, the second the one request that returns a value.
    // PachinkoState also listens to Trigger_PlayJourneyLiveOpLevel and
    // Trigger_PlayPachinkoMachine, so both states must not stay registered together, or one press
    // would be handled twice.
    RegisterEventDTOs(
        {
            listener(LobbyActions::Trigger_PlayCurrentLevel, &Self::OnPlayCurrentLevel),
            listener(LobbyActions::Trigger_PlayLeagueLiveOpLevel, &Self::OnPlayLeagueLiveOpLevel),
            listener(LobbyActions::Trigger_PlayJourneyLiveOpLevel, &Self::OnPlayJourneyLiveOpLevel),
            listener(CoreEvents::Game::Trigger_StartFullTest, &Self::OnStartFullTest),
            listener(CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, &Self::OnPlayPachinkoMachine),
            listener(CoreEvents::Payments::Trigger_OpenShopScreen, &Self::OnOpenShop),
            listener(CoreEvents::Payments::Trigger_OpenShopExchangeFromCRM, &Self::OnOpenShopExchangeFromCRM),
            listener(LobbyActions::Trigger_OpenMapScreen, &Self::OnOpenMap),
            listener(LobbyActions::Trigger_PassportScreen, &Self::OnPassportScreen),
            listener(LobbyActions::Trigger_OpenSettings, &Self::OnOpenSettings),
            listener(ZiBPlatformEvents::SharedActions::Trigger_OpenCustomerSupport,
                     &Self::OnOpenCustomerSupport),
            listener(LobbyActions::Trigger_OpenBonusWheel, &Self::OnOpenBonusWheel),
            listener(LobbyActions::Trigger_OpenDailyLogin, &Self::OnOpenDailyLogin),
            listener(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueMultiplierPressed,
                     &Self::OnLeagueMultiplierPressed),
        },
        {
            EventDTO(
                std::string(CoreEvents::WeeklyLeague::Request_WeeklyLeagueMultiplierActiveAtGameStart.Text()),
                RequestHandler::Bind(this, &Self::RequestLeagueMultiplierActiveAtGameStart)),
        });
}

// The empty test has to come first, since before entry there is no source to ask. The result is
// true before EnterState, false during the visit, and true again once ExitState has cancelled.
bool LobbyState::IsVisitOver() const noexcept {
    return !_visitCancellationSource || _visitCancellationSource->IsCancellationRequested();
}

// [entry and exit] -----------------------------------------------------------------------------------

void LobbyState::EnterState(int shownCount) {
    // The source is cancelled on exit but not reset, so this also refuses a second entry after an
    // exit. Coming back to the lobby takes a new LobbyState.
    if (_visitCancellationSource) {
        CustomLogger::LogError(this, "The lobby was entered twice");
        return;
    }
    // Alive to the end even when a step below moves the machine on and drops this state.
    const auto keepAlive = weak_from_this().lock();
    // The source and the UI object must both exist before the events are hooked: without the
    // source the handlers would take the visit for over, and once it exists they use _lobbyStateUI
    // without a null check.
    _visitCancellationSource.emplace();
    _lobbyStateUI = std::make_shared<Lobby::LobbyStateUI>();
    InitializeEvents();

    // The screen is opened while the UI flag is still false, so settings, customer support or
    // no-internet popups requested during this push are refused.
    OpenSubScreen();
    if (IsVisitOver()) {
        return;
    }
    EnableLobbyFunctionality();
    if (IsVisitOver()) {
        return;
    }
    // Started only after the visit check: if a lobby-entered listener has already moved on, the
    // lobby music would otherwise start over the next state.
    Bus().Trigger(CoreEvents::Audio::Trigger_AudioPlay,
                  VIDazedize::Settings::Audio::AudioTypeId::Music_Lobby);
    if (IsVisitOver()) {
        return;
    }
    // A request runs its handler inside the call just as a trigger does, so it is followed by the
    // same check. The popup then needs both conditions: with a reward available, shownCount 0
    // offers it and shownCount 1 does not.
    const bool dailyRewardAvailable =
        Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAvailableToday);
    if (IsVisitOver()) {
        return;
    }
    // Offered once a run: on the first lobby entry since the game started.
    if (shownCount == 0 && dailyRewardAvailable) {
        _lobbyStateUI->TryAndShowDailyLoginPopup();
    }
}

// Does nothing before entry or on a repeated exit, so LobbyExited is sent at most once per visit.
void LobbyState::ExitState() {
    if (IsVisitOver()) {
        return;
    }
    const auto keepAlive = weak_from_this().lock();
    // Cancelled first because the listeners are still hooked while the popups are cleared: a play
    // or screen request raised by that clearing finds the visit over. LobbyExited goes out last,
    // when this lobby no longer listens to whatever its receivers trigger.
    _visitCancellationSource->Cancel();
    Bus().Trigger(CoreEvents::UI::Trigger_ClearPopupManager);
    RemoveEventListeners();
    RemoveEventRequests();
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyExited);
}

// Called once, from EnterState, before the UI flag is raised. The default branch gives a value
// outside the enum a screen as well.
void LobbyState::OpenSubScreen() {
    switch (_gotoSubScreen) {
    case SubScreen::ExchangeShop:
        _lobbyStateUI->TryAndShowShopScreenFromCRM();
        break;
    case SubScreen::Shop:
        // Nothing in the game opens the lobby on the shop yet: the shop opens at its top.
        _lobbyStateUI->TryAndShowShopScreen(CurrencyType::None);
        break;
    case SubScreen::None:
    case SubScreen::Passport:
    default:
        _lobbyStateUI->TryAndShowMapScreen();
        break;
    }
}

void LobbyState::EnableLobbyFunctionality() {
    Breadcrumb("Enable Lobby Functionality");
    // The flag must be raised before the trigger. A lobby-entered listener may open a popup at
    // once, or start a play, in which case AcceptPlay lowers the flag; raising it afterwards would
    // undo that.
    _lobbyStateUI->AllowUIToBeShown(true);
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyEntered);
}

// [play actions] -------------------------------------------------------------------------------------

bool LobbyState::PreLevelChecks() {
    // Tested before the visit check so that a repeated press is logged as an error, while a play
    // asked for outside a visit is dropped silently.
    if (_processingLevel) {
        CustomLogger::LogError(this, ProcessingLevelError);
        return true;
    }
    // Must stay ahead of the reachability test, whose popup call needs the _lobbyStateUI that
    // exists only after entry.
    if (IsVisitOver()) {
        return true;
    }
    if (Platform::Network::internetReachability() == Platform::NetworkReachability::NotReachable) {
        Breadcrumb("No Internet to play level");
        _lobbyStateUI->TryAndShowInternetConnectionPopup();
        return true;
    }
    return false;
}

// Called after the checks and before PushStateChange, so a play requested from inside the state
// change is already refused. Nothing in this class sets _processingLevel back to false; the next
// lobby object starts afresh.
void LobbyState::AcceptPlay() {
    _processingLevel = true;
    _lobbyStateUI->AllowUIToBeShown(false);
}

void LobbyState::TryAndPlayCurrentLevel() {
    const auto keepAlive = weak_from_this().lock();
    // Written before the checks so that refused attempts leave a trace too: "Try And Play Current
    // Level True" means another play had already been accepted.
    Breadcrumb(fmt::format("Try And Play Current Level {0}", _processingLevel ? "True" : "False"));
    if (PreLevelChecks()) {
        return;
    }
    // These three values feed only the analytics event. The travel state is not given the level,
    // so changing the number here would not change what is played.
    const int level = Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
    const bool isReplayMode = Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive);
    const int replayModeRank = Bus().Request<int>(ZiBPlatformEvents::User::Request_ReplayRank);
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(PlayCurrentLevelAnalyticEvent),
                  PropertyLogList{
                      {"level", level}, {"isReplayMode", isReplayMode}, {"replayModeRank", replayModeRank}});
    // An analytics listener may have ended the visit, or started a play of its own through it.
    if (_processingLevel || IsVisitOver()) {
        return;
    }
    AcceptPlay();
    // showInterstitialAdOnStart: no interstitial before a level started from the lobby.
    PushStateChange.Invoke(std::make_shared<TravelGameState>(false));
}

// The league's name is looked up only to make the breadcrumb readable; the new state receives the
// enum value itself.
void LobbyState::TryAndPlayLeagueLiveOpLevel(const std::string& levelId, LeagueLevel leagueLevel) {
    const auto keepAlive = weak_from_this().lock();
    const auto leagueName = Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<LeagueLevel>(),
                                                           static_cast<long long>(leagueLevel));
    Breadcrumb(fmt::format("Try And Play League Liveop Level {0} in league {1}", levelId, leagueName));
    if (PreLevelChecks()) {
        return;
    }
    // No second check is needed here, unlike in TryAndPlayCurrentLevel, because nothing is
    // triggered between the passed checks and the acceptance.
    AcceptPlay();
    PushStateChange.Invoke(std::make_shared<LiveOpGameState>(levelId, leagueLevel));
}

void LobbyState::TryAndPlayJourneyLiveOpLevel(const std::string& levelId, const std::string& journeyId) {
    const auto keepAlive = weak_from_this().lock();
    // With level "12" and journey "spring" this reads "Try And Play Journey Level 12 in journey
    // spring".
    Breadcrumb("Try And Play Journey Level " + levelId + " in journey " + journeyId);
    if (PreLevelChecks()) {
        return;
    }
    AcceptPlay();
    PushStateChange.Invoke(std::make_shared<JourneyLiveOpGameState>(levelId, journeyId));
}

void LobbyState::StartFullTest(int startLevel) {
    const auto keepAlive = weak_from_this().lock();
    // Does its own checks instead of calling PreLevelChecks: the full test has its own error text
    // and starts without testing for a connection.
    if (_processingLevel) {
        CustomLogger::LogError(this, ProcessingFullTestError);
        return;
    }
    if (IsVisitOver()) {
        return;
    }
    // The UI flag stays as it is: the full test is a designer's tool, not the player's play.
    _processingLevel = true;
    PushStateChange.Invoke(std::make_shared<FullTestGameState>(startLevel));
}

// [bus handlers] -------------------------------------------------------------------------------------

void LobbyState::OnPlayCurrentLevel(const Platform::ArgsPtr& /*args*/) {
    TryAndPlayCurrentLevel();
}

// The payload is read in order, level id first and league second, so senders must keep that order.
// The last read is the one that disposes the arguments.
void LobbyState::OnPlayLeagueLiveOpLevel(const Platform::ArgsPtr& args) {
    const auto levelId = Extensions::GetNextArg<std::string>(args);
    const auto leagueLevel = Extensions::GetNextArgAndDispose<LeagueLevel>(args);
    TryAndPlayLeagueLiveOpLevel(levelId, leagueLevel);
}

// Expects the level id before the journey id. Both are strings, so swapped values would not show
// up as a type mismatch.
void LobbyState::OnPlayJourneyLiveOpLevel(const Platform::ArgsPtr& args) {
    const auto levelId = Extensions::GetNextArg<std::string>(args);
    const auto journeyId = Extensions::GetNextArgAndDispose<std::string>(args);
    TryAndPlayJourneyLiveOpLevel(levelId, journeyId);
}

void LobbyState::OnStartFullTest(const Platform::ArgsPtr& args) {
    // Read before the permission test, so the arguments are disposed even when the test is
    // refused.
    const int startLevel = Extensions::GetNextArgAndDispose<int>(args);
    // The walk is asked for by a remote message: only a build whose debug settings allow it takes it.
    const auto debug = Bus().Request<std::shared_ptr<VIDazedize::Settings::DebugSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings);
    // Missing debug settings count as a refusal, the same as settings that turn the option off.
    if (!debug || !debug->AllowRemoteLevelTests) {
        Platform::Console::LogWarning(RemoteLevelTestsRefused);
        return;
    }
    StartFullTest(startLevel);
}

void LobbyState::OnPlayPachinkoMachine(const Platform::ArgsPtr& args) {
    // Taken out before the visit check so the arguments are disposed on the early returns too.
    auto model = Extensions::GetNextArgAndDispose<std::shared_ptr<Managers::PlayPachinkoMachineModel>>(args);
    if (IsVisitOver()) {
        return;
    }
    // The machine state reads which machine to open from the model: without one there is nothing to open.
    if (!model) {
        CustomLogger::LogError(this, "LaunchPachinkoGame: no machine to play");
        return;
    }
    // Invoke can replace this state before it returns; the local pointer keeps the object alive
    // until the handler ends.
    const auto keepAlive = weak_from_this().lock();
    PushStateChange.Invoke(std::make_shared<PachinkoState>(std::move(model)));
}

void LobbyState::OnOpenShop(const Platform::ArgsPtr& args) {
    // The currency is read, and the arguments disposed, even when the visit is over and no shop
    // opens.
    const auto currency = Extensions::GetNextArgAndDispose<CurrencyType>(args);
    if (!IsVisitOver()) {
        _lobbyStateUI->TryAndShowShopScreen(currency);
    }
}

void LobbyState::OnOpenShopExchangeFromCRM(const Platform::ArgsPtr& /*args*/) {
    if (!IsVisitOver()) {
        _lobbyStateUI->TryAndShowShopScreenFromCRM();
    }
}

void LobbyState::OnOpenMap(const Platform::ArgsPtr& /*args*/) {
    if (!IsVisitOver()) {
        _lobbyStateUI->TryAndShowMapScreen();
    }
}

void LobbyState::OnPassportScreen(const Platform::ArgsPtr& /*args*/) {
    if (!IsVisitOver()) {
        _lobbyStateUI->TryAndPassportScreen();
    }
}

void LobbyState::OnOpenSettings(const Platform::ArgsPtr& /*args*/) {
    // The visit check only ensures that there is a UI object and a running visit. Whether the
    // popup may open is decided in LobbyStateUI, which logs an error once a play has lowered the
    // flag.
    if (!IsVisitOver()) {
        _lobbyStateUI->TryAndShowSettingsPopup();
    }
}

void LobbyState::OnOpenCustomerSupport(const Platform::ArgsPtr& /*args*/) {
    if (!IsVisitOver()) {
        _lobbyStateUI->TryAndShowCustomerSupportPopup();
    }
}

// Unlike settings and customer support, this popup does not depend on the UI flag.
void LobbyState::OnOpenBonusWheel(const Platform::ArgsPtr& /*args*/) {
    if (!IsVisitOver()) {
        _lobbyStateUI->TryAndShowBonusWheelPopup();
    }
}

// Opens the popup on request whatever the shown count, and without asking whether a reward is
// available; those conditions apply only to the automatic offer in EnterState.
void LobbyState::OnOpenDailyLogin(const Platform::ArgsPtr& /*args*/) {
    if (!IsVisitOver()) {
        _lobbyStateUI->TryAndShowDailyLoginPopup();
    }
}

void LobbyState::OnLeagueMultiplierPressed(const Platform::ArgsPtr& /*args*/) {
    if (!IsVisitOver()) {
        _lobbyStateUI->TryAndShowLeagueMultiplierPopup();
    }
}

// No level is being played in the lobby, so none started with the multiplier.
Platform::Value LobbyState::RequestLeagueMultiplierActiveAtGameStart(const Platform::ArgsPtr& /*args*/) {
    return false;
}

} // namespace ZiBPlatform::States
