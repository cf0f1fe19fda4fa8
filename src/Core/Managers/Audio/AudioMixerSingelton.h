#pragma once

#include "Platform/Scene/Cloneable.h"

#include <memory>

namespace Platform {
class AudioMixer;
} // namespace Platform

// A scene holder of the master mixer, set in the scene. The audio manager does not use it: it loads its
// mixer by key. Owned by its scene object; main thread only.
class AudioMixerSingelton : public Platform::Cloneable<AudioMixerSingelton> {
public:
    // The holder that woke last and is not destroyed; null when there is none.
    static std::shared_ptr<AudioMixerSingelton> Instance() { return _instance.lock(); }

    std::shared_ptr<Platform::AudioMixer> MasterAudioMixer;

    std::string TypeName() const override { return "AudioMixerSingelton"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::weak_ptr<AudioMixerSingelton> _instance;
};
