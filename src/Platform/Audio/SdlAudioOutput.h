#pragma once

#include "Platform/Audio/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// The output on an SDL audio device: the mixer runs in SDL's audio callback, on SDL's audio thread, and
// hears from the main thread only through the mixer's lock-free queues. Closing (the destructor) stops the
// device and its thread before the clips the voices play can go. Main thread only, like every output.
class SdlAudioOutput final : public AudioOutput {
public:
    // SDL's drivers that no one hears.
    static bool IsSilentDriver(const std::string& driver);

    // Opens the default output device of the driver SDL picks ($SDL_AUDIODRIVER may name one) for float
    // samples, at the rate and channel count the device prefers near `wanted`, and starts mixing. Throws
    // AudioDeviceException when SDL has no audio driver or opens no device, and, unless `acceptSilentDriver`,
    // when the driver is one of SDL's silent ones ("dummy", "disk").
    static std::shared_ptr<SdlAudioOutput> Open(bool acceptSilentDriver = false,
                                                AudioFormat wanted = {48000, 2});

    ~SdlAudioOutput() override;

    const std::string& driver() const noexcept { return _driver; }

    // Private to Open; public for make_shared.
    struct Device;
    SdlAudioOutput(AudioFormat format, std::unique_ptr<Device> device, std::string driver);

private:
    std::unique_ptr<Device> _device;
    std::string _driver;
};

} // namespace Platform
