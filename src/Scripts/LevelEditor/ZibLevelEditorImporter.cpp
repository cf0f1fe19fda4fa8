#include "Scripts/LevelEditor/ZibLevelEditorImporter.h"

#include "Platform/Json/JsonException.h"
#include "Scripts/Gameplay/Models/GameboardData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ZiBPlatform::LevelEditor {

void ZibLevelEditorImporter::Read() {
    _board = ReadBoardFile(_levelDataName);
}

Gameplay::GameboardModel ZibLevelEditorImporter::ReadBoardFile(const std::string& path) {
    const auto fail = [&path](const std::string& what) {
        return BoardFileError("the board file \"" + path + "\" " + what);
    };
    if (path.empty()) {
        throw BoardFileError("no board file was given");
    }
    const std::filesystem::path file(path);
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
    if (size > MaxBoardFileBytes) {
        throw fail("is larger than a board can be (" + std::to_string(size) + " bytes)");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw fail("cannot be opened");
    }
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        throw fail("cannot be read");
    }
    Gameplay::GameboardModel model;
    try {
        model.SetupGameboardModel(Gameplay::GameboardData::FromJson(text));
    } catch (const Platform::JsonException& e) {
        throw fail(std::string("is not board JSON: ") + e.what());
    }
    model.Name = file.stem().string();
    return model;
}

} // namespace ZiBPlatform::LevelEditor
