#pragma once

#include "Core/Managers/Rewards/GameRewards.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Rewards {

// Holds the player's reward configuration, fetched from the rewards endpoint, and answers the lookups of
// its rows. Main thread only.
class RewardService : public std::enable_shared_from_this<RewardService> {
public:
    using Notification = std::function<void(const Platform::ArgsPtr&)>;

    explicit RewardService(std::shared_ptr<Settings::RewardsSettingsBase> settings);
    virtual ~RewardService() = default;

    // One GET of the rewards address; onSuccess after the answer is stored, onFailed(message) when the
    // call fails or the answer is not a reward configuration.
    void Initialize(std::function<void()> onSuccess, std::function<void(const std::string&)> onFailed);
    void SetUserId(std::string userId) { _userId = std::move(userId); }
    void Dispose();

    // The first row of the type; none without a configuration or without such a row.
    std::shared_ptr<RewardSettings> GetDailyLoginRewards() const;
    std::shared_ptr<RewardSettings> GetBonusWheelRewards() const;
    std::shared_ptr<RewardSettings> GetLevelChestRewards() const;

    // Parses and stores the answer; throws for a body that is not a GameRewards object.
    virtual void RewardsApiSuccess(const std::string& response);
    virtual void ManageTime() {}

    // The rewards address: the settings' "RewardsEndpoint" with the percent-encoded user id and platform
    // name, after the backend's address when it is a path.
    std::string GetRewardsCompleteEndpoint() const;
    std::string GetClaimNextRewardCompleteEndpoint(const std::string& eTag) const;

    const std::shared_ptr<GameRewards>& Rewards() const noexcept { return _gameRewards; }

    std::function<void(const std::shared_ptr<GameRewards>&)> _onRewardsCreated;

protected:
    std::shared_ptr<RewardSettings> FirstOfType(RewardType type) const;

    std::shared_ptr<Settings::RewardsSettingsBase> _settings;
    std::string _userId;
    std::shared_ptr<GameRewards> _gameRewards;
    Platform::CancellationTokenSource _cancellationToken;
    RewardType _rewardType = RewardType::ShortTerm;
};

} // namespace VIDazedize::Managers::Rewards
