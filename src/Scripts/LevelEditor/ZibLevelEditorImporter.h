#pragma once

#include "Platform/Scene/Component.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZiBPlatform::LevelEditor {

// A board file the editor cannot use; the message names the file and says what is wrong with it.
class BoardFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The editor scene's import: `_levelDataName` is the board JSON file the scene's board was read from, and
// the model read from it is what the editor builds its board from in the model play mode. Main thread only.
class ZibLevelEditorImporter : public Platform::Component {
public:
    // Files larger than this are refused before they are read: a board is a few kilobytes.
    static constexpr std::size_t MaxBoardFileBytes = 4 * 1024 * 1024;

    ZibLevelEditorImporter() = default;

    std::string _levelDataName;

    // The board as read, once Read has succeeded (or SetBoard was called).
    const std::optional<Gameplay::GameboardModel>& Board() const noexcept { return _board; }
    void SetBoard(Gameplay::GameboardModel board) { _board = std::move(board); }
    // Reads `_levelDataName` into Board. Throws BoardFileError.
    void Read();

    // The board JSON file at the path, read by the board JSON rules (Gameboard data), named after the
    // file's stem. Only that file is opened: the path is used as given, nothing else is derived from it.
    // Throws BoardFileError when the file cannot be opened, is not a regular file, is too large, is not
    // board JSON, or holds no board (neither a screw hole nor a piece).
    static Gameplay::GameboardModel ReadBoardFile(const std::string& path);

    // The boards the editor plays from a file, in play order: a board file's board (as ReadBoardFile), or
    // the boards of a level file (a level record with `Gameboards`, as the built-in levels are), all of
    // them or only the one boardNumber names (1 for the first). Throws BoardFileError as ReadBoardFile
    // does, and when a level file is not level JSON, holds no board, or has no board of that number, or
    // when a board number is given for a board file.
    static std::vector<Gameplay::GameboardModel> ReadEditorFile(const std::string& path,
                                                                std::optional<int> boardNumber = {});

private:
    std::optional<Gameplay::GameboardModel> _board;
};

} // namespace ZiBPlatform::LevelEditor
