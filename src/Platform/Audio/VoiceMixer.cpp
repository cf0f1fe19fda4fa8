/*
 * Turns queued play, stop and gain commands into mixed audio, one buffer per Render call. Render
 * drains the queue through Apply, which changes only slot and gain state, then has Mix add each
 * active voice to the buffer, and clips the sum. A voice finishes in End, reached from an
 * immediate stop in Apply or from a completed clip or fade-out in Mix, and End reports it by slot
 * and generation.
 */
#include "Platform/Audio/VoiceMixer.h"

#include <algorithm>
#include <cstring>

namespace Platform {

void VoiceMixer::Render(float* out, std::uint32_t frames) noexcept {
    VoiceCommand command;
    while (_commands.TryPop(command)) {
        Apply(command);
    }
    const auto channels = static_cast<std::size_t>(_format.channels);
    // Mix adds to what the buffer holds, so it has to start silent.
    std::memset(out, 0, static_cast<std::size_t>(frames) * channels * sizeof(float));
    for (std::size_t slot = 0; slot < _voices.size(); ++slot) {
        if (_voices[slot].active) {
            Mix(_voices[slot], static_cast<std::uint8_t>(slot), out, frames);
        }
    }
    // Clipping waits until the whole sum is in: 0.8 + 0.7 - 0.6 gives 0.9, where clipping after
    // the second voice would give 0.4.
    for (std::size_t i = 0, n = static_cast<std::size_t>(frames) * channels; i < n; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void VoiceMixer::Apply(const VoiceCommand& command) noexcept {
    switch (command.kind) {
    case VoiceCommand::Kind::GroupGain:
        _groupGains[static_cast<std::size_t>(command.group) % AudioGroupCount] = command.gain;
        return;
    case VoiceCommand::Kind::Play: {
        // A looping voice of 0 frames would trap Mix in its loop, since each run would be 0 frames
        // long.
        if (command.slot >= _voices.size() || !command.samples || command.frames == 0) {
            return;
        }
        Voice& voice = _voices[command.slot];
        // Clears the position, fade and stopping flag left by the slot's previous voice.
        voice = Voice{};
        voice.active = true;
        voice.loop = command.loop;
        voice.group = command.group;
        voice.generation = command.generation;
        voice.samples = command.samples;
        voice.frames = command.frames;
        voice.gain = command.gain;
        // With fadeFrames 4 the step is 0.25, and the four frames are scaled by 0.25, 0.5, 0.75
        // and 1.
        if (command.fadeFrames > 0) {
            voice.fade = 0;
            voice.fadeStep = 1.0f / static_cast<float>(command.fadeFrames);
            voice.fadeLeft = command.fadeFrames;
        }
        return;
    }
    case VoiceCommand::Kind::Stop: {
        if (command.slot >= _voices.size()) {
            return;
        }
        Voice& voice = _voices[command.slot];
        // A stop for a voice that has already ended (and perhaps a newer one in its slot) is late.
        if (!voice.active || voice.generation != command.generation) {
            return;
        }
        // From a fade of 0 the step would be 0 too, which Mix reads as no ramp, so the fade-out
        // would never end the voice.
        if (command.fadeFrames == 0 || voice.fade <= 0) {
            End(voice, command.slot);
            return;
        }
        voice.stopping = true;
        // The ramp falls from the current factor, so a stop during a fade-in makes no jump: from
        // 0.5 over 100 frames the step is -0.005.
        voice.fadeStep = -voice.fade / static_cast<float>(command.fadeFrames);
        voice.fadeLeft = command.fadeFrames;
        return;
    }
    }
}

void VoiceMixer::Mix(Voice& voice, std::uint8_t slot, float* out, std::uint32_t frames) noexcept {
    const auto channels = static_cast<std::size_t>(_format.channels);
    const float group = _groupGains[static_cast<std::size_t>(voice.group) % AudioGroupCount];
    std::uint32_t done = 0;
    while (done < frames && voice.active) {
        // A run ends at the clip's end, the fade's end or the buffer's end.
        std::uint32_t run = std::min(frames - done, voice.frames - voice.position);
        // For a 512-frame buffer, a looping clip with 300 frames left and a fade with 100 left,
        // the runs are 100, 200 and then up to 212 from the clip's start.
        if (voice.fadeLeft > 0) {
            run = std::min(run, voice.fadeLeft);
        }
        const float* source = voice.samples + static_cast<std::size_t>(voice.position) * channels;
        float* target = out + static_cast<std::size_t>(done) * channels;
        const float base = voice.gain * group;
        if (voice.fadeLeft > 0) {
            float fade = voice.fade;
            for (std::uint32_t i = 0; i < run; ++i) {
                fade += voice.fadeStep;
                const float gain = base * fade;
                for (std::size_t c = 0; c < channels; ++c) {
                    target[i * channels + c] += source[i * channels + c] * gain;
                }
            }
            voice.fade = fade;
            voice.fadeLeft -= run;
        } else {
            const float gain = base * voice.fade;
            for (std::size_t i = 0, n = static_cast<std::size_t>(run) * channels; i < n; ++i) {
                target[i] += source[i] * gain;
            }
        }
        voice.position += run;
        done += run;
        // A non-zero step with no frames left marks a ramp that finished in this run; clearing the
        // step makes this happen once per ramp.
        if (voice.fadeLeft == 0 && voice.fadeStep != 0) {
            // The ramp is over: land exactly on its end.
            voice.fade = voice.stopping ? 0.0f : 1.0f;
            voice.fadeStep = 0;
            if (voice.stopping) {
                End(voice, slot);
                return;
            }
        }
        if (voice.position >= voice.frames) {
            if (voice.loop) {
                voice.position = 0;
            } else {
                End(voice, slot);
                return;
            }
        }
    }
}

// The report goes last: once it is queued, the controlling thread may release the samples and
// reuse the slot.
void VoiceMixer::End(Voice& voice, std::uint8_t slot) noexcept {
    voice.active = false;
    voice.samples = nullptr;
    // Never full: see _ended.
    (void)_ended.TryPush(VoiceEnded{slot, voice.generation});
}

} // namespace Platform
