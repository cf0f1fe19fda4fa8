/*
 * Claims timed rewards with a result worked out on the device, then posts the claim to the server.
 * A row without a wheel is turned into a claim text and fed through the base's response handling;
 * a row with a wheel is rolled from a fresh seed. The server's later answer arrives through the
 * overridden ClaimResponse and goes to a separate callback, so the local and the server result are
 * announced apart. The static roll methods use no service state and repeat their result for the
 * same seed.
 */
#include "Core/Managers/Rewards/RewardsService/PrecomputedGiftTimedRewardService.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
#include "TGDataAccess/Bingo/SubtractiveRandom.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::Rewards {

PrecomputedGiftTimedRewardService::PrecomputedGiftTimedRewardService(
    std::shared_ptr<Settings::RewardsSettingsBase> settings, Notification onServerClaimSuccessful)
    : RewardService(std::move(settings)), _onServerClaimSuccessful(std::move(onServerClaimSuccessful)) {}

int PrecomputedGiftTimedRewardService::WeightedIndexFor(
    const std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>>& possibleRewards, float r) {
    // Item2 is the weight. The order is kept, so the index found among the weights is also the
    // index of the segment.
    std::vector<int> weights;
    weights.reserve(possibleRewards.size());
    for (const auto& reward : possibleRewards) {
        weights.push_back(reward.Item2);
    }
    return VIDazedize::Utils::GeneralUtils::GetWeightedIndexAtShare(weights, r);
}

int PrecomputedGiftTimedRewardService::GetWeightedRandomIndex(
    const std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>>& possibleRewards, int seed) {
    TGDataAccess::Bingo::SubtractiveRandom random(seed);
    // Next(100) yields 0 to 99, so r runs from 0.00 to 0.99. With weights 50, 30 and 20 the
    // running totals are 0.5, 0.8 and 1.0: a draw of 64 gives r = 0.64 and lands on index 1, and a
    // draw of exactly 50 also lands on index 1, because a total must exceed r.
    const float r = static_cast<float>(random.Next(100)) / 100.0F;
    return WeightedIndexFor(possibleRewards, r);
}

std::tuple<int, Platform::Decimal, Currencies::CurrencyType>
PrecomputedGiftTimedRewardService::GetWeightedRandomRewardResults(const RewardSettings& settings, int seed) {
    static const std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>> none;
    const auto& rewards = settings.roulettePossibleRewards ? *settings.roulettePossibleRewards : none;
    const int index = GetWeightedRandomIndex(rewards, seed);
    // Covers an absent or empty wheel. It has to come before the cast below, which would turn -1
    // into a huge position.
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

void PrecomputedGiftTimedRewardService::ClaimTimedReward() {
    // The task receives its own shared pointer, so the service outlives the call while the claim
    // is suspended. Nobody awaits it, which is why RunClaim logs its failures itself.
    RunClaim(std::static_pointer_cast<PrecomputedGiftTimedRewardService>(shared_from_this())).Forget();
}

Platform::Task<>
PrecomputedGiftTimedRewardService::RunClaim(std::shared_ptr<PrecomputedGiftTimedRewardService> self) {
    try {
        auto row = self->FirstOfType(self->_rewardType);
        if (!row) {
            throw Platform::InvalidOperationException("The configuration has no reward of the claimed type.");
        }
        // Both lists must hold something; amounts without currencies are handled as a plain timed
        // reward.
        const bool hasWheel = row->roulettePossibleRewards && !row->roulettePossibleRewards->empty() &&
                              row->roulettePossibleRewardsCurrency &&
                              !row->roulettePossibleRewardsCurrency->empty();
        if (!hasWheel) {
            ClaimedRewardResponse immediate;
            immediate.rewardType = static_cast<int>(self->_rewardType);
            immediate.rewardAmount = row->timedRewardAmount;
            immediate.currencyRewardType = row->CurrencyType;
            immediate.secondsToUnlock = row->secondsToUnlock;
            auto text = Utils::JsonConvertCustom::SerializeObject(immediate);
            if (!text) {
                throw Platform::InvalidOperationException("The claim could not be written.");
            }
            // The qualified name bypasses the override below, so this local claim reaches
            // _onClaimSuccessful and not the server callback. It also stores the unlock time: a
            // LongTerm row with 3600 seconds puts 3600 in slot 1.
            auto claim = self->RewardService::ClaimResponse(std::move(*text));
            co_await claim;
        } else {
            // The seed is the sum of the character codes in a new GUID's text; the characters
            // "a1", for example, add 97 + 49 = 146.
            int seed = 0;
            for (const char unit : Platform::Guid::NewGuid().ToString()) {
                seed += static_cast<unsigned char>(unit);
            }
            auto [index, amount, currency] = GetWeightedRandomRewardResults(*row, seed);
            if (self->_onRouletteClaimSuccessful) {
                self->_onRouletteClaimSuccessful(Platform::Args::Of(index, amount, currency));
            }
        }
        // The service may have been disposed during the await or by the roulette callback, and
        // then no claim is posted.
        if (!self->IsDisposed()) {
            self->PostClaim();
        }
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            self.get(), fmt::format("ClaimTimedReward exception: {0}", Platform::DescribeException(e)));
    }
}

Platform::Task<> PrecomputedGiftTimedRewardService::ClaimResponse(std::string response) {
    auto keep = shared_from_this();
    auto apply = ApplyClaimResponse(std::move(response));
    auto claimed = co_await apply;
    // The result is null when the service was disposed while the answer was being read; nothing is
    // announced then.
    if (claimed && _onServerClaimSuccessful) {
        _onServerClaimSuccessful(Platform::Args::Of(claimed));
    }
}

} // namespace VIDazedize::Managers::Rewards
