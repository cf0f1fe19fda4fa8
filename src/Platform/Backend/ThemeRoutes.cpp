/*
 * Serves a theme list and merges start themes into the level settings text. Load checks the
 * fixture, gives its text to the theme answer and keeps the keys; WithStartThemeLevels then works
 * from those keys, so before a Load it adds no themes. BuiltInLevel reshapes the packaged levels
 * one at a time, and the resulting array serves both as the missing Levels and as the first
 * theme's levels.
 */
#include "Platform/Backend/ThemeRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Platform::Backend {

namespace {

constexpr const char* JsonType = "application/json";
// Past any level count a build ships with; the folder's numbering ends at the first missing file.
constexpr int MaxBuiltInLevels = 10'000;

// Turns each board into a puzzle whose PuzzleData is the board serialised as text, so a reader has
// to parse that string a second time. Board indexes start at 0 while level numbers start at 1: the
// second board of level 3 gets the Id "zib-builtin-3-1".
nlohmann::json BuiltInLevel(int number, const nlohmann::json& level) {
    nlohmann::json puzzles = nlohmann::json::array();
    const auto boards = level.find("Gameboards");
    if (boards == level.end() || !boards->is_array()) {
        throw ArgumentException("A built-in level has no board list.");
    }
    int index = 0;
    for (const auto& board : *boards) {
        if (!board.is_object()) {
            throw ArgumentException("A built-in level's board is not an object.");
        }
        nlohmann::json puzzle{{"Id", "zib-builtin-" + std::to_string(number) + "-" + std::to_string(index)},
                              {"LevelNumber", number},
                              {"InLevelIndex", index},
                              {"ZIBPuzzleStatus", 3},
                              {"PuzzleData", board.dump()}};
        // These fields are repeated beside the serialised board; one the board lacks is left out,
        // not sent as null.
        for (const char* field : {"Name", "PuzzleDifficulty", "FormatVersion", "AllowedTime", "Themed"}) {
            if (board.contains(field)) {
                puzzle[field] = board[field];
            }
        }
        puzzles.push_back(std::move(puzzle));
        ++index;
    }
    return {{"Id", "zib-builtin-" + std::to_string(number)},
            {"Title", "Level " + std::to_string(number)},
            {"LevelNumber", number},
            {"IsActive", true},
            {"ZIBLevelStatus", 3},
            {"MinUserLevel", 1},
            {"ZIBPuzzlesSettings", std::move(puzzles)}};
}

} // namespace

std::string ThemeRoutes::BuiltInLevelSettings() {
    nlohmann::json levels = nlohmann::json::array();
    for (int number = 1; number <= MaxBuiltInLevels; ++number) {
        const std::string path =
            std::string(BuiltInLevelsFolder) + "/Level" + std::to_string(number) + ".json";
        // A gap ends the list: with Level1 and Level3 but no Level2, just level 1 is returned.
        // Without Level1 the result is "[]".
        if (!PackagedAssets::Exists(path)) {
            break;
        }
        auto level = nlohmann::json::parse(PackagedAssets::ReadAllText(path), nullptr, false);
        if (!level.is_object()) {
            throw ArgumentException("A built-in level is not a JSON object.");
        }
        levels.push_back(BuiltInLevel(number, level));
    }
    return levels.dump();
}

void ThemeRoutes::Load() {
    std::string fixture = PackagedAssets::ReadAllText(FixturePath);
    const auto themes = nlohmann::json::parse(fixture, nullptr, false);
    if (!themes.is_array()) {
        throw ArgumentException("The theme fixture is not a JSON array.");
    }
    std::vector<std::string> keys;
    for (const auto& theme : themes) {
        // A value that is not an object gets the end iterator here, and the check below then
        // throws.
        const auto key = theme.is_object() ? theme.find("Key") : theme.end();
        if (!theme.is_object() || key == theme.end() || !key->is_string()) {
            throw ArgumentException("A theme of the fixture has no text Key.");
        }
        keys.push_back(key->get<std::string>());
    }
    // Reached after every theme has passed, so a fixture that throws above leaves the earlier
    // answer and keys in place. The keys are copies, so moving the text away does not affect them.
    _answer.SetFixture(std::move(fixture));
    std::lock_guard guard(_lock);
    _keys = std::move(keys);
}

std::string ThemeRoutes::WithStartThemeLevels(std::string_view levelSettingsFixture) const {
    auto root = nlohmann::json::parse(levelSettingsFixture, nullptr, false);
    if (!root.is_object()) {
        throw ArgumentException("The level settings fixture is not an object.");
    }
    // Made once per process: the packaged levels do not change while it runs.
    static const nlohmann::json builtIn = nlohmann::json::parse(BuiltInLevelSettings());
    // The first call builds builtIn even when the text has its own Levels, so a packaged level
    // that does not parse throws in that case too.
    if (!root.contains("Levels")) {
        root["Levels"] = builtIn;
    }
    std::vector<std::string> keys;
    {
        // Copied so that the lock is not held while the JSON is built.
        std::lock_guard guard(_lock);
        keys = _keys;
    }
    if (keys.empty()) {
        return root.dump();
    }
    // Indexing adds a null member when Themes is missing, so a missing and an explicit null both
    // become an empty object; another kind of value throws.
    auto& themes = root["Themes"];
    if (themes.is_null()) {
        themes = nlohmann::json::object();
    }
    if (!themes.is_object()) {
        throw ArgumentException("The level settings fixture's themes are not an object.");
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        // With keys A and B and a text that already lists A, A keeps its levels and B gets an
        // empty array: the built-in levels are tied to the first key and do not pass to the next
        // one.
        if (!themes.contains(keys[i])) {
            themes[keys[i]] = i == 0 ? builtIn : nlohmann::json::array();
        }
    }
    return root.dump();
}

void ThemeRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Get("/be/appsetting/zib/theme",
               wrap(Themes, false,
                    [this](const httplib::Request& req, const std::optional<std::string>&,
                           httplib::Response& res) { ServeThemes(req, res); }));
}

void ThemeRoutes::ServeThemes(const httplib::Request& req, httplib::Response& res) {
    // Just the parameter's presence is checked; its value has no effect on the answer.
    if (!req.has_param("userVersion")) {
        res.status = 400;
        res.set_content(R"({"Message":"userVersion is required."})", JsonType);
        return;
    }
    res.status = 200;
    res.set_content(_answer.Body(), JsonType);
}

void ThemeRoutes::SetResponse(std::optional<std::string> body) {
    _answer.SetResponse(std::move(body));
}

} // namespace Platform::Backend
