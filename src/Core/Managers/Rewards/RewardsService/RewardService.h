#pragma once

#include "Core/Managers/Rewards/GameRewards.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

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

    // The alternative start: the answer read off the main thread and stored, then the created callback.
    // Errors are logged, never thrown.
    virtual Platform::Task<> InitializeRewardsAsync(std::string response);
    // Reads the answer off the main thread and stores it; throws for one that is no configuration.
    virtual Platform::Task<> RefreshRewardsAsync(std::string response);
    // GETs the rewards address again; the new configuration goes to _onRefreshConditionCompleted.
    void RefreshCondition();

    // Starts the claim of a timed reward: ShortTerm and LongTerm only, any other type is an
    // ArgumentOutOfRangeException for "rewardType". `onSuccess` is not used: the callbacks report.
    void ClaimTimedReward(RewardType rewardType, const Notification& onSuccess);
    // POSTs the claim of the stored type (empty body); the answer goes to ClaimResponse, a failed call to
    // _onClaimFailed with [the stored type].
    virtual void ClaimTimedReward();
    // Reads a ClaimedRewardResponse off the main thread, applies its unlock time to the stored type and
    // calls _onClaimSuccessful with [the response]. Throws for a text that is no claim answer.
    virtual Platform::Task<> ClaimResponse(std::string response);
    // Sends the doubled reward's claim to `url` and answers at once with no response; the call retries a
    // server error too, while its message is not `genericErrorMessage`.
    Platform::Task<std::shared_ptr<DailyRewardsResponse>> ClaimDoubleReward(std::string url,
                                                                            std::string genericErrorMessage);

    // The rewards address: the settings' "RewardsEndpoint" with the percent-encoded user id and platform
    // name, after the backend's address when it is a path.
    std::string GetRewardsCompleteEndpoint() const;
    // The claim address of a reward type's name, on the backend: ClaimPath with the tag percent-encoded.
    std::string GetClaimNextRewardCompleteEndpoint(const std::string& eTag) const;
    static constexpr const char* ClaimPath = "/be/rewards/claim?rewardType=";

    const std::shared_ptr<GameRewards>& Rewards() const noexcept { return _gameRewards; }

    RewardType ClaimedRewardType() const noexcept { return _rewardType; }
    // Sets the stored type's entry of secondsToUnlock to the claim's, growing a list sent shorter; nothing
    // without a configuration.
    void ApplyUnlockTime(const ClaimedRewardResponse& claimed);

    std::function<void(const std::shared_ptr<GameRewards>&)> _onRewardsCreated;
    Notification _onRewardsRefreshed;
    Notification _onClaimSuccessful;
    Notification _onRouletteClaimSuccessful;
    Notification _onClaimFailed;
    std::function<void(const std::shared_ptr<GameRewards>&)> _onRefreshConditionCompleted;

protected:
    std::shared_ptr<RewardSettings> FirstOfType(RewardType type) const;
    // The POST of the claim to the stored type's address; its answer runs ClaimResponse.
    void PostClaim();
    // Runs ClaimResponse (the override's) on a server answer; its errors are logged.
    static Platform::Task<> RunClaimResponse(std::shared_ptr<RewardService> self, std::string response);
    // Reads the text as a claim answer off the main thread and stores its unlock time; throws when the
    // text is no claim answer.
    Platform::Task<std::shared_ptr<ClaimedRewardResponse>> ApplyClaimResponse(std::string response);
    void ReportClaimFailed();
    bool IsDisposed() const noexcept { return _cancellationToken.IsCancellationRequested(); }

    std::shared_ptr<Settings::RewardsSettingsBase> _settings;
    std::string _userId;
    std::shared_ptr<GameRewards> _gameRewards;
    Platform::CancellationTokenSource _cancellationToken;
    RewardType _rewardType = RewardType::ShortTerm;
};

} // namespace VIDazedize::Managers::Rewards
