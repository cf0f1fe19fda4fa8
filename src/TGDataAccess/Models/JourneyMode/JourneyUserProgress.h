/*
 * JSON records of one user's standing in one journey. JourneyUserProgress ties a journey id to a
 * user id and owns a list of JourneyUserHistory entries, each describing one game on a level with
 * its outcome and reward transactions.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/Transaction.h"

#include <optional>
#include <string>
#include <vector>

// The backend's own record of a player's journey; the client keeps its progress itself and reads none of it.
namespace TGDataAccess::Models::JourneyMode {

struct JourneyUserHistory {
    int Level = 0;
    ::Platform::DateTime GameEndTime;
    std::string GameRoomId;
    int Score = 0;
    bool Won = false;
    // Three states: empty when nothing is recorded, otherwise whether the prize was collected.
    std::optional<bool> PrizeCollected;
    std::vector<std::string> RewardTransactionIds;
    ::Platform::DateTime RewardColelctionDate; // the backend's spelling

    // The list names the members themselves, so renaming a member means changing it here too.
    JSON_RECORD(JourneyUserHistory, Level, GameEndTime, GameRoomId, Score, Won, PrizeCollected,
                RewardTransactionIds, RewardColelctionDate)
};

struct JourneyUserProgress : BaseModelWithId {
    std::string JourneyId;
    std::string UserId;
    std::string Title;
    int CurrentLevel = 0;
    int MaxLevel = 0;
    std::vector<JourneyUserHistory> History;
    std::vector<Transaction> EntryFeeTransactions;

    JSON_RECORD_DERIVED(JourneyUserProgress, BaseModelWithId, JourneyId, UserId, Title, CurrentLevel,
                        MaxLevel, History, EntryFeeTransactions)
};

} // namespace TGDataAccess::Models::JourneyMode
