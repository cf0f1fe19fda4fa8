#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/SpscQueue.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Platform {

// What the controlling thread asks of the mixer. Plain data: it crosses to the mixing thread by copy.
struct VoiceCommand {
    enum class Kind : std::uint8_t { Play, Stop, GroupGain };

    Kind kind = Kind::Play;
    std::uint8_t slot = 0;
    AudioGroup group = AudioGroup::SFX;
    bool loop = false;
    std::uint32_t generation = 0;
    // Play: interleaved samples in the mixer's format; the sender keeps them alive until the voice ends.
    const float* samples = nullptr;
    std::uint32_t frames = 0;
    // Play: the voice's own gain; GroupGain: the group's gain.
    float gain = 1;
    // Play: the fade-in; Stop: the fade-out (0: at once). In frames.
    std::uint32_t fadeFrames = 0;
};

// A voice that stopped sounding: its slot is free again, and its samples may go.
struct VoiceEnded {
    std::uint8_t slot = 0;
    std::uint32_t generation = 0;
};

// The mixing core shared by every output: a fixed set of voice slots, the group gains, and the two queues
// that connect it to the one controlling thread (commands in, ended voices out). The controlling thread
// owns the slots' allocation: it plays a slot only after the mixer has reported that slot's previous voice
// ended, so a report always finds room. The mixing thread (SDL's audio callback, or the silent output's
// advance on the main thread) calls Render; nothing in it allocates, locks or waits.
class VoiceMixer {
public:
    static constexpr std::size_t MaxVoices = 64;
    static constexpr std::size_t CommandCapacity = 256;

    explicit VoiceMixer(AudioFormat format) : _format(format) {}
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    const AudioFormat& format() const noexcept { return _format; }

    // --- the controlling thread
    // False when the queue is full; the caller keeps the command and sends it again later.
    bool Send(const VoiceCommand& command) noexcept { return _commands.TryPush(command); }
    bool TakeEnded(VoiceEnded& ended) noexcept { return _ended.TryPop(ended); }

    // --- the mixing thread
    // Applies the commands sent so far, then writes `frames` frames of the voices' sum (each voice scaled
    // by its gain, its fade and its group's gain; the sum clipped to -1..1) into `out`.
    void Render(float* out, std::uint32_t frames) noexcept;

private:
    struct Voice {
        bool active = false;
        bool loop = false;
        bool stopping = false;
        AudioGroup group = AudioGroup::SFX;
        std::uint32_t generation = 0;
        const float* samples = nullptr;
        std::uint32_t frames = 0;
        std::uint32_t position = 0;
        float gain = 1;
        float fade = 1;     // the fade's current factor, 0 to 1
        float fadeStep = 0; // added per frame while fadeLeft > 0
        std::uint32_t fadeLeft = 0;
    };

    void Apply(const VoiceCommand& command) noexcept;
    void Mix(Voice& voice, std::uint8_t slot, float* out, std::uint32_t frames) noexcept;
    void End(Voice& voice, std::uint8_t slot) noexcept;

    AudioFormat _format;
    SpscQueue<VoiceCommand, CommandCapacity> _commands;
    // One report per played voice at most, and a slot is not played again before its report is taken.
    SpscQueue<VoiceEnded, 2 * MaxVoices> _ended;
    std::array<Voice, MaxVoices> _voices{};
    std::array<float, AudioGroupCount> _groupGains{1.0f, 1.0f};
};

} // namespace Platform
