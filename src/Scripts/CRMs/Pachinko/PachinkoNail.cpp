#include "Scripts/CRMs/Pachinko/PachinkoNail.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"

namespace ZiBPlatform::CRM::Pachinko {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;

void PachinkoNail::OnBallHit(PachinkoGameplayBall& /*ball*/) {
    if (_glow) {
        if (_glowTween) {
            _glowTween->Kill(false);
        }
        auto sequence = Platform::Tweens::Sequence();
        sequence->Append(Platform::Tweens::Fade(*_glow, 1.0f, 0.15f));
        sequence->Append(Platform::Tweens::Fade(*_glow, 0.0f, 0.1f));
        _glowTween = sequence;
    }
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Audio::Trigger_AudioPlay, AudioTypeId::SFX_Pachinko_Plink);
    bus.Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.25f, 1.0f);
}

void PachinkoNail::OnDestroy() {
    if (_glowTween) {
        _glowTween->Kill(false);
        _glowTween.reset();
    }
}

} // namespace ZiBPlatform::CRM::Pachinko
