/*
 * Sets the contract for simulating a league around one real player. A league starts with one of
 * the Init calls; the caller keeps the instance that comes back and hands it in again with later
 * visits and finished games. Ordinary leagues work from themes, live-op leagues from a
 * StatisticsScore, which is made by listing the levels' puzzle ids first and scoring them second.
 * Calls that depend on the time take it as a parameter.
 */
#pragma once

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Tasks/Task.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/League/ScoringRules.h"
#include "TGDataAccess/Models/Theme.h"
#include "TGDataAccess/Models/User.h"
#include "TGDataAccess/Models/ZIB/ZIBLevelSettings.h"
#include "TGDataAccess/Models/ZIB/ZIBPuzzleStatistics.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TGDataAccess::Services::Leagues {

using LeagueInstancePtr = std::shared_ptr<Models::League::LeagueInstance>;
using ThemeList = std::vector<std::shared_ptr<Models::Theme>>;
// One entry per challenge level in level order: (puzzle id, seconds).
using StatisticsScore = std::vector<std::pair<std::string, int>>;

// The league simulation: builds a league instance and advances its simulated opponents on a step clock and
// in reaction to the player's games. It holds no league; every operation changes the given instance in place
// and returns it. The returned tasks are complete (or failed) when the call returns. Main thread only.
class ILeaguesService {
public:
    // Virtual so that an implementation can be deleted through a pointer to this interface.
    virtual ~ILeaguesService() = default;

    // Makes the instance, so unlike the visit and play calls it takes none. Pass the time in UTC;
    // a local time would be off by the zone's offset.
    virtual ::Platform::Task<LeagueInstancePtr>
    InitLeague(const Models::User& user, const std::vector<Models::User>& otherPlayers,
               const ThemeList& themes, std::shared_ptr<Models::League::LeagueDefinition> leagueDefinition,
               ::Platform::DateTime currentDateTimeUTC, bool joinedFirstTime) = 0;
    // Takes statisticsScore where InitLeague takes themes. Position in that list stands for the
    // level, the first entry being the first challenge level, so do not sort or filter it on the
    // way here.
    virtual ::Platform::Task<LeagueInstancePtr>
    InitLeagueLiveOps(const Models::User& user, const std::vector<Models::User>& otherPlayers,
                      const StatisticsScore& statisticsScore,
                      std::shared_ptr<Models::League::LeagueDefinition> leagueDefinition,
                      ::Platform::DateTime currentDateTimeUTC, bool joinedFirstTime) = 0;
    // The instance pointer is passed by value, but the copy refers to the same league, so the
    // caller's own pointer sees the changes as well. A caller that needs the earlier state must
    // copy the league itself before the call.
    virtual ::Platform::Task<LeagueInstancePtr> UserVisit(const Models::User& user,
                                                          LeagueInstancePtr currentLeagueInstance,
                                                          ::Platform::DateTime currentDateTimeUTC,
                                                          bool fromUserPlayed,
                                                          ::Platform::Decimal externalMultiplier) = 0;
    // Takes the played level as an int where UserVisit takes a bool. A bool converts silently, so
    // passing true here would compile and arrive as level 1.
    virtual ::Platform::Task<LeagueInstancePtr>
    UserVisitLiveOps(const Models::User& user, LeagueInstancePtr currentLeagueInstance,
                     const StatisticsScore& statisticsScore, ::Platform::DateTime currentDateTimeUTC,
                     int userPlayedLevel, ::Platform::Decimal externalMultiplier) = 0;
    // Reports a single completed level. The themes are passed again because the service holds no
    // league data between calls.
    virtual ::Platform::Task<LeagueInstancePtr> UserPlayed(const Models::User& user,
                                                           LeagueInstancePtr currentLeagueInstance,
                                                           const ThemeList& themes, int levelCompleted,
                                                           ::Platform::DateTime currentDateTimeUTC,
                                                           ::Platform::Decimal externalMultiplier) = 0;
    // Takes the score as well as the level. The two are neighbouring ints, so swapped arguments
    // still compile: level 3 with score 250 would arrive as level 250 with score 3.
    virtual ::Platform::Task<LeagueInstancePtr>
    UserPlayedLiveOps(const Models::User& user, LeagueInstancePtr currentLeagueInstance,
                      const StatisticsScore& statisticsScore, int levelCompleted, int levelCompletedScore,
                      ::Platform::DateTime currentDateTimeUTC, ::Platform::Decimal externalMultiplier) = 0;
    // Returns the value directly and not as a task, and needs no league instance, so it can be
    // asked before a league exists.
    virtual ::Platform::Decimal GetLevelMultiplier(const ThemeList& themes,
                                                   const Models::League::ScoringRules& scoringRules,
                                                   int level) = 0;
    // Second step towards a live-op score: turns puzzle statistics into the list of (puzzle id,
    // seconds) that the live-op calls take. The ids are optional, so the result of
    // GetPuzzleIdsFromLevelsInOrderForLiveOps can be passed on without unwrapping it.
    // statsProperty is free text, so the compiler cannot catch a misspelt name.
    virtual ::Platform::Task<StatisticsScore>
    GetRelevantScoreForLiveOps(const std::vector<Models::ZIB::ZIBPuzzleStatistics>& puzzeleStatistics,
                               const std::optional<std::vector<std::string>>& puzzeleIds,
                               const std::string& statsProperty) = 0;
    // First step towards a live-op score. The order of the ids matters, since the score list made
    // from them is read by level. The result can be absent, which differs from an empty list.
    virtual ::Platform::Task<std::optional<std::vector<std::string>>> GetPuzzleIdsFromLevelsInOrderForLiveOps(
        const std::vector<std::shared_ptr<Models::ZIB::ZIBLevelSettings>>& levelSettingsLiveOps,
        const Models::League::LeagueDefinition& leagueDefinition) = 0;
    // Gives lines of text and not an instance. The const applies to the pointer only, so the
    // signature does not stop an implementation from changing the league.
    virtual ::Platform::Task<std::vector<std::string>>
    UserVisitLoggingMessage(const Models::User& user, const LeagueInstancePtr& currentLeagueInstance,
                            ::Platform::DateTime currentDateTimeUTC,
                            ::Platform::Decimal externalMultiplier) = 0;
    // Takes the same arguments as UserPlayed in the same order, so one set of values serves both
    // calls.
    virtual ::Platform::Task<std::vector<std::string>>
    UserPlayedLoggingMessage(const Models::User& user, const LeagueInstancePtr& currentLeagueInstance,
                             const ThemeList& themes, int levelCompleted,
                             ::Platform::DateTime currentDateTimeUTC,
                             ::Platform::Decimal externalMultiplier) = 0;
    // Needs no themes, scores or multiplier; besides the user, the instance and the time, position
    // is the sole input. It is a plain int, so the type sets no range for it.
    virtual ::Platform::Task<LeagueInstancePtr> FinishLeagueTest(const Models::User& user,
                                                                 LeagueInstancePtr currentLeagueInstance,
                                                                 ::Platform::DateTime currentDateTimeUTC,
                                                                 int position) = 0;
};

} // namespace TGDataAccess::Services::Leagues
