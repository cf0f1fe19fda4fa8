/*
 * Runs the bonus wheel from its intro through the spin to the credited reward and the optional
 * doubling by an ad. Clicking the spin button requests the roll, the segment handler animates it,
 * and its two callbacks lead into the celebration and the claim. _claimFired is false only while a
 * rolled reward is still owed, and OnDisable pays it if the popup goes early. The long sequences
 * are coroutines that hold the popup weakly and look it up again after each wait. One cancellation
 * source ends with disabling, the other with destruction.
 */
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/UIShineEffect.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelPopupDTO.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelSegmentHandler.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <fmt/format.h>

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreEvents;
using Settings::Audio::AudioTypeId;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using ::VIDazedize::Utils::CustomLogger;
using Wheel = Events::CoreEvents::Rewards::BonusWheel;

namespace {

void SetInteractable(const std::shared_ptr<Platform::UI::Button>& button, bool on) {
    if (button && !button->IsDestroyed()) {
        button->SetInteractable(on);
    }
}

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

void PlayAudio(AudioTypeId id) {
    EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay, id);
}

// A wait of s seconds of real time: (int)(s × 1000) milliseconds.
Platform::Task<> Wait(float seconds, Platform::CancellationToken token) {
    const int milliseconds = static_cast<int>(seconds * 1000.0f);
    return Platform::Delay(milliseconds / 1000.0, Platform::TimeBase::Unscaled, token);
}

std::shared_ptr<Platform::Tween> FadeGroup(const std::shared_ptr<Platform::UI::CanvasGroup>& group, float to,
                                           float duration, const Platform::Object* target) {
    // The target is the key by which a later Tweens::Kill finds this fade; callers pass the
    // popup's transform, which OnDisable kills by.
    return ZiBPlatform::UI::Utils::TweenUtils::FadeGroup(group, to, duration, target)->SetUpdate(true);
}

} // namespace

// ---- life cycle

void BonusWheelPopup::Awake() {
    PopupBase::Awake();
    AutoDestroy = true;
    if (_wheelSegmentHandler) {
        // The callbacks are stored in the handler, so they hold the popup weakly: they do not
        // prolong its life, and they do nothing once it is gone or destroyed.
        std::weak_ptr<BonusWheelPopup> weak = std::dynamic_pointer_cast<BonusWheelPopup>(SharedFromThis());
        _wheelSegmentHandler->OnSpinAnimationStartedEvent =
            [weak](const std::shared_ptr<DailyRewardsResponse>& r) {
                if (auto self = weak.lock(); self && !self->IsDestroyed()) {
                    self->OnSpinStarted(r);
                }
            };
        _wheelSegmentHandler->OnSpinAnimationEndedEvent = [weak] {
            if (auto self = weak.lock(); self && !self->IsDestroyed()) {
                self->OnSpinEnded();
            }
        };
    }
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_freeSpinButton) {
        _freeSpinButton->onClick().AddListener(Listener::Bind(this, &BonusWheelPopup::OnFreeSpinClicked));
    }
    if (_doubleUpButton) {
        _doubleUpButton->onClick().AddListener(Listener::Bind(this, &BonusWheelPopup::OnDoubleUpClicked));
    }
    if (_continueButton) {
        _continueButton->onClick().AddListener(Listener::Bind(this, &BonusWheelPopup::OnContinueClicked));
    }
    if (_startContainer) {
        // Full size and active is the state the spin expects, since OnSpinStarted shrinks this
        // container to zero and then hides it.
        _startContainer->transform().SetLocalScale(Platform::Vector3::one());
        _startContainer->SetActive(true);
    }
    for (const auto* hidden :
         {&_doubleUpContainer, &_spinThatWheelText, &_winFX, &_doubleWinFX, &_confettiRain}) {
        SetActiveIfPresent(*hidden, false);
    }
    for (const auto* group : {&_introGroup, &_buttonGlow}) {
        if (*group) {
            (*group)->gameObject().SetActive(false);
        }
    }
}

void BonusWheelPopup::OnDestroy() {
    // Ends the waits that outlast a mere disabling, such as the first pause of CelebrateAsync.
    _destroyCancellation.Cancel();
    for (const auto* button : {&_freeSpinButton, &_doubleUpButton, &_continueButton}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
    PopupBase::OnDestroy();
}

void BonusWheelPopup::OnEnable() {
    _cancellationToken.Dispose();
    // OnDisable cancels this source, so each enabling needs a new one; otherwise the next intro or
    // celebration would start with a token that is already cancelled.
    _cancellationToken = Platform::CancellationTokenSource();
    PopupBase::OnEnable();
    SetInteractable(CloseBtn(), true);
}

void BonusWheelPopup::OnDisable() {
    // The intro fades, the text, the pulse and the container scaling all use this transform as
    // their target, so one call stops them together.
    Platform::Tweens::Kill(&transform());
    // A spin rolled and not yet credited is credited now: the roll has locked the wheel already.
    if (!_claimFired) {
        // The flag is raised before the event, so a handler that leads back here cannot claim the
        // same reward again.
        _claimFired = true;
        EventManager::Instance().Trigger(Wheel::Trigger_BonusWheelClaimReward);
    }
    if (_wheelSegmentHandler && !_wheelSegmentHandler->IsDestroyed()) {
        _wheelSegmentHandler->Dispose();
    }
    // Coroutines waiting on this token are stopped here. Their copies stay tied to this source, so
    // enabling the popup again does not revive them.
    _cancellationToken.Cancel();
    _isSpinningDoubleUp = false;
    PopupBase::OnDisable();
}

void BonusWheelPopup::RegisterEventDTOs() {
    PopupBase::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(Wheel::Trigger_RefreshBonusWheelPopupDoubleUpRewardAd.Text()),
                                EventListener::Bind(this, &BonusWheelPopup::OnRefreshDoubleUpAd));
    _eventHandlers.emplace_back(std::string(Wheel::Trigger_CompleteDoubleUpRewardFromAd.Text()),
                                EventListener::Bind(this, &BonusWheelPopup::OnCompleteDoubleUpRewardFromAd));
}

void BonusWheelPopup::Close() {
    CloseUIElement();
}

// ---- opening

void BonusWheelPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    // Only the presence and type of the DTO matter; its contents are not read here.
    if (!CastDTO<BonusWheelPopupDTO>()) {
        CustomLogger::LogError(this, "BonusWheelPopupDTO is null");
        return;
    }
    auto& bus = EventManager::Instance();
    const auto settings = bus.Request<std::shared_ptr<VIDazedize::Managers::Rewards::RewardSettings>>(
        Wheel::Request_BonusWheelRewards);
    // Without reward settings there are no segments to show, so the popup closes before any sound
    // or animation starts.
    if (!settings) {
        Close();
        return;
    }
    _dailyRewardsResponse.reset();
    // True means that nothing is owed. Closing the popup before a spin therefore triggers no claim
    // in OnDisable.
    _claimFired = true;
    if (_wheelSegmentHandler) {
        // The handler gets its rewards before the intro starts, because the intro blinks the
        // segments.
        _wheelSegmentHandler->Initialize(settings);
    }
    PlayAudio(AudioTypeId::SFX_BonusWheel_Appear);
    std::weak_ptr<BonusWheelPopup> weak = std::dynamic_pointer_cast<BonusWheelPopup>(SharedFromThis());
    IntroAsync(weak, _cancellationToken.Token(), _destroyCancellation.Token()).Forget();
    // The button works while the intro is still running. If the player spins early, StartWiggle
    // later finds the button off and leaves it still.
    SetInteractable(_freeSpinButton, true);
    _isSpinningDoubleUp = false;
    bus.Trigger(Wheel::Trigger_RefreshDoubleRewardAvailableAd);
}

// Fades the intro in, shows the text, blinks the segments, then fades out and starts the button's
// pulse. With an intro group the text comes about 0.6 s in (0.25 + 0.35), the fade-out starts at
// about 2.8 s and the pulse at about 3.15 s. Nobody awaits this task, so it catches its own
// exceptions.
Platform::Task<> BonusWheelPopup::IntroAsync(std::weak_ptr<BonusWheelPopup> weak,
                                             Platform::CancellationToken token,
                                             Platform::CancellationToken /*destroyed*/) {
    try {
        auto self = weak.lock();
        if (!self) {
            co_return;
        }
        Platform::Tweens::Kill(&self->transform());
        std::shared_ptr<Platform::Tween> fade;
        if (self->_introGroup) {
            self->_introGroup->SetAlpha(0.0f);
            self->_introGroup->gameObject().SetActive(true);
            fade = FadeGroup(self->_introGroup, 1.0f, 0.25f, &self->transform());
        }
        // The strong reference is dropped before every wait; kept across one, it would hold the
        // popup in memory until the wait ended.
        self.reset();
        if (fade) {
            auto faded = fade->ToTask(token);
            co_await faded;
        }
        auto first = Wait(0.35f, token);
        co_await first;
        self = weak.lock();
        // The popup may have gone during the wait, so it is looked up and checked again before it
        // is touched.
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        SetActiveIfPresent(self->_spinThatWheelText, true);
        if (self->_wheelSegmentHandler) {
            self->_wheelSegmentHandler->BlinkSegments();
        }
        self.reset();
        auto second = Wait(2.2f, token);
        co_await second;
        self = weak.lock();
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        if (self->_spinThatWheelText) {
            Platform::Tweens::LocalScale(self->_spinThatWheelText->transform(),
                                         Platform::Vector3(5.0f, 5.0f, 5.0f), 0.35f)
                ->SetEase(Platform::Ease::InBack)
                ->SetTarget(&self->transform())
                ->SetUpdate(true);
        }
        // Forgets the fade-in, so that the wait below can only be for the fade-out.
        fade.reset();
        if (self->_introGroup) {
            // The completion callback captures the group alone, not the popup.
            auto group = self->_introGroup;
            fade = FadeGroup(group, 0.0f, 0.35f, &self->transform());
            fade->OnComplete([group] {
                if (!group->IsDestroyed()) {
                    group->gameObject().SetActive(false);
                }
            });
        }
        self.reset();
        if (fade) {
            auto faded = fade->ToTask(token);
            co_await faded;
        }
        self = weak.lock();
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        self->RunPulse();
    } catch (const std::exception& error) {
        if (auto self = weak.lock()) {
            CustomLogger::LogError(self.get(), fmt::format("Error in Bonus Wheel Intro Animation: {0}",
                                                           Platform::DescribeException(error)));
        }
    }
}

void BonusWheelPopup::RunPulse() {
    if (_buttonGlow) {
        _buttonGlow->SetAlpha(0.0f);
        _buttonGlow->gameObject().SetActive(true);
        FadeGroup(_buttonGlow, 1.0f, 0.25f, &transform());
    }
    StartWiggle();
}

// Plays one breath and starts the next on completion: 1 s of delay, 1 s up to 1.1 and 1 s back
// make the 3 s. Restarting instead of looping forever lets each breath check again that the button
// is shown and can be pressed.
void BonusWheelPopup::StartWiggle() {
    if (!_startContainer || !_startContainer->activeSelf() || !_freeSpinButton ||
        !_freeSpinButton->interactable()) {
        return;
    }
    // The button breathes once every 3 s until the spin.
    _buttonWiggle =
        Platform::Tweens::LocalScale(_startContainer->transform(), Platform::Vector3(1.1f, 1.1f, 1.1f), 1.0f)
            ->SetDelay(1.0f)
            ->SetEase(Platform::Ease::InOutSine)
            ->SetLoops(2, Platform::LoopType::Yoyo)
            ->SetTarget(&transform())
            ->SetUpdate(true);
    std::weak_ptr<BonusWheelPopup> weak = std::dynamic_pointer_cast<BonusWheelPopup>(SharedFromThis());
    _buttonWiggle->OnComplete([weak] {
        // An empty _buttonWiggle is the sign to stop; OnFreeSpinClicked empties it before ending
        // the tween.
        if (auto self = weak.lock(); self && !self->IsDestroyed() && self->_buttonWiggle) {
            self->StartWiggle();
        }
    });
}

// ---- the spin

void BonusWheelPopup::OnFreeSpinClicked() {
    // Cleared first, so that its completion does not start the next breath.
    if (auto wiggle = std::move(_buttonWiggle)) {
        // Completing a two-part yoyo leaves the container at the scale it began with, so the
        // shrink in OnSpinStarted does not start from a half-grown button.
        wiggle->Kill(true);
    }
    // Both buttons go off before the roll is requested, so one opening cannot roll twice or be
    // closed by its button in mid-spin.
    SetInteractable(_freeSpinButton, false);
    SetInteractable(CloseBtn(), false);
    _dailyRewardsResponse = EventManager::Instance().Request<std::shared_ptr<DailyRewardsResponse>>(
        Wheel::Request_ClaimDailyWheelReward);
    // No response means no roll. _claimFired is still true at this point, so closing claims
    // nothing.
    if (!_dailyRewardsResponse) {
        CustomLogger::LogError(this, "OnClaimDailyWheelRewardModelError");
        Close();
        return;
    }
    // From here on the reward is owed. The flag is cleared before the spin starts, so that a popup
    // disabled during the animation still credits it.
    _claimFired = false;
    if (_wheelSegmentHandler) {
        _wheelSegmentHandler->StartSpin(_dailyRewardsResponse);
    }
}

void BonusWheelPopup::OnSpinStarted(const std::shared_ptr<DailyRewardsResponse>& /*response*/) {
    PlayAudio(AudioTypeId::SFX_BonusWheel_Spin);
    if (!_startContainer) {
        return;
    }
    // The callback keeps the container itself, so it needs no access to the popup when the shrink
    // ends.
    auto container = _startContainer;
    Platform::Tweens::LocalScale(container->transform(), Platform::Vector3::zero(), 0.35f)
        ->SetEase(Platform::Ease::InBack)
        ->SetTarget(&transform())
        ->SetUpdate(true)
        ->OnComplete([container] {
            if (!container->IsDestroyed()) {
                container->SetActive(false);
            }
        });
}

void BonusWheelPopup::OnSpinEnded() {
    std::weak_ptr<BonusWheelPopup> weak = std::dynamic_pointer_cast<BonusWheelPopup>(SharedFromThis());
    SpinEndedAsync(weak, _cancellationToken.Token(), _destroyCancellation.Token()).Forget();
}

// Asks for the flying-currency effect for the current roll. _dailyRewardsResponse must be set,
// which both callers check beforehand. Errors are logged and go no further, so a failed effect
// does not stop the caller from finishing its sequence.
void BonusWheelPopup::RequestFlyUp(const char* errorFormat) {
    try {
        auto& bus = EventManager::Instance();
        const auto& spin = *_dailyRewardsResponse;
        auto particles = std::make_shared<Utils::CurrencyParticlesDTO>();
        const auto balance = bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                            spin.RewardCurrency);
        // The claim event has been triggered by now, so the reward is taken back out to get the
        // figure to count up from: a balance of 120 after a reward of 20 starts at 100.
        particles->StartingCurrency = balance - spin.RewardAmount;
        particles->CurrencyAmount = spin.RewardAmount;
        particles->CurrencyType = spin.RewardCurrency;
        if (_wheelSegmentHandler) {
            // If the handler finds no segment, the spawn position keeps the DTO's default.
            if (auto* segment = _wheelSegmentHandler->GetWinningSegmentTransform(spin.IndexWon)) {
                const auto position = segment->position();
                particles->SpawnPosition = Platform::Vector2(position.x, position.y);
            }
        }
        bus.Request<bool>(
            ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, particles);
    } catch (const std::exception& error) {
        CustomLogger::LogError(this,
                               fmt::format(fmt::runtime(errorFormat), Platform::DescribeException(error)));
    }
}

// The celebration of a credited roll: the sound and balance header, the winning segment's flash, then the
// win effect. False when the popup went meanwhile.
Platform::Task<bool>
BonusWheelPopup::CelebrateAsync(std::weak_ptr<BonusWheelPopup> weak,
                                std::shared_ptr<Platform::SceneObject> BonusWheelPopup::*fx,
                                Platform::CancellationToken token, Platform::CancellationToken destroyed) {
    PlayAudio(AudioTypeId::SFX_BonusWheel_Celebrate);
    EventManager::Instance().Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, 4.0f);
    // This first pause ends early only on destruction. The two waits after it use the other token
    // and so also end when the popup is disabled.
    auto celebrate = Wait(CelebrateMilliseconds / 1000.0f, destroyed);
    co_await celebrate;
    auto self = weak.lock();
    if (!self || self->IsDestroyed()) {
        co_return false;
    }
    // The flash sets the pace: its length is waited once for the flash and once more for the win
    // effect. Without a handler that makes 0.75 s twice, 1.5 s in all.
    const float d =
        self->_wheelSegmentHandler
            ? self->_wheelSegmentHandler->FlashWinningSegment(self->_dailyRewardsResponse->IndexWon)
            : 0.75f;
    self.reset();
    auto flash = Wait(d, token);
    co_await flash;
    self = weak.lock();
    if (!self || self->IsDestroyed()) {
        co_return false;
    }
    // The member pointer chooses the effect, _winFX after a spin and _doubleWinFX after the
    // doubling, so both share this sequence.
    SetActiveIfPresent((*self).*fx, true);
    self.reset();
    auto win = Wait(d, token);
    co_await win;
    self = weak.lock();
    co_return self && !self->IsDestroyed();
}

// Celebrates the roll, claims it, shows the flying currency and then either offers the doubling or
// closes. If the popup is disabled before the claim, the sequence is cancelled and OnDisable makes
// the claim instead.
Platform::Task<> BonusWheelPopup::SpinEndedAsync(std::weak_ptr<BonusWheelPopup> weak,
                                                 Platform::CancellationToken token,
                                                 Platform::CancellationToken destroyed) {
    try {
        auto self = weak.lock();
        if (!self) {
            co_return;
        }
        if (!self->_dailyRewardsResponse) {
            CustomLogger::LogError(self.get(), "OnSpinEnded DailyRewardsResponse is null");
            self->Close();
            co_return;
        }
        self.reset();
        auto celebrated = CelebrateAsync(weak, &BonusWheelPopup::_winFX, token, destroyed);
        if (!co_await celebrated) {
            co_return;
        }
        self = weak.lock();
        // Set before the event for the same reason as in OnDisable: closing the popup from within
        // a handler must not claim a second time.
        self->_claimFired = true;
        EventManager::Instance().Trigger(Wheel::Trigger_BonusWheelClaimReward);
        // Must follow the claim, because the effect works its starting figure out from the balance
        // after the reward.
        self->RequestFlyUp("OnSpinEnded Error creating CurrencyParticles: {0}");
        // Copied while the popup is held, since the reference is released before the wait.
        const float after = self->_delayAfterSpinEnded;
        self.reset();
        auto rest = Wait(after, token);
        co_await rest;
        self = weak.lock();
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        // The offer needs an available ad, not a loaded one. It can thus appear with its button
        // off until a refresh event reports that the ad has loaded.
        if (EventManager::Instance().Request<bool>(Wheel::Request_IsDoubleWheelRewardsAdAvailable) &&
            self->_doubleUpContainer) {
            auto container = self->_doubleUpContainer;
            container->transform().SetLocalScale(Platform::Vector3::zero());
            container->SetActive(true);
            Platform::Tweens::LocalScale(container->transform(), Platform::Vector3::one(), 0.35f)
                ->SetEase(Platform::Ease::OutBack)
                ->SetTarget(&self->transform())
                ->SetUpdate(true);
            self->RefreshDoubleUpButton();
        } else {
            self->Close();
        }
        // Undoes the lock that OnFreeSpinClicked put on the close button.
        SetInteractable(self->CloseBtn(), true);
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation is the normal result of disabling the popup, so it is not logged; only the
        // close button is given back.
        if (auto self = weak.lock(); self && !self->IsDestroyed()) {
            SetInteractable(self->CloseBtn(), true);
        }
    } catch (const std::exception& error) {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) {
            CustomLogger::LogError(self.get(), fmt::format("BonusWheelPopup OnSpinEnded exception: {0}",
                                                           Platform::DescribeException(error)));
            SetInteractable(self->CloseBtn(), true);
        }
    }
}

// ---- the double-up

void BonusWheelPopup::RefreshDoubleUpButton() {
    // Once the player has chosen the ad, a late refresh must not switch the button on again.
    if (_isSpinningDoubleUp) {
        return;
    }
    SetInteractable(_doubleUpButton, EventManager::Instance().Request<bool>(
                                         Wheel::Request_IsDoubleWheelRewardsAdAvailableAndLoaded));
}

void BonusWheelPopup::OnRefreshDoubleUpAd(const Platform::ArgsPtr& args) {
    ::VIDazedize::Utils::Extensions::Dispose(args);
    RefreshDoubleUpButton();
}

void BonusWheelPopup::OnDoubleUpClicked() {
    // Set first, so that a refresh triggered by the steps below already leaves the button alone.
    _isSpinningDoubleUp = true;
    if (_doubleUpButton) {
        if (auto shine = _doubleUpButton->GetComponent<Platform::UI::UIShineEffect>()) {
            shine->Stop(true);
        }
    }
    SetActiveIfPresent(_doubleButtonGlow, false);
    SetInteractable(_doubleUpButton, false);
    SetInteractable(_continueButton, false);
    SetInteractable(CloseBtn(), false);
    // The result comes back as a separate event, handled in OnCompleteDoubleUpRewardFromAd, so the
    // three buttons stay off until then.
    EventManager::Instance().Trigger(Wheel::Trigger_StartToWatchDoubleUpRewardAd);
}

void BonusWheelPopup::OnCompleteDoubleUpRewardFromAd(const Platform::ArgsPtr& args) {
    // Starts as false, so an event without arguments counts as an ad that was not rewarded.
    bool rewarded = false;
    if (args && args->Length() > 0) {
        (*args)[0].TryGet(rewarded);
    }
    ::VIDazedize::Utils::Extensions::Dispose(args);
    // Closing loses nothing already won: the doubling is offered only after the spin's own reward
    // has been claimed.
    if (!rewarded) {
        Close();
        return;
    }
    std::weak_ptr<BonusWheelPopup> weak = std::dynamic_pointer_cast<BonusWheelPopup>(SharedFromThis());
    ClaimDoubleUpAsync(weak, _cancellationToken.Token(), _destroyCancellation.Token()).Forget();
}

// Repeats the celebration with confetti and the second effect, then claims the doubling. It reuses
// the stored roll for the winning segment and the amount, and it ends by closing, since no further
// offer follows.
Platform::Task<> BonusWheelPopup::ClaimDoubleUpAsync(std::weak_ptr<BonusWheelPopup> weak,
                                                     Platform::CancellationToken token,
                                                     Platform::CancellationToken destroyed) {
    try {
        auto self = weak.lock();
        if (!self) {
            co_return;
        }
        if (!self->_dailyRewardsResponse) {
            CustomLogger::LogError(self.get(), "ClaimDoubleUpReward DailyRewardsResponse is null");
            self->Close();
            co_return;
        }
        SetActiveIfPresent(self->_confettiRain, true);
        self.reset();
        auto celebrated = CelebrateAsync(weak, &BonusWheelPopup::_doubleWinFX, token, destroyed);
        if (!co_await celebrated) {
            co_return;
        }
        self = weak.lock();
        EventManager::Instance().Trigger(Wheel::Trigger_DoubleUpBonusWheelClaimReward);
        // Shows the roll's amount once more, not twice the amount, because the first share has
        // already had its own effect.
        self->RequestFlyUp("ClaimDoubleUpReward Error creating CurrencyParticles: {0}");
        const float after = self->_delayAfterSpinEnded;
        self.reset();
        auto rest = Wait(after, token);
        co_await rest;
        self = weak.lock();
        if (self && !self->IsDestroyed()) {
            self->Close();
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        // Failures are logged only while the popup still exists, as it is the context for the log
        // entry.
        if (auto self = weak.lock(); self && !self->IsDestroyed()) {
            CustomLogger::LogError(self.get(),
                                   fmt::format("BonusWheelPopup ClaimDoubleUpReward exception: {0}",
                                               Platform::DescribeException(error)));
        }
    }
}

void BonusWheelPopup::OnContinueClicked() {
    // All three buttons go off before the close begins, so a second click cannot start the ad or
    // close the popup again.
    SetInteractable(_doubleUpButton, false);
    SetInteractable(_continueButton, false);
    SetInteractable(CloseBtn(), false);
    // Declining the offer is handled like the close button, so its action runs before the popup
    // closes.
    HandleCloseButtonAction();
    Close();
}

} // namespace VIDazedize::UI::Managers::Popups
