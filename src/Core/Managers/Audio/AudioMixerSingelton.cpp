#include "Core/Managers/Audio/AudioMixerSingelton.h"

void AudioMixerSingelton::Awake() {
    _instance = std::static_pointer_cast<AudioMixerSingelton>(SharedFromThis());
}

void AudioMixerSingelton::OnDestroy() {
    // A holder that woke after this one keeps its place.
    if (_instance.lock().get() == this) {
        _instance.reset();
    }
}
