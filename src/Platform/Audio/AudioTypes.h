#pragma once

#include "Platform/Runtime/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The sample layout voices are mixed in: interleaved 32-bit floats at this rate and channel count.
struct AudioFormat {
    int sampleRate = 44100;
    int channels = 2;

    bool operator==(const AudioFormat&) const = default;
};

// The mixer groups a sound event is routed to; each has its own gain.
enum class AudioGroup : std::uint8_t { Music = 0, SFX = 1 };
inline constexpr std::size_t AudioGroupCount = 2;

// "Music" or "SFX".
std::string_view AudioGroupName(AudioGroup group) noexcept;
// The group of that name, letter case ignored; none for any other text.
std::optional<AudioGroup> AudioGroupFromName(std::string_view name) noexcept;

// Authored audio (a sound event, a mixer, a clip) that cannot be used as it stands. The message names the
// file or member at fault, never the content.
class AudioContentException : public SystemException {
public:
    explicit AudioContentException(const std::string& message) : SystemException(message) {}
};

// No audio device could be opened.
class AudioDeviceException : public SystemException {
public:
    explicit AudioDeviceException(const std::string& message) : SystemException(message) {}
};

} // namespace Platform
