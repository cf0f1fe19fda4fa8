/*
 * Pays out a finished journey in timed steps. A click starts Claim, which requests the last
 * level's prize, waits, then requests the grand prize, and starts a separate FlyUps task for each
 * prize it gets. The grand prize's completion callback leads through OnGrandPrizeFlyUpFinished to
 * CloseSoon, and Dispose then reports to the journey manager. The tasks are static and hold only
 * weak references plus the token of _lifetime, so a running wait does not keep the popup alive and
 * OnDestroy can end it.
 */
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyCompletedPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyCompletedPopupDto.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoUiSupport.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"

#include <fmt/format.h>

namespace ZiBPlatform::CRM::Pachinko {

using TGDataAccess::Models::FeaturePrizeType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

void PachinkoJourneyCompletedPopup::Awake() {
    PopupBase::Awake();
    if (_claimBtn) {
        _claimBtn->onClick().AddListener(Platform::UI::UIEvent<>::Listener::Bind(
            this, &PachinkoJourneyCompletedPopup::OnClaimButtonClick));
    }
}

void PachinkoJourneyCompletedPopup::OnDestroy() {
    // Cancelling comes first, so that pending delays end with OperationCanceledException instead
    // of resuming on a popup that is being torn down.
    _lifetime.Cancel();
    if (_claimBtn) {
        _claimBtn->onClick().RemoveAllListeners();
    }
    PopupBase::OnDestroy();
}

void PachinkoJourneyCompletedPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    _pachinkoDto = CastDTO<PachinkoJourneyCompletedPopupDto>();
    if (!_pachinkoDto->JourneyData) {
        CustomLogger::LogError(this, "PachinkoJourneyCompletedPopup Journey data is null");
        CloseUIElement();
        return;
    }
    // The flags and the button are reset, so an instance that is initialized again can be claimed
    // again.
    _allParticlesFinished = false;
    _claimingPrizes = false;
    _claimStarted = false;
    if (_claimBtn) {
        _claimBtn->SetInteractable(true);
    }
    const auto& journey = *_pachinkoDto->JourneyData;
    if (_levelRewards) {
        // Calling back() on an empty vector is undefined, so a journey without levels gets an
        // explicit empty reward list.
        if (journey.Levels.empty()) {
            _levelRewards->SetRewards(std::vector<TGDataAccess::Models::FeaturePrize>{});
        } else {
            _levelRewards->SetRewards(journey.Levels.back().Prizes);
        }
    }
    if (_finalReward) {
        _finalReward->SetRewards(journey.GrandPrize);
    }
}

void PachinkoJourneyCompletedPopup::OnClaimButtonClick() {
    if (_claimBtn) {
        _claimBtn->SetInteractable(false);
    }
    // The disabled button stops further clicks, but this method is public, so _claimStarted is
    // what keeps a second call from claiming twice.
    if (_claimStarted || !_pachinkoDto || !_pachinkoDto->JourneyData) {
        return;
    }
    _claimStarted = true;
    // The shared pointer made here is only a temporary; the task receives it as a weak one.
    Claim(std::static_pointer_cast<PachinkoJourneyCompletedPopup>(SharedFromThis()), _lifetime.Token())
        .Forget();
}

Platform::Task<> PachinkoJourneyCompletedPopup::Claim(std::weak_ptr<PachinkoJourneyCompletedPopup> weakSelf,
                                                      Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        // The id is copied because it is needed again after the wait, when the popup may be gone.
        const std::string id = self->_pachinkoDto->JourneyData->Id;
        // Sent before the claim, so automatic balance updates are already off when the prize is
        // credited. Of the two fly-ups, only the grand prize's asks to turn updates back on when
        // it completes.
        Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
        if (auto prizes = PachinkoUiSupport::Claim(CoreEvents::Journey::Request_ClaimPrize, id)) {
            // Not awaited, so the delay below runs alongside the fly-up and counts from the claim,
            // not from the landing.
            FlyUps(weakSelf, std::move(*prizes), self->_levelRewards, false, false, token).Forget();
        }
        // Drops the strong reference before the wait; keeping it would hold the popup in memory
        // for the whole delay.
        self.reset();
        co_await Platform::Delay(GrandPrizeDelaySeconds, Platform::TimeBase::Game, token);
        self = weakSelf.lock();
        // Both checks matter: the lock fails once the object is freed, while IsDestroyed catches
        // one that is still referenced but already torn down.
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
        if (auto prizes = PachinkoUiSupport::Claim(CoreEvents::Journey::Request_ClaimJackpotPrize, id)) {
            FlyUps(weakSelf, std::move(*prizes), self->_finalReward, true, true, token).Forget();
        }
        // Set only after the grand prize has been requested, so it cannot serve as the guard
        // against double clicks; _claimStarted does that.
        self->_claimingPrizes = true;
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            typeid(PachinkoJourneyCompletedPopup),
            fmt::format("PachinkoJourneyCompletedPopup Claim exception: {0}", error.what()));
    }
}

// The parameters are taken by value because the task outlives the call that starts it; references
// could dangle after the first wait.
Platform::Task<> PachinkoJourneyCompletedPopup::FlyUps(std::weak_ptr<PachinkoJourneyCompletedPopup> weakSelf,
                                                       std::vector<TGDataAccess::Models::FeaturePrize> prizes,
                                                       std::shared_ptr<RewardContainer> from,
                                                       bool updateOnComplete, bool grandPrize,
                                                       Platform::CancellationToken token) {
    try {
        // The balance header comes down first for the currencies it shows.
        for (const auto& prize : prizes) {
            // The wait applies to each matching prize: coins plus major tickets delay the fly-up
            // by 2 x 0.3 = 0.6 seconds. Other prize types add none. Unscaled time keeps this
            // running while game time is paused.
            if (prize.Type == FeaturePrizeType::Coins || prize.Type == FeaturePrizeType::TicketsMajor ||
                prize.Type == FeaturePrizeType::TicketsMinor) {
                Bus().Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, BalanceHeaderSeconds);
                co_await Platform::Delay(BalanceHeaderWaitSeconds, Platform::TimeBase::Unscaled, token);
            }
        }
        if (weakSelf.expired()) {
            co_return;
        }
        PachinkoUiSupport::FlyUp options;
        options.EnableCurrencyUpdateOnComplete = updateOnComplete;
        if (grandPrize) {
            // The callback holds the popup weakly, so a fly-up that lands after the popup is gone
            // does nothing.
            options.OnComplete = [weakSelf](const auto&) {
                if (auto popup = weakSelf.lock()) {
                    popup->OnGrandPrizeFlyUpFinished();
                }
            };
        }
        PachinkoUiSupport::FlyPrizes(prizes, from.get(), options);
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            typeid(PachinkoJourneyCompletedPopup),
            fmt::format("PachinkoJourneyCompletedPopup fly-ups exception: {0}", error.what()));
    }
}

void PachinkoJourneyCompletedPopup::OnGrandPrizeFlyUpFinished() {
    // The callback may arrive more than once, and only the first arrival starts the closing delay.
    if (_allParticlesFinished) {
        return;
    }
    _allParticlesFinished = true;
    CloseSoon(std::static_pointer_cast<PachinkoJourneyCompletedPopup>(SharedFromThis()), _lifetime.Token())
        .Forget();
}

Platform::Task<>
PachinkoJourneyCompletedPopup::CloseSoon(std::weak_ptr<PachinkoJourneyCompletedPopup> weakSelf,
                                         Platform::CancellationToken token) {
    try {
        co_await Platform::Delay(CloseDelaySeconds, Platform::TimeBase::Game, token);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    if (auto self = weakSelf.lock(); self && !self->IsDestroyed()) {
        self->CloseUIElement();
    }
}

void PachinkoJourneyCompletedPopup::Dispose() {
    // The journey is taken before the base class disposes and is held by its own pointer, so the
    // id is still there for the trigger. The trigger is sent even if the player never claimed, but
    // not when the popup opened without a journey.
    const auto journey = _pachinkoDto ? _pachinkoDto->JourneyData : nullptr;
    PopupBase::Dispose();
    if (journey) {
        Bus().Trigger(CoreEvents::Journey::Trigger_LevelCompleted, journey->Id, std::string());
    }
}

} // namespace ZiBPlatform::CRM::Pachinko
