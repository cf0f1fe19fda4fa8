/*
 * Decodes WAV bytes into float samples and serves them in whatever output format is asked for.
 * FromWav checks the size and the chunk layout before SDL sees the bytes, checks the rate and
 * length SDL reports, and then has Convert turn the samples into floats at the file's own rate and
 * channels. For runs those floats through Convert again for other formats and keeps each result
 * under the lock. EncodeWav16 goes the opposite way, from floats to a 16-bit file.
 */
#include "Platform/Audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Platform {

namespace {

// Lets a unique_ptr free the stream on each way out of Convert, the throwing ones included.
struct StreamCloser {
    void operator()(SDL_AudioStream* stream) const noexcept { SDL_FreeAudioStream(stream); }
};
using Stream = std::unique_ptr<SDL_AudioStream, StreamCloser>;

// The bytes in `from` (SDL format `fromFormat` at `fromRate` and `fromChannels`) as floats in `to`.
ClipSamples Convert(const void* data, std::size_t bytes, SDL_AudioFormat fromFormat, int fromChannels,
                    int fromRate, const AudioFormat& to, const std::string& name) {
    Stream stream(SDL_NewAudioStream(fromFormat, static_cast<Uint8>(fromChannels), fromRate, AUDIO_F32SYS,
                                     static_cast<Uint8>(to.channels), to.sampleRate));
    if (!stream) {
        throw AudioContentException("The clip '" + name + "' cannot be converted: " + SDL_GetError());
    }
    const std::size_t frameBytes = SDL_AUDIO_BITSIZE(fromFormat) / 8 * static_cast<std::size_t>(fromChannels);
    // Rounds down, so a partial frame at the end of the data is dropped.
    const std::size_t inFrames = bytes / frameBytes;
    // SDL's resampler keeps its last input frames back even through a flush: silence after the clip pushes
    // them out, and the output is cut back to the clip's own length.
    const std::vector<Uint8> padding(static_cast<std::size_t>(std::max(1024, fromRate / 10)) * frameBytes, 0);
    if (SDL_AudioStreamPut(stream.get(), data, static_cast<int>(inFrames * frameBytes)) != 0 ||
        SDL_AudioStreamPut(stream.get(), padding.data(), static_cast<int>(padding.size())) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        throw AudioContentException("The clip '" + name + "' cannot be converted: " + SDL_GetError());
    }
    ClipSamples out;
    out.format = to;
    const int available = SDL_AudioStreamAvailable(stream.get());
    // SDL counts the available output in bytes, while the vector counts floats.
    out.samples.resize(static_cast<std::size_t>(available) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream.get(), out.samples.data(), available);
    if (got < 0) {
        throw AudioContentException("The clip '" + name + "' cannot be converted: " + SDL_GetError());
    }
    // The clip's length at the new rate, rounded down: 11025 frames at 22050 Hz become 22050 at
    // 44100 Hz. What lies beyond comes from the padding.
    const std::size_t wanted =
        inFrames * static_cast<std::size_t>(to.sampleRate) / static_cast<std::size_t>(fromRate);
    // The smaller count wins, so `frames` never claims more than SDL delivered.
    const std::size_t frames = std::min(wanted, static_cast<std::size_t>(got) / sizeof(float) /
                                                    static_cast<std::size_t>(to.channels));
    out.frames = static_cast<std::uint32_t>(frames);
    out.samples.resize(frames * static_cast<std::size_t>(to.channels));
    return out;
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The step through unsigned char keeps bytes from 0x80 up from being sign-extended over
        // the higher bits. The bytes 10 01 00 00 (hex) give 0x110, or 272. The caller must make
        // sure that four bytes follow `at`.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// Every chunk lies inside the bytes, and the format and the samples are there: SDL's loader reserves what a
// chunk claims before it reads it.
void CheckChunks(std::string_view bytes, const std::string& name) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        throw AudioContentException("The clip '" + name + "' is not a WAV file.");
    }
    const std::uint32_t riffSize = LittleEndian32(bytes, 4);
    // The RIFF size leaves out the first 8 bytes (the tag and the size itself) but counts the 4 of
    // "WAVE", hence both bounds.
    if (riffSize < 4 || riffSize > bytes.size() - 8) {
        throw AudioContentException("The clip '" + name + "' claims more bytes than it holds.");
    }
    const std::size_t end = std::size_t{riffSize} + 8;
    bool format = false;
    bool samples = false;
    for (std::size_t at = 12; at + 8 <= end;) {
        const std::uint32_t size = LittleEndian32(bytes, at + 4);
        // The loop condition guarantees `at + 8 <= end`, so this subtraction cannot wrap, whereas
        // adding `size` to `at` could where size_t has 32 bits.
        if (size > end - at - 8) {
            throw AudioContentException("A chunk of the clip '" + name +
                                        "' claims more bytes than it holds.");
        }
        const std::string_view id = bytes.substr(at, 4);
        format = format || id == "fmt ";
        samples = samples || id == "data";
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a chunk of 5
        // bytes moves `at` by 14.
        at += 8 + std::size_t{size} + (size & 1u);
    }
    if (!format || !samples) {
        throw AudioContentException("The clip '" + name + "' has no format or no samples.");
    }
}

} // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<const ClipSamples> source)
    : _name(std::move(name)), _source(std::move(source)) {}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes) {
    if (bytes.empty() || bytes.size() > MaxFileBytes) {
        // The upper limit also keeps the size within the int that SDL's reader takes below.
        throw AudioContentException("The clip '" + name + "' is empty or larger than a clip may be.");
    }
    CheckChunks(bytes, name);
    SDL_RWops* reader = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!reader) {
        throw AudioContentException("The clip '" + name + "' cannot be read: " + SDL_GetError());
    }
    SDL_AudioSpec wavSpec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // Frees the reader whatever happens.
    if (!SDL_LoadWAV_RW(reader, 1, &wavSpec, &buffer, &length)) {
        throw AudioContentException("The clip '" + name + "' is not a WAV file SDL reads: " + SDL_GetError());
    }
    // SDL allocated the buffer, so SDL must free it, also when a check below throws.
    std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buffer, SDL_FreeWAV);
    // Later steps rely on these bounds: the rate is a divisor in Convert and in length(), and the
    // channel count is narrowed to 8 bits.
    if (wavSpec.channels < 1 || wavSpec.channels > 8 || wavSpec.freq < 1000 || wavSpec.freq > 192000) {
        throw AudioContentException("The clip '" + name + "' has a rate or channel count out of range.");
    }
    const std::size_t frameBytes = SDL_AUDIO_BITSIZE(wavSpec.format) / 8u * wavSpec.channels;
    // Compared in whole frames: at 48000 Hz, 60 seconds allow 2,880,000 of them.
    if (frameBytes == 0 || length / frameBytes > static_cast<std::size_t>(MaxSeconds * wavSpec.freq)) {
        throw AudioContentException("The clip '" + name + "' is longer than a clip may be.");
    }
    const AudioFormat own{wavSpec.freq, wavSpec.channels};
    auto source = std::make_shared<ClipSamples>(
        Convert(buffer, length, wavSpec.format, wavSpec.channels, wavSpec.freq, own, name));
    if (source->frames == 0) {
        throw AudioContentException("The clip '" + name + "' holds no samples.");
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(source)));
}

double AudioClip::length() const noexcept {
    return static_cast<double>(_source->frames) / static_cast<double>(_source->format.sampleRate);
}

// The source is returned without the lock because it never changes after construction. Other
// formats are converted with the lock held, so two threads asking for the same one do not both
// convert it; the second waits and finds the first one's result. If Convert throws, nothing is
// kept and the next call tries again.
std::shared_ptr<const ClipSamples> AudioClip::For(const AudioFormat& format) const {
    if (format == _source->format) {
        return _source;
    }
    std::lock_guard lock(_lock);
    for (const auto& converted : _converted) {
        if (converted->format == format) {
            return converted;
        }
    }
    auto converted = std::make_shared<ClipSamples>(
        Convert(_source->samples.data(), _source->samples.size() * sizeof(float), AUDIO_F32SYS,
                _source->format.channels, _source->format.sampleRate, format, _name));
    _converted.push_back(converted);
    return converted;
}

std::string EncodeWav16(const std::vector<float>& samples, int sampleRate, int channels) {
    const auto put16 = [](std::string& out, std::uint16_t value) {
        out.push_back(static_cast<char>(value & 0xff));
        out.push_back(static_cast<char>(value >> 8));
    };
    const auto put32 = [](std::string& out, std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<char>((value >> shift) & 0xff));
        }
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The header takes 44 bytes, of which the RIFF size leaves out the first 8. Two samples make 4
    // data bytes, a RIFF size of 40 and a file of 48 bytes.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 176400. The next field is the size of one frame,
    // 4 bytes in stereo.
    put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float sample : samples) {
        // NaN would pass through the clamp and has no valid rounding, so non-finite samples are
        // written as silence.
        const float clipped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends within 16 bits: 1 becomes 32767, -1 becomes -32767, and
        // 0.5 rounds from 16383.5 to 16384.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
    }
    return out;
}

} // namespace Platform
