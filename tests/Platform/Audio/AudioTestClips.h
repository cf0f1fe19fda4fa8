/*
 * Builds sound events out of generated audio, so a test needs no sound files and can predict the
 * level it will hear. A length in seconds becomes constant WAV bytes, those are decoded into a
 * clip, and the clip goes into a one-clip event shaped by a few fields. The last helper turns an
 * output's live voices into plain strings that a test can compare in one line.
 */
#pragma once

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Audio/SoundEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace AudioTests {

// A mono WAV of `seconds` at `rate`, every sample `value`: a level the mixed output shows plainly.
inline std::string ConstantWav(double seconds, int rate = 22050, float value = 0.5f) {
    // The cast drops a part sample: 0.25 s at 22050 Hz is 5512.5, so 5512 samples.
    return Platform::EncodeWav16(std::vector<float>(static_cast<std::size_t>(seconds * rate), value), rate,
                                 1);
}

inline std::shared_ptr<const Platform::AudioClip> ConstantClip(std::string name, double seconds,
                                                               float value = 0.5f, int rate = 22050) {
    return Platform::AudioClip::FromWav(std::move(name), ConstantWav(seconds, rate, value));
}

// Tests fill this with designated initializers, which must follow the declaration order of the
// fields.
struct EventShape {
    Platform::AudioGroup group = Platform::AudioGroup::SFX;
    bool loop = false;
    double seconds = 0.25;
    float volume = 1.0f;
    float fadeOut = 0.0f;
    float crossfade = 0.0f;
};

inline std::shared_ptr<Platform::SoundEvent> MakeEvent(const std::string& name, const EventShape& shape) {
    Platform::SoundEvent::Definition definition;
    definition.name = name;
    definition.clips = {ConstantClip(name + ".wav", shape.seconds)};
    definition.loop = shape.loop;
    definition.volume = shape.volume;
    definition.group = shape.group;
    definition.fadeOut = shape.fadeOut;
    definition.crossfade = shape.crossfade;
    return std::make_shared<Platform::SoundEvent>(std::move(definition));
}

// The output's live voices by event name, oldest first, a fading one marked " (stopping)".
inline std::vector<std::string> LiveNames(const Platform::AudioOutput& output) {
    std::vector<std::string> names;
    for (const auto& voice : output.LiveVoices()) {
        names.push_back(voice.event + (voice.stopping ? " (stopping)" : ""));
    }
    return names;
}

} // namespace AudioTests
