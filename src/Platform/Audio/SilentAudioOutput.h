#pragma once

#include "Platform/Audio/AudioOutput.h"

#include <vector>

namespace Platform {

// The output where there is no device (tests, CI, a machine without sound): the same mixer, run on the
// main thread once a frame for the frame's unscaled time, into a buffer no one hears. Voices start, fade
// and end in step with the loop's clock, and the record shows what played. Main thread only.
class SilentAudioOutput final : public AudioOutput {
public:
    // A frame longer than this (the application came back from the background) advances only this far.
    static constexpr double MaxAdvanceSeconds = 0.5;

    explicit SilentAudioOutput(AudioFormat format = {});

    // Mixes `seconds` of the voices, then takes the voices that ended.
    void Advance(double seconds);
    // The largest absolute sample the last advance mixed: whether anything sounded.
    float LastPeak() const noexcept { return _lastPeak; }

protected:
    void BeforePump() override;

private:
    static constexpr std::uint32_t BlockFrames = 512;

    double _pendingFrames = 0;
    float _lastPeak = 0;
    std::vector<float> _block;
};

} // namespace Platform
