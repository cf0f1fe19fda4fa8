// A rewards answer as the reward service takes it. The reader either stores a configuration or raises a
// JSON or argument error (which the manager treats as a failed fetch); a stored configuration answers each
// lookup with a row of the asked type or nothing, and a wheel row rolls a segment it has, or -1.
#include "Core/Managers/Rewards/RewardsService/PrecomputedGiftTimedRewardService.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Runtime/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using FuzzSupport::Check;
using VIDazedize::Managers::Rewards::PrecomputedGiftTimedRewardService;
using VIDazedize::Managers::Rewards::RewardSettings;
using VIDazedize::Managers::Rewards::RewardType;

void CheckRow(const std::shared_ptr<RewardSettings>& row, RewardType type) {
    if (!row) {
        return;
    }
    Check(row->rewardType == type, "a lookup answered a row of another type");
    const auto [index, amount, currency] =
        PrecomputedGiftTimedRewardService::GetWeightedRandomRewardResults(*row, 7);
    const size_t segments = row->roulettePossibleRewards ? row->roulettePossibleRewards->size() : 0;
    Check(index == -1 || (index >= 0 && static_cast<size_t>(index) < segments), "a roll left the wheel");
    (void)amount;
    (void)currency;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto service = std::make_shared<PrecomputedGiftTimedRewardService>(
        std::make_shared<VIDazedize::Settings::RewardsSettingsBase>(), nullptr);
    bool stored = false;
    try {
        service->RewardsApiSuccess(text);
        stored = true;
    } catch (const Platform::JsonException&) {
    } catch (const Platform::ArgumentException&) {
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the rewards answer");
    }
    Check(stored == (service->Rewards() != nullptr), "a failed read left a configuration, or a read none");
    CheckRow(service->GetDailyLoginRewards(), RewardType::DailyLogin);
    CheckRow(service->GetBonusWheelRewards(), RewardType::DailyWheelBonusCash);
    CheckRow(service->GetLevelChestRewards(), RewardType::LevelChest);
    return 0;
}
