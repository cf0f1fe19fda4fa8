#include "Core/Managers/Rewards/RewardsService/PrecomputedGiftTimedRewardService.h"

#include "TGDataAccess/Bingo/SubtractiveRandom.h"

namespace VIDazedize::Managers::Rewards {

PrecomputedGiftTimedRewardService::PrecomputedGiftTimedRewardService(
    std::shared_ptr<Settings::RewardsSettingsBase> settings, Notification onServerClaimSuccessful)
    : RewardService(std::move(settings)), _onServerClaimSuccessful(std::move(onServerClaimSuccessful)) {}

int PrecomputedGiftTimedRewardService::WeightedIndexFor(
    const std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>>& possibleRewards, float r) {
    long long sum = 0;
    for (const auto& reward : possibleRewards) {
        sum += reward.Item2;
    }
    if (sum == 0) {
        return -1;
    }
    float total = 0;
    for (size_t i = 0; i < possibleRewards.size(); ++i) {
        total += static_cast<float>(possibleRewards[i].Item2) / static_cast<float>(sum);
        if (r < total) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int PrecomputedGiftTimedRewardService::GetWeightedRandomIndex(
    const std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>>& possibleRewards, int seed) {
    TGDataAccess::Bingo::SubtractiveRandom random(seed);
    const float r = static_cast<float>(random.Next(100)) / 100.0F;
    return WeightedIndexFor(possibleRewards, r);
}

std::tuple<int, Platform::Decimal, Currencies::CurrencyType>
PrecomputedGiftTimedRewardService::GetWeightedRandomRewardResults(const RewardSettings& settings, int seed) {
    static const std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>> none;
    const auto& rewards = settings.roulettePossibleRewards ? *settings.roulettePossibleRewards : none;
    const int index = GetWeightedRandomIndex(rewards, seed);
    if (index < 0) {
        return {index, Platform::Decimal(), Currencies::CurrencyType::None};
    }
    const auto position = static_cast<size_t>(index);
    const auto currency = settings.roulettePossibleRewardsCurrency &&
                                  position < settings.roulettePossibleRewardsCurrency->size()
                              ? (*settings.roulettePossibleRewardsCurrency)[position]
                              : Currencies::CurrencyType::None;
    return {index, rewards[position].Item1, currency};
}

} // namespace VIDazedize::Managers::Rewards
