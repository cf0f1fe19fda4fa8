// A sound-event file from a content bundle. The reader raises only standard exceptions, and an event it
// accepts stays within the authored limits; every clip it names is one the reader was asked for.
#include "FuzzCheck.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/SoundEvent.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using FuzzSupport::Check;
using Platform::SoundEvent;

const std::string& SmallWav() {
    static const std::string wav = Platform::EncodeWav16(std::vector<float>(64, 0.25f), 22050, 1);
    return wav;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t reads = 0;
    const SoundEvent::ClipReader reader = [&reads](std::string_view name) {
        ++reads;
        Check(name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
                  name.find("..") == std::string_view::npos,
              "a clip name that leaves the clip folder was read");
        // Lets the input itself choose a failing clip: a name such as "missing1" is counted and
        // then throws, and the error may leave Parse as a standard exception.
        if (name.starts_with("missing")) {
            throw std::runtime_error("no such clip");
        }
        return SmallWav();
    };
    try {
        const auto event = SoundEvent::Parse(text, reader);
        Check(!event->clips().empty() && event->clips().size() <= SoundEvent::MaxClips,
              "a clip count out of range");
        // Requests are counted before the reader can throw, so an event that skipped a failed clip
        // would show, say, 2 reads against 1 clip and fail here.
        Check(event->clips().size() == reads, "a clip was read but not kept, or kept without being read");
        // A NaN volume fails as well, since both comparisons with it are false.
        Check(event->volume() >= 0 && event->volume() <= 1, "a volume out of range");
        Check(std::isfinite(event->fadeOut()) && event->fadeOut() >= 0 &&
                  event->fadeOut() <= SoundEvent::MaxFadeSeconds,
              "a fade-out out of range");
        Check(event->crossfade() == 0 || event->group() == Platform::AudioGroup::Music,
              "a crossfading effect");
    } catch (const std::exception&) {
    } catch (...) {
        FuzzSupport::FailUnexpected("sound event read");
    }
    return 0;
}
