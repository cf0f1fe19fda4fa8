/*
 * Shows the progress towards the level chest and, once the streak reaches its target, lets the
 * chest be claimed and opened. Initialize reads the streak, sets `_canClaimChest` and builds a
 * paused opening sequence; ClaimChest later requests the reward, hangs the reward's flight on the
 * end of that sequence and plays it. Cleanup puts the closed chest back. Tween callbacks may fire
 * when their target is gone, so they hold weak pointers and test IsDestroyed.
 */
#include "Scripts/UIScripts/Popups/LevelComplete/LCChest.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups {

using Events::ZiBPlatformEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::SceneObjectUtils;
using Chest = ZiBPlatformEvents::LevelRewards::LevelChest;

void LCChest::OnEnable() {
    if (_skipAnimationButton) {
        using Listener = Platform::UI::UIEvent<>::Listener;
        _skipAnimationButton->onClick().AddListener(Listener::Bind(this, &LCChest::SkipAnimation));
    }
}

void LCChest::OnDisable() {
    if (_skipAnimationButton) {
        _skipAnimationButton->onClick().RemoveAllListeners();
    }
}

void LCChest::OnDestroy() {
    // Cancelled first, so a claim still waiting in ClaimAsync leaves through its cancellation
    // path. The tweens aimed at this transform go last, among them the bar's fill.
    _destroyCancellation.Cancel();
    if (_chestOpenSequence) {
        _chestOpenSequence->Kill();
        _chestOpenSequence.reset();
    }
    Platform::Tweens::Kill(&transform());
}

// The streak and target come from the event bus; `dto` goes unread. The skip button starts hidden
// and ClaimAsync shows it, so the opening cannot be skipped before the claim.
void LCChest::Initialize(const LevelCompleteDto& dto) {
    (void)dto;
    if (_skipAnimationButton) {
        _skipAnimationButton->gameObject().SetActive(false);
    }
    auto& bus = EventManager::Instance();
    const auto streak = static_cast<float>(bus.Request<int>(Chest::Request_LevelChestStreak));
    const auto target = static_cast<float>(bus.Request<int>(Chest::Request_LevelChestStreakTarget));
    if (_progressText) {
        _progressText->SetText(fmt::format("{0}/{1}", streak, target));
    }
    // Without a target (no level-chest setting) there is no chest, not one due on every level.
    _canClaimChest = target >= 1.0f && streak >= target;
    // A streak of 3 with a target of 5 switches the effect off; 5 of 5 switches it on.
    SceneObjectUtils::SetActive(_chestReadyFX, _canClaimChest);
    if (_canClaimChest) {
        if (_progressBar) {
            _progressBar->SetFillMaterial(_greenGlowMat);
        }
        if (_chestJiggleAnimation) {
            _chestJiggleAnimation->gameObject().SetActive(true);
            // A live tween from an earlier showing is restarted and a new one is created only when
            // there is none, which keeps a second jiggle from running over the first.
            if (auto tween = _chestJiggleAnimation->GetTween(); tween && tween->IsActive()) {
                tween->Restart();
            } else {
                _chestJiggleAnimation->CreateTween();
            }
        }
        PrepareOpenSequence();
    }
    if (!_progressBar) {
        return;
    }
    // A target of 0 would divide by nothing: the bar then stays empty.
    const float from = target > 0.0f ? std::max(streak - 1.0f, 0.0f) / target : 0.0f;
    const float to = target > 0.0f ? streak / target : 0.0f;
    // The bar shows the step just gained: streak 3 of 5 fills from 0.4 to 0.6, and streak 0 stays
    // at 0. The start value is set at once because the tween waits BarDelaySeconds before it runs.
    _progressBar->SetValue(from);
    std::weak_ptr<Utils::ProgressBar> bar = _progressBar;
    Platform::Tweens::Float(from, to, BarSeconds,
                            [bar](float value) {
                                if (auto held = bar.lock(); held && !held->IsDestroyed()) {
                                    held->SetValue(value);
                                }
                            })
        ->SetDelay(BarDelaySeconds)
        ->SetTarget(&transform())
        ->SetLink(gameObject());
}

void LCChest::PrepareOpenSequence() {
    if (_chestOpenSequence) {
        _chestOpenSequence->Kill();
    }
    auto sequence = Platform::Tweens::Sequence();
    sequence->SetTarget(&transform());
    sequence->SetLink(gameObject());
    // Kept after completion, since ClaimAsync polls IsComplete on it, and paused below, since it
    // is built ahead of the claim that plays it.
    sequence->SetAutoKill(false);
    sequence->Pause();
    if (_chestContainer) {
        sequence->Insert(0.0f, Platform::Tweens::PunchScale(_chestContainer->transform(), {0.5f, -0.5f, 0.0f},
                                                            0.65f, 1, 1.0f)
                                   ->SetEase(Platform::Ease::InOutBack));
    }
    // The chest owns the sequence and the sequence owns this callback, so a strong pointer here
    // would form a cycle that keeps both alive. Appended behind the 0.65 long punch, the lid opens
    // when that ends, or at the very start when there is no container.
    std::weak_ptr<LCChest> weak = std::static_pointer_cast<LCChest>(SharedFromThis());
    sequence->AppendCallback([weak] {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) {
            self->OpenLid();
        }
    });
    _chestOpenSequence = std::move(sequence);
}

void LCChest::OpenLid() {
    if (_chestLid) {
        _chestLid->SetSprite(_chestLidOpen);
    }
    SceneObjectUtils::SetActive(_chestOpenFX, true);
    EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticConstantFeedback, 0.5f, 0.25f);
}

void LCChest::SkipAnimation() {
    // With auto-kill off a finished sequence can still be active, so IsActive alone would not stop
    // a second Complete.
    if (_chestOpenSequence && _chestOpenSequence->IsActive() && !_chestOpenSequence->IsComplete()) {
        _chestOpenSequence->Complete();
    }
}

void LCChest::ClaimChest() {
    auto self = std::static_pointer_cast<LCChest>(SharedFromThis());
    if (!self || IsDestroyed()) {
        return;
    }
    ClaimAsync(std::move(self), _destroyCancellation.Token()).Forget();
}

// `self` and `token` are taken by value, so the coroutine frame keeps the chest's memory alive
// across the waits. That does not stop its destruction in the scene, hence the IsDestroyed check
// after the delay.
Platform::Task<> LCChest::ClaimAsync(std::shared_ptr<LCChest> self, Platform::CancellationToken token) {
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::string("LevelComplete: Claim Chest"));
    bus.Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, BalanceHeaderSeconds);
    try {
        auto wait = Platform::Delay(ClaimDelaySeconds, Platform::TimeBase::Unscaled, token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& error) {
        // Errors other than cancellation cost only the delay: they are logged and the claim goes
        // on.
        CustomLogger::LogError(self.get(),
                               fmt::format("Chest claim failed {0}", Platform::DescribeException(error)));
    }
    if (self->IsDestroyed()) {
        co_return;
    }
    // Comes before the claim request, so that balance displays do not jump to the new amount ahead
    // of the reward's flight.
    bus.Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
    auto reward = bus.Request<std::shared_ptr<VIDazedize::Managers::Currencies::CurrencyBase>>(
        Chest::Request_ClaimLevelChest);
    // Without a reward nothing is played, and FailedToDisplayChest tells its listeners so.
    if (!reward) {
        self->FailedToDisplayChest.Invoke();
        co_return;
    }
    self->_rewardType = reward->CurrencyType;
    self->_rewardAmount = reward->Balance();
    SceneObjectUtils::SetActive(self->_chestReadyFX, false);
    if (auto& jiggle = self->_chestJiggleAnimation) {
        if (auto tween = jiggle->GetTween()) {
            // Rewound before it is killed, so the opening starts from the jiggle's first pose and
            // not from mid-swing.
            tween->Rewind();
            tween->Pause();
        }
        Platform::Tweens::Kill(jiggle.get());
    }
    if (self->_progressBar) {
        self->_progressBar->SetFillMaterial(nullptr);
    }
    // Initialize prepares the sequence for a claimable chest only, and Cleanup drops it, so a
    // claim may find none.
    if (!self->_chestOpenSequence) {
        self->PrepareOpenSequence();
    }
    std::weak_ptr<LCChest> weak = self;
    // Appended behind OpenLid, which gives the order punch, lid, reward.
    self->_chestOpenSequence->AppendCallback([weak] {
        if (auto held = weak.lock(); held && !held->IsDestroyed()) {
            held->FlyUpReward();
        }
    });
    if (self->_skipAnimationButton) {
        self->_skipAnimationButton->gameObject().SetActive(true);
    }
    self->_chestOpenSequence->Play();
    try {
        // Not auto-killed: the sequence ends for this wait at its completion.
        while (self->_chestOpenSequence && self->_chestOpenSequence->IsActive() &&
               !self->_chestOpenSequence->IsComplete()) {
            // Polls once a frame. Cleanup and OnDestroy reset the pointer, which ends the loop
            // just as completion does.
            auto frame = Platform::NextFrame(token);
            co_await frame;
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(),
                               fmt::format("Chest claim failed {0}", Platform::DescribeException(error)));
    }
}

void LCChest::FlyUpReward() {
    auto& bus = EventManager::Instance();
    auto particles = std::make_shared<VIDazedize::UI::Utils::CurrencyParticlesDTO>();
    const auto balance =
        bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, _rewardType);
    // The balance is taken to include the reward already: with a balance of 150 and a reward of
    // 50, the count starts at 100 and gains 50.
    particles->StartingCurrency = balance - _rewardAmount;
    particles->CurrencyAmount = _rewardAmount;
    particles->CurrencyType = _rewardType;
    if (_chestLid) {
        const auto position = _chestLid->transform().position();
        particles->SpawnPosition = Platform::Vector2(position.x, position.y);
    }
    particles->OnCompleteEvent = std::string(Chest::Trigger_LevelChestParticlesFinished.Text());
    // The completion event named above belongs to an accepted flight; a refused one is reported
    // through FailedToDisplayChest instead.
    if (!bus.Request<bool>(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, particles)) {
        FailedToDisplayChest.Invoke();
    }
}

void LCChest::Cleanup() {
    // The reset below makes a repeated call return here.
    if (!_canClaimChest || !_chestOpenSequence) {
        return;
    }
    // Also stops the bar's fill, which shares this target.
    Platform::Tweens::Kill(&transform());
    _chestOpenSequence->Kill();
    _chestOpenSequence.reset();
    if (_chestLid) {
        _chestLid->SetSprite(_chestLidClosed);
    }
    SceneObjectUtils::SetActive(_chestOpenFX, false);
    if (_chestJiggleAnimation) {
        _chestJiggleAnimation->gameObject().SetActive(true);
    }
    if (_skipAnimationButton) {
        _skipAnimationButton->gameObject().SetActive(false);
    }
}

} // namespace ZiBPlatform::UI::Popups
