#include "Scripts/UIScripts/FX/GlowRotatorAnimation.h"
#include "Scripts/UIScripts/FX/SunburstEffect.h"
#include "Scripts/UIScripts/FX/TextAnimate.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

#include "Platform/Render/Material.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::SceneObject;
using ZiBPlatform::UI::FX::GlowRotatorAnimation;
using ZiBPlatform::UI::FX::SunburstEffect;
using ZiBPlatform::UI::FX::TextAnimate;
using ZiBPlatform::UI::Utils::Tweeners;

class TextEffectsTest : public TestSupport::LoopFixture {
protected:
    void TearDown() override {
        Platform::Tweens::KillAll();
        objects.clear();
        LoopFixture::TearDown();
    }
    std::shared_ptr<Platform::UI::Text> Label(const char* text) {
        auto object = SceneObject::Create("Label");
        objects.push_back(object);
        object->AddComponent<Platform::UI::RectTransform>();
        auto label = object->AddComponent<Platform::UI::Text>();
        label->SetText(text);
        return label;
    }
    std::vector<std::shared_ptr<SceneObject>> objects;
};

TEST_F(TextEffectsTest, TextWaveHopsTheVisibleLettersInTurnAndComesBackPaused) {
    auto label = Label("Hi yo"); // five characters, the space is skipped
    auto wave = Tweeners::TextWave(*label, 10.0f, 1.0f, 2, 0.5f, &label->transform());
    EXPECT_FALSE(wave->IsPlaying());
    EXPECT_EQ(&label->transform(), wave->Target());
    EXPECT_EQ(2, wave->Loops());
    // Hops of 0.2 s, each starting 0.05 s after the one before (the last from 0.2 s to 0.4 s); after each
    // visible letter the pause at the end grew by 0.5 s (the first one came after the first hop's end).
    EXPECT_NEAR(0.2f + 4 * 0.5f, wave->Duration(), 1e-4f);

    wave->Play();
    AdvanceSeconds(0.1); // the first hop at its height: half way through a one-swing punch
    EXPECT_NEAR(5.0f, label->characterOffset(0).y, 1.5f);
    AdvanceSeconds(0.05); // the second one's turn; the first is over (its ease overshoots the end)
    EXPECT_NEAR(5.0f, label->characterOffset(1).y, 1.5f);
    EXPECT_NEAR(0.0f, label->characterOffset(0).y, 1e-4f);
    AdvanceSeconds(0.1); // the space is skipped: the fourth character hops at 0.15 .. 0.35 s
    EXPECT_EQ(0.0f, label->characterOffset(2).y);
    EXPECT_NEAR(5.0f, label->characterOffset(3).y, 1.5f);
    AdvanceSeconds(0.2);
    for (int c = 0; c < 5; ++c) {
        EXPECT_NEAR(0.0f, label->characterOffset(c).y, 1e-4f)
            << c << ": back in place, waiting out the pause";
    }
    EXPECT_TRUE(wave->IsActive());

    // Without loops or a pause the wave is just the hops; an empty label gives an empty sequence.
    auto once = Tweeners::TextWave(*label, 10.0f, 1.0f, 0, 0.0f, nullptr);
    EXPECT_NEAR(0.4f, once->Duration(), 1e-4f);
    EXPECT_EQ(1, once->Loops());
    auto empty = Tweeners::TextWave(*Label(""), 10.0f, 1.0f, 3, 1.0f, nullptr);
    EXPECT_FLOAT_EQ(0.0f, empty->Duration());
}

TEST_F(TextEffectsTest, TextAnimateWavesEndlesslyAndStopsWhereItIsWhenDisabled) {
    auto label = Label("A B");
    auto animate = label->gameObject().AddComponent<TextAnimate>();
    animate->_textField = label;
    RunFrames(1); // Start
    ASSERT_NE(nullptr, animate->sequence());
    EXPECT_EQ(-1, animate->sequence()->Loops());

    AdvanceSeconds(0.5); // the first letter half way through its 1 s punch of 8, the last 0.1 s into its own
    EXPECT_NEAR(4.0f, label->characterOffset(0).y, 0.6f);
    EXPECT_EQ(0.0f, label->characterOffset(1).y);
    EXPECT_GT(label->characterOffset(2).y, 1.0f);
    AdvanceSeconds(0.8); // 1.3 s: the first has ended, the last (from 0.4 s to 1.4 s) is still going
    EXPECT_NEAR(0.0f, label->characterOffset(0).y, 1e-3f);
    EXPECT_GT(label->characterOffset(2).y, 0.05f);
    AdvanceSeconds(0.6); // 1.9 s: the wave started again at 1.4 s; the first letter is half way up and down
    EXPECT_NEAR(4.0f, label->characterOffset(0).y, 0.6f);

    animate->SetEnabled(false);
    const float held = label->characterOffset(0).y;
    AdvanceSeconds(0.3);
    EXPECT_EQ(held, label->characterOffset(0).y) << "paused where it was";
    animate->SetEnabled(true);
    AdvanceSeconds(0.3);
    EXPECT_EQ(held, label->characterOffset(0).y) << "not resumed by enabling";
    EXPECT_FALSE(animate->sequence()->IsPlaying());
}

TEST_F(TextEffectsTest, TheGlowTurnsFromMinus180To180EveryDurationUntilDisabled) {
    auto object = SceneObject::Create("Glow");
    objects.push_back(object);
    object->SetActive(false);
    object->AddComponent<Platform::UI::RectTransform>();
    object->AddComponent<Platform::UI::Image>();
    auto gradient = object->AddComponent<Platform::UI::Gradient>();
    auto glow = object->AddComponent<GlowRotatorAnimation>();
    glow->_duration = 2.0f;
    object->SetActive(true);
    RunFrames(1); // Start: the first turn begins
    ASSERT_EQ(gradient, glow->gradient());
    struct Step {
        double advance;
        float angle;
    };
    // Sampled between the ends of the turns; within a frame's turn of the table.
    const Step steps[] = {{0.5, -90.0f},  {0.5, 0.0f},    {0.5, 90.0f},
                          {0.45, 171.0f}, {0.55, -90.0f}, {0.5, 0.0f}};
    for (const auto& step : steps) {
        AdvanceSeconds(step.advance);
        EXPECT_NEAR(step.angle, gradient->rotation(), 8.0f) << "after another " << step.advance << " s";
    }
    glow->SetEnabled(false);
    const float stopped = gradient->rotation();
    AdvanceSeconds(0.7);
    EXPECT_EQ(stopped, gradient->rotation());
    EXPECT_FALSE(Platform::Tweens::IsTweening(&glow->transform()));
}

TEST_F(TextEffectsTest, TheSunburstPutsItsRayMaterialOnTheGraphicAndTurnsItFromStart) {
    auto object = SceneObject::Create("Rays");
    objects.push_back(object);
    object->SetActive(false);
    object->AddComponent<Platform::UI::RectTransform>();
    auto image = object->AddComponent<Platform::UI::Image>();
    auto rays = object->AddComponent<SunburstEffect>();
    rays->_speed = 1.5f;
    rays->_rayAmount = 12;
    rays->_falloff = 2.0f;
    rays->_intensity = 0.7f;
    object->SetActive(true); // enabled: the material is made, still
    auto material = rays->material();
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(Platform::UI::Graphic::SunburstShader, material->name());
    EXPECT_EQ(material, image->material());
    EXPECT_EQ(0.0f, material->GetFloat("_speed"));
    EXPECT_EQ(12, material->GetInt("_rayAmount"));
    EXPECT_EQ(2.0f, material->GetFloat("_falloff"));
    EXPECT_EQ(0.7f, material->GetFloat("_intensity"));
    RunFrames(1); // Start
    EXPECT_EQ(1.5f, material->GetFloat("_speed"));

    // Enabled again, it keeps its material and puts it back.
    rays->SetEnabled(false);
    image->SetMaterial(nullptr);
    rays->SetEnabled(true);
    EXPECT_EQ(material, rays->material());
    EXPECT_EQ(material, image->material());
}

} // namespace
