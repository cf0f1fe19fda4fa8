#pragma once

#include "Core/Managers/Rewards/RewardsService/RewardService.h"
#include "Platform/Runtime/Decimal.h"

#include <tuple>

namespace VIDazedize::Managers::Rewards {

// The reward service whose wheel results are computed on the device from a seed.
class PrecomputedGiftTimedRewardService : public RewardService {
public:
    PrecomputedGiftTimedRewardService(std::shared_ptr<Settings::RewardsSettingsBase> settings,
                                      Notification onServerClaimSuccessful);

    using RewardService::ClaimTimedReward;
    // A row without a wheel is answered at once from its own amount and unlock time, so the unlock time
    // applies before the server answers; a row with a wheel rolls it for _onRouletteClaimSuccessful. The
    // server's claim follows in every case. No row of the stored type: logged, nothing claimed.
    void ClaimTimedReward() override;
    // As the base, but the answer goes to the server-claim callback instead.
    Platform::Task<> ClaimResponse(std::string response) override;

    // The segment a seed lands on: r = Next(100) / 100 of the seeded generator against the running totals
    // of weight / sum (single precision); the first segment whose total exceeds r; -1 when none does.
    static int GetWeightedRandomIndex(
        const std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>>& possibleRewards, int seed);
    // The same rule for an already drawn r.
    static int
    WeightedIndexFor(const std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>>& possibleRewards,
                     float r);
    // (index, amount, currency); the currency is None when the currency list is absent or shorter. The
    // amount is 0 and the index -1 when no segment is hit.
    static std::tuple<int, Platform::Decimal, Currencies::CurrencyType>
    GetWeightedRandomRewardResults(const RewardSettings& settings, int seed);

private:
    static Platform::Task<> RunClaim(std::shared_ptr<PrecomputedGiftTimedRewardService> self);

    Notification _onServerClaimSuccessful;
};

} // namespace VIDazedize::Managers::Rewards
