/*
 * Checks a progress bar whose markers stand along a curve and whose fill is animated between them.
 * SetupProgressBar takes the marker count, the progress, the previous progress, a duration and a
 * delay; it makes or reuses the markers, shows the previous state and returns a task that waits,
 * runs the fill and then pops in the reached marker. A previous progress of -1 shows the new state
 * at once. The tests step the clock and compare task, fill value and lit markers through success,
 * failure and cancellation. Tweens are shared between tests, so the teardown kills them.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarCurvy.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/Time.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/AnimationCurve.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarMarker.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::LogType;
using Platform::SceneObject;
using Platform::UI::Image;
using Platform::UI::RectTransform;
using ZiBPlatform::UI::Utils::ProgressBarCurvy;
using ZiBPlatform::UI::Utils::ProgressBarMarker;

// The container is 400 x 100 around its centre: its rectangle starts at (-200, -50).
constexpr float kLeft = -200.0f;
// Together with the left edge these turn a marker's share of the container, 0 to 1 on each axis,
// into its local position.
constexpr float kBottom = -50.0f;
constexpr float kWidth = 400.0f;
constexpr float kHeight = 100.0f;

// A curved bar as a template wires it: a fill image, a marker container and marker templates kept active
// under an inactive holder, each with a reached look named after it.
class ProgressBarCurvyTest : public TestSupport::LoopFixture {
protected:
    void TearDown() override {
        Platform::Tweens::KillAll();
        LoopFixture::TearDown();
    }

    // The start and goal templates are optional, to test what takes their place; the progress
    // template is set in each case. The parts are also kept in the fixture, so that tests can
    // compare the container and the fill image with what the bar reports.
    std::shared_ptr<ProgressBarCurvy> MakeBar(bool withStart = true, bool withGoal = true) {
        root = SceneObject::Create("Bar");
        root->AddComponent<RectTransform>();
        fill = SceneObject::Create("Fill", &root->transform())->AddComponent<Image>();
        auto containerObject = SceneObject::Create("Markers", &root->transform());
        container = containerObject->AddComponent<RectTransform>();
        container->SetSizeDelta({kWidth, kHeight});
        holder = SceneObject::Create("Templates", &root->transform());
        // Switched off here, before any template is put under it, so the templates do not take
        // part in the scene themselves.
        holder->SetActive(false);

        auto bar = root->AddComponent<ProgressBarCurvy>();
        bar->SetProgressFillImage(fill);
        bar->SetMarkerContainer(container);
        // Below 0 at the left end and above 1 at the right one: heights are clamped to the container.
        bar->SetProgressBarShape(Platform::AnimationCurve::Linear(0, -0.5f, 1, 1.5f));
        bar->SetProgressMarker(MakeTemplate("Progress"));
        if (withStart) {
            bar->SetStartMarker(MakeTemplate("Start"));
        }
        if (withGoal) {
            bar->SetGoalMarker(MakeTemplate("Goal"));
        }
        // Called last, when the bar has its image, container, shape and templates.
        bar->OnValidate();
        return bar;
    }

    // The look is a child named after the kind. A copy keeps that child's name, so a marker that
    // has been renamed can still be traced to the template it came from.
    std::shared_ptr<ProgressBarMarker> MakeTemplate(const std::string& kind) {
        auto object = SceneObject::Create(kind, &holder->transform());
        object->AddComponent<RectTransform>();
        auto look = SceneObject::Create(kind + "Look", &object->transform())->AddComponent<RectTransform>();
        auto marker = object->AddComponent<ProgressBarMarker>();
        marker->SetActiveVisual(look);
        return marker;
    }

    // One flag per marker in the bar's own order, so a single comparison covers the whole state
    // and also catches a wrong number of markers.
    static std::vector<bool> Lit(const ProgressBarCurvy& bar) {
        std::vector<bool> lit;
        for (const auto& marker : bar.Markers()) {
            lit.push_back(marker->IsActivated());
        }
        return lit;
    }

    // One axis stands for the whole scale. A pop can be followed through it: close to 0 when it
    // starts and 1 when it is over.
    static float LookScale(const ProgressBarMarker& marker) {
        return marker.ActiveVisual()->transform().localScale().x;
    }

    std::shared_ptr<SceneObject> root;
    std::shared_ptr<SceneObject> holder;
    std::shared_ptr<Image> fill;
    std::shared_ptr<RectTransform> container;
};

// names, kinds and positions run in parallel, with one entry for each expected marker.
struct LayoutCase {
    const char* name;
    int markers;
    bool withStart;
    bool withGoal;
    std::vector<std::string> names;
    std::vector<std::string> kinds; // which template each marker was copied from
    std::vector<float> positions;
};

class CurvyMarkerLayout : public ProgressBarCurvyTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CurvyMarkerLayout, MarkersAreNamedAndSpreadAlongTheShape) {
    const auto& c = GetParam();
    auto bar = MakeBar(c.withStart, c.withGoal);
    // Progress 0 with a previous of -1 places the markers without lighting one or starting an
    // animation, so the task is already complete on return.
    auto setup = bar->SetupProgressBar(c.markers, 0, -1, 1.0f, 0.0f);
    ASSERT_TRUE(setup.IsCompletedSuccessfully());

    ASSERT_EQ(c.names.size(), bar->Markers().size());
    ASSERT_EQ(c.positions.size(), bar->MarkersPosX().size());
    // Counts the container's children as well as the bar's list, so a marker made but not recorded
    // would show.
    ASSERT_EQ(c.names.size(), container->transform().childCount());
    for (std::size_t i = 0; i < c.names.size(); ++i) {
        SCOPED_TRACE(c.names[i]);
        const auto& marker = bar->Markers()[i];
        EXPECT_EQ(c.names[i], marker->gameObject().name());
        EXPECT_EQ(c.kinds[i] + "Look", marker->ActiveVisual()->gameObject().name());
        EXPECT_EQ(&container->transform(), marker->transform().parent());
        EXPECT_FALSE(marker->IsActivated()); // made with the reached look hidden
        float t = c.positions[i];
        EXPECT_FLOAT_EQ(t, bar->MarkersPosX()[i]);
        // The shape rises from -0.5 to 1.5, so the height is -0.5 + 2t, held to 0..1. At t = 0.25
        // that is 0 and the marker sits at (-100, -50); at 0.5 it sits at (0, 0); at 0.75 the
        // height is 1 and the marker sits at (100, 50).
        float h = std::min(1.0f, std::max(0.0f, -0.5f + 2.0f * t));
        auto at = marker->transform().localPosition();
        EXPECT_NEAR(kLeft + kWidth * t, at.x, 1e-3f);
        EXPECT_NEAR(kBottom + kHeight * h, at.y, 1e-3f);
        EXPECT_FLOAT_EQ(0.0f, at.z);
    }
}

// Positions are i / (count - 1), so five markers step by 0.25. The start template takes the first
// place and the goal template the last; the progress template fills the others and stands in for
// either one that is not set. With a goal template the last marker is called marker_goal instead
// of being numbered. A lone marker is first and last at once, and there the start template wins.
INSTANTIATE_TEST_SUITE_P(
    ProgressBarCurvy, CurvyMarkerLayout,
    ::testing::Values(LayoutCase{"StartAndGoal",
                                 5,
                                 true,
                                 true,
                                 {"marker_0", "marker_1", "marker_2", "marker_3", "marker_goal"},
                                 {"Start", "Progress", "Progress", "Progress", "Goal"},
                                 {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
                      LayoutCase{"ProgressOnly",
                                 4,
                                 false,
                                 false,
                                 {"marker_0", "marker_1", "marker_2", "marker_3"},
                                 {"Progress", "Progress", "Progress", "Progress"},
                                 {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}},
                      LayoutCase{"GoalOnly",
                                 3,
                                 false,
                                 true,
                                 {"marker_0", "marker_1", "marker_goal"},
                                 {"Progress", "Progress", "Goal"},
                                 {0.0f, 0.5f, 1.0f}},
                      LayoutCase{"TwoWithStartAndGoal",
                                 2,
                                 true,
                                 true,
                                 {"marker_0", "marker_goal"},
                                 {"Start", "Goal"},
                                 {0.0f, 1.0f}},
                      // One marker has no spacing; it sits at the left edge rather than nowhere.
                      LayoutCase{"OneMarker", 1, true, true, {"marker_0"}, {"Start"}, {0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fill value is the place of the last reached marker, (amount - 1) / (5 - 1): an amount of 2
// gives 0.25 and 3 gives 0.5. The AtOnce fields hold right after the call, the AtEnd fields once
// the task is complete.
struct SetupCase {
    const char* name;
    int prevAmount;
    int progressAmount;
    bool waits; // the task runs on through the delay
    std::vector<bool> litAtOnce;
    float valueAtOnce;
    bool fillRuns; // a fill tween moves the value after the delay
    std::vector<bool> litAtEnd;
    float valueAtEnd;
};

class CurvySetup : public ProgressBarCurvyTest, public ::testing::WithParamInterface<SetupCase> {};

constexpr float kDuration = 0.5f;
constexpr float kDelay = 0.2f;

TEST_P(CurvySetup, ShowsThenAnimatesToTheProgress) {
    const auto& c = GetParam();
    auto bar = MakeBar();
    auto setup = bar->SetupProgressBar(5, c.progressAmount, c.prevAmount, kDuration, kDelay);
    // The state before the animation must be on show when the call returns, before a single frame
    // has run.
    EXPECT_EQ(c.litAtOnce, Lit(*bar));
    EXPECT_FLOAT_EQ(c.valueAtOnce, bar->Value());
    EXPECT_FLOAT_EQ(c.valueAtOnce, fill->fillAmount());

    if (!c.waits) {
        EXPECT_TRUE(setup.IsCompletedSuccessfully()); // nothing is animated
        EXPECT_EQ(0, Platform::Tweens::ActiveCount());
    } else {
        // Stops at 0.15 s, just inside the delay.
        AdvanceSeconds(kDelay - 0.05);
        EXPECT_FALSE(setup.IsCompleted());
        EXPECT_EQ(c.litAtOnce, Lit(*bar)); // the delay holds everything
        EXPECT_FLOAT_EQ(c.valueAtOnce, bar->Value());
        // Brings the clock to 0.15 + 0.05 + 0.25 = 0.45 s, halfway through the fill, so the value
        // must lie strictly between its two ends.
        AdvanceSeconds(0.05 + kDuration / 2);
        if (c.fillRuns) {
            EXPECT_GT(bar->Value(), c.valueAtOnce);
            EXPECT_LT(bar->Value(), c.valueAtEnd);
            EXPECT_EQ(c.litAtOnce, Lit(*bar)); // the marker pops in once the fill reaches it
        }
        ASSERT_TRUE(RunUntil([&] { return setup.IsCompleted(); }));
        EXPECT_TRUE(setup.IsCompletedSuccessfully());
    }
    EXPECT_EQ(c.litAtEnd, Lit(*bar));
    EXPECT_FLOAT_EQ(c.valueAtEnd, bar->Value());
    EXPECT_FLOAT_EQ(c.valueAtEnd, fill->fillAmount());
    EXPECT_TRUE(Log().Records(LogType::Error).empty()) << Log().Dump();
}

// SecondToThird is the case with a fill. Going from 0 to 1 waits out the delay but has nothing to
// fill, because the first marker stands at 0, so the marker just pops in. An amount past the last
// marker, 9 of 5, lights all five and leaves the value at 0.
INSTANTIATE_TEST_SUITE_P(ProgressBarCurvy, CurvySetup,
                         ::testing::Values(SetupCase{"ShownAtOnce",
                                                     -1,
                                                     3,
                                                     false,
                                                     {true, true, true, false, false},
                                                     0.5f,
                                                     false,
                                                     {true, true, true, false, false},
                                                     0.5f},
                                           SetupCase{"AllShownPastTheLast",
                                                     -1,
                                                     9,
                                                     false,
                                                     {true, true, true, true, true},
                                                     0.0f,
                                                     false,
                                                     {true, true, true, true, true},
                                                     0.0f},
                                           SetupCase{"SecondToThird",
                                                     2,
                                                     3,
                                                     true,
                                                     {true, true, false, false, false},
                                                     0.25f,
                                                     true,
                                                     {true, true, true, false, false},
                                                     0.5f},
                                           SetupCase{"FirstMarkerPopsInWithoutFill",
                                                     0,
                                                     1,
                                                     true,
                                                     {false, false, false, false, false},
                                                     0.0f,
                                                     false,
                                                     {true, false, false, false, false},
                                                     0.0f},
                                           SetupCase{"NoProgressNothingHappens",
                                                     0,
                                                     0,
                                                     false,
                                                     {false, false, false, false, false},
                                                     0.0f,
                                                     false,
                                                     {false, false, false, false, false},
                                                     0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressBarCurvyTest, TheReachedMarkerPopsInAfterTheFill) {
    auto bar = MakeBar();
    auto setup = bar->SetupProgressBar(5, 3, 2, kDuration, kDelay);
    ASSERT_TRUE(RunUntil([&] { return setup.IsCompleted(); }));
    const auto& third = *bar->Markers()[2];
    EXPECT_TRUE(third.IsActivated());
    // The task completes when the pop starts, not when it ends, so a caller that awaits it still
    // sees a small marker.
    EXPECT_LT(LookScale(third), 0.5f); // just started from 0
    // The pop is registered under the marker's address, while the fill runs under the bar's own,
    // so the two can be looked up and stopped separately.
    EXPECT_TRUE(Platform::Tweens::IsTweening(&third));
    AdvanceSeconds(ProgressBarMarker::PopSeconds + 0.05);
    EXPECT_FLOAT_EQ(1.0f, LookScale(third));
    // The second marker belongs to the previous state, which is shown without a pop.
    EXPECT_FLOAT_EQ(1.0f, LookScale(*bar->Markers()[1])); // lit without animation
}

TEST_F(ProgressBarCurvyTest, TheDelayIsGameTime) {
    auto bar = MakeBar();
    Platform::Time::SetTimeScale(0.5f);
    auto setup = bar->SetupProgressBar(5, 1, 0, kDuration, kDelay);
    // At half speed, 0.25 s of clock is 0.125 s of game time, short of the 0.2 s delay. The next
    // step brings 0.45 s of clock, which is 0.225 s of game time and past it.
    AdvanceSeconds(kDelay + 0.05);
    EXPECT_FALSE(bar->Markers()[0]->IsActivated());
    AdvanceSeconds(kDelay);
    EXPECT_TRUE(bar->Markers()[0]->IsActivated());
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    // The time scale is shared with other tests and must go back to 1. The checks above are
    // EXPECTs, which carry on after a failure; an ASSERT would leave the test before this line.
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(ProgressBarCurvyTest, ProgressWithoutAMarkerLogsAndLeavesTheBar) {
    auto bar = MakeBar();
    // Progress 7 stands for marker index 6, and five markers end at index 4. The bar keeps the
    // previous state of 2, with two markers lit and a value of 0.25, and no tween is started.
    auto setup = bar->SetupProgressBar(5, 7, 2, kDuration, kDelay);
    EXPECT_TRUE(setup.IsCompletedSuccessfully()); // logged before the delay, and done
    EXPECT_TRUE(Log().Contains(LogType::Error, "Index out of range 6")) << Log().Dump();
    AdvanceSeconds(kDelay + kDuration + 0.1);
    EXPECT_FLOAT_EQ(0.25f, bar->Value());
    EXPECT_EQ((std::vector<bool>{true, true, false, false, false}), Lit(*bar));
    EXPECT_EQ(0, Platform::Tweens::ActiveCount());
}

TEST_F(ProgressBarCurvyTest, AFillFromNoMarkerFailsTheTask) {
    auto bar = MakeBar();
    // The fill would have to set out from the marker of the previous progress, and for 0 there is
    // none. Going from 0 to 1 gets by because it needs no fill; going to 2 does, so the task
    // faults and no marker is lit.
    auto setup = bar->SetupProgressBar(5, 2, 0, kDuration, kDelay);
    ASSERT_TRUE(RunUntil([&] { return setup.IsCompleted(); }));
    EXPECT_TRUE(setup.IsFaulted());
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false}), Lit(*bar));
    EXPECT_TRUE(Log().Records(LogType::Error).empty()) << Log().Dump(); // the caller has the failure
}

TEST_F(ProgressBarCurvyTest, AMissingMarkerTemplateFailsTheTask) {
    auto bar = MakeBar(false, false);
    // With the start and goal templates left out as well, there is nothing to copy for the first
    // marker. The task is already faulted when the call returns, and the list stays empty.
    bar->SetProgressMarker(nullptr);
    auto setup = bar->SetupProgressBar(3, 1, -1, kDuration, kDelay);
    EXPECT_TRUE(setup.IsFaulted());
    EXPECT_TRUE(bar->Markers().empty());
}

TEST_F(ProgressBarCurvyTest, ASecondSetUpWithTheSameCountReusesTheMarkers) {
    auto bar = MakeBar();
    auto first = bar->SetupProgressBar(5, 1, -1, kDuration, kDelay);
    // This is a copy of the list, so the later comparison sets the old pointers against the new
    // ones. Equality means the very same markers, not merely as many.
    auto markers = bar->Markers();
    auto second = bar->SetupProgressBar(5, 3, -1, kDuration, kDelay);
    EXPECT_EQ(markers, bar->Markers());
    EXPECT_EQ(5u, container->transform().childCount());
    EXPECT_EQ((std::vector<bool>{true, true, true, false, false}), Lit(*bar));
    EXPECT_FLOAT_EQ(0.5f, bar->Value());

    // A lower progress takes no reached look back.
    auto third = bar->SetupProgressBar(5, 1, -1, kDuration, kDelay);
    EXPECT_EQ((std::vector<bool>{true, true, true, false, false}), Lit(*bar));
    // The fill does follow the progress down, to (1 - 1) / 4 = 0, although three markers stay lit.
    EXPECT_FLOAT_EQ(0.0f, bar->Value());

    // Another count makes new markers; the earlier ones stay in the container.
    auto fourth = bar->SetupProgressBar(3, 0, -1, kDuration, kDelay);
    EXPECT_EQ(3u, bar->Markers().size());
    // Three new markers plus the five from before; the bar's list holds the new ones alone.
    EXPECT_EQ(8u, container->transform().childCount());
}

TEST_F(ProgressBarCurvyTest, CompleteVisualsPopTheLastMarker) {
    auto bar = MakeBar();
    // No marker has been made yet, so there is no last one to pop. The call has to log this and
    // return without making a marker.
    bar->SetCompleteVisuals();
    EXPECT_TRUE(Log().Contains(LogType::Error, "Caught Error")) << Log().Dump();
    EXPECT_TRUE(bar->Markers().empty());
    EXPECT_EQ(0u, container->transform().childCount());
    // Drops the expected error, so the check at the end of the test sees just what the second call
    // logs.
    Log().Clear();

    auto setup = bar->SetupProgressBar(4, 1, -1, kDuration, kDelay);
    bar->SetCompleteVisuals();
    // The last marker is lit out of turn: the second and third stay dark, because the call does
    // not fill the gap up to it.
    EXPECT_EQ((std::vector<bool>{true, false, false, true}), Lit(*bar));
    EXPECT_TRUE(Platform::Tweens::IsTweening(bar->Markers()[3].get()));
    EXPECT_TRUE(Log().Records(LogType::Error).empty()) << Log().Dump();
}

TEST_F(ProgressBarCurvyTest, DisablingStopsTheFillWhereItIs) {
    auto bar = MakeBar();
    auto setup = bar->SetupProgressBar(5, 3, 2, kDuration, kDelay);
    // Halfway through the fill from 0.25 to 0.5. The asserts below make sure it is really under
    // way, since disabling a bar at rest would prove nothing.
    AdvanceSeconds(kDelay + kDuration / 2);
    float reached = bar->Value();
    ASSERT_GT(reached, 0.25f);
    ASSERT_LT(reached, 0.5f);

    bar->SetEnabled(false);
    // Checked without running a frame: the cancellation has to happen inside the call that
    // disables the bar.
    EXPECT_TRUE(setup.IsCanceled());
    EXPECT_FLOAT_EQ(reached, bar->Value()); // killed, not completed
    EXPECT_FALSE(Platform::Tweens::IsTweening(bar.get()));
    // The fill had 0.25 s left, so a tween that survived would have reached 0.5 by now and lit the
    // third marker.
    AdvanceSeconds(kDuration);
    EXPECT_FLOAT_EQ(reached, bar->Value());
    EXPECT_FALSE(bar->Markers()[2]->IsActivated());
}

TEST_F(ProgressBarCurvyTest, DisablingDuringTheDelayCancelsTheFill) {
    auto bar = MakeBar();
    auto setup = bar->SetupProgressBar(5, 3, 2, kDuration, kDelay);
    // Lets the wait get started while the delay is still running, so it is the wait that is
    // interrupted and not the fill.
    RunFrames(2);
    // Off and on again with no frame in between. The bar is enabled when the wait next looks, so
    // the enabled state alone cannot tell it to stop; the interruption itself has to be
    // remembered.
    bar->SetEnabled(false);
    bar->SetEnabled(true);
    RunFrames(1); // the wait notices at its next check
    EXPECT_TRUE(setup.IsCanceled());
    AdvanceSeconds(kDelay + kDuration + 0.1);
    EXPECT_FLOAT_EQ(0.25f, bar->Value());
    EXPECT_FALSE(bar->Markers()[2]->IsActivated());

    // A fresh set-up on the enabled bar animates again.
    auto again = bar->SetupProgressBar(5, 3, 2, kDuration, kDelay);
    ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }));
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(0.5f, bar->Value());
}

TEST_F(ProgressBarCurvyTest, DestroyingTheBarEndsItsFill) {
    auto bar = MakeBar();
    auto setup = bar->SetupProgressBar(5, 3, 2, kDuration, kDelay);
    AdvanceSeconds(kDelay + kDuration / 2);
    Platform::Destroy(*root);
    // The frame lets the destruction take effect. The test still holds a pointer to the bar, so
    // the fill must end through the destruction itself and not through the last reference going
    // away.
    RunFrames(1);
    EXPECT_TRUE(setup.IsCanceled());
    EXPECT_EQ(0, Platform::Tweens::ActiveCount());
}

TEST_F(ProgressBarCurvyTest, ACopyHasItsOwnMarkers) {
    auto bar = MakeBar();
    auto setup = bar->SetupProgressBar(3, 2, -1, kDuration, kDelay);
    // Copied after its set-up, so the copy already has three markers, and its list must point to
    // those and not to the ones of the source.
    auto copy = Platform::Instantiate(*root);
    auto copied = copy->GetComponent<ProgressBarCurvy>();
    ASSERT_EQ(3u, copied->Markers().size());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(bar->Markers()[i], copied->Markers()[i]);
        // A marker's parent is the container and the container's parent is the bar's root, so this
        // leads to the copy when the list holds its own children.
        EXPECT_EQ(copy.get(), &copied->Markers()[i]->transform().parent()->parent()->gameObject());
    }
    // Moves the copy from 2 to 3 of three markers, so its value becomes (3 - 1) / 2 = 1. The
    // source must keep two lit markers and (2 - 1) / 2 = 0.5; a shared marker or fill image would
    // change it as well.
    auto more = copied->SetupProgressBar(3, 3, -1, kDuration, kDelay);
    EXPECT_EQ((std::vector<bool>{true, true, true}), Lit(*copied));
    EXPECT_EQ((std::vector<bool>{true, true, false}), Lit(*bar));
    EXPECT_FLOAT_EQ(0.5f, bar->Value());
    EXPECT_FLOAT_EQ(1.0f, copied->Value());
}

} // namespace
