/*
 * Hooks two listeners to the click event of the button on the same object and takes them off again
 * on disabling. Each click is turned into an audio event and a haptic event for the event manager.
 */
#include "Core/TalvirUtils/ButtonAudio.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/UI/Button.h"

namespace ZiBPlatform::Utils {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;
using Listener = Platform::Delegate<void()>;

void ButtonAudio::OnEnable() {
    const auto button = GetComponent<Platform::UI::Button>();
    _btn = button;
    if (button) {
        button->onClick().AddListener(Listener::Bind(this, &ButtonAudio::PlaySound));
        button->onClick().AddListener(Listener::Bind(this, &ButtonAudio::PlayHaptic));
    }
}

void ButtonAudio::OnDisable() {
    if (const auto button = _btn.lock()) {
        // Removal passes freshly bound delegates, so object and method must be the same pair that
        // OnEnable added.
        button->onClick().RemoveListener(Listener::Bind(this, &ButtonAudio::PlaySound));
        button->onClick().RemoveListener(Listener::Bind(this, &ButtonAudio::PlayHaptic));
    }
}

void ButtonAudio::AfterClone(const Platform::CloneMap& map) {
    Cloneable::AfterClone(map);
    // Drops any reference carried over from the source, so the copy's OnDisable cannot act on the
    // source's button.
    _btn.reset();
}

void ButtonAudio::PlaySound() {
    // Null makes the button silent; the haptic pulse has its own switch.
    if (_audioTypeId != AudioTypeId::Null) {
        EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay, _audioTypeId);
    }
}

void ButtonAudio::PlayHaptic() {
    if (_playHaptic) {
        EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, HapticAmplitude,
                                         HapticFrequency);
    }
}

} // namespace ZiBPlatform::Utils
