/*
 * Plays the travel game state from its first level to whatever follows it, and checks the order of
 * its steps through a journal kept by the shared fixture. A typical test ends level 1, notes the
 * journal's length, fires the event that the level-complete popup has closed, and compares
 * StateFlow from that mark with an exact list of steps. The ways out of a level are rows of one
 * table, each with a setup run before the level ends and a drive run after the popup closes.
 * Separate tests cover a full win by touches, a stray full-test start and events that arrive more
 * than once.
 */
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"

#include "Scripts/PlatformCore/Managers/States/GameStateAnalytics.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTestFixture.h"
#include "Scripts/UIScripts/Popups/LevelCompleteDto.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace LevelStateTests;
using VIDazedize::Events::CoreEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;
namespace Types = ZiBPlatform::States::GameStateTypes;

class TravelGameStateTest : public GameStateFixture {};

// The FTUE level, built-in level 1, won on the real engine by its recorded touches: the level-complete
// popup, the player's level advanced by the game manager, and after the popup the next level on the same
// engine in the same visit, each level started with its analytics.
TEST_F(TravelGameStateTest, ALevelWonByTouchesAdvancesThePlayerAndTheNextLevelStartsOnTheSameEngine) {
    // Recording has to begin before the state is entered, because the last check expects the
    // LevelStarted entry of level 1 as well as that of level 2.
    RecordAnalytics();
    EnterTravel();
    ASSERT_TRUE(PlayingLevel(1));
    // Kept for the comparison after level 2 starts: an equal engine there shows that the next
    // level reused it and did not build another.
    const auto firstEngine = engine;
    EXPECT_EQ(1u, LiveEngines());
    EXPECT_TRUE(Bus().Request<bool>(ZiBPlatformEvents::Game::Request_IsFTUE));
    EXPECT_EQ("Travel", Bus().Request<std::string>(ZiBPlatformEvents::Game::Request_GameplayType));

    PlayBuiltInLevel(1);
    ASSERT_TRUE(RunUntil(
        [this] { return std::count(popups.begin(), popups.end(), TravelGameState::LevelCompletePopup) == 1; },
        900));
    // The player is already on level 2 while the popup is still up, yet the popup's data below
    // says level 1, the level just won. Closing the popup therefore loads the next level but does
    // not advance the player.
    EXPECT_EQ(2, currentLevel);
    EXPECT_EQ(2, state->CurrentLevel());
    EXPECT_FALSE(Bus().Request<bool>(ZiBPlatformEvents::Game::Request_IsFTUE));
    // The cast gives null when the last popup carried another kind of data, so the assertion has
    // to come before the fields are read.
    const auto dto = std::dynamic_pointer_cast<ZiBPlatform::UI::Popups::LevelCompleteDto>(popupDTOs.back());
    ASSERT_TRUE(dto);
    EXPECT_EQ(1, dto->Level);
    EXPECT_EQ(10, dto->Priority);
    EXPECT_FALSE(dto->PushThisOverCurrentElement);
    EXPECT_GT(dto->TimeTaken, 0.0f);

    // StateFlow(mark) reports from this journal position on, which keeps the steps of entering and
    // playing level 1 out of the comparison.
    const auto mark = journal.size();
    Fire(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed);
    ASSERT_TRUE(PlayingLevel(2));
    // No "crm LevelComplete" step appears because this test never calls ServeCRM; compare
    // NextLevelFlow, which has it between OnNextGame and PlayNextLevel.
    EXPECT_EQ((std::vector<std::string>{"next game", "rate us 1", "crumb OnNextGame", "crumb PlayNextLevel",
                                        "load 2", "crumb Play Level 2"}),
              StateFlow(mark));
    EXPECT_EQ(firstEngine, state->GameplayEngine());
    EXPECT_EQ(1u, LiveEngines());
    EXPECT_EQ(state, gameManager->CurrentGameState());
    EXPECT_EQ(1, gameManager->StateCount(Types::TravelGameState));
    std::vector<std::string> starts;
    for (const auto& entry : analytics) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The text is then cut at its first comma, leaving "LevelStarted|level=1"; an entry
        // without a comma is kept whole.
        if (entry.rfind("LevelStarted|", 0) == 0) {
            starts.push_back(entry.substr(0, entry.find(',')));
        }
    }
    EXPECT_EQ((std::vector<std::string>{"LevelStarted|level=1", "LevelStarted|level=2"}), starts);
}

// One way through the end of a level: what the row sets before the level ends, what it does once the
// level-complete popup has closed, and what the state then did.
struct FlowCase {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    std::string name;
    // Runs before level 1 is entered and ended, so it can set what the state reads at the level's
    // end as well as what it reads later.
    std::function<void(GameStateFixture&)> setup;
    // Runs straight after the popup-closed event. It receives the mark so that it can check how
    // far the flow has come while something holds it back.
    std::function<void(GameStateFixture&, std::size_t mark)> drive;
    // The complete list of steps from the mark on, in order; an extra, missing or repeated step
    // fails the row.
    std::vector<std::string> flow;
    std::string endState;
    // Also decides the engine count expected at the end: one when the next level plays, none when
    // the travel state was left.
    bool nextLevel;
};

// GoogleTest finds this overload by argument lookup, so it must stay in the namespace of FlowCase.
// It makes a failing row print its name and not the raw bytes of the struct.
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows' functions are free lambdas that take a GameStateFixture&, so whatever they touch has
// to be public in that fixture.
class TravelEndOfLevelTest : public GameStateFixture, public ::testing::WithParamInterface<FlowCase> {};

// Expected when the CRM service answers and no interstitial is shown.
const std::vector<std::string> NextLevelFlow = {
    "next game",           "rate us 1", "crumb OnNextGame",  "crm LevelComplete",
    "crumb PlayNextLevel", "load 2",    "crumb Play Level 2"};
// The same flow with an interstitial: the ad comes after the CRM step and before PlayNextLevel, so
// level 2 is not loaded until the ad is over.
const std::vector<std::string> InterstitialNextLevelFlow = {"next game",
                                                            "rate us 1",
                                                            "crumb OnNextGame",
                                                            "crm LevelComplete",
                                                            "crumb Show Ad In Game EndLevelInterstitial",
                                                            "ad unit-6",
                                                            "crumb PlayNextLevel",
                                                            "load 2",
                                                            "crumb Play Level 2"};
// The lobby is entered before the gameplay engine is destroyed, and the comparison with this list
// fixes that order.
const std::vector<std::string> ToLobby = {"crumb State:Exit ZiBPlatform.States.TravelGameState",
                                          "crumb Enable Lobby Functionality",
                                          "crumb State:Enter ZiBPlatform.States.LobbyState",
                                          "crumb DestroyGameplayEngine", "crumb Core Engine Base Dispose"};

// The head is taken by value so that it can be extended and returned, which leaves shared lists
// such as ToLobby unchanged for the other rows.
std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Rows without a setup or drive step still need something callable, since calling an empty
// std::function throws.
void Nothing(GameStateFixture&) {}
void NoDrive(GameStateFixture&, std::size_t) {}
// Makes both the CRM step and the end-of-level ad available. A row that reaches the ad must finish
// it with CompleteAd in its drive step, or the flow stays at the ad.
void ServeInterstitial(GameStateFixture& f) {
    f.ServeCRM();
    f.adsReady = true;
    f.adPlacements = {Placement::EndLevelInterstitial};
}

TEST_P(TravelEndOfLevelTest, TheEndOfALevelLeadsToTheNextLevelTheLobbyOrTheThemeTransition) {
    const auto& c = GetParam();
    c.setup(*this);
    EndFirstLevel();
    // A fatal assertion inside EndFirstLevel returns only from that helper, so the test has to
    // stop itself here before it relies on a finished level.
    ASSERT_FALSE(HasFatalFailure());
    // Confirms that the row's retry setting reached the state; when the next level plays, the last
    // check expects the flag to be down again.
    EXPECT_EQ(retryBeforeTheEnd, state->CurrentLevelRetried());
    const auto playing = engine;
    const auto mark = journal.size();
    Fire(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed);
    c.drive(*this, mark);
    if (c.nextLevel) {
        ASSERT_TRUE(PlayingLevel(2));
        EXPECT_EQ(playing, state->GameplayEngine());
    }
    // Two further frames give a late or repeated step the chance to reach the journal before the
    // exact comparison.
    RunFrames(2);
    EXPECT_EQ(c.flow, StateFlow(mark));
    EXPECT_EQ(c.endState, Current());
    EXPECT_EQ(c.nextLevel ? 1u : 0u, LiveEngines());
    EXPECT_EQ(1, gameManager->StateCount(Types::TravelGameState));
    if (c.nextLevel) {
        EXPECT_FALSE(state->CurrentLevelRetried());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flows, TravelEndOfLevelTest,
    ::testing::Values(
        FlowCase{"NoEndLevelFlowValuePlaysTheNextLevel", [](GameStateFixture& f) { f.ServeCRM(); }, NoDrive,
                 NextLevelFlow, "TravelGameState", true},
        FlowCase{"PlayNextLevelPlaysTheNextLevel",
                 [](GameStateFixture& f) {
                     f.ServeCRM();
                     f.abValues["EndLevelFlow"] = "PlayNextLevel";
                 },
                 NoDrive, NextLevelFlow, "TravelGameState", true},
        FlowCase{"WithoutACRMServiceTheFlowGoesOnAtOnce",
                 Nothing,
                 NoDrive,
                 {"next game", "rate us 1", "crumb OnNextGame", "crumb PlayNextLevel", "load 2",
                  "crumb Play Level 2"},
                 "TravelGameState",
                 true},
        FlowCase{"ReturnToLobbyGoesToTheLobbyAfterTheCRMAndTheInterstitial",
                 [](GameStateFixture& f) {
                     // With the CRM and the ad both available, the expected flow shows that
                     // returning to the lobby skips neither: the exit comes only after the ad
                     // completes.
                     ServeInterstitial(f);
                     f.abValues["EndLevelFlow"] = "ReturnToLobby";
                 },
                 [](GameStateFixture& f, std::size_t) { f.CompleteAd(); },
                 Join({"next game", "rate us 1", "crumb OnNextGame", "crm LevelComplete",
                       "crumb Show Ad In Game EndLevelInterstitial", "ad unit-6"},
                      ToLobby),
                 "LobbyState", false},
        FlowCase{"AThemeChangePushesTheTransitionWithoutCRMOrInterstitial",
                 [](GameStateFixture& f) {
                     // The CRM and the ad are made available on purpose. Their absence from the
                     // expected flow then shows that the theme change goes ahead of them, not that
                     // there was nothing to show.
                     ServeInterstitial(f);
                     f.themeChange = true;
                 },
                 NoDrive,
                 {"next game", "rate us 1", "crumb OnNextGame",
                  "crumb State:Exit ZiBPlatform.States.TravelGameState",
                  "crumb State:Enter ZiBPlatform.States.ThemeTransitionState", "crumb DestroyGameplayEngine",
                  "crumb Core Engine Base Dispose"},
                 "ThemeTransitionState",
                 false},
        FlowCase{
            "OfflineTheNoInternetPopupQuitsToTheLobbyWhenItCloses",
            [](GameStateFixture&) {
                // Set before level 1 is played, which still ends normally. The flow is stopped
                // only after the popup closes, and before "next game" is recorded.
                Platform::Network::SetReachabilitySource(
                    [] { return Platform::NetworkReachability::NotReachable; });
            },
            [](GameStateFixture& f, std::size_t) {
                auto dto = std::dynamic_pointer_cast<VIDazedize::UI::Managers::Popups::ModalPopupDTO>(
                    f.popupDTOs.back());
                // A failed assertion here leaves only this lambda; the test body goes on and then
                // fails on the flow as well.
                ASSERT_TRUE(dto);
                EXPECT_TRUE(dto->PushThisOverCurrentElement);
                ASSERT_EQ("Gameplay.Trigger_GameQuit", dto->CloseEvent);
                // The test plays the popup's part: having checked that the data names this event
                // as its close event, it fires the event itself.
                f.Fire(CoreEvents::Gameplay::Trigger_GameQuit);
            },
            Join({"crumb No Internet to play level", "popup NoInternetConnectionPopup", "crumb OnGameQuit"},
                 ToLobby),
            "LobbyState", false},
        FlowCase{"AnEndedWeeklyLeagueHoldsTheFlowUntilItsFlowCompletes",
                 [](GameStateFixture& f) {
                     f.ServeCRM();
                     f.leagueEnded = true;
                 },
                 [](GameStateFixture& f, std::size_t mark) {
                     // Several frames with an empty flow show that the state waits for the league
                     // event and is not merely a frame late.
                     f.RunFrames(5);
                     EXPECT_TRUE(f.StateFlow(mark).empty());
                     // Still ended at the first completion: the check runs again and waits again.
                     f.Fire(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted);
                     EXPECT_TRUE(f.StateFlow(mark).empty());
                     // Cleared before the second completion, because the check runs again on that
                     // event and goes on only if the league has no end left to handle.
                     f.leagueEnded = false;
                     f.Fire(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted);
                 },
                 NextLevelFlow, "TravelGameState", true},
        FlowCase{"ADeclinedJoinOfferEndsTheWaitAndIsNotMadeAgainAtThatLevelsEnd",
                 [](GameStateFixture& f) {
                     f.ServeCRM();
                     // Stays true for the whole row, so the second check can pass only because the
                     // state remembers that the offer was made.
                     f.canJoin = true;
                 },
                 [](GameStateFixture& f, std::size_t mark) {
                     f.RunFrames(5);
                     EXPECT_TRUE(f.StateFlow(mark).empty());
                     EXPECT_EQ(1, f.joinOffers);
                     // The offer closed without a join: the player may still join, but is not asked again.
                     f.Fire(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted);
                     EXPECT_EQ(1, f.joinOffers);
                 },
                 NextLevelFlow, "TravelGameState", true},
        FlowCase{"ARateUsPopupHoldsTheNextGameUntilItsFlowResumesOnce",
                 [](GameStateFixture& f) {
                     f.ServeCRM();
                     f.rateUs = true;
                 },
                 [](GameStateFixture& f, std::size_t mark) {
                     // The hold lies between the rate-us question and OnNextGame: these two steps
                     // are recorded at once, and the rest wait for FlowResumed.
                     EXPECT_EQ((std::vector<std::string>{"next game", "rate us 1"}), f.StateFlow(mark));
                     f.Fire(CoreEvents::RateUs::Trigger_FlowResumed);
                     // The second resume must have no effect; if it ran the flow again, OnNextGame
                     // and the steps after it would appear twice.
                     f.Fire(CoreEvents::RateUs::Trigger_FlowResumed);
                 },
                 NextLevelFlow, "TravelGameState", true},
        FlowCase{"CRMContentStillUpHoldsTheInterstitialUntilEveryPopupHasClosed",
                 [](GameStateFixture& f) {
                     // With false the CRM step stays open until FinishCRM is called, which lets
                     // the row put a popup up before the step ends.
                     f.ServeCRM(false);
                     f.adsReady = true;
                     f.adPlacements = {Placement::EndLevelInterstitial};
                 },
                 [](GameStateFixture& f, std::size_t mark) {
                     // Must be set before FinishCRM, so that the flow finds a popup showing when
                     // the CRM step ends and waits for it.
                     f.popupShowing = true;
                     f.FinishCRM();
                     // The four steps are "next game", "rate us 1", "crumb OnNextGame" and "crm
                     // LevelComplete"; the ad has not been asked for yet.
                     EXPECT_EQ(4u, f.StateFlow(mark).size());
                     f.popupShowing = false;
                     f.Fire(CoreEvents::UI::Trigger_AllPopupsHaveLostFocus);
                     // The repeated event must not show a second ad, which the expected flow with
                     // its single "ad unit-6" would reveal.
                     f.Fire(CoreEvents::UI::Trigger_AllPopupsHaveLostFocus);
                     f.CompleteAd();
                 },
                 InterstitialNextLevelFlow, "TravelGameState", true},
        FlowCase{"TheFirstGuidedInterstitialFollowsTheStageOnePopupOnceItCloses",
                 [](GameStateFixture& f) {
                     ServeInterstitial(f);
                     f.adGuide = true;
                     // Starting from 0 selects the stage-one popup. The drive step finds 1 while
                     // that popup is still up, so the count rises when the popup is shown and not
                     // when it closes.
                     f.record->IPSC = 0;
                 },
                 [](GameStateFixture& f, std::size_t mark) {
                     EXPECT_EQ("popup InterstitialStage1", f.StateFlow(mark).back());
                     EXPECT_EQ(1, f.record->IPSC);
                     f.Fire(CoreEvents::UI::Trigger_AllPopupsHaveLostFocus);
                     f.CompleteAd();
                 },
                 {"next game", "rate us 1", "crumb OnNextGame", "crm LevelComplete",
                  "popup InterstitialStage1", "crumb Show Ad In Game EndLevelInterstitial", "ad unit-6",
                  "crumb PlayNextLevel", "load 2", "crumb Play Level 2"},
                 "TravelGameState",
                 true},
        FlowCase{"TheNotificationPromptComesFirstAndTheFlowWaitsForIt",
                 [](GameStateFixture& f) {
                     f.ServeCRM();
                     f.notify = true;
                 },
                 [](GameStateFixture& f, std::size_t mark) {
                     EXPECT_EQ((std::vector<std::string>{"notification prompt"}), f.StateFlow(mark));
                     // Completes the task the flow is waiting on. Until then the prompt is the
                     // only step recorded, so even "next game" comes after the answer.
                     f.pendingPrompt->TrySetResult();
                 },
                 Join({"notification prompt"}, NextLevelFlow), "TravelGameState", true},
        FlowCase{"ARetriedLevelSkipsTheNotificationPrompt",
                 [](GameStateFixture& f) {
                     f.ServeCRM();
                     f.notify = true;
                     // Notifications stay switched on in this row, so the missing prompt comes
                     // from the retry alone.
                     f.retryBeforeTheEnd = true;
                 },
                 NoDrive, NextLevelFlow, "TravelGameState", true}),
    [](const auto& info) { return info.param.name; });

} // namespace

namespace {

// A full-test start that reaches a level (not the lobby) changes nothing: the level plays on, the full-test
// flag stays down and the current level is still the player's.
TEST_F(TravelGameStateTest, AStrayFullTestTriggerInTheLevelIsANoOp) {
    EnterTravel();
    ASSERT_TRUE(PlayingLevel(1));
    const int before = Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
    Bus().Trigger(CoreEvents::Game::Trigger_StartFullTest, 1);
    // The frames give a delayed reaction to the trigger time to show before the state is compared.
    RunFrames(5);
    EXPECT_EQ(state, gameManager->CurrentGameState());
    EXPECT_FALSE(Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetIsFullTestModeActive));
    EXPECT_EQ(before, Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel));
    EXPECT_TRUE(BoardReady(0));
}

// A double tap closes the level-complete popup many times in one frame: the next level loads once, and
// the state goes on playing it.
TEST_F(TravelGameStateTest, ThePopupClosedManyTimesInOneFrameLoadsTheNextLevelOnce) {
    EndFirstLevel();
    ASSERT_FALSE(HasFatalFailure());
    const auto mark = journal.size();
    for (int i = 0; i < 10; ++i) {
        // Triggered directly on the bus, with no frames run between the calls, so all ten arrive
        // before the state can move on.
        Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed);
    }
    ASSERT_TRUE(PlayingLevel(2));
    // Gives a second load that was merely queued time to reach the journal; checking as soon as
    // level 2 plays could miss it.
    RunFrames(30);
    const auto flow = StateFlow(mark);
    EXPECT_EQ(1, std::count(flow.begin(), flow.end(), "load 2")) << ::testing::PrintToString(flow);
    EXPECT_EQ(1, std::count(flow.begin(), flow.end(), "next game"));
    EXPECT_EQ(2, currentLevel);
}

// The level's completion reported twice moves the player one level on, with one popup.
TEST_F(TravelGameStateTest, ACompletionReportedTwiceMovesThePlayerOnOneLevel) {
    EnterTravel();
    ASSERT_TRUE(PlayingLevel(1));
    Bus().Trigger(CoreEvents::Gameplay::Trigger_MoveToNextLevel, 1, 12.5f, false);
    // By now the player is on level 2 while the report still names level 1. It must change
    // nothing: the level stays 2, not 3, and no second popup is pushed.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_MoveToNextLevel, 1, 12.5f, false);
    EXPECT_EQ(2, currentLevel);
    EXPECT_EQ(2, state->CurrentLevel());
    EXPECT_EQ(1, std::count(popups.begin(), popups.end(), TravelGameState::LevelCompletePopup));

    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed);
    ASSERT_TRUE(PlayingLevel(2));
    // Guards against ignoring too much: a report for the level now being played must still count,
    // so 2 becomes 3.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_MoveToNextLevel, 2, 10.0f, false);
    EXPECT_EQ(3, currentLevel) << "the next level's end counts again";
}

} // namespace
