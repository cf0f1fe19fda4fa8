/*
 * Keeps the main thread's book of voices and turns play, stop and gain requests into commands for
 * the voice mixer. Play claims a slot, Send passes the command on or queues it, and the slot stays
 * busy until TakeEndedVoices hears that the voice ended. A slot index and its generation together
 * identify a voice on both sides. Pump, subscribed to the loop by EnsureAttached, stops voices
 * whose owner has gone, retries waiting commands and frees ended slots. Requests and endings are
 * also noted in a bounded record.
 */
#include "Platform/Audio/AudioOutput.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/SilentAudioOutput.h"
#include "Platform/Audio/SoundEvent.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/RandomSource.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace Platform {

namespace {

// The process-wide current output; the lock guards both its creation on first use and its
// replacement.
struct CurrentSlot {
    std::mutex lock;
    std::shared_ptr<AudioOutput> output;
};

CurrentSlot& OutputSlot() {
    static CurrentSlot slot;
    return slot;
}

// A missing life counts as gone, so an owner without one cannot start a voice.
bool IsGone(const std::shared_ptr<ObjectLife>& life) {
    return !life || life->IsDestroyed() || life->IsFreed();
}

std::uint32_t SecondsToFrames(float seconds, int sampleRate) {
    // Written as a negated test so that NaN gives 0 as well, along with zero and negative times.
    // Otherwise 0.5 s at 48000 Hz gives 24000 frames.
    if (!(seconds > 0)) {
        return 0;
    }
    return static_cast<std::uint32_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

} // namespace

AudioOutput::AudioOutput(AudioFormat format)
    : _format(format), _mixer(std::make_unique<VoiceMixer>(format)), _slots(VoiceMixer::MaxVoices) {}

AudioOutput::~AudioOutput() {
    // The stored pointer is only compared until it proves to be the running loop, because a loop
    // that has ended must not be dereferenced.
    if (_attachedTo && Application::TryCurrent() == _attachedTo) {
        _attachedTo->animationStep.Unsubscribe(_pumpHandler);
    }
}

std::shared_ptr<AudioOutput> AudioOutput::Current() {
    auto& slot = OutputSlot();
    std::lock_guard lock(slot.lock);
    if (!slot.output) {
        slot.output = std::make_shared<SilentAudioOutput>();
    }
    // The caller gets its own reference, so the output outlives a SetCurrent that happens while it
    // is in use.
    return slot.output;
}

void AudioOutput::SetCurrent(std::shared_ptr<AudioOutput> output) {
    // Declared before the lock so that it is destroyed after the lock is released: the old
    // output's destructor, which may have to close a device, then runs without holding the mutex.
    std::shared_ptr<AudioOutput> previous;
    auto& slot = OutputSlot();
    std::lock_guard lock(slot.lock);
    previous = std::exchange(slot.output, std::move(output));
}

bool AudioOutput::Play(const SoundEvent& event, const Object& owner) {
    EnsureAttached();
    if (IsGone(owner.Life()) || event.clips().empty()) {
        Note(AudioRecordEntry::Kind::Dropped, event.name(), {}, event.group(), event.volume());
        return false;
    }
    const bool crossfades = event.group() == AudioGroup::Music && event.crossfade() > 0;
    if (crossfades) {
        for (const Slot& slot : _slots) {
            // Matches on object lives, not names, so two events with the same name stay distinct.
            // A voice already fading out does not count, so the music can be started again during
            // its own fade.
            if (slot.busy && !slot.stopping && slot.event == event.Life() && slot.owner == owner.Life()) {
                return true;
            }
        }
    }
    // The slot is looked for before any music is faded: fading voices keep their slots, so a
    // crossfade needs one more, and when there is none the old music plays on untouched.
    std::size_t free = _slots.size();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i].busy) {
            free = i;
            break;
        }
    }
    if (free == _slots.size()) {
        Console::LogWarning("Every voice is taken: the sound event '" + event.name() + "' does not play.");
        Note(AudioRecordEntry::Kind::Dropped, event.name(), {}, event.group(), event.volume());
        return false;
    }
    const auto& clips = event.clips();
    // With a single clip no random number is drawn.
    const auto& clip =
        clips.size() == 1
            ? clips.front()
            : clips[static_cast<std::size_t>(RandomSource::Current()->Next(static_cast<int>(clips.size())))];
    auto samples = clip->For(_format);
    if (crossfades) {
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            // Fades every music voice that is not yet stopping, whatever its event or owner.
            if (_slots[i].busy && !_slots[i].stopping && _slots[i].group == AudioGroup::Music) {
                StopSlot(i, event.crossfade());
            }
        }
    }

    Slot& slot = _slots[free];
    slot.busy = true;
    slot.stopping = false;
    // Marks this voice as a new user of the slot, so an end report left over from the previous
    // voice no longer matches.
    ++slot.generation;
    slot.group = event.group();
    slot.fadeOut = event.fadeOut();
    slot.order = ++_plays;
    slot.event = event.Life();
    slot.owner = owner.Life();
    slot.eventName = event.name();
    slot.clipName = clip->name();
    // The command carries only a raw pointer to the samples; this reference keeps them alive while
    // the mixer may read them.
    slot.samples = samples;

    VoiceCommand command;
    command.kind = VoiceCommand::Kind::Play;
    command.slot = static_cast<std::uint8_t>(free);
    command.group = event.group();
    command.loop = event.loop();
    command.generation = slot.generation;
    command.samples = samples->samples.data();
    command.frames = samples->frames;
    command.gain = event.volume();
    // Only a crossfade fades in; 0 frames means no fade-in.
    command.fadeFrames = crossfades ? SecondsToFrames(event.crossfade(), _format.sampleRate) : 0;
    Send(command);
    Note(AudioRecordEntry::Kind::Play, event.name(), clip->name(), event.group(), event.volume());
    return true;
}

void AudioOutput::Stop(const SoundEvent& event, const Object& owner, bool allowFadeOut) {
    EnsureAttached();
    // An event with no fade-out of its own stops at once even when fading is allowed.
    const float fade = allowFadeOut ? event.fadeOut() : 0.0f;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const Slot& slot = _slots[i];
        // A voice already fading out only gets cut short.
        if (slot.busy && slot.event == event.Life() && slot.owner == owner.Life() &&
            (!slot.stopping || fade == 0)) {
            StopSlot(i, fade);
        }
    }
}

void AudioOutput::StopSlot(std::size_t index, float fadeSeconds) {
    Slot& slot = _slots[index];
    // The slot stays busy, samples included, until the mixer reports the end; this flag only keeps
    // the voice from being treated as playing.
    slot.stopping = true;
    VoiceCommand command;
    command.kind = VoiceCommand::Kind::Stop;
    command.slot = static_cast<std::uint8_t>(index);
    // Ties the stop to this voice rather than to whichever one holds the slot later.
    command.generation = slot.generation;
    command.fadeFrames = SecondsToFrames(fadeSeconds, _format.sampleRate);
    Send(command);
    Note(AudioRecordEntry::Kind::Stop, slot.eventName, slot.clipName, slot.group, fadeSeconds);
}

void AudioOutput::SetGroupGain(AudioGroup group, float gain) {
    EnsureAttached();
    if (!std::isfinite(gain) || gain < 0) {
        return;
    }
    // The remainder keeps the index inside the array for any enum value.
    _groupGains[static_cast<std::size_t>(group) % AudioGroupCount] = gain;
    VoiceCommand command;
    command.kind = VoiceCommand::Kind::GroupGain;
    command.group = group;
    command.gain = gain;
    Send(command);
    Note(AudioRecordEntry::Kind::GroupGain, {}, {}, group, gain);
}

float AudioOutput::GroupGain(AudioGroup group) const noexcept {
    return _groupGains[static_cast<std::size_t>(group) % AudioGroupCount];
}

void AudioOutput::Send(const VoiceCommand& command) {
    // Older commands go first. If some still wait, the new one queues behind them even if the
    // mixer has room by now; otherwise a Stop could overtake the Play it belongs to.
    FlushCommands();
    if (!_waiting.empty() || !_mixer->Send(command)) {
        _waiting.push_back(command);
    }
}

void AudioOutput::FlushCommands() {
    // A command leaves the queue only once the mixer has accepted it, so a full mixer loses
    // nothing.
    while (!_waiting.empty() && _mixer->Send(_waiting.front())) {
        _waiting.pop_front();
    }
}

void AudioOutput::TakeEndedVoices() {
    VoiceEnded ended;
    while (_mixer->TakeEnded(ended)) {
        if (ended.slot >= _slots.size()) {
            continue;
        }
        Slot& slot = _slots[ended.slot];
        // Skips reports for a slot that is already free or has since been given to a newer voice.
        if (!slot.busy || slot.generation != ended.generation) {
            continue;
        }
        Note(AudioRecordEntry::Kind::End, slot.eventName, slot.clipName, slot.group, 0);
        // The reset releases the samples and lives, but the generation must survive it. A slot
        // that ends at generation 3 is next played as 4; restarting from 0 would let numbers
        // repeat and old reports match new voices.
        const std::uint32_t generation = slot.generation;
        slot = Slot{};
        slot.generation = generation;
    }
}

void AudioOutput::Pump() {
    // Owners first: a voice whose owner went this frame is already stopping in this frame's mix.
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].busy && !_slots[i].stopping && IsGone(_slots[i].owner)) {
            StopSlot(i, _slots[i].fadeOut);
        }
    }
    // Comes after the owner check so that an output mixing here already has the stops. The two
    // calls below then serve outputs that mix elsewhere.
    BeforePump();
    FlushCommands();
    TakeEndedVoices();
}

std::vector<AudioOutput::LiveVoice> AudioOutput::LiveVoices() const {
    std::vector<const Slot*> busy;
    for (const Slot& slot : _slots) {
        if (slot.busy) {
            busy.push_back(&slot);
        }
    }
    // Slots are reused lowest index first, so their position says nothing about age; the play
    // counter does.
    std::sort(busy.begin(), busy.end(), [](const Slot* a, const Slot* b) { return a->order < b->order; });
    std::vector<LiveVoice> voices;
    for (const Slot* slot : busy) {
        voices.push_back(LiveVoice{slot->eventName, slot->clipName, slot->group, slot->stopping});
    }
    return voices;
}

bool AudioOutput::IsPlaying(std::string_view eventName) const {
    for (const Slot& slot : _slots) {
        if (slot.busy && !slot.stopping && slot.eventName == eventName) {
            return true;
        }
    }
    return false;
}

void AudioOutput::Note(AudioRecordEntry::Kind kind, std::string event, std::string clip, AudioGroup group,
                       float value) {
    // Entries are added one at a time, so testing for equality is enough to hold the limit, with
    // the oldest entry dropped first.
    if (_record.size() == RecordLimit) {
        _record.pop_front();
    }
    _record.push_back(AudioRecordEntry{kind, std::move(event), std::move(clip), group, value,
                                       Time::unscaledTimeAsDouble()});
}

void AudioOutput::EnsureAttached() {
    auto* app = Application::TryCurrent();
    // Without a loop nothing is subscribed, and Pump has to be called by hand; the next request
    // tries again.
    if (!app) {
        return;
    }
    if (_attachedTo == app) {
        // A new loop at a freed one's address has its own, empty frame.
        for (const auto& handler : app->animationStep.GetInvocationList()) {
            if (handler == _pumpHandler) {
                return;
            }
        }
    }
    _attachedTo = app;
    _pumpHandler = Delegate<void()>::Bind(this, &AudioOutput::Pump);
    app->animationStep.Subscribe(_pumpHandler);
}

} // namespace Platform
