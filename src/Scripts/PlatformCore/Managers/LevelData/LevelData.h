#pragma once

#include "Scripts/Gameplay/Models/GameboardModel.h"

#include <optional>
#include <string>
#include <vector>

namespace ZiBPlatform::Managers {

// A level as played: its boards in play order. Also the level cache's file form.
struct LevelData {
    std::optional<std::string> Id; // the backend record's id for live-op levels; none for the main list
    int LevelNumber = 0;
    std::vector<Gameplay::GameboardModel> Gameboards;

    JSON_FIELDS(LevelData, Id, LevelNumber, Gameboards)
};

} // namespace ZiBPlatform::Managers
