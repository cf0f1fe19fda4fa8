#pragma once

#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"

#include <optional>
#include <string>

namespace VIDazedize::DailyMission {

// The server's progress of one daily mission, pushed as a JSON text inside the channel's message.
class DailyMissionProgressDTO : public Platform::Object {
public:
    std::optional<std::string> DailyMissionSetId;
    std::optional<std::string> DailyMissionId;
    std::optional<std::string> Title;
    std::optional<std::string> Text;
    Platform::Decimal Progress;
    bool Completed = false;

    JSON_FIELDS(DailyMissionProgressDTO, DailyMissionSetId, DailyMissionId, Title, Text, Progress, Completed)
};

// The daily-mission manager's answer to a progress message: whether its set and mission were found, and
// whether the set's local progress advanced.
class DailyMissionProgressResponse : public Platform::Object {
public:
    bool IsValid = false;
    bool IsLatestMission = false;
};

} // namespace VIDazedize::DailyMission
