/*
 * Turns a JSON file named by the user or the scene into one or more GameboardModel values, or
 * throws BoardFileError with a message fit to show. ReadEditorText checks and loads the file, then
 * ParseBoard or ParseLevel converts the text, names the boards and refuses empty ones. Read fills
 * the component's own board from a board file, while ReadEditorFile also accepts level files and
 * tells the two kinds apart by their content.
 */
#include "Scripts/LevelEditor/ZibLevelEditorImporter.h"

#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Scripts/Gameplay/Models/GameboardData.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ZiBPlatform::LevelEditor {

namespace {

// Returns the error and leaves the throw to the caller. For a missing file the message reads: the
// board file "a.json" does not exist.
BoardFileError Refusal(const std::string& kind, const std::string& path, const std::string& what) {
    return BoardFileError("the " + kind + " \"" + path + "\" " + what);
}

// The whole file, after the checks every editor file passes.
std::string ReadEditorText(const std::string& path) {
    const auto fail = [&path](const std::string& what) { return Refusal("board file", path, what); };
    if (path.empty()) {
        throw BoardFileError("no board file was given");
    }
    const std::filesystem::path file(path);
    // The error_code overloads report through this variable, so a file system problem becomes a
    // BoardFileError and not a filesystem_error.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) {
        throw fail("does not exist");
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw fail("is not a regular file");
    }
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        throw fail("cannot be read: " + error.message());
    }
    // The limit is 4194304 bytes, and a file of exactly that size is still accepted.
    if (size > ZibLevelEditorImporter::MaxBoardFileBytes) {
        throw fail("is larger than a board can be (" + std::to_string(size) + " bytes)");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw fail("cannot be opened");
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        throw fail("cannot be read");
    }
    return text;
}

// An empty board would be cleared at once: reporting it played would hide that the file held nothing.
bool LaysOutSomething(const Gameplay::GameboardModel& board) {
    // Screws or blockers alone do not count as a board.
    return !board.ScrewHoles.empty() || !board.PhysicsPieces.empty();
}

Gameplay::GameboardModel ParseBoard(const std::string& path, std::string_view text) {
    Gameplay::GameboardModel model;
    try {
        model.SetupGameboardModel(Gameplay::GameboardData::FromJson(text));
    } catch (const Platform::JsonException& e) {
        throw Refusal("board file", path, std::string("is not board JSON: ") + e.what());
    }
    if (!LaysOutSomething(model)) {
        throw Refusal("board file", path, "holds no board: it has neither a screw hole nor a piece");
    }
    // Replaces any name from the JSON: "boards/test01.json" gives "test01".
    model.Name = std::filesystem::path(path).stem().string();
    return model;
}

std::vector<Gameplay::GameboardModel> ParseLevel(const std::string& path, const Platform::JsonValue& json,
                                                 std::optional<int> boardNumber) {
    Managers::LevelData level;
    try {
        Platform::JsonSerializer::FromJsonValue(json, level);
    } catch (const Platform::JsonException& e) {
        throw Refusal("level file", path, std::string("is not level JSON: ") + e.what());
    }
    auto& boards = level.Gameboards;
    if (boards.empty()) {
        throw Refusal("level file", path, "holds no board");
    }
    // Names are given before a single board is picked, so the number is the place in the file: the
    // second unnamed board of "lvl.json" is "lvl board 2" even when played alone.
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (boards[i].Name.value_or("").empty()) {
            boards[i].Name = std::filesystem::path(path).stem().string() + " board " + std::to_string(i + 1);
        }
    }
    if (boardNumber) {
        // The lower bound is tested first, so the cast to an unsigned type never sees a negative
        // number.
        if (*boardNumber < 1 || static_cast<std::size_t>(*boardNumber) > boards.size()) {
            throw Refusal("level file", path,
                          "has " + std::to_string(boards.size()) + " board(s): there is no board " +
                              std::to_string(*boardNumber));
        }
        // Moved out before the clear, which would destroy it.
        auto chosen = std::move(boards[static_cast<std::size_t>(*boardNumber - 1)]);
        boards.clear();
        boards.push_back(std::move(chosen));
    }
    // Runs after the choice, so an empty board elsewhere in the file does not prevent playing the
    // chosen one.
    for (const auto& board : boards) {
        if (!LaysOutSomething(board)) {
            throw Refusal("level file", path,
                          "holds no board in \"" + board.Name.value_or("") +
                              "\": it has neither a screw hole nor a piece");
        }
    }
    // The name is a reference into the local level, so without the move the vector would be
    // copied.
    return std::move(boards);
}

} // namespace

void ZibLevelEditorImporter::Read() {
    // A failed read throws before the assignment, so an earlier board is kept.
    _board = ReadBoardFile(_levelDataName);
}

Gameplay::GameboardModel ZibLevelEditorImporter::ReadBoardFile(const std::string& path) {
    return ParseBoard(path, ReadEditorText(path));
}

std::vector<Gameplay::GameboardModel> ZibLevelEditorImporter::ReadEditorFile(const std::string& path,
                                                                             std::optional<int> boardNumber) {
    const std::string text = ReadEditorText(path);
    Platform::JsonValue json;
    try {
        json = Platform::JsonValue::Parse(text);
    } catch (const Platform::JsonException& e) {
        // The kind of file is not known until the text parses, so broken level files are also
        // reported as board files.
        throw Refusal("board file", path, std::string("is not board JSON: ") + e.what());
    }
    // The top-level "Gameboards" member alone decides the kind; the file name plays no part.
    if (json.IsObject() && json.Find("Gameboards")) {
        return ParseLevel(path, json, boardNumber);
    }
    if (boardNumber) {
        throw Refusal("board file", path,
                      "is a board file: --board " + std::to_string(*boardNumber) +
                          " names a board of a level file");
    }
    std::vector<Gameplay::GameboardModel> boards;
    // ParseBoard parses the text again by the board rules; the first parse served only to find the
    // kind.
    boards.push_back(ParseBoard(path, text));
    return boards;
}

} // namespace ZiBPlatform::LevelEditor
