/*
 * Builds sound events from JSON and forwards their play and stop requests to the current audio
 * output. Parse checks each member in turn, reads each clip's bytes through the given reader and
 * decodes them, and creates the event only when everything has passed, so a half-valid event never
 * exists. The default reader takes clips from the packaged assets, and clip names are restricted
 * so that they cannot point outside the clip folder. Playing keeps no state here: voices belong to
 * the output.
 */
#include "Platform/Audio/SoundEvent.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Storage/PackagedAssets.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <utility>

namespace Platform {

namespace {

constexpr std::string_view ClipFolder = "Audio/Clips/";

bool IsPlainClipName(std::string_view name) {
    constexpr std::string_view suffix = ".wav";
    // The name must be longer than the suffix, so ".wav" alone fails. The suffix comparison is
    // case-sensitive: "step_01.wav" passes, "step_01.WAV" does not.
    if (name.size() <= suffix.size() || name.size() > SoundEvent::MaxNameLength || name.front() == '.' ||
        name.substr(name.size() - suffix.size()) != suffix) {
        return false;
    }
    for (char c : name) {
        // With no slash, backslash or colon allowed, the name cannot contain a directory or a
        // drive; "music/a.wav" fails here.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    // Also refuses two dots in a row inside a name, as in "a..b.wav".
    return name.find("..") == std::string_view::npos;
}

bool IsPrintableName(std::string_view name) {
    if (name.size() > SoundEvent::MaxNameLength) {
        return false;
    }
    for (char c : name) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and be
        // refused, and with them any UTF-8 name beyond ASCII. An empty name passes.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// A number member within low..high; `fallback` when absent.
float NumberIn(const JsonValue& root, std::string_view member, float low, float high, float fallback) {
    const JsonValue* value = root.FindExact(member);
    if (!value) {
        return fallback;
    }
    // A member of the wrong type becomes NaN, so the single check below refuses it together with
    // infinite and out-of-range numbers. Both limits are themselves allowed.
    const double number = value->IsNumber() ? value->AsDouble() : std::nan("");
    if (!std::isfinite(number) || number < low || number > high) {
        throw AudioContentException(
            fmt::format("The sound event's \"{0}\" is not a number from {1} to {2}.", member, low, high));
    }
    return static_cast<float>(number);
}

} // namespace

SoundEvent::SoundEvent(Definition definition) : _definition(std::move(definition)) {}

std::shared_ptr<SoundEvent> SoundEvent::Parse(std::string_view text) {
    // Other readers can be passed to the overload below, which makes parsing independent of the
    // packaged files.
    return Parse(text, &SoundEvent::ReadPackagedClip);
}

std::shared_ptr<SoundEvent> SoundEvent::Parse(std::string_view text, const ClipReader& readClip) {
    const JsonValue root = JsonValue::Parse(text);
    if (!root.IsObject()) {
        throw AudioContentException("A sound event is a JSON object.");
    }
    Definition definition;
    // Every member except "clips" may be left out and then keeps its default; one that is present
    // but malformed is an error, not a reason to use the default.
    if (const JsonValue* name = root.FindExact("name")) {
        if (!name->IsString() || !IsPrintableName(name->AsString())) {
            throw AudioContentException("The sound event's \"name\" is not a short printable text.");
        }
        definition.name = name->AsString();
    }
    if (const JsonValue* group = root.FindExact("group")) {
        const auto parsed = group->IsString() ? AudioGroupFromName(group->AsString()) : std::nullopt;
        if (!parsed) {
            throw AudioContentException("The sound event's \"group\" is neither \"Music\" nor \"SFX\".");
        }
        definition.group = *parsed;
    }
    if (const JsonValue* loop = root.FindExact("loop")) {
        if (!loop->IsBoolean()) {
            throw AudioContentException("The sound event's \"loop\" is not true or false.");
        }
        definition.loop = loop->AsBool();
    }
    definition.volume = NumberIn(root, "volume", 0.0f, 1.0f, 1.0f);
    definition.fadeOut = NumberIn(root, "fadeOut", 0.0f, MaxFadeSeconds, 0.0f);
    definition.crossfade = NumberIn(root, "crossfade", 0.0f, MaxFadeSeconds, 0.0f);
    // Relies on the group having been read above; an event that names no group is checked against
    // the default one.
    if (definition.crossfade > 0 && definition.group != AudioGroup::Music) {
        throw AudioContentException("Only a music event crossfades.");
    }

    const JsonValue* clips = root.FindExact("clips");
    if (!clips || !clips->IsArray() || clips->Size() == 0 || clips->Size() > MaxClips) {
        throw AudioContentException("The sound event's \"clips\" is not a list of 1 to " +
                                    std::to_string(MaxClips) + " file names.");
    }
    for (const JsonValue& clip : clips->Elements()) {
        if (!clip.IsString() || !IsPlainClipName(clip.AsString())) {
            throw AudioContentException("A clip of the sound event is not a plain \".wav\" file name.");
        }
        const std::string& fileName = clip.AsString();
        std::string bytes;
        try {
            // Whatever the reader throws is rethrown as a content error naming the clip. Decoding
            // stays outside the try block, so its own exceptions pass through unchanged.
            bytes = readClip(fileName);
        } catch (const std::exception& e) {
            throw AudioContentException("The clip '" + fileName + "' cannot be read: " + e.what());
        }
        definition.clips.push_back(AudioClip::FromWav(fileName, bytes));
    }
    return std::make_shared<SoundEvent>(std::move(definition));
}

std::string SoundEvent::ReadPackagedClip(std::string_view fileName) {
    // Checked again because a caller can reach this reader without going through Parse, and the
    // name is about to become part of a path.
    if (!IsPlainClipName(fileName)) {
        throw AudioContentException("A clip is named by a plain \".wav\" file name.");
    }
    // Read as bytes: the text reader would mend them as UTF-8.
    const std::string path = PackagedAssets::PathOf(std::string(ClipFolder) + std::string(fileName));
    std::error_code error;
    // The error code overload makes a failed lookup count as a missing clip instead of throwing a
    // filesystem exception.
    if (!std::filesystem::is_regular_file(path, error)) {
        throw AudioContentException("There is no packaged clip '" + std::string(fileName) + "'.");
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    // One byte more than the limit, so that an oversized file comes back longer than MaxFileBytes
    // instead of being cut to a length that looks acceptable, while the read stays bounded.
    bytes.resize(AudioClip::MaxFileBytes + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case here;
    // only bad() signals a real read error.
    if (file.bad()) {
        throw AudioContentException("The packaged clip '" + std::string(fileName) + "' cannot be read.");
    }
    // Cuts the buffer down to the bytes that were actually read.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

bool SoundEvent::Play(const Object& owner) const {
    // The temporary reference returned by Current keeps the output alive until the call returns.
    return AudioOutput::Current()->Play(*this, owner);
}

void SoundEvent::Stop(const Object& owner, bool allowFadeOut) const {
    AudioOutput::Current()->Stop(*this, owner, allowFadeOut);
}

} // namespace Platform
