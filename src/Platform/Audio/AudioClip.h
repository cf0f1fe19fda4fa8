#pragma once

#include "Platform/Audio/AudioTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// One clip's samples in one output format: interleaved floats, `frames` frames of `format.channels`.
struct ClipSamples {
    AudioFormat format;
    std::uint32_t frames = 0;
    std::vector<float> samples;
};

// A decoded sound file. It is read once, by SDL's WAV loader, and converted to each output format the
// first time it plays there; the converted samples are shared and never change, so a voice on the mixing
// thread may read them while the clip lives. Thread-safe.
class AudioClip {
public:
    // Bigger files are refused: a clip is a short effect or a music loop of a few seconds.
    static constexpr std::size_t MaxFileBytes = 8u << 20;
    static constexpr double MaxSeconds = 60;

    // Decodes a WAV file's bytes. Throws AudioContentException, naming the clip, for bytes SDL's loader
    // does not read, a chunk that claims more bytes than the file holds (before SDL would reserve them), an
    // empty clip, or one bigger or longer than a clip may be.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes);

    const std::string& name() const noexcept { return _name; }
    // The file's own rate and channel count.
    const AudioFormat& sourceFormat() const noexcept { return _source->format; }
    std::uint32_t frames() const noexcept { return _source->frames; }
    double length() const noexcept;

    // The samples in `format`, converted on the first call for that format and kept.
    std::shared_ptr<const ClipSamples> For(const AudioFormat& format) const;

private:
    AudioClip(std::string name, std::shared_ptr<const ClipSamples> source);

    std::string _name;
    std::shared_ptr<const ClipSamples> _source; // floats in the file's own format
    mutable std::mutex _lock;
    mutable std::vector<std::shared_ptr<const ClipSamples>> _converted;
};

// Writes samples (interleaved, -1 to 1, clipped) as a 16-bit PCM WAV file: what the sound tool commits
// and tests feed the loader.
std::string EncodeWav16(const std::vector<float>& samples, int sampleRate, int channels);

} // namespace Platform
