#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Runtime/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class AudioClip;

// An authored sound event of the audio middleware: one or more clips (one is picked at random per play),
// whether it loops, its volume, the mixer group it plays in, the fade-out a stop may use and, for music, the
// crossfade over the music already playing. It plays on an owner object through the current output.
//
// Immutable once made; shared by whoever loaded it. Parse may run on any thread (a loader's worker); Play
// and Stop are main-thread calls.
class SoundEvent : public Object {
public:
    // Limits of the authored file.
    static constexpr std::size_t MaxClips = 16;
    static constexpr std::size_t MaxNameLength = 64;
    static constexpr float MaxFadeSeconds = 30.0f;

    struct Definition {
        std::string name;
        std::vector<std::shared_ptr<const AudioClip>> clips;
        bool loop = false;
        float volume = 1.0f;
        AudioGroup group = AudioGroup::SFX;
        float fadeOut = 0.0f;   // seconds
        float crossfade = 0.0f; // seconds; music only
    };

    // The bytes of a clip file named by the event.
    using ClipReader = std::function<std::string(std::string_view fileName)>;

    explicit SoundEvent(Definition definition);

    // Reads a sound-event file:
    //   {"name": "Music_Game", "group": "Music", "clips": ["Music_Game.wav"], "loop": true,
    //    "volume": 0.8, "fadeOut": 1.0, "crossfade": 1.5}
    // Only "clips" is required (1 to MaxClips plain file names ending in ".wav": letters, digits, '_', '-'
    // and '.', no folder); "group" is "Music" or "SFX" (default), "volume" 0 to 1 (default 1), the fades 0 to
    // MaxFadeSeconds (default 0), "crossfade" only for music. Unknown members are ignored. The clips are read
    // with `readClip` (by default from the packaged folder "Audio/Clips") and decoded at once. Throws
    // AudioContentException, or the JSON reader's exception, for a file it cannot use.
    static std::shared_ptr<SoundEvent> Parse(std::string_view text);
    static std::shared_ptr<SoundEvent> Parse(std::string_view text, const ClipReader& readClip);
    // The packaged clip of that file name (under "Audio/Clips").
    static std::string ReadPackagedClip(std::string_view fileName);

    const std::string& name() const noexcept { return _definition.name; }
    const std::vector<std::shared_ptr<const AudioClip>>& clips() const noexcept { return _definition.clips; }
    bool loop() const noexcept { return _definition.loop; }
    float volume() const noexcept { return _definition.volume; }
    AudioGroup group() const noexcept { return _definition.group; }
    float fadeOut() const noexcept { return _definition.fadeOut; }
    float crossfade() const noexcept { return _definition.crossfade; }

    // Plays on the owner through AudioOutput::Current(); false when nothing started.
    bool Play(const Object& owner) const;
    // Stops this event's voices on the owner, with its fade-out when allowed.
    void Stop(const Object& owner, bool allowFadeOut) const;

    std::string TypeName() const override { return "Platform.SoundEvent"; }

private:
    Definition _definition;
};

} // namespace Platform
