#pragma once

#include "Core/Managers/DailyMission/DailyMissionSetType.h"
#include "Platform/Runtime/Object.h"

#include <optional>
#include <string>

namespace VIDazedize::DailyMission {

// A daily-mission set as the daily-mission manager serves it over the bus: what the push channel's toast
// reads of it.
class DailyMissionSetData : public Platform::Object {
public:
    std::optional<std::string> Id;
    // Parsed from the set's type text; All (-1) when unknown.
    ::VIDazedize::DailyMission::DailyMissionSetType DailyMissionSetType =
        ::VIDazedize::DailyMission::DailyMissionSetType::All;
};

} // namespace VIDazedize::DailyMission
