/*
 * Groups missions under one type, one pair of dates and a shared list of prizes. The missions are
 * stored inside the set by value, so a set is complete on its own.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/DailyMissions/DailyMission.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::DailyMissions {

// The client's set types plus GemsChallenge, which only the backend knows.
enum class DailyMissionSetType : int {
    // Negative, so it stays clear of the numbers of the actual set types; Normal holds zero.
    All = -1,
    Normal = 0,
    SuperSquare = 1,
    SuperLine = 2,
    PickAndMix = 3,
    HatTrick = 4,
    RubyRumble = 5,
    Superstar = 6,
    VideoQuest = 7,
    DediroVuruzivav = 101,
    GemsChallenge = 102,
};
JSON_ENUM(DailyMissionSetType, All, Normal, SuperSquare, SuperLine, PickAndMix, HatTrick, RubyRumble,
          Superstar, VideoQuest, DediroVuruzivav, GemsChallenge)

// A backend set of missions with its own prizes.
struct DailyMissionSet : BaseModel {
    std::optional<std::string> Id;
    // Each mission keeps its own dates, and its date checks do not look at the set's.
    std::vector<DailyMission> DailyMissions;
    ::Platform::DateTime StartDate;
    ::Platform::DateTime EndDate;
    // Separate from the Prizes list inside each mission.
    std::vector<FeaturePrize> Prizes;
    DailyMissionSetType Type = DailyMissionSetType::Normal;

    JSON_RECORD_DERIVED(DailyMissionSet, BaseModel, Id, DailyMissions, StartDate, EndDate, Prizes, Type)
};

} // namespace TGDataAccess::Models::DailyMissions
