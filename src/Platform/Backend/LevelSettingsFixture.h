#pragma once

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Version.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class JsonValue;
}

namespace Platform::Backend {

// The level set behind the stand-in's level settings route, and how it pages through it.
//
// Fixture form: {"Levels": [level, ...], "Themes": {"<start theme key>": [level, ...]}}; a start theme not
// listed gets "Levels". Each level object is sent as written; its "LevelNumber", "LastUpdated", "MinVersion"
// and "MaxVersion" (any letter case) decide what a query gets.
//
// A page: the levels for the start theme and the player's version (MinVersion <= userVersion <= MaxVersion
// where given), numbered from max(userCurrentLevel, lastLoadedLevel + 1), in level order, at most pageSize
// of them (DefaultPageSize when none is asked, MaxPageSize at most). With lastChecked, levels the player
// already loaded (userCurrentLevel .. lastLoadedLevel) that changed after it come first.
//
// Immutable once made, so any server thread may read it.
class LevelSettingsFixture {
public:
    static constexpr int DefaultPageSize = 10;
    static constexpr int MaxPageSize = 50;

    struct Query {
        Version userVersion;
        std::string userStartTheme;
        int userCurrentLevel = 0;
        int lastLoadedLevel = 0;
        int pageSize = 0;
        std::optional<DateTime> lastChecked;
    };

    // Throws ArgumentException when the text is not of the fixture form.
    static LevelSettingsFixture Parse(std::string_view json);

    // The query from its parameters (`param` answers a parameter's decoded value, none when absent); none
    // with the reason in `error` when a required one is missing or a value is malformed.
    static std::optional<Query>
    ReadQuery(const std::function<std::optional<std::string>(std::string_view)>& param, std::string& error);

    // The JSON array of the query's page.
    std::string Page(const Query& query) const;

private:
    struct Level {
        int number = 0;
        DateTime lastUpdated = DateTime::MinValue;
        std::optional<Version> minVersion;
        std::optional<Version> maxVersion;
        std::string json;
    };
    static std::vector<Level> ReadLevels(const JsonValue& array);
    const std::vector<Level>& LevelsFor(const std::string& startTheme) const;

    std::vector<Level> _levels;
    std::map<std::string, std::vector<Level>, std::less<>> _themes;
};

} // namespace Platform::Backend
