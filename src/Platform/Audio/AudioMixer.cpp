/*
 * Reads a mixer's groups from JSON and changes their volumes by exposed parameter name. Parse
 * checks every field before it builds the mixer, and only stores the volumes. SetFloat is what
 * passes a volume on to the current audio output, as a linear gain.
 */
#include "Platform/Audio/AudioMixer.h"

#include "Platform/Audio/AudioOutput.h"
#include "Platform/Json/JsonValue.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform {

AudioMixer::AudioMixer(std::string name, std::vector<Group> groups)
    : _name(std::move(name)), _groups(std::move(groups)) {}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view text) {
    const JsonValue root = JsonValue::Parse(text);
    if (!root.IsObject()) {
        throw AudioContentException("A mixer is a JSON object.");
    }
    std::string name;
    if (const JsonValue* value = root.FindExact("name")) {
        if (!value->IsString() || value->AsString().size() > 64) {
            throw AudioContentException("The mixer's \"name\" is not a short text.");
        }
        name = value->AsString();
    }
    const JsonValue* groups = root.FindExact("groups");
    // With repeats refused below, this limit means each group appears at most once.
    if (!groups || !groups->IsArray() || groups->Size() == 0 || groups->Size() > AudioGroupCount) {
        throw AudioContentException("The mixer's \"groups\" is not a list of its groups.");
    }
    std::vector<Group> parsed;
    for (const JsonValue& entry : groups->Elements()) {
        const JsonValue* groupName = entry.IsObject() ? entry.FindExact("name") : nullptr;
        const auto group =
            groupName && groupName->IsString() ? AudioGroupFromName(groupName->AsString()) : std::nullopt;
        if (!group) {
            throw AudioContentException("A mixer group is neither \"Music\" nor \"SFX\".");
        }
        const JsonValue* exposed = entry.FindExact("exposed");
        if (!exposed || !exposed->IsString() || exposed->AsString().empty() ||
            exposed->AsString().size() > 64) {
            throw AudioContentException("A mixer group has no exposed parameter name.");
        }
        float volume = 0.0f;
        if (const JsonValue* value = entry.FindExact("volume")) {
            // Anything but a number becomes NaN, so the one check below refuses wrong types and
            // wrong values alike. A missing volume stays at 0 decibels, which is a gain of 1.
            const double number = value->IsNumber() ? value->AsDouble() : std::nan("");
            if (!std::isfinite(number) || number < MinDecibels || number > MaxDecibels) {
                throw AudioContentException("A mixer group's volume is not a number of decibels in range.");
            }
            volume = static_cast<float>(number);
        }
        for (const Group& other : parsed) {
            // SetFloat and GetFloat stop at the first matching parameter, so a repeated name would
            // leave the later group out of reach.
            if (other.group == *group || other.exposedParameter == exposed->AsString()) {
                throw AudioContentException("A mixer group or parameter appears twice.");
            }
        }
        parsed.push_back(Group{*group, exposed->AsString(), volume});
    }
    return std::make_shared<AudioMixer>(std::move(name), std::move(parsed));
}

float AudioMixer::DecibelsToGain(float decibels) noexcept {
    // Written as a negation so that NaN ends here too. The lowest level is full silence, not just
    // a small gain.
    if (!(decibels > MinDecibels)) {
        return 0.0f;
    }
    // Every 20 decibels are a factor of ten in amplitude: 0 gives 1, and -20 gives 0.1 if it lies
    // above the minimum.
    return std::pow(10.0f, std::min(decibels, MaxDecibels) / 20.0f);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    if (!std::isfinite(decibels)) {
        return false;
    }
    for (Group& group : _groups) {
        if (group.exposedParameter == parameter) {
            // The clamped value is stored, so GetFloat may return something other than what was
            // passed in. Parse, in contrast, refuses values out of range.
            group.volume = std::clamp(decibels, MinDecibels, MaxDecibels);
            AudioOutput::Current()->SetGroupGain(group.group, DecibelsToGain(group.volume));
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const Group& group : _groups) {
        if (group.exposedParameter == parameter) {
            decibels = group.volume;
            return true;
        }
    }
    // `decibels` is left untouched when no group has the parameter.
    return false;
}

} // namespace Platform
