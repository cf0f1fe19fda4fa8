// The gameplay manager's own rules: the passage between puzzles, carried power-ups, first-time popups and
// tooltips, retries, the level's end and the power-up analytics.

#include "LevelFixture.h"

#include "Platform/Loop/Time.h"
#include "Scripts/Gameplay/ZibTutorialGameplayManager.h"
#include "Scripts/UIScripts/Popups/DifficultyIncreasedPopupDTO.h"

#include <algorithm>

using namespace LevelTests;

namespace {

// Three plates on layers 0, 1 and 2, each held by two screws.
constexpr const char* ThreePlateBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -0.6, "y": 3}}, {"Id": 1, "Position": {"x": 0.6, "y": 3}},
    {"Id": 2, "Position": {"x": -0.6, "y": 1}}, {"Id": 3, "Position": {"x": 0.6, "y": 1}},
    {"Id": 4, "Position": {"x": -0.6, "y": -1}}, {"Id": 5, "Position": {"x": 0.6, "y": -1}},
    {"Id": 6, "Position": {"x": 2, "y": -4}}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 3}, "LayerIndex": 0, "Size": {"x": 1.6, "y": 0.5},
     "FreeTorqueDirection": 1, "PhysicsPieceHoles": [{"Position": {"x": -0.6, "y": 0}}, {"Position": {"x": 0.6, "y": 0}}]},
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 1}, "LayerIndex": 1, "Size": {"x": 1.6, "y": 0.5},
     "FreeTorqueDirection": 1, "PhysicsPieceHoles": [{"Position": {"x": -0.6, "y": 0}}, {"Position": {"x": 0.6, "y": 0}}]},
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": -1}, "LayerIndex": 2, "Size": {"x": 1.6, "y": 0.5},
     "FreeTorqueDirection": 1, "PhysicsPieceHoles": [{"Position": {"x": -0.6, "y": 0}}, {"Position": {"x": 0.6, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -0.6, "y": 3}}, {"Position": {"x": 0.6, "y": 3}}, {"Position": {"x": -0.6, "y": 1}},
             {"Position": {"x": 0.6, "y": 1}}, {"Position": {"x": -0.6, "y": -1}}, {"Position": {"x": 0.6, "y": -1}}]
})";

// A plate on two screws under a snow blocker, and an ice blocker over one of the free holes.
constexpr const char* BlockersBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -0.8, "y": 1}}, {"Id": 1, "Position": {"x": 0.8, "y": 1}},
    {"Id": 2, "Position": {"x": -2, "y": -3}}, {"Id": 3, "Position": {"x": 2, "y": -3}}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 1}, "LayerIndex": 0, "Size": {"x": 2, "y": 0.6},
     "FreeTorqueDirection": 1, "PhysicsPieceHoles": [{"Position": {"x": -0.8, "y": 0}}, {"Position": {"x": 0.8, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -0.8, "y": 1}}, {"Position": {"x": 0.8, "y": 1}}],
  "SnowBlockers": [{"AddressableID": "Blockers/Snow", "Position": {"x": 0, "y": 4}, "StartCounter": 1,
                    "BackgroundScale": {"x": 1, "y": 1}, "LayerIndex": 0}],
  "IceBlockers": [{"AddressableID": "Blockers/Ice", "Position": {"x": 2, "y": -3},
                   "BackgroundScale": {"x": 1, "y": 1}, "GameboardHoleIds": [3]}]
})";

// Adds shortcuts for steering the passage between puzzles through bus events, so a test need not
// solve boards by touch or open real popups.
class ZibGameplayManagerTest : public LevelFixture {
protected:
    void ForceComplete() { Bus().Trigger(CoreEvents::Gameplay::Trigger_ForcePuzzleComplete); }
    // Stands in for the difficulty popup closing with the power-ups the player carries in; an
    // empty list just lets play go on. The list is moved into the event, so each call needs its
    // own.
    void Deliver(PowerupMappingList powerups) {
        Bus().Trigger(ZiBPlatformEvents::Game::Trigger_DifficultyIncreasePopupShown, std::move(powerups));
    }
    // The times (game seconds) at which each firing of the key came.
    void RecordTimes(VIDazedize::Managers::EventKey key, std::vector<float>& times) {
        // The listener holds a reference to the caller's vector, so the vector must live for as
        // long as the key can fire.
        Bus().AddEventListener(key, EventListener([&times](const Platform::ArgsPtr& args) {
                                   Extensions::Dispose(args);
                                   // Stamps come from the unscaled clock, so a change of time
                                   // scale does not show in the gaps between them.
                                   times.push_back(Platform::Time::unscaledTime());
                               }));
    }
};

TEST_F(ZibGameplayManagerTest, PowerupsDeliveredWhileTheNextBoardIsBuiltWaitForItAndApplyOnce) {
    RecordLevelEvents();
    Record(ZibGameplayEvents::Boosters::Trigger_AddAdditionalTime, "AddTime");
    Record(ZibGameplayEvents::Boosters::Trigger_LightingZapStart, "Zap");
    std::vector<float> zapTimes;
    RecordTimes(ZibGameplayEvents::Boosters::Trigger_LightingZapStart, zapTimes);
    SetPowerup(PowerupType::ClockPowerupPre, 15);
    displayTime.emplace();
    // The answer to the time display is completed in advance, so showing the added time does not
    // hold up the power-ups that follow.
    displayTime->TrySetResult();
    Start(2, {Model(TwoScrewBoard), Model(ThreePlateBoard, 90)});
    ForceComplete();

    // Level index 2: the difficulty popup comes after the transition, and the next board is built
    // behind it.
    ASSERT_TRUE(RunUntil([this] { return !popups.empty(); }, 400));
    ASSERT_EQ(std::vector<std::string>{"DifficultyIncreasedPopup"}, popups);
    auto dto = std::dynamic_pointer_cast<ZiBPlatform::UI::Popups::DifficultyIncreasedPopupDTO>(popupDTOs[0]);
    ASSERT_TRUE(dto);
    // LevelID carries the level index, and PuzzleIndex is the puzzle about to come, not the one
    // just finished.
    EXPECT_EQ(2, dto->LevelID);
    EXPECT_EQ(1, dto->PuzzleIndex);
    EXPECT_EQ(TGDataAccess::Models::LevelTypeDescriptor::Hard, dto->LevelTypeDescriptor);
    popupShowing = true;
    ASSERT_TRUE(RunUntil([this] { return manager()->IsGameboardSetupInProgress(); }, 60));

    // The popup closes with what the player carries in, before the board is ready.
    popupShowing = false;
    // Two kinds are mixed in one delivery with a Hammer between them; only the clocks and the zaps
    // are expected to act when the board starts.
    Deliver({{PowerupType::ClockPowerupPre, "clock-1"},
             {PowerupType::LightningZap, "zap-1"},
             {PowerupType::Hammer, "ignored"},
             {PowerupType::ClockPowerupPre, "clock-2"},
             {PowerupType::LightningZap, "zap-2"}});
    // The set-up still runs, so the power-ups are held back; the one PuzzleStarted so far belongs
    // to the first puzzle.
    EXPECT_TRUE(manager()->AreAccumulativeModifiersAvailable());
    EXPECT_EQ(1u, Count("PuzzleStarted"));

    // The set-up ends, then a second's pause, the time shown once and added per clock, two strikes 2 s
    // apart, and only then the puzzle starts.
    ASSERT_TRUE(RunUntil(
        [this] {
            // This stops at the gap between the end of the set-up and the start of the puzzle.
            // board() is tested first because there may be no board while the next one is being
            // built.
            return board() && board()->IsReady() && manager()->CurrentGameboardIndex() == 1 &&
                   !manager()->IsGameboardSetupInProgress();
        },
        600));
    // The flag has already dropped although no time was added yet: the delivery has been taken up
    // and the one-second pause is running.
    EXPECT_FALSE(manager()->AreAccumulativeModifiersAvailable());
    EXPECT_TRUE(manager()->IsPaused());
    EXPECT_TRUE(Events("AddTime").empty());
    ASSERT_TRUE(PlayingBoard(1, 600));
    // Two clocks of 15 s are shown as one 30, yet each is added by its own event, so that each
    // keeps its correlation ID.
    EXPECT_EQ(std::vector<float>{30.0f}, displayedTimes);
    EXPECT_EQ((std::vector<std::string>{"AddTime:15,powerup15,clock-1", "AddTime:15,powerup15,clock-2"}),
              Events("AddTime"));
    EXPECT_EQ((std::vector<std::string>{"Zap:zap-1", "Zap:zap-2"}), Events("Zap"));
    ASSERT_EQ(2u, zapTimes.size());
    EXPECT_NEAR(2.0f, zapTimes[1] - zapTimes[0], 0.05f);
    // 120 is the board's own 90 plus the two clocks of 15, so the start is reported only after the
    // time was added.
    EXPECT_EQ("PuzzleStarted:false,2,1,120", events.back());
    EXPECT_EQ(2u, Count("PuzzleStarted"));
    EXPECT_FALSE(manager()->IsPaused());
    EXPECT_EQ(2, manager()->PowerupCounts().at(PowerupType::ClockPowerupPre));
    EXPECT_EQ(2, manager()->PowerupCounts().at(PowerupType::LightningZap));
    // Each strike takes one of the three plates, which leaves one. The wait's result is not
    // asserted because the next line checks the same count.
    RunUntil([this] { return board()->ActivePhysicsPieces.size() == 1; }, 300);
    EXPECT_EQ(1u, board()->ActivePhysicsPieces.size());
    EXPECT_TRUE(manager()->CachedPowerupsToApply().empty());

    // Later resumes in the puzzle, and a retry of it, do not bring them again.
    Bus().Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
    // Three seconds cover the one-second pause and the first strike's two, enough for a repeated
    // application to show up.
    AdvanceSeconds(3.0);
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryPuzzle);
    ASSERT_TRUE(
        RunUntil([this] { return popups.size() == 2 && manager()->IsGameboardSetupInProgress(); }, 200));
    // A retry of the second puzzle brings the difficulty popup again, so a delivery is needed to
    // release it; this one is empty, and the rebuilt board keeps its three plates.
    Deliver({});
    ASSERT_TRUE(PlayingBoard(1, 600));
    AdvanceSeconds(5.0);
    EXPECT_EQ(2u, Count("AddTime"));
    EXPECT_EQ(2u, Count("Zap"));
    EXPECT_EQ(3u, board()->ActivePhysicsPieces.size());
    EXPECT_EQ(std::vector<float>{30.0f}, displayedTimes);
}

TEST_F(ZibGameplayManagerTest,
       OnAStartedPuzzleAnEmptyDeliveryResumesAtOnceAndAMissingClockConfigStillResumes) {
    RecordLevelEvents();
    Record(ZibGameplayEvents::Boosters::Trigger_AddAdditionalTime, "AddTime");
    Record(ZibGameplayEvents::Boosters::Trigger_LightingZapStart, "Zap");
    Start(0, {Model(ThreePlateBoard, 60)});
    // Baseline for the counts below: a delivery on a puzzle that already runs must not report a
    // second start.
    const auto started = Count("PuzzleStarted");

    popupShowing = true;
    RunFrames(2);
    ASSERT_TRUE(manager()->IsPaused());
    popupShowing = false;
    // No frame runs between the popup closing and this call, so it is the delivery itself that
    // resumes play.
    Deliver({});
    EXPECT_FALSE(manager()->IsPaused()); // no second's pause
    EXPECT_EQ(started, Count("PuzzleStarted"));

    // No configuration for the carried clock: no time is added, the lightning still strikes and play
    // goes on.
    const float before = manager()->BoardTime();
    // SetPowerup was not called, so the clock has no configuration and cannot say how much time to
    // add.
    Deliver({{PowerupType::ClockPowerupPre, "clock-1"}, {PowerupType::LightningZap, "zap-1"}});
    EXPECT_TRUE(manager()->IsPaused());
    // 1.1 s is just past the opening pause, and the 2.1 s further down just past the strike's two
    // seconds, so play resumes about 3 s after the delivery.
    AdvanceSeconds(1.1);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "no power-up configuration for 15"));
    EXPECT_TRUE(Events("AddTime").empty());
    EXPECT_TRUE(displayedTimes.empty());
    EXPECT_EQ(std::vector<std::string>{"Zap:zap-1"}, Events("Zap"));
    EXPECT_FLOAT_EQ(before, manager()->BoardTime()); // the clock stands while they apply
    AdvanceSeconds(2.1);
    EXPECT_FALSE(manager()->IsPaused());
    EXPECT_LT(manager()->BoardTime(), before);
    EXPECT_EQ(started, Count("PuzzleStarted"));
}

TEST_F(ZibGameplayManagerTest, TheSnowPopupThenTheIcePopupExplainTheBlockersOnceEachBeforePlay) {
    seenSnow = false;
    seenIce = false;
    Start(0, {Model(BlockersBoard)});
    EXPECT_EQ(std::vector<std::string>{"SnowFeatureFtuePopup"}, popups);
    // The flag is set when the popup is shown, not when it is closed, since the resume event has
    // not come yet.
    EXPECT_TRUE(seenSnow);
    EXPECT_FALSE(seenIce);
    EXPECT_TRUE(manager()->IsPaused());
    RunFrames(5);
    EXPECT_TRUE(manager()->IsPaused());

    // The snow popup closes: the ice popup follows.
    Bus().Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
    // Both popups close with the same event; which step comes next depends on what has been seen
    // by then.
    EXPECT_EQ((std::vector<std::string>{"SnowFeatureFtuePopup", "IceFeatureFtuePopup"}), popups);
    EXPECT_TRUE(seenIce);
    EXPECT_TRUE(manager()->IsPaused());

    // The ice popup closes: play.
    Bus().Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
    EXPECT_EQ(2u, popups.size());
    EXPECT_FALSE(manager()->IsPaused());

    // Seen once, never again: a retry starts straight away.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    ASSERT_TRUE(PlayingBoard(0));
    EXPECT_EQ(2u, popups.size());
    EXPECT_FALSE(manager()->IsPaused());
}

// One row of conditions with the expected outcome. stage goes into record->IPSC, where 2 is the
// value at which the tooltip shows, and name becomes the test's name.
struct AdTooltipCase {
    const char* name;
    int puzzle;
    int stage;
    bool adsRemoved;
    bool guide;
    bool watched;
    bool ftue;
    bool shown;
};

class ZibGameplayManagerAdTooltipTest : public ZibGameplayManagerTest,
                                        public ::testing::WithParamInterface<AdTooltipCase> {};

TEST_P(ZibGameplayManagerAdTooltipTest,
       TheAdTooltipShowsOnlyOnTheFirstPuzzleAtItsStageAndHoldsPlayUntilHidden) {
    const auto& c = GetParam();
    Record(ZiBPlatformEvents::Game::Trigger_ShowAdTooltip, "AdTooltip");
    Record(CoreEvents::PersistentUserData::Trigger_SavePUDObject, "Save");
    record->IPSC = c.stage;
    record->BNRAFU = c.adsRemoved;
    adGuide = c.guide;
    // For the second-puzzle row the watched ad is held back until the first puzzle is over; with
    // it, the first puzzle would meet every condition and show the tooltip itself.
    adWatched = c.watched && c.puzzle == 0;
    ftue = c.ftue;
    // On the first puzzle the tooltip is considered once the first-time snow popup has closed; on a later
    // one once the passage between the puzzles has delivered its power-ups.
    seenSnow = false;
    // Level index 1 keeps the difficulty popup out of the passage to the second puzzle.
    Start(1, {Model(BlockersBoard), Model(BlockersBoard)});
    ASSERT_EQ(std::vector<std::string>{"SnowFeatureFtuePopup"}, popups);
    Bus().Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
    if (c.puzzle == 1) {
        adWatched = c.watched;
        ForceComplete();
        ASSERT_TRUE(PlayingBoard(1));
    }
    ASSERT_EQ(c.shown ? 1u : 0u, Count("AdTooltip"));
    EXPECT_EQ(c.shown, manager()->IsPaused());
    if (!c.shown) {
        return;
    }
    // Held while popups come and go.
    popupShowing = true;
    // A popup closing would normally resume play; the tooltip's own hold has to outlast it.
    RunFrames(2);
    popupShowing = false;
    RunFrames(2);
    EXPECT_TRUE(manager()->IsPaused());

    // The screen hides it: the resume, then the hide, which moves the stage on.
    Bus().Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_HideAdTooltip);
    EXPECT_FALSE(manager()->IsPaused());
    // The stage moves from 2 to 3 and is saved once, which by the "stage passed" row means the
    // tooltip does not come back.
    EXPECT_EQ(3, record->IPSC);
    EXPECT_EQ(1u, Count("Save"));
    EXPECT_EQ(1u, Count("AdTooltip"));
}

// The first row meets every condition; each of the others breaks exactly one, so a failing row
// names the condition that went wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZibGameplayManagerAdTooltipTest,
    ::testing::Values(AdTooltipCase{"shown", 0, 2, false, true, true, false, true},
                      AdTooltipCase{"second puzzle", 1, 2, false, true, true, false, false},
                      AdTooltipCase{"stage passed", 0, 3, false, true, true, false, false},
                      AdTooltipCase{"stage not reached", 0, 1, false, true, true, false, false},
                      AdTooltipCase{"ads removed", 0, 2, true, true, true, false, false},
                      AdTooltipCase{"guide off", 0, 2, false, false, true, false, false},
                      AdTooltipCase{"no ad before", 0, 2, false, true, false, false, false},
                      AdTooltipCase{"first-time level", 0, 2, false, true, true, true, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so
        // "first-time level" becomes first_time_level.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(ZibGameplayManagerTest, AScreenThatDeclinesTheAdTooltipAtOnceResumesPlayWithoutAskingAgain) {
    int offers = 0;
    // The answer arrives inside the offer, before its Trigger call returns. If that resume
    // considered the tooltip again, it would offer it over and over, so the count must stay at 1.
    Bus().AddEventListener(
        ZiBPlatformEvents::Game::Trigger_ShowAdTooltip, EventListener([&offers](const Platform::ArgsPtr&) {
            ++offers;
            // No no-ads button on the screen: it answers straight away.
            EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
        }));
    record->IPSC = 2;
    adGuide = true;
    adWatched = true;
    seenSnow = false;
    Start(0, {Model(BlockersBoard)});
    EXPECT_EQ(0, offers);
    Bus().Trigger(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip); // the snow popup closes
    EXPECT_EQ(1, offers);
    EXPECT_FALSE(manager()->IsPaused());
    EXPECT_EQ(2, record->IPSC); // never shown, so not moved on
    RunFrames(10);
    EXPECT_EQ(1, offers);
}

TEST_F(ZibGameplayManagerTest, ABoosterTutorialHoldsItsPuzzleUntilTheTutorialIsDone) {
    Record(ZiBPlatformEvents::Game::Trigger_ShowUnlockableHoleTooltip, "HoleTooltip");
    abValues["ShowTutorialAds"] = "Enabled";
    // Level index 4 would otherwise bring the difficulty popup between the puzzles, and its hold
    // would hide the tutorial's.
    settings->DifficultyPopupEnabled = false;
    // The unlockable-hole tutorial comes on the second puzzle of level 4.
    Start(4, {Model(TwoScrewBoard), Model(StuckBoard)});
    EXPECT_EQ(0u, Count("HoleTooltip"));
    ForceComplete();
    ASSERT_TRUE(PlayingBoard(1));
    EXPECT_EQ(1u, Count("HoleTooltip"));
    EXPECT_TRUE(manager()->IsPaused());
    // The screen points its tooltip at the locked hole.
    EXPECT_EQ(board()->GameboardHoles[3], Bus().Request<std::shared_ptr<GameboardHole>>(
                                              ZiBPlatformEvents::Game::Request_UnlockableHolePosition));

    // The player opens the booster popup from the tooltip and goes through it.
    popupShowing = true;
    RunFrames(2);
    // The tutorial is reported done while the popup is still open, so the popup alone keeps the
    // pause and play resumes only once it closes.
    Bus().Trigger(ZibGameplayEvents::Tutorials::Trigger_AdTutorialCompleted,
                  ZibTutorialGameplayManager::GameplayTutorials::UseUnlockableHole);
    EXPECT_TRUE(manager()->IsPaused());
    popupShowing = false;
    RunFrames(2);
    EXPECT_FALSE(manager()->IsPaused());
    EXPECT_EQ(std::vector<int>{1}, record->CAT);
}

// The popup needs the setting on, a level index of 2 or more and a variant other than NoShowAlert;
// an empty variant counts as allowed.
TEST_F(ZibGameplayManagerTest, BetweenPuzzlesTheDifficultyPopupShowsOnlyWhereItIsDue) {
    struct Case {
        const char* name;
        int levelIndex;
        bool enabled;
        const char* variant;
        bool popup;
    };
    const Case cases[] = {
        {"from level index 2", 2, true, "", true},
        {"another variant", 5, true, "ShowAlert", true},
        {"below level index 2", 1, true, "", false},
        {"switched off", 2, false, "", false},
        {"suppressed by the test", 2, true, "NoShowAlert", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        popups.clear();
        // Recording starts anew in each pass because the bus reset at its end drops the listeners.
        RecordLevelEvents();
        settings->DifficultyPopupEnabled = c.enabled;
        abValues["HardLevelPopup"] = c.variant;
        Start(c.levelIndex, {Model(TwoScrewBoard), Model(TwoScrewBoard)});
        ForceComplete();
        ASSERT_TRUE(RunUntil([this] { return manager()->IsGameboardSetupInProgress(); }, 400));
        EXPECT_EQ(c.popup ? std::vector<std::string>{"DifficultyIncreasedPopup"} : std::vector<std::string>{},
                  popups);
        if (c.popup) {
            // Built and started behind the popup, held until it closes.
            popupShowing = true;
            ASSERT_TRUE(RunUntil([this] { return !manager()->IsGameboardSetupInProgress(); }, 600));
            // With nothing carried in, the start is reported behind the popup, so closing it only
            // lifts the pause and must not start the puzzle again.
            EXPECT_EQ(2u, Count("PuzzleStarted"));
            RunFrames(2);
            EXPECT_TRUE(manager()->IsPaused());
            popupShowing = false;
            Deliver({});
            EXPECT_FALSE(manager()->IsPaused());
        }
        ASSERT_TRUE(PlayingBoard(1));
        EXPECT_EQ(2u, Count("PuzzleStarted"));
        StopEngine();
        Bus().ResetForTests();
        AnswerStandIns();
    }
}

TEST_F(ZibGameplayManagerTest, RetryingALaterPuzzleRebuildsItWithoutTheBannerAndStartsItOnce) {
    RecordLevelEvents();
    RecordAnalytics();
    Start(1, {Model(TwoScrewBoard), Model(TwoScrewBoard, 80)});
    ForceComplete();
    ASSERT_TRUE(PlayingBoard(1));
    AdvanceSeconds(1.0);
    const auto banners = Count("ShowPuzzleComplete");
    auto played = board();

    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryPuzzle);
    ASSERT_EQ(1u, Count("LevelRetried"));
    // rfind at position 0 tests for a prefix; the digits after 1.0 depend on the frame at which
    // the retry came.
    EXPECT_EQ(0u, Events("LevelRetried")[0].rfind("LevelRetried:false,1,1,1.0", 0));
    // The retried board has the same index as the old one, so the pointer comparison must come
    // first: it keeps the old board from passing as the new one.
    ASSERT_TRUE(RunUntil([&] { return board() != played && PlayingBoard(1, 1); }, 600));
    EXPECT_EQ(3u, Count("PuzzleStarted")); // once for the retried start
    EXPECT_EQ(banners, Count("ShowPuzzleComplete"));
    EXPECT_NEAR(80.0f, manager()->BoardTime(), 2.0f / 60.0f);

    // The Replay booster: counted, reported, and the puzzle again.
    played = board();
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_ReplayStart, std::string("replay-1"));
    ASSERT_EQ(1u, Count("PuzzleRetried"));
    EXPECT_EQ(0u, Events("PuzzleRetried")[0].rfind("PuzzleRetried:1,1,", 0));
    EXPECT_EQ("PowerupUsed|level=1,isReplayMode=false,replayModeRank=0,puzzleIndex=1,powerup=powerup13,"
              "amountUsed=1,correlationID=replay-1,",
              analytics.back());
    ASSERT_TRUE(RunUntil([&] { return board() != played && PlayingBoard(1, 1); }, 600));
    EXPECT_EQ(4u, Count("PuzzleStarted"));
    EXPECT_TRUE(manager()->PowerupCounts().empty()); // a new puzzle, new counts

    // On the first puzzle a retry rebuilds it straight away.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    ASSERT_TRUE(PlayingBoard(0));
    EXPECT_EQ(5u, Count("PuzzleStarted"));
    EXPECT_EQ(banners, Count("ShowPuzzleComplete"));
}

TEST_F(ZibGameplayManagerTest, AFailedBoardIsReportedAndTheNextSetUpStillRuns) {
    RecordLevelEvents();
    // The model itself is accepted and fails only when it is set up as the second puzzle, so the
    // first one still starts.
    auto broken =
        Model(R"({"PhysicsPieces": [{"AddressableID": "Pieces/Hexagon", "PhysicsPieceHoles": []}]})");
    Start(1, {Model(TwoScrewBoard), broken});
    ForceComplete();
    ASSERT_TRUE(RunUntil(
        [this] { return Log().Contains(Platform::LogType::Error, "SetupGameboard exception"); }, 600));
    EXPECT_FALSE(manager()->IsGameboardSetupInProgress());

    // The retry is not refused as a set-up still in progress.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    ASSERT_TRUE(PlayingBoard(0));
    // One start for the first puzzle and one for the retry; the failed board reports none.
    EXPECT_EQ(2u, Count("PuzzleStarted"));
}

TEST_F(ZibGameplayManagerTest, ASecondSetUpWhileOneRunsIsRefusedAndDisposalEndsAWaitingOneQuietly) {
    Start(1, {Model(TwoScrewBoard), Model(TwoScrewBoard)});
    // With the gameplay screen left unanswered, the retry's set-up stays in progress for as long
    // as the test needs it.
    answerScreen = false;
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    ASSERT_TRUE(manager()->IsGameboardSetupInProgress());
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    EXPECT_EQ(2u, screens.size()); // the first board's and the retry's; the second retry showed nothing
    auto waiting = manager();
    // Clearing the log leaves only what the disposal itself writes, so the refused second retry
    // cannot count against it.
    Log().Clear();
    StopEngine();
    EXPECT_TRUE(waiting->IsDisposed());
    EXPECT_FALSE(waiting->IsGameboardSetupInProgress());
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "exception"));
}

TEST_F(ZibGameplayManagerTest, TheLastPuzzleEndsTheLevelAndTheThemeSaysWhetherItAwardsAStamp) {
    struct Case {
        int levelIndex;
        const char* gameplay;
        bool art;
        bool travelPlay;
    };
    // A level is an art level when its place in the theme, index - start + 1, is listed: 12 - 10 +
    // 1 is 3 and 16 gives 7, while 17 gives 8. The LiveOp row shows that the game type changes
    // only the last flag of LevelCompleted.
    const Case cases[] = {{12, "Travel", true, true},
                          {16, "Travel", true, true},
                          {17, "Travel", false, true},
                          {12, "LiveOp", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        events.clear();
        // The list is set again in every pass because the run cuts its entries to whole numbers in
        // place: 7.9 becomes 7, which index 16 matches.
        theme->ThemedLevelPuzzles = {3.0f, 7.9f};
        themeStart = 10;
        gameplayType = c.gameplay;
        RecordLevelEvents();
        Start(c.levelIndex, {Model(TwoScrewBoard)});
        ForceComplete();
        const auto time = Seconds(manager()->TimeTaken());
        const auto level = std::to_string(c.levelIndex);
        const std::string art = c.art ? "true" : "false";
        // No frame runs after ForceComplete: completing the only puzzle takes the level to its end
        // within that call, and the 0 moves reported are right as no screw was touched.
        EXPECT_EQ((std::vector<std::string>{"PuzzleStarted:false," + level + ",0,120",
                                            "PuzzleCompleted:false," + level + ",0," + time + ",0,{}",
                                            "LevelCompleted:false," + level + "," + time + ",," + art + "," +
                                                (c.travelPlay ? "true" : "false"),
                                            "MoveToNextLevel:" + level + "," + time + "," + art}),
                  events);
        EXPECT_EQ((std::vector<float>{3.0f, 7.0f}), theme->ThemedLevelPuzzles); // whole numbers in place
        EXPECT_EQ(c.art, manager()->IsArtLevel());
        RunFrames(200);
        EXPECT_TRUE(popups.empty());
        EXPECT_EQ(4u, events.size());
        StopEngine();
        Bus().ResetForTests();
        AnswerStandIns();
    }
}

TEST_F(ZibGameplayManagerTest, ASecondCompletionIsLoggedAndChangesNothing) {
    RecordLevelEvents();
    Start(0, {Model(TwoScrewBoard)});
    ForceComplete();
    // The level has a single puzzle, so it is over after the first call and the second finds the
    // puzzle already completed. The logged text spells out the state that refused it.
    ForceComplete();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "PuzzleCompleted was called during an invalid state _isPuzzleCompletedTrue, "
                               "_isPausedTrue, IsDisposedFalse"));
    EXPECT_EQ(1u, Count("PuzzleCompleted"));
    EXPECT_EQ(1u, Count("LevelCompleted"));
}

TEST_F(ZibGameplayManagerTest, BoosterAnalyticsCarryTheLevelPuzzleUseCountAndCorrelation) {
    RecordAnalytics();
    Start(3, {Model(TwoScrewBoard)});
    auto b = board();
    // A move comes first, so that there is one to undo.
    Move(b->AllScrews[0], b->GameboardHoles[2]);
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_UndoStart, std::string("undo-1"));
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerStart, std::string("hammer-1"));
    // Undo acts at once and counts as used; the hammer only enters selection, so its amountUsed is
    // still 0.
    EXPECT_EQ((std::vector<std::string>{
                  "PowerupUsed|level=3,isReplayMode=false,replayModeRank=0,puzzleIndex=0,powerup=powerup10,"
                  "amountUsed=1,correlationID=undo-1,",
                  "PowerupSelectionEntered|level=3,isReplayMode=false,replayModeRank=0,puzzleIndex=0,"
                  "powerup=powerup12,amountUsed=0,correlationID=hammer-1,"}),
              std::vector<std::string>(analytics.end() - 2, analytics.end()));

    ZiBPlatform::Managers::PowerupConfigDTO bought;
    bought.PowerupType = PowerupType::Hammer;
    bought.CurrencyType = VIDazedize::Managers::Currencies::CurrencyType::PlayMoneyCoins;
    bought.Cost = Platform::Decimal(250);
    manager()->SendPowerupAnalytic(bought, "buy-1", 3, 0);
    // The start and a later fragment are checked apart, which leaves the currency and cost between
    // them open. Buying is not using, so amountUsed stays 0.
    EXPECT_EQ(
        0u, analytics.back().rfind("PowerupBought|level=3,isReplayMode=false,replayModeRank=0,puzzleIndex=0,"
                                   "amountUsed=0,paidWithAd=false,freeUse=true,costCurrencyType=",
                                   0));
    EXPECT_NE(std::string::npos, analytics.back().find("powerup=powerup12,correlationID=buy-1,"));
}

TEST_F(ZibGameplayManagerTest, ReplayModeTurnsGravityUpWhenTheSettingSaysSoUntilTheRunEnds) {
    Answer<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive, [] { return true; });
    settings->InvertGravityOnReplayMode = true;
    Start(0, {Model(TwoScrewBoard)});
    // Gravity is global, so the run that turned it must put it back when it stops, or later levels
    // would fall upwards.
    EXPECT_EQ(Vector2(0.0f, 9.8f), Platform::Physics2D::gravity());
    StopEngine();
    EXPECT_EQ(Vector2(0.0f, -9.8f), Platform::Physics2D::gravity());
}

} // namespace
