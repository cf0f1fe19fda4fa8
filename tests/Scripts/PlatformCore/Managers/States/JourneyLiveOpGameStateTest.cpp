/*
 * Tests the journey live-op state: several levels in one visit, the two ways out after a level,
 * and an entry that has to wait for its background image. The fixture supplies the journey, its
 * prizes and one pachinko machine over the event bus, and journals the completion of each level.
 * Tests enter the state, answer the background load and play recorded moves, then fire the
 * triggers a popup would fire. They check the journal's order, the live engine count and the
 * current state. A level does not start until the background load has been answered, so that step
 * comes before any wait for a board.
 */
#include "Scripts/PlatformCore/Managers/States/JourneyLiveOpGameState.h"
#include "Scripts/PlatformCore/Managers/Pachinko/PlayPachinkoMachineModel.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LiveOpStateFixture.h"
#include "Scripts/PlatformCore/Managers/States/RequestedGameState.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace LiveOpStateTests;
using TGDataAccess::Models::FeaturePrize;
using TGDataAccess::Models::FeaturePrizeType;
using TGDataAccess::Models::PachinkoGameMode;
using TGDataAccess::Models::JourneyMode::Journey;
using TGDataAccess::Models::JourneyMode::JourneyLevel;
using ZiBPlatform::Managers::PlayPachinkoMachineModel;
using ZiBPlatform::States::JourneyLiveOpGameState;
using ZiBPlatform::States::RequestedGameState;
namespace Types = ZiBPlatform::States::GameStateTypes;
using Journal = std::vector<std::string>;

namespace {

// A journey of three live-op levels ("ja", "jb", "jc": the built-in levels 1 to 3), each with a coin prize,
// its one silver machine, and the journey manager's completion written into the journal.
class JourneyLiveOpGameStateTest : public LiveOpStateFixture {
protected:
    // The base SetUp has to run first, since the bus and the journal used here belong to it.
    void SetUp() override {
        LiveOpStateFixture::SetUp();
        liveOpLevels = {{"ja", 1}, {"jb", 2}, {"jc", 3}};
        journey = std::make_shared<Journey>();
        journey->Id = "j-1";
        journey->LevelsCount = 3;
        // Each level has a different amount, so a test that reads 20 knows the prize came from
        // "jb" and not from the level before it.
        for (const auto& [id, coins] : {std::pair{"ja", 10}, std::pair{"jb", 20}, std::pair{"jc", 30}}) {
            JourneyLevel level;
            level.LevelId = id;
            level.Prizes.push_back(FeaturePrize{Platform::Decimal(coins), FeaturePrizeType::Coins});
            journey->Levels.push_back(level);
        }
        Bus().SetRequestListener(VIDazedize::Events::CoreEvents::Journey::Request_JourneyFromID,
                                 RequestHandler([this](const Platform::ArgsPtr& args) {
                                     const auto id = Extensions::GetNextArgAndDispose<std::string>(args);
                                     // An id other than "j-1" gets an empty value, so a state that
                                     // passes on the wrong journey id finds no journey.
                                     return id == journey->Id ? Platform::Value(journey) : Platform::Value();
                                 }));
        Bus().AddEventListener(VIDazedize::Events::CoreEvents::Journey::Trigger_LevelCompleted,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   // The journey id is the first argument and the level id the
                                   // second. Reading them in separate statements fixes that order,
                                   // and the entry becomes, for example, "journey completed j-1
                                   // ja".
                                   const auto journeyId = Extensions::GetNextArg<std::string>(args);
                                   journal.push_back("journey completed " + journeyId + " " +
                                                     Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
        auto machine = std::make_shared<PachinkoGameMode>();
        machine->Id = "m-silver";
        // The answer does not depend on the id that is asked for. The machine is captured by
        // value, which keeps it alive as long as the listener.
        Answer<std::shared_ptr<PachinkoGameMode>>(
            VIDazedize::Events::CoreEvents::Pachinko::Request_GameConfigFromID,
            [machine] { return machine; });
        // This is the theme's own background. The journey's image takes its place when it loads,
        // so a test that reads "paris_bg" knows that the fallback was used.
        Answer<std::string>(ZiBPlatformEvents::Theme::Request_CurrentGameBG,
                            [] { return std::string("paris_bg"); });
    }

    // The first journey level entered, its background loaded and its first board being played.
    void EnterAndPlayTheFirstLevel() {
        // The order matters: the state makes its engine after the background has arrived, so
        // waiting for the board without LoadBackground would run out of frames.
        Enter(std::make_shared<JourneyLiveOpGameState>("ja", "j-1"));
        LoadBackground();
        ASSERT_TRUE(PlayingLevel(1));
    }
    // The level played to its end: the journey manager has been told.
    void CompleteLevel(int number, const std::string& id) {
        // PlayBuiltInLevel returns right after the last touch, while the win is still playing out.
        // The journal entry is the sign that the state has handled the end, and the wait for it is
        // limited to 3000 frames.
        PlayBuiltInLevel(number);
        ASSERT_TRUE(RunUntil([&] { return !JournalOf("journey completed j-1 " + id).empty(); }, 3000));
    }

    // T appears just in the return type, so callers have to name it, as in Ask<int>(key).
    template <class T>
    T Ask(VIDazedize::Managers::EventKey key) {
        return Bus().Request<T>(key);
    }

    std::shared_ptr<Journey> journey;
};

} // namespace

// Plays two levels to the end and starts a third within one visit, checking that the state moves
// on by itself without being entered again.
TEST_F(JourneyLiveOpGameStateTest, ThreeJourneyLevelsInARowPlayOnOneEngineWithTheLiveOpInterstitialBetween) {
    abValues["EndLevelFlow"] = "ReturnToLobby"; // no effect here
    EnterAndPlayTheFirstLevel();
    // Kept to compare with the engine at the end of the visit.
    const auto firstEngine = engine;
    using Game = ZiBPlatformEvents::Game;
    EXPECT_EQ("Journey", Ask<std::string>(Game::Request_GameplayType));
    EXPECT_EQ("", Ask<std::string>(Game::Request_GameplayTypeID));
    EXPECT_EQ("theme_pachinko_gameBG", Ask<std::string>(Game::Request_GameBG));
    // The target is the journey's three levels, not something taken from the level being played.
    EXPECT_EQ(3, Ask<int>(Game::Request_GameProgressTarget));
    EXPECT_FALSE(Ask<bool>(Game::Request_GetisTravelGameplay));
    EXPECT_FALSE(Ask<bool>(Game::Request_IsFTUE));
    const auto prizes = Ask<std::vector<FeaturePrize>>(Game::Request_LevelRewards);
    ASSERT_EQ(1u, prizes.size());
    EXPECT_EQ(Platform::Decimal(10), prizes[0].Value);

    CompleteLevel(1, "ja");
    // The journey's popup plays the next level; only its level id counts.
    Bus().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel, std::string("jb"),
                  std::string("another journey"));
    // The next level is not requested until the ad has been closed. In the expected journal below,
    // "ad unit-7" stands before "load jb".
    CompleteAd();
    // The engine handle has not been refreshed since the first level, so this wait succeeds
    // because the state loads the new level into the engine it already has.
    ASSERT_TRUE(PlayingLevel(2));
    // The rewards have to follow the level now in play: 10 for "ja" and 20 for "jb".
    EXPECT_EQ(Platform::Decimal(20), Ask<std::vector<FeaturePrize>>(Game::Request_LevelRewards).at(0).Value);
    CompleteLevel(2, "jb");
    Bus().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel, std::string("jc"),
                  std::string("j-1"));
    CompleteAd();
    ASSERT_TRUE(PlayingLevel(3));

    // Keeps the entries that show the order of a level's steps and leaves out breadcrumbs and
    // gameplay popups. No entry can start with two of these prefixes, so none is added twice.
    Journal flow;
    for (const auto& entry : journal) {
        for (const char* prefix : {"LevelStarted", "journey completed", "crm ", "ad ", "load "}) {
            if (entry.rfind(prefix, 0) == 0) {
                flow.push_back(entry);
            }
        }
    }
    // A finished level gives load, start, journey completion, CRM action and ad, in that order.
    // The journey is told before the CRM action goes out. The third level stops after its start
    // because the test ends while it is being played.
    EXPECT_EQ(
        (Journal{"load ja", "LevelStarted_Journey level=1", "journey completed j-1 ja", "crm LevelComplete",
                 "ad unit-7", "load jb", "LevelStarted_Journey level=2", "journey completed j-1 jb",
                 "crm LevelComplete", "ad unit-7", "load jc", "LevelStarted_Journey level=3"}),
        flow);
    EXPECT_EQ(firstEngine, engine) << "one engine for the visit";
    EXPECT_EQ(1u, LiveEngines());
    // The later levels must not come from a new entry into the state, so the count stays at 1
    // after three levels.
    EXPECT_EQ(1, gameManager->StateCount(Types::JourneyLiveOpGameState)) << "one entry";
    EXPECT_EQ("JourneyLiveOpGameState", Current());
    // The journey shows its own popup at the end of a level, so the ordinary level-complete popup
    // must not appear as well.
    EXPECT_TRUE(JournalOf("popup LevelCompletePopup").empty());
}

TEST_F(JourneyLiveOpGameStateTest, FromTheJourneysPopupThePlayerLeavesForTheLobbyOrThePachinkoMachine) {
    // One way out: choose fires the trigger, beforeTheAd holds the ad entries expected at that
    // moment, and current names the state that must follow.
    struct Case {
        const char* name;
        std::function<void()> choose;
        Journal beforeTheAd;
        const char* current;
    };
    // Closing the popup leads to the lobby by way of an interstitial. Going to the pachinko
    // machine shows no ad, so its expected list is empty.
    const Case cases[] = {
        {"popup closed",
         [] { Bus().Trigger(VIDazedize::Events::CoreEvents::Journey::Trigger_CrmPopupClosed); },
         {"crumb Show Ad In Game EndLiveOpLevelInterstitial", "ad unit-7"},
         "LobbyState"},
        {"pachinko machine",
         [] {
             auto model = std::make_shared<PlayPachinkoMachineModel>();
             model->JourneyId = "j-1";
             model->PachinkoGameModeId = "m-silver";
             Bus().Trigger(VIDazedize::Events::CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, model);
         },
         {},
         "PachinkoState"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterAndPlayTheFirstLevel();
        CompleteLevel(1, "ja");
        // Sets aside what was recorded while the level was played, so the checks below see just
        // the exit. The rows share one fixture, and entries from the first row would otherwise
        // count in the second.
        TakeJournal();
        c.choose();
        // Collected before CompleteAd, so it shows what happens while the ad is still open.
        Journal untilNow;
        for (const auto& entry : journal) {
            if (entry == "crumb Show Ad In Game EndLiveOpLevelInterstitial" || entry.rfind("ad ", 0) == 0) {
                untilNow.push_back(entry);
            }
        }
        EXPECT_EQ(c.beforeTheAd, untilNow);
        // Needed on the way to the lobby, where the change of state waits for the ad to close. In
        // the pachinko row no ad is waiting.
        CompleteAd();
        EXPECT_EQ(c.current, Current());
        EXPECT_EQ(0u, LiveEngines());
        // The engine goes once the next state has been entered.
        const auto entered = std::find(journal.begin(), journal.end(),
                                       std::string("crumb State:Enter ZiBPlatform.States.") + c.current);
        const auto destroyed = std::find(journal.begin(), journal.end(), "crumb DestroyGameplayEngine");
        // Both entries have to exist before their positions are compared, because a missing one
        // would compare as the end of the journal.
        ASSERT_NE(journal.end(), entered);
        ASSERT_NE(journal.end(), destroyed);
        EXPECT_LT(entered - journal.begin(), destroyed - journal.begin());
        // Moves on to a travel state, so the next row enters the journey state afresh instead of
        // from the lobby or the pachinko state.
        gameManager->ChangeState(RequestedGameState::Make(Types::TravelGameState));
        RunFrames(2);
    }
}

// Covers the time between entering the state and the arrival of its background, when a player may
// already have left.
TEST_F(JourneyLiveOpGameStateTest, TheEntryWaitsForTheBackgroundAndALeaveMeanwhileStartsNothing) {
    Enter(std::make_shared<JourneyLiveOpGameState>("ja", "j-1"));
    // Just the image has been asked for. The state is already the current one, but it has no
    // engine and does not listen for the next level yet.
    EXPECT_EQ((Journal{"sprite theme_pachinko_gameBG"}), JournalOf("sprite"));
    EXPECT_EQ("JourneyLiveOpGameState", Current());
    EXPECT_EQ(0u, LiveEngines());
    EXPECT_EQ(0u, Bus().ListenerCount(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel));

    Bus().Trigger(VIDazedize::Events::CoreEvents::Gameplay::Trigger_GameQuit); // nobody listens yet
    gameManager->ChangeState(RequestedGameState::Make(Types::LobbyState, {0}));
    // The image arrives after the state has been left. The five frames give a late continuation
    // the chance to run, so the checks below would catch an engine, a level request or a listener
    // that it started.
    LoadBackground();
    RunFrames(5);
    EXPECT_EQ(0u, LiveEngines());
    EXPECT_TRUE(JournalOf("load ").empty());
    EXPECT_EQ(0u, Bus().ListenerCount(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel));
    EXPECT_EQ("LobbyState", Current());
}

// Whatever the answer to the load is, the level has to start; what differs is the background
// reported and whether an error is logged.
TEST_F(JourneyLiveOpGameStateTest, ABackgroundThatCannotBeLoadedLeavesTheThemesAndTheLevelStillStarts) {
    struct Case {
        const char* name;
        std::function<void(Platform::TaskCompletionSource<Platform::Value>&)> answer;
        const char* logged; // nullptr: nothing logged
        const char* background;
    };
    // An empty answer keeps the theme's image without a log entry. A value of the wrong type, here
    // the integer 42, and a failed load keep it too, but each logs one error.
    const Case cases[] = {
        {"an image", [](auto& load) { load.TrySetResult(Platform::Value(std::string("journey_bg"))); },
         nullptr, "journey_bg"},
        {"no image at all", [](auto& load) { load.TrySetResult(Platform::Value()); }, nullptr, "paris_bg"},
        {"something else", [](auto& load) { load.TrySetResult(Platform::Value(42)); },
         "Error loading theme game BG: the asset is not an image but ", "paris_bg"},
        {"a failed load",
         [](auto& load) { load.TrySetException(std::runtime_error("no asset theme_pachinko_gameBG")); },
         "Error loading theme game BG: ", "paris_bg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the rows, and the count below expects the errors of the current row
        // alone.
        Log().Clear();
        TakeJournal();
        Enter(std::make_shared<JourneyLiveOpGameState>("ja", "j-1"));
        // The row's answer uses pendingBackground straight away, so the test has to stop here if
        // the state never asked for the image.
        ASSERT_TRUE(pendingBackground);
        c.answer(*pendingBackground);
        RunFrames(1);
        // The row answers the load directly and not through LoadBackground, so the handle has to
        // be refreshed by hand once the engine exists. Without this, PlayingLevel would watch the
        // engine of the row before, or none.
        FollowEngine();
        EXPECT_EQ(c.logged ? 1u : 0u, Log().Count(Platform::LogType::Error, "Error loading theme game BG"))
            << Log().Dump();
        // The count above matches the part that both messages share; this check compares the
        // longer text that the row expects.
        if (c.logged) {
            EXPECT_TRUE(Log().Contains(Platform::LogType::Error, c.logged)) << Log().Dump();
        }
        EXPECT_EQ(c.background, Ask<std::string>(ZiBPlatformEvents::Game::Request_GameBG));
        EXPECT_TRUE(PlayingLevel(1));
        // Leaves the journey state, so the next row enters it again and asks for a new background.
        gameManager->ChangeState(RequestedGameState::Make(Types::TravelGameState));
        RunFrames(2);
    }
}
