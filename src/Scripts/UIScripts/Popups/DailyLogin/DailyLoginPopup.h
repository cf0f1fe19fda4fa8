#pragma once

#include "Core/Managers/Rewards/RewardSettings.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <vector>

namespace Platform {
class SceneObject;
class Transform;
namespace UI {
class Button;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::Settings {
class RewardsSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::UI::Utils {
class CustomImage;
} // namespace VIDazedize::UI::Utils

namespace VIDazedize::UI::Templates {
class CurrencyTemplate;
} // namespace VIDazedize::UI::Templates

namespace ZiBPlatform::UI::Popups {

class DailyLoginRewardSlot;

// The daily login streak ("DailyLoginPopup"): one slot per day, today's claimable, and an ad-paid bonus for
// the same day. The daily-login manager decides and pays; the popup asks it at every refresh (opening, each
// claim, the ad's answer, the bonus ad loading), forwards the two buttons and animates the slots, whose
// currency flies to the balance header. Main thread only.
class DailyLoginPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    using Row = VIDazedize::Managers::Rewards::DailyLoginRewardSettings;
    static constexpr const char* TemplateKey = "DailyLoginPopup";
    static constexpr double AdBonusDelaySeconds = 1.5;

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    void RefreshUI();
    void SetRewards(int usersStreak, const std::vector<Row>& rows, bool canClaim);
    void SetButtons(bool canClaim, bool canClaimAd);
    void ClaimToday();
    void ClaimDailyRewardSlot(const std::vector<Row>& rows);
    void ClaimWithAdToday();
    Platform::Task<> ClaimDailyAdReward(bool playWithDelay);

    const std::vector<std::shared_ptr<DailyLoginRewardSlot>>& Slots() const noexcept { return _rewards; }
    const std::shared_ptr<Platform::UI::Button>& ClaimButton() const noexcept { return _claimBtn; }
    const std::shared_ptr<Platform::UI::Button>& AdButton() const noexcept { return _adBtn; }
    const std::shared_ptr<Platform::UI::Text>& AdRewardAmount() const noexcept { return _adRewardAmount; }
    const std::shared_ptr<Platform::SceneObject>& AdsBlockedContainer() const noexcept {
        return _adsBlockedDetectedContainer;
    }
    int Today() const noexcept { return _today; }
    // The coin and major-ticket balances at its top.
    const std::vector<std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate>>&
    Balances() const noexcept {
        return _balances;
    }
    bool IsAdButtonAdvertised() const noexcept { return _adAdvertised; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RegisterEventDTOs() override;

private:
    static Platform::Task<> RunClaimDailyAdReward(std::weak_ptr<DailyLoginPopup> weakSelf, bool playWithDelay,
                                                  Platform::CancellationToken token);
    void OnBonusRewardFromAdReceived(const Platform::ArgsPtr& args);
    void OnRefreshDailyLoginPopup(const Platform::ArgsPtr& args);
    void OnAdBlockDetectedChanged(const Platform::ArgsPtr& args);
    void StartAdvertising();
    void PunchAdIcon();

    std::shared_ptr<Platform::UI::Button> _claimBtn;
    std::shared_ptr<Platform::UI::Button> _adBtn;
    std::shared_ptr<Platform::SceneObject> _adsBlockedDetectedContainer;
    std::vector<std::shared_ptr<DailyLoginRewardSlot>> _rewards;
    std::vector<std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate>> _balances;
    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> _adRewardImage;
    std::shared_ptr<Platform::UI::Text> _adRewardAmount;
    std::shared_ptr<VIDazedize::Managers::Rewards::RewardSettings> _rewardSettings;
    std::shared_ptr<VIDazedize::Settings::RewardsSettingsBase> _rewardsConfigSettings;
    Platform::Transform* _todaysReward = nullptr;
    int _today = 0;
    bool _adAdvertised = false;
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::UI::Popups
