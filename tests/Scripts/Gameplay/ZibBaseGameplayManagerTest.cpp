/*
 * These tests run the gameplay manager through whole puzzles: start-up, play by touches, the board
 * clock, pauses, powerups, combos, the out-of-moves check and disposal. A test builds a board from
 * JSON, lets frames run until the manager is ready, then acts through touches, bus events or
 * direct calls. Results are read from the manager, the physics settings, the log and the event
 * texts that Record collects in the shared events list. Recorders have to be set before the action
 * they watch, and tests clear the list or stop the engine between phases so that old entries don't
 * count.
 */
#include "GameplayManagerFixture.h"

#include "Core/Managers/Analytics/PropertyLog.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Scripts/Gameplay/Effects/WindEnvironmentalEffect.h"
#include "Scripts/UIScripts/Popups/TimeOverPopupDTO.h"

using namespace GameplayTests;
using Platform::Physics2D;
using Platform::SimulationMode2D;
using VIDazedize::Managers::Analytics::PropertyLogList;

namespace {

// One plate on two screws, a snow blocker counting its layer, and two free holes below it, away from the
// plate's fall.
constexpr const char* PlayBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -0.8, "y": 1}},
    {"Id": 1, "Position": {"x": 0.8, "y": 1}},
    {"Id": 2, "Position": {"x": -2, "y": -3}},
    {"Id": 3, "Position": {"x": 2, "y": -3}}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 1}, "LayerIndex": 0,
     "Size": {"x": 2, "y": 0.6}, "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.8, "y": 0}}, {"Position": {"x": 0.8, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -0.8, "y": 1}}, {"Position": {"x": 0.8, "y": 1}}],
  "SnowBlockers": [{"AddressableID": "Blockers/Snow", "Position": {"x": 0, "y": 4}, "StartCounter": 1,
                    "BackgroundScale": {"x": 1, "y": 1}, "LayerIndex": 0}],
  "IceBlockers": []
})";

// The plate covers the only unlocked free hole (it has no hole of its own there); the other free hole is
// locked.
constexpr const char* StuckBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -1.2, "y": 0}},
    {"Id": 1, "Position": {"x": 1.2, "y": 0}},
    {"Id": 2, "Position": {"x": 0, "y": 0}},
    {"Id": 3, "Position": {"x": 0, "y": -3}, "IsLockedAtStart": true}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 0}, "Size": {"x": 3, "y": 0.6},
     "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -1.2, "y": 0}}, {"Position": {"x": 1.2, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -1.2, "y": 0}}, {"Position": {"x": 1.2, "y": 0}}]
})";

// Two loose plates of layer 1 that fall side by side from the start, and a small plate held by two screws
// between their paths, so the puzzle goes on.
constexpr const char* FallingBoard = R"({
  "ScrewHoles": [{"Id": 0, "Position": {"x": -0.3, "y": -1}}, {"Id": 1, "Position": {"x": 0.3, "y": -1}}],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": -1.6, "y": 2}, "LayerIndex": 1,
     "Size": {"x": 1.8, "y": 0.5}, "FreeTorqueDirection": 1, "PhysicsPieceHoles": []},
    {"AddressableID": "Pieces/Box", "Position": {"x": 1.6, "y": 2}, "LayerIndex": 1,
     "Size": {"x": 1.8, "y": 0.5}, "FreeTorqueDirection": 1, "PhysicsPieceHoles": []},
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": -1}, "LayerIndex": 0,
     "Size": {"x": 1, "y": 0.5}, "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.3, "y": 0}}, {"Position": {"x": 0.3, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -0.3, "y": -1}}, {"Position": {"x": 0.3, "y": -1}}],
  "SnowBlockers": [{"AddressableID": "Blockers/Snow", "Position": {"x": 0, "y": 4}, "StartCounter": 2,
                    "BackgroundScale": {"x": 1, "y": 1}, "LayerIndex": 1}]
})";

// Adds a second record beside the fixture's events list, for analytics, whose payload is a name
// followed by a list of properties.
class ZibBaseGameplayManagerTest : public GameplayManagerFixture {
protected:
    // The names and properties of every analytics event, "name|prop=value,...".
    void RecordAnalytics() {
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   auto name = Extensions::GetNextArg<std::string>(args);
                                   // rfind with position 0 can match only at the start, so this is
                                   // a prefix test. Analytics from outside gameplay are left out,
                                   // which lets tests compare the whole list.
                                   if (name.rfind("AnalyticsEvent.GamePlay.", 0) != 0) {
                                       // Reading the name has moved the cursor of the arguments.
                                       // This early way out gives it back, as the other path does
                                       // through GetNextArgAndDispose.
                                       args->ReleaseCursor();
                                       return;
                                   }
                                   auto properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
                                   std::string entry = name + "|";
                                   for (const auto& property : properties) {
                                       // A comma follows each property, the last one too, so the
                                       // expected texts end in a comma and an empty value reads
                                       // "name=,".
                                       entry += property.PropertyName + "=" +
                                                Describe(property.PropertyValue) + ",";
                                   }
                                   analytics.push_back(entry);
                               }));
    }
    // Entries in order of arrival. A test clears it before an action when it wants to see just
    // what that action sends.
    std::vector<std::string> analytics;
};

// Follows one puzzle from the opened screen to the solved state: two moves free the plate, it
// falls, and the solved puzzle must then stand still.
TEST_F(ZibBaseGameplayManagerTest, APuzzlePlayedByTouchesEndsInTheFrameItsLastPlateFallsOffTheScreen) {
    Record(ZibGameplayEvents::Trigger_BeforeScrewPlaced, "Before");
    Record(ZibGameplayEvents::Trigger_AfterScrewPlaced, "After");
    Record(ZibGameplayEvents::Trigger_DestroyComboIncrement, "Combo");
    Record(CoreEvents::Audio::Trigger_AudioPlay, "Audio");
    Start(PlayBoard);
    EXPECT_EQ(std::vector<std::string>{"GameplayScreen"}, screens);
    // The checks below go through this pointer, so the test stops here if the screen was not
    // opened.
    ASSERT_TRUE(screen);
    EXPECT_EQ(3, screen->LevelIndex);
    EXPECT_EQ(0, screen->PuzzleIndex);
    EXPECT_FLOAT_EQ(120.0f, screen->BoardTime);
    EXPECT_EQ(1u, screen->LevelData.Gameboards.size());
    EXPECT_EQ(SimulationMode2D::FixedUpdate, Physics2D::simulationMode());
    EXPECT_FALSE(manager->IsPaused());

    const auto& holes = board()->GameboardHoles;
    const auto& screws = board()->AllScrews;
    auto plate = board()->AllPhysicsPieces.at(0);
    auto snow = board()->SnowBlockers.at(0);
    // The snow starts at 1 with a single plate on its layer 0, so that plate's fall has to bring
    // it to 0.
    ASSERT_EQ(1, snow->Counter());
    // No move has been made yet, so there is nothing to undo.
    EXPECT_FALSE(manager->UndoEnabled());
    EXPECT_TRUE(manager->RemoveScrewEnabled());

    Tap(*screws[0]);
    EXPECT_EQ(screws[0], board()->ActiveScrew());
    // The move takes two touches: the first lifted the screw, this one puts it into the free hole.
    Tap(*holes[2]);
    EXPECT_EQ(holes[2], screws[0]->CurrentGameboardHole());
    EXPECT_TRUE(manager->UndoEnabled());   // a snapshot was taken before the move
    EXPECT_TRUE(manager->HammerEnabled()); // one screw left: the plate swings

    Tap(*screws[1]);
    Tap(*holes[3]);
    EXPECT_EQ(2, board()->MovesTaken);
    // Both events carry the target hole, so each list shows the two moves in the order they were
    // made.
    EXPECT_EQ((std::vector<std::string>{"Before:GameboardHole2", "Before:GameboardHole3"}), Events("Before"));
    EXPECT_EQ((std::vector<std::string>{"After:GameboardHole2", "After:GameboardHole3"}), Events("After"));

    // Taken out of play and the puzzle solved in the same frame.
    ASSERT_TRUE(RunUntil([&] { return !plate->gameObject().activeSelf(); }, 400));
    EXPECT_EQ(1, manager->completions);
    EXPECT_TRUE(board()->ActivePhysicsPieces.empty());
    EXPECT_EQ(1u, board()->AllPhysicsPieces.size()); // kept for undo
    EXPECT_FALSE(plate->IsSimulated());
    EXPECT_EQ(0, snow->Counter());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Info, "Physics piece destroyed. physicsPiece: Box0"));
    ASSERT_EQ(1u, Events("Combo").size());
    // Only the start of the text is compared: the combo count is fixed at 1, while the part after
    // the comma is left open.
    EXPECT_EQ(0u, Events("Combo")[0].rfind("Combo:1,", 0));
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "Audio:sfx10")); // the block fall
    EXPECT_TRUE(manager->IsPuzzleCompleted());
    EXPECT_TRUE(manager->IsPaused());
    // In Script mode the physics moves only when code steps it, so the board stands still once the
    // puzzle is solved.
    EXPECT_EQ(SimulationMode2D::Script, Physics2D::simulationMode());
    EXPECT_GT(manager->AccumulatedTime(), 1.0f);
    // The time left and the time played have to add up to the 120 seconds of the board; the
    // tolerance takes up the rounding of many small float steps.
    EXPECT_NEAR(120.0f - manager->AccumulatedTime(), manager->BoardTime(), 1e-3f);

    // Nothing plays on: the clock stands and touches are ignored.
    const float time = manager->BoardTime();
    // The screw could be lifted during play, so its staying down shows that the solved puzzle
    // refuses the touch.
    Tap(*screws[0]);
    RunFrames(10);
    EXPECT_FALSE(board()->ScrewIsSelected());
    EXPECT_FLOAT_EQ(time, manager->BoardTime());
    EXPECT_EQ(1, manager->completions);
}

TEST_F(ZibBaseGameplayManagerTest, TheBoardTimePublishesWholeSecondsAndTheLowTimeSoundPlaysOnce) {
    Record(ZibGameplayEvents::Trigger_BoardTimeChanged, "Time");
    Record(CoreEvents::Audio::Trigger_AudioPlay, "Audio");
    // The manager is made without Start, so the events can be read before start-up has finished
    // and the clock begins to run.
    MakeManager({Model(PlayBoard)});
    // The event carries the new whole second and then the one before it, which is 0 at the first
    // set.
    EXPECT_EQ(std::vector<std::string>{"Time:120,0"}, events); // announced at the first set
    ASSERT_TRUE(RunUntil([this] { return manager->IsInitialized(); }, 3000));
    events.clear();

    // 119.5 still belongs to the published second 120, so no event is sent, although BoardTime
    // itself keeps the fraction.
    manager->SetBoardTime(119.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(119.5f, manager->BoardTime());
    manager->SetBoardTime(119.0f);
    // At 119.0 the whole second goes from 120 to 119, and both values are sent.
    EXPECT_EQ(std::vector<std::string>{"Time:119,120"}, events);
    EXPECT_FLOAT_EQ(119.0f, Bus().Request<float>(ZibGameplayEvents::Request_BoardTime));

    events.clear();
    // Starting at 30.1 lets the clock pass 30 by itself within the 30 frames. Several frames then
    // run below 30, yet the sound may be counted only once.
    manager->SetBoardTime(30.1f);
    RunFrames(30);
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "Audio:sfx8"));
    EXPECT_LT(manager->BoardTime(), 30.0f);
}

// Goes through the time-up cycle twice on one puzzle: the popup opens, extra time closes it, and a
// penalty brings it back with a higher count.
TEST_F(ZibBaseGameplayManagerTest, TimeRunsOutThenExtraTimeResumesAndAPenaltyRunsItOutAgain) {
    Record(CoreEvents::Audio::Trigger_AudioPlay, "Audio");
    RecordAnalytics();
    // The board gets just 2 seconds, so the time runs out well within the 200 frames allowed
    // below.
    Start(PlayBoard, 2);
    ASSERT_TRUE(RunUntil([this] { return manager->HasTimeUp(); }, 200));
    EXPECT_FLOAT_EQ(0.0f, manager->BoardTime());
    EXPECT_FLOAT_EQ(0.0f, Bus().Request<float>(ZibGameplayEvents::Request_BoardTime))
        << "the clock shows 0 as the popup opens";
    EXPECT_TRUE(manager->IsPaused());
    EXPECT_EQ(SimulationMode2D::Script, Physics2D::simulationMode());
    ASSERT_EQ(std::vector<std::string>{"TimeOverPopup"}, popups);
    auto dto = std::dynamic_pointer_cast<ZiBPlatform::UI::Popups::TimeOverPopupDTO>(popupDTOs.at(0));
    ASSERT_TRUE(dto);
    EXPECT_EQ(3, dto->LevelID);
    EXPECT_EQ(0, dto->PuzzleIndex);
    // The count is for this puzzle and starts at 1; the second time-up at the end of the test
    // expects 2.
    EXPECT_EQ(1, dto->TimesShownThisPuzzle);
    // The board starts with 2 seconds, already below the 30 at which the sound is due, so it has
    // played once by now.
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "Audio:sfx8"));
    EXPECT_EQ(std::vector<std::string>{"AnalyticsEvent.GamePlay.PuzzleTimeUp|level=3,isReplayMode=false,"
                                       "replayModeRank=0,puzzleIndex=0,totalTime=2,activeEnvModifier=,"},
              analytics);

    // The popup shows; time stands still and nothing more is pushed.
    popupShowing = true;
    const float stopped = manager->BoardTime();
    RunFrames(30);
    EXPECT_FLOAT_EQ(stopped, manager->BoardTime());
    EXPECT_EQ(1u, popups.size());

    // Extra time bought: counted, the popup closed, play resumes once it has gone.
    analytics.clear();
    // The arguments are the seconds, the powerup they come from and a correlation id, which comes
    // back below in the usage record and in the analytics.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_AddAdditionalTime, 10.0f, PowerupType::ClockPowerup,
                  std::string("time-1"));
    // The popup is closed by the id of its own DTO, so no other popup could be hit by mistake.
    EXPECT_EQ(std::vector<int>{dto->UniqueID()}, closedPopups);
    EXPECT_FALSE(manager->HasTimeUp());
    EXPECT_TRUE(manager->IsPaused()); // the popup is still there
    EXPECT_NEAR(10.0f + stopped, manager->BoardTime(), 1e-4f);
    // The total grows with the extra time as well: 2 + 10 = 12, while the time left is 10 plus
    // what was there at the stop.
    EXPECT_FLOAT_EQ(12.0f, manager->TotalBoardTime());
    EXPECT_EQ(1, manager->PowerupCounts().at(PowerupType::ClockPowerup));
    EXPECT_EQ(std::vector<std::string>{"1:time-1"}, manager->usedAnalytics);
    ASSERT_EQ(1u, analytics.size());
    // The text is checked up to additionalTime; what follows it is left open.
    EXPECT_EQ(0u, analytics[0].rfind("AnalyticsEvent.GamePlay.AdditionalTimeAdded|level=3,replayModeRank=0,"
                                     "isReplayMode=false,puzzleIndex=0,source=powerup1,correlationID=time-1,"
                                     "additionalTime=10,",
                                     0))
        << analytics[0];
    // Closing was only asked for above. Play may go on once the popup has really stopped showing.
    popupShowing = false;
    RunFrames(2);
    EXPECT_FALSE(manager->IsPaused());
    EXPECT_EQ(SimulationMode2D::FixedUpdate, Physics2D::simulationMode());
    EXPECT_LT(manager->BoardTime(), 10.0f + stopped);
    // The extra time leaves about 10 seconds, again below 30, so the sound is due a second time. A
    // sound that stayed spent would leave the count at 1.
    EXPECT_EQ(2, std::count(events.begin(), events.end(), "Audio:sfx8")); // re-armed by the extra time

    // A penalty past the time left: the next frame is a second time-up of this puzzle.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_SubtractAdditionalTime, 20.0f);
    RunFrames(1);
    EXPECT_TRUE(manager->HasTimeUp());
    EXPECT_EQ(2, manager->OutOfTimeCount());
    ASSERT_EQ(2u, popups.size());
    EXPECT_EQ(2, std::dynamic_pointer_cast<ZiBPlatform::UI::Popups::TimeOverPopupDTO>(popupDTOs[1])
                     ->TimesShownThisPuzzle);
}

// Two cases in which extra time must change nothing: a level whose timer is switched off, and a
// puzzle that is already solved.
TEST_F(ZibBaseGameplayManagerTest, ExtraTimeIsIgnoredWithTheTimerSwitchedOffAndRefusedOnASolvedPuzzle) {
    Bus().SetRequestListener(ZiBPlatformEvents::Game::Request_GetisTravelGameplay,
                             RequestHandler([](const Platform::ArgsPtr&) { return Platform::Value(true); }));
    Bus().SetRequestListener(
        CoreEvents::ABTest::Request_FindABValue, RequestHandler([](const Platform::ArgsPtr& args) {
            // Only the timer's key gets a variant. Other keys get an empty value, so this test
            // switches no other experiment on.
            const auto key = Extensions::GetNextArgAndDispose<std::string>(args);
            return key == "GameplayTimer" ? Platform::Value(std::string("Disabled")) : Platform::Value();
        }));
    Start(PlayBoard, 60);
    // With a running clock these frames would take the time below 60, as the second half shows.
    RunFrames(30);
    EXPECT_FLOAT_EQ(60.0f, manager->BoardTime());
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_AddAdditionalTime, 10.0f, PowerupType::ClockPowerup,
                  std::string("t"));
    EXPECT_FLOAT_EQ(60.0f, manager->BoardTime());
    // The ignored powerup isn't counted as used either.
    EXPECT_TRUE(manager->PowerupCounts().empty());
    // The first engine is stopped before the second start, so only one manager listens to the bus.
    StopEngine();

    // The switch needs both a travel level and the "Disabled" variant.
    Bus().SetRequestListener(ZiBPlatformEvents::Game::Request_GetisTravelGameplay,
                             RequestHandler([](const Platform::ArgsPtr&) { return Platform::Value(false); }));
    Start(PlayBoard, 60);
    RunFrames(30);
    EXPECT_LT(manager->BoardTime(), 60.0f);

    // Solves the puzzle without any touch, with plenty of time left, so the refusal below is due
    // to the solved state and not to the clock.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_ForcePuzzleComplete);
    EXPECT_EQ(1, manager->completions);
    const float solved = manager->BoardTime();
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_AddAdditionalTime, 10.0f, PowerupType::ClockPowerup,
                  std::string("t"));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "Cannot add additional time to a completed puzzle. This should not happen."));
    EXPECT_FLOAT_EQ(solved, manager->BoardTime());
}

// Uses the stuck board, where both screws sit in their holes and no free hole can take them, until
// unlocking one gives a move again.
TEST_F(ZibBaseGameplayManagerTest, TheOutOfMovesCheckConfirmsTwiceAndLeavesAtOnce) {
    // Start index 0 lets the skip offer appear on this first puzzle, and the delay of 1000 seconds
    // is far beyond the test, so an offer here can only come from the out-of-moves check.
    settings->ShowSkipLevelAdStartPuzzleIndex = 0;
    settings->ShowSkipLevelAdDelaySeconds = 1000;
    Record(ZibGameplayEvents::Trigger_OutOfMovesChanged, "OutOfMoves");
    Record(ZibGameplayEvents::Trigger_ShowSkipLevelAd, "SkipAd");
    Start(StuckBoard);
    // The first check has at most noticed it.
    RunFrames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(manager->IsOutOfMoves());

    // The next check, an interval later, confirms it and offers to skip the level.
    AdvanceSeconds(1.3);
    // The order counts: the offer is sent before the change to out of moves.
    EXPECT_EQ((std::vector<std::string>{"SkipAd", "OutOfMoves:true"}), events);
    EXPECT_TRUE(manager->IsOutOfMoves());
    // More checks run in these seconds and find the same state, but only a change is published, so
    // the list stays at two entries.
    AdvanceSeconds(3);
    EXPECT_EQ(2u, events.size());

    // The locked hole unlocked: the first check afterwards finds it free.
    auto locked = board()->GameboardHoles.at(3);
    ASSERT_TRUE(locked->IsLocked());
    // The unlocking goes through the booster event, so it also counts as a used powerup.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_UnlockHole, locked, std::string("unlock-1"));
    EXPECT_FALSE(locked->IsLocked());
    EXPECT_EQ(1, manager->PowerupCounts().at(PowerupType::UnlockableHole));
    // The same 1.3 seconds as before are enough. Leaving the state takes one check, whereas
    // entering it took a second one to confirm.
    AdvanceSeconds(1.3);
    EXPECT_EQ((std::vector<std::string>{"SkipAd", "OutOfMoves:true", "OutOfMoves:false"}), events);
    EXPECT_FALSE(manager->IsOutOfMoves());
}

TEST_F(ZibBaseGameplayManagerTest, TheOutOfMovesCheckIsOffWhenTheSettingSaysSo) {
    settings->CheckPlayerOutOfMovesEnabled = false;
    Record(ZibGameplayEvents::Trigger_OutOfMovesChanged, "OutOfMoves");
    Start(StuckBoard);
    // The test above has its answer after a frame and 1.3 seconds, so 4 quiet seconds on the same
    // board show that the check is off.
    AdvanceSeconds(4);
    EXPECT_TRUE(events.empty());
}

// Tries the delay on both sides of the first puzzle index that may show the offer, with a delay of
// 1 second.
TEST_F(ZibBaseGameplayManagerTest, TheSkipLevelAdComesOnceAfterTheDelayFromItsFirstPuzzleOn) {
    settings->ShowSkipLevelAdDelaySeconds = 1;
    Record(ZibGameplayEvents::Trigger_ShowSkipLevelAd, "SkipAd");
    Start(PlayBoard);
    // The wait is twice the delay, so it is the puzzle index that holds the offer back and not the
    // time.
    AdvanceSeconds(2);
    EXPECT_TRUE(events.empty()); // puzzle 0 is before ShowSkipLevelAdStartPuzzleIndex (1)
    StopEngine();

    // Two puzzles are given so that index 1 exists. The index is set before any frame runs, so
    // start-up already works with it.
    MakeManager({Model(PlayBoard), Model(PlayBoard)});
    manager->SetPuzzleIndex(1);
    ASSERT_TRUE(RunUntil([this] { return manager->IsInitialized(); }, 3000)) << Log().Dump();
    AdvanceSeconds(0.5);
    EXPECT_TRUE(events.empty());
    // After 0.5 seconds the offer was still due; now 1.5 seconds have passed, which is beyond the
    // delay of 1.
    AdvanceSeconds(1.0);
    EXPECT_EQ(std::vector<std::string>{"SkipAd"}, events);
    // Two more seconds would be room for a second offer if it came again after each delay.
    AdvanceSeconds(2.0);
    EXPECT_EQ(1u, events.size());
}

// Compares the two kinds of pause: one that follows the popup and ends by itself, and one set by
// code that ends only with a resume.
TEST_F(ZibBaseGameplayManagerTest, PopupsPauseTheBoardUntilTheyGoButAPauseFromCodeWaitsForAResume) {
    Start(PlayBoard);
    auto screw = board()->AllScrews.at(0);

    popupShowing = true;
    // The manager looks at the popups in its own update, so a frame has to run before the pause
    // shows.
    RunFrames(1);
    EXPECT_TRUE(manager->IsPaused());
    EXPECT_TRUE(manager->IsPausedFromPopup());
    EXPECT_TRUE(Bus().Request<bool>(ZibGameplayEvents::Request_IsPaused));
    EXPECT_EQ(SimulationMode2D::Script, Physics2D::simulationMode());
    const float time = manager->BoardTime();
    Tap(*screw);
    RunFrames(20);
    EXPECT_FLOAT_EQ(time, manager->BoardTime());
    EXPECT_FALSE(board()->ScrewIsSelected()); // the touch went nowhere

    // A resume while the popup is still up keeps waiting for it.
    Bus().Trigger(ZibGameplayEvents::Trigger_ResumeGame);
    EXPECT_TRUE(manager->IsPaused());
    popupShowing = false;
    RunFrames(1);
    EXPECT_FALSE(manager->IsPaused());
    EXPECT_EQ(SimulationMode2D::FixedUpdate, Physics2D::simulationMode());
    // The board resumed in the frame before. One more frame gives the clock time to move, so it
    // can be compared with the time at the pause.
    RunFrames(1);
    EXPECT_LT(manager->BoardTime(), time);

    // The popup comes and goes while the code pause is on. Its going must not lift a pause it did
    // not set.
    manager->PauseFromCode();
    popupShowing = true;
    RunFrames(2);
    popupShowing = false;
    RunFrames(3);
    EXPECT_TRUE(manager->IsPaused());
    Bus().Trigger(ZibGameplayEvents::Trigger_ResumeGame);
    // No popup is showing now, so the resume works at once, without a frame in between.
    EXPECT_FALSE(manager->IsPaused());
    EXPECT_EQ(SimulationMode2D::FixedUpdate, Physics2D::simulationMode());
}

TEST_F(ZibBaseGameplayManagerTest, PlatesFallingTogetherCountOneComboEachThatResetsWhenNoneFallsForAWhile) {
    // The combo is timed by this clock, which moves only when the test advances it. The plates can
    // take any number of frames to fall without the combo running out.
    auto clock = std::make_shared<Platform::FixedClockSource>(
        Platform::DateTime(2024, 5, 1, 12, 0, 0, Platform::DateTimeKind::Utc));
    Platform::ClockSource::SetCurrent(clock);
    Record(ZibGameplayEvents::Trigger_DestroyComboIncrement, "Increment");
    Record(ZibGameplayEvents::Trigger_DestroyComboReset, "Reset");
    Start(FallingBoard);
    auto snow = board()->SnowBlockers.at(0);
    // Both falling plates are on layer 1, the layer this snow counts, so it starts at 2 and must
    // reach 0.
    ASSERT_EQ(2, snow->Counter());
    // Ends when just the screwed plate is left. It also keeps the puzzle open, which is why no
    // completion is expected.
    ASSERT_TRUE(RunUntil([this] { return board()->ActivePhysicsPieces.size() == 1; }, 400));
    ASSERT_EQ(2u, events.size());
    // The first plate makes the combo 1 and the second makes it 2; the rest of each text is not
    // compared.
    EXPECT_EQ(0u, events[0].rfind("Increment:1,", 0)) << events[0];
    EXPECT_EQ(0u, events[1].rfind("Increment:2,", 0)) << events[1];
    EXPECT_EQ(0, snow->Counter());
    EXPECT_EQ(0, manager->completions);

    RunFrames(10);
    EXPECT_EQ(2u, events.size()); // the clock has not moved
    // Past the combo's time limit on the fixed clock. The reset is sent in the next frame and
    // carries the count reached, 2.
    clock->Advance(Platform::TimeSpan::FromMilliseconds(751));
    RunFrames(1);
    ASSERT_EQ(3u, events.size());
    EXPECT_EQ(0u, events[2].rfind("Reset:2,", 0)) << events[2];
    // The combo is already reset, so further frames must not send it again.
    RunFrames(5);
    EXPECT_EQ(3u, events.size());
}

// Breaks start-up in one way per case and expects one failure report with the same code, a logged
// reason and a manager that is not initialized.
TEST_F(ZibBaseGameplayManagerTest, StartUpFailuresAreReportedWithTheManagersCode) {
    struct Case {
        const char* name;
        // Runs after the case's manager has been made and before its first frames. The lambdas
        // capture this, so manager means the one of the current case.
        std::function<void()> arrange;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"no main camera", [this] { cameraObject->SetTag("Untagged"); }, "Main camera is null"},
        {"no gameplay settings", [this] { settingsAnswered = false; }, "Failed to get GameplaySettings"},
        {"the board cannot be built", [this] { manager->setup = TestGameplayManager::Setup::Fail; },
         "ZibBaseGameplayManager Initialize exception: "},
        // A set-up cancelled while the manager lives is a failure too, not a start-up that never ends.
        {"the board set-up is cancelled", [this] { manager->setup = TestGameplayManager::Setup::Cancel; },
         "ZibBaseGameplayManager Initialize exception: "},
    };
    std::vector<int> failures;
    Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                           EventListener([&failures](const Platform::ArgsPtr& args) {
                               failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                           }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        MakeManager({Model(PlayBoard)});
        c.arrange();
        RunFrames(20);
        // Comparing the whole list also rules out a second report from the same start-up.
        EXPECT_EQ(std::vector<int>{524000}, failures);
        EXPECT_TRUE(Log().Contains(Platform::LogType::Error, c.logged));
        EXPECT_FALSE(manager->IsInitialized());
        StopEngine();
        // The tag and the settings answer are put back for each case, so the next start-up fails
        // for its own reason and not for the one before.
        cameraObject->SetTag(Platform::Camera::MainCameraTag);
        settingsAnswered = true;
        // The last two cases expect the same text, so an entry left in the log would let the
        // second of them pass without logging anything.
        Log().Clear();
    }
}

} // namespace

namespace {

// Ends the manager in three states, playing, still starting and failed, and expects the bus, the
// physics settings and the board to be left as if it had never run.
TEST_F(ZibBaseGameplayManagerTest, DisposeLeavesNoBusRecordWhateverStateTheManagerIsIn) {
    // The requests checked after disposal. A handler left behind would go on answering for a
    // manager that has ended.
    const std::vector<VIDazedize::Managers::EventKey> answered = {
        ZibGameplayEvents::Request_BoardTime,
        ZibGameplayEvents::Boosters::Request_UndoEnabled,
        ZibGameplayEvents::Boosters::Request_RemoveScrewEnabled,
        ZibGameplayEvents::Boosters::Request_HammerEnabled,
        CoreEvents::Gameplay::Request_IsLevelEditorMode,
        CoreEvents::Gameplay::Request_IsFTUEPuzzle,
        ZibGameplayEvents::Request_IsPaused,
        ZibGameplayEvents::Boosters::Request_IsRemoveScrewOn,
        ZibGameplayEvents::Boosters::Request_IsRemovePhysicsPieceOn,
        ZibGameplayEvents::Boosters::Request_UsageCountForpowerup,
        ZibGameplayEvents::Request_WindDirection,
        ZibGameplayEvents::Request_EnviromentEffectActive,
    };
    struct Case {
        const char* name;
        bool answerScreen;
        bool failSetup;
    };
    const Case cases[] = {
        {"playing", true, false},
        // Its listeners went live before the board was set up; the screen never answers.
        {"still setting up its first board", false, false},
        {"after a failed start-up", true, true},
    };
    int failures = 0;
    Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                           EventListener([&failures](const Platform::ArgsPtr&) { ++failures; }));
    // Counted after the test's own failure listener was added, so that one is in both numbers and
    // the difference is the manager's alone.
    const auto listenersBefore = Bus().TotalListenerCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerScreen = c.answerScreen;
        MakeManager({Model(PlayBoard)});
        if (c.failSetup) {
            manager->setup = TestGameplayManager::Setup::Fail;
        }
        if (c.answerScreen && !c.failSetup) {
            ASSERT_TRUE(RunUntil([this] { return manager->IsInitialized(); }, 3000));
        } else {
            // These two cases never become initialized, so there is nothing to wait for; a fixed
            // number of frames brings them to their state.
            RunFrames(60);
            EXPECT_FALSE(manager->IsInitialized());
        }
        // Shows that the manager did listen; without it the equal count after the stop would prove
        // nothing.
        EXPECT_GT(Bus().TotalListenerCount(), listenersBefore);
        // Gravity and simulation mode are set to other values on purpose, so the checks after the
        // stop show that disposal really puts them back.
        Platform::Physics2D::SetGravity({0.0f, 9.8f});
        Platform::Physics2D::SetSimulationMode(SimulationMode2D::Script);
        // The object is held here so its state can still be asked for after the stop. It is null
        // when the manager ended before it had a board.
        auto boardObject = board() ? board()->gameObjectPtr() : nullptr;

        StopEngine();
        EXPECT_TRUE(manager->IsDisposed());
        EXPECT_EQ(listenersBefore, Bus().TotalListenerCount());
        for (const auto& key : answered) {
            EXPECT_EQ(0u, Bus().HandlerCount(key)) << key.Text();
        }
        EXPECT_EQ(SimulationMode2D::FixedUpdate, Physics2D::simulationMode());
        EXPECT_EQ(Vector2(0.0f, -9.8f), Physics2D::gravity());
        if (boardObject) {
            EXPECT_TRUE(boardObject->IsDestroyed());
        }
        // Nothing runs on after the end.
        manager->DoUpdate();
        manager.reset();
        RunFrames(5);
        // Only the failed start-up reports; a manager ended while it set up its board stops quietly.
        EXPECT_EQ(c.failSetup ? 1 : 0, failures);
        // The counter is shared by the cases, so it goes back to 0 before the next one.
        failures = 0;
    }
}

} // namespace

namespace {

// Wind is asked for over the bus at three moments: before the effects start, while they run, and
// after the time is up.
TEST_F(ZibBaseGameplayManagerTest, TheEnvironmentRequestsAnswerFromTheControllerAndTheTimeUpStopsIt) {
    using Names = EnvironmentalEffect::EffectNames;
    auto model = Model(PlayBoard, 2);
    // Naming the wind in the model doesn't start it: the requests below still answer zero and
    // false until the effect has been added and started.
    model.EnvironmentalEffects = {Names::Wind};
    Start(std::vector<GameboardModel>{model});
    auto& bus = Bus();
    EXPECT_EQ(Vector2::zero(), bus.Request<Vector2>(ZibGameplayEvents::Request_WindDirection));
    EXPECT_FALSE(bus.Request<bool>(ZibGameplayEvents::Request_EnviromentEffectActive, Names::Wind));

    // As the game's manager does for a level: the effects registered, given the board and started.
    ASSERT_TRUE(manager->Effects());
    auto wind = std::make_shared<WindEnvironmentalEffect>();
    manager->Effects()->AddEnvironmentalEffect(wind);
    manager->Effects()->SetGameBoard(board());
    manager->Effects()->StartAll(model);
    ASSERT_TRUE(wind->Running());
    EXPECT_EQ(wind->GetWindDirection(), bus.Request<Vector2>(ZibGameplayEvents::Request_WindDirection));
    // The direction has length 1, so it says where the wind blows and not how strongly.
    EXPECT_FLOAT_EQ(1.0f, bus.Request<Vector2>(ZibGameplayEvents::Request_WindDirection).magnitude());
    EXPECT_TRUE(bus.Request<bool>(ZibGameplayEvents::Request_EnviromentEffectActive, Names::Wind));
    // The answer depends on the name asked for: the running wind does not make another effect
    // count as active.
    EXPECT_FALSE(bus.Request<bool>(ZibGameplayEvents::Request_EnviromentEffectActive, Names::Earthquake));

    // The board has 2 seconds, so the time-up comes by itself, and it must stop the effect without
    // any call from the test.
    ASSERT_TRUE(RunUntil([this] { return manager->HasTimeUp(); }, 200));
    EXPECT_FALSE(wind->Running());
}

} // namespace
