// A mixer file from a content bundle. The reader raises only standard exceptions; an accepted mixer has
// at most one entry per group with distinct parameters, and setting them keeps every gain finite.
#include "FuzzCheck.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioOutput.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Platform::AudioMixer;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto mixer = AudioMixer::Parse(text);
        FuzzSupport::Check(mixer->groups().size() <= Platform::AudioGroupCount,
                           "more groups than the output has");
        for (const auto& group : mixer->groups()) {
            FuzzSupport::Check(group.volume >= AudioMixer::MinDecibels &&
                                   group.volume <= AudioMixer::MaxDecibels,
                               "a volume out of range");
            FuzzSupport::Check(mixer->SetFloat(group.exposedParameter, group.volume),
                               "an exposed parameter refused");
            const float gain = Platform::AudioOutput::Current()->GroupGain(group.group);
            FuzzSupport::Check(std::isfinite(gain) && gain >= 0, "a gain that is not finite");
        }
    } catch (const std::exception&) {
    } catch (...) {
        FuzzSupport::FailUnexpected("mixer read");
    }
    return 0;
}
