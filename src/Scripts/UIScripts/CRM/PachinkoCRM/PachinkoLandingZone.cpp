/*
 * Runs one bucket's cycle: Initialize sets the prize, target and count, each IncrementProgress
 * adds a ball, and the ball that reaches the target runs ClaimReward, which sets the count back to
 * 0. ClaimReward leaves the text alone, so the new count appears only when the delayed HoldPulse
 * prints it. Initialize has to come first, as it stores the triangle's resting colour that Blink
 * returns to and the prize that later fills pay again.
 */
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoLandingZone.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"

#include <fmt/format.h>

namespace ZiBPlatform::CRM::Pachinko {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::CustomLogger;

namespace {
constexpr float BlinkStepSeconds = 0.1f;

// The accessors hold the image by raw pointer, so the tween must not outlive the image.
std::shared_ptr<Platform::Tween> ColorTo(const std::shared_ptr<Platform::UI::Image>& image,
                                         Platform::Color to, float seconds) {
    Platform::UI::Image* raw = image.get();
    return Platform::Tweens::To<Platform::Color>(
        *image, [raw] { return raw->color(); }, [raw](Platform::Color c) { raw->SetColor(c); }, to, seconds);
}
} // namespace

void PachinkoLandingZone::Initialize(int bucketIndex, const VIDazedize::Payments::TopUpBonus& topUpBonus,
                                     int target, int progress, ClaimCallback claimCallback) {
    if (_rewardContainer) {
        _rewardContainer->SetReward(topUpBonus);
    }
    _bucketIndex = bucketIndex;
    _target = target;
    _progress = progress;
    _claimCallback = std::move(claimCallback);
    _topUpBonus = topUpBonus;
    // Comes after the count and target are stored, because the text is built from them: a bucket
    // restored at 3 of 10 reads 3/10 at once, with no pulse.
    SetProgressText(false);
    if (_glow) {
        auto clear = _glow->color();
        clear.a = 0.0f;
        _glow->SetColor(clear);
    }
    if (_triangle) {
        _triColor = _triangle->color();
    }
}

bool PachinkoLandingZone::PaymentPending() const {
    return _rewardContainer && _rewardContainer->IsCrediting();
}

std::string PachinkoLandingZone::ProgressText() const {
    return fmt::format(fmt::runtime(ProgressFormat), _progress, _target);
}

void PachinkoLandingZone::SetProgressText(bool animate) {
    if (!_progressText) {
        return;
    }
    _progressText->SetText(ProgressText());
    if (!animate) {
        return;
    }
    // One tween serves every pulse; auto-kill is off so that a finished one can be restarted. A
    // ball landing while it still plays changes the number only, so quick balls do not stack scale
    // punches.
    if (!_numberPulse || !_numberPulse->IsActive()) {
        _numberPulse =
            Platform::Tweens::PunchScale(_progressText->transform(), {0.2f, 0.2f, 0.2f}, 0.25f, 1, 0.0f);
        _numberPulse->SetEase(Platform::Ease::InOutSine);
        _numberPulse->SetAutoKill(false);
    } else if (!_numberPulse->IsPlaying()) {
        _numberPulse->Restart();
    }
}

void PachinkoLandingZone::Blink() {
    if (_glow) {
        auto half = _glow->color();
        half.a = 0.5f;
        auto clear = half;
        clear.a = 0.0f;
        auto sequence = Platform::Tweens::Sequence();
        sequence->Append(ColorTo(_glow, half, BlinkStepSeconds));
        sequence->Append(ColorTo(_glow, clear, BlinkStepSeconds));
    }
    // Returns to the stored colour, not the present one, since a second ball may arrive while the
    // triangle is still tinted.
    if (_triangle) {
        auto sequence = Platform::Tweens::Sequence();
        sequence->Append(ColorTo(_triangle, Platform::Color(1.0f, 1.0f, 1.0f, 0.75f), BlinkStepSeconds));
        sequence->Append(ColorTo(_triangle, _triColor, BlinkStepSeconds));
    }
    EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.4f, 1.0f);
}

// With a target of 10 and a count of 9, the text turns to 10/10, ClaimReward pays and zeroes the
// count, and HoldPulse writes 0/10 a second later. The text is set before the claim, or it would
// show 0/10 at once.
void PachinkoLandingZone::IncrementProgress() {
    ++_progress;
    SetProgressText(true);
    Blink();
    if (_progress >= _target) {
        ClaimReward();
    }
    HoldPulse(std::static_pointer_cast<PachinkoLandingZone>(SharedFromThis()), _destroyed.Token()).Forget();
}

// The full count stays up a moment before the text settles (on 0 after a payment).
Platform::Task<> PachinkoLandingZone::HoldPulse(std::weak_ptr<PachinkoLandingZone> weakSelf,
                                                Platform::CancellationToken token) {
    try {
        co_await Platform::Delay(PulseHoldSeconds, Platform::TimeBase::Game, token);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    // Prints the count as it is by now: if another ball landed during the wait, that ball is
    // included.
    if (auto self = weakSelf.lock(); self && !self->IsDestroyed()) {
        self->SetProgressText(false);
    }
}

void PachinkoLandingZone::ClaimReward() {
    if (_rewardContainer) {
        // The widget credits what it shows once; a bucket pays every time it fills.
        if (_rewardContainer->IsClaimed()) {
            _rewardContainer->SetReward(_topUpBonus);
        }
        // Credited now: the board saves the bucket's restart at 0 right after this, in the same save.
        _rewardContainer->ClaimNow();
    }
    if (_claimCallback) {
        // The callback still reads the full count from Progress(), as the reset comes later. A
        // standard exception is logged and goes no further; if it escaped, the count would stay at
        // the target and the next ball would pay again.
        try {
            _claimCallback(*this);
        } catch (const std::exception& error) {
            CustomLogger::LogError(this, fmt::format("ClaimReward callback exception: {0}", error.what()));
        }
    }
    if (_particles) {
        _particles->Play();
    }
    _progress = 0;
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Audio::Trigger_AudioPlay, AudioTypeId::SFX_Pachinko_Win);
    bus.Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.8f, 1.0f);
}

void PachinkoLandingZone::OnDestroy() {
    _destroyed.Cancel();
    Platform::Tweens::Kill(this);
    for (const Platform::Object* target : {static_cast<const Platform::Object*>(_glow.get()),
                                           static_cast<const Platform::Object*>(_triangle.get())}) {
        if (target) {
            Platform::Tweens::Kill(target);
        }
    }
    if (_numberPulse) {
        // With auto-kill off, this tween does not go away on its own when it finishes.
        _numberPulse->Kill(false);
        _numberPulse.reset();
    }
}

} // namespace ZiBPlatform::CRM::Pachinko
