#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class JsonValue;
}

namespace Platform::Backend {

// The live-op levels and puzzle statistics behind the stand-in's live-op routes.
//
// Fixture form: {"Levels": [level, ...], "PuzzleStats": [statistic, ...]}; every object has a text "Id" (a
// level's id, a puzzle's id) and is sent as written. An answer lists the objects of the asked ids in the
// order asked; ids match without regard to letter case, as the backend's do; an id the fixture does not have
// adds nothing, an id asked twice is answered once.
//
// Immutable once made, so any server thread may read it.
class LiveOpLevelsFixture {
public:
    // Throws ArgumentException when the text is not of the fixture form.
    static LiveOpLevelsFixture Parse(std::string_view json);

    // The JSON arrays of the asked levels and statistics.
    std::string Levels(const std::vector<std::string>& ids) const;
    std::string PuzzleStats(const std::vector<std::string>& ids) const;

private:
    struct IdLess {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using ById = std::map<std::string, std::string, IdLess>;
    static ById ReadObjects(const JsonValue* array, const char* what);
    static std::string Answer(const ById& objects, const std::vector<std::string>& ids);

    ById _levels;
    ById _puzzleStats;
};

} // namespace Platform::Backend
