#pragma once

#include "LevelTool/BoardRules.h"
#include "LevelTool/EnginePlayer.h"
#include "Platform/Json/JsonFieldMacros.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

// The level generator: boards laid out on a lattice of hole points inside the camera's view, solved on the
// rules model, the solution played on the engine with two seeds; what passes is kept.
namespace LevelTool {

// What the command line sets; recorded in the manifest so the set can be made again.
struct GenerateOptions {
    std::int64_t Seed = 1;
    int FirstLevel = 1;
    int LastLevel = 90;
    int Candidates = 3;              // solvable candidates per level to choose among
    std::int64_t MaxStates = 200000; // the solver's limit per board (a release build gets through it)
    int TwoBoardsFrom = 21;
    int IceOnBothFrom = 71;  // ice on both boards, the hardest of twice the candidates taken
    int SnowOnBothFrom = 81; // snow on both boards, a hidden hole more, six times the candidates
    int SnowFrom = 25;
    int IceFrom = 35;
    int ListedWindFrom = 45;
    int ListedEarthquakeFrom = 60;
    std::int64_t ReplaySeed = 1; // the seed the committed sequences are replayed with
    std::int64_t SecondSeed = 2; // a second seed every sequence must also win with

    JSON_FIELDS(GenerateOptions, Seed, FirstLevel, LastLevel, Candidates, MaxStates, TwoBoardsFrom,
                IceOnBothFrom, SnowOnBothFrom, SnowFrom, IceFrom, ListedWindFrom, ListedEarthquakeFrom,
                ReplaySeed, SecondSeed)
};

// How one board of a level is laid out.
struct BoardPlan {
    int plates = 1;
    int layers = 1;
    int freeHoles = 2;
    int hiddenHoles = 0;
    int snow = 0;
    int ice = 0;
    bool listWind = false;
    bool listEarthquake = false;
    bool snowOnPlatedLayer = false; // the snow counts a layer that has plates, no more than it has
    int attempts = 60;              // layouts tried before the board gives up
};

struct BoardResult {
    ZiBPlatform::Gameplay::GameboardModel model;
    Solution solution;
};

struct GeneratedLevel {
    ZiBPlatform::Managers::LevelData level;
    std::vector<Solution> solutions; // one per board
    double difficulty = 0;
    PlayResult play; // the replay seed's play-through
};

// The effects the board gets on the level from the schedule's defaults, plus those it lists.
BoardEffects EffectsFor(int levelNumber, const ZiBPlatform::Gameplay::GameboardModel& board,
                        Schedule schedule);
// The effects of either schedule: a board is proven under all of them, so its sequence holds in both.
BoardEffects EffectsFor(int levelNumber, const ZiBPlatform::Gameplay::GameboardModel& board);

// Where the effects the engine ran on a board differ from the schedule's, what differs; none when they agree.
std::optional<std::string> EffectsMismatch(const ZiBPlatform::Managers::LevelData& level, Schedule schedule,
                                           const PlayResult& play);

class LevelGenerator {
public:
    explicit LevelGenerator(GenerateOptions options) : _options(options) {}

    std::vector<BoardPlan> PlanFor(int levelNumber) const;
    // One board for the plan, or none after the given attempts.
    std::optional<BoardResult> MakeBoard(int levelNumber, const BoardPlan& plan, std::mt19937_64& random,
                                         int attempts) const;
    // The level, verified on the engine; none when no candidate passed. Progress lines go to the log.
    std::optional<GeneratedLevel> MakeLevel(int levelNumber,
                                            const std::function<void(const std::string&)>& log) const;

    static double Difficulty(const std::vector<Solution>& solutions,
                             const ZiBPlatform::Managers::LevelData& level);
    static std::vector<std::vector<RecordedMove>> Recorded(const std::vector<Solution>& solutions,
                                                           const ZiBPlatform::Managers::LevelData& level);

private:
    std::optional<GeneratedLevel> MakeLevel(int levelNumber, const std::vector<BoardPlan>& plans,
                                            std::mt19937_64& random,
                                            const std::function<void(const std::string&)>& log) const;

    GenerateOptions _options;
};

} // namespace LevelTool
