#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// The haptics library: what the device can do, and two kinds of play. Main thread only.
class Haptics {
public:
    virtual ~Haptics() = default;

    // The device supports haptics at all.
    virtual bool IsSupported() const = 0;
    // The device meets the library's advanced requirements (amplitude and frequency control).
    virtual bool MeetsAdvancedRequirements() const = 0;
    // A short emphasis; amplitude and frequency from 0 to 1.
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
    // A constant vibration for `duration` seconds.
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;

    // The library the game uses: the one set, else (made on first use) a LocalHaptics.
    static std::shared_ptr<Haptics> Current();
    static void SetCurrent(std::shared_ptr<Haptics> haptics);
    static void ResetForTests();
};

// The stand-in: a device with haptics (advanced ones too) unless a test says otherwise. It records the
// capability queries and the plays, and writes each play to the SDK event sink.
class LocalHaptics : public Haptics {
public:
    struct Play {
        bool constant = false;
        float amplitude = 0;
        float frequency = 0;
        float duration = 0;
    };

    bool IsSupported() const override;
    bool MeetsAdvancedRequirements() const override;
    void PlayEmphasis(float amplitude, float frequency) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;

    // --- test hooks
    void SetSupported(bool supported, bool advanced) {
        _supported = supported;
        _advanced = advanced;
    }
    const std::vector<Play>& Plays() const noexcept { return _plays; }
    int CapabilityQueries() const noexcept { return _queries; }

private:
    bool _supported = true;
    bool _advanced = true;
    mutable int _queries = 0;
    std::vector<Play> _plays;
};

} // namespace Platform
