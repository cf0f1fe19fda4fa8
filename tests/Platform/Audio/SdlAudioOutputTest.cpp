#include "Platform/Audio/SdlAudioOutput.h"
#include "AudioTestClips.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Audio/SilentAudioOutput.h"
#include "Platform/Audio/SoundEvent.h"
#include "Platform/Runtime/Object.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using AudioTests::MakeEvent;

namespace {

// SDL's dummy driver runs the audio callback on its own thread, paced like a device, with no one to hear.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override {
        AudioOutput::SetCurrent(nullptr);
        unsetenv("SDL_AUDIODRIVER");
    }

    // Pumps the output until the condition holds; false if SDL's thread has not got there in a long while.
    static bool PumpUntil(AudioOutput& output, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            output.Pump();
            std::this_thread::yield();
        }
        return true;
    }

    static int Ended(const AudioOutput& output) {
        int ended = 0;
        for (const auto& entry : output.Record()) {
            ended += entry.kind == AudioRecordEntry::Kind::End;
        }
        return ended;
    }
};

} // namespace

TEST_F(SdlAudioOutputTest, OpeningWithASilentDriverGivesTheSilentOutput) {
    EXPECT_TRUE(SdlAudioOutput::IsSilentDriver("dummy"));
    EXPECT_FALSE(SdlAudioOutput::IsSilentDriver("pulseaudio"));
    EXPECT_THROW(SdlAudioOutput::Open(), AudioDeviceException);
    EXPECT_NE(std::dynamic_pointer_cast<SilentAudioOutput>(AudioOutput::Open()), nullptr);
}

TEST_F(SdlAudioOutputTest, PlaysAndStopsFromTheMainThreadWhileSdlsThreadMixes) {
    auto output = SdlAudioOutput::Open(true, {22050, 1});
    EXPECT_EQ(output->driver(), "dummy");
    EXPECT_GT(output->format().sampleRate, 0);
    AudioOutput::SetCurrent(output);

    const Object owner;
    const auto blip = MakeEvent("SFX_Coin", {.seconds = 0.02});
    const auto loop = MakeEvent("SFX_TimeRunningOut", {.loop = true, .fadeOut = 0.02f});
    const auto music =
        MakeEvent("Music_Game", {.group = AudioGroup::Music, .loop = true, .crossfade = 0.05f});
    const auto other =
        MakeEvent("Music_Lobby", {.group = AudioGroup::Music, .loop = true, .crossfade = 0.05f});

    // Keep the mixing thread busy with every kind of command until many voices have come and gone.
    int round = 0;
    ASSERT_TRUE(PumpUntil(*output, [&] {
        if (output->LiveVoices().size() < 12) {
            ++round;
            blip->Play(owner);
            loop->Play(owner);
            loop->Stop(owner, round % 2 == 0);
            (round % 2 ? music : other)->Play(owner);
            output->SetGroupGain(round % 2 ? AudioGroup::Music : AudioGroup::SFX, 0.5f + 0.1f * (round % 5));
        }
        return Ended(*output) >= 120;
    }));

    music->Stop(owner, false);
    other->Stop(owner, false);
    ASSERT_TRUE(PumpUntil(*output, [&] { return output->LiveVoices().empty(); }));
    AudioOutput::SetCurrent(nullptr);
    output.reset(); // closes the device and joins its thread
}

// SDL falls back to ALSA, which writes its complaints to stderr on a machine with no sound card: the host is
// looked at first, and without a named driver, a sound server or a playback device SDL is not started.
TEST_F(SdlAudioOutputTest, AHostWithNothingToPlayOnIsSeenBeforeSdlIsAsked) {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("PULSE_SERVER");
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "audio-host";
    struct Case {
        const char* name;
        std::vector<std::string> files; // under root
        bool named;
        bool mayPlay;
    };
    const std::vector<Case> cases = {
        {"nothing at all", {}, false, false},
        {"a capture device only", {"snd/pcmC0D0c", "snd/controlC0"}, false, false},
        {"a playback device", {"snd/pcmC0D0p"}, false, true},
        {"a PulseAudio socket", {"run/pulse/native"}, false, true},
        {"a PipeWire socket", {"run/pipewire-0"}, false, true},
        {"a driver named", {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root / "snd");
        fs::create_directories(root / "run");
        for (const auto& file : c.files) {
            fs::create_directories((root / file).parent_path());
            std::ofstream(root / file).put('x');
        }
        if (c.named) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        const auto host = SdlAudioOutput::ProbeHost((root / "run").string(), (root / "snd").string());
        EXPECT_EQ(c.mayPlay, SdlAudioOutput::MayPlay(host));
    }
    fs::remove_all(root);
    // No driver named, nothing there: the output is the silent one, said once, and SDL never ran.
    unsetenv("SDL_AUDIODRIVER");
    if (!SdlAudioOutput::MayPlay(SdlAudioOutput::ProbeHost())) {
        EXPECT_THROW(SdlAudioOutput::Open(), AudioDeviceException);
    }
}
