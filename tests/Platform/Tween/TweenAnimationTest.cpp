/*
 * Runs TweenAnimation components on real scene objects, frame by frame. A component only holds
 * settings until its Start, where it builds a tween, announces it to subscribers and plays it if
 * auto-play is on; the tween then writes to its target as frames pass. The tests follow that path
 * for an object made from a template, for a live copy of such an object, and for slides with
 * looping or a lost target. Components are picked by index, so the order in which the template
 * adds them matters.
 */
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Support/LoopFixture.h"

#include <vector>

using namespace Platform;

namespace {

// Registers the template that two of the tests instantiate, and holds the counter its custom tween
// drives.
class TweenAnimationTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        // A badge: its scale grows in after a delay, its glow fades out, and a counter (a kind another
        // layer supplies) runs beside them.
        Templates::Register("Badge", [this](const std::shared_ptr<SceneObject>& root) {
            auto grow = root->AddComponent<TweenAnimation>();
            grow->animationType = TweenAnimationType::LocalScale;
            grow->endValueV3 = {2, 2, 2};
            grow->duration = 0.5f;
            grow->delay = 0.25f;
            grow->easeType = Ease::Linear;

            auto glow = SceneObject::Create("Glow", &root->transform());
            auto sprite = glow->AddComponent<SpriteRenderer>();
            // The component sits on the root while its target is the sprite on the child, so a
            // copy has to find its own child's sprite.
            auto fade = root->AddComponent<TweenAnimation>();
            fade->animationType = TweenAnimationType::Fade;
            fade->target = sprite;
            fade->endValueFloat = 0.0f;
            fade->duration = 0.4f;
            fade->autoPlay = false;

            auto count = root->AddComponent<TweenAnimation>();
            count->animationType = TweenAnimationType::Custom;
            count->duration = 1.0f;
            count->endValueFloat = 10.0f;
            // The lambdas reach the fixture through this, so tweens made here must not run once
            // the fixture is gone.
            count->createTween = [this](TweenAnimation& animation) {
                return Tweens::To<float>(
                    animation, [this] { return counter; }, [this](float v) { counter = v; },
                    animation.endValueFloat, animation.duration);
            };
        });
    }
    // Tweens and templates go first, while the scene and the fixture members they refer to still
    // exist.
    void TearDown() override {
        Tweens::KillAll();
        Templates::Clear();
        LoopFixture::TearDown();
    }

    float counter = 0.0f;
};

TEST_F(TweenAnimationTest, EachAnimationMakesItsTweenWhenItStartsAndRaisesTheEvent) {
    auto badge = Templates::Instantiate("Badge");
    ASSERT_TRUE(badge);
    // Index 0 is the scale, 1 the fade and 2 the counter, in the order the template added them.
    auto animations = badge->GetComponents<TweenAnimation>();
    ASSERT_EQ(3u, animations.size());

    // Subscribed after the template's Awake: the tweens come only at Start.
    std::vector<std::pair<TweenAnimation*, std::shared_ptr<Tween>>> created;
    for (const auto& animation : animations) {
        EXPECT_FALSE(animation->GetTween());
        TweenAnimation* raw = animation.get();
        // The callback keeps a reference to the local list and a raw pointer to the component,
        // which is enough here because the object is destroyed before the test ends.
        animation->SubscribeTweenCreated(Delegate<void(std::shared_ptr<Tween>)>(
            raw, "test",
            [&created, raw](std::shared_ptr<Tween> tween) { created.emplace_back(raw, std::move(tween)); }));
    }
    // The first frame runs Start on all three, fade included: without auto-play its tween is made
    // but left paused.
    RunFrames(1);
    ASSERT_EQ(3u, created.size());
    for (const auto& [animation, tween] : created) {
        EXPECT_EQ(animation->GetTween(), tween);
        EXPECT_EQ(animation, tween->Target()); // found by `Tweens::Kill(&animation)`
        EXPECT_FLOAT_EQ(animation->duration, tween->Duration());
        EXPECT_FLOAT_EQ(animation->delay, tween->Delay());
    }
    auto grow = animations[0]->GetTween();
    auto fade = animations[1]->GetTween();
    EXPECT_TRUE(grow->IsPlaying());
    EXPECT_FALSE(fade->IsPlaying()); // not auto-played

    // Past every end: the scale is done at 0.25 + 0.5 = 0.75 s and the counter at 1.0 s.
    AdvanceSeconds(1.1);
    EXPECT_FLOAT_EQ(2.0f, badge->transform().localScale().x);
    EXPECT_FLOAT_EQ(10.0f, counter);
    EXPECT_TRUE(grow->IsActive()); // kept to be replayed
    EXPECT_TRUE(grow->IsComplete());

    auto sprite = badge->transform().Find("Glow")->gameObject().GetComponent<SpriteRenderer>();
    fade->Play();
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(0.0f, sprite->color().a);

    // Replaying from the start, its delay included; then killed by its animation as the target.
    grow->Restart();
    // Restart puts the start value back at once, without waiting for a frame or for the delay.
    EXPECT_FLOAT_EQ(1.0f, badge->transform().localScale().x);
    AdvanceSeconds(0.5);
    // Of the 0.5 s, 0.25 go to the delay and 0.25 to half of the growth: 1 + 0.5 x (2 - 1) = 1.5.
    // The tolerance allows for whole frames.
    EXPECT_NEAR(1.5f, badge->transform().localScale().x, 0.02f);
    EXPECT_EQ(1, Tweens::Kill(animations[0].get()));
    EXPECT_FALSE(grow->IsActive());

    // Made again: the live one is replaced, killed without completing; the event fires again.
    auto count = animations[2]->GetTween();
    // Cleared so that the list holds only what the next CreateTween announces.
    created.clear();
    auto again = animations[2]->CreateTween();
    EXPECT_FALSE(count->IsActive());
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ(again, created[0].second);

    // Destroying the object ends what it still runs.
    Destroy(badge);
    RunFrames(2);
    EXPECT_FALSE(again->IsActive());
    // The fade had finished but was kept for replay, so it stays active until its object goes.
    EXPECT_FALSE(fade->IsActive());
}

TEST_F(TweenAnimationTest, FromRelativeLoopsAndAMissingTarget) {
    auto object = SceneObject::Create("Button");
    object->transform().SetLocalPosition({0, 0, 0});
    auto slide = object->AddComponent<TweenAnimation>();
    slide->animationType = TweenAnimationType::LocalMove;
    slide->endValueV3 = {1000, 0, 0};
    slide->isFrom = true;
    slide->isRelative = true;
    slide->duration = 0.35f;
    slide->easeType = Ease::OutBack;
    slide->loops = 2;
    slide->loopType = LoopType::Yoyo;
    RunFrames(1); // Start makes it: the button jumps out, then slides in and back out
    ASSERT_TRUE(slide->GetTween());
    // With loops counted, 2 x 0.35 s.
    EXPECT_FLOAT_EQ(0.7f, slide->GetTween()->Duration(true));
    AdvanceSeconds(0.3);
    // Near the end of the first slide. OutBack overshoots its goal, so the position may even be
    // below 0, and only an upper limit is checked.
    EXPECT_LT(object->transform().localPosition().x, 200.0f);
    AdvanceSeconds(0.5);
    // 0.8 s is past both loops. The second yoyo loop runs back to where From had put the button, 0
    // + 1000.
    EXPECT_FLOAT_EQ(1000.0f, object->transform().localPosition().x);

    // A target that is gone makes nothing and says so.
    auto other = SceneObject::Create("Other");
    auto sprite = other->AddComponent<SpriteRenderer>();
    auto fade = object->AddComponent<TweenAnimation>();
    fade->animationType = TweenAnimationType::Fade;
    fade->target = sprite;
    // The component holds its target weakly; this local pointer would otherwise keep the sprite
    // alive after its object is destroyed.
    sprite.reset();
    Destroy(other);
    RunFrames(2);
    EXPECT_FALSE(fade->GetTween());
    EXPECT_TRUE(Log().Contains(LogType::Warning, "no target to animate"));
}

} // namespace

TEST_F(TweenAnimationTest, ACopyMakesItsOwnTweensOnItsOwnTargetsWhenItStarts) {
    auto badge = Templates::Instantiate("Badge");
    RunFrames(1);
    auto originals = badge->GetComponents<TweenAnimation>();
    auto originalGrow = originals[0]->GetTween();
    auto originalFade = originals[1]->GetTween();
    ASSERT_TRUE(originalGrow && originalFade);
    int createdOnOriginal = 0;
    // Subscribed after the original's Start, so the count could only rise if the copy's tweens
    // were announced here.
    originals[0]->SubscribeTweenCreated(Delegate<void(std::shared_ptr<Tween>)>(
        originals[0].get(), "test", [&createdOnOriginal](std::shared_ptr<Tween>) { ++createdOnOriginal; }));
    AdvanceSeconds(0.5);
    // Taken mid-growth, about 1.5, so that the copy is made while the original's tween is running.
    float originalScale = badge->transform().localScale().x;

    auto copy = Instantiate(*badge);
    ASSERT_NE(copy, nullptr) << Log().Dump();
    auto animations = copy->GetComponents<TweenAnimation>();
    ASSERT_EQ(3u, animations.size());
    for (const auto& animation : animations) {
        EXPECT_FALSE(animation->GetTween()) << "made at the copy's Start, not shared";
    }
    auto copiedSprite = copy->transform().Find("Glow")->gameObject().GetComponent<SpriteRenderer>();
    // The reference was moved over to the matching sprite in the copied hierarchy instead of
    // pointing at the original's.
    EXPECT_EQ(animations[1]->target.lock(), copiedSprite);
    EXPECT_FLOAT_EQ(animations[0]->delay, 0.25f);
    EXPECT_FALSE(animations[1]->autoPlay);

    RunFrames(1);
    auto grow = animations[0]->GetTween();
    auto fade = animations[1]->GetTween();
    ASSERT_TRUE(grow && fade);
    EXPECT_NE(grow, originalGrow);
    EXPECT_EQ(grow->Target(), animations[0].get());
    EXPECT_TRUE(originalGrow->IsActive()) << "the original's tween goes on";
    EXPECT_EQ(createdOnOriginal, 0) << "the original's subscribers are not told of the copy's tweens";

    // The copied auto-play setting is off, so the fade needs an explicit start, like the
    // original's.
    fade->Play();
    AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(0.0f, copiedSprite->color().a);
    auto originalSprite = badge->transform().Find("Glow")->gameObject().GetComponent<SpriteRenderer>();
    // The original's fade was never played, so any change here would have come from the copy.
    EXPECT_FLOAT_EQ(1.0f, originalSprite->color().a) << "the original's glow is not the copy's target";
    EXPECT_FLOAT_EQ(2.0f, copy->transform().localScale().x) << "an empty target is the copy's own transform";
    EXPECT_GT(originalScale, 1.0f);
}
