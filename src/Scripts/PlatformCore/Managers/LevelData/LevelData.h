#pragma once

#include "Scripts/Gameplay/Models/GameboardModel.h"

#include <optional>
#include <string>
#include <vector>

namespace ZiBPlatform::Managers {

// Travel level numbers the pipeline accepts from outside (backend pages, cache files); beyond them the
// window and cursor arithmetic would approach int overflow, and below 1 there is no such level.
inline constexpr int MinLevelNumber = 1;
inline constexpr int MaxLevelNumber = 1'000'000;

constexpr bool IsAcceptedLevelNumber(long long number) {
    return number >= MinLevelNumber && number <= MaxLevelNumber;
}

// A level as played: its boards in play order. Also the level cache's file form.
struct LevelData {
    std::optional<std::string> Id; // the backend record's id for live-op levels; none for the main list
    int LevelNumber = 0;
    std::vector<Gameplay::GameboardModel> Gameboards;

    JSON_FIELDS(LevelData, Id, LevelNumber, Gameboards)
};

} // namespace ZiBPlatform::Managers
