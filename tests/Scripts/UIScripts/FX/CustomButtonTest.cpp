/*
 * Covers the clicks and looks of CustomButton, the touch bursts of TapEffect and the transform
 * request that ParticleCanvas answers. Both fixtures stand in for the rest of the game on the
 * event bus: one records what a click sends, the other answers whether the game is paused. Input
 * comes from Press, OnSubmit or a simulated touchscreen, and frames or seconds are then run to let
 * tweens and delayed updates happen. Templates, tweens and the touchscreen are static state, so
 * each TearDown clears what its fixture used.
 */
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/FX/ParticleCanvas.h"
#include "Scripts/UIScripts/FX/TapEffect.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::CustomButton;
using ZiBPlatform::UI::TapEffect;

namespace {

// The template's button with a listener on each key a click may send.
class CustomButtonTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        CustomButton::RegisterTemplate();
        Bus().AddEventListener(
            CoreEvents::Analytics::Trigger_AnalyticEvent,
            EventListener(this, "analytics", [this](const Platform::ArgsPtr& a) {
                // Arguments are read in the order they were sent, and the last read disposes the
                // list. Exchanging the two reads would ask for the wrong types.
                auto name = Extensions::GetNextArg<std::string>(a);
                auto list =
                    Extensions::GetNextArgAndDispose<VIDazedize::Managers::Analytics::PropertyLogList>(a);
                // Keeps the event name and the name of its first property, not the property's
                // value; an event with no properties would be stored as the name and a bare colon.
                clicks.push_back(name + ":" + (list.empty() ? std::string() : list[0].PropertyName));
            }));
        Bus().AddEventListener(CoreEvents::Audio::Trigger_AudioPlay,
                               EventListener(this, "audio", [this](const Platform::ArgsPtr& a) {
                                   sounds.push_back(Extensions::GetNextArgAndDispose<AudioTypeId>(a));
                               }));
        Bus().AddEventListener(CoreEvents::Haptic::Trigger_HapticFeedback,
                               EventListener(this, "haptic", [this](const Platform::ArgsPtr& a) {
                                   // Two numbers are stored per event, so one click adds 2 entries
                                   // and two clicks make the 4 checked later.
                                   haptics.push_back(Extensions::GetNextArg<float>(a));
                                   haptics.push_back(Extensions::GetNextArgAndDispose<float>(a));
                               }));
    }
    void TearDown() override {
        Platform::Tweens::KillAll();
        Platform::Templates::Clear();
        CoreTestFixture::TearDown();
    }
    // Builds the template; `configure` runs on the button before it wakes.
    std::shared_ptr<CustomButton> Make(const std::function<void(CustomButton&)>& configure = {}) {
        // The holder is inactive while the button is created under it, which keeps the button from
        // waking. Settings made by configure are therefore in place when SetActive below wakes it.
        auto root = Platform::SceneObject::Create("Holder");
        root->SetActive(false);
        auto object = Platform::Templates::Instantiate(CustomButton::TemplateKey, &root->transform());
        auto button = object->GetComponent<CustomButton>();
        if (configure) {
            configure(*button);
        }
        // Keeps the holder, and the button under it, referenced until the fixture is destroyed;
        // the local root ends with this call.
        holders.push_back(root);
        root->SetActive(true);
        return button;
    }
    // The button holds its text weakly, so this is null if the text is gone.
    std::shared_ptr<Platform::UI::Text> Label(const CustomButton& button) { return button._mainText.lock(); }

    std::vector<std::shared_ptr<Platform::SceneObject>> holders;
    std::vector<std::string> clicks;
    std::vector<AudioTypeId> sounds;
    std::vector<float> haptics;
};

TEST_F(CustomButtonTest, AClickSendsItsAnalyticsSoundAndHapticAndPlaysThePressAnimationOnce) {
    // The event is set here because a button without one sends no analytics, as the silent click
    // test below shows.
    auto button = Make([](CustomButton& b) { b._analyticEvent = "PlayButton"; });
    button->Press();
    EXPECT_EQ((std::vector<std::string>{"AnalyticsEvent.General.ButtonClick:ButtonName"}), clicks);
    EXPECT_EQ((std::vector<AudioTypeId>{AudioTypeId::SFX_ButtonPress}), sounds);
    EXPECT_EQ((std::vector<float>{0.25f, 1.0f}), haptics);
    auto press = button->_buttonPressAnimation.lock();
    ASSERT_NE(nullptr, press);
    auto tween = press->GetTween();
    ASSERT_NE(nullptr, tween);
    EXPECT_TRUE(tween->IsPlaying());

    // Two frames are too short for the animation to end, so the next click falls inside it. Sound
    // and haptic are not tied to the animation and are sent again.
    RunFrames(2);
    button->Press();
    EXPECT_EQ(tween, press->GetTween()) << "a click while it plays does not restart it";
    EXPECT_EQ(2u, sounds.size()) << "the sound still comes";
    EXPECT_EQ(4u, haptics.size());
    // Long enough for the animation to end, after which a click has to create a new tween.
    AdvanceSeconds(1.0);
    button->Press();
    EXPECT_NE(tween, press->GetTween()) << "played again once it has ended";
}

TEST_F(CustomButtonTest, AButtonWithoutSoundHapticOrEventClicksSilently) {
    // _analyticEvent is left as the template has it, which is enough for no analytics to be sent;
    // sound and haptic have to be switched off explicitly.
    auto button = Make([](CustomButton& b) {
        b._audioTypeId = AudioTypeId::Null;
        b._playHaptic = false;
    });
    button->Press();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(haptics.empty());
}

TEST_F(CustomButtonTest, ADisabledTemplateButtonStartsGreyAndShowsTheBlocksNormalColourOnceEnabled) {
    auto button = Make([this](CustomButton& b) {
        // Disabled before it wakes, with a label colour that is neither the normal nor the
        // disabled one, so the checks can tell whether the button replaced it by itself.
        b.SetInteractable(false);
        b._disabledText = "Locked";
        b._enabledText = "Play";
        Label(b)->SetColor(Platform::Color(0.2f, 0.2f, 0.2f, 1.0f)); // the tinted colour of the editor
    });
    const auto disabled = button->colors().disabledColor;
    EXPECT_EQ(disabled, button->DisabledColor()) << "the colour tint's disabled colour";
    EXPECT_EQ(disabled, Label(*button)->color());
    EXPECT_EQ("Locked", Label(*button)->text());

    // Colours change within this call, the label text one frame later, so the checks on either
    // side of RunFrames must keep their order.
    button->Interactable(true);
    EXPECT_EQ(button->colors().normalColor, Label(*button)->color()) << "at once, the block's normal colour";
    EXPECT_EQ("Locked", Label(*button)->text()) << "the label follows next frame";
    RunFrames(1);
    EXPECT_EQ("Play", Label(*button)->text());

    button->Interactable(false);
    // at throws if the template has no image, so the test fails here and does not read past the
    // list.
    auto plate = button->_images.at(0).lock();
    EXPECT_EQ(disabled, plate->color()) << "images grey at once";
    RunFrames(1);
    EXPECT_EQ("Locked", Label(*button)->text());
    EXPECT_TRUE(button->ButtonDisabledCheck());
}

TEST_F(CustomButtonTest, WithoutAColourTintTheButtonGreysToTheDefaultGrey) {
    // With no tint there is no disabled colour to take from the colour block, and DisabledColor
    // falls back to the default.
    auto button = Make([](CustomButton& b) { b.SetTransition(Platform::UI::Transition::None); });
    EXPECT_EQ(CustomButton::DefaultDisabledColor, button->DisabledColor());
    button->Interactable(false);
    EXPECT_EQ(Platform::Color(0.65f, 0.65f, 0.65f, 1.0f), Label(*button)->color());
}

TEST_F(CustomButtonTest, SubmitClicksAndHoldsThePressedLookForThePressAnimation) {
    auto button = Make();
    button->OnSubmit();
    EXPECT_EQ(1u, sounds.size());
    // A submit has no pointer release to end the pressed state, so the button returns to normal
    // after a time, within the 0.3 s run here.
    EXPECT_EQ(Platform::UI::SelectionState::Pressed, button->currentSelectionState());
    AdvanceSeconds(0.3);
    EXPECT_EQ(Platform::UI::SelectionState::Normal, button->currentSelectionState());
    button->Interactable(false);
    button->OnSubmit();
    // Still the one sound from the first submit.
    EXPECT_EQ(1u, sounds.size()) << "not while disabled";
}

// The effect of its own template over the touch screen, with the pause answer switchable and counted.
class TapEffectTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // Touch state is static, so it is reset before a screen is announced, and again in
        // TearDown.
        Platform::Touchscreen::Reset();
        Platform::Touchscreen::SetHasTouchscreen(true);
        TapEffect::RegisterTemplate();
        // Set before the effect is created, so an answer is ready for its first touch. The handler
        // reads paused at the time of the question, which lets a test change it halfway.
        Bus().SetRequestListener(ZiBPlatform::Events::ZibGameplayEvents::Request_IsPaused,
                                 RequestHandler(this, "paused", [this](const Platform::ArgsPtr& args) {
                                     // The question's arguments are not needed, but the handler
                                     // still has to dispose them.
                                     Extensions::Dispose(args);
                                     ++pauseQuestions;
                                     return Platform::Value(paused);
                                 }));
        object = Platform::Templates::Instantiate(TapEffect::TemplateKey);
        effect = object->GetComponent<TapEffect>();
        effect->Initialize();
    }
    void TearDown() override {
        Platform::Tweens::KillAll();
        Platform::Templates::Clear();
        Platform::Touchscreen::Reset();
        CoreTestFixture::TearDown();
    }
    // One frame runs after the press so that the effect sees the touch begin, and one after the
    // release so that the next press counts as a new touch.
    void Tap() {
        Platform::Touchscreen::Press(Platform::Vector2(100.0f, 200.0f));
        RunFrames(1);
        Platform::Touchscreen::Release();
        RunFrames(1);
    }
    // A burst is in use exactly while its object is active, so counting active ones gives the
    // number on screen.
    int Shown() const {
        int shown = 0;
        for (const auto& burst : effect->ExplosionPool()) {
            shown += burst->activeSelf() ? 1 : 0;
        }
        return shown;
    }

    std::shared_ptr<Platform::SceneObject> object;
    std::shared_ptr<TapEffect> effect;
    bool paused = false;
    int pauseQuestions = 0;
};

TEST_F(TapEffectTest, ANinthTouchWithinTheDurationOfEightOthersShowsNoBurst) {
    ASSERT_EQ(8u, effect->ExplosionPool().size());
    EXPECT_EQ(0, Shown());
    // Nine taps take 18 frames, less than a burst's duration, so none of the eight is free again
    // for the ninth. That touch still asks about the pause, which is why the count is 9 and not 8.
    for (int i = 0; i < 9; ++i) {
        Tap();
    }
    EXPECT_EQ(8, Shown()) << "the pool does not grow";
    AdvanceSeconds(0.8);
    EXPECT_EQ(0, Shown()) << "each hides after its duration";
    EXPECT_EQ(9, pauseQuestions) << "asked once per touch that began, not every frame";
}

TEST_F(TapEffectTest, ATouchHeldDownShowsOneBurstAndPausedTouchesShowNone) {
    Platform::Touchscreen::Press(Platform::Vector2(10.0f, 10.0f));
    // Over 30 frames of one touch, a check made every frame would raise the question count to
    // about 30 and use up the pool.
    RunFrames(30);
    EXPECT_EQ(1, Shown());
    EXPECT_EQ(1, pauseQuestions);
    Platform::Touchscreen::Release();
    // Lets the first burst hide, so that the zeros below are about the later taps only.
    AdvanceSeconds(1.0);

    paused = true;
    Tap();
    Tap();
    EXPECT_EQ(0, Shown());
    // The pause is lifted after the switch is turned off, so the last tap can be stopped by the
    // switch alone.
    effect->SetEnableEffect(false);
    paused = false;
    Tap();
    EXPECT_EQ(0, Shown()) << "switched off";
}

TEST_F(TapEffectTest, DisablingDropsThePendingHides) {
    Tap();
    ASSERT_EQ(1, Shown());
    effect->SetEnabled(false);
    // Longer than the 0.8 s after which all bursts were hidden in the pool test, so a hide that
    // was still pending would have run.
    AdvanceSeconds(1.0);
    EXPECT_EQ(1, Shown()) << "the hide was killed with the effect";
}

// Uses the button fixture only for its bus; no button is made.
TEST_F(CustomButtonTest, TheParticleCanvasAnswersItsTransformWhileItExists) {
    auto canvas = Platform::SceneObject::Create("ParticleCanvas");
    canvas->AddComponent<ZiBPlatform::ParticleCanvas>();
    using ZiBPlatform::Events::ZiBPlatformEvents;
    auto answer = Bus().Request<std::shared_ptr<Platform::Transform>>(
        ZiBPlatformEvents::Particles::Request_ParticleCanvasTransform);
    EXPECT_EQ(&canvas->transform(), answer.get());
    Platform::Destroy(canvas);
    // The destruction is given a frame to take effect. The local canvas still holds a reference,
    // so the empty answer comes from Destroy and not from the last reference going away.
    RunFrames(1);
    EXPECT_EQ(nullptr, Bus().Request<std::shared_ptr<Platform::Transform>>(
                           ZiBPlatformEvents::Particles::Request_ParticleCanvasTransform));
}

} // namespace
