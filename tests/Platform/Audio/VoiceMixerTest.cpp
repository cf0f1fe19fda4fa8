/*
 * Drives the voice mixer by hand on one thread, with no output or clock around it. A test sends
 * commands, renders a few frames, compares the samples, then takes the notices of voices that
 * ended. Commands sent before a render already show in its first sample. At one channel a frame is
 * a single sample, which keeps the expected lists short.
 */
#include "Platform/Audio/VoiceMixer.h"

#include <gtest/gtest.h>
#include <vector>

using Platform::AudioGroup;
using Platform::VoiceCommand;
using Platform::VoiceEnded;
using Platform::VoiceMixer;

namespace {

// The command keeps a bare pointer to the clip's samples, so the vector must outlive the renders
// that play it. The frame count is the vector's size, which holds for mono; a stereo caller has to
// set it again.
VoiceCommand PlayCommand(const std::vector<float>& clip, std::uint8_t slot, std::uint32_t generation,
                         bool loop, float gain = 1.0f, std::uint32_t fadeIn = 0,
                         AudioGroup group = AudioGroup::SFX) {
    VoiceCommand command;
    command.kind = VoiceCommand::Kind::Play;
    command.slot = slot;
    command.generation = generation;
    command.samples = clip.data();
    command.frames = static_cast<std::uint32_t>(clip.size());
    command.loop = loop;
    command.gain = gain;
    command.fadeFrames = fadeIn;
    command.group = group;
    return command;
}

// A stop names both slot and generation, since a slot is used by one voice after another.
VoiceCommand StopCommand(std::uint8_t slot, std::uint32_t generation, std::uint32_t fadeOut) {
    VoiceCommand command;
    command.kind = VoiceCommand::Kind::Stop;
    command.slot = slot;
    command.generation = generation;
    command.fadeFrames = fadeOut;
    return command;
}

VoiceCommand GainCommand(AudioGroup group, float gain) {
    VoiceCommand command;
    command.kind = VoiceCommand::Kind::GroupGain;
    command.group = group;
    command.gain = gain;
    return command;
}

std::vector<float> Render(VoiceMixer& mixer, std::uint32_t frames) {
    // The buffer starts at -9, far outside the mixer's range of output, so a sample that Render
    // leaves unwritten shows up in the comparison.
    std::vector<float> out(frames * static_cast<std::size_t>(mixer.format().channels), -9.0f);
    mixer.Render(out.data(), frames);
    return out;
}

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected, const char* name) {
    // The size check comes first so that the loop cannot index past the end. A failed ASSERT
    // leaves this helper, not the test that called it.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << name << " sample " << i;
    }
}

// Empties the mixer's queue of notices, so a second call returns just the voices that ended since
// the first.
std::vector<VoiceEnded> TakeEnded(VoiceMixer& mixer) {
    std::vector<VoiceEnded> ended;
    VoiceEnded one;
    while (mixer.TakeEnded(one)) {
        ended.push_back(one);
    }
    return ended;
}

const Platform::AudioFormat Mono{1000, 1};

} // namespace

TEST(VoiceMixer, ScalesEachVoiceByItsGainAndItsGroupsGainAndClipsTheSum) {
    const std::vector<float> half(8, 0.5f);
    struct Case {
        const char* name;
        float voiceGain;
        AudioGroup group;
        float sfxGain;
        float musicGain;
        int voices;
        float expected;
    };
    // Worked from samples of 0.5: 0.5 x 0.8 x 0.5 = 0.2 for the two gains; three voices at gain
    // 0.5 give 0.75; three at full gain give 1.5, cut to 1.
    const Case cases[] = {
        {"as authored", 1.0f, AudioGroup::SFX, 1.0f, 1.0f, 1, 0.5f},
        {"voice and group gains multiply", 0.8f, AudioGroup::SFX, 0.5f, 1.0f, 1, 0.2f},
        {"the other group's gain leaves it alone", 1.0f, AudioGroup::SFX, 1.0f, 0.0f, 1, 0.5f},
        {"a silenced group", 1.0f, AudioGroup::Music, 1.0f, 0.0f, 1, 0.0f},
        {"voices add up", 0.5f, AudioGroup::SFX, 1.0f, 1.0f, 3, 0.75f},
        {"the sum is clipped", 1.0f, AudioGroup::SFX, 1.0f, 1.0f, 3, 1.0f},
    };
    for (const auto& c : cases) {
        // A new mixer for each case, so that neither gains nor voices carry over.
        VoiceMixer mixer(Mono);
        mixer.Send(GainCommand(AudioGroup::SFX, c.sfxGain));
        mixer.Send(GainCommand(AudioGroup::Music, c.musicGain));
        for (int v = 0; v < c.voices; ++v) {
            mixer.Send(PlayCommand(half, static_cast<std::uint8_t>(v), 1, true, c.voiceGain, 0, c.group));
        }
        ExpectSamples(Render(mixer, 4), std::vector<float>(4, c.expected), c.name);
    }
}

TEST(VoiceMixer, FadesInAndOutLinearlyAndReportsTheVoiceWhenItsFadeOutEnds) {
    const std::vector<float> half(100, 0.5f);
    VoiceMixer mixer(Mono);
    mixer.Send(PlayCommand(half, 3, 7, true, 1.0f, 4));
    // Over a fade of 4 frames the first sample is already at a quarter, 0.5 x 1/4 = 0.125, and the
    // fourth is at full level.
    ExpectSamples(Render(mixer, 6), {0.125f, 0.25f, 0.375f, 0.5f, 0.5f, 0.5f}, "fade-in");

    // The way down runs 3/4, 2/4, 1/4, 0. The first render ends after three steps, so the fade
    // must carry on across calls, and the voice is reported with the second.
    mixer.Send(StopCommand(3, 7, 4));
    ExpectSamples(Render(mixer, 3), {0.375f, 0.25f, 0.125f}, "fade-out, first part");
    EXPECT_TRUE(TakeEnded(mixer).empty()) << "the fade-out is not over yet";
    ExpectSamples(Render(mixer, 3), {0.0f, 0.0f, 0.0f}, "fade-out, end");
    const auto ended = TakeEnded(mixer);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].slot, 3);
    EXPECT_EQ(ended[0].generation, 7u);
}

TEST(VoiceMixer, StopsAtOnceWithoutFadeOutAndIgnoresAStopForAnEarlierVoiceOfTheSlot) {
    const std::vector<float> half(100, 0.5f);
    VoiceMixer mixer(Mono);
    // The voice is generation 2 of slot 0. A stop for generation 1 must leave it sounding and
    // report nothing.
    mixer.Send(PlayCommand(half, 0, 2, true));
    mixer.Send(StopCommand(0, 1, 0)); // late: meant for the slot's previous voice
    ExpectSamples(Render(mixer, 2), {0.5f, 0.5f}, "a late stop");
    EXPECT_TRUE(TakeEnded(mixer).empty());

    mixer.Send(StopCommand(0, 2, 0));
    ExpectSamples(Render(mixer, 2), {0.0f, 0.0f}, "stopped at once");
    const auto ended = TakeEnded(mixer);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].generation, 2u);
}

TEST(VoiceMixer, AOneShotEndsWithItsClipAndALoopStartsOver) {
    const std::vector<float> ramp{0.1f, 0.2f, 0.3f};
    struct Case {
        const char* name;
        bool loop;
        std::vector<float> expected;
        bool ends;
    };
    // Seven frames of a three-frame clip: the one-shot leaves four silent, while the loop wraps
    // twice within a single render and ends on its first sample again.
    const Case cases[] = {
        {"one shot", false, {0.1f, 0.2f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f}, true},
        {"loop", true, {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}, false},
    };
    for (const auto& c : cases) {
        VoiceMixer mixer(Mono);
        mixer.Send(PlayCommand(ramp, 5, 1, c.loop));
        ExpectSamples(Render(mixer, 7), c.expected, c.name);
        EXPECT_EQ(TakeEnded(mixer).size(), c.ends ? 1u : 0u) << c.name;
    }
}

TEST(VoiceMixer, KeepsTheChannelsOfAFrameApart) {
    const std::vector<float> stereo{0.1f, -0.2f, 0.3f, -0.4f}; // two frames, left and right
    VoiceCommand play = PlayCommand(stereo, 1, 1, true, 0.5f);
    // PlayCommand counted the four floats as frames; in stereo they are two.
    play.frames = 2;
    VoiceMixer two({1000, 2});
    two.Send(play);
    // At gain 0.5 the third frame is the first one again: the loop wraps by whole frames, so left
    // and right never swap.
    ExpectSamples(Render(two, 3), {0.05f, -0.1f, 0.15f, -0.2f, 0.05f, -0.1f}, "stereo");
}
