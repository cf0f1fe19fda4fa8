/*
 * Checks how an element shows, hides, fades and scales itself together with the sprites and labels
 * below it. The fixture builds a root with a sprite, an active child with a sprite and a label,
 * and an inactive child with a sprite, so each operation reveals which of them it reaches. Fades
 * and scales are tasks: Run starts one and notes how it ended, and the test advances the loop
 * before looking at the result.
 */
#include "Scripts/Gameplay/FadeableSpriteSceneObject.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Support/LoopFixture.h"

#include <string>

using namespace Platform;
using ZiBPlatform::FadeableSpriteSceneObject;

namespace {

// Adds no behaviour of its own, so what the tests see comes from the base class.
class Element : public FadeableSpriteSceneObject {
public:
    Element() = default;
};

class FadeableSpriteSceneObjectTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        root = SceneObject::Create("Element");
        element = root->AddComponent<Element>();
        own = root->AddComponent<SpriteRenderer>();
        child = SceneObject::Create("Child", &root->transform());
        childSprite = child->AddComponent<SpriteRenderer>();
        label = child->AddComponent<TextLabel>();
        hidden = SceneObject::Create("Hidden", &root->transform());
        hiddenSprite = hidden->AddComponent<SpriteRenderer>();
        // Only the object is inactive; its sprite stays enabled, which lets a test tell the two
        // kinds of hiding apart.
        hidden->SetActive(false);
    }
    void TearDown() override {
        // Tweens are killed before the loop goes, so one that a test left unfinished cannot run
        // on.
        Tweens::KillAll();
        LoopFixture::TearDown();
    }

    // The task is taken by value so that the coroutine owns it while suspended. The outcome is a
    // plain pointer, so the string must outlive the run, and it keeps its old text until the task
    // ends.
    static Task<> Run(Task<> task, std::string* outcome) {
        try {
            co_await task;
            *outcome = "done";
        } catch (const OperationCanceledException&) {
            *outcome = "cancelled";
        }
    }

    std::shared_ptr<SceneObject> root, child, hidden;
    std::shared_ptr<Element> element;
    std::shared_ptr<SpriteRenderer> own, childSprite, hiddenSprite;
    std::shared_ptr<TextLabel> label;
};

TEST_F(FadeableSpriteSceneObjectTest, TransparencyTakesActiveSpritesAndLabelsVisibilityTakesAll) {
    element->SetTransparent();
    EXPECT_FLOAT_EQ(0.0f, own->color().a);
    EXPECT_FLOAT_EQ(0.0f, childSprite->color().a);
    EXPECT_FLOAT_EQ(0.0f, label->color().a);
    EXPECT_FLOAT_EQ(1.0f, hiddenSprite->color().a); // inactive child left alone
    // Only the alpha changes; the colour itself stays as it was.
    EXPECT_FLOAT_EQ(1.0f, own->color().r);

    element->SetInvisible();
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(hiddenSprite->enabled()); // inactive children too
    EXPECT_FALSE(label->enabled());
    element->SetVisible();
    EXPECT_TRUE(hiddenSprite->enabled());
    EXPECT_TRUE(label->enabled());
}

TEST_F(FadeableSpriteSceneObjectTest, FadeUsesItsCacheAndLeavesLabels) {
    std::string outcome;
    Run(element->Fade(0.0f, 0.3f), &outcome).Forget();
    // A child activated after the cache was filled is not faded until a refresh.
    hidden->SetActive(true);
    AdvanceSeconds(0.4);
    EXPECT_EQ("done", outcome);
    EXPECT_FLOAT_EQ(0.0f, own->color().a);
    EXPECT_FLOAT_EQ(0.0f, childSprite->color().a);
    EXPECT_FLOAT_EQ(1.0f, hiddenSprite->color().a);
    EXPECT_FLOAT_EQ(1.0f, label->color().a);

    element->SetOpaque(); // refreshes the cache, now with the activated child
    // Half is used as the target because SetOpaque leaves the sprites at 1, so 0.5 can only come
    // from the fade.
    Run(element->Fade(0.5f, 0.1f), &outcome).Forget();
    AdvanceSeconds(0.2);
    EXPECT_FLOAT_EQ(0.5f, hiddenSprite->color().a);
}

TEST_F(FadeableSpriteSceneObjectTest, ScaleOutThenInAndTheEaseRule) {
    std::string outcome;
    Run(element->Scale(0.0f, 0.2f, 0.0f), &outcome).Forget();
    AdvanceSeconds(0.3);
    EXPECT_EQ("done", outcome);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(label->enabled());

    Run(element->Scale(1.0f, 0.2f, 0.1f), &outcome).Forget();
    // True before any frame has run: the object and its renderers are switched on as soon as the
    // task starts, not when the growth begins.
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(own->enabled());
    AdvanceSeconds(0.35);
    EXPECT_FLOAT_EQ(1.0f, root->transform().localScale().x);

    // Growing past the current x scale overshoots (back out); not growing pulls back first (back in).
    float largest = 0;
    Run(element->Scale(1.2f, 0.5f, 0.0f), &outcome).Forget();
    // Sampled frame by frame because the peak lies between start and end and the final scale does
    // not show it. Forty frames leave some room after the half second.
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        largest = std::max(largest, root->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.2f);
    EXPECT_FLOAT_EQ(1.2f, root->transform().localScale().x);
    // Back to 1 from 1.2: the back-in ease first moves away from the target.
    largest = 0;
    // The peak was set back to zero first, or the earlier overshoot would satisfy the check below
    // by itself.
    Run(element->Scale(1.0f, 0.5f, 0.0f), &outcome).Forget();
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        largest = std::max(largest, root->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.2f);
    EXPECT_FLOAT_EQ(1.0f, root->transform().localScale().x);
}

TEST_F(FadeableSpriteSceneObjectTest, ZeroAndTargetScale) {
    root->transform().SetLocalScale({2, 2, 1});
    element->SetZeroScale(false);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(0.0f, root->transform().localScale().x);
    // The original scale of 2 is remembered although the transform is now at zero.
    EXPECT_FLOAT_EQ(2.0f, element->LocalScaleCache().x);

    root->SetActive(true);
    element->SetTargetScale(0.0f);
    EXPECT_TRUE(root->activeSelf()); // the active flag is not changed
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(label->enabled());
    // The target is a factor on the remembered scale, so 0.5 of 2 gives 1. Being above zero, it
    // also switches the renderers back on.
    element->SetTargetScale(0.5f);
    EXPECT_FLOAT_EQ(1.0f, root->transform().localScale().x);
    EXPECT_TRUE(own->enabled());
}

TEST_F(FadeableSpriteSceneObjectTest, DestroyedMidwayScaleIsCancelledFadeTellsItAsNoErrorAndCompletes) {
    std::string scale, fade;
    Run(element->Scale(0.5f, 1.0f, 0.0f), &scale).Forget();
    Run(element->Fade(0.0f, 1.0f), &fade).Forget();
    AdvanceSeconds(0.2);
    // Both animations last one second and are cut at 0.2 s. Scale passes the cancellation on to
    // its caller, while Fade handles it itself and returns normally, hence the two different
    // outcomes.
    Destroy(*root);
    RunFrames(1);
    EXPECT_EQ("cancelled", scale);
    EXPECT_EQ("done", fade);
    // The cut-short fade is told, but as no error: its object went.
    EXPECT_TRUE(
        Log().Contains(LogType::Info, "An exception occurred while executing Fade animation. Exception: "));
    EXPECT_FALSE(Log().Contains(LogType::Error, "Fade animation"));
}

} // namespace
