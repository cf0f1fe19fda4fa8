/*
 * Shows reward amounts in per-currency slots and pays out top-up bonuses through the event bus.
 * Setting rewards hides the old slots, stores the new list, fills the slots, places the plus signs
 * and schedules a layout rebuild for the next frame. Both ways to claim pass the same once-only
 * check and end in one coroutine, which shows the balance header, waits, credits what is not yet
 * credited and asks for a fly-up per bonus. The coroutines hold a shared pointer to the container,
 * and their waits are cancelled when it is destroyed.
 */
#include "Scripts/UIScripts/Rewards/RewardContainer.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <exception>
#include <fmt/format.h>

namespace ZiBPlatform {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

namespace {

// The seconds the balance header stays while a claim pays.
constexpr float BalanceHeaderSeconds = 5.0f;
// Real time between the header's call and the first credit, so the header is in place when icons fly.
constexpr double ClaimDelaySeconds = 0.5;

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

// Reads the slot's own switch, not whether its parents are active, so the plus signs come out
// right even while the whole container is hidden.
bool IsShown(const std::weak_ptr<Platform::SceneObject>& weak) {
    auto object = weak.lock();
    return object && !object->IsDestroyed() && object->activeSelf();
}

} // namespace

void RewardContainer::SetRewards(const std::vector<TGDataAccess::Models::FeaturePrize>& bonuses) {
    std::vector<LocalFeaturePrize> prizes;
    prizes.reserve(bonuses.size());
    for (const auto& prize : bonuses) {
        prizes.emplace_back(prize);
    }
    // An empty input still becomes a present but empty list: FeatureBonuses() then holds a value
    // although no slot is shown.
    SetRewards(std::optional<std::vector<LocalFeaturePrize>>(std::move(prizes)));
}

void RewardContainer::SetRewards(std::optional<std::vector<LocalFeaturePrize>> bonuses) {
    // Hiding comes first because SetSingleReward only turns slots on; a currency missing from the
    // new list would otherwise keep its old amount on screen.
    HideAll();
    // New rewards can be claimed again, even if they equal the last ones. The _crediting counter
    // is left alone, because a claim still waiting lowers it itself.
    _claimed = false;
    _topUpBonuses.reset();
    _featureBonuses = std::move(bonuses);
    if (!_featureBonuses) {
        return;
    }
    for (const auto& prize : *_featureBonuses) {
        SetSingleReward(prize.TypeAsCurrency(), prize.Value());
    }
    // Has to follow the loop, as it reads which slots the loop has switched on.
    CheckPlusState();
    RebuildLayout();
}

// Afterwards only the top-up list holds a value, and that is the list both claim paths pay from.
void RewardContainer::SetRewards(std::optional<std::vector<TopUpBonus>> topUpBonuses) {
    HideAll();
    _claimed = false;
    _topUpBonuses = std::move(topUpBonuses);
    _featureBonuses.reset();
    if (!_topUpBonuses) {
        return;
    }
    for (const auto& bonus : *_topUpBonuses) {
        SetSingleReward(bonus.BonusCurrencyType, bonus.BonusAmount);
    }
    CheckPlusState();
    RebuildLayout();
}

void RewardContainer::SetReward(const TopUpBonus& topUpBonus) {
    SetRewards(std::optional<std::vector<TopUpBonus>>(std::vector<TopUpBonus>{topUpBonus}));
}

void RewardContainer::HideAll() {
    // The plus signs are hidden along with the slots because CheckPlusState skips hidden slots and
    // would leave an old plus sign standing.
    for (const auto& group : _rewardGroups) {
        SetActiveIfPresent(group.Container, false);
        SetActiveIfPresent(group.Plus, false);
    }
}

// Fills every group of the currency; a currency without a group shows nothing. A second amount in
// the same currency replaces the text instead of adding to it, so 10 followed by 5 shows 5.
void RewardContainer::SetSingleReward(CurrencyType currencyType, const Platform::Decimal& value) {
    for (const auto& group : _rewardGroups) {
        if (group.Currency != currencyType) {
            continue;
        }
        if (auto amount = group.Amount.lock()) {
            const std::string formatted =
                VIDazedize::Utils::StringCustomFormats::FormatCurrency(currencyType, value, false);
            // The format string is known only at run time, so fmt checks it here and throws if it
            // is malformed. With the default "x{0}", an amount formatted as 500 reads x500.
            amount->SetText(fmt::format(fmt::runtime(group.AmountFormat), formatted));
        }
        SetActiveIfPresent(group.Container, true);
    }
}

// A plus sign belongs to the slot after it, so the first shown slot gets none. With coins hidden
// and both ticket slots shown, only the minor tickets' plus sign appears. This needs _rewardGroups
// to be in on-screen order.
void RewardContainer::CheckPlusState() {
    bool first = true;
    for (const auto& group : _rewardGroups) {
        if (!IsShown(group.Container)) {
            continue;
        }
        SetActiveIfPresent(group.Plus, !first);
        first = false;
    }
}

Platform::Transform& RewardContainer::GetTransformForReward(CurrencyType currencyType) const {
    for (const auto& group : _rewardGroups) {
        if (group.Currency != currencyType) {
            continue;
        }
        // A hidden slot is accepted too: the slot only has to exist, not to be shown.
        if (auto container = group.Container.lock(); container && !container->IsDestroyed()) {
            return container->transform();
        }
        // Later groups of the same currency are not tried; if the first one's slot is gone, the
        // container's own transform is returned.
        break;
    }
    return transform();
}

Platform::CancellationToken RewardContainer::DestroyToken() {
    return _destroyCancellation.Token();
}

void RewardContainer::OnDestroy() {
    // Ends the waits in ClaimAsync and RebuildLayoutAsync with a cancellation exception that both
    // of them catch.
    _destroyCancellation.Cancel();
}

// The flag is set before any event goes out, so a listener that claims again during the payment is
// turned away. A destroyed container is marked as well but starts nothing.
bool RewardContainer::StartClaim() {
    if (_claimed) {
        CustomLogger::LogWarning(this, "Rewards already claimed");
        return false;
    }
    _claimed = true;
    return !IsDestroyed();
}

void RewardContainer::Claim() {
    if (!StartClaim()) {
        return;
    }
    // Raised before the coroutine is created and lowered by the guard inside it, so IsCrediting()
    // holds from this call on.
    ++_crediting;
    ClaimAsync(std::static_pointer_cast<RewardContainer>(SharedFromThis()), false, DestroyToken()).Forget();
}

void RewardContainer::ClaimNow() {
    if (!StartClaim()) {
        return;
    }
    auto& bus = EventManager::Instance();
    if (_topUpBonuses) {
        // The balance widgets count up with the fly-ups instead of jumping now.
        bus.Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
        // These credits go out within the caller's own call, before the coroutine and its wait, so
        // destroying the container afterwards can only cost the animation.
        for (const auto& bonus : *_topUpBonuses) {
            bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, bonus.BonusCurrencyType,
                        bonus.BonusAmount);
        }
    }
    // Passing true keeps ClaimAsync from crediting a second time and from lowering _crediting,
    // which this path never raised.
    ClaimAsync(std::static_pointer_cast<RewardContainer>(SharedFromThis()), true, DestroyToken()).Forget();
}

Platform::Task<> RewardContainer::ClaimAsync(std::shared_ptr<RewardContainer> self, bool credited,
                                             Platform::CancellationToken token) {
    auto& bus = EventManager::Instance();
    // The destructor lowers the counter on every way out, be it a return, a cancellation or an
    // error, so IsCrediting() cannot stay true after a failed claim. The reference stays valid
    // because the coroutine's self parameter outlives this local.
    struct Crediting {
        RewardContainer& container;
        bool counted;
        ~Crediting() {
            if (counted) {
                --container._crediting;
            }
        }
    } crediting{*self, !credited};
    try {
        bus.Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, BalanceHeaderSeconds);
        auto wait = Platform::Delay(ClaimDelaySeconds, Platform::TimeBase::Unscaled, token);
        co_await wait;
        // A second check beside the token: nothing is credited or animated once the container
        // counts as destroyed.
        if (self->IsDestroyed()) {
            co_return;
        }
        // Comes before the increments below, or the balance widgets would jump ahead of the flying
        // icons. After ClaimNow with top-up bonuses it repeats the trigger already sent there.
        bus.Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
        // Feature prizes end here: a claim shows the header for them, but this class neither
        // credits them nor flies them.
        if (!self->_topUpBonuses) {
            co_return;
        }
        // A copy: a listener may set new rewards while this one pays.
        const auto bonuses = *self->_topUpBonuses;
        for (const auto& bonus : bonuses) {
            if (!credited) {
                bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, bonus.BonusCurrencyType,
                            bonus.BonusAmount);
            }
            auto particles = std::make_shared<VIDazedize::UI::Utils::CurrencyParticlesDTO>();
            const auto balance = bus.Request<Platform::Decimal>(
                CoreEvents::Currencies::Request_CurrencyBalance, bonus.BonusCurrencyType);
            // The balance was read after the credit, so taking the bonus off gives the number to
            // count up from: 100 plus a bonus of 25 reads as 125 and starts at 100.
            particles->StartingCurrency = balance - bonus.BonusAmount;
            particles->CurrencyAmount = bonus.BonusAmount;
            particles->CurrencyType = bonus.BonusCurrencyType;
            // Looked up after the wait, so the icons leave from the slot's current place, or from
            // the container's own when the currency has no slot.
            const auto position = self->GetTransformForReward(bonus.BonusCurrencyType).position();
            particles->SpawnPosition = Platform::Vector2(position.x, position.y);
            particles->EnableCurrencyUpdateOnComplete = false;
            // The answer is ignored, because the credit does not depend on whether the fly-up
            // could be shown.
            bus.Request<bool>(
                ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
                particles);
        }
    } catch (const Platform::OperationCanceledException&) {
        // Destroyed while it waited: nothing is credited.
    } catch (const std::exception& error) {
        // Errors are logged here because the callers forget the task and would not see them.
        CustomLogger::LogError(self.get(), fmt::format("RewardContainer Claim exception: {0}",
                                                       Platform::DescribeException(error)));
    }
}

void RewardContainer::RebuildLayout() {
    auto self = std::static_pointer_cast<RewardContainer>(SharedFromThis());
    if (!self || IsDestroyed()) {
        return;
    }
    // Calls are not merged: setting rewards twice in one frame starts two rebuilds.
    RebuildLayoutAsync(std::move(self), DestroyToken()).Forget();
}

Platform::Task<> RewardContainer::RebuildLayoutAsync(std::shared_ptr<RewardContainer> self,
                                                     Platform::CancellationToken token) {
    try {
        auto frame = Platform::NextFrame(token);
        co_await frame;
        if (self->IsDestroyed()) {
            co_return;
        }
        if (auto rect = Platform::UI::RectTransform::Of(self->gameObject())) {
            Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            self.get(), fmt::format("RebuildLayout exception: {0}", Platform::DescribeException(error)));
    }
}

void RewardContainer::RegisterTemplate() {
    // A row of prizes, each its currency's icon and amount, joined by plus signs, centred in its rectangle.
    constexpr float Height = 80.0f;
    constexpr float SlotWidth = 150.0f;
    constexpr float PlusWidth = 30.0f;
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        // Room for three slots and the two plus signs between them: 3 * 150 + 2 * 30 = 510 units,
        // spacing not counted.
        root->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta(
            {3 * SlotWidth + 2 * PlusWidth, Height});
        // The layout group passes over inactive children, so hidden slots and plus signs take no
        // room and the shown ones close up.
        auto row = root->AddComponent<Platform::UI::HorizontalLayoutGroup>();
        row->SetSpacing(6.0f);
        row->SetChildAlignment(Platform::UI::TextAnchor::MiddleCenter);
        row->SetChildControlWidth(false);
        row->SetChildControlHeight(false);
        row->SetChildForceExpandWidth(false);
        row->SetChildForceExpandHeight(false);
        auto container = root->AddComponent<RewardContainer>();
        const auto text = [](const std::shared_ptr<Platform::SceneObject>& object, const std::string& value) {
            auto label = object->AddComponent<Platform::UI::Text>();
            label->SetText(value);
            label->SetFontSize(40.0f);
            // Long amounts shrink from 40 down to 24 to fit the slot.
            label->SetEnableAutoSizing(true);
            label->SetFontSizeMin(24.0f);
            label->SetFontSizeMax(40.0f);
            label->SetColor(Platform::Color::white());
            label->SetRaycastTarget(false);
            return label;
        };
        // The order here is both the order on screen and the order of _rewardGroups, on which
        // CheckPlusState depends.
        for (auto [name, currency] : {std::pair{"Coins", CurrencyType::PlayMoneyCoins},
                                      std::pair{"TicketsMajor", CurrencyType::TicketsMajor},
                                      std::pair{"TicketsMinor", CurrencyType::TicketsMinor}}) {
            // Created before its slot, so the layout places it to the slot's left. The coins get
            // one too, but as the first group theirs is never switched on.
            auto plus = Platform::SceneObject::Create(std::string(name) + "Plus", &root->transform());
            plus->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({PlusWidth, Height});
            text(plus, "+")->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
            plus->SetActive(false);
            auto slot = Platform::SceneObject::Create(name, &root->transform());
            slot->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({SlotWidth, Height});
            auto icon = Platform::SceneObject::Create("Icon", &slot->transform());
            auto iconRect = icon->AddComponent<Platform::UI::RectTransform>();
            iconRect->SetSizeDelta({Height * 0.8f, Height * 0.8f});
            // Centres the icon in the square at the slot's left end: (80 - 150) / 2 = -35, the
            // middle of the stretch from -75 to 5.
            iconRect->SetAnchoredPosition({(Height - SlotWidth) / 2, 0.0f});
            auto image = icon->AddComponent<Platform::UI::Image>();
            image->SetSprite(VIDazedize::Utils::StringCustomFormats::SpriteImagePath(currency));
            image->SetPreserveAspect(true);
            image->SetRaycastTarget(false);
            auto amount = Platform::SceneObject::Create("Amount", &slot->transform());
            auto amountRect = amount->AddComponent<Platform::UI::RectTransform>();
            amountRect->SetSizeDelta({SlotWidth - Height, Height});
            // The text takes the remaining 70 units: centred at 40, it runs from 5, where the
            // icon's square ends, to the slot's right edge at 75.
            amountRect->SetAnchoredPosition({Height / 2, 0.0f});
            auto label = text(amount, "");
            label->SetAlignment(Platform::UI::TextAnchor::MiddleLeft);
            // Slots start hidden, so a container shows nothing until rewards are set.
            slot->SetActive(false);
            RewardGroup group;
            group.Currency = currency;
            group.Plus = plus;
            group.Container = slot;
            group.Amount = label;
            container->_rewardGroups.push_back(std::move(group));
        }
    });
}

} // namespace ZiBPlatform
