/*
 * Converts audio groups to their names and back; the reverse lookup compares against the forward
 * one, so both share a single spelling.
 */
#include "Platform/Audio/AudioTypes.h"

#include "Platform/Runtime/Text.h"

namespace Platform {

std::string_view AudioGroupName(AudioGroup group) noexcept {
    // Any value other than Music yields "SFX".
    return group == AudioGroup::Music ? "Music" : "SFX";
}

std::optional<AudioGroup> AudioGroupFromName(std::string_view name) noexcept {
    for (AudioGroup group : {AudioGroup::Music, AudioGroup::SFX}) {
        if (Text::EqualsIgnoreCase(name, AudioGroupName(group))) {
            return group;
        }
    }
    return std::nullopt;
}

} // namespace Platform
