/*
 * Tests the state that plays the theme transition and then decides where the player goes: the next
 * travel level, the notice that all levels are completed, or the lobby. The fixture answers the
 * requests behind that decision from its own fields, so a test sets the fields, enters the state
 * and fires the end of the transition. Music, screens, popups, state requests and state entries
 * land in one journal, which is compared in order. Most tests enter the state alone and only
 * record its requests; the last one runs it under a real game manager.
 */
#include "Scripts/PlatformCore/Managers/States/ThemeTransitionState.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Scripts/PlatformCore/Managers/States/RequestedGameState.h"
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Settings::LevelDataSettingsBase;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::GameManager;
using ZiBPlatform::States::GameStatePtr;
using ZiBPlatform::States::RequestedGameState;
using ZiBPlatform::States::ThemeTransitionState;
namespace Types = ZiBPlatform::States::GameStateTypes;

namespace {

using Journal = std::vector<std::string>;

// "LobbyState(0)", "TravelGameState(true)": a requested state with its arguments.
std::string Describe(const GameStatePtr& state) {
    // States of the two real classes are described through their getters; the argument list
    // further down serves only RequestedGameState, and a null state ends as "(none)".
    if (auto lobby = std::dynamic_pointer_cast<ZiBPlatform::States::LobbyState>(state)) {
        return "LobbyState(" + std::to_string(static_cast<int>(lobby->GotoSubScreen())) + ")";
    }
    if (auto travel = std::dynamic_pointer_cast<ZiBPlatform::States::TravelGameState>(state)) {
        return std::string("TravelGameState(") + (travel->ShowInterstitialAdOnStart() ? "true" : "false") +
               ")";
    }
    auto requested = std::dynamic_pointer_cast<RequestedGameState>(state);
    if (!requested) {
        return state ? std::string(state->StateType().Name()) : "(none)";
    }
    std::string text = std::string(requested->StateType().Name()) + "(";
    for (size_t i = 0; i < requested->Arguments().size(); ++i) {
        const Value& argument = requested->Arguments()[i];
        text += i ? "," : "";
        // Each Peek asks for one exact type. A value of some other type adds no text but still
        // keeps its comma.
        if (const auto* flag = argument.Peek<bool>()) {
            text += *flag ? "true" : "false";
        } else if (const auto* number = argument.Peek<int>()) {
            text += std::to_string(*number);
        } else if (const auto* word = argument.Peek<std::string>()) {
            text += *word;
        }
    }
    return text + ")";
}

// The state on its own or under a real game manager, with the music, screens, popups, state requests and
// state entries written into one journal in the order they happen.
class ThemeTransitionStateTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        settings = std::make_shared<LevelDataSettingsBase>();
        Bus().SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
                                 RequestHandler(this, "settings", [this](const ArgsPtr&) {
                                     // The field is read when the request arrives, so a test can
                                     // change it between entries. A null field gives an empty
                                     // Value, which stands for missing level settings.
                                     return settings ? Value(settings) : Value();
                                 }));
        Bus().SetRequestListener(
            ZiBPlatformEvents::User::Request_CurrentLevel,
            RequestHandler(this, "level", [this](const ArgsPtr&) { return Value(storyLevel); }));
        // The travel level the transition starts waits for its level until the test ends.
        Bus().SetRequestListener(ZiBPlatformEvents::LevelManager::Request_LevelDataFromIndex,
                                 RequestHandler(this, "hold", [this](const ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     // The task stays pending, so a travel state entered under the
                                     // manager remains in its loading step and adds nothing from
                                     // play to the journal.
                                     return Value(heldLevel.Task());
                                 }));
        Bus().AddEventListener(
            CoreEvents::Audio::Trigger_StopMusic,
            EventListener(this, "music", [this](const ArgsPtr&) { journal.push_back("stop music"); }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_PushScreen,
                               EventListener(this, "screen", [this](const ArgsPtr& args) {
                                   // The suffix is added when more than the name was sent. The
                                   // expected lines have none, so they also check that the screen
                                   // and the popup come without data.
                                   journal.push_back("screen " + Extensions::GetNextArg<std::string>(args) +
                                                     (args->Length() > 1 ? " with data" : ""));
                                   // Disposed last, because the length is still read above.
                                   Extensions::Dispose(args);
                               }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_PushPopup,
                               EventListener(this, "popup", [this](const ArgsPtr& args) {
                                   journal.push_back("popup " + Extensions::GetNextArg<std::string>(args) +
                                                     (args->Length() > 1 ? " with data" : ""));
                                   Extensions::Dispose(args);
                               }));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener(this, "analytics", [this](const ArgsPtr& args) {
                                   auto name = Extensions::GetNextArg<std::string>(args);
                                   auto properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
                                   if (name == CoreAnalyticEvents::Core::GameStateEntered) {
                                       std::string state;
                                       // The first property is expected to hold the state's name.
                                       properties.at(0).PropertyValue.TryGet(state);
                                       journal.push_back("entered " + state);
                                   }
                               }));
    }

    void TearDown() override {
        // Releases a travel state that still waits for its level. The frames after it let that
        // wait end while the manager still exists, and only then is the manager disposed.
        heldLevel.TrySetResult(Value());
        RunFrames(2);
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    // Entered alone: the replay flag is answered here, and a requested successor is only written down.
    void Enter() {
        // Registered here and not in SetUp, so the test under the real manager runs without this
        // answer.
        Bus().SetRequestListener(
            ZiBPlatformEvents::Game::Request_GetIsReplayModeActive,
            RequestHandler(this, "replay", [this](const ArgsPtr&) { return Value(replay); }));
        state = std::make_shared<ThemeTransitionState>();
        // Subscribed before the entry, so that a request made during EnterState would be recorded
        // as well.
        state->PushStateChange.Subscribe(Delegate<void(GameStatePtr)>(
            this, "push", [this](GameStatePtr next) { journal.push_back("push " + Describe(next)); }));
        state->EnterState(0);
    }

    // Returns the lines so far and empties the journal, so each comparison covers one step.
    Journal TakeJournal() { return std::exchange(journal, {}); }

    Platform::TaskCompletionSource<Value> heldLevel;
    std::shared_ptr<LevelDataSettingsBase> settings;
    bool replay = false;
    // The default lies well below 90, the last level in the cases below, so a finished transition
    // leads to a travel level unless a test changes it.
    int storyLevel = 5;
    std::shared_ptr<ThemeTransitionState> state;
    std::shared_ptr<GameManager> manager;
    Journal journal;
};

} // namespace

TEST_F(ThemeTransitionStateTest, EntryStopsTheMusicAndPlaysTheScreenWithoutData) {
    Enter();
    // Nothing is pushed on entry: the state waits for the transition to finish before it chooses a
    // successor.
    EXPECT_EQ((Journal{"stop music", "screen ThemeTransitionScreen"}), journal);
}

TEST_F(ThemeTransitionStateTest, TheFinishedTransitionStartsTheNextTravelLevelOrShowsTheEndOfTheLevels) {
    struct Case {
        const char* name;
        bool hasSettings;
        bool replay;
        int storyLevel;
        // What the end of the transition must write, followed by what a quit after it must write.
        Journal afterFinish;
        Journal afterQuit;
    };
    // With default settings, 90 still starts a level and 91 shows the notice, so the two cases sit
    // on either side of the limit. Replay mode lifts the limit, as 250 shows. Without settings the
    // limit is unknown, and the state falls back to the lobby.
    const Case cases[] = {
        {"the last level", true, false, 90, {"push TravelGameState(true)"}, {"push LobbyState(0)"}},
        {"past the last level", true, false, 91, {"popup AllLevelsCompletedPopup"}, {"push LobbyState(0)"}},
        {"past the last level in replay",
         true,
         true,
         250,
         {"push TravelGameState(true)"},
         {"push LobbyState(0)"}},
        {"no level settings", false, false, 5, {"push LobbyState(0)"}, {"push LobbyState(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fields have to be set before the trigger, because the request listeners read them
        // when asked.
        settings = c.hasSettings ? std::make_shared<LevelDataSettingsBase>() : nullptr;
        replay = c.replay;
        storyLevel = c.storyLevel;
        Log().Clear();
        Enter();
        TakeJournal();
        Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_TransitionFinished);
        EXPECT_EQ(c.afterFinish, TakeJournal());
        // Missing settings must be logged exactly once, and the other cases must not log that
        // error at all.
        EXPECT_EQ(c.hasSettings ? 0u : 1u, Log().Count(LogType::Error, "Failed to get LevelDataSettings"))
            << Log().Dump();
        // The notice's close quits the game; a quit leads to the lobby whatever came before.
        Bus().Trigger(CoreEvents::Gameplay::Trigger_GameQuit);
        // Even after a travel level was requested, the quit still asks for the lobby. This can be
        // seen only because the state was entered alone and so is still current.
        EXPECT_EQ(c.afterQuit, TakeJournal());
        // Ends this pass's subscriptions, or the old state would answer the next pass's triggers
        // as well.
        state->ExitState();
    }
}

TEST_F(ThemeTransitionStateTest, ARepeatedEndOfTheTransitionShowsTheAllLevelsNoticeOnce) {
    settings = std::make_shared<LevelDataSettingsBase>();
    // One past the last level with replay off, so the notice is chosen.
    storyLevel = 91;
    Enter();
    TakeJournal();
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_TransitionFinished);
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_TransitionFinished);
    // Two triggers, one popup. The quit below shows that the state still listens after ignoring
    // the repeat.
    EXPECT_EQ((Journal{"popup AllLevelsCompletedPopup"}), TakeJournal());
    Bus().Trigger(CoreEvents::Gameplay::Trigger_GameQuit);
    EXPECT_EQ((Journal{"push LobbyState(0)"}), TakeJournal());
}

TEST_F(ThemeTransitionStateTest, AfterItsExitTheStateHearsNothing) {
    Enter();
    state->ExitState();
    TakeJournal();
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_TransitionFinished);
    Bus().Trigger(CoreEvents::Gameplay::Trigger_GameQuit);
    EXPECT_TRUE(journal.empty()) << journal.front();
    // The counts go further than the empty journal: they show that the subscriptions themselves
    // are gone.
    EXPECT_EQ(0u, Bus().ListenerCount(ZiBPlatformEvents::Theme::Trigger_TransitionFinished));
    EXPECT_EQ(0u, Bus().ListenerCount(CoreEvents::Gameplay::Trigger_GameQuit));
}

TEST_F(ThemeTransitionStateTest, UnderTheGameManagerTheScreenPlaysBeforeTheNextTravelLevelIsEntered) {
    manager = std::make_shared<GameManager>();
    manager->StartInitializing();
    RunFrames(2);
    ASSERT_TRUE(manager->IsInitialized());
    TakeJournal();
    manager->ChangeState(std::make_shared<ThemeTransitionState>());
    // Frames pass without the finish trigger, and the state must simply wait through them.
    RunFrames(3);
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_TransitionFinished);
    // The music and screen lines come before "entered ThemeTransitionState" because the manager
    // reports an entry only after EnterState has done its work. The travel level follows from the
    // default story level of 5.
    EXPECT_EQ((Journal{"stop music", "screen ThemeTransitionScreen", "entered ThemeTransitionState",
                       "entered TravelGameState"}),
              journal);
    // The true is ShowInterstitialAdOnStart, so this travel level is entered with the ad
    // requested.
    EXPECT_EQ("TravelGameState(true)", Describe(manager->CurrentGameState()));
    EXPECT_EQ(0u, Bus().ListenerCount(ZiBPlatformEvents::Theme::Trigger_TransitionFinished));
}
