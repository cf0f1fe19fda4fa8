/*
 * Tests the pachinko state in two settings: entered alone, where a requested successor is only
 * written down, and under a real game manager, where the change takes place. The fixture answers
 * the machine lookups and turns bus traffic into lines of one journal, so a test can compare what
 * happened and in which order. Tests take the journal to drop the lines of their preparation, fire
 * bus triggers as the screens would, and compare the lines that follow. Screen data is kept apart
 * from the journal for closer checks.
 */
#include "Scripts/PlatformCore/Managers/States/PachinkoState.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Scripts/Gameplay/ZibGameplayEngine.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/JourneyLiveOpGameState.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Scripts/PlatformCore/Managers/States/RequestedGameState.h"
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreenDTO.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using TGDataAccess::Models::GameModeRank;
using TGDataAccess::Models::PachinkoGameMode;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Settings::LevelDataSettingsBase;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::GameManager;
using ZiBPlatform::Managers::PlayPachinkoMachineModel;
using ZiBPlatform::States::GameStatePtr;
using ZiBPlatform::States::JourneyLiveOpGameState;
using ZiBPlatform::States::PachinkoState;
using ZiBPlatform::States::RequestedGameState;
using ZiBPlatform::UI::Screens::PachinkoGameplayScreenDTO;
namespace Types = ZiBPlatform::States::GameStateTypes;

namespace {

using Journal = std::vector<std::string>;
using Origin = PachinkoGameplayScreenDTO::PachinkoStartOrigin;

// "LobbyState(0)", "JourneyLiveOpGameState(lvl,j)": a requested state with its arguments.
std::string Describe(const GameStatePtr& state) {
    // The real state classes come first because their arguments are read through their own
    // getters; a RequestedGameState carries its arguments as plain values and is handled below.
    if (auto lobby = std::dynamic_pointer_cast<ZiBPlatform::States::LobbyState>(state)) {
        return "LobbyState(" + std::to_string(static_cast<int>(lobby->GotoSubScreen())) + ")";
    }
    if (auto travel = std::dynamic_pointer_cast<ZiBPlatform::States::TravelGameState>(state)) {
        return std::string("TravelGameState(") + (travel->ShowInterstitialAdOnStart() ? "true" : "false") +
               ")";
    }
    if (auto journey = std::dynamic_pointer_cast<JourneyLiveOpGameState>(state)) {
        return "JourneyLiveOpGameState(" + journey->LevelID() + "," + journey->JourneyID() + ")";
    }
    auto requested = std::dynamic_pointer_cast<RequestedGameState>(state);
    // A null pointer fails each cast above and ends here as "(none)". Another real state gives its
    // type name without brackets, which tells it apart from a requested state with no arguments,
    // such as "TravelGameState()".
    if (!requested) {
        return state ? std::string(state->StateType().Name()) : "(none)";
    }
    std::string text = std::string(requested->StateType().Name()) + "(";
    for (size_t i = 0; i < requested->Arguments().size(); ++i) {
        const Value& argument = requested->Arguments()[i];
        // The comma goes before each argument but the first. An argument that is neither an int
        // nor a string adds no text but keeps its comma, so its position stays visible.
        text += i ? "," : "";
        if (const auto* number = argument.Peek<int>()) {
            text += std::to_string(*number);
        } else if (const auto* word = argument.Peek<std::string>()) {
            text += *word;
        }
    }
    return text + ")";
}

// Builds the request a pachinko state is made from. The machine id is the key into the fixture's
// machines, and onLobby is what the tests expect to come back as the screen's start origin.
std::shared_ptr<PlayPachinkoMachineModel> Model(std::string machineId, bool onLobby,
                                                std::string journeyId = "j-1") {
    auto model = std::make_shared<PlayPachinkoMachineModel>();
    model->IsOnLobbyState = onLobby;
    model->JourneyId = std::move(journeyId);
    model->PachinkoGameModeId = std::move(machineId);
    return model;
}

// The state with a silver and a gold machine registered, the machine lookups, screens, breadcrumbs, state
// requests and state entries written into one journal, and the screens' data kept.
class PachinkoStateTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        for (const auto& [id, rank] :
             {std::pair{"silver", GameModeRank::Silver}, std::pair{"gold", GameModeRank::Gold}}) {
            auto machine = std::make_shared<PachinkoGameMode>();
            machine->Id = id;
            machine->GameModeRank = rank;
            machines[id] = machine;
        }
        Bus().SetRequestListener(CoreEvents::Pachinko::Request_GameConfigFromID,
                                 RequestHandler(this, "machine", [this](const ArgsPtr& args) {
                                     const auto id = Extensions::GetNextArgAndDispose<std::string>(args);
                                     // Written before the lookup, so a request for an unknown id
                                     // shows up in the journal too.
                                     journal.push_back("machine " + id);
                                     const auto it = machines.find(id);
                                     // An unregistered id is answered with an empty Value, which
                                     // is how the tests produce a missing machine.
                                     return it == machines.end() ? Value() : Value(it->second);
                                 }));
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
            EventListener(this, "screen", [this](const ArgsPtr& args) {
                // The name has to be taken first, since the screen's data is the argument after
                // it. The name goes to the journal and the data to screens, so both grow by one
                // for each opened screen.
                journal.push_back("screen " + Extensions::GetNextArg<std::string>(args));
                screens.push_back(
                    Extensions::GetNextArgAndDispose<std::shared_ptr<PachinkoGameplayScreenDTO>>(args));
            }));
        Bus().AddEventListener(CoreEvents::Crash::Trigger_SendLogMessage,
                               EventListener(this, "crumb", [this](const ArgsPtr& args) {
                                   const auto crumb = Extensions::GetNextArgAndDispose<std::string>(args);
                                   // Searching backwards from position 0 can match only at the
                                   // very start, so this is a prefix test. Breadcrumbs that begin
                                   // with "State:" are left out, and the expected journals need
                                   // not list them.
                                   if (crumb.rfind("State:", 0) != 0) {
                                       journal.push_back("crumb " + crumb);
                                   }
                               }));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener(this, "analytics", [this](const ArgsPtr& args) {
                                   auto name = Extensions::GetNextArg<std::string>(args);
                                   // The properties are taken from the arguments for each event,
                                   // before the name is looked at, though only state entries are
                                   // written down.
                                   auto properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
                                   if (name == CoreAnalyticEvents::Core::GameStateEntered) {
                                       std::string state;
                                       // The state's name is expected as the first property; at()
                                       // throws if the list is empty.
                                       properties.at(0).PropertyValue.TryGet(state);
                                       journal.push_back("entered " + state);
                                   }
                               }));
    }

    void TearDown() override {
        // Only tests that called StartManager have a manager. It is disposed before the base
        // fixture goes down.
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    // Entered alone: a requested successor is only written down, so the state stays current.
    void Enter(std::shared_ptr<PlayPachinkoMachineModel> model) {
        state = std::make_shared<PachinkoState>(std::move(model));
        // The subscription has to come before EnterState, or a successor requested during the
        // entry would be missed.
        state->PushStateChange.Subscribe(Delegate<void(GameStatePtr)>(
            this, "push", [this](GameStatePtr next) { journal.push_back("push " + Describe(next)); }));
        state->EnterState(0);
    }

    void StartManager() {
        Bus().SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
                                 RequestHandler(this, "settings", [](const ArgsPtr&) {
                                     return Value(std::make_shared<LevelDataSettingsBase>());
                                 }));
        // A journey level waits for its background until the test lets it come.
        Bus().SetRequestListener(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync,
                                 RequestHandler(this, "sprite", [this](const ArgsPtr& args) {
                                     // The sprite key does not matter here, so the arguments are
                                     // disposed unread and each request gets the same pending
                                     // task.
                                     Extensions::Dispose(args);
                                     return Value(background.Task());
                                 }));
        manager = std::make_shared<GameManager>();
        manager->StartInitializing();
        // The manager is given two frames to finish its initialization, which the check below
        // requires.
        RunFrames(2);
        ASSERT_TRUE(manager->IsInitialized());
    }

    // Hands over the lines so far and leaves the journal empty, so the next comparison sees only
    // what came after.
    Journal TakeJournal() { return std::exchange(journal, {}); }

    std::map<std::string, std::shared_ptr<PachinkoGameMode>> machines;
    // Set only by Enter; tests that work through the manager leave it null and ask for
    // CurrentGameState instead.
    std::shared_ptr<PachinkoState> state;
    std::shared_ptr<GameManager> manager;
    std::vector<std::shared_ptr<PachinkoGameplayScreenDTO>> screens;
    // Stays unfinished until a test sets its result, which lets a test leave a journey level while
    // it is still loading.
    TaskCompletionSource<Value> background;
    Journal journal;
};

} // namespace

TEST_F(PachinkoStateTest, EntryOpensTheMachinesScreenByRankWithWhereItWasOpenedFrom) {
    struct Case {
        const char* machine;
        bool onLobby;
        const char* screen;
        Origin origin;
    };
    const Case cases[] = {
        {"silver", true, "PachinkoGameplayScreen", Origin::Lobby},
        {"gold", false, "PachinkoGoldGameplayScreen", Origin::Gameplay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        // TakeJournal does not touch screens, so they are cleared here to make index 0 the screen
        // of this pass.
        screens.clear();
        Enter(Model(c.machine, c.onLobby));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. The expected order is the lookup first and the screen second, since the
        // machine's rank chooses the screen.
        EXPECT_EQ((Journal{std::string("machine ") + c.machine, std::string("screen ") + c.screen}),
                  TakeJournal());
        ASSERT_EQ(1u, screens.size());
        ASSERT_TRUE(screens[0]);
        EXPECT_EQ(c.screen, screens[0]->ScreenName);
        EXPECT_EQ("j-1", screens[0]->JourneyId);
        EXPECT_EQ(c.origin, screens[0]->StartOrigin);
        // Compares pointers: the screen must receive the very object the lookup returned.
        EXPECT_EQ(machines[c.machine], screens[0]->PachinkoGameMode);
        EXPECT_FALSE(state->ProcessingLevel());
        // Without the exit, the silver state would still be listening on the bus while the gold
        // one is tested.
        state->ExitState();
    }
}

TEST_F(PachinkoStateTest, AnUnknownMachineIsLoggedAndTheLobbyIsEnteredFromInsideTheEntry) {
    StartManager();
    // Drops whatever the manager's start wrote, so the journal begins with the pachinko state.
    TakeJournal();
    manager->ChangeState(std::make_shared<PachinkoState>(Model("nope", true)));
    // The lobby is requested while the pachinko state's EnterState is still running. That inner
    // change finishes first and reports its entry, and only then does the outer change report the
    // pachinko state. The last line therefore names a state that is no longer current, as the
    // check on CurrentGameState below confirms.
    EXPECT_EQ((Journal{"machine nope", "crumb Enable Lobby Functionality", "entered LobbyState",
                       "entered PachinkoState"}),
              journal);
    EXPECT_TRUE(screens.empty());
    EXPECT_EQ(1u, Log().Count(LogType::Error, "Pachinko config with id 'nope' not found")) << Log().Dump();
    EXPECT_EQ("LobbyState(0)", Describe(manager->CurrentGameState()));
    EXPECT_EQ(0u, Bus().ListenerCount(CoreEvents::Pachinko::Trigger_ReturnToLobby))
        << "the exited state hears nothing";
}

TEST_F(PachinkoStateTest, FromTheMachineThePlayerReturnsToTheLobbyOrPlaysAJourneyLevel) {
    struct Case {
        const char* name;
        // Fires one bus trigger; the state named in current must be in place as soon as it
        // returns, with no frames run in between.
        std::function<void()> fire;
        const char* current;
    };
    const Case cases[] = {
        {"the machine's return", [] { Bus().Trigger(CoreEvents::Pachinko::Trigger_ReturnToLobby); },
         "LobbyState(0)"},
        {"the journey popup closed",
         [] { Bus().Trigger(CoreEvents::Journey::Trigger_CrmPopupClosed, std::string("ignored"), 3); },
         "LobbyState(0)"},
        {"a journey level",
         [] {
             Bus().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel,
                           std::string("lvl-7"), std::string("j-1"));
         },
         "JourneyLiveOpGameState(lvl-7,j-1)"},
    };
    // One manager serves all the cases, so each case has to leave it ready for the next.
    StartManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ChangeState(std::make_shared<PachinkoState>(Model("silver", false)));
        // Compares the addresses of the type objects, not their names. It is an ASSERT because
        // firing the trigger means nothing unless the pachinko state is current.
        ASSERT_EQ(&Types::PachinkoState, &manager->CurrentGameState()->StateType());
        c.fire();
        EXPECT_EQ(c.current, Describe(manager->CurrentGameState()));
        // Back to a state of another class, so the next case enters a fresh pachinko state.
        manager->ChangeState(RequestedGameState::Make(Types::TravelGameState));
    }
    // The journey level was left while its background loaded: its entry never follows.
    background.TrySetResult(Value(std::string("theme_pachinko_gameBG")));
    // These frames give the finished load a chance to continue. No gameplay engine may appear,
    // because the state that asked for the background has already been left.
    RunFrames(3);
    EXPECT_EQ(0u,
              App().ActiveScene().FindObjectsOfType<ZiBPlatform::Gameplay::ZibGameplayEngine>(true).size());
    // Three pachinko states were entered and left by now, and none of them may still be
    // subscribed.
    EXPECT_EQ(0u, Bus().ListenerCount(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel));
}

TEST_F(PachinkoStateTest, OnlyTheFirstJourneyLevelRequestIsTaken) {
    // Entered alone on purpose: under a manager the first request would replace the state at once,
    // and the second would no longer reach it.
    Enter(Model("silver", true));
    TakeJournal();
    Bus().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel, std::string("lvl-7"),
                  std::string("j-1"));
    Bus().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel, std::string("lvl-8"),
                  std::string("j-1"));
    // The second request, for lvl-8, leaves neither a breadcrumb nor a push.
    EXPECT_EQ((Journal{"crumb Try And Play Journey Level lvl-7 in journey j-1",
                       "push JourneyLiveOpGameState(lvl-7,j-1)"}),
              journal);
    // The flag was false after a plain entry; an accepted level turns it on, and it stays on while
    // the state waits to be replaced.
    EXPECT_TRUE(state->ProcessingLevel());
}

TEST_F(PachinkoStateTest, AnotherMachineReplacesTheScreenWithoutAStateChange) {
    Enter(Model("silver", true));
    TakeJournal();
    Bus().Trigger(CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, Model("gold", false, "j-2"));
    // The same lookup and screen steps as on entry, with no push line, so the state itself stays
    // current.
    EXPECT_EQ((Journal{"machine gold", "screen PachinkoGoldGameplayScreen"}), TakeJournal());
    // The silver screen from the entry is still recorded at index 0, so the replacement is at
    // index 1.
    ASSERT_EQ(2u, screens.size());
    EXPECT_EQ("j-2", screens[1]->JourneyId);
    EXPECT_EQ(Origin::Gameplay, screens[1]->StartOrigin);
    EXPECT_EQ("gold", state->Model().PachinkoGameModeId);

    // A trigger without its model changes nothing.
    Bus().Trigger(CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, std::string("gold"));
    // The journal was taken above, so an empty one shows that not even a machine lookup was made.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ("gold", state->Model().PachinkoGameModeId);
}

TEST_F(PachinkoStateTest, AfterItsExitTheStateHearsNothing) {
    Enter(Model("silver", true));
    state->ExitState();
    // Taken after the exit, so that lines written by the entry or the exit do not count against
    // the triggers below.
    TakeJournal();
    Bus().Trigger(CoreEvents::Pachinko::Trigger_ReturnToLobby);
    Bus().Trigger(CoreEvents::Journey::Trigger_CrmPopupClosed);
    Bus().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel, std::string("lvl-7"),
                  std::string("j-1"));
    Bus().Trigger(CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, Model("gold", false));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
}
