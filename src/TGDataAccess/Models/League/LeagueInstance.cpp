/*
 * Finds, samples and sorts the rows of a league leaderboard. The player lookups share one linear
 * scan, and both it and the random pick go by the present order of Users. OrderLeaderboard
 * therefore has to run after scores change if positions are to reflect them. Sorting moves the
 * shared pointers and not the rows, so a row obtained earlier stays valid while an index may not.
 */
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include "Platform/Runtime/Guid.h"

#include <algorithm>
#include <cstddef>

namespace TGDataAccess::Models::League {

std::shared_ptr<LeagueInstanceUser>
LeagueInstance::GetLeagueInstancePlayer(const std::string& playerId) const {
    return GetLeagueInstancePlayerAndPosition(playerId).second;
}

int LeagueInstance::GetLeagueInstancePlayerPosition(const std::string& playerId) const {
    return GetLeagueInstancePlayerAndPosition(playerId).first;
}

std::pair<int, std::shared_ptr<LeagueInstanceUser>>
LeagueInstance::GetLeagueInstancePlayerAndPosition(const std::string& playerId) const {
    for (std::size_t i = 0; i < Users.size(); ++i) {
        // A null row is skipped but still takes up an index, so the position is the one in Users.
        if (Users[i] && Users[i]->Id == playerId) {
            return {static_cast<int>(i), Users[i]};
        }
    }
    return {-1, nullptr};
}

std::vector<std::shared_ptr<LeagueInstanceUser>>
LeagueInstance::PickRandomUsersFromPerformanceGroup(PerformanceGroup pg, int count, int maxLBPosition) const {
    // A negative bound takes no rows, as a negative count does.
    const std::size_t considered =
        maxLBPosition == 0 ? Users.size()
                           : std::min(Users.size(), static_cast<std::size_t>(std::max(maxLBPosition, 0)));
    // Each matching row gets one random key before sorting. Drawing keys inside the comparison
    // would give inconsistent answers, which std::stable_sort does not allow.
    std::vector<std::pair<::Platform::Guid, std::shared_ptr<LeagueInstanceUser>>> keyed;
    for (std::size_t i = 0; i < considered; ++i) {
        // The group test comes after the position bound: with maxLBPosition 10, only matches among
        // the first 10 rows qualify, even if that leaves fewer than count.
        if (Users[i] && Users[i]->Pg == pg) {
            keyed.emplace_back(::Platform::Guid::NewGuid(), Users[i]);
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });

    std::vector<std::shared_ptr<LeagueInstanceUser>> picked;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number. With 3 matches and count 5, all 3 are returned.
    const std::size_t wanted = std::min(keyed.size(), static_cast<std::size_t>(std::max(count, 0)));
    picked.reserve(wanted);
    for (std::size_t i = 0; i < wanted; ++i) {
        picked.push_back(std::move(keyed[i].second));
    }
    return picked;
}

void LeagueInstance::OrderLeaderboard() {
    auto ordered = Users;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& x, const auto& y) {
        if (!x || !y) {
            // A present row goes before a null one, and two nulls compare as equal, which keeps
            // the ordering consistent and avoids the dereferences below.
            return x && !y;
        }
        if (x->S != y->S) {
            return x->S > y->S;
        }
        // With equal S the lower SS wins: (50, 120) goes above (50, 140), and both go below (60,
        // 300).
        if (x->SS != y->SS) {
            return x->SS < y->SS;
        }
        return static_cast<int>(x->Gpt) < static_cast<int>(y->Gpt);
    });
    Users = std::move(ordered);
}

} // namespace TGDataAccess::Models::League

namespace TGDataAccess::Models::League {

JSON_DEFINE(LeagueInstance)

} // namespace TGDataAccess::Models::League
