#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/Rewards/GameRewards.h"
#include "Core/Managers/Rewards/RewardSettings.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Authentication {
class User;
}
namespace VIDazedize::Settings {
class RewardsSettingsBase;
}
namespace ZiBPlatform::PersistentData {
class ZiBPersistentUserDataDTO;
}

namespace ZiBPlatform::Managers {

// The bonus wheel's rules on the device: when it unlocks (levels finished since the last roll), which
// segment a roll wins (the rewards service only supplies amounts, weights and currencies) and the credit
// of the win, once normally and once more after a rewarded ad. A rolled spin is kept in the saved record
// until its normal credit, so a game ended in between pays it once at the next start. Main thread only.
class BonusWheelManager : public VIDazedize::Managers::BaseManager {
public:
    using DailyRewardsResponse = VIDazedize::Managers::Rewards::DailyRewardsResponse;
    using RewardSettings = VIDazedize::Managers::Rewards::RewardSettings;
    // Draws the roll's integer from 0 to 99; a new generator per roll unless a test sets one.
    using Draw = std::function<int()>;

    static constexpr int NeverUnlocks = 2147483647;

    int ErrorCode() const override;

    // The first index whose running share of the total weight passes drawn / 100; -1 when none does (no
    // weights, or a total of 0).
    static int WeightedIndex(const std::vector<int>& weights, int drawn);

    int LevelsRequiredToUnlock() const;
    int UnlockAmount() const;
    // The new spin, or none when the wheel may not be spun.
    std::shared_ptr<DailyRewardsResponse> Roll();
    void ClaimReward();
    void ClaimDoubleUpReward();
    const std::shared_ptr<DailyRewardsResponse>& SpinInProgress() const noexcept {
        return _dailyRewardsResponseInProgress;
    }

    void SetDraw(Draw draw) { _draw = std::move(draw); }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    Platform::Value OnClaimDailyWheelReward(const Platform::ArgsPtr& args);
    Platform::Value OnLevelsRequiredToUnlock(const Platform::ArgsPtr& args);
    Platform::Value OnLevelUnlockAmount(const Platform::ArgsPtr& args);
    Platform::Value OnIsAvailableToSpin(const Platform::ArgsPtr& args);
    Platform::Value OnIsDoubleUpAdAvailable(const Platform::ArgsPtr& args);
    Platform::Value OnIsDoubleUpAdAvailableAndLoaded(const Platform::ArgsPtr& args);
    void OnClaimReward(const Platform::ArgsPtr& args);
    void OnDoubleUpClaimReward(const Platform::ArgsPtr& args);
    void OnStartToWatchDoubleUpAd(const Platform::ArgsPtr& args);
    void OnRefreshDoubleUpAd(const Platform::ArgsPtr& args);
    void OnRewardedAdLoaded(const Platform::ArgsPtr& args);
    void OnReplayModeStateChanged(const Platform::ArgsPtr& args);
    void OnLoadingBarCompleted(const Platform::ArgsPtr& args);

    void ReplayModeChanged();
    void Credit(const DailyRewardsResponse& spin, bool doubleUp, bool freeze);
    void CreditSavedSpin();
    bool IsDoubleUpAdAvailable() const;
    bool IsDoubleUpAdAvailableAndLoaded() const;
    int CurrentGameLevel() const;
    std::shared_ptr<RewardSettings> WheelSettings() const;
    std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO> Record() const;
    void Save() const;

    std::shared_ptr<VIDazedize::Settings::RewardsSettingsBase> _rewardsSettings;
    std::shared_ptr<VIDazedize::Managers::Authentication::User> _loggedUser;
    std::shared_ptr<DailyRewardsResponse> _dailyRewardsResponseInProgress;
    std::string _doubleUpRewardAdID;
    bool _doubleUpRewardAdEnabled = false;
    Draw _draw;
};

} // namespace ZiBPlatform::Managers
