/*
 * Reads the eligible level ids out of a league's filters and names its tier. GetMaxNumberOfGames
 * builds the id list through GetEligibleGamesIdsList just to count it, so both follow the same
 * filter and splitting rules.
 */
#include "TGDataAccess/Models/League/LeagueDefinition.h"

#include "Platform/Runtime/Text.h"
#include "TGDataAccess/Models/League/LeagueLevelName.h"

namespace TGDataAccess::Models::League {

std::string LeagueDefinition::LevelName() const {
    return LeagueLevelName(Level);
}

std::optional<std::vector<std::string>> LeagueDefinition::GetEligibleGamesIdsList() const {
    for (const auto& filter : EligibilityFilters) {
        if (filter.Condition != FilterCondition::inlist) {
            continue;
        }
        std::vector<std::string> ids;
        std::string piece;
        for (char c : filter.Value) {
            if (c == ',' || c == ';') {
                // Drops empty pieces: "A1,,b2;" gives "a1" and "b2". Spaces are kept, so "a1, b2"
                // gives " b2" as its second id.
                if (!piece.empty()) {
                    ids.push_back(std::move(piece));
                }
                // A moved-from string has unspecified content, so it is cleared before the next
                // piece.
                piece.clear();
            } else {
                piece.push_back(::Platform::Text::ToLowerAscii(c));
            }
        }
        if (!piece.empty()) {
            ids.push_back(std::move(piece));
        }
        // Returns after the first inlist filter even if it held no ids; the result is then an
        // empty list, not nullopt.
        return ids;
    }
    return std::nullopt;
}

int LeagueDefinition::GetMaxNumberOfGames() const {
    const auto ids = GetEligibleGamesIdsList();
    // Repeated ids each count, as the list is not de-duplicated.
    return ids ? static_cast<int>(ids->size()) : 0;
}

} // namespace TGDataAccess::Models::League

namespace TGDataAccess::Models::League {

JSON_DEFINE(LeagueDefinition)

} // namespace TGDataAccess::Models::League
