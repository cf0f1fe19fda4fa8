/*
 * Records how far a player has come in a mission set and which prizes were claimed. The standing
 * refers to the set and its missions by id, while progress and claims are nested by value.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/DailyMissions/DailyMissionSet.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::DailyMissions {

// One mission's count in a player's set.
struct DailyMissionStatus {
    std::optional<std::string> DailyMissionId;
    ::Platform::Decimal Progress;
    // Stored next to Progress and not derived from it; code that updates one must update the
    // other.
    bool Completed = false;

    JSON_RECORD(DailyMissionStatus, DailyMissionId, Progress, Completed)
};

// A prize the player claimed, and when.
struct UserMissionSetStatusPrizeClaimedDate {
    // A copy of the prize as claimed, unaffected by later changes to the set.
    FeaturePrize Prize;
    ::Platform::DateTime ClaimedDate;
    // May be unset, in which case the claim names no mission.
    std::optional<std::string> DailyMissionId;

    JSON_RECORD(UserMissionSetStatusPrizeClaimedDate, Prize, ClaimedDate, DailyMissionId)
};

// A player's standing in one set, as the backend stores it.
struct UserMissionSetStatus : BaseModel {
    std::optional<std::string> Id;
    std::optional<std::string> UserId;
    std::optional<std::string> DailyMissionSetId;
    std::vector<DailyMissionStatus> DailyMissionStatuses;
    // Covers the whole set, and nothing here computes it from the missions' own Completed flags.
    bool Completed = false;
    std::vector<UserMissionSetStatusPrizeClaimedDate> PrizesClaimedDate;
    ::Platform::DateTime StartDate;
    ::Platform::DateTime EndDate;
    DailyMissionSetType SetType = DailyMissionSetType::Normal;

    JSON_RECORD_DERIVED(UserMissionSetStatus, BaseModel, Id, UserId, DailyMissionSetId, DailyMissionStatuses,
                        Completed, PrizesClaimedDate, StartDate, EndDate, SetType)
};

} // namespace TGDataAccess::Models::DailyMissions
