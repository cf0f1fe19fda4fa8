#pragma once

#include "LevelTool/EnginePlayer.h"
#include "LevelTool/LevelGenerator.h"
#include "Platform/Json/JsonFieldMacros.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The files the tool writes and reads: the built-in levels (the level cache's form, one
// "Level{N}.json" each), a winning sequence per level beside the tests, and the manifest of the set.
namespace LevelTool {

struct SolutionMoveFile {
    int From = 0;
    int To = 0;
    int PlatesLeft = 0;
    JSON_FIELDS(SolutionMoveFile, From, To, PlatesLeft)
};

struct BoardSolutionFile {
    int ShortestLength = 0;         // the solver's shortest sequence on the rules model
    std::int64_t SolverEffort = 0;  // states it took off its queue to find it
    std::int64_t StatesReached = 0; // distinct states it saw
    std::vector<SolutionMoveFile> Moves;
    JSON_FIELDS(BoardSolutionFile, ShortestLength, SolverEffort, StatesReached, Moves)
};

struct LevelSolutionFile {
    int LevelNumber = 0;
    double Difficulty = 0;
    std::int64_t ReplaySeed = 1;
    std::vector<BoardSolutionFile> Boards;
    JSON_FIELDS(LevelSolutionFile, LevelNumber, Difficulty, ReplaySeed, Boards)
};

struct ManifestLevel {
    int LevelNumber = 0;
    int Boards = 0;
    int Moves = 0;
    std::int64_t SolverEffort = 0;
    double Difficulty = 0;
    double GameSeconds = 0;
    std::vector<std::string> Features; // blockers and effects it brings
    JSON_FIELDS(ManifestLevel, LevelNumber, Boards, Moves, SolverEffort, Difficulty, GameSeconds, Features)
};

struct Manifest {
    std::string CommandLine;
    GenerateOptions Options;
    std::vector<ManifestLevel> Levels;
    JSON_FIELDS(Manifest, CommandLine, Options, Levels)
};

std::string LevelFileName(int levelNumber);

void WriteLevel(const std::filesystem::path& levelsDir, const std::filesystem::path& solutionsDir,
                const GeneratedLevel& level, std::int64_t replaySeed);
ManifestLevel DescribeLevel(const GeneratedLevel& level);

ZiBPlatform::Managers::LevelData ReadLevel(const std::filesystem::path& file);
LevelSolutionFile ReadSolution(const std::filesystem::path& file);
Manifest ReadManifest(const std::filesystem::path& file);
void WriteManifest(const std::filesystem::path& file, const Manifest& manifest);

// The recorded boards of a solution file, as the engine player takes them.
std::vector<std::vector<RecordedMove>> RecordedMoves(const LevelSolutionFile& solution);

// Plays one built-in level from its recorded sequence under the schedule's effects; the line says boards,
// moves, game seconds, result. Effects other than the tool's count as a failure.
PlayResult ReplayLevel(const std::filesystem::path& levelsDir, const std::filesystem::path& solutionsDir,
                       int levelNumber, Schedule schedule, std::string& line);

} // namespace LevelTool
