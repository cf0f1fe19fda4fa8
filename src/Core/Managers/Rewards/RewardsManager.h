#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/Rewards/RewardsService/PrecomputedGiftTimedRewardService.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <memory>

namespace VIDazedize::Managers::Authentication {
class User;
}

namespace VIDazedize::Managers::Rewards {

// Fetches the player's reward configuration once per start and answers, over the bus, the rows of the
// daily login calendar, the bonus wheel and the level chest. It completes its start-up whether the fetch
// works or not, so the managers waiting on it always start. Main thread only.
class RewardsManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::RewardsManager; }
    bool Dispose() override;

    const std::shared_ptr<RewardService>& Service() const noexcept { return _rewardsService; }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    Platform::Value OnDailyLoginRewardsRequested(const Platform::ArgsPtr& args);
    Platform::Value OnBonusWheelRewardsRequested(const Platform::ArgsPtr& args);
    Platform::Value OnLevelChestRewardsRequested(const Platform::ArgsPtr& args);
    void OnServerClaimSuccessful(const Platform::ArgsPtr& args);

    std::shared_ptr<RewardService> _rewardsService;
    std::shared_ptr<Settings::RewardsSettingsBase> _rewardsSettings;
    std::shared_ptr<Authentication::User> _loggedUser;
};

} // namespace VIDazedize::Managers::Rewards
