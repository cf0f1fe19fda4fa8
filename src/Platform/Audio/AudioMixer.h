#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Runtime/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The engine's audio mixer asset: its groups (music and sound effects), each with its volume in decibels
// exposed under a parameter name. Setting a parameter sets the group's gain on the current output.
// Main thread only.
class AudioMixer : public Object {
public:
    // The range of a group's volume; at the bottom the group is silent.
    static constexpr float MinDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    struct Group {
        AudioGroup group = AudioGroup::SFX;
        std::string exposedParameter;
        float volume = 0.0f; // decibels
    };

    AudioMixer(std::string name, std::vector<Group> groups);

    // Reads a mixer file:
    //   {"name": "TalvirAudioMixer", "groups": [{"name": "Music", "exposed": "MusicVolume", "volume": 0},
    //                                          {"name": "SFX", "exposed": "SFXVolume", "volume": 0}]}
    // Each group ("Music" or "SFX") appears at most once, with a distinct non-empty parameter name and a
    // volume within MinDecibels..MaxDecibels (default 0). Throws AudioContentException, or the JSON reader's
    // exception, for a file it cannot use.
    static std::shared_ptr<AudioMixer> Parse(std::string_view text);

    // The gain of a volume in decibels: 0 at MinDecibels or below, else 10^(dB / 20).
    static float DecibelsToGain(float decibels) noexcept;

    const std::string& name() const noexcept { return _name; }
    const std::vector<Group>& groups() const noexcept { return _groups; }

    // Sets the exposed parameter (clamped to MinDecibels..MaxDecibels) and its group's gain on the current
    // output. False, changing nothing, for a name the mixer does not expose or a value that is not finite.
    bool SetFloat(std::string_view parameter, float decibels);
    // The parameter's value; false for a name the mixer does not expose.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    std::string TypeName() const override { return "Platform.AudioMixer"; }

private:
    std::string _name;
    std::vector<Group> _groups;
};

} // namespace Platform
