#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/GameSetting.h"
#include "TGDataAccess/Models/Transaction.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::DTOs {

// A game room's summary for analytics.
struct GameRoomAnalyticsDto {
    std::string Id;
    std::shared_ptr<::TGDataAccess::Models::GameSetting> GameSettings;
    std::optional<std::vector<std::string>> Leaderboard;
    ::Platform::DateTime Created;
    ::Platform::DateTime LastUpdated;

    JSON_RECORD(GameRoomAnalyticsDto, Id, GameSettings, Leaderboard, Created, LastUpdated)
};

struct GameRoomCreateDto {
    std::string GameSettingId;

    JSON_RECORD(GameRoomCreateDto, GameSettingId)
};

struct GameRoomGameSettingCountDTO {
    std::string GameSettingId;
    int Count = 0;

    JSON_RECORD(GameRoomGameSettingCountDTO, GameSettingId, Count)
};

struct CreateUpdateGameRoomDTO {

    static auto JsonFields() { return std::tuple<>(); }
};

// Built only from the balance after paying and the fee's breakdown.
struct PayGameEntryFeeResponse {
    std::shared_ptr<::TGDataAccess::Models::Balance> BalanceAfterPayment;
    std::shared_ptr<::TGDataAccess::Models::AmountBreakdown> PaidFeeBreakdown;

    PayGameEntryFeeResponse(std::shared_ptr<::TGDataAccess::Models::Balance> balanceAfterPayment,
                            std::shared_ptr<::TGDataAccess::Models::AmountBreakdown> paidFeeBreakdown)
        : BalanceAfterPayment(std::move(balanceAfterPayment)), PaidFeeBreakdown(std::move(paidFeeBreakdown)) {
    }

private:
    friend struct ::Platform::JsonAccess;
    PayGameEntryFeeResponse() = default;

public:
    JSON_RECORD(PayGameEntryFeeResponse, BalanceAfterPayment, PaidFeeBreakdown)
};

} // namespace TGDataAccess::DTOs
