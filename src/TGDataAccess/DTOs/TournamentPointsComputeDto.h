/*
 * Carries one user's game result together with the properties that tournament filters test, the
 * second record nested in the first. The filter record is declared first because the result names
 * it as a member type.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/CurrencyType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::DTOs {

// The properties of one game that tournament filters test.
struct TournamentFilterProperties {
    int LeaderboardPosition = 0;
    ::Platform::NullableString GameSettingsId;
    ::TGDataAccess::Models::CurrencyType EntryFeeCurrency{};
    ::Platform::Decimal EntryFee;
    ::Platform::Decimal UserSkillPoints;

    JSON_RECORD(TournamentFilterProperties, LeaderboardPosition, GameSettingsId, EntryFeeCurrency, EntryFee,
                UserSkillPoints)
};

// One user's result in one game room, for the points computation.
struct TournamentPointsComputeDto {
    ::Platform::NullableString UserId;
    ::Platform::NullableString UserName;
    int Avatar = 0;
    ::Platform::NullableString GameRoomId;
    // The nested filter record has a LeaderboardPosition and an EntryFee of its own; nothing here
    // keeps the copies equal, so they are set separately.
    int LeaderboardPosition = 0;
    // None and an empty list are different values, and no rule here ties the length to
    // LeaderboardPosition.
    std::optional<std::vector<::Platform::Decimal>> LeaderboardPositionWinnings;
    ::Platform::Decimal EntryFee;
    ::Platform::Decimal Score;
    int FullBingoCount = 0;
    ::Platform::NullableRecord<::TGDataAccess::DTOs::TournamentFilterProperties> TournamentFilterProperties;

    JSON_RECORD(TournamentPointsComputeDto, UserId, UserName, Avatar, GameRoomId, LeaderboardPosition,
                LeaderboardPositionWinnings, EntryFee, Score, FullBingoCount, TournamentFilterProperties)
};

} // namespace TGDataAccess::DTOs
