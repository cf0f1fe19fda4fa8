/*
 * Builds one day's slot and plays its claim animations. Create assembles the visuals, and
 * Initialise fills them at each refresh and stores the day's rows, which Claim reads later. Claim
 * and ClaimAd are coroutines of the same shape: ask for the balance header, wait half a second,
 * then request a currency fly-up that starts from an amount label. They hold the slot weakly and
 * wait on the _lifetime token, so destroying the slot ends them. Nothing here pays a reward; the
 * balance is only read.
 */
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginRewardSlot.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"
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

// The pause between asking for the balance header and launching the currency, used by both claims.
constexpr double ClaimDelaySeconds = 0.5;

// A tinted overlay of the slot's full size that ignores touches and starts hidden; the claim state
// decides which ones are shown.
std::shared_ptr<Platform::SceneObject> Container(const std::shared_ptr<Platform::SceneObject>& parent,
                                                 const char* name, Platform::Color color) {
    auto object = PopupLayout::AddRect(parent, name, {0.0f, 0.0f}, {200.0f, 260.0f});
    auto image = object->AddComponent<Platform::UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    object->SetActive(false);
    return object;
}

} // namespace

// Makes the slot with room for the given number of payouts. Icon i and amount i belong together,
// so the two lists must grow in step.
std::shared_ptr<DailyLoginRewardSlot>
DailyLoginRewardSlot::Create(const std::shared_ptr<Platform::SceneObject>& parent, float offsetX,
                             float offsetY, int rows) {
    auto root = PopupLayout::AddRect(parent, "DailyLoginRewardSlot", {offsetX, offsetY}, {200.0f, 260.0f});
    auto plate = root->AddComponent<Platform::UI::Image>();
    plate->SetColor({0.2f, 0.24f, 0.38f, 1.0f});
    plate->SetRaycastTarget(false);
    auto active = Container(root, "ActiveContainer", {0.95f, 0.75f, 0.2f, 0.45f});
    auto claimed = Container(root, "ClaimedContainer", {0.1f, 0.1f, 0.1f, 0.55f});
    // A claimed day carries a tick over its dimmed plate.
    auto tick = PopupLayout::AddText(claimed, "Tick", "\u2713", 120.0f, {0.0f, -10.0f}, {160.0f, 160.0f});
    tick->SetColor({0.45f, 0.95f, 0.5f, 1.0f});
    auto activeClaim = Container(root, "ActiveClaimContainer", {0.3f, 0.8f, 0.4f, 0.35f});
    auto activeBonus = Container(root, "ActiveBonusClaimContainer", {0.6f, 0.4f, 0.95f, 0.35f});
    auto day = PopupLayout::AddText(root, "DayText", "Day", 32.0f, {0.0f, 100.0f}, {190.0f, 50.0f});
    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CustomImage>> images;
    std::vector<std::shared_ptr<Platform::UI::Text>> amounts;
    for (int i = 0; i < rows; ++i) {
        // Payout rows run downwards 90 apart: the first at y = 30, the second at -60.
        const float y = 30.0f - 90.0f * static_cast<float>(i);
        auto icon = PopupLayout::AddRect(root, fmt::format("RewardImage{0}", i), {-45.0f, y}, {60.0f, 60.0f});
        auto image = icon->AddComponent<VIDazedize::UI::Utils::CustomImage>();
        image->SetRaycastTarget(false);
        images.push_back(image);
        amounts.push_back(PopupLayout::AddText(root, fmt::format("RewardAmount{0}", i), "x0", 34.0f,
                                               {40.0f, y}, {110.0f, 60.0f}));
    }
    auto bonus = PopupLayout::AddText(root, "BonusText", "BONUS!", 40.0f, {0.0f, 0.0f}, {200.0f, 60.0f});
    bonus->gameObject().SetActive(false);
    // The root is switched off while the component is added and its members are set, so the slot
    // becomes active with its references in place.
    root->SetActive(false);
    auto slot = root->AddComponent<DailyLoginRewardSlot>();
    slot->_rewardImage = std::move(images);
    slot->_rewardAmount = std::move(amounts);
    slot->_dayText = day;
    slot->_claimedContainer = claimed;
    slot->_activeContainer = active;
    slot->_bonusText = bonus;
    slot->_activeClaimContainer = activeClaim;
    slot->_activeBonusClaimContainer = activeBonus;
    root->SetActive(true);
    return slot;
}

// The token ends a claim that is still waiting, and the kill stops the bonus sequence, whose
// callbacks capture this slot raw.
void DailyLoginRewardSlot::OnDestroy() {
    _lifetime.Cancel();
    Platform::Tweens::Kill(this);
}

// Called again at each refresh, so every element it controls is set both ways, shown or hidden,
// and nothing is left over from the previous rows.
void DailyLoginRewardSlot::Initialise(int day, const std::vector<Row>& rows, bool collected, bool active) {
    // Kept for RunClaim, which reads the rows after its wait and so animates those of the latest
    // refresh.
    _rewards = rows;
    _day = day;
    if (_dayText) {
        _dayText->SetText(fmt::format("Day {0}", day));
    }
    for (std::size_t j = 0; j < rows.size(); ++j) {
        // A surplus row is logged and not drawn, but it stays in _rewards, so a claim still
        // requests a fly-up for it.
        if (j >= _rewardImage.size() || j >= _rewardAmount.size()) {
            CustomLogger::LogError(this, "Daily Login Slot, index out of range");
            continue;
        }
        const auto currency = Extensions::GetCurrencyType(rows[j].RewardPayoutType);
        const std::string key = StringCustomFormats::GetCurrencyIconAssetKey(currency);
        // Without an icon key the image keeps the sprite it had.
        if (!key.empty() && _rewardImage[j]) {
            _rewardImage[j]->TryLoadSprite(key);
        }
        if (_rewardAmount[j]) {
            _rewardAmount[j]->SetText(fmt::format("x{0}", rows[j].RewardAmount.ToInt32()));
        }
        if (_rewardImage[j]) {
            _rewardImage[j]->gameObject().SetActive(true);
        }
        if (_rewardAmount[j]) {
            _rewardAmount[j]->gameObject().SetActive(true);
        }
    }
    // Rows the day does not pay are empty: neither an icon nor an amount.
    for (std::size_t j = rows.size(); j < _rewardImage.size(); ++j) {
        if (_rewardImage[j]) {
            _rewardImage[j]->gameObject().SetActive(false);
        }
        if (j < _rewardAmount.size() && _rewardAmount[j]) {
            _rewardAmount[j]->gameObject().SetActive(false);
        }
    }
    if (_claimedContainer) {
        _claimedContainer->SetActive(collected);
    }
    if (_activeContainer) {
        _activeContainer->SetActive(active);
    }
}

// Hands the coroutine a weak pointer and the token, so the animation does not extend the slot's
// life.
Platform::Task<> DailyLoginRewardSlot::Claim() {
    return RunClaim(std::static_pointer_cast<DailyLoginRewardSlot>(SharedFromThis()), _lifetime.Token());
}

Platform::Task<> DailyLoginRewardSlot::RunClaim(std::weak_ptr<DailyLoginRewardSlot> weakSelf,
                                                Platform::CancellationToken token) {
    try {
        {
            // This block limits the strong pointer to the work before the wait; it is released
            // before the coroutine suspends.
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
            if (self->_activeClaimContainer) {
                self->_activeClaimContainer->SetActive(true);
            }
            // Sent ahead of the wait, so the header is asked for before any currency flies towards
            // it.
            EventManager::Instance().Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, 5.0f);
        }
        {
            // Counts real time, so a paused or slowed game does not hold the claim back.
            // Cancelling the token ends the wait with the exception caught below.
            auto wait = Platform::Delay(ClaimDelaySeconds, Platform::TimeBase::Unscaled, token);
            co_await wait;
        }
        // The slot may have gone during the wait, so it has to be locked again.
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        auto& bus = EventManager::Instance();
        for (std::size_t i = 0; i < self->_rewards.size(); ++i) {
            // Each row has its own handler: if the first payout throws, it is logged and the
            // second still flies.
            try {
                const auto& row = self->_rewards[i];
                auto request = std::make_shared<CurrencyParticlesDTO>();
                request->CurrencyType = Extensions::GetCurrencyType(row.RewardPayoutType);
                request->CurrencyAmount = row.RewardAmount;
                // The balance read here is taken to include the reward already, so the count
                // starts below it: a balance of 150 after a reward of 50 starts at 100 and grows
                // by 50.
                request->StartingCurrency =
                    bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                   request->CurrencyType) -
                    row.RewardAmount;
                // The currency takes off from its own amount label. A row without a label leaves
                // the spawn position at its default.
                if (i < self->_rewardAmount.size() && self->_rewardAmount[i]) {
                    const auto at = self->_rewardAmount[i]->transform().position();
                    request->SpawnPosition = Platform::Vector2(at.x, at.y);
                }
                bus.Request<bool>(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, request);
            } catch (const std::exception&) {
                CustomLogger::LogError(self.get(), "Error creating CurrencyParticles");
            }
        }
    } catch (const Platform::OperationCanceledException&) {
        // The slot went away.
    } catch (const std::exception& error) {
        // The slot is out of scope in this handler, so the log names the type instead.
        CustomLogger::LogError(typeid(DailyLoginRewardSlot),
                               fmt::format("DailyLoginRewardSlot Claim exception: {0}", error.what()));
    }
}

Platform::Task<> DailyLoginRewardSlot::ClaimAd(CurrencyType adCurrencyType, int adAmount) {
    return RunClaimAd(std::static_pointer_cast<DailyLoginRewardSlot>(SharedFromThis()), adCurrencyType,
                      adAmount, _lifetime.Token());
}

// Unlike RunClaim, this takes the bonus currency and amount as parameters, because the bonus is
// not part of the day's rows. The slot itself is first needed after the wait.
Platform::Task<> DailyLoginRewardSlot::RunClaimAd(std::weak_ptr<DailyLoginRewardSlot> weakSelf,
                                                  CurrencyType currency, int amount,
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
            auto& bus = EventManager::Instance();
            auto request = std::make_shared<CurrencyParticlesDTO>();
            // Same reckoning as in RunClaim: a bonus of 5 with a balance of 25 counts up from 20.
            request->StartingCurrency =
                bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency) -
                Platform::Decimal(amount);
            request->CurrencyAmount = Platform::Decimal(amount);
            request->CurrencyType = currency;
            // The bonus has no label of its own, so it takes off from the first payout's amount.
            if (!self->_rewardAmount.empty() && self->_rewardAmount[0]) {
                const auto at = self->_rewardAmount[0]->transform().position();
                request->SpawnPosition = Platform::Vector2(at.x, at.y);
            }
            if (self->_activeBonusClaimContainer) {
                self->_activeBonusClaimContainer->SetActive(true);
            }
            bus.Request<bool>(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, request);
            // Comes last, so a request that throws is logged and the bonus text does not play.
            self->AnimateBonusText(2.0f);
        } catch (const std::exception&) {
            CustomLogger::LogError(self.get(), "Error creating CurrencyParticles");
        }
    } catch (const Platform::OperationCanceledException&) {
        // The slot went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(DailyLoginRewardSlot),
                               fmt::format("DailyLoginRewardSlot ClaimAd exception: {0}", error.what()));
    }
}

void DailyLoginRewardSlot::AnimateBonusText(float d) {
    if (!_bonusText) {
        return;
    }
    auto& text = *_bonusText;
    auto& moved = text.transform();
    auto sequence = Platform::Tweens::Sequence();
    // The slot is the target so that OnDestroy can reach the sequence.
    sequence->SetTarget(this);
    // The text is hidden between runs, so it has to be switched on before the tweens below can be
    // seen.
    sequence->AppendCallback([this] {
        if (_bonusText) {
            _bonusText->gameObject().SetActive(true);
            Utils::Tweeners::TextWave(*_bonusText, 50.0f, 2.0f, 0, 0.0f, this)->Play();
        }
    });
    sequence->Append(Platform::Tweens::LocalMove(moved, {0.0f, 100.0f, 0.0f}, d * 0.25f)
                         ->SetRelative()
                         ->SetEase(Platform::Ease::OutBack));
    // The two joined tweens start together with the rise: for d = 2 the fade-in is done after 0.25
    // seconds, while the punch lasts the full 0.5.
    sequence->Join(Utils::Tweeners::Fade(text, 1.0f, d * 0.125f));
    sequence->Join(Platform::Tweens::PunchScale(moved, {0.35f, 0.35f, 0.35f}, d * 0.25f, 1, 1.0f)
                       ->SetEase(Platform::Ease::OutBack));
    sequence->AppendInterval(d * 0.5f);
    sequence->Append(Utils::Tweeners::Fade(text, 0.0f, d * 0.125f));
    // Undoes the relative rise of 100 once the text has faded. Without it each further bonus would
    // start 100 higher than the last.
    sequence->Append(Platform::Tweens::LocalMove(moved, {0.0f, -100.0f, 0.0f}, 0.1f)->SetRelative());
    sequence->AppendCallback([this] {
        if (_bonusText) {
            _bonusText->gameObject().SetActive(false);
        }
        // The sequence ends here by itself; the text wave has ended before it.
    });
}

} // namespace ZiBPlatform::UI::Popups
