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

    // What the machine offers for sound, looked at before SDL is asked: SDL falls back to ALSA, and ALSA
    // writes its complaints to stderr on a machine with no sound card.
    struct Host {
        bool driverNamed = false; // $SDL_AUDIODRIVER
        bool soundServer = false; // a PulseAudio or PipeWire socket
        bool soundCard = false;   // an ALSA playback device
    };
    // The host this process runs on; `runtimeDir` stands for $XDG_RUNTIME_DIR and `soundDevices` for
    // /dev/snd (tests give their own).
    static Host ProbeHost(const std::string& runtimeDir, const std::string& soundDevices);
    static Host ProbeHost();
    // Whether SDL's audio is worth starting there: a driver was named, or a sound server or card is there.
    static bool MayPlay(const Host& host) noexcept {
        return host.driverNamed || host.soundServer || host.soundCard;
    }

    // Opens the default output device of the driver SDL picks ($SDL_AUDIODRIVER may name one) for float
    // samples, at the rate and channel count the device prefers near `wanted`, and starts mixing. Throws
    // AudioDeviceException when the host has nothing to play on (see MayPlay; SDL is then not started), when
    // SDL has no audio driver or opens no device, and, unless `acceptSilentDriver`, when the driver is one of
    // SDL's silent ones ("dummy", "disk").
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
