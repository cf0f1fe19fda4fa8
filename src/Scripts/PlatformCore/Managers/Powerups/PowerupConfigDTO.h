#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZiBPlatform::Managers {

// The backend's configuration of one power-up: what it gives, what it costs and how often a puzzle may use
// it. Answers "PlatformEvents.Powerups.Request_PowerupData".
class PowerupConfigDTO : public Platform::Object {
public:
    std::optional<std::string> Name;
    Managers::PowerupType PowerupType = Managers::PowerupType::None;
    // The quantity it gives; for the extra-time power-ups, the seconds added.
    int PowerupValue = 1;
    bool IsActive = false;
    std::optional<std::string> UITitle;
    std::optional<std::string> UIActionDesc;
    bool IsPayableWithAd = false;
    std::optional<std::string> AdUnitId;
    VIDazedize::Managers::Currencies::CurrencyType CurrencyType =
        VIDazedize::Managers::Currencies::CurrencyType::None;
    Platform::Decimal Cost;
    // Uses allowed per puzzle; 0 or less means no limit.
    int MaxAllowed = -1;
    // The price by the uses already made in the puzzle, when it holds at least two entries.
    std::optional<std::vector<Platform::Decimal>> IncrementalCosts;

    // The backend's field names, read without regard to case; enumerations by number or name.
    JSON_FIELDS(PowerupConfigDTO, Name, PowerupType, PowerupValue, IsActive, UITitle, UIActionDesc,
                IsPayableWithAd, AdUnitId, CurrencyType, Cost, MaxAllowed, IncrementalCosts)

    // The price after `usedSoFar` uses: the incremental list when it has at least two entries (its last
    // entry for every further use), else `Cost`.
    Platform::Decimal CostForUsage(int usedSoFar) const;

    // The key of the first price or amount that would pay the player instead of charging him (a negative
    // `Cost`, `IncrementalCosts` entry or `PowerupValue`); none when the record can be used.
    std::optional<std::string_view> RefusedKey() const;
};

} // namespace ZiBPlatform::Managers
