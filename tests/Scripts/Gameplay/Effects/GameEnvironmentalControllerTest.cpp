/*
 * Checks how the controller decides which effects run, when it lets them act, and what it reports
 * about them. The schedule tests change the level, mode and settings that the fixture answers
 * with, then compare the announced events, the running flags and the modifier name. The timing
 * test swaps the real effects for counting ones, so that actions can be counted against frames
 * without wind or boulders. An effect becomes enabled either through the level schedule or because
 * the board lists it, and the tests keep those two routes apart by choosing levels that schedule
 * nothing.
 */
#include "Scripts/Gameplay/Effects/GameEnvironmentalController.h"
#include "Scripts/Gameplay/Effects/EffectsFixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace EffectsTests;

namespace {

class GameEnvironmentalControllerTest : public EffectsFixture {};

// An effect of a name and cooldown of its own that runs when the board lists it, and counts its actions.
class CountingEffect : public EnvironmentalEffect {
public:
    // The cooldown goes into the base class's default, which StartAll is expected to turn into the
    // current cooldown.
    CountingEffect(EffectNames name, float cooldown) : _name(name) { _defaultCooldown = cooldown; }
    EffectNames Effect() const override { return _name; }
    // Takes over the forced flag and ignores the schedule, so whether it is enabled depends on the
    // board's list alone, whatever level the fixture answers.
    void CheckIfFeatureEnabled(bool forceEnable) override { _enabled = forceEnable; }
    void PerformAction() override { ++actions; }
    int actions = 0;

private:
    EffectNames _name;
};

// One row of the schedule table: the inputs first, then the two expected results. The defaults let
// a row name only what matters to it. Designated initializers must follow the declaration order,
// so moving a field here breaks the rows that use it.
struct ScheduleCase {
    const char* name;
    int currentLevel;
    bool travel = true;
    bool replay = false;
    int replayLevel = 0;
    std::vector<EffectNames> listed = {};
    std::function<void(Settings&)> tune = nullptr;
    bool wind = false;
    bool earthquake = false;
};

} // namespace

TEST_F(GameEnvironmentalControllerTest, TheScheduleAndTheBoardListPickTheEffectsOfEachLevel) {
    // The expected results fit a level index, the current level minus one, taken modulo ten and
    // compared with 4 for wind and 8 for the earthquake. Level 15 gives 14, then 4, so wind; level
    // 19 gives 18, then 8, so the earthquake; level 10 gives 9 and matches neither. The C++
    // remainder keeps the sign, so replay level -6 stays -6.
    const std::vector<ScheduleCase> cases = {
        {.name = "level 5 has wind", .currentLevel = 5, .wind = true},
        {.name = "level 15 has wind", .currentLevel = 15, .wind = true},
        {.name = "level 9 has the earthquake", .currentLevel = 9, .earthquake = true},
        {.name = "level 19 has the earthquake", .currentLevel = 19, .earthquake = true},
        {.name = "level 10 has neither", .currentLevel = 10},
        {.name = "level 1 has neither", .currentLevel = 1},
        {.name = "no level answered has neither", .currentLevel = 0},
        {.name = "outside travel play nothing is scheduled", .currentLevel = 5, .travel = false},
        {.name = "the wind switch off",
         .currentLevel = 5,
         .tune = [](Settings& s) { s.WindEnabled = false; }},
        {.name = "the earthquake switch off",
         .currentLevel = 9,
         .tune = [](Settings& s) { s.EarthquakeEnabled = false; }},
        {.name = "limited to replay mode, not replaying",
         .currentLevel = 5,
         .tune = [](Settings& s) { s.EnviromentModifiersLimitedToReplayMode = true; }},
        {.name = "limited to replay mode, replaying level index 4",
         .currentLevel = 1,
         .replay = true,
         .replayLevel = 4,
         .tune = [](Settings& s) { s.EnviromentModifiersLimitedToReplayMode = true; },
         .wind = true},
        {.name = "replay mode takes its level without the minus one",
         .currentLevel = 5,
         .replay = true,
         .replayLevel = 5},
        {.name = "replay mode ignores the start-after level",
         .currentLevel = 1,
         .replay = true,
         .replayLevel = 8,
         .tune = [](Settings& s) { s.EarthquakeStartAfterLevel = 50; },
         .earthquake = true},
        {.name = "a level index below the start-after level",
         .currentLevel = 5,
         .tune = [](Settings& s) { s.WindStartAfterLevel = 5; }},
        {.name = "a level index at the start-after level",
         .currentLevel = 5,
         .tune = [](Settings& s) { s.WindStartAfterLevel = 4; },
         .wind = true},
        {.name = "a cycle of 0 compares the level index itself",
         .currentLevel = 5,
         .tune = [](Settings& s) { s.ShowEnviromentEveryLevel = 0; },
         .wind = true},
        {.name = "a cycle of 0 runs each effect once only",
         .currentLevel = 15,
         .tune = [](Settings& s) { s.ShowEnviromentEveryLevel = 0; }},
        {.name = "a cycle of -1 puts every level at 0",
         .currentLevel = 14,
         .tune =
             [](Settings& s) {
                 // Any whole number modulo -1 is 0, so index 13 becomes 0. Wind is moved to 0 to
                 // match it, while the earthquake still waits for 8 and stays off.
                 s.ShowEnviromentEveryLevel = -1;
                 s.WindShowEveryXLevel = 0;
             },
         .wind = true},
        {.name = "a negative replay level keeps its sign",
         .currentLevel = 1,
         .replay = true,
         .replayLevel = -6,
         .tune = [](Settings& s) { s.WindShowEveryXLevel = -6; },
         .wind = true},
        {.name = "a board listing the wind gets it on any level and mode",
         .currentLevel = 10,
         .travel = false,
         .listed = {EffectNames::Wind},
         .tune = [](Settings& s) { s.EnviromentModifiersLimitedToReplayMode = true; },
         .wind = true},
        {.name = "a board listing the wind with its switch off",
         .currentLevel = 10,
         .listed = {EffectNames::Wind},
         .tune = [](Settings& s) { s.WindEnabled = false; }},
        {.name = "a board listing the earthquake on a wind level gets both",
         .currentLevel = 5,
         .listed = {EffectNames::Earthquake},
         .wind = true,
         .earthquake = true},
        {.name = "a board listing both",
         .currentLevel = 2,
         .travel = false,
         .listed = {EffectNames::Earthquake, EffectNames::Wind},
         .wind = true,
         .earthquake = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new settings object for each row keeps one row's tuning out of the next. It has to be
        // in place before MakeController, which passes the pointer on.
        settings = std::make_shared<Settings>();
        // Rows that tune nothing leave the function empty, and calling it would throw.
        if (c.tune) {
            c.tune(*settings);
        }
        currentLevel = c.currentLevel;
        travelGameplay = c.travel;
        replayMode = c.replay;
        replayModeLevel = c.replayLevel;
        // The recorder collects across the whole test, so the previous row's events are dropped
        // before the exact comparison below.
        activeEvents.clear();
        MakeController();
        const auto board = ModelListing(c.listed);

        controller->StartAll(board);

        // An event is expected for both effects in the order they were added, also for one that
        // stays off, which is announced with false.
        EXPECT_EQ((std::vector<std::pair<EffectNames, bool>>{{EffectNames::Wind, c.wind},
                                                             {EffectNames::Earthquake, c.earthquake}}),
                  activeEvents);
        EXPECT_EQ(c.wind, wind->Running());
        EXPECT_EQ(c.earthquake, earthquake->Running());
        // An effect that is off comes back as null although it was added, the same answer as for
        // Gravity, which was never added.
        EXPECT_EQ(c.wind ? wind : nullptr, controller->GetEffect(EffectNames::Wind));
        EXPECT_EQ(c.earthquake ? earthquake : nullptr, controller->GetEffect(EffectNames::Earthquake));
        EXPECT_EQ(nullptr, controller->GetEffect(EffectNames::Gravity));
        // Only one name is reported. With both effects on, as at level 5 with a listed earthquake,
        // the wind is the one named.
        const std::string modifier = c.wind ? "Wind" : (c.earthquake ? "Earthquake" : "");
        EXPECT_EQ(modifier, controller->GetActiveEnvironmentalModifier(board));
    }
}

TEST_F(GameEnvironmentalControllerTest, TheActiveModifierIsDecidedAgainForTheBoardAsked) {
    currentLevel = 10;
    MakeController();
    // Level 10 with an empty list enables nothing, so whatever the queries below find was decided
    // by the queries themselves.
    controller->StartAll(ModelListing({}));
    ASSERT_EQ(nullptr, controller->GetEffect(EffectNames::Wind));

    EXPECT_EQ("Earthquake",
              controller->GetActiveEnvironmentalModifier(ModelListing({EffectNames::Earthquake})));
    // Asking for the modifier is not a pure read: it runs the decision again and leaves the effect
    // enabled for the board it was asked about.
    EXPECT_TRUE(earthquake->Enabled());
    currentLevel = 9;
    EXPECT_EQ("Earthquake", controller->GetActiveEnvironmentalModifier(ModelListing({})));
    currentLevel = 5;
    // Both effects qualify here, the wind through level 5 and the earthquake through the list, and
    // the wind is named.
    EXPECT_EQ("Wind", controller->GetActiveEnvironmentalModifier(ModelListing({EffectNames::Earthquake})));
    // Deciding is not starting.
    EXPECT_FALSE(wind->Running());
    EXPECT_FALSE(earthquake->Running());
}

TEST_F(GameEnvironmentalControllerTest, TheBoulderMaximumFollowsTheLevelBandAndABoardForcingKeepsTheLastOne) {
    MakeController();
    // Before any check the maximum is 1, and a forced check leaves it there because forcing does
    // not look up the band.
    EXPECT_EQ(1, earthquake->BouldersToDropAtMost());
    earthquake->CheckIfFeatureEnabled(true);
    EXPECT_EQ(1, earthquake->BouldersToDropAtMost());

    // Four different values, so a result shows which band it came from.
    settings->BouldersAtLevel0 = 5;
    settings->BouldersAtLevel20 = 6;
    settings->BouldersAtLevel50 = 7;
    settings->BouldersAtLevel100 = 8;
    // Current level -> its index's band; the band is set whether or not the level has a quake.
    const std::vector<std::pair<int, int>> bands = {{1, 5},  {20, 5},  {21, 6},  {50, 6},
                                                    {51, 7}, {100, 7}, {101, 8}, {500, 8}};
    // The bands go by index, one below the level: level 20 has index 19 and stays in the first
    // band, level 21 has index 20 and opens the second.
    for (const auto& [level, most] : bands) {
        SCOPED_TRACE(level);
        currentLevel = level;
        earthquake->CheckIfFeatureEnabled(false);
        EXPECT_EQ(most, earthquake->BouldersToDropAtMost());
    }
    // Level 30 sets the maximum to 6. Level 300 lies in the band worth 8, so still reading 6 after
    // the forced check shows that the band was not looked up again.
    currentLevel = 30;
    earthquake->CheckIfFeatureEnabled(false);
    currentLevel = 300;
    earthquake->CheckIfFeatureEnabled(true);
    EXPECT_TRUE(earthquake->Enabled());
    EXPECT_EQ(6, earthquake->BouldersToDropAtMost());
    // A level ruled out before the band step keeps the band too.
    settings->EarthquakeStartAfterLevel = 400;
    // The level is still 300, so its index of 299 is below the start-after level of 400.
    earthquake->CheckIfFeatureEnabled(false);
    EXPECT_EQ(6, earthquake->BouldersToDropAtMost());
}

TEST_F(GameEnvironmentalControllerTest, StartStopAndUpdateFollowTheEnabledAndRunningFlags) {
    // Built by hand so that only the counting effects are registered. The frame driver ticks it
    // all the same, because it reads this member.
    controller = std::make_shared<GameEnvironmentalController>(settings, cancellation.Token());
    auto listed = std::make_shared<CountingEffect>(EffectNames::Gravity, 1.0f);
    auto unlisted = std::make_shared<CountingEffect>(EffectNames::None, 1.0f);
    controller->AddEnvironmentalEffect(listed);
    controller->AddEnvironmentalEffect(unlisted);
    const auto board = ModelListing({EffectNames::Gravity});

    // Nothing started: time counts once, no action.
    AdvanceSeconds(2.0);
    EXPECT_EQ(0, listed->actions);
    EXPECT_NEAR(2.0f, listed->TimePassed(), 0.02f);

    controller->StartAll(board);
    EXPECT_TRUE(listed->Running());
    EXPECT_FALSE(unlisted->Running());
    EXPECT_FLOAT_EQ(1.0f, listed->CooldownTime());
    // The two seconds gathered before the start are discarded; otherwise the first action would
    // come at once.
    EXPECT_FLOAT_EQ(0.0f, listed->TimePassed());
    // Running, the cooldown of 1 s elapses in half a second of play (31 frames), and starts over.
    AdvanceSeconds(0.45);
    EXPECT_EQ(0, listed->actions);
    AdvanceSeconds(0.1);
    EXPECT_EQ(1, listed->actions);
    // While running, the timer gains two seconds per second of play. At 1.85 s in total the
    // cooldown has run out near 0.52, 1.03 and 1.55 s, and the fourth time would be near 2.07 s.
    AdvanceSeconds(1.3);
    EXPECT_EQ(3, listed->actions);
    EXPECT_EQ(0, unlisted->actions);

    controller->StopAll();
    EXPECT_FALSE(listed->Running());
    AdvanceSeconds(3.0);
    EXPECT_EQ(3, listed->actions);

    // The next puzzle starts it over from a fresh timer; a second StartAll announces every effect again.
    activeEvents.clear();
    controller->StartAll(board);
    EXPECT_EQ(2u, activeEvents.size());
    // 0.45 s of play counts as 0.9 s, just under the cooldown. A timer left over from before the
    // stop would already have caused a fourth action.
    AdvanceSeconds(0.45);
    EXPECT_EQ(3, listed->actions);
}

TEST_F(GameEnvironmentalControllerTest, TheBoardsListIsReadAndAMissingEffectCountsAsNotListed) {
    MakeController();
    const auto board = ModelListing({EffectNames::Earthquake});
    EXPECT_FALSE(GameEnvironmentalController::IsEffectEnabledOnLevelData(board, wind));
    EXPECT_TRUE(GameEnvironmentalController::IsEffectEnabledOnLevelData(board, earthquake));
    // A null effect does not throw out of the call: it is logged as an exception and answered with
    // false.
    EXPECT_FALSE(GameEnvironmentalController::IsEffectEnabledOnLevelData(board, nullptr));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Exception, "effect"));
}

TEST_F(GameEnvironmentalControllerTest, AddingAnEffectSetsItUpWithTheControllersSettings) {
    // Two different values, neither of them shared, so a mix-up between the effects would show.
    settings->WindCooldownDefault = 7;
    settings->EarthquakeCooldownDefault = 12;
    MakeController();
    // Both effects are listed because the default level 1 would start neither, and the cooldown is
    // checked on started effects.
    controller->StartAll(ModelListing({EffectNames::Wind, EffectNames::Earthquake}));
    EXPECT_FLOAT_EQ(7.0f, wind->CooldownTime());
    EXPECT_FLOAT_EQ(12.0f, earthquake->CooldownTime());
}
