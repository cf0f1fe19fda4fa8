#include "Platform/Audio/SilentAudioOutput.h"

#include "Platform/Loop/Time.h"

#include <algorithm>
#include <cmath>

namespace Platform {

SilentAudioOutput::SilentAudioOutput(AudioFormat format)
    : AudioOutput(format),
      _block(static_cast<std::size_t>(BlockFrames) * static_cast<std::size_t>(format.channels)) {}

void SilentAudioOutput::BeforePump() {
    Advance(Time::unscaledDeltaTime());
}

void SilentAudioOutput::Advance(double seconds) {
    FlushCommands();
    _lastPeak = 0;
    if (!(seconds > 0)) {
        TakeEndedVoices();
        return;
    }
    // Whole frames only; the part of a frame left over is mixed with the next advance.
    _pendingFrames += std::min(seconds, MaxAdvanceSeconds) * format().sampleRate;
    auto frames = static_cast<std::uint64_t>(_pendingFrames);
    _pendingFrames -= static_cast<double>(frames);
    while (frames > 0) {
        const auto run = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, BlockFrames));
        mixer().Render(_block.data(), run);
        for (std::size_t i = 0, n = static_cast<std::size_t>(run) * format().channels; i < n; ++i) {
            _lastPeak = std::max(_lastPeak, std::fabs(_block[i]));
        }
        frames -= run;
        // The commands that waited for room go in as the mixer takes them.
        FlushCommands();
    }
    TakeEndedVoices();
}

} // namespace Platform
