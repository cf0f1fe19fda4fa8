// A clip's bytes from a content bundle, through SDL's WAV loader and the conversion to an output format.
// Only AudioContentException is raised, and an accepted clip converts to whole frames of the format.
#include "FuzzCheck.h"
#include "Platform/Audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const auto clip = Platform::AudioClip::FromWav("fuzz.wav", bytes);
        FuzzSupport::Check(clip->frames() > 0, "an accepted clip without frames");
        const auto converted = clip->For({44100, 2});
        FuzzSupport::Check(converted->samples.size() == static_cast<std::size_t>(converted->frames) * 2,
                           "converted samples that are not whole frames");
    } catch (const Platform::AudioContentException&) {
    } catch (...) {
        FuzzSupport::FailUnexpected("clip read");
    }
    return 0;
}
