/*
 * Drives one marker through showing and hiding its reached look, stepping the loop's clock by hand
 * and reading back the look's scale and active flag. The fixture wires the look as a child of the
 * marker's object. Tweens are looked up by the marker itself, and a hide hands back a task that
 * tells whether it ran to its end or was canceled.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarMarker.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/RectTransform.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::SceneObject;
using Platform::UI::RectTransform;
using ZiBPlatform::UI::Utils::ProgressBarMarker;

class ProgressBarMarkerTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        object = SceneObject::Create("Marker");
        object->AddComponent<RectTransform>();
        look = SceneObject::Create("Look", &object->transform())->AddComponent<RectTransform>();
        // Wired before the marker wakes, as a template builder does.
        object->SetActive(false);
        // Added while the object is inactive, so that waking waits for the SetActive(true) below
        // and finds the look already set.
        marker = object->AddComponent<ProgressBarMarker>();
        marker->SetActiveVisual(look);
        object->SetActive(true);
    }
    // A failed ASSERT can leave a test in mid-tween, so leftovers are killed before the loop goes
    // down.
    void TearDown() override {
        Platform::Tweens::KillAll();
        LoopFixture::TearDown();
    }

    float Scale() const { return look->transform().localScale().x; }
    // Reads the look's own flag, which doesn't depend on whether the parent object is active.
    bool Shown() const { return look->gameObject().activeSelf(); }

    std::shared_ptr<SceneObject> object;
    std::shared_ptr<RectTransform> look;
    std::shared_ptr<ProgressBarMarker> marker;
};

TEST_F(ProgressBarMarkerTest, TheReachedLookIsHiddenWhenMade) {
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(marker->IsActivated());
}

TEST_F(ProgressBarMarkerTest, ActivatingWithoutAnimationShowsAtOnce) {
    marker->ActivateMarker(false);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(1.0f, Scale());
    EXPECT_FALSE(Platform::Tweens::IsTweening(marker.get()));
}

TEST_F(ProgressBarMarkerTest, ActivatingWithAnimationPopsFromZero) {
    marker->ActivateMarker(true);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(0.0f, Scale());
    AdvanceSeconds(ProgressBarMarker::PopSeconds * 0.7);
    EXPECT_GT(Scale(), 1.0f); // out-back overshoots before it settles
    // Adds up to 1.7 times PopSeconds, well past the end of the pop.
    AdvanceSeconds(ProgressBarMarker::PopSeconds);
    EXPECT_FLOAT_EQ(1.0f, Scale());

    // Already shown: nothing happens, the pop does not start again.
    marker->ActivateMarker(true);
    EXPECT_FLOAT_EQ(1.0f, Scale());
    EXPECT_FALSE(Platform::Tweens::IsTweening(marker.get()));
}

TEST_F(ProgressBarMarkerTest, DeactivatingWithAnimationShrinksThenHides) {
    marker->ActivateMarker(false);
    auto hide = marker->DeactivateMarker(true);
    EXPECT_FALSE(hide.IsCompleted());
    // An in-back ease first moves away from its target, so the scale rises above 1 before it
    // falls; the sample is taken late enough to be past that.
    AdvanceSeconds(ProgressBarMarker::PopSeconds * 0.8);
    EXPECT_TRUE(Shown());
    EXPECT_LT(Scale(), 1.0f); // past the in-back's first swell
    EXPECT_GT(Scale(), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return hide.IsCompleted(); }));
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_FALSE(Shown());
}

// Covers two shortcuts: a look that is already hidden has nothing to animate even when animation
// is asked for, and a shown one is hidden within the call. Both tasks are complete without a frame
// being run.
TEST_F(ProgressBarMarkerTest, DeactivatingWithoutAnimationOrWhenHiddenEndsAtOnce) {
    auto hidden = marker->DeactivateMarker(true);
    EXPECT_TRUE(hidden.IsCompletedSuccessfully());
    marker->ActivateMarker(false);
    auto now = marker->DeactivateMarker(false);
    EXPECT_TRUE(now.IsCompletedSuccessfully());
    EXPECT_FALSE(Shown());
}

TEST_F(ProgressBarMarkerTest, DisablingKillsThePopWhereItIs) {
    marker->ActivateMarker(true);
    // Must land on the rise, before the scale first crosses 1. The two ASSERTs stop the test if a
    // change to PopSeconds moves this moment elsewhere.
    AdvanceSeconds(0.1);
    float reached = Scale();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);
    marker->SetEnabled(false);
    EXPECT_FALSE(Platform::Tweens::IsTweening(marker.get()));
    AdvanceSeconds(ProgressBarMarker::PopSeconds);
    EXPECT_FLOAT_EQ(reached, Scale()); // killed, not completed
}

TEST_F(ProgressBarMarkerTest, DisablingCancelsAHide) {
    marker->ActivateMarker(false);
    auto hide = marker->DeactivateMarker(true);
    AdvanceSeconds(ProgressBarMarker::PopSeconds * 0.8);
    // Goes through the parent object, not SetEnabled, and while the shrink is still running, so
    // the task ends as canceled and the step that hides the look is never reached.
    object->SetActive(false);
    EXPECT_TRUE(hide.IsCanceled());
    object->SetActive(true);
    EXPECT_TRUE(Shown()); // the look stays, at the scale it reached
    EXPECT_LT(Scale(), 1.0f);
}

} // namespace
