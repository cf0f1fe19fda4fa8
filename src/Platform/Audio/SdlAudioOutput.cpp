/*
 * Opens an SDL playback device and lets its callback pull samples from the output's mixer. Open
 * first probes the host, then starts SDL's audio subsystem, opens the device paused, builds the
 * output in the format the device really has, hands the mixer to the callback and unpauses. Each
 * failure after the subsystem has started shuts it down again before throwing. AudioOutput::Open
 * turns such a failure into a silent output, so its caller gets a working output either way.
 */
#include "Platform/Audio/SdlAudioOutput.h"

#include "Platform/Audio/SilentAudioOutput.h"
#include "Platform/Console/Console.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Platform {

// The open device and what its callback mixes into. The callback starts only once the output has set the
// mixer and unpaused the device (under SDL's device lock, so the mixing thread sees the mixer).
struct SdlAudioOutput::Device {
    // 0 means no open device, as SDL reports a failed open.
    SDL_AudioDeviceID id = 0;
    // Null until Open has built the output; the callback then writes silence.
    VoiceMixer* mixer = nullptr;
    int channels = 2;

    static void Callback(void* userdata, Uint8* stream, int length) {
        auto* device = static_cast<Device*>(userdata);
        // SDL gives the length in bytes: 4096 bytes of stereo floats are 4096 / (4 * 2) = 512
        // frames.
        const auto frames =
            static_cast<std::uint32_t>(length) /
            static_cast<std::uint32_t>(sizeof(float) * static_cast<std::size_t>(device->channels));
        if (device->mixer) {
            device->mixer->Render(reinterpret_cast<float*>(stream), frames);
        } else {
            SDL_memset(stream, 0, static_cast<std::size_t>(length));
        }
    }
};

bool SdlAudioOutput::IsSilentDriver(const std::string& driver) {
    return driver == "dummy" || driver == "disk";
}

SdlAudioOutput::Host SdlAudioOutput::ProbeHost(const std::string& runtimeDir,
                                               const std::string& soundDevices) {
    namespace fs = std::filesystem;
    Host host;
    const char* named = std::getenv("SDL_AUDIODRIVER");
    // A variable that is set but empty counts as not named.
    host.driverNamed = named && *named;
    const char* pulse = std::getenv("PULSE_SERVER");
    // The error code overloads keep a missing or unreadable path from throwing; it simply counts
    // as nothing found.
    std::error_code error;
    host.soundServer = (pulse && *pulse) || (!runtimeDir.empty() &&
                                             (fs::exists(fs::path(runtimeDir) / "pulse" / "native", error) ||
                                              fs::exists(fs::path(runtimeDir) / "pipewire-0", error)));
    // ALSA names its playback devices pcmC<card>D<device>p.
    for (fs::directory_iterator it(soundDevices, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The ending separates playback from capture: "pcmC0D0p" counts, "pcmC0D0c" does not.
        if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') {
            host.soundCard = true;
            break;
        }
    }
    return host;
}

SdlAudioOutput::Host SdlAudioOutput::ProbeHost() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // getenv returns null for an unset variable, and a std::string cannot be built from null.
    return ProbeHost(runtime ? runtime : "", "/dev/snd");
}

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open(bool acceptSilentDriver, AudioFormat wanted) {
    if (!MayPlay(ProbeHost())) {
        throw AudioDeviceException("this machine has no sound card and no sound server.");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw AudioDeviceException(std::string("SDL has no audio: ") + SDL_GetError());
    }
    const char* current = SDL_GetCurrentAudioDriver();
    // Copied because the name is still needed after the subsystem has been shut down.
    std::string driver = current ? current : "";
    if (!acceptSilentDriver && IsSilentDriver(driver)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioDeviceException("SDL's audio driver '" + driver + "' is silent.");
    }
    // On the heap because SDL keeps its address as the callback's userdata; moving the unique_ptr
    // into the output leaves that address unchanged.
    auto device = std::make_unique<Device>();
    SDL_AudioSpec want{};
    want.freq = wanted.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(wanted.channels);
    want.samples = 512;
    want.callback = &Device::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // SDL converts the sample type for us; the rate and the channels are the device's.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device->id == 0) {
        // The message is copied before the shutdown call, which could replace it.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioDeviceException("No audio device opens: " + error);
    }
    // The device may have chosen another channel count than the one asked for, and the callback's
    // frame arithmetic depends on the real one.
    device->channels = have.channels;
    // Taken before the move below empties the unique_ptr.
    Device* raw = device.get();
    auto output = std::make_shared<SdlAudioOutput>(AudioFormat{have.freq, have.channels}, std::move(device),
                                                   std::move(driver));
    SDL_LockAudioDevice(raw->id);
    raw->mixer = &output->mixer();
    SDL_UnlockAudioDevice(raw->id);
    // SDL opens devices paused; 0 unpauses, and callbacks begin from here.
    SDL_PauseAudioDevice(raw->id, 0);
    return output;
}

SdlAudioOutput::SdlAudioOutput(AudioFormat format, std::unique_ptr<Device> device, std::string driver)
    : AudioOutput(format), _device(std::move(device)), _driver(std::move(driver)) {}

SdlAudioOutput::~SdlAudioOutput() {
    // This body runs before the base class's members are destroyed, so the mixer and the clip
    // samples are still alive until the callback has stopped for good.
    if (_device && _device->id != 0) {
        // Joins SDL's audio thread: nothing mixes after this.
        SDL_CloseAudioDevice(_device->id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::shared_ptr<AudioOutput> AudioOutput::Open() {
    try {
        auto output = SdlAudioOutput::Open();
        Console::Log("Audio plays on SDL's driver '" + output->driver() + "'.");
        // Only device failures fall back to silence; any other exception reaches the caller.
        return output;
    } catch (const AudioDeviceException& e) {
        Console::Log(std::string("Audio is silent: ") + e.what());
        return std::make_shared<SilentAudioOutput>();
    }
}

} // namespace Platform
