#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace ZiBPlatform::Managers {

// One live-op level as a league or a journey names it: the live-op it belongs to and the backend level's id.
struct LiveOpLevelData {
    std::string LiveopID;
    std::string LevelID;

    // The key of the level's cache file: the ids lower-cased, as they compare, joined by a character that no
    // id may hold ("-" may, so "a-b" + "c" and "a" + "b-c" would meet).
    std::string FileName() const { return Lower(LiveopID) + "." + Lower(LevelID); }

    // Ids name the same level whatever their letter case: the leagues lower-case theirs.
    static bool SameId(std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return LowerChar(x) == LowerChar(y);
               });
    }
    static std::string Lower(std::string_view text) {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(), LowerChar);
        return lower;
    }

    bool operator==(const LiveOpLevelData&) const = default;

private:
    static char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

} // namespace ZiBPlatform::Managers
