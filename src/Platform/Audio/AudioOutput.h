#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/VoiceMixer.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Runtime/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Application;
class SoundEvent;
struct ClipSamples;

// One thing the output was asked to do or saw happen, kept for tests and diagnostics.
struct AudioRecordEntry {
    enum class Kind { Play, Stop, End, GroupGain, Dropped };

    Kind kind = Kind::Play;
    std::string event; // the sound event's name; empty for a group gain
    std::string clip;  // Play: the clip chosen
    AudioGroup group = AudioGroup::SFX;
    // Play: the event's volume; Stop: the fade-out in seconds (0: at once); GroupGain: the gain.
    float value = 0;
    double time = 0; // the loop's unscaled time when it happened
};

// The engine's audio output: the front the game talks to on the main thread, over a mixer that runs on a
// device's audio thread (SdlAudioOutput) or, with no device, on the main thread in step with the loop
// (SilentAudioOutput). Calls never wait on the device: commands go through a lock-free queue, and what does
// not fit waits here for the next frame.
//
// Voices belong to an owner object: a voice whose owner is destroyed is stopped with its fade-out. The
// output attaches itself to the running loop's frame (after LateUpdate) when first used; each frame it
// sends what waits, takes the voices that ended and stops those whose owner went.
//
// Main thread only. The output keeps every clip a voice plays alive until the mixer reports the voice
// ended; a device output closes its device before anything else goes.
class AudioOutput : public Object {
public:
    // The record keeps the latest entries.
    static constexpr std::size_t RecordLimit = 4096;

    ~AudioOutput() override;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    const AudioFormat& format() const noexcept { return _format; }

    // Plays one of the event's clips on the owner. A crossfading music event fades the other music voices
    // out over its crossfade while it fades in, and keeps playing (starting nothing) when it already plays
    // on that owner. False when nothing started: the owner is destroyed, or every voice is taken.
    bool Play(const SoundEvent& event, const Object& owner);
    // Stops the event's voices on the owner: with the event's fade-out when allowed, else at once.
    void Stop(const SoundEvent& event, const Object& owner, bool allowFadeOut);
    // A linear gain (0 silences the group); not finite or negative values are ignored.
    void SetGroupGain(AudioGroup group, float gain);
    float GroupGain(AudioGroup group) const noexcept;

    // The frame's work (see above); the loop calls it, tests without a loop may too.
    void Pump();

    struct LiveVoice {
        std::string event;
        std::string clip;
        AudioGroup group = AudioGroup::SFX;
        bool stopping = false;
    };
    // The voices the mixer has not yet reported ended, oldest first.
    std::vector<LiveVoice> LiveVoices() const;
    // A voice of the event of that name sounds and is not fading out.
    bool IsPlaying(std::string_view eventName) const;
    const std::deque<AudioRecordEntry>& Record() const noexcept { return _record; }
    void ClearRecord() { _record.clear(); }

    // The output the game plays on: the one set, else a silent output made on first use.
    static std::shared_ptr<AudioOutput> Current();
    // Null puts the default back.
    static void SetCurrent(std::shared_ptr<AudioOutput> output);
    // A device output when SDL opens a device that someone hears, else a silent output (logged).
    static std::shared_ptr<AudioOutput> Open();

protected:
    explicit AudioOutput(AudioFormat format);

    VoiceMixer& mixer() noexcept { return *_mixer; }
    // Runs first in Pump: the silent output advances its voices here.
    virtual void BeforePump() {}
    // Sends the commands that wait, in order, as far as the queue takes them.
    void FlushCommands();
    // Frees the slots of the voices the mixer reports ended.
    void TakeEndedVoices();

private:
    struct Slot {
        bool busy = false;
        bool stopping = false;
        std::uint32_t generation = 0;
        AudioGroup group = AudioGroup::SFX;
        float fadeOut = 0;
        std::uint64_t order = 0; // when it started, for LiveVoices
        std::shared_ptr<ObjectLife> event;
        std::shared_ptr<ObjectLife> owner;
        std::string eventName;
        std::string clipName;
        std::shared_ptr<const ClipSamples> samples;
    };

    void Send(const VoiceCommand& command);
    void StopSlot(std::size_t slot, float fadeSeconds);
    void Note(AudioRecordEntry::Kind kind, std::string event, std::string clip, AudioGroup group,
              float value);
    void EnsureAttached();

    AudioFormat _format;
    std::unique_ptr<VoiceMixer> _mixer;
    std::vector<Slot> _slots;
    std::deque<VoiceCommand> _waiting;
    std::array<float, AudioGroupCount> _groupGains{1.0f, 1.0f};
    std::deque<AudioRecordEntry> _record;
    std::uint64_t _plays = 0;
    Application* _attachedTo = nullptr;
    Delegate<void()> _pumpHandler;
};

} // namespace Platform
