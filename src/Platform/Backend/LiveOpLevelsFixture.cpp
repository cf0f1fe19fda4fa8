/*
 * Looks up live-op levels and puzzle statistics by id and joins them into JSON arrays. Parse fills
 * two maps from id to the object's JSON text through ReadObjects, and both public lookups go
 * through Answer. The maps order their keys by IdLess, so storing and finding ignore letter case
 * in the same way.
 */
#include "Platform/Backend/LiveOpLevelsFixture.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>
#include <set>

namespace Platform::Backend {

// Folds only A to Z, independent of the locale; other bytes compare as they are. Two ids are the
// same key when neither sorts before the other, as with "Ab1" and "aB1".
bool LiveOpLevelsFixture::IdLess::operator()(std::string_view a, std::string_view b) const {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

LiveOpLevelsFixture::ById LiveOpLevelsFixture::ReadObjects(const JsonValue* array, const char* what) {
    ById objects;
    // A missing array is allowed and gives an empty map, so each lookup in it answers [].
    if (!array) {
        return objects;
    }
    if (!array->IsArray()) {
        throw ArgumentException(std::string("The fixture's ") + what + " are not an array.");
    }
    for (const auto& element : array->Elements()) {
        const JsonValue* id = element.IsObject() ? element.Find("Id") : nullptr;
        if (!id || !id->IsString()) {
            throw ArgumentException(std::string("One of the fixture's ") + what + " has no text Id.");
        }
        // emplace does not overwrite: of two objects whose ids differ only in case, the first in
        // the fixture is kept.
        objects.emplace(id->AsString(), element.Dump());
    }
    return objects;
}

LiveOpLevelsFixture LiveOpLevelsFixture::Parse(std::string_view json) {
    JsonValue root;
    try {
        root = JsonValue::Parse(json);
    } catch (const std::exception&) {
        throw ArgumentException("The live-op levels fixture is not JSON.");
    }
    if (!root.IsObject()) {
        throw ArgumentException("The live-op levels fixture is not an object.");
    }
    LiveOpLevelsFixture fixture;
    fixture._levels = ReadObjects(root.Find("Levels"), "levels");
    fixture._puzzleStats = ReadObjects(root.Find("PuzzleStats"), "puzzle statistics");
    return fixture;
}

std::string LiveOpLevelsFixture::Answer(const ById& objects, const std::vector<std::string>& ids) {
    std::string answer = "[";
    // Holds views of the map's own keys, not of the asked ids, so asking for "a1" and "A1" meets
    // the same key twice and adds the object once. The views stay valid because the map is not
    // changed here.
    std::set<std::string_view> sent;
    for (const auto& id : ids) {
        auto found = objects.find(id);
        if (found == objects.end() || !sent.insert(found->first).second) {
            continue;
        }
        if (answer.size() > 1) {
            answer += ',';
        }
        answer += found->second;
    }
    return answer + "]";
}

std::string LiveOpLevelsFixture::Levels(const std::vector<std::string>& ids) const {
    return Answer(_levels, ids);
}

std::string LiveOpLevelsFixture::PuzzleStats(const std::vector<std::string>& ids) const {
    return Answer(_puzzleStats, ids);
}

} // namespace Platform::Backend
