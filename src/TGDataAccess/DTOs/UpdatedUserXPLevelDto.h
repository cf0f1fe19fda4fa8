/*
 * Carries a request to change a user's experience and the level change that results, as two JSON
 * records.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/XPLevelRewards.h"

#include <cstdint>
#include <string>

namespace TGDataAccess::DTOs {

struct UpdatedUserXPLevelDto {
    // False until set, so an unfilled result does not report success.
    bool Success = false;
    ::Platform::NullableString UserId;
    int OldLevel = 0;
    int NewLevel = 0;
    // 64 bits wide, unlike the levels, so amounts above 2147483647 fit.
    std::int64_t GainedExperience = 0;
    ::Platform::Decimal XPLevelPercentage;
    std::int64_t NeedExperienceToNextLevel = 0;

    JSON_RECORD(UpdatedUserXPLevelDto, Success, UserId, OldLevel, NewLevel, GainedExperience,
                XPLevelPercentage, NeedExperienceToNextLevel)
};

// Has room both for a game's cost and for a direct value; nothing here checks that the filled
// fields suit XPUpdateType.
struct UpdateUserXPDto {
    ::Platform::NullableString UserId;
    ::TGDataAccess::Models::XPUpdateType XPUpdateType{};
    ::Platform::NullableString GameRoomId;
    ::TGDataAccess::Models::CurrencyType GameRoomCurrency{};
    ::Platform::Decimal GameCost;
    ::Platform::Decimal DirectXPValue;

    JSON_RECORD(UpdateUserXPDto, UserId, XPUpdateType, GameRoomId, GameRoomCurrency, GameCost, DirectXPValue)
};

} // namespace TGDataAccess::DTOs
