/*
 * Carries game room data and the result of paying an entry fee as records for JSON. A record lists
 * its JSON fields next to its members, so a new member has to be added in both places.
 * PayGameEntryFeeResponse is the one type here that ordinary code cannot default-construct.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/GameSetting.h"
#include "TGDataAccess/Models/Transaction.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::DTOs {

// A game room's summary for analytics.
struct GameRoomAnalyticsDto {
    ::Platform::NullableString Id;
    ::Platform::NullableRecord<::TGDataAccess::Models::GameSetting> GameSettings;
    // None means there is no leaderboard, which is a different value from an empty one.
    std::optional<std::vector<std::string>> Leaderboard;
    ::Platform::DateTime Created;
    ::Platform::DateTime LastUpdated;

    JSON_RECORD(GameRoomAnalyticsDto, Id, GameSettings, Leaderboard, Created, LastUpdated)
};

struct GameRoomCreateDto {
    ::Platform::NullableString GameSettingId;

    JSON_RECORD(GameRoomCreateDto, GameSettingId)
};

struct GameRoomGameSettingCountDTO {
    ::Platform::NullableString GameSettingId;
    int Count = 0;

    JSON_RECORD(GameRoomGameSettingCountDTO, GameSettingId, Count)
};

struct CreateUpdateGameRoomDTO {

    // Spelled out by hand as an empty tuple, since there is no member to list.
    static auto JsonFields() { return std::tuple<>(); }
};

// Built only from the balance after paying and the fee's breakdown.
struct PayGameEntryFeeResponse {
    ::Platform::NullableRecord<::TGDataAccess::Models::Balance> BalanceAfterPayment;
    ::Platform::NullableRecord<::TGDataAccess::Models::AmountBreakdown> PaidFeeBreakdown;

    PayGameEntryFeeResponse(
        ::Platform::NullableRecord<::TGDataAccess::Models::Balance> balanceAfterPayment,
        ::Platform::NullableRecord<::TGDataAccess::Models::AmountBreakdown> paidFeeBreakdown)
        : BalanceAfterPayment(std::move(balanceAfterPayment)), PaidFeeBreakdown(std::move(paidFeeBreakdown)) {
    }

private:
    friend struct ::Platform::JsonAccess;
    // Leaves both parts at their defaults for the JSON layer, a friend, to fill; other code has to
    // supply both.
    PayGameEntryFeeResponse() = default;

public:
    JSON_RECORD(PayGameEntryFeeResponse, BalanceAfterPayment, PaidFeeBreakdown)
};

} // namespace TGDataAccess::DTOs
