/*
 * Exercises a real GameManager from the outside: the tests send triggers and requests over the
 * bus, hand it probe states through ChangeState, and read back the saved record. SetUp puts the
 * listeners on the bus, Start builds and initializes the manager, and the messages of interest
 * land in one shared journal, so the order of events from different sources can be compared.
 * TakeJournal empties that journal, so each expectation covers what happened since the last take.
 * Settings and record influence start-up, so a test fills them in before Start and disposes the
 * old manager before starting another.
 */
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LoadingGameState.h"
#include "Scripts/PlatformCore/Mediators/ZiBPersistentDataMediator.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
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
using ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO;
using ZiBPlatform::States::GameStatePtr;
using ZiBPlatform::States::GameStateType;
using ZiBPlatform::States::IGameState;
namespace Types = ZiBPlatform::States::GameStateTypes;

namespace {

// A state that writes what happens to it into a shared journal and, when told, asks for a successor from
// inside its own EnterState.
class ProbeState : public IGameState {
public:
    // Both arguments are kept as references, so the type and the journal must outlive the probe.
    // The tests pass the shared GameStateTypes objects and the fixture's own journal.
    ProbeState(const GameStateType& type, std::vector<std::string>& journal)
        : _type(type), _journal(journal) {}
    // The count is the number of earlier entries into this state type, so a first entry writes 0.
    // The line is written before any successor is pushed, which puts it ahead of everything the
    // nested change writes.
    void EnterState(int shownCount) override {
        _journal.push_back("enter " + std::string(_type.Name()) + " " + std::to_string(shownCount));
        if (successor) {
            // The successor is taken out of the member before the call, because the nested change
            // runs to its end inside Invoke and exits this very state. A later entry of the same
            // probe then finds null and stays put.
            PushStateChange.Invoke(std::exchange(successor, nullptr));
        }
    }
    void ExitState() override { _journal.push_back("exit " + std::string(_type.Name())); }
    const GameStateType& StateType() const override { return _type; }

    // Null by default, which makes the probe stay current once entered. Set it before handing the
    // probe to ChangeState.
    GameStatePtr successor;

private:
    const GameStateType& _type;
    std::vector<std::string>& _journal;
};

// A game manager over the real saved-record mediator and a record of the test's own, with the analytics,
// popups and replay messages it sends written into one journal.
class GameManagerTest : public CoreTests::CoreTestFixture {
protected:
    // The listeners go in before a manager exists, so messages sent during its start-up are
    // journaled too. The lambdas capture the fixture and read its members at each call, so a test
    // may swap the settings or edit the record between or after starts without registering
    // anything again.
    void SetUp() override {
        CoreTestFixture::SetUp();
        record = std::make_shared<ZiBPersistentUserDataDTO>();
        settings = std::make_shared<LevelDataSettingsBase>();
        Bus().SetRequestListener(
            CoreEvents::PersistentUserData::Request_GetPUDObject,
            RequestHandler(this, "record", [this](const ArgsPtr&) { return Value(record); }));
        Bus().SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
                                 RequestHandler(this, "settings", [this](const ArgsPtr&) {
                                     // With null settings the request gets an empty Value, which
                                     // is how a test makes the manager's start-up fail.
                                     return settings ? Value(settings) : Value();
                                 }));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener(this, "analytics", [this](const ArgsPtr& args) {
                                   auto name = Extensions::GetNextArg<std::string>(args);
                                   // Arguments are read in the order they were sent, and the last
                                   // read also disposes them. Both reads come before the name
                                   // filter so that events the journal ignores are disposed as
                                   // well.
                                   auto properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
                                   if (name == CoreAnalyticEvents::Core::GameStateEntered ||
                                       name == CoreAnalyticEvents::Core::GameStateExited) {
                                       std::string state;
                                       // The first property of the two state events carries the
                                       // state's name, which gives lines such as "entered
                                       // LobbyState". These come from the manager's analytics,
                                       // while "enter LobbyState 0" comes from the probe itself,
                                       // and the two wordings keep the sources apart.
                                       properties.at(0).PropertyValue.TryGet(state);
                                       journal.push_back((name == CoreAnalyticEvents::Core::GameStateEntered
                                                              ? "entered "
                                                              : "exited ") +
                                                         state);
                                   }
                               }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_PushPopup,
                               EventListener(this, "popup", [this](const ArgsPtr& args) {
                                   journal.push_back("popup " + Extensions::GetNextArg<std::string>(args));
                                   // Only the latest popup's data is kept. A test that cares how
                                   // many popups came has to count the journal lines instead.
                                   pushedDto = Extensions::GetNextArgAndDispose<
                                       std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO>>(args);
                               }));
        Bus().AddEventListener(ZiBPlatformEvents::Game::Trigger_ReplayModeStateChanged,
                               EventListener(this, "replay", [this](const ArgsPtr& args) {
                                   journal.push_back(
                                       std::string("replay ") +
                                       (Extensions::GetNextArgAndDispose<bool>(args) ? "on" : "off"));
                               }));
        mediator = std::make_shared<ZiBPlatform::Mediators::ZiBPersistentDataMediator>();
        mediator->InitializeEvents();
    }

    // Disposing the manager exits its current state, and a probe's ExitState writes to the
    // journal. That has to happen here, while the fixture's members and the bus set up by the base
    // class still exist. The pointer is null when a test never called Start.
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    // Each call replaces the previous manager, so a test that starts twice disposes the first one
    // beforehand. The two frames let start-up finish or fail before the call returns, and callers
    // check IsInitialized right after it without waiting.
    void Start() {
        manager = std::make_shared<GameManager>();
        manager->StartInitializing();
        App().RunFrames(2);
    }

    std::shared_ptr<ProbeState> Probe(const GameStateType& type) {
        return std::make_shared<ProbeState>(type, journal);
    }

    // The next-game decision: the callback's answer, or nothing when it was not called.
    std::optional<std::pair<int, bool>> NextGame() {
        // The callback writes to this local, so an answer counts only if it arrives during the
        // Trigger call. When a popup comes first, the manager holds the callback until the popup
        // closes and the result here is empty. A test that goes on to close the popup must pass a
        // callback whose target lives longer.
        std::optional<std::pair<int, bool>> answer;
        Bus().Trigger(ZiBPlatformEvents::Game::Trigger_HandleNextGame,
                      GameManager::HandleNextGameCallback(
                          [&answer](int level, bool themeChange) { answer.emplace(level, themeChange); }));
        return answer;
    }

    // Returns the lines and leaves the journal empty in one step. Calling it without using the
    // result discards start-up lines.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    std::shared_ptr<ZiBPersistentUserDataDTO> record;
    // May be reset to null, which the settings listener turns into an empty answer.
    std::shared_ptr<LevelDataSettingsBase> settings;
    std::shared_ptr<ZiBPlatform::Mediators::ZiBPersistentDataMediator> mediator;
    std::shared_ptr<GameManager> manager;
    std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO> pushedDto;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(GameManagerTest, StartsInTheLoadingStateOrFailsWithItsCodeWithoutSettings) {
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    ASSERT_TRUE(manager->CurrentGameState());
    // State types are compared by address, since each one is a single shared object. The loading
    // state is the manager's own and not a probe, so the journal shows its "entered" line but no
    // "enter" line.
    EXPECT_EQ(&Types::LoadingGameState, &manager->CurrentGameState()->StateType());
    EXPECT_EQ((Journal{"entered LoadingGameState"}), TakeJournal());
    manager->Dispose();

    settings.reset();
    std::vector<int> failures;
    Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                           EventListener(this, "failed", [&failures](const ArgsPtr& args) {
                               failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                           }));
    // The failure listener had to be added before this second start, because the failure is
    // reported while start-up runs. No state is entered on this path, so the current state stays
    // null.
    Start();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(manager->CurrentGameState());
    EXPECT_EQ((std::vector<int>{528000}), failures);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Failed to get LevelDataSettings")) << Log().Dump();
}

// One switch runs in a fixed order: the "exited" event, the old state's ExitState, the new state's
// EnterState, then the "entered" event. The loading state contributes just its "exited" line
// because it is no probe.
TEST_F(GameManagerTest, SwitchesReportAndCountEachStateClass) {
    Start();
    TakeJournal();
    manager->ChangeState(Probe(Types::LobbyState));
    // A second lobby while the lobby is current changes nothing.
    manager->ChangeState(Probe(Types::LobbyState));
    manager->ChangeState(Probe(Types::TravelGameState));
    manager->ChangeState(Probe(Types::LobbyState));
    EXPECT_EQ((Journal{"exited LoadingGameState", "enter LobbyState 0", "entered LobbyState",
                       "exited LobbyState", "exit LobbyState", "enter TravelGameState 0",
                       "entered TravelGameState", "exited TravelGameState", "exit TravelGameState",
                       "enter LobbyState 1", "entered LobbyState"}),
              TakeJournal());
    // The lobby was entered twice, with counts 0 and 1, which leaves 2. The probe refused while
    // the lobby was current adds nothing, and a type that was not entered reads 0.
    EXPECT_EQ(2, manager->StateCount(Types::LobbyState));
    EXPECT_EQ(1, manager->StateCount(Types::TravelGameState));
    EXPECT_EQ(0, manager->StateCount(Types::PachinkoState));

    // A state pushed by the current one goes through the same switch.
    manager->CurrentGameState()->PushStateChange.Invoke(Probe(Types::PachinkoState));
    EXPECT_EQ(&Types::PachinkoState, &manager->CurrentGameState()->StateType());
}

// The inner change runs completely inside the outer one's EnterState call. So PachinkoState is
// exited and LobbyState entered before the outer switch gets to send its own event, and "entered
// PachinkoState" comes last in the journal.
TEST_F(GameManagerTest, AChangeAskedForInsideEnterStateNestsAndEachStateCountsItsOwnEntry) {
    Start();
    auto pachinko = Probe(Types::PachinkoState);
    pachinko->successor = Probe(Types::LobbyState); // the machine is not found: back to the lobby
    TakeJournal();
    manager->ChangeState(pachinko);
    EXPECT_EQ(
        (Journal{"exited LoadingGameState", "enter PachinkoState 0", "exited PachinkoState",
                 "exit PachinkoState", "enter LobbyState 0", "entered LobbyState", "entered PachinkoState"}),
        TakeJournal());
    // The outer switch finishes last but must not put its own state back as the current one. It
    // must also count PachinkoState and not whichever state is current by then, hence 1 for each
    // type.
    EXPECT_EQ(&Types::LobbyState, &manager->CurrentGameState()->StateType());
    EXPECT_EQ(1, manager->StateCount(Types::PachinkoState));
    EXPECT_EQ(1, manager->StateCount(Types::LobbyState));

    manager->ChangeState(Probe(Types::TravelGameState));
    manager->ChangeState(Probe(Types::PachinkoState));
    // Each of the two changes writes four lines. Indexes 0 to 3 belong to the lobby giving way to
    // travel, 4 and 5 to travel being left, and 6 is the second entry into PachinkoState, which
    // therefore gets count 1.
    EXPECT_EQ("enter PachinkoState 1", TakeJournal().at(6));
}

TEST_F(GameManagerTest, TheCurrentStateAnswersForItsClassAndItsBases) {
    Start();
    const auto check = [](const GameStateType& type) {
        // The request takes a pointer to the type, not a name. The answer is true when the current
        // state's type is the one asked for or derives from it, so TravelGameState also matches
        // GameState but not LiveOpGameState.
        return Bus().Request<bool>(CoreEvents::Game::Request_CheckCurrentGameState, &type);
    };
    EXPECT_TRUE(check(Types::LoadingGameState));
    manager->ChangeState(Probe(Types::TravelGameState));
    EXPECT_TRUE(check(Types::TravelGameState));
    EXPECT_TRUE(check(Types::GameState));
    EXPECT_FALSE(check(Types::LiveOpGameState));
    EXPECT_FALSE(check(Types::LobbyState));
    manager->Dispose();
    // With the manager disposed nothing answers the request, and the typed form then yields false.
    EXPECT_FALSE(check(Types::TravelGameState));
}

TEST_F(GameManagerTest, ADisposedManagerExitsItsStateAndAnswersNothingAgain) {
    Start();
    manager->ChangeState(Probe(Types::LobbyState));
    TakeJournal();
    manager->Dispose();
    EXPECT_EQ((Journal{"exited LobbyState", "exit LobbyState"}), TakeJournal());
    Value answer;
    // This form of Request returns whether anything answered. That tells a listener which is gone
    // from one that answers with a level.
    EXPECT_FALSE(Bus().Request(CoreEvents::Game::Request_CurrentGameLevel, answer, std::make_shared<Args>()));
    EXPECT_FALSE(NextGame());

    // Also one that failed and never went live: its keys answered from construction and go with it.
    settings.reset();
    Start();
    ASSERT_FALSE(manager->IsInitialized());
    // The record is changed after the start, so the 5 below shows that the level is read at the
    // time of the request and not copied at start-up.
    record->CurrentLevel = 5;
    EXPECT_EQ(5, Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel));
    manager->Dispose();
    EXPECT_FALSE(Bus().Request(CoreEvents::Game::Request_CurrentGameLevel, answer, std::make_shared<Args>()));
}

TEST_F(GameManagerTest, TheCurrentGameLevelIsTheFullTestReplayOrStoryLevel) {
    // Three different numbers mark the three sources: 7 is the story level, 33 the replay level
    // and 2 the full-test answer. Whichever number comes back tells which source the manager
    // chose.
    record->CurrentLevel = 7;
    record->CurrentReplayModeLevel = 33;
    Bus().SetRequestListener(ZiBPlatformEvents::Game::Request_FullTestCurrentGameLevel,
                             RequestHandler(this, "fulltest", [](const ArgsPtr&) { return Value(2); }));
    Start();
    EXPECT_EQ(7, Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel));
    const auto fullTestActive = [] {
        return Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetIsFullTestModeActive);
    };

    // The flag is the full-test state's: a start trigger outside it changes nothing.
    manager->ChangeState(Probe(Types::TravelGameState));
    Bus().Trigger(CoreEvents::Game::Trigger_StartFullTest, 1);
    EXPECT_FALSE(fullTestActive());
    EXPECT_EQ(7, Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel));

    manager->ChangeState(Probe(Types::FullTestGameState));
    // Entering the state is enough to raise the flag, with no start trigger in between. The level
    // then comes from the full-test request, ahead of the record.
    EXPECT_TRUE(fullTestActive());
    EXPECT_EQ(2, Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel));
    // Nor does a stray end trigger end the walk: only leaving the state does.
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_EndFullTest);
    EXPECT_TRUE(fullTestActive());
    manager->ChangeState(Probe(Types::LobbyState));
    EXPECT_FALSE(fullTestActive());
    EXPECT_EQ(7, Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel));

    record->IsReplayModeActive = true;
    // A stored replay flag survives start-up only while the story level lies past the last level.
    // With the default settings the last level is 90, so 91 keeps the flag set and the answer
    // becomes the replay level 33. Leaving 7 here would not represent a player in replay.
    record->CurrentLevel = 91;
    manager->Dispose();
    Start();
    EXPECT_EQ(33, Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel));
}

namespace {

// One level completion and the next-game decision after it.
struct CompletionCase {
    // Also becomes the readable suffix of the generated test name, so it must be unique in the
    // suite and made of letters and digits.
    const char* name;
    bool replayEnabled;
    // Decides whether a stored replay level is kept when replay begins. A stored 30 stays 30 with
    // the flag on and becomes 11 with it off. A stored 1 becomes 11 even with the flag on, because
    // it lies before the start level.
    bool keepCurrentLevel;
    bool storedReplayActive;
    int storyLevel;
    int replayLevel;
    // Level number sent with the completion trigger. In each case it equals the level being
    // played: the replay level when replay was already active, otherwise the story level.
    int completed;
    // expected
    int storyAfter;
    int replayAfter;
    bool replayActiveAfter;
    // Zero except when a replay lap wraps. The level after 90 would be 91 but is 11, and 11 - 91 =
    // -80. Shifting the counters by the same amount keeps their distance to the level: 120 is 29
    // ahead of 91, and 40 is 29 ahead of 11.
    int counterJump; // added to BWCAL and LCNRL
    int rankAfter;
    Journal journal; // replay messages of the completion, then the next-game popup if any
    // Empty when a popup comes first, since the callback is then not called during the request.
    std::optional<std::pair<int, bool>> nextGame;
};

class GameManagerCompletionTest : public GameManagerTest,
                                  public ::testing::WithParamInterface<CompletionCase> {};

} // namespace

// The record and settings are filled before Start because start-up looks at the stored replay
// flag. The trigger then updates the record, and the separate next-game request either answers
// with a level or pushes a popup.
TEST_P(GameManagerCompletionTest, CompletingALevelAdvancesTheStoryOrTheReplayLap) {
    const auto& c = GetParam();
    settings->IsLevelReplayModeEnabled = c.replayEnabled;
    settings->KeepCurrentLevelOnReplayMode = c.keepCurrentLevel;
    record->IsReplayModeActive = c.storedReplayActive;
    record->CurrentLevel = c.storyLevel;
    record->CurrentReplayModeLevel = c.replayLevel;
    // The two counters start from different values, so mixing them up would show in the checks at
    // the end.
    record->BWCAL = 100;
    record->LCNRL = 120;
    Start();
    TakeJournal();

    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_CompleteCurrentLevel, c.completed);
    // Has to run before the journal is read, because this request is what pushes the popup a case
    // may expect.
    const auto next = NextGame();
    Journal journal;
    for (auto& line : TakeJournal()) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. It drops the lines about states.
        if (line.rfind("replay", 0) == 0 || line.rfind("popup", 0) == 0) {
            journal.push_back(line);
        }
    }
    EXPECT_EQ(c.journal, journal);
    EXPECT_EQ(c.nextGame, next);
    EXPECT_EQ(c.storyAfter, record->CurrentLevel);
    EXPECT_EQ(c.replayAfter, record->CurrentReplayModeLevel);
    EXPECT_EQ(c.replayActiveAfter, record->IsReplayModeActive);
    EXPECT_EQ(c.replayActiveAfter,
              Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive));
    EXPECT_EQ(100 + c.counterJump, record->BWCAL);
    EXPECT_EQ(120 + c.counterJump, record->LCNRL);
    EXPECT_EQ(c.rankAfter, record->RMTC);
}

// The values follow the field order of CompletionCase. Finishing story level 90 moves the story to
// 91 and turns replay on from level 11, or just shows the all-levels popup when replay is
// disabled. In replay the story level stays at 91: finishing 40 leads to 41, and finishing 90
// wraps to 11, lowers both counters by 80 and raises RMTC from 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Levels, GameManagerCompletionTest,
    ::testing::Values(
        CompletionCase{"StoryLevel40", true, true, false, 40, 1, 40, 41, 1, false, 0, 1, {}, {{41, false}}},
        CompletionCase{"StoryLevel90StartsReplay",
                       true,
                       true,
                       false,
                       90,
                       1,
                       90,
                       91,
                       11,
                       true,
                       0,
                       1,
                       {"replay on", "popup ReplayModeStartedPopup"},
                       std::nullopt},
        CompletionCase{"ReplayKeepsAStoredReplayLevelPastTheStart",
                       true,
                       true,
                       false,
                       90,
                       30,
                       90,
                       91,
                       30,
                       true,
                       0,
                       1,
                       {"replay on", "popup ReplayModeStartedPopup"},
                       std::nullopt},
        CompletionCase{"ReplayWithoutKeepStartsAtTheStartLevel",
                       true,
                       false,
                       false,
                       90,
                       30,
                       90,
                       91,
                       11,
                       true,
                       0,
                       1,
                       {"replay on", "popup ReplayModeStartedPopup"},
                       std::nullopt},
        CompletionCase{"ReplayLevel40", true, true, true, 91, 40, 40, 91, 41, true, 0, 1, {}, {{41, false}}},
        CompletionCase{"ReplayLevel90WrapsTheLap",
                       true,
                       true,
                       true,
                       91,
                       90,
                       90,
                       91,
                       11,
                       true,
                       -80,
                       2,
                       {},
                       {{11, false}}},
        CompletionCase{"ReplayDisabledLevel90",
                       false,
                       true,
                       false,
                       90,
                       1,
                       90,
                       91,
                       1,
                       false,
                       0,
                       1,
                       {"popup AllLevelsCompletedPopup"},
                       std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, TheReplayPopupCallsBackWhenItClosesAndOnlyThen) {
    record->CurrentLevel = 90;
    Start();
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_CompleteCurrentLevel, 90);
    std::optional<std::pair<int, bool>> answer;
    // The callback is passed directly and not through NextGame, because the manager keeps it until
    // the popup closes and its target has to be alive then.
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_HandleNextGame,
                  GameManager::HandleNextGameCallback([&answer](int l, bool t) { answer.emplace(l, t); }));
    ASSERT_TRUE(pushedDto);
    EXPECT_TRUE(pushedDto->ShowOnTopOfExistingPopups);
    EXPECT_TRUE(pushedDto->PushThisOverCurrentElement);
    EXPECT_EQ(10, pushedDto->Priority);
    EXPECT_FALSE(answer);
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_ReplayModeStartedPopupClose);
    // The answer is replay level 11 with the theme flag true. Once the popup is out of the way,
    // the next decision gives the same level with the flag false.
    EXPECT_EQ((std::pair{11, true}), answer);
    // A second close has nothing to call.
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_ReplayModeStartedPopupClose);
    // The held callback is dropped after its first use. The stored answer would look the same
    // after a repeated call, so the logged error is what shows that there was nothing left to
    // call.
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "HandleNextGameCallback is null. This should not happen."))
        << Log().Dump();
    // The popup came once: the next decision plays the replay level.
    EXPECT_EQ((std::pair{11, false}), NextGame());
}

TEST_F(GameManagerTest, TheThemeAnswerGoesWithTheStoryLevel) {
    record->CurrentLevel = 12;
    Bus().SetRequestListener(ZiBPlatformEvents::Theme::Request_WillThemeChangeOnNextLevel,
                             RequestHandler(this, "theme", [](const ArgsPtr& args) {
                                 // Answers true for 12 alone, so the test also checks the
                                 // argument: the manager must ask about the story level about to
                                 // be played. Asking with 13 would give false and fail.
                                 return Value(Extensions::GetNextArgAndDispose<int>(args) == 12);
                             }));
    Start();
    EXPECT_EQ((std::pair{12, true}), NextGame());
}

TEST_F(GameManagerTest, AStartFindsReplayModeOffOrOverAndSaysSoOnceAfterTheCrmContent) {
    // A stored flag with replay mode switched off in the settings: cleared quietly.
    settings->IsLevelReplayModeEnabled = false;
    record->IsReplayModeActive = true;
    record->CurrentLevel = 91;
    Start();
    EXPECT_FALSE(record->IsReplayModeActive);
    EXPECT_FALSE(Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetReplayModeStateChanged));
    Bus().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing);
    // This take also empties the journal, so the later comparison starts with the line from the
    // Dispose call that follows. One line means neither a "replay off" message nor a popup was
    // sent, even after the CRM trigger.
    EXPECT_TRUE(TakeJournal().size() == 1) << "only the loading state's entry";
    manager->Dispose();

    // The backend now has more levels than the replaying player's story level.
    settings->IsLevelReplayModeEnabled = true;
    // With 100 levels, story level 91 is a real level again, so the stored replay flag no longer
    // holds and start-up clears it.
    settings->LevelDataCount = 100;
    record->IsReplayModeActive = true;
    Start();
    EXPECT_FALSE(record->IsReplayModeActive);
    EXPECT_TRUE(Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetReplayModeStateChanged));
    // The first line comes from disposing the previous manager. The other two show that the end of
    // replay is announced during start-up, before the loading state is reported as entered.
    EXPECT_EQ((Journal{"exited LoadingGameState", "replay off", "entered LoadingGameState"}), TakeJournal());
    Bus().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing);
    // The repeated trigger checks that the notice is given once: the journal below holds a single
    // popup line for both.
    Bus().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing);
    EXPECT_EQ((Journal{"popup ModalPopup"}), TakeJournal());
    // The cast yields null if another kind of popup was pushed, and the assertion then stops the
    // test before the fields are read.
    auto modal = std::dynamic_pointer_cast<VIDazedize::UI::Managers::Popups::ModalPopupDTO>(pushedDto);
    ASSERT_TRUE(modal);
    EXPECT_EQ("Great news!", modal->Title);
    EXPECT_EQ("New levels are available!\nNow you can continue your journey.\nReplay Mode is over.",
              modal->Message);
    EXPECT_EQ("Okay", modal->ButtonText);
    EXPECT_EQ(10, modal->Priority);
    EXPECT_FALSE(modal->PushThisOverCurrentElement);
}
