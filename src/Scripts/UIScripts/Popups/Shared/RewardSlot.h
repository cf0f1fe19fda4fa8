#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "TGDataAccess/Models/UserResourceType.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Utils {
class CustomImage;
} // namespace VIDazedize::UI::Utils

namespace ZiBPlatform::UI::Popups {

// A general reward slot built like a daily login day: icons and amounts of its rewards, collected or active;
// its claim pays each reward itself and flies it (no widget is frozen). Templates may place it; nothing
// makes one from code. Owned by its scene object; main thread only.
class RewardSlot : public Platform::Component {
public:
    using CurrencyType = VIDazedize::Managers::Currencies::CurrencyType;

    struct RewardModel {
        Platform::Decimal RewardAmount;
        TGDataAccess::Models::UserResourceType ResourceType =
            TGDataAccess::Models::UserResourceType::PlayMoneyDiamonds;
        VIDazedize::Managers::Currencies::CurrencyType CurrencyType() const;
    };

    std::string TypeName() const override { return "ZiBPlatform.UI.Popups.RewardSlot"; }

    void Initialise(const RewardModel& reward, bool collected, bool active);
    void Initialise(const std::vector<RewardModel>& rewards, bool collected, bool active);
    Platform::Task<> Claim();
    // Pays nothing itself: only the fly-up of an amount the caller paid.
    Platform::Task<> ClaimAd(CurrencyType adCurrencyType, int adAmount);

    const std::vector<RewardModel>& Rewards() const noexcept { return _rewards; }

    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CustomImage>> _rewardImage;
    std::vector<std::shared_ptr<Platform::UI::Text>> _rewardAmount;
    std::shared_ptr<Platform::SceneObject> _claimedContainer;
    std::shared_ptr<Platform::SceneObject> _activeContainer;

protected:
    void OnDestroy() override;

private:
    static Platform::Task<> RunClaim(std::weak_ptr<RewardSlot> weakSelf, Platform::CancellationToken token);
    static Platform::Task<> RunClaimAd(std::weak_ptr<RewardSlot> weakSelf, CurrencyType currency, int amount,
                                       Platform::CancellationToken token);
    void FlyUp(CurrencyType currency, const Platform::Decimal& amount, std::size_t textIndex) const;

    std::vector<RewardModel> _rewards;
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::UI::Popups
