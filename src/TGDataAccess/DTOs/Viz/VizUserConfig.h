/*
 * Carries a list of finished games, each a room id and a score, as nested JSON records.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/NullableString.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::DTOs::Viz {

struct VizUserConfigFinishedGame {
    ::Platform::NullableString GameRoomId;
    int Score = 0;

    JSON_RECORD(VizUserConfigFinishedGame, GameRoomId, Score)
};

struct VizUserConfig {
    // None means no list was given, unlike an empty list.
    std::optional<std::vector<::TGDataAccess::DTOs::Viz::VizUserConfigFinishedGame>> FinishedGames;

    JSON_RECORD(VizUserConfig, FinishedGames)
};

} // namespace TGDataAccess::DTOs::Viz
