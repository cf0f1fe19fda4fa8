/*
 * Plays the splash logo animation on a stepped clock and checks where its images stand at chosen
 * moments, when completion is raised and what ends the sequence early. The fixture builds the view
 * and stores the clock time of every completion; each test calls Play and then uses RunTo to reach
 * a moment. RunTo targets are absolute times, so a test has to visit them in rising order. The
 * last two tests destroy the component or the whole view in mid-play and expect no completion and
 * no active tweens.
 */
#include "Scripts/UIScripts/Screens/Loading/SplashScreenAnim.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace LoadingTests {

using Platform::UI::CanvasGroup;
using Platform::UI::Image;
using ZiBPlatform::UI::SplashScreenAnim;

class SplashScreenAnimTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        view = Platform::SceneObject::Create("SplashScreen");
        view->AddComponent<Platform::UI::RectTransform>();
        anim = SplashScreenAnim::BuildView(view);
        // Storing the time instead of a flag lets the tests check both how often completion was
        // raised and when.
        anim->AnimationCompleted.Subscribe(Platform::Event<>::Handler(
            this, "completed", [this] { completedAt.push_back(Platform::Time::time()); }));
    }
    void TearDown() override {
        // Tweens are reached through static calls and not through the view, so they are stopped
        // here while the images they move still exist.
        Platform::Tweens::KillAll();
        anim.reset();
        view.reset();
        LoopFixture::TearDown();
    }

    // The target is a time on the clock, not a duration. The assertion leaves only this helper
    // when it fails, so the calling test still runs on to its own checks.
    void RunTo(float seconds) {
        ASSERT_TRUE(RunUntil([seconds] { return Platform::Time::time() >= seconds; }, 1000));
    }

    // A CanvasGroup wins over the image's own colour, so elements that fade in either way can
    // share one table column.
    static float Alpha(const std::shared_ptr<Image>& image) {
        auto group = image->GetComponent<CanvasGroup>();
        return group ? group->alpha() : image->color().a;
    }
    static float Scale(const std::shared_ptr<Image>& image) { return image->transform().localScale().y; }
    // Width has its own reader because the flashes stretch sideways only: 1.35 wide at a height of
    // 1.0.
    static float ScaleX(const std::shared_ptr<Image>& image) { return image->transform().localScale().x; }

    std::shared_ptr<Platform::SceneObject> view;
    std::shared_ptr<SplashScreenAnim> anim;
    std::vector<float> completedAt;
};

TEST_F(SplashScreenAnimTest, TheLogoMovesThroughItsTimeline) {
    anim->Play();
    struct Moment {
        float time;
        const char* element;
        std::shared_ptr<Image> image;
        // A plain function pointer is enough because the readers are static and need no fixture
        // object.
        float (*read)(const std::shared_ptr<Image>&);
        float expected;
    };
    // Rows must stay sorted by time. A 0.45 s row placed after a 1.15 s row would be read at 1.15
    // s.
    const std::vector<Moment> moments = {
        // Nothing moves during the opening wait.
        {0.45f, "frame alpha", anim->LogoFrame(), Alpha, 0.0f},
        {0.45f, "frame scale", anim->LogoFrame(), Scale, 0.0f},
        {0.45f, "word alpha", anim->LogoTalvir(), Alpha, 0.0f},
        {0.45f, "small word alpha", anim->LogoGames(), Alpha, 0.0f},
        {0.45f, "flash alpha", anim->LogoTalvirNested(), Alpha, 1.0f},
        {0.45f, "outer ring", anim->LogoFrameNested01(), Scale, 0.0f},
        // Everything has arrived, the flashes have stretched and faded out.
        {1.15f, "frame alpha", anim->LogoFrame(), Alpha, 1.0f},
        {1.15f, "word alpha", anim->LogoTalvir(), Alpha, 1.0f},
        {1.15f, "small word alpha", anim->LogoGames(), Alpha, 1.0f},
        {1.15f, "outer ring", anim->LogoFrameNested01(), Scale, 1.0f},
        {1.15f, "inner ring", anim->LogoFrameNested02(), Scale, 1.0f},
        {1.15f, "flash width", anim->LogoTalvirNested(), ScaleX, 1.35f},
        {1.15f, "flash height", anim->LogoTalvirNested(), Scale, 1.0f},
        {1.15f, "small flash width", anim->LogoGamesNested(), ScaleX, 1.2f},
        {1.15f, "flash alpha", anim->LogoTalvirNested(), Alpha, 0.0f},
        {1.15f, "small flash alpha", anim->LogoGamesNested(), Alpha, 0.0f},
        // The punches are over and left the scales where they were.
        {1.95f, "frame scale", anim->LogoFrame(), Scale, 1.0f},
        {1.95f, "word scale", anim->LogoTalvir(), Scale, 1.0f},
        {1.95f, "small word scale", anim->LogoGames(), Scale, 1.0f},
        // Gone, during the closing hold.
        {2.6f, "frame alpha", anim->LogoFrame(), Alpha, 0.0f},
        {2.6f, "frame scale", anim->LogoFrame(), Scale, 0.0f},
        {2.6f, "word scale", anim->LogoTalvir(), Scale, 2.5f},
        {2.6f, "word alpha", anim->LogoTalvir(), Alpha, 0.0f},
        {2.6f, "small word scale", anim->LogoGames(), Scale, 2.5f},
        {2.6f, "small word alpha", anim->LogoGames(), Alpha, 0.0f},
    };
    for (const auto& moment : moments) {
        RunTo(moment.time);
        EXPECT_NEAR(moment.expected, moment.read(moment.image), 1e-3f)
            << moment.element << " at " << moment.time << " s";
    }
    // The last row is at 2.6 s, still inside the closing hold, so completion must not have been
    // raised yet.
    EXPECT_TRUE(completedAt.empty());
}

// 0.75 s lies between the first two groups of the timeline test. The frame is checked by bounds,
// which leaves room for the shape of its easing.
TEST_F(SplashScreenAnimTest, MidArrivalTheFrameIsPartlyThere) {
    anim->Play();
    RunTo(0.75f);
    EXPECT_GT(Alpha(anim->LogoFrame()), 0.2f);
    EXPECT_LT(Alpha(anim->LogoFrame()), 1.0f);
    EXPECT_GT(Scale(anim->LogoFrame()), 0.2f);
    EXPECT_NEAR(1.0f, Alpha(anim->LogoTalvir()), 1e-3f); // its 0.2 s fade is over
}

TEST_F(SplashScreenAnimTest, AnimationCompletedIsRaisedOnceAtThreePointThreeSeconds) {
    anim->Play();
    RunTo(3.25f);
    EXPECT_TRUE(completedAt.empty());
    EXPECT_TRUE(anim->IsPlaying());
    // Running well past the end gives a second raise time to show up.
    RunTo(5.0f);
    ASSERT_EQ(1u, completedAt.size());
    // The handler reads the time of a frame, so the end may be seen up to about 1/60 s late.
    EXPECT_NEAR(SplashScreenAnim::AnimationSeconds, completedAt[0], 1.01f / 60.0f);
    EXPECT_FALSE(anim->IsPlaying());
}

// Had the first sequence survived, it would raise near 3.3 s as well and the list would hold two
// times. Only the second run may finish, at about 1.0 + 3.3 = 4.3 s.
TEST_F(SplashScreenAnimTest, PlayingAgainReplacesTheRunningSequence) {
    anim->Play();
    RunTo(1.0f);
    anim->Play();
    RunTo(6.0f);
    ASSERT_EQ(1u, completedAt.size());
    // The allowance is doubled because the second Play also starts on a frame that may lie
    // slightly past 1.0 s.
    EXPECT_NEAR(1.0f + SplashScreenAnim::AnimationSeconds, completedAt[0], 2.01f / 60.0f);
}

TEST_F(SplashScreenAnimTest, DestroyingTheComponentKillsItsTweens) {
    anim->Play();
    RunTo(1.0f);
    // Without tweens running here, the zero count below would prove nothing.
    ASSERT_GT(Platform::Tweens::ActiveCount(), 0);
    Platform::Destroy(anim);
    RunFrames(1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(0, Platform::Tweens::ActiveCount());
    // The fixture still holds the component, so its images can be read after the destruction.
    const float frameScale = Scale(anim->LogoFrame());
    RunTo(4.0f);
    EXPECT_TRUE(completedAt.empty());
    EXPECT_EQ(frameScale, Scale(anim->LogoFrame())); // nothing moves it any more
}

TEST_F(SplashScreenAnimTest, DestroyingTheViewEndsTheSequenceWithoutARaise) {
    anim->Play();
    RunTo(2.0f);
    Platform::Destroy(view);
    RunTo(4.0f);
    EXPECT_TRUE(completedAt.empty());
    EXPECT_EQ(0, Platform::Tweens::ActiveCount());
}

} // namespace LoadingTests
