// One 10 ms block of the mixer with 16 voices playing (looping clips, some fading, two groups), as SDL's
// audio callback asks for it at 48 kHz stereo; and the same block through the silent output's advance,
// which also takes the commands and the ended voices. "allocs" counts heap allocations per block: the
// mixing thread must not allocate.
#include "AllocationCounter.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/SilentAudioOutput.h"
#include "Platform/Audio/SoundEvent.h"
#include "Platform/Audio/VoiceMixer.h"
#include "Platform/Runtime/Object.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Platform;

constexpr AudioFormat Format{48000, 2};
constexpr std::uint32_t BlockFrames = 480; // 10 ms
constexpr int Voices = 16;

std::shared_ptr<AudioClip> Tone(int voice) {
    std::vector<float> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.05f * std::sin(static_cast<float>(i) * 0.01f * static_cast<float>(voice + 1));
    }
    return AudioClip::FromWav("tone.wav", EncodeWav16(samples, 22050, 1));
}

void BM_MixTenMillisecondsOfSixteenVoices(benchmark::State& state) {
    VoiceMixer mixer(Format);
    std::vector<std::shared_ptr<const ClipSamples>> clips;
    for (int v = 0; v < Voices; ++v) {
        clips.push_back(Tone(v)->For(Format));
        VoiceCommand play;
        play.kind = VoiceCommand::Kind::Play;
        play.slot = static_cast<std::uint8_t>(v);
        play.generation = 1;
        play.group = v % 4 == 0 ? AudioGroup::Music : AudioGroup::SFX;
        play.loop = true;
        play.samples = clips.back()->samples.data();
        play.frames = clips.back()->frames;
        play.gain = 0.8f;
        // A quarter of the voices fade in over far longer than the run: their ramp is always on.
        play.fadeFrames = v % 4 == 1 ? 100'000'000u : 0u;
        mixer.Send(play);
    }
    std::vector<float> out(BlockFrames * Format.channels);
    mixer.Render(out.data(), BlockFrames);
    const long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        mixer.Render(out.data(), BlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(BenchSupport::allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixTenMillisecondsOfSixteenVoices);

void BM_SilentOutputAdvancesTenMillisecondsOfSixteenVoices(benchmark::State& state) {
    SilentAudioOutput output(Format);
    const Object owner;
    std::vector<std::shared_ptr<SoundEvent>> events;
    for (int v = 0; v < Voices; ++v) {
        SoundEvent::Definition definition;
        definition.name = "Voice";
        definition.clips = {Tone(v)};
        definition.loop = true;
        definition.group = v % 4 == 0 ? AudioGroup::Music : AudioGroup::SFX;
        events.push_back(std::make_shared<SoundEvent>(definition));
        output.Play(*events.back(), owner);
    }
    output.Advance(0.01);
    const long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        output.Advance(0.01);
    }
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(BenchSupport::allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SilentOutputAdvancesTenMillisecondsOfSixteenVoices);

} // namespace

BENCHMARK_MAIN();
