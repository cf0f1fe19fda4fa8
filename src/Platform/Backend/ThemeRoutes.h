#pragma once

#include "Platform/Backend/BackendRoute.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Backend {

// The backend stand-in's theme list, owned by BackendServer (its route takes the server's usual hooks by
// the name Themes):
//   GET /be/appsetting/zib/theme?userVersion={version}  the fixture's theme list (FixturePath, equal to the
//                                                        game's packaged list); wants the bearer token.
// It also says which levels the level settings route pages for each theme's key as a start theme (see
// WithStartThemeLevels). Nothing is logged. Called from the server's threads; every member is thread-safe.
class ThemeRoutes {
public:
    static constexpr const char* Themes = "Themes";
    static constexpr const char* FixturePath = "backend/themes.json";
    // The game's built-in levels, "Level{N}.json" from 1 up, each the JSON of one level with its boards.
    static constexpr const char* BuiltInLevelsFolder = "LevelData";

    // Reads the fixture. Throws IOException when it is missing, ArgumentException when it is not a JSON
    // array of themes each with a text "Key".
    void Load();
    void Register(httplib::Server& server, const RouteWrapper& wrap);

    // The level settings fixture text with the loaded themes' keys added as start themes: the first theme's
    // key pages the built-in levels (as level settings, their boards as text), every other key no levels,
    // so the game falls back to its built-in levels with the themed puzzles moved for its start theme. A
    // key the text already lists keeps its levels. A text without "Levels" gets the built-in levels there
    // too, so any other start theme plays the levels the game packages, not a second set. Throws
    // ArgumentException for text that is not a JSON object.
    std::string WithStartThemeLevels(std::string_view levelSettingsFixture) const;
    // The built-in levels as the level settings route sends levels, in level order.
    static std::string BuiltInLevelSettings();

    // --- test hooks
    // The theme answer's body as it will be sent (the fixture until set); none: the fixture again.
    void SetResponse(std::optional<std::string> body);

private:
    void ServeThemes(const httplib::Request& req, httplib::Response& res);

    FixtureAnswer _answer;
    mutable std::mutex _lock; // guards _keys
    std::vector<std::string> _keys;
};

} // namespace Platform::Backend
