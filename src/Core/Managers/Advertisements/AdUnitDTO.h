#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/Rewards/RewardType.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Managers::Advertisements {

// The kind of ad a record serves.
enum class AdPlacementType : int { Banner = 0, Rewarded = 1, Interstitial = 2 };
JSON_ENUM(AdPlacementType, Banner, Rewarded, Interstitial)

// The ad network that serves a unit; analytics reports it by name.
enum class AdNetworkManager : int { Default = 0, AppLovin = 1 };
JSON_ENUM(AdNetworkManager, Default, AppLovin)

std::string_view AdNetworkManagerName(AdNetworkManager manager) noexcept;

struct CurrencyReward {
    Currencies::CurrencyType CurrencyType = Currencies::CurrencyType::None;
    Platform::Decimal Amount;
    bool IsCredit = false;

    JSON_FIELDS(CurrencyReward, CurrencyType, Amount, IsCredit)
};

struct StepReward {
    std::optional<std::vector<CurrencyReward>> CurrencyRewards;
    std::optional<std::vector<std::string>> ChestNameRewards;

    JSON_FIELDS(StepReward, CurrencyRewards, ChestNameRewards)
};

// Carried with the record; nothing on the device reads it.
struct AdUnitRewards {
    bool GameStart = false;
    bool DoubleBonusWheel = false;
    std::optional<std::vector<StepReward>> StepRewards;

    JSON_FIELDS(AdUnitRewards, GameStart, DoubleBonusWheel, StepRewards)
};

struct LimitReward {
    Rewards::RewardType RewardType = Rewards::RewardType::ShortTerm;
    std::optional<Platform::DateTime> NextReplenishtDate;
    int Remaining = 0;
    std::optional<Advertisements::StepReward> StepReward;

    JSON_FIELDS(LimitReward, RewardType, NextReplenishtDate, Remaining, StepReward)
};

// The answer to an ad claim; no part of the client reads it.
struct AdClaimResult {
    std::optional<LimitReward> ShopAdReward;

    JSON_FIELDS(AdClaimResult, ShopAdReward)
};

// The backend's ad unit record. `Id` is the local id callers and claims use; `AdUnitId` is the ad
// network's id, which several records (placements) may share.
class AdUnitDTO : public Platform::Object {
public:
    std::string Id;
    Advertisements::AdNetworkManager AdNetworkManager = Advertisements::AdNetworkManager::Default;
    std::string AdUnitId;
    std::string Placement;
    bool IsActive = false;
    std::optional<AdUnitRewards> Rewards;
    std::int64_t DurationMinutes = 0;
    AdPlacementType AdType = AdPlacementType::Banner;

    JSON_FIELDS(AdUnitDTO, Id, AdNetworkManager, AdUnitId, Placement, IsActive, Rewards, DurationMinutes,
                AdType)

    // "AdUnitDTO a1: u9 - LobbyBanner".
    std::string ToString() const;
};

using AdUnitList = std::vector<std::shared_ptr<AdUnitDTO>>;

} // namespace VIDazedize::Managers::Advertisements
