// Whole levels played through the gameplay engine, from board JSON to the level's end, by touches on
// screws and holes over real physics.

#include "LevelFixture.h"

#include "Platform/Loop/Time.h"
#include "Scripts/UIScripts/Popups/TimeOverPopupDTO.h"

using namespace LevelTests;

namespace {

class ZibGameplayLevelTest : public LevelFixture {
protected:
    // The seconds each puzzle reported when it was solved, and the game time of each start and solve.
    void RecordPuzzleTimes() {
        Bus().AddEventListener(CoreEvents::Gameplay::Trigger_PuzzleStarted,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   Extensions::Dispose(args);
                                   startedAt.push_back(Platform::Time::time());
                               }));
        Bus().AddEventListener(CoreEvents::Gameplay::Trigger_PuzzleCompleted,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   solvedAt.push_back(Platform::Time::time());
                                   puzzleSeconds.push_back((*args)[3].As<float>());
                                   Extensions::Dispose(args);
                               }));
        Bus().AddEventListener(CoreEvents::Gameplay::Trigger_LevelCompleted,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   levelSeconds = (*args)[2].As<float>();
                                   Extensions::Dispose(args);
                               }));
    }

    // Solves the two-screw board by moving both screws into the free holes below.
    void SolveTwoScrewBoard() {
        auto b = board();
        Move(b->AllScrews[0], b->GameboardHoles[2]);
        Move(b->AllScrews[1], b->GameboardHoles[3]);
    }
    void SolveOneScrewBoard() {
        auto b = board();
        Move(b->AllScrews[0], b->GameboardHoles[1]);
    }

    std::vector<float> startedAt;
    std::vector<float> solvedAt;
    std::vector<float> puzzleSeconds;
    float levelSeconds = -1;
};

TEST_F(ZibGameplayLevelTest, ATwoPuzzleLevelIsPlayedByTouchesToLevelCompleted) {
    RecordLevelEvents();
    RecordPuzzleTimes();
    // Level index 1: no difficulty popup between the puzzles.
    Start(1, {Model(TwoScrewBoard, 100, "First"), Model(OneScrewBoard, 90, "Second")});
    EXPECT_EQ((std::vector<std::string>{"PuzzleStarted:false,1,0,100"}), events);
    ASSERT_TRUE(screen);
    EXPECT_EQ(0, screen->PuzzleIndex);
    EXPECT_FLOAT_EQ(100.0f, screen->BoardTime);
    EXPECT_EQ(engine->GameboardContainer().get(), board()->transform().parent()->gameObjectPtr().get());

    SolveTwoScrewBoard();
    EXPECT_EQ(2, board()->MovesTaken);
    ASSERT_TRUE(RunUntil([this] { return Count("PuzzleCompleted") == 1; }, 600));
    ASSERT_EQ(1u, puzzleSeconds.size());
    EXPECT_EQ("PuzzleCompleted:false,1,0," + Seconds(puzzleSeconds[0]) + ",2,{}",
              Events("PuzzleCompleted")[0]);
    // The puzzle's time is the game time from its start to the frame its plate left the screen.
    EXPECT_NEAR(solvedAt[0] - startedAt[0], puzzleSeconds[0], 2.0f / 60.0f);
    EXPECT_EQ(1, manager()->CurrentGameboardIndex());
    EXPECT_TRUE(manager()->IsPaused());
    EXPECT_EQ((std::vector<std::string>{"ShowPuzzleComplete:true"}), Events("ShowPuzzleComplete"));

    // The banner for 2 s, the fade-out, half a second, then the second board.
    ASSERT_TRUE(PlayingBoard(1));
    EXPECT_GE(Platform::Time::unscaledTime() - solvedAt[0], 2.7f);
    EXPECT_EQ((std::vector<std::string>{"ShowPuzzleComplete:true", "ShowPuzzleComplete:false"}),
              Events("ShowPuzzleComplete"));
    EXPECT_EQ((std::vector<std::string>{"GameplayScreen", "GameplayScreen"}), screens);
    EXPECT_EQ(1, screen->PuzzleIndex);
    EXPECT_FLOAT_EQ(90.0f, screen->BoardTime);
    EXPECT_NEAR(90.0f, manager()->BoardTime(), 2.0f / 60.0f);
    EXPECT_EQ("Second", manager()->CurrentGameboardModel().Name);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ("PuzzleStarted:false,1,1,90", events.back());

    SolveOneScrewBoard();
    ASSERT_TRUE(RunUntil([this] { return Count("LevelCompleted") == 1; }, 600));
    ASSERT_EQ(2u, puzzleSeconds.size());
    EXPECT_NEAR(solvedAt[1] - startedAt[1], puzzleSeconds[1], 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(puzzleSeconds[0] + puzzleSeconds[1], levelSeconds);
    EXPECT_FLOAT_EQ(levelSeconds, manager()->TimeTaken());
    const auto total = Seconds(levelSeconds);
    EXPECT_EQ(
        (std::vector<std::string>{
            "PuzzleStarted:false,1,0,100", "PuzzleCompleted:false,1,0," + Seconds(puzzleSeconds[0]) + ",2,{}",
            "ShowPuzzleComplete:true", "ShowPuzzleComplete:false", "PuzzleStarted:false,1,1,90",
            "PuzzleCompleted:false,1,1," + Seconds(puzzleSeconds[1]) + ",1,{}",
            "LevelCompleted:false,1," + total + ",,false,true", "MoveToNextLevel:1," + total + ",false"}),
        events);
    EXPECT_EQ("paris", themeAsked);

    // Nothing follows: no third board, and the level stands.
    RunFrames(120);
    EXPECT_EQ(8u, events.size());
    EXPECT_EQ(2u, screens.size());
}

TEST_F(ZibGameplayLevelTest, RunningOutOfTimeOffersTimeAndARetryStartsTheLevelAndItsClockAgain) {
    RecordLevelEvents();
    RecordPuzzleTimes();
    Start(1, {Model(TwoScrewBoard, 100), Model(OneScrewBoard, 3)});
    SolveTwoScrewBoard();
    ASSERT_TRUE(PlayingBoard(1));
    ASSERT_EQ(1u, puzzleSeconds.size());

    // Three seconds without a move: the time-over popup, the board halted.
    ASSERT_TRUE(RunUntil([this] { return manager()->HasTimeUp(); }, 400));
    ASSERT_EQ((std::vector<std::string>{"TimeOverPopup"}), popups);
    auto timeOver = std::dynamic_pointer_cast<ZiBPlatform::UI::Popups::TimeOverPopupDTO>(popupDTOs.back());
    ASSERT_TRUE(timeOver);
    EXPECT_EQ(1, timeOver->LevelID);
    EXPECT_EQ(1, timeOver->PuzzleIndex);
    EXPECT_EQ(1, timeOver->TimesShownThisPuzzle);
    EXPECT_TRUE(manager()->IsPaused());
    EXPECT_EQ(Platform::SimulationMode2D::Script, Platform::Physics2D::simulationMode());
    const auto firstBoard = board();

    // The time-over popup's retry: the level starts over from its first puzzle with its own time.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    ASSERT_EQ(1u, Count("LevelRetried"));
    EXPECT_EQ(0u, Events("LevelRetried")[0].rfind("LevelRetried:false,1,1,3.0", 0)); // the seconds played
    EXPECT_FLOAT_EQ(0.0f, manager()->TimeTaken());
    ASSERT_TRUE(PlayingBoard(0));
    EXPECT_NE(firstBoard, board());
    EXPECT_NEAR(100.0f, manager()->BoardTime(), 2.0f / 60.0f);
    EXPECT_FALSE(manager()->HasTimeUp());

    SolveTwoScrewBoard();
    ASSERT_TRUE(PlayingBoard(1));
    SolveOneScrewBoard();
    ASSERT_TRUE(RunUntil([this] { return Count("LevelCompleted") == 1; }, 600));
    // Only the puzzles of the attempt that finished count.
    ASSERT_EQ(3u, puzzleSeconds.size());
    EXPECT_FLOAT_EQ(puzzleSeconds[1] + puzzleSeconds[2], levelSeconds);
}

TEST_F(ZibGameplayLevelTest, TimeBoughtInTheTimeOverPopupIsShownAddedAndResumesThePuzzle) {
    RecordLevelEvents();
    Start(0, {Model(TwoScrewBoard, 2)});
    ASSERT_TRUE(RunUntil([this] { return manager()->HasTimeUp(); }, 300));
    ASSERT_EQ(1u, popups.size());

    displayTime.emplace();
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_AdditionalTimeBought, 10.0f, PowerupType::ClockPowerup,
                  std::string("bought-1"));
    EXPECT_EQ(std::vector<float>{10.0f}, displayedTimes);
    RunFrames(5);
    EXPECT_TRUE(manager()->HasTimeUp()); // the time comes when the screen's animation ends
    displayTime->TrySetResult();
    EXPECT_FALSE(manager()->HasTimeUp());
    EXPECT_FALSE(manager()->IsPaused());
    EXPECT_NEAR(10.0f, manager()->BoardTime(), 0.05f);
    EXPECT_EQ(1, manager()->PowerupCounts().at(PowerupType::ClockPowerup));

    // Then it runs out again, and the popup says so.
    ASSERT_TRUE(RunUntil([this] { return manager()->HasTimeUp(); }, 1000));
    ASSERT_EQ(2u, popups.size());
    auto timeOver = std::dynamic_pointer_cast<ZiBPlatform::UI::Popups::TimeOverPopupDTO>(popupDTOs.back());
    ASSERT_TRUE(timeOver);
    EXPECT_EQ(2, timeOver->TimesShownThisPuzzle);

    // A screen that cannot show the animation does not hold the time back.
    displayTime.reset();
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_AdditionalTimeBought, 5.0f, PowerupType::ClockPowerup,
                  std::string("bought-2"));
    EXPECT_FALSE(manager()->HasTimeUp());
    EXPECT_NEAR(5.0f, manager()->BoardTime(), 0.05f);
    EXPECT_EQ(0u, Count("LevelRetried"));
}

TEST_F(ZibGameplayLevelTest, ABoardWithNoMoveLeftIsFoundOutAndFromTheSecondPuzzleOnTheSkipOfferFollows) {
    Record(ZibGameplayEvents::Trigger_OutOfMovesChanged, "OutOfMoves");
    Record(ZibGameplayEvents::Trigger_ShowSkipLevelAd, "SkipLevelAd");
    Start(1, {Model(StuckBoard), Model(StuckBoard)});

    // Two checks in a row, 1.2 s apart, find no free hole.
    ASSERT_TRUE(RunUntil([this] { return Count("OutOfMoves") == 1; }, 400));
    EXPECT_EQ((std::vector<std::string>{"OutOfMoves:true"}), events);
    EXPECT_TRUE(manager()->IsOutOfMoves());

    // The player gives up on it; the next puzzle is stuck too and now the skip is offered with it.
    events.clear();
    Bus().Trigger(CoreEvents::Gameplay::Trigger_ForcePuzzleComplete);
    ASSERT_TRUE(PlayingBoard(1));
    EXPECT_EQ((std::vector<std::string>{"OutOfMoves:false"}), events); // the new board starts afresh
    ASSERT_TRUE(RunUntil([this] { return Count("OutOfMoves") == 2; }, 400));
    EXPECT_EQ((std::vector<std::string>{"OutOfMoves:false", "SkipLevelAd", "OutOfMoves:true"}), events);

    // Unlocking the locked hole gives a move again, at the next check.
    board()->UnlockHole(board()->GameboardHoles[3]);
    ASSERT_TRUE(RunUntil([this] { return Count("OutOfMoves") == 3; }, 200));
    EXPECT_EQ("OutOfMoves:false", events.back());
    EXPECT_EQ(1u, Count("SkipLevelAd"));
}

struct ScheduleCase {
    int currentLevel;
    bool travel;
    bool wind;
    bool earthquake;
    const char* modifier;
};

class ZibGameplayLevelScheduleTest : public ZibGameplayLevelTest,
                                     public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ZibGameplayLevelScheduleTest, WindAndEarthquakeRunOnTheLevelsOfTheirSchedule) {
    const auto& c = GetParam();
    currentLevel = c.currentLevel;
    travel = c.travel;
    Record(ZibGameplayEvents::Trigger_EnviromentEffectActive, "Effect");
    Record(ZibGameplayEvents::Trigger_WindChangedDirection, "Wind");
    Record(ZiBPlatformEvents::Game::Trigger_BoulderFX, "BoulderFX");
    Start(c.currentLevel - 1, {Model(TwoScrewBoard)});

    EXPECT_EQ((std::vector<std::string>{std::string("Effect:") + (c.wind ? "Wind,true" : "Wind,false"),
                                        std::string("Effect:") +
                                            (c.earthquake ? "Earthquake,true" : "Earthquake,false")}),
              Events("Effect"));
    EXPECT_EQ(c.modifier, Bus().Request<std::string>(ZibGameplayEvents::Request_ActiveEnvironmentalModifier));
    // Cooldowns run at twice the game time while an effect runs: the wind turns after 2.5 s of play, the
    // first quake comes after 5 s and drops its first boulder half a second later.
    AdvanceSeconds(6.0);
    EXPECT_EQ(c.wind ? 2u : 0u, Count("Wind"));
    EXPECT_EQ(c.earthquake ? 1u : 0u, Count("BoulderFX"));
    EXPECT_EQ(c.earthquake ? 1u : 0u, board()->Obstacles.size());

    // Paused by a popup, nothing of the effects moves on.
    popupShowing = true;
    RunFrames(2);
    const auto wind = Count("Wind");
    const auto quakes = Count("BoulderFX");
    AdvanceSeconds(20.0);
    EXPECT_EQ(wind, Count("Wind"));
    EXPECT_EQ(quakes, Count("BoulderFX"));
}

INSTANTIATE_TEST_SUITE_P(Levels, ZibGameplayLevelScheduleTest,
                         ::testing::Values(ScheduleCase{5, true, true, false, "Wind"},
                                           ScheduleCase{15, true, true, false, "Wind"},
                                           ScheduleCase{9, true, false, true, "Earthquake"},
                                           ScheduleCase{10, true, false, false, ""},
                                           ScheduleCase{5, false, false, false, ""}));

} // namespace
