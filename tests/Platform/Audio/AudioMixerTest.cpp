/*
 * Parses mixer descriptions from JSON and checks that setting an exposed parameter in decibels
 * reaches the current audio output as a linear gain. The output is a silent one that the fixture
 * installs globally, so each test reads the resulting gain back from it.
 */
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Audio/SilentAudioOutput.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using Platform::AudioContentException;
using Platform::AudioGroup;
using Platform::AudioMixer;
using Platform::AudioOutput;

namespace {

// Music states a volume and SFX leaves it out, so one file covers both the given value and the
// default of 0 dB.
constexpr const char* MixerFile = R"({"name": "TalvirAudioMixer", "groups": [
    {"name": "Music", "exposed": "MusicVolume", "volume": -3},
    {"name": "SFX", "exposed": "SFXVolume"}]})";

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = std::make_shared<Platform::SilentAudioOutput>();
        AudioOutput::SetCurrent(output);
    }
    // The current output is global, so it is cleared to keep this test's output from serving later
    // ones.
    void TearDown() override { AudioOutput::SetCurrent(nullptr); }

    std::shared_ptr<Platform::SilentAudioOutput> output;
};

} // namespace

TEST_F(AudioMixerTest, ReadsItsGroupsAndTheirExposedParameters) {
    const auto mixer = AudioMixer::Parse(MixerFile);
    EXPECT_EQ(mixer->name(), "TalvirAudioMixer");
    ASSERT_EQ(mixer->groups().size(), 2u);
    // Starts at 1, a value neither group has, so the 0 read for SFX must have been written by
    // GetFloat.
    float value = 1;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -3.0f);
    ASSERT_TRUE(mixer->GetFloat("SFXVolume", value));
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(mixer->GetFloat("MasterVolume", value));
}

TEST_F(AudioMixerTest, RefusesAFileItCannotUse) {
    // Group names are compared without regard to case, so "SFX" and "sfx" count as duplicates. A
    // volume of 40 in a file is refused, whereas SetFloat brings a value that is too high down to
    // 20.
    const char* cases[] = {
        "[]",
        R"({"groups": []})",
        R"({"groups": [{"name": "Voice", "exposed": "V"}]})",
        R"({"groups": [{"name": "SFX"}]})",
        R"({"groups": [{"name": "SFX", "exposed": ""}]})",
        R"({"groups": [{"name": "SFX", "exposed": "A"}, {"name": "sfx", "exposed": "B"}]})",
        R"({"groups": [{"name": "SFX", "exposed": "A"}, {"name": "Music", "exposed": "A"}]})",
        R"({"groups": [{"name": "SFX", "exposed": "A", "volume": 40}]})",
        R"({"groups": [{"name": "SFX", "exposed": "A", "volume": "loud"}]})",
    };
    for (const char* text : cases) {
        EXPECT_THROW(AudioMixer::Parse(text), AudioContentException) << text;
    }
}

// The gain is 10 to the power of decibels / 20, so -20 gives 0.1 and 20 gives 10. The range is -80
// to 20, and its lower end is expected to be full silence.
TEST_F(AudioMixerTest, AnExposedParameterSetsItsGroupsGainOnTheOutput) {
    const auto mixer = AudioMixer::Parse(MixerFile);
    struct Case {
        const char* parameter;
        float decibels;
        bool accepted;
        AudioGroup group;
        float stored;
        float gain;
    };
    // The rows share one mixer and run in order. The NaN row expects the 20 dB left by the row
    // before it, and the last row expects Music still at -6.0206, so a refused value must change
    // nothing.
    const Case cases[] = {
        {"MusicVolume", 0.0f, true, AudioGroup::Music, 0.0f, 1.0f},
        {"MusicVolume", -6.0206f, true, AudioGroup::Music, -6.0206f, 0.5f},
        {"SFXVolume", -20.0f, true, AudioGroup::SFX, -20.0f, 0.1f},
        {"SFXVolume", -80.0f, true, AudioGroup::SFX, -80.0f, 0.0f},
        {"SFXVolume", -200.0f, true, AudioGroup::SFX, -80.0f, 0.0f},
        {"SFXVolume", 50.0f, true, AudioGroup::SFX, 20.0f, 10.0f},
        {"SFXVolume", std::numeric_limits<float>::quiet_NaN(), false, AudioGroup::SFX, 20.0f, 10.0f},
        {"MasterVolume", -10.0f, false, AudioGroup::Music, -6.0206f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mixer->SetFloat(c.parameter, c.decibels), c.accepted) << c.parameter << " " << c.decibels;
        float stored = 0;
        // An unknown parameter has no stored value to compare, but its row still checks that the
        // gain of the group was left alone.
        if (mixer->GetFloat(c.parameter, stored)) {
            EXPECT_FLOAT_EQ(stored, c.stored) << c.parameter << " " << c.decibels;
        }
        EXPECT_NEAR(output->GroupGain(c.group), c.gain, 1e-4) << c.parameter << " " << c.decibels;
    }
}
