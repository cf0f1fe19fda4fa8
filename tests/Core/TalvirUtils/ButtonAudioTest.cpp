/*
 * Checks that a ButtonAudio turns clicks on its button into a sound event and a haptic event on
 * the bus, using its own settings and only while enabled. The fixture listens for both events and
 * appends what arrives to two vectors, so a test invokes onClick and then compares the records.
 * Each test adds the ButtonAudio itself, after the fixture has put the button on the object.
 */
#include "Core/TalvirUtils/ButtonAudio.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Utils::ButtonAudio;

namespace {

struct Haptic {
    float amplitude;
    float frequency;
};

class ButtonAudioTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Bus().AddEventListener(CoreEvents::Audio::Trigger_AudioPlay,
                               EventListener(this, "play", [this](const ArgsPtr& a) {
                                   // The sound is the only argument read, so this read also
                                   // releases the array's cursor and the next reader starts at
                                   // element 0 again.
                                   sounds.push_back(Extensions::GetNextArgAndDispose<AudioTypeId>(a));
                               }));
        Bus().AddEventListener(CoreEvents::Haptic::Trigger_HapticFeedback,
                               EventListener(this, "haptic", [this](const ArgsPtr& a) {
                                   // The amplitude is read in a statement of its own because each
                                   // read moves the cursor: the order of the reads decides which
                                   // float is which.
                                   const float amplitude = Extensions::GetNextArg<float>(a);
                                   haptics.push_back({amplitude, Extensions::GetNextArgAndDispose<float>(a)});
                               }));
        object = SceneObject::Create("PlayButton");
        button = object->AddComponent<UI::Button>();
    }

    std::shared_ptr<SceneObject> object;
    std::shared_ptr<UI::Button> button;
    std::vector<AudioTypeId> sounds;
    std::vector<Haptic> haptics;
};

} // namespace

TEST_F(ButtonAudioTest, AClickPlaysTheButtonsSoundAndHapticAsSet) {
    struct Case {
        const char* name;
        AudioTypeId sound;
        bool haptic;
        std::vector<AudioTypeId> sounds;
        std::size_t haptics;
    };
    const Case cases[] = {
        {"defaults", AudioTypeId::SFX_ButtonPress, true, {AudioTypeId::SFX_ButtonPress}, 1},
        {"no sound, still the haptic", AudioTypeId::Null, true, {}, 1},
        {"another sound, no haptic", AudioTypeId::SFX_Coin, false, {AudioTypeId::SFX_Coin}, 0},
    };
    for (const auto& c : cases) {
        sounds.clear();
        haptics.clear();
        auto audio = object->AddComponent<ButtonAudio>();
        // The settings are written after the component was added and enabled, so the click has to
        // use the values it finds at that time.
        audio->_audioTypeId = c.sound;
        audio->_playHaptic = c.haptic;
        button->onClick().Invoke();
        EXPECT_EQ(sounds, c.sounds) << c.name;
        ASSERT_EQ(haptics.size(), c.haptics) << c.name;
        for (const auto& haptic : haptics) {
            EXPECT_FLOAT_EQ(haptic.amplitude, 0.2f) << c.name;
            EXPECT_FLOAT_EQ(haptic.frequency, 0.15f) << c.name;
        }
        // All cases share one button. A component left behind would still be listening, and the
        // second case, which expects no sound, would record one from the first.
        DestroyImmediate(*audio);
    }
    EXPECT_EQ(button->onClick().GetRuntimeListenerCount(), 0u) << "each removed its listeners";
}

TEST_F(ButtonAudioTest, ListensOnlyWhileEnabled) {
    auto audio = object->AddComponent<ButtonAudio>();
    EXPECT_EQ(AudioTypeId::SFX_ButtonPress, audio->_audioTypeId);
    EXPECT_TRUE(audio->_playHaptic);
    audio->SetEnabled(false);
    button->onClick().Invoke();
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(haptics.empty());

    // A listener added on enabling but not removed on disabling would show up here as two sounds
    // for one click.
    audio->SetEnabled(true);
    audio->SetEnabled(false);
    audio->SetEnabled(true);
    button->onClick().Invoke();
    EXPECT_EQ(sounds.size(), 1u) << "enabling again does not add a second listener";
    EXPECT_EQ(haptics.size(), 1u);
}

TEST_F(ButtonAudioTest, ACopyPlaysForItsOwnButton) {
    auto audio = object->AddComponent<ButtonAudio>();
    audio->_audioTypeId = AudioTypeId::SFX_Ticket;
    const auto copy = Instantiate(*object);
    copy->GetComponent<UI::Button>()->onClick().Invoke();
    // One entry proves two things: the copy took over the changed sound setting, and the original
    // did not react to a click on the copy's button.
    EXPECT_EQ(sounds, std::vector<AudioTypeId>{AudioTypeId::SFX_Ticket});
    Destroy(*object);
    RunFrames(1);
    copy->GetComponent<UI::Button>()->onClick().Invoke();
    // One sound from before the original was destroyed and one from after, so the copy does not
    // depend on the original.
    EXPECT_EQ(sounds.size(), 2u);
}
