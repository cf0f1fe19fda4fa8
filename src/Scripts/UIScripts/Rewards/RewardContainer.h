#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Core/Payments/TopUpBonus.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class Transform;
namespace UI {
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform {

using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::Rewards::LocalFeaturePrize;
using VIDazedize::Payments::TopUpBonus;

// One currency slot of a reward container, set on the template.
struct RewardGroup {
    CurrencyType Currency = CurrencyType::None;
    // The plus sign before the slot; may be absent.
    std::weak_ptr<Platform::SceneObject> Plus;
    // The slot itself, shown when it has an amount.
    std::weak_ptr<Platform::SceneObject> Container;
    std::weak_ptr<Platform::UI::Text> Amount;
    // {0} is the amount formatted for the currency.
    std::string AmountFormat = "x{0}";
};

// Shows a prize of amounts in several currencies, one slot per currency with plus signs between the shown
// slots, and can claim the shown top-up bonuses: credit them and fly currency particles from each slot to
// the balance display. A claim credits what is shown once: a second claim of the same rewards credits
// nothing until new rewards are set.
//
// Owned by its scene object; the slots are observed weakly. The claim's and the layout's waits end
// quietly when the container is destroyed. Main thread only.
class RewardContainer : public Platform::Component {
public:
    // --- set on the template
    std::vector<RewardGroup> _rewardGroups;

    // Backend prizes, shown as feature prizes.
    void SetRewards(const std::vector<TGDataAccess::Models::FeaturePrize>& bonuses);
    // Feature prizes; clears the top-up bonuses. None shows nothing.
    void SetRewards(std::optional<std::vector<LocalFeaturePrize>> bonuses);
    // Top-up bonuses; clears the feature prizes. None shows nothing.
    void SetRewards(std::optional<std::vector<TopUpBonus>> topUpBonuses);
    void SetReward(const TopUpBonus& topUpBonus);

    // The slot of the first group with that currency, else the container's own transform.
    Platform::Transform& GetTransformForReward(CurrencyType currencyType) const;

    // Credits and animates the shown top-up bonuses (returns at once).
    void Claim();
    // Credits the shown top-up bonuses before it returns, in the same save as the caller's own change,
    // and flies them as Claim does: a kill or a close before the fly-ups loses nothing.
    void ClaimNow();
    // Rebuilds the layout one frame later (returns at once).
    void RebuildLayout();

    const std::optional<std::vector<TopUpBonus>>& TopUpBonuses() const noexcept { return _topUpBonuses; }
    const std::optional<std::vector<LocalFeaturePrize>>& FeatureBonuses() const noexcept {
        return _featureBonuses;
    }
    // True from a claim until rewards are set again.
    bool IsClaimed() const noexcept { return _claimed; }
    // True from a claim until it has credited (or was cancelled): what it shows is not yet in the balance.
    bool IsCrediting() const noexcept { return _crediting > 0; }

    std::string TypeName() const override { return "ZiBPlatform.RewardContainer"; }

    // Template "RewardContainer": coin, major-ticket and minor-ticket slots, in that order, each with its
    // plus sign and amount text.
    static constexpr const char* TemplateKey = "RewardContainer";
    static void RegisterTemplate();

protected:
    void OnDestroy() override;

private:
    // `credited`: the bonuses are in the balances already; only the fly-ups are left.
    static Platform::Task<> ClaimAsync(std::shared_ptr<RewardContainer> self, bool credited,
                                       Platform::CancellationToken token);
    bool StartClaim();
    static Platform::Task<> RebuildLayoutAsync(std::shared_ptr<RewardContainer> self,
                                               Platform::CancellationToken token);

    void HideAll();
    void SetSingleReward(CurrencyType currencyType, const Platform::Decimal& value);
    void CheckPlusState();
    Platform::CancellationToken DestroyToken();

    std::optional<std::vector<TopUpBonus>> _topUpBonuses;
    std::optional<std::vector<LocalFeaturePrize>> _featureBonuses;
    bool _claimed = false;
    int _crediting = 0; // claims still waiting to credit
    Platform::CancellationTokenSource _destroyCancellation;
};

} // namespace ZiBPlatform
