/*
 * Drives a travel state from entry to the end of a level inside a test and records what it does
 * along the way. SetUp registers bus listeners that read the fixture's fields when they are asked,
 * then starts the game manager, so a test can change an answer in the middle of a flow by setting
 * a field. EnterTravel hands a state to the manager and copies its engine into the base fixture's
 * handles, which PlayingLevel, BoardReady and PlayBuiltInLevel then watch. Held levels, the
 * notification prompt and ads stay pending until the test finishes them. StateFlow and JournalFrom
 * read the ordered record back.
 */
#pragma once

#include "Core/Managers/Advertisements/ShowInterstitialAdDTO.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Scripts/Gameplay/LevelFixture.h"
#include "Scripts/Gameplay/RecordedLevels.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/RequestedGameState.h"
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace LevelStateTests {

using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Gameplay::ZibGameplayEngine;
using ZiBPlatform::Managers::GameManager;
using ZiBPlatform::States::GameState;
using ZiBPlatform::States::TravelGameState;
using AdDTO = VIDazedize::Managers::Advertisements::ShowInterstitialAdDTO;
using Placement = VIDazedize::Managers::Advertisements::AdManagerPlacements::PlacementID;

using GameplayTests::BuiltInLevel;
using GameplayTests::RecordedLevel;
using GameplayTests::Solution;

// A level state under the real game manager and gameplay engine (templates, physics, touches), with small
// stand-ins for everything the end of a level asks of subsystems that are not built: the level source
// (the built-in levels, or held until the test releases them), ads, CRM content, rate-us, the
// notification prompt, the weekly league and the theme change. What the flow does is written into one
// journal: breadcrumbs ("crumb ..."), popups, interstitial attempts, CRM actions and level requests.
class GameStateFixture : public LevelTests::LevelFixture {
public:
    // What the rows of a case table drive.
    using LevelFixture::abValues;
    using LevelFixture::adGuide;
    using LevelFixture::Bus;
    using LevelFixture::Fire;
    using LevelFixture::popupDTOs;
    using LevelFixture::popups;
    using LevelFixture::popupShowing;
    using LevelFixture::record;
    using LoopFixture::RunFrames;

    // The base fixture goes first because the listeners below use its bus. The game manager comes
    // last, so that what it asks while it initializes meets these answers.
    void SetUp() override {
        LevelFixture::SetUp();
        // Reports a local network connection to whoever asks for reachability during the test.
        // TearDown calls Network::Reset, so the source does not carry over to the next test.
        Platform::Network::SetReachabilitySource(
            [] { return Platform::NetworkReachability::ReachableViaLocalAreaNetwork; });
        levelSettings = std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>();
        currentLevel = 1;
        auto& bus = Bus();
        using VIDazedize::Events::CoreEvents;
        using ZiBPlatform::Events::ZiBPlatformEvents;
        // The lambda captures the fixture and not the settings, so a test that edits or replaces
        // levelSettings later changes the next answer.
        Answer<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
            [this] { return levelSettings; });
        Answer<int>(ZiBPlatformEvents::User::Request_CurrentReplayModeLevel, [this] { return replayLevel; });
        Answer<bool>(ZiBPlatformEvents::Theme::Request_WillThemeChangeOnNextLevel,
                     [this] { return themeChange; });
        Answer<bool>(CoreEvents::WeeklyLeague::Request_HasWeeklyLeagueEnded, [this] { return leagueEnded; });
        // The count goes up before the answer is given, so joinOffers also includes the asks that
        // were answered false.
        Answer<bool>(CoreEvents::WeeklyLeague::Request_CanUserJoinWeeklyLeague, [this] {
            ++joinOffers;
            return canJoin;
        });
        Answer<bool>(CoreEvents::Notification::Request_ShouldShowNotificationPopup,
                     [this] { return notify; });
        Answer<bool>(CoreEvents::Advertisements::Request_PrecheckShowInterstitialAd,
                     [this] { return adsReady; });
        Answer<bool>(CoreEvents::Advertisements::Request_IsInterstitialAdLoaded, [this] { return adsReady; });
        // The level number sent by the flow is kept in the fixture, where a test can compare it
        // after the level has ended.
        bus.AddEventListener(ZiBPlatformEvents::User::Trigger_SetCurrentLevel,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 currentLevel = Extensions::GetNextArgAndDispose<int>(args);
                             }));
        bus.AddEventListener(ZiBPlatformEvents::User::Trigger_SetCurrentReplayModeLevel,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 replayLevel = Extensions::GetNextArgAndDispose<int>(args);
                             }));
        bus.AddEventListener(
            CoreEvents::Crash::Trigger_SendLogMessage, EventListener([this](const Platform::ArgsPtr& args) {
                journal.push_back("crumb " + Extensions::GetNextArgAndDispose<std::string>(args));
            }));
        // The popup name is read with GetNextArg and the cursor is then released, in contrast to
        // the disposing read in the listeners around it. Keep the release paired with the read
        // when changing this.
        bus.AddEventListener(CoreEvents::UI::Trigger_PushPopup,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 journal.push_back("popup " + Extensions::GetNextArg<std::string>(args));
                                 args->ReleaseCursor();
                             }));
        bus.AddEventListener(
            CoreEvents::Gameplay::Trigger_NextGame,
            EventListener([this](const Platform::ArgsPtr&) { journal.push_back("next game"); }));
        // The request is journaled before the decision to hold it, so a held level still shows as
        // "load N". With holdLevels set and holdFrom at 2, level 1 is answered at once with an
        // already finished task, while level 2 gets a task that stays open until the test
        // completes pendingLevel.
        bus.SetRequestListener(ZiBPlatformEvents::LevelManager::Request_LevelDataFromIndex,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   const int level = Extensions::GetNextArgAndDispose<int>(args);
                                   journal.push_back("load " + std::to_string(level));
                                   if (holdLevels && level >= holdFrom) {
                                       // Each held request makes a new completion source in the
                                       // same slot, so the test can answer just the latest one.
                                       // Complete a held level before letting the flow ask for
                                       // another.
                                       pendingLevel.emplace();
                                       return Platform::Value(pendingLevel->Task());
                                   }
                                   return Platform::Value(Platform::Task<Platform::Value>::FromResult(
                                       Platform::Value(BuiltInLevel(level))));
                               }));
        bus.SetRequestListener(
            CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
            RequestHandler([this](const Platform::ArgsPtr& args) {
                const auto placement = Extensions::GetNextArgAndDispose<Placement>(args);
                // A placement has an ad unit only if the test put it into adPlacements. Placement
                // number 7 then gives "unit-7"; a placement that is not listed gives an empty id.
                const bool served =
                    std::find(adPlacements.begin(), adPlacements.end(), placement) != adPlacements.end();
                return Platform::Value(served ? "unit-" + std::to_string(static_cast<int>(placement))
                                              : std::string());
            }));
        bus.SetRequestListener(CoreEvents::Advertisements::Request_AttemptToShowInterstitialAd,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   auto dto = Extensions::GetNextArgAndDispose<std::shared_ptr<AdDTO>>(args);
                                   journal.push_back("ad " +
                                                     (dto ? dto->AdUnitLocalId : std::string("none")));
                                   // The ad now counts as being on screen: the request answers
                                   // true, but the completion callback waits in pendingAd until
                                   // CompleteAd. A null DTO is journaled as "ad none" and answers
                                   // false.
                                   pendingAd = dto;
                                   return Platform::Value(dto != nullptr);
                               }));
        bus.SetRequestListener(
            CoreEvents::RateUs::Request_AttemptToShowRateUsPopup,
            RequestHandler([this](const Platform::ArgsPtr& args) {
                // The value passed with the request is part of the entry, so a test sees both that
                // rate-us was asked for and with which number. The rateUs field decides whether
                // the popup counts as shown.
                journal.push_back("rate us " + std::to_string(Extensions::GetNextArgAndDispose<int>(args)));
                return Platform::Value(rateUs);
            }));
        bus.SetRequestListener(CoreEvents::Notification::Request_ShowNotificationAgreementPopup,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   Extensions::Dispose(args);
                                   journal.push_back("notification prompt");
                                   // The prompt's task stays open until the test completes
                                   // pendingPrompt, which lets it look at the flow while the
                                   // player has not answered yet.
                                   pendingPrompt.emplace();
                                   return Platform::Value(pendingPrompt->Task());
                               }));
        gameManager = std::make_shared<GameManager>();
        gameManager->StartInitializing();
        RunFrames(2);
    }

    void TearDown() override {
        // The manager is null when SetUp stopped before creating it, and the rest of the clean-up
        // still has to run.
        if (gameManager) {
            gameManager->Dispose();
        }
        // The search runs over the whole active scene and not just the engine handle, since a test
        // may have entered several states, each with an engine of its own.
        for (const auto& left : Platform::Scene::Active().FindObjectsOfType<ZibGameplayEngine>(true)) {
            Platform::Destroy(left->gameObject());
        }
        // A frame runs between the Destroy calls and the release of the references below, so the
        // engines are torn down while the state and the manager objects still exist.
        RunFrames(1);
        pendingAd.reset();
        state.reset();
        gameManager.reset();
        Platform::Network::Reset();
        LevelFixture::TearDown();
    }

    // The CRM service: it answers the level-complete action at once, with nothing shown, unless told to
    // wait (the test then fires the finish itself).
    void ServeCRM(bool answerAtOnce = true) {
        // The flag is captured by value when the listener is added, so it holds for the rest of
        // the test. When it is true, the finish is fired from inside the action's own listener,
        // and the flow therefore hears the finish while its action is still being delivered.
        Bus().AddEventListener(VIDazedize::Events::CoreEvents::CRM::CRMActions::Trigger_CRMAction,
                               EventListener([this, answerAtOnce](const Platform::ArgsPtr& args) {
                                   const auto action = Extensions::GetNextArgAndDispose<std::string>(args);
                                   journal.push_back("crm " + action);
                                   if (answerAtOnce) {
                                       FinishCRM(action);
                                   }
                               }));
    }
    // The action name has to be the one that was triggered. The default fits the end of a level,
    // and the false reports that nothing was shown.
    void FinishCRM(const std::string& action = "LevelComplete") {
        Bus().Trigger(VIDazedize::Events::CoreEvents::CRM::Trigger_CRMsFinishedProcessing, action, false);
    }
    void CompleteAd() {
        // The slot is emptied before the callback runs. If completing this ad makes the flow ask
        // for another one, the new ad stays in pendingAd and is not wiped out afterwards. With no
        // ad waiting the call does nothing, so tests can call it in either case.
        if (auto ad = std::exchange(pendingAd, nullptr)) {
            ad->OnInterstitialAdCompleted(nullptr);
        }
    }

    // A travel state made as the lobby's Play makes it, entered through the game manager; the fixture's
    // engine handles follow the state's engine.
    void EnterTravel(bool showInterstitialAdOnStart = false) {
        // The fixture keeps its own pointer to the state, because FollowEngine later asks that
        // state for its engine.
        state = std::make_shared<TravelGameState>(showInterstitialAdOnStart);
        gameManager->ChangeState(state);
        FollowEngine();
    }
    // The handles are a snapshot. If the state creates or replaces its engine later, for instance
    // after a held level is released, call this again before waiting on a board. Without a state
    // or an engine both handles become null.
    void FollowEngine() {
        engine = state ? state->GameplayEngine() : nullptr;
        engineObject = engine ? engine->gameObjectPtr() : nullptr;
    }
    // Runs until the state's engine plays the first board of the level number.
    bool PlayingLevel(int number, int maxFrames = 3000) {
        // The level number alone is not enough, since the board may still be in setup when the
        // number is already right. The result is false when maxFrames run out, so callers have to
        // assert it.
        return RunUntil(
            [this, number] { return engine && engine->LevelData().LevelNumber == number && BoardReady(0); },
            maxFrames);
    }

    // Every board of a built-in level won by its recorded moves, each a touch on the screw and one on the
    // hole.
    void PlayBuiltInLevel(int number) {
        const auto solution = Solution(number);
        // The moves were recorded with this seed. Setting it before the first touch keeps random
        // choices during play in line with the recording.
        Platform::RandomSource::SetSeed(static_cast<std::uint64_t>(solution.ReplaySeed));
        for (std::size_t b = 0; b < solution.Boards.size(); ++b) {
            // A failed assertion leaves just this method, which is why it returns void; the
            // assertions in gtest that stop a function need that.
            ASSERT_TRUE(PlayingBoard(static_cast<int>(b))) << "board " << b;
            const auto playing = board();
            const auto& moves = solution.Boards[b].Moves;
            for (std::size_t m = 0; m < moves.size(); ++m) {
                // The holes are fetched again for each move, and at() throws on an index the board
                // does not have, so a recording that does not fit its level fails loudly.
                const auto holes = playing->GameboardHoles;
                Tap(holes.at(static_cast<std::size_t>(moves[m].From))->transform().position());
                Tap(holes.at(static_cast<std::size_t>(moves[m].To))->transform().position());
                // After each move but the last, play waits until the number of plates equals the
                // recorded PlatesLeft. If a move leaves 4, the next touch comes after the count
                // reads 4 and 50 more frames have run, which gives the remaining pieces time to
                // settle. The wait is limited to 300 frames. The last move has no wait here, as it
                // ends the board.
                if (m + 1 < moves.size()) {
                    const auto left = static_cast<std::size_t>(moves[m].PlatesLeft);
                    RunUntil([&] { return playing->ActivePhysicsPieces.size() == left; }, 300);
                    RunFrames(50);
                }
            }
            // With two boards, the first one waits up to 900 frames for index 1 and the second one
            // waits for nothing. The method therefore returns right after the last touch of the
            // level, and callers wait for the end of the level themselves.
            if (b + 1 < solution.Boards.size()) {
                ASSERT_TRUE(RunUntil(
                    [&] {
                        return manager() && manager()->CurrentGameboardIndex() == static_cast<int>(b) + 1;
                    },
                    900));
            }
        }
    }

    // The board of the puzzle index is set up and being played (no frames run).
    bool BoardReady(int puzzleIndex) const {
        // The null checks come first, so this can be polled while the engine is still being made.
        // A completed puzzle counts as not ready, which keeps a wait from accepting a board that
        // has just been won.
        auto m = manager();
        return m && m->CurrentGameboardIndex() == puzzleIndex && !m->IsGameboardSetupInProgress() &&
               m->IsPuzzleStarted() && board() && board()->IsReady() && !m->IsPuzzleCompleted();
    }

    // The travel state entered, its first level (built-in level 1) playing, and then ended as the
    // gameplay ends it: the level-complete popup is up.
    void EndFirstLevel(bool showInterstitialAdOnStart = false) {
        EnterTravel(showInterstitialAdOnStart);
        ASSERT_TRUE(PlayingLevel(1));
        // The retry has to be reported while the level is still in play, before the trigger that
        // ends it.
        if (retryBeforeTheEnd) {
            Bus().Trigger(VIDazedize::Events::CoreEvents::Gameplay::Trigger_LevelRetried, true, 1, 0, 3.0f);
        }
        Bus().Trigger(VIDazedize::Events::CoreEvents::Gameplay::Trigger_MoveToNextLevel, 1, 12.5f, false);
        // No frames run between the trigger and these checks, so the popup has to be pushed while
        // the trigger is handled.
        ASSERT_FALSE(popups.empty());
        ASSERT_EQ(TravelGameState::LevelCompletePopup, popups.back());
    }

    // The journal from a position on, without the popups of the gameplay itself: what the level state did.
    std::vector<std::string> StateFlow(std::size_t from) const {
        // Entries are compared whole, including the "popup " prefix. A new popup opened by the
        // level state has to be added here, or StateFlow drops it from the result.
        static const std::vector<std::string> statePopups = {
            "popup LevelCompletePopup", "popup NoInternetConnectionPopup", "popup InterstitialStage1",
            "popup InterstitialStage2", "popup ReplayModeStartedPopup",    "popup AllLevelsCompletedPopup",
            "popup GameplayPausePopup", "popup LobbySettingsPopup",        "popup CustomerSupportPopup",
            "popup ShopPopup"};
        std::vector<std::string> flow;
        for (const auto& entry : JournalFrom(from)) {
            // rfind with position 0 is a starts-with test. An entry such as "ad unit-7" is kept
            // without a look at the list; a popup entry is kept if the list has it.
            if (entry.rfind("popup ", 0) != 0 ||
                std::find(statePopups.begin(), statePopups.end(), entry) != statePopups.end()) {
                flow.push_back(entry);
            }
        }
        return flow;
    }

    // The game manager's current state's class name.
    std::string Current() const {
        // Before the first state has been entered there is no current state, and the answer is
        // "none" instead of a null access.
        const auto& current = gameManager->CurrentGameState();
        return current ? std::string(current->StateType().Name()) : std::string("none");
    }
    std::size_t LiveEngines() const {
        std::size_t count = 0;
        for (const auto& e : Platform::Scene::Active().FindObjectsOfType<ZibGameplayEngine>(true)) {
            // An object that is marked destroyed can still turn up in the search, so it is counted
            // as 0. A test can then check the number right after a state change.
            count += e->gameObject().IsDestroyed() ? 0 : 1;
        }
        return count;
    }
    // The journal's entries from the given position on.
    std::vector<std::string> JournalFrom(std::size_t from) const {
        // The start is capped at the journal's size. Asking from 10 when there are 4 entries gives
        // an empty list and not an invalid range.
        return {journal.begin() + static_cast<std::ptrdiff_t>(std::min(from, journal.size())), journal.end()};
    }

    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levelSettings;
    std::shared_ptr<GameManager> gameManager;
    std::shared_ptr<TravelGameState> state;
    // Answers the replay level request and is overwritten when the flow sets a new replay level.
    int replayLevel = 1;
    bool themeChange = false;
    bool leagueEnded = false;
    // While true, each ask offers the league: the service pushes its selection popup and answers true.
    bool canJoin = false;
    int joinOffers = 0;
    bool notify = false;
    bool rateUs = false;
    // Answers both the precheck and the loaded request. An attempt to show an ad does not look at
    // it.
    bool adsReady = false;
    // Empty by default, so each placement gets an empty ad unit id until a test adds it here.
    std::vector<Placement> adPlacements;
    // Level requests from holdFrom on wait until the test answers pendingLevel.
    bool holdLevels = false;
    // Has no effect unless holdLevels is true.
    int holdFrom = 1;
    // Empty until the first request is held, so check it before use.
    std::optional<Platform::TaskCompletionSource<Platform::Value>> pendingLevel;
    std::optional<Platform::TaskCompletionSource<>> pendingPrompt;
    // The ad whose completion the test still owes; null when none is showing.
    std::shared_ptr<AdDTO> pendingAd;
    // The level is retried once while it is played, before it ends.
    bool retryBeforeTheEnd = false;
    // Entries are added in the order the events arrive, which is what the order checks in the
    // tests rely on.
    std::vector<std::string> journal;
};

} // namespace LevelStateTests
