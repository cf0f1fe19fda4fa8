/*
 * Turns the level fixture into sorted lists and cuts pages from them. Parse builds the default
 * list and one list per start theme through ReadLevels, which pulls out the few fields that decide
 * a match and keeps each level's JSON as text. ReadQuery turns request parameters into a Query or
 * an error message, and Page filters the list LevelsFor picks and joins the stored texts. Page
 * relies on the lists being sorted by level number.
 */
#include "Platform/Backend/LevelSettingsFixture.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>
#include <charconv>

namespace Platform::Backend {

namespace {

// The whole text must be one int: "-3" is read, while "", "+3", " 3", "12a" and values beyond int
// give none. Range checks are left to the users of the value.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// An explicit null counts like a missing member: no bound on that side. Any other value that is
// not text is an error.
std::optional<Version> ReadVersion(const JsonValue* json) {
    if (!json || json->IsNull()) {
        return std::nullopt;
    }
    if (!json->IsString()) {
        throw ArgumentException("A level's version is not text.");
    }
    return Version(json->AsString());
}

} // namespace

std::vector<LevelSettingsFixture::Level> LevelSettingsFixture::ReadLevels(const JsonValue& array) {
    if (!array.IsArray()) {
        throw ArgumentException("A level list is not an array.");
    }
    std::vector<Level> levels;
    for (const auto& element : array.Elements()) {
        if (!element.IsObject()) {
            throw ArgumentException("A level is not an object.");
        }
        Level level;
        const JsonValue* number = element.Find("LevelNumber");
        if (!number || !number->IsInteger()) {
            throw ArgumentException("A level has no whole LevelNumber.");
        }
        level.number = static_cast<int>(number->AsInt64());
        // A level without a text LastUpdated keeps DateTime::MinValue, so Page does not send it
        // again as changed. Times are turned to UTC here to compare evenly with a query's
        // lastChecked.
        if (const JsonValue* updated = element.Find("LastUpdated"); updated && updated->IsString()) {
            level.lastUpdated = DateTime::ParseRoundtrip(updated->AsString()).ToUniversalTime();
        }
        level.minVersion = ReadVersion(element.Find("MinVersion"));
        level.maxVersion = ReadVersion(element.Find("MaxVersion"));
        level.json = element.Dump();
        levels.push_back(std::move(level));
    }
    // Stable, so entries that share a number, such as variants for different version ranges, keep
    // their fixture order.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level& a, const Level& b) { return a.number < b.number; });
    return levels;
}

LevelSettingsFixture LevelSettingsFixture::Parse(std::string_view json) {
    JsonValue root;
    try {
        root = JsonValue::Parse(json);
    } catch (const std::exception&) {
        throw ArgumentException("The level settings fixture is not JSON.");
    }
    if (!root.IsObject()) {
        throw ArgumentException("The level settings fixture is not an object.");
    }
    LevelSettingsFixture fixture;
    try {
        // "Levels" may be missing; the default list is then empty and a theme that is not listed
        // gets an empty page.
        if (const JsonValue* levels = root.Find("Levels")) {
            fixture._levels = ReadLevels(*levels);
        }
        if (const JsonValue* themes = root.Find("Themes")) {
            if (!themes->IsObject()) {
                throw ArgumentException("The fixture's themes are not an object.");
            }
            for (const auto& member : themes->Members()) {
                fixture._themes[member.name] = ReadLevels(member.value);
            }
        }
    } catch (const ArgumentException&) {
        // Errors already worded for the fixture pass through as they are. Other exceptions raised
        // while values are read are wrapped below, so callers have one type to catch.
        throw;
    } catch (const std::exception& e) {
        throw ArgumentException(std::string("The level settings fixture has a bad value: ") + e.what());
    }
    return fixture;
}

std::optional<LevelSettingsFixture::Query>
LevelSettingsFixture::ReadQuery(const std::function<std::optional<std::string>(std::string_view)>& param,
                                std::string& error) {
    Query query;
    auto version = param("userVersion");
    auto theme = param("userStartTheme");
    auto current = param("userCurrentLevel");
    if (!version || !theme || !current) {
        error = "userVersion, userStartTheme and userCurrentLevel are required.";
        return std::nullopt;
    }
    try {
        query.userVersion = Version(*version);
    } catch (const std::exception&) {
        error = "userVersion is not a version.";
        return std::nullopt;
    }
    query.userStartTheme = *theme;
    auto currentLevel = ReadInt(*current);
    if (!currentLevel) {
        error = "userCurrentLevel is not a number.";
        return std::nullopt;
    }
    query.userCurrentLevel = *currentLevel;
    // Both optional numbers go through the same check by way of member pointers. An absent one
    // leaves the field at 0, which Page takes as nothing loaded yet or as the default page size; a
    // present but malformed one fails the query.
    for (auto [name, field] :
         {std::pair{"lastLoadedLevel", &Query::lastLoadedLevel}, std::pair{"pageSize", &Query::pageSize}}) {
        if (auto text = param(name)) {
            auto value = ReadInt(*text);
            if (!value) {
                error = std::string(name) + " is not a number.";
                return std::nullopt;
            }
            query.*field = *value;
        }
    }
    if (auto text = param("lastChecked")) {
        DateTime checked;
        if (!DateTime::TryParseRoundtrip(*text, checked)) {
            error = "lastChecked is not an ISO 8601 date and time.";
            return std::nullopt;
        }
        // A time without a zone is taken as UTC by marking it so; other times are converted. Page
        // can then compare it with the UTC times stored by ReadLevels.
        query.lastChecked = checked.Kind() == DateTimeKind::Unspecified
                                ? DateTime::SpecifyKind(checked, DateTimeKind::Utc)
                                : checked.ToUniversalTime();
    }
    return query;
}

const std::vector<LevelSettingsFixture::Level>&
LevelSettingsFixture::LevelsFor(const std::string& startTheme) const {
    auto it = _themes.find(startTheme);
    return it == _themes.end() ? _levels : it->second;
}

// Example: with userCurrentLevel 5, lastLoadedLevel 14 and pageSize 10, start is max(5, 15) = 15.
// If lastChecked is given, fitting levels 5 to 14 changed since then are added first, followed by
// up to ten fitting levels from 15 on.
std::string LevelSettingsFixture::Page(const Query& query) const {
    // Both bounds are inclusive and written with less-than alone: a player at exactly minVersion
    // or maxVersion still fits, and a missing bound does not limit.
    const auto fits = [&](const Level& level) {
        return (!level.minVersion || !(query.userVersion < *level.minVersion)) &&
               (!level.maxVersion || !(*level.maxVersion < query.userVersion));
    };
    // Wide: a lastLoadedLevel of INT_MAX from a client must not overflow the stand-in.
    const long long start = std::max<long long>(query.userCurrentLevel, query.lastLoadedLevel + 1LL);
    // Zero or a negative size gives 10, and 80 is cut to 50.
    const int size = query.pageSize > 0 ? std::min(query.pageSize, MaxPageSize) : DefaultPageSize;
    std::string body = "[";
    const auto add = [&](const Level& level) {
        body += body.size() > 1 ? "," : "";
        body += level.json;
    };
    const auto& levels = LevelsFor(query.userStartTheme);
    // These repeated levels do not count towards size, so a page can hold more than pageSize
    // entries. The strict comparison leaves out a level updated exactly at lastChecked.
    if (query.lastChecked) {
        for (const auto& level : levels) {
            if (level.number >= query.userCurrentLevel && level.number < start && fits(level) &&
                *query.lastChecked < level.lastUpdated) {
                add(level);
            }
        }
    }
    int taken = 0;
    for (const auto& level : levels) {
        // Stopping early is right only because the list is in level order: the levels taken are
        // the lowest ones that fit from start on.
        if (taken == size) {
            break;
        }
        if (level.number >= start && fits(level)) {
            add(level);
            ++taken;
        }
    }
    return body + "]";
}

} // namespace Platform::Backend
