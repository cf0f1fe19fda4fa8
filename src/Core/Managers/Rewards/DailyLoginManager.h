#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/Rewards/RewardSettings.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Authentication {
class User;
}
namespace VIDazedize::Managers::LocalSession {
class PersistentUserDataDTO;
}

namespace VIDazedize::Managers::Rewards {

// The daily login calendar on the device: once per local calendar date (of the network time) the day's
// reward can be claimed, and once per date a rewarded ad pays a fixed bonus. Progress lives in the saved
// record (DLLCD, DLCD, DLALCD); coins and the other currencies are paid through the currency bus keys.
// Without the calendar's row in the reward configuration nothing is offered or paid. Main thread only.
class DailyLoginManager : public BaseManager {
public:
    using ClaimedRows = std::vector<DailyLoginRewardSettings>;

    int ErrorCode() const override { return ManagerErrorCodes::DailyLoginManager; }

    bool IsDailyRewardAvailableToday() const;
    bool IsDailyRewardAdAvailableToday() const;
    // The calendar day to claim next; none without the calendar's row.
    std::optional<int> DailyRewardStreak();
    // The rows paid; none when nothing was available or there is no calendar row.
    std::optional<ClaimedRows> AttemptToClaimDailyReward();

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    Platform::Value OnIsDailyRewardAvailableToday(const Platform::ArgsPtr& args);
    Platform::Value OnIsDailyRewardAdAvailableToday(const Platform::ArgsPtr& args);
    Platform::Value OnDailyRewardStreak(const Platform::ArgsPtr& args);
    Platform::Value OnAttemptToClaimDailyReward(const Platform::ArgsPtr& args);
    void OnAttemptToClaimDailyAdReward(const Platform::ArgsPtr& args);
    void OnRefreshDailyLoginPopupAvailableAds(const Platform::ArgsPtr& args);
    void OnRewardedAdLoaded(const Platform::ArgsPtr& args);
    void OnAdFailed();
    void OnAdReward();

    Platform::DateTime Today() const;
    std::shared_ptr<LocalSession::PersistentUserDataDTO> Record() const;
    std::shared_ptr<RewardSettings> CalendarRow() const;
    bool IsBonusAdLoaded() const;

    std::shared_ptr<Settings::RewardsSettingsBase> _rewardsSettings;
    std::shared_ptr<Authentication::User> _loggedUser;
    bool _adRewardEnabled = false;
    std::string _bonusRewardAdID;
};

} // namespace VIDazedize::Managers::Rewards
