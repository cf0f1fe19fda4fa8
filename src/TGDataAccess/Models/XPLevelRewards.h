/*
 * Describes what a user gets for reaching an experience level and lets callers ask which kind of
 * reward it is. Type alone decides the answers; Level and Value play no part.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/CurrencyType.h"

#include <optional>
#include <string>

namespace TGDataAccess::Models {

// The numbers overlap those of UserResourceType without matching them, so never cast between the
// two: Diamonds is 2 here, but 2 there is XPPercentage. No enumerator is 0, the value a
// default-built reward starts with, so such a reward is neither currency nor chest.
enum class XPLevelRewardsType : int {
    BonusCash = 1,
    Diamonds = 2,
    ChestStandard = 3,
    ChestMajor = 4,
    ChestGrand = 5,
    ChestLuxury = 6,
    Coins = 30,
    TicketsMajor = 31,
    TicketsMinor = 32,
};
JSON_ENUM(XPLevelRewardsType, BonusCash, Diamonds, ChestStandard, ChestMajor, ChestGrand, ChestLuxury, Coins,
          TicketsMajor, TicketsMinor)

enum class XPUpdateType : int {
    GameRoomXP = 0,
    DirectXPPoints = 1,
};
JSON_ENUM(XPUpdateType, GameRoomXP, DirectXPPoints)

// The reward of reaching an experience level.
struct XPLevelRewards : ::TGDataAccess::Models::BaseModelWithId {
    int Level = 0;
    ::Platform::Decimal Value;
    ::TGDataAccess::Models::XPLevelRewardsType Type{};
    // Both predicates are also named in JSON_COMPUTED below, so a rename has to be made there too.
    bool IsCurrency() const;
    bool IsChest() const;

    CurrencyType TypeToCurrencyType() const;
    // The chest's name without "Chest" ("Standard"); nothing for a type that is not a chest.
    std::optional<std::string> TypeToChestName() const;

    JSON_RECORD_DERIVED(XPLevelRewards, ::TGDataAccess::Models::BaseModelWithId, Level, Value, Type)
    JSON_COMPUTED(XPLevelRewards, IsCurrency, IsChest)
};

} // namespace TGDataAccess::Models
