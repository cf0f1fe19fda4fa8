#include "Scripts/PlatformCore/Managers/States/GameState.h"

#include "Scripts/PlatformCore/Managers/States/GameStateTestFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace LevelStateTests;
using VIDazedize::Events::CoreEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::States::RequestedGameState;
namespace Types = ZiBPlatform::States::GameStateTypes;

// A travel state whose entry first waits for something of its own (as the journey state waits for its
// background), and enters only when the test releases it.
class DelayedEntryState : public TravelGameState {
public:
    DelayedEntryState() : TravelGameState(false) {}

    void EnterState(int timesEnteredBefore) override {
        const auto visit = BeginVisit();
        EnterAfterWait(std::static_pointer_cast<DelayedEntryState>(shared_from_this()), timesEnteredBefore,
                       visit)
            .Forget();
    }

    Platform::TaskCompletionSource<> release;

private:
    static Platform::Task<> EnterAfterWait(std::weak_ptr<DelayedEntryState> weakSelf, int timesEnteredBefore,
                                           Platform::CancellationToken visit) {
        Platform::Task<> wait;
        if (auto self = weakSelf.lock()) {
            wait = self->release.Task();
        }
        co_await wait;
        if (auto self = weakSelf.lock()) {
            self->ContinueEnterState(timesEnteredBefore, visit);
        }
    }
};

// One wait of a level state: how the row reaches it, and how the wait then ends (after the quit).
struct QuitCase {
    std::string name;
    std::function<void(GameStateFixture&)> setup;
    bool showInterstitialAdOnStart;
    std::function<void(GameStateFixture&)> reach;
    std::function<void(GameStateFixture&)> resolve;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

// Each wait twice: with the exited state dropped by everyone, and with it kept alive by something else
// (then only the visit's end keeps its continuations from running).
class LevelStateQuitTest : public GameStateFixture,
                           public ::testing::WithParamInterface<std::tuple<QuitCase, bool>> {};

void Nothing(GameStateFixture&) {}
void LevelPlaying(GameStateFixture& f) {
    ASSERT_TRUE(f.PlayingLevel(1));
}
// The level played and ended; the level-complete popup closed.
void LevelEnded(GameStateFixture& f) {
    LevelPlaying(f);
    f.Bus().Trigger(CoreEvents::Gameplay::Trigger_MoveToNextLevel, 1, 12.5f, false);
    f.Fire(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed);
}
void ServeInterstitial(GameStateFixture& f) {
    f.ServeCRM();
    f.adsReady = true;
    f.adPlacements = {Placement::EndLevelInterstitial};
}

// The player quits in the middle of each wait: the quit interstitial is not served, so the lobby
// follows at once. When the wait ends afterwards, nothing of the level state runs any more: no level
// starts, no engine is made or touched, no popup, ad or state change follows (under AddressSanitizer, so a
// continuation into the destroyed engine or the dropped state would also fail the run).
TEST_P(LevelStateQuitTest, AQuitDuringTheWaitLeavesNothingRunningAfterTheExit) {
    const auto& [c, keptAlive] = GetParam();
    c.setup(*this);
    RecordLevelEvents();
    EnterTravel(c.showInterstitialAdOnStart);
    c.reach(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ("TravelGameState", Current());
    const auto errorsBeforeQuit = Log().Count(Platform::LogType::Error);

    Fire(CoreEvents::Gameplay::Trigger_GameQuit);
    ASSERT_EQ("LobbyState", Current());
    RunFrames(2);
    EXPECT_EQ(errorsBeforeQuit, Log().Count(Platform::LogType::Error))
        << "a load the quit cancelled is no failure: " << Log().Dump();
    EXPECT_EQ(0u, LiveEngines());
    std::weak_ptr<TravelGameState> exited = state;
    if (!keptAlive) {
        state.reset();
        // The game manager dropped the state: only the wait's own continuation could still reach it.
        EXPECT_TRUE(exited.expired());
    }
    const auto mark = journal.size();
    const auto puzzleStarts = Count("PuzzleStarted");
    const auto errors = Log().Count(Platform::LogType::Error);

    c.resolve(*this);
    RunFrames(120);
    EXPECT_EQ(std::vector<std::string>{}, JournalFrom(mark));
    EXPECT_EQ("LobbyState", Current());
    EXPECT_EQ(0u, LiveEngines());
    EXPECT_EQ(puzzleStarts, Count("PuzzleStarted"));
    EXPECT_EQ(errors, Log().Count(Platform::LogType::Error)) << Log().Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Waits, LevelStateQuitTest,
    ::testing::Combine(
        ::testing::Values(
            QuitCase{"TheStartInterstitial",
                     [](GameStateFixture& f) {
                         f.adsReady = true;
                         f.adPlacements = {Placement::EndLevelInterstitial};
                     },
                     true, [](GameStateFixture& f) { ASSERT_TRUE(f.pendingAd); },
                     [](GameStateFixture& f) { f.CompleteAd(); }},
            QuitCase{
                "TheFirstLevelsData", [](GameStateFixture& f) { f.holdLevels = true; }, false,
                [](GameStateFixture& f) { ASSERT_TRUE(f.pendingLevel); },
                [](GameStateFixture& f) { f.pendingLevel->TrySetResult(Platform::Value(BuiltInLevel(1))); }},
            QuitCase{"TheFirstLevelsDataThatFails", [](GameStateFixture& f) { f.holdLevels = true; }, false,
                     [](GameStateFixture& f) { ASSERT_TRUE(f.pendingLevel); },
                     [](GameStateFixture& f) {
                         f.pendingLevel->TrySetException(Platform::InvalidOperationException("backend down"));
                     }},
            QuitCase{"TheEnginesStart", Nothing, false, Nothing, Nothing},
            QuitCase{"TheNotificationPrompt",
                     [](GameStateFixture& f) {
                         f.ServeCRM();
                         f.notify = true;
                     },
                     false,
                     [](GameStateFixture& f) {
                         LevelEnded(f);
                         ASSERT_TRUE(f.pendingPrompt);
                     },
                     [](GameStateFixture& f) { f.pendingPrompt->TrySetResult(); }},
            QuitCase{"TheRateUsPopup",
                     [](GameStateFixture& f) {
                         f.ServeCRM();
                         f.rateUs = true;
                     },
                     false, LevelEnded,
                     [](GameStateFixture& f) { f.Fire(CoreEvents::RateUs::Trigger_FlowResumed); }},
            QuitCase{"TheReplayModePopup",
                     [](GameStateFixture& f) {
                         f.ServeCRM();
                         // Level 1 is the backend's last: its end starts replay mode, whose popup holds the
                         // next game in the game manager.
                         f.levelSettings->LevelDataCount = 1;
                         f.levelSettings->ReplayModeStartLevel = 1;
                     },
                     false,
                     [](GameStateFixture& f) {
                         LevelEnded(f);
                         ASSERT_EQ("popup ReplayModeStartedPopup", f.StateFlow(0).back());
                     },
                     [](GameStateFixture& f) {
                         f.Fire(ZiBPlatformEvents::Game::Trigger_ReplayModeStartedPopupClose);
                     }},
            QuitCase{"TheEndLevelInterstitial", ServeInterstitial, false,
                     [](GameStateFixture& f) {
                         LevelEnded(f);
                         ASSERT_TRUE(f.pendingAd);
                     },
                     [](GameStateFixture& f) { f.CompleteAd(); }},
            QuitCase{"TheInterstitialGuidePopup",
                     [](GameStateFixture& f) {
                         ServeInterstitial(f);
                         f.adGuide = true;
                         f.record->IPSC = 1;
                     },
                     false,
                     [](GameStateFixture& f) {
                         LevelEnded(f);
                         ASSERT_EQ("popup InterstitialStage2", f.StateFlow(0).back());
                     },
                     [](GameStateFixture& f) { f.Fire(CoreEvents::UI::Trigger_AllPopupsHaveLostFocus); }},
            QuitCase{
                "TheNextLevelsData",
                [](GameStateFixture& f) {
                    f.ServeCRM();
                    f.holdLevels = true;
                    f.holdFrom = 2;
                },
                false,
                [](GameStateFixture& f) {
                    LevelEnded(f);
                    ASSERT_TRUE(f.pendingLevel);
                },
                [](GameStateFixture& f) { f.pendingLevel->TrySetResult(Platform::Value(BuiltInLevel(2))); }}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::get<0>(info.param).name + (std::get<1>(info.param) ? "StateKeptAlive" : "StateDropped");
    });

// A state change while a subclass's entry still waits: the visit has ended, so the entry that comes
// afterwards registers nothing and makes no engine.
class GameStateEntryTest : public GameStateFixture {};

TEST_F(GameStateEntryTest, ADelayedEntryThatEndsAfterTheStateWasLeftStartsNothing) {
    gameManager->ChangeState(RequestedGameState::Make(Types::LobbyState, {0}));
    const auto listenersBefore = Bus().TotalListenerCount();
    auto delayed = std::make_shared<DelayedEntryState>();
    gameManager->ChangeState(delayed);
    ASSERT_EQ("TravelGameState", Current());
    gameManager->ChangeState(RequestedGameState::Make(Types::LobbyState, {0}));
    const auto mark = journal.size();

    delayed->release.TrySetResult();
    RunFrames(60);
    EXPECT_EQ(std::vector<std::string>{}, JournalFrom(mark));
    EXPECT_EQ(0u, LiveEngines());
    EXPECT_FALSE(delayed->GameplayEngine());
    // Its analytics listened from its construction and stopped at its exit; the base added none.
    EXPECT_EQ(listenersBefore, Bus().TotalListenerCount());

    // The same state entered and released without a change: it plays.
    auto entered = std::make_shared<DelayedEntryState>();
    gameManager->ChangeState(entered);
    entered->release.TrySetResult();
    state = entered;
    FollowEngine();
    ASSERT_TRUE(PlayingLevel(1));
    EXPECT_EQ(1u, LiveEngines());
}

} // namespace
