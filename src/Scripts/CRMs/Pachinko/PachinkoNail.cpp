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

void PachinkoNail::Start() {
    MakeGlowFlash();
}

// Up to full brightness from where the glow is when it starts, then down to dark. Made once, paused, and
// restarted by each hit: a release that lights the whole board makes nothing new.
void PachinkoNail::MakeGlowFlash() {
    if (!_glow || (_glowTween && _glowTween->IsActive())) {
        return;
    }
    auto* glow = _glow.get();
    auto sequence = Platform::Tweens::Sequence();
    sequence->Append(Platform::Tweens::Float(0.0f, 1.0f, 0.15f, [this, glow](float k) {
        _glowTop = _glowFrom + (1.0f - _glowFrom) * k;
        glow->SetColor(glow->color().WithAlpha(_glowTop));
    }));
    sequence->Append(Platform::Tweens::Float(0.0f, 1.0f, 0.1f, [this, glow](float k) {
        glow->SetColor(glow->color().WithAlpha(_glowTop + (0.0f - _glowTop) * k));
    }));
    sequence->SetAutoKill(false)->SetLink(gameObject());
    sequence->Pause();
    _glowTween = sequence;
}

void PachinkoNail::OnBallHit(PachinkoGameplayBall& /*ball*/) {
    if (_glow) {
        _glowFrom = _glow->color().a;
        MakeGlowFlash();
        _glowTween->Restart();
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
