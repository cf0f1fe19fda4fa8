#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace GameplayTests {

// A recorded winning sequence of a built-in level (tests/LevelData/solutions): per board, the moves as
// (hole holding the screw, hole it goes to, plates left once settled), and the seed it was replayed with.
struct RecordedMove {
    int From = 0;
    int To = 0;
    int PlatesLeft = 0;
    JSON_FIELDS(RecordedMove, From, To, PlatesLeft)
};
struct RecordedBoard {
    std::vector<RecordedMove> Moves;
    JSON_FIELDS(RecordedBoard, Moves)
};
struct RecordedLevel {
    int ReplaySeed = 0;
    std::vector<RecordedBoard> Boards;
    JSON_FIELDS(RecordedLevel, ReplaySeed, Boards)
};

inline std::string LevelFileName(int number) {
    return "Level" + std::to_string(number) + ".json";
}

// The packaged "LevelData/Level{N}.json".
inline ZiBPlatform::Managers::LevelData BuiltInLevel(int number) {
    return Platform::JsonSerializer::Deserialize<ZiBPlatform::Managers::LevelData>(
        Platform::PackagedAssets::ReadAllText("LevelData/" + LevelFileName(number)));
}

inline std::filesystem::path SolutionFile(int number) {
    return std::filesystem::path(Platform::PackagedAssets::Root()) / ".." / "tests" / "LevelData" /
           "solutions" / LevelFileName(number);
}

inline RecordedLevel Solution(int number) {
    std::ifstream in(SolutionFile(number));
    std::stringstream text;
    text << in.rdbuf();
    return Platform::JsonSerializer::Deserialize<RecordedLevel>(text.str());
}

} // namespace GameplayTests
