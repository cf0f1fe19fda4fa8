#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"

#include <memory>
#include <optional>
#include <vector>

namespace ZiBPlatform {

// The journey configuration's answer: every journey the player may see. No `Journeys` member reads as none.
struct JourneyGroup {
    std::optional<std::vector<std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey>>> Journeys;

    JSON_FIELDS(JourneyGroup, Journeys)
};

} // namespace ZiBPlatform
