#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/Rewards/RewardSettings.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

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

// One day of the daily login popup: an icon and an amount per reward row, shown as collected, as today's
// claimable day or neither; claiming flies each row's currency to the balance header, and an ad bonus flies
// its currency with an animated bonus text. Owned by its scene object; main thread only.
class DailyLoginRewardSlot : public Platform::Component {
public:
    using Row = VIDazedize::Managers::Rewards::DailyLoginRewardSettings;
    using CurrencyType = VIDazedize::Managers::Currencies::CurrencyType;

    std::string TypeName() const override { return "ZiBPlatform.UI.Popups.DailyLoginRewardSlot"; }

    // A slot with `rows` icon and amount pairs, `offset` from the parent's centre.
    static std::shared_ptr<DailyLoginRewardSlot> Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                                        float offsetX, float offsetY, int rows);

    void Initialise(int day, const std::vector<Row>& rows, bool collected, bool active);
    Platform::Task<> Claim();
    Platform::Task<> ClaimAd(CurrencyType adCurrencyType, int adAmount);
    void AnimateBonusText(float duration);

    int Day() const noexcept { return _day; }
    const std::vector<Row>& Rewards() const noexcept { return _rewards; }

    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CustomImage>> _rewardImage;
    std::vector<std::shared_ptr<Platform::UI::Text>> _rewardAmount;
    std::shared_ptr<Platform::UI::Text> _dayText;
    std::shared_ptr<Platform::SceneObject> _claimedContainer;
    std::shared_ptr<Platform::SceneObject> _activeContainer;
    std::shared_ptr<Platform::UI::Text> _bonusText;
    std::shared_ptr<Platform::SceneObject> _activeClaimContainer;
    std::shared_ptr<Platform::SceneObject> _activeBonusClaimContainer;

protected:
    void OnDestroy() override;

private:
    static Platform::Task<> RunClaim(std::weak_ptr<DailyLoginRewardSlot> weakSelf,
                                     Platform::CancellationToken token);
    static Platform::Task<> RunClaimAd(std::weak_ptr<DailyLoginRewardSlot> weakSelf, CurrencyType currency,
                                       int amount, Platform::CancellationToken token);

    std::vector<Row> _rewards;
    int _day = 0;
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::UI::Popups
