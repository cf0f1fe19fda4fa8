/*
 * Shows a set of rewards in a slot and plays their claim. Initialise stores the rewards and fills
 * the icons and amounts by index; Claim later reads the same stored list, so it must come after
 * Initialise. Both claims are coroutines that wait half a second and then send currency flying
 * through FlyUp, but only Claim also raises the balance. They hold the slot weakly and share its
 * cancellation source, which OnDestroy cancels.
 */
#include "Scripts/UIScripts/Popups/Shared/RewardSlot.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups {

using Events::ZiBPlatformEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::UI::Utils::CurrencyParticlesDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using VIDazedize::Utils::StringCustomFormats;

namespace {
// Waited in unscaled time, so a paused or slowed game doesn't hold the claim up.
constexpr double ClaimDelaySeconds = 0.5;
} // namespace

VIDazedize::Managers::Currencies::CurrencyType RewardSlot::RewardModel::CurrencyType() const {
    return Extensions::GetCurrencyType(ResourceType);
}

void RewardSlot::OnDestroy() {
    // Ends the wait in either claim with a cancellation, so a claim still waiting goes no further
    // and touches nothing of the slot.
    _lifetime.Cancel();
}

void RewardSlot::Initialise(const RewardModel& reward, bool collected, bool active) {
    Initialise(std::vector<RewardModel>{reward}, collected, active);
}

void RewardSlot::Initialise(const std::vector<RewardModel>& rewards, bool collected, bool active) {
    _rewards = rewards;
    for (std::size_t j = 0; j < rewards.size(); ++j) {
        // An image and a text are both needed at the index. With three rewards and two images the
        // third is logged and not drawn, but it stays in _rewards, so Claim still pays it.
        if (j >= _rewardImage.size() || j >= _rewardAmount.size()) {
            CustomLogger::LogError(this, "Daily Login Slot, index out of range");
            continue;
        }
        const std::string key = StringCustomFormats::GetCurrencyIconAssetKey(rewards[j].CurrencyType());
        if (!key.empty() && _rewardImage[j]) {
            _rewardImage[j]->TryLoadSprite(key);
        }
        if (_rewardAmount[j]) {
            _rewardAmount[j]->SetText(fmt::format("x{0}", rewards[j].RewardAmount.ToInt32()));
        }
        if (_rewardImage[j]) {
            _rewardImage[j]->gameObject().SetActive(true);
        }
    }
    // Turns off the images left over from a longer list: with one reward and three images, those
    // at 1 and 2 go off. The loop above turns them on again when a later list needs them.
    for (std::size_t j = rewards.size(); j < _rewardImage.size(); ++j) {
        if (_rewardImage[j]) {
            _rewardImage[j]->gameObject().SetActive(false);
        }
    }
    if (_claimedContainer) {
        _claimedContainer->SetActive(collected);
    }
    if (_activeContainer) {
        _activeContainer->SetActive(active);
    }
}

void RewardSlot::FlyUp(CurrencyType currency, const Platform::Decimal& amount, std::size_t textIndex) const {
    auto& bus = EventManager::Instance();
    auto request = std::make_shared<CurrencyParticlesDTO>();
    request->CurrencyType = currency;
    request->CurrencyAmount = amount;
    // The balance is expected to include the amount already, and taking it off gives the figure
    // from before the payment. A balance of 100 raised by 25 reads 125 here, and 125 - 25 starts
    // the count at 100. Calling this before paying would start it too low.
    request->StartingCurrency =
        bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency) - amount;
    // Lets the flight begin at the reward's own amount text. With no text at that index the
    // request keeps its default spawn position.
    if (textIndex < _rewardAmount.size() && _rewardAmount[textIndex]) {
        const auto at = _rewardAmount[textIndex]->transform().position();
        request->SpawnPosition = Platform::Vector2(at.x, at.y);
    }
    bus.Request<bool>(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, request);
}

Platform::Task<> RewardSlot::Claim() {
    return RunClaim(std::static_pointer_cast<RewardSlot>(SharedFromThis()), _lifetime.Token());
}

// Static and given a weak pointer, so a running claim doesn't keep the slot alive. The slot is
// locked once for the display and again after the wait, and the inner block releases the first
// lock before the coroutine suspends.
Platform::Task<> RewardSlot::RunClaim(std::weak_ptr<RewardSlot> weakSelf, Platform::CancellationToken token) {
    try {
        {
            auto self = weakSelf.lock();
            if (!self) {
                co_return;
            }
            if (self->_activeContainer) {
                self->_activeContainer->SetActive(false);
            }
            if (self->_claimedContainer) {
                self->_claimedContainer->SetActive(true);
            }
            EventManager::Instance().Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, 5.0f);
        }
        {
            auto wait = Platform::Delay(ClaimDelaySeconds, Platform::TimeBase::Unscaled, token);
            co_await wait;
        }
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        for (std::size_t i = 0; i < self->_rewards.size(); ++i) {
            // Caught for each reward, so one that fails is logged and the ones after it are still
            // paid.
            try {
                const auto& reward = self->_rewards[i];
                // Paid before the flight, because FlyUp subtracts the amount from the balance it
                // reads.
                EventManager::Instance().Trigger(CoreEvents::Currencies::Trigger_IncrementBalance,
                                                 reward.CurrencyType(), reward.RewardAmount);
                self->FlyUp(reward.CurrencyType(), reward.RewardAmount, i);
            } catch (const std::exception&) {
                CustomLogger::LogError(self.get(), "Error creating CurrencyParticles");
            }
        }
    } catch (const Platform::OperationCanceledException&) {
        // The slot went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(RewardSlot),
                               fmt::format("RewardSlot Claim exception: {0}", error.what()));
    }
}

Platform::Task<> RewardSlot::ClaimAd(CurrencyType adCurrencyType, int adAmount) {
    return RunClaimAd(std::static_pointer_cast<RewardSlot>(SharedFromThis()), adCurrencyType, adAmount,
                      _lifetime.Token());
}

// Follows the steps of RunClaim without the payment and without switching the claimed and active
// containers. The caller must have raised the balance before the wait ends, as FlyUp subtracts the
// amount from it.
Platform::Task<> RewardSlot::RunClaimAd(std::weak_ptr<RewardSlot> weakSelf, CurrencyType currency, int amount,
                                        Platform::CancellationToken token) {
    try {
        EventManager::Instance().Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, 5.0f);
        {
            auto wait = Platform::Delay(ClaimDelaySeconds, Platform::TimeBase::Unscaled, token);
            co_await wait;
        }
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        try {
            // An ad reward has no entry in _rewards, so it flies from the first amount text.
            self->FlyUp(currency, Platform::Decimal(amount), 0);
        } catch (const std::exception&) {
            CustomLogger::LogError(self.get(), "Error creating CurrencyParticles");
        }
    } catch (const Platform::OperationCanceledException&) {
        // The slot went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(RewardSlot),
                               fmt::format("RewardSlot ClaimAd exception: {0}", error.what()));
    }
}

} // namespace ZiBPlatform::UI::Popups
