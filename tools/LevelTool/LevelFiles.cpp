/*
 * Stores generated levels as JSON, reads them back and replays a stored level in the engine
 * player. WriteLevel splits one GeneratedLevel into two files of the same name in two directories,
 * the level itself and its winning moves; ReplayLevel joins them again by level number. Writing
 * goes through WriteText and reading through ReadText, which throw when a file cannot be opened or
 * written; ReplayLevel turns such exceptions into a failed result.
 */
#include "LevelTool/LevelFiles.h"

#include "Platform/Json/JsonSerializer.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace LevelTool {

namespace {

// Binary mode keeps the bytes as they are on disk, with no newline translation, matching the mode
// WriteText uses.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text goes to a ".tmp" neighbour first and takes the real name when complete. A failed write
// throws before the rename, so an earlier file of that name keeps its content.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    const auto temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed by hand because the stream's destructor would swallow a write error, and a
        // cut-off file would then be renamed into place.
        if (!out.flush()) {
            throw std::runtime_error("cannot write " + file.string());
        }
    }
    // The inner block has closed the stream by now; some platforms refuse to rename a file that is
    // still open.
    std::filesystem::rename(temporary, file);
}

Platform::JsonSerializerSettings Indented() {
    Platform::JsonSerializerSettings settings;
    settings.formatting = Platform::Formatting::Indented;
    return settings;
}

} // namespace

std::string LevelFileName(int levelNumber) {
    return fmt::format("Level{}.json", levelNumber);
}

void WriteLevel(const std::filesystem::path& levelsDir, const std::filesystem::path& solutionsDir,
                const GeneratedLevel& level, std::int64_t replaySeed) {
    const int n = level.level.LevelNumber;
    // The level cache's form: the default writer, no indentation.
    WriteText(levelsDir / LevelFileName(n), Platform::JsonSerializer::Serialize(level.level));
    LevelSolutionFile solution;
    solution.LevelNumber = n;
    solution.Difficulty = level.difficulty;
    solution.ReplaySeed = replaySeed;
    for (const auto& board : level.solutions) {
        BoardSolutionFile file;
        file.ShortestLength = static_cast<int>(board.moves.size());
        file.SolverEffort = board.expanded;
        file.StatesReached = board.reached;
        // moves and platesLeft run in parallel, so platesLeft needs an entry for every move.
        for (std::size_t m = 0; m < board.moves.size(); ++m) {
            file.Moves.push_back({board.moves[m].from, board.moves[m].to, board.platesLeft[m]});
        }
        solution.Boards.push_back(std::move(file));
    }
    WriteText(solutionsDir / LevelFileName(n),
              Platform::JsonSerializer::Serialize(solution, Indented()) + "\n");
}

// Moves and solver effort are sums over the boards; difficulty and game time are the level's own.
// Game time is kept to a tenth: 12.34 becomes 123.4, then 123, then 12.3.
ManifestLevel DescribeLevel(const GeneratedLevel& level) {
    ManifestLevel entry;
    entry.LevelNumber = level.level.LevelNumber;
    entry.Boards = static_cast<int>(level.level.Gameboards.size());
    for (const auto& board : level.solutions) {
        entry.Moves += static_cast<int>(board.moves.size());
        entry.SolverEffort += board.expanded;
    }
    entry.Difficulty = level.difficulty;
    entry.GameSeconds = std::round(level.play.gameSeconds * 10.0) / 10.0;
    bool snow = false, ice = false, wind = false, quake = false;
    for (const auto& board : level.level.Gameboards) {
        snow = snow || !board.SnowBlockers.empty();
        ice = ice || !board.IceBlockers.empty();
        // This overload joins the effects of all schedules, so a level with wind under just one of
        // them still lists wind.
        const auto effects = EffectsFor(level.level.LevelNumber, board);
        wind = wind || effects.wind;
        quake = quake || effects.earthquake;
    }
    for (auto [on, name] : {std::pair{snow, "snow"}, {ice, "ice"}, {wind, "wind"}, {quake, "earthquake"}}) {
        if (on) {
            entry.Features.emplace_back(name);
        }
    }
    return entry;
}

ZiBPlatform::Managers::LevelData ReadLevel(const std::filesystem::path& file) {
    return Platform::JsonSerializer::Deserialize<ZiBPlatform::Managers::LevelData>(ReadText(file));
}

LevelSolutionFile ReadSolution(const std::filesystem::path& file) {
    return Platform::JsonSerializer::Deserialize<LevelSolutionFile>(ReadText(file));
}

Manifest ReadManifest(const std::filesystem::path& file) {
    return Platform::JsonSerializer::Deserialize<Manifest>(ReadText(file));
}

void WriteManifest(const std::filesystem::path& file, const Manifest& manifest) {
    WriteText(file, Platform::JsonSerializer::Serialize(manifest, Indented()) + "\n");
}

// Rebuilds the shape LevelGenerator::Recorded makes. A board without moves stays as an empty list,
// so list positions keep matching board positions.
std::vector<std::vector<RecordedMove>> RecordedMoves(const LevelSolutionFile& solution) {
    std::vector<std::vector<RecordedMove>> boards;
    for (const auto& board : solution.Boards) {
        std::vector<RecordedMove> moves;
        for (const auto& move : board.Moves) {
            moves.push_back({move.From, move.To, move.PlatesLeft});
        }
        boards.push_back(std::move(moves));
    }
    return boards;
}

// The line is filled in on success and on failure alike. An exception while reading or playing
// ends up as the failure text.
PlayResult ReplayLevel(const std::filesystem::path& levelsDir, const std::filesystem::path& solutionsDir,
                       int levelNumber, Schedule schedule, std::string& line) {
    PlayResult result;
    try {
        const auto level = ReadLevel(levelsDir / LevelFileName(levelNumber));
        const auto solution = ReadSolution(solutionsDir / LevelFileName(levelNumber));
        // The name alone does not prove the content: a copied Level7.json may still hold level 8.
        if (level.LevelNumber != levelNumber || solution.LevelNumber != levelNumber) {
            result.failure = "the files carry another level number";
        } else {
            EnginePlayer player(static_cast<std::uint64_t>(solution.ReplaySeed), schedule);
            result = player.Play(level, RecordedMoves(solution));
            if (result.completed) {
                // A win counts only if the engine also ran the effects expected for this schedule.
                if (auto mismatch = EffectsMismatch(level, schedule, result)) {
                    result.completed = false;
                    result.failure = *mismatch;
                }
            }
        }
    } catch (const std::exception& e) {
        result.failure = e.what();
    }
    line = fmt::format("Level {} ({}): boards {}, moves {}, {:.1f} s of game time, {}", levelNumber,
                       NameOf(schedule), result.boards, result.moves, result.gameSeconds,
                       result.completed ? "completed" : "FAILED: " + result.failure);
    return result;
}

} // namespace LevelTool
