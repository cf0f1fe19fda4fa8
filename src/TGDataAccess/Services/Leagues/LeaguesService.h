/*
 * Simulates leagues in which a user competes with opponents whose scores the service moves itself.
 * A set-up call builds a league instance, and the later visit and played calls take that instance
 * in and return one, so a league's progress travels with the instance and not with the service.
 * The members kept here are just a random source and a time-zone lookup, and the current time
 * comes in as a UTC argument. The two kinds of league run along parallel paths: one scores from
 * themes and scoring rules, the other, for live-ops, from a StatisticsScore. The public overrides
 * hand back tasks, while the steps declared below them return their results directly.
 */
#pragma once

#include "Platform/Runtime/RandomSource.h"
#include "TGDataAccess/Models/League/PerformanceGroup.h"
#include "TGDataAccess/Models/League/PerformanceRules.h"
#include "TGDataAccess/Models/League/ScoringStatus.h"
#include "TGDataAccess/Services/Leagues/ILeaguesService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
// A forward declaration is enough here because the header names TimeZone only inside a shared_ptr,
// which may refer to an incomplete type. Code that calls a member of the zone has to include the
// full definition itself.
class TimeZone;
}

namespace TGDataAccess::Services::Leagues {

// The league simulation shared by the weekly and the live-op leagues. Its draws come from rdnSource, seeded
// from the hash of a new GUID (so a test's GUID source makes it repeatable); the shuffles draw GUIDs and the
// live-op direction pickers are seeded from the shared random source. A definition without scoring or
// performance rules simulates with the default rules.
class LeaguesService : public ILeaguesService {
public:
    LeaguesService();
    // Takes over ownership of the source, so the caller has to move it in and must not count on
    // keeping access to it. Passing a source with a known seed is the direct way to fix the draws
    // made from rdnSource; it does not fix the draws that come from GUIDs or from the shared
    // random source.
    explicit LeaguesService(std::unique_ptr<::Platform::RandomSource> randomSource);

    // The zone the weekly, daily and monthly leagues are cut in.
    static constexpr const char* LeagueTimeZoneId = "America/Los_Angeles";
    // The most rows a league may have, the player included. A set-up of a larger league fails; the leagues
    // manager refuses such configurations where it reads them.
    static constexpr int MaxInstancePlayers = 1000;

    // Finds a zone of the time-zone database by id; none when the database cannot give it.
    using ZoneLookup = std::function<std::shared_ptr<const ::Platform::TimeZone>(std::string_view)>;
    // Where the league calendar's zone comes from: the operating system's database unless set. Without the
    // zone, a set-up that needs it fails with a message that names it.
    void SetZoneLookup(ZoneLookup lookup);

    ::Platform::Task<LeagueInstancePtr>
    InitLeague(const Models::User& user, const std::vector<Models::User>& otherPlayers,
               const ThemeList& themes, std::shared_ptr<Models::League::LeagueDefinition> leagueDefinition,
               ::Platform::DateTime currentDateTimeUTC, bool joinedFirstTime) override;
    ::Platform::Task<LeagueInstancePtr>
    InitLeagueLiveOps(const Models::User& user, const std::vector<Models::User>& otherPlayers,
                      const StatisticsScore& statisticsScore,
                      std::shared_ptr<Models::League::LeagueDefinition> leagueDefinition,
                      ::Platform::DateTime currentDateTimeUTC, bool joinedFirstTime) override;
    ::Platform::Task<LeagueInstancePtr> UserVisit(const Models::User& user,
                                                  LeagueInstancePtr currentLeagueInstance,
                                                  ::Platform::DateTime currentDateTimeUTC,
                                                  bool fromUserPlayed,
                                                  ::Platform::Decimal externalMultiplier) override;
    ::Platform::Task<LeagueInstancePtr>
    UserVisitLiveOps(const Models::User& user, LeagueInstancePtr currentLeagueInstance,
                     const StatisticsScore& statisticsScore, ::Platform::DateTime currentDateTimeUTC,
                     int userPlayedLevel, ::Platform::Decimal externalMultiplier) override;
    ::Platform::Task<LeagueInstancePtr> UserPlayed(const Models::User& user,
                                                   LeagueInstancePtr currentLeagueInstance,
                                                   const ThemeList& themes, int levelCompleted,
                                                   ::Platform::DateTime currentDateTimeUTC,
                                                   ::Platform::Decimal externalMultiplier) override;
    ::Platform::Task<LeagueInstancePtr> UserPlayedLiveOps(const Models::User& user,
                                                          LeagueInstancePtr currentLeagueInstance,
                                                          const StatisticsScore& statisticsScore,
                                                          int levelCompleted, int levelCompletedScore,
                                                          ::Platform::DateTime currentDateTimeUTC,
                                                          ::Platform::Decimal externalMultiplier) override;
    ::Platform::Decimal GetLevelMultiplier(const ThemeList& themes,
                                           const Models::League::ScoringRules& scoringRules,
                                           int level) override;
    ::Platform::Task<StatisticsScore>
    GetRelevantScoreForLiveOps(const std::vector<Models::ZIB::ZIBPuzzleStatistics>& puzzeleStatistics,
                               const std::optional<std::vector<std::string>>& puzzeleIds,
                               const std::string& statsProperty) override;
    ::Platform::Task<std::optional<std::vector<std::string>>> GetPuzzleIdsFromLevelsInOrderForLiveOps(
        const std::vector<std::shared_ptr<Models::ZIB::ZIBLevelSettings>>& levelSettingsLiveOps,
        const Models::League::LeagueDefinition& leagueDefinition) override;
    ::Platform::Task<std::vector<std::string>>
    UserVisitLoggingMessage(const Models::User& user, const LeagueInstancePtr& currentLeagueInstance,
                            ::Platform::DateTime currentDateTimeUTC,
                            ::Platform::Decimal externalMultiplier) override;
    ::Platform::Task<std::vector<std::string>>
    UserPlayedLoggingMessage(const Models::User& user, const LeagueInstancePtr& currentLeagueInstance,
                             const ThemeList& themes, int levelCompleted,
                             ::Platform::DateTime currentDateTimeUTC,
                             ::Platform::Decimal externalMultiplier) override;
    ::Platform::Task<LeagueInstancePtr> FinishLeagueTest(const Models::User& user,
                                                         LeagueInstancePtr currentLeagueInstance,
                                                         ::Platform::DateTime currentDateTimeUTC,
                                                         int position) override;

    // Set-up steps, public for the tests and the callers that need them.
    LeagueInstancePtr GetLeagueStartEndTimes(LeagueInstancePtr leagueInstance,
                                             ::Platform::DateTime currentDateTimeUTC, bool joinedFirstTime);
    // The instance is const here, so the rows come back as the result and the caller has to store
    // them. They have the type that AssignIntoPerformanceGroups accepts, so the list can be passed
    // straight on.
    std::vector<std::shared_ptr<Models::League::LeagueInstanceUser>>
    InitializeLeaderboard(const Models::User& user, const std::vector<Models::User>& otherPlayers,
                          const Models::League::LeagueInstance& leagueInstance);
    // The list is taken by value, so reordering it leaves the caller's list as it was. The rows
    // themselves are shared pointers: a change made to a row through this list is seen by every
    // holder of that row. Use the returned list, since the instance is const and cannot receive it
    // here.
    std::vector<std::shared_ptr<Models::League::LeagueInstanceUser>>
    AssignIntoPerformanceGroups(const Models::League::LeagueInstance& leagueInstance,
                                std::vector<std::shared_ptr<Models::League::LeagueInstanceUser>> lbUsers);
    // Returns the status by value and leaves the instance unchanged, so the caller has to store
    // the result. The user's map level is passed separately from the instance.
    Models::League::ScoringStatus
    InitializePyramidScoringStatus(const Models::League::LeagueInstance& leagueInstance,
                                   const ThemeList& themes, int userMapLevel);
    // Counterpart of InitializePyramidScoringStatus for live-ops: it takes the statistics in place
    // of the themes and the map level. Here too the const instance means that the caller stores
    // the result.
    Models::League::ScoringStatus
    InitializeLiveOpsScoringStatus(const Models::League::LeagueInstance& leagueInstance,
                                   const StatisticsScore& statisticsScore);

    // Level points.
    int GetUserPointsInLevelInterval(int fromLevel, int toLevel, const ThemeList& themes,
                                     const Models::League::ScoringRules& scoringRules);
    // The multiplier is a Decimal but the result is an int, so no fraction of a point can reach
    // the caller. Adding up results of several calls can therefore differ from applying a
    // multiplier once to a sum.
    int GetUserLevelScore(const ThemeList& themes, int levelCompleted,
                          const Models::League::ScoringRules& scoringRules,
                          ::Platform::Decimal externalMultiplier);
    // Static, so it uses neither the random source nor any other member, and it can be called
    // without a service.
    static int RoundToNext(int value, int to);

    // Opponent moves.
    void UpdatePyramidScoresForPerformanceGroup(Models::League::PerformanceGroup performanceGroup,
                                                Models::League::LeagueInstance& currentLeagueInstance,
                                                ::Platform::DateTime currentDateTimeUTC, int scoreBasePoints,
                                                bool overWritePerformanceMultiplier, int maxLBPosition,
                                                ::Platform::Decimal externalMultiplier, int usersToPick);
    // Reads the instance as const, so any score change is left to the caller. The result is a
    // whole number.
    int GetPerformanceGroupScoreMultiplier(Models::League::PerformanceGroup pg,
                                           const Models::League::LeagueInstance& leagueInstance,
                                           bool ignoreLeagueTimepass);
    // Yields a whole number of points and changes nothing in the instance. The pyramid move
    // methods take their base points as an int argument, scoreBasePoints, and do not receive the
    // themes, so the theme-dependent part has to be worked out before they are called.
    int GetOpponetsBaseScorePoints(const Models::League::LeagueInstance& currentLeagueInstance,
                                   const ThemeList& themes, int levelCompleted,
                                   ::Platform::Decimal externalMultiplier);
    // Changes go into the caller's own objects, as the instance and the user's row are both
    // non-const references and nothing is returned. The place held before playing has to be noted
    // before the user's score changes, because it cannot be read from the new scores. Three int
    // arguments follow one another, so swapping two of them still compiles.
    void GetLeaderboardOpponentsScoreOnUserPlayed(Models::League::LeagueInstance& currentLeagueInstance,
                                                  Models::League::LeagueInstanceUser& userLeagueInstance,
                                                  int finishedLevelUserPoints, int scoreBasePoints,
                                                  int possitionBeforePlaying,
                                                  ::Platform::DateTime currentDateTimeUTC,
                                                  ::Platform::Decimal externalMultiplier);
    // Gets the user's place both before and after playing, so the caller must have worked out the
    // new place first. No external multiplier is passed in, unlike in
    // GetLeaderboardOpponentsScoreOnUserPlayed. Four int arguments stand in a row, points first
    // and places last, and the compiler will not notice a wrong order.
    void LeaderboardReBalanceForDesiredUserJump(Models::League::LeagueInstance& currentLeagueInstance,
                                                Models::League::LeagueInstanceUser& userLeagueInstance,
                                                int finishedLevelUserPoints, int scoreBasePoints,
                                                int possitionBeforePlaying, int positionAfterPlaying,
                                                ::Platform::DateTime currentDateTimeUTC);

    // Live-op moves.
    void GetLeaderboardOpponentsScoreOnUserPlayedLiveOps(
        Models::League::LeagueInstance& currentLeagueInstance, const StatisticsScore& statisticsScore,
        int levelCompleted, int levelCompletedScore, int scoreBasePercentageDeviaton,
        int possitionBeforePlaying, ::Platform::DateTime currentDateTimeUTC,
        ::Platform::Decimal externalMultiplier);
    // Counterpart of UpdatePyramidScoresForPerformanceGroup: a percentage deviation and the
    // statistics stand in for the base points. The instance is changed in place.
    void UpdateLiveOpsScoresForPerformanceGroup(Models::League::PerformanceGroup performanceGroup,
                                                Models::League::LeagueInstance& currentLeagueInstance,
                                                ::Platform::DateTime currentDateTimeUTC,
                                                int scoreBasePercentageDeviaton,
                                                const StatisticsScore& statisticsScore,
                                                bool overWritePerformanceMultiplier, int maxLBPosition,
                                                ::Platform::Decimal externalMultiplier, int usersToPick);
    // Works in percentages where GetPerformanceGroupScoreMultiplier gives a multiplier, so the two
    // results are not interchangeable although both are ints. The base deviation is an argument,
    // and the instance is only read.
    int GetPerformanceGroupScorePercentageDeviation(Models::League::PerformanceGroup pg,
                                                    const Models::League::LeagueInstance& leagueInstance,
                                                    int scoreBasePercentageDeviaton,
                                                    bool ignoreLeagueTimepass);
    // Depends on the instance alone among its arguments: neither the statistics nor the level just
    // played is passed in.
    int GetBaseIncrementPercentage(const Models::League::LeagueInstance& currentLeagueInstance);
    // The rules are an optional pointer: a call that leaves them out passes null, which stands for
    // no rules given. Being static, it cannot draw from rdnSource.
    static int GetPointsInStatsInterval(int fromLevel, int toLevel, const StatisticsScore& statisticsScore,
                                        const Models::League::ScoringRules* scoringRules = nullptr);

    // While the first steps run: opponents with one level and equal times, one of them moved in this step,
    // get a few random seconds more until the times differ.
    void SeparateEqualFirstLevelTimes(Models::League::LeagueInstance& instance);

private:
    // Returns the instance directly, without a task. The const applies to the pointer, which this
    // step cannot redirect for the caller, so a caller has to go on with the returned instance.
    LeagueInstancePtr Visit(const Models::User& user, const LeagueInstancePtr& instance,
                            ::Platform::DateTime currentDateTimeUTC, bool fromUserPlayed,
                            ::Platform::Decimal externalMultiplier);
    // Differs from Visit in its inputs: it takes the statistics, a played level instead of a
    // yes-or-no flag, and no external multiplier.
    LeagueInstancePtr VisitLiveOps(const Models::User& user, const LeagueInstancePtr& instance,
                                   const StatisticsScore& statisticsScore,
                                   ::Platform::DateTime currentDateTimeUTC, int userPlayedLevel);
    // Receives neither themes nor statistics, which are the inputs that set InitLeague and
    // InitLeagueLiveOps apart, so scoring that depends on them has to be set up outside this step.
    // The definition is taken as a shared pointer by value, which keeps it alive for the whole
    // call.
    std::shared_ptr<Models::League::LeagueInstance>
    NewInstance(const Models::User& user, const std::vector<Models::User>& otherPlayers,
                std::shared_ptr<Models::League::LeagueDefinition> definition,
                ::Platform::DateTime currentDateTimeUTC, bool joinedFirstTime);

    // Each draw advances this source, so with a fixed seed the order of draws is part of the
    // result: adding, removing or moving one shifts the numbers that later draws get. The sole
    // ownership also makes the service non-copyable.
    std::unique_ptr<::Platform::RandomSource> rdnSource;
    // Calling an empty std::function throws std::bad_function_call, so code that uses this member
    // must be sure that it holds a target. SetZoneLookup's parameter type admits an empty function
    // as well.
    ZoneLookup _zoneLookup;
};

} // namespace TGDataAccess::Services::Leagues
