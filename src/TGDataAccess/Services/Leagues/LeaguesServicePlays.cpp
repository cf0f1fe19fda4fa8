// The league simulation's play scoring: the player's points, the opponents' answer to a play, the leaderboard
// order with its jump cap, the play's log lines and the test finish.
#include "TGDataAccess/Services/Leagues/LeaguesService.h"
#include "TGDataAccess/Services/Leagues/LeaguesServiceDetail.h"

namespace TGDataAccess::Services::Leagues {

using namespace ServiceDetail;

// Runs one play in a fixed order: the steps due by now, the player's points and game count, the
// opponents' answer, then at most two corrections of too long a jump. A null instance throws; from
// EndDate on, the instance comes back unchanged.
Task<LeagueInstancePtr> LeaguesService::UserPlayed(const Models::User& user,
                                                   LeagueInstancePtr currentLeagueInstance,
                                                   const ThemeList& themes, int levelCompleted,
                                                   DateTime currentDateTimeUTC, Decimal externalMultiplier) {
    return Run([&] {
        auto instance = currentLeagueInstance;
        if (!instance) {
            throw ::Platform::ArgumentNullException("currentLeagueInstance");
        }
        if (currentDateTimeUTC >= instance->EndDate) {
            return instance;
        }
        // Read before Visit, which can move opponents and re-sort, so the jump checked below
        // covers the due steps as well as the play.
        const int before = PlayerPosition(*instance, user);
        const auto& rules = Perf(*instance);
        // Visit hands back the pointer it was given, so rules still belongs to this instance. With
        // the bypass rule on, one due step is counted without moving anyone.
        instance = Visit(user, instance, currentDateTimeUTC, rules.BypassUserVisitScoringFromUserplay,
                         externalMultiplier);
        const int points = GetUserLevelScore(themes, levelCompleted, Scoring(*instance), externalMultiplier);
        auto player = PlayerRow(*instance, user);
        AddTo(player->S, points);
        // The count must rise before the opponents answer, because their early test reads Gp with
        // this play included.
        AddTo(player->Gp, 1);
        player->LSUs = Status(*instance).LastNonPlayingStepProcessed;
        player->LSUdt = currentDateTimeUTC;
        const int base = GetOpponetsBaseScorePoints(*instance, themes, levelCompleted, externalMultiplier);
        GetLeaderboardOpponentsScoreOnUserPlayed(*instance, *player, points, base, before, currentDateTimeUTC,
                                                 externalMultiplier);
        // A smaller position is higher, so going from 20 to 5 is a climb of 15 and breaks a cap of
        // 10. The rebalance re-sorts, so the second pass measures the corrected place and may
        // correct it once more.
        for (int check = 0; check < 2; ++check) {
            const int after = PlayerPosition(*instance, user);
            if (before - after > rules.MaxAllowedLeaderobardJump) {
                LeaderboardReBalanceForDesiredUserJump(*instance, *player, points, base, before, after,
                                                       currentDateTimeUTC);
            }
        }
        return instance;
    });
}

// Gives the points an opponent's move is built on. With a rounded average of 50, a next level
// worth 40 and a configured score of 30, the force rule gives 30, the allow rule 30, and neither
// gives 40. A next level worth 60 gives the average, 50, unless the force rule is on.
int LeaguesService::GetOpponetsBaseScorePoints(const LeagueInstance& currentLeagueInstance,
                                               const ThemeList& themes, int levelCompleted,
                                               Decimal externalMultiplier) {
    const auto& rules = Perf(currentLeagueInstance);
    const int average = RoundToNext(Status(currentLeagueInstance).AvgIncrementPointsForTopX, 10);
    const int next =
        GetUserLevelScore(themes, levelCompleted + 1, Scoring(currentLeagueInstance), externalMultiplier);
    if (rules.ForceScoresUnderAvgIncrementPointsForTopX) {
        return rules.ScoreUnderAvgPointsForTopXOnUserPlay;
    }
    if (next >= average) {
        return average;
    }
    if (rules.AllowScoresUnderAvgIncrementPointsForTopX) {
        return std::min(rules.ScoreUnderAvgPointsForTopXOnUserPlay, next);
    }
    return next;
}

// Moves rows of the player's group, then the moving groups, then the None group, and sorts once at
// the end. The player's row must already hold this play, as its Gp decides how many rows are asked
// for.
void LeaguesService::GetLeaderboardOpponentsScoreOnUserPlayed(LeagueInstance& currentLeagueInstance,
                                                              LeagueInstanceUser& userLeagueInstance,
                                                              int /*finishedLevelUserPoints*/,
                                                              int scoreBasePoints, int possitionBeforePlaying,
                                                              DateTime currentDateTimeUTC,
                                                              Decimal externalMultiplier) {
    const auto& rules = Perf(currentLeagueInstance);
    const auto& status = Status(currentLeagueInstance);
    const int games = userLeagueInstance.Gp;
    // With MinTopXGames 10, games 1 to 8 are early and from the ninth on the counts are 0. The
    // subtraction is done in 64 bits so that the smallest int can't overflow.
    const bool early = games < rules.MinTopXGames - 1LL;
    const int userGroupCount =
        !early ? 0 : (games == rules.MinPromotionGames ? 1 : rules.UsersToUpdateFromUserGroupOnPlay);
    const int m =
        GetPerformanceGroupScoreMultiplier(PerformanceGroup::UserGroup, currentLeagueInstance, true);
    // For UserGroup with the time check skipped, m is 2 and the factor m - 1 is 1: a base of 40
    // and a whole multiplier of 3 give 120.
    const long long gain = Times(Times(scoreBasePoints, m - 1LL), WholeMultiplier(externalMultiplier));
    for (const auto& row : currentLeagueInstance.PickRandomUsersFromPerformanceGroup(
             PerformanceGroup::UserGroup, userGroupCount, possitionBeforePlaying)) {
        AddTo(row->S, gain);
        row->LSUdt = currentDateTimeUTC;
        row->LSUs = status.LastNonPlayingStepProcessed;
    }
    // -1 leaves the count to the rules in UpdatePyramidScoresForPerformanceGroup, while 0 and 1
    // are used as they are.
    const int count = !early ? 0 : (games == rules.MinPromotionGames ? 1 : -1);
    for (const auto group : MovingGroups) {
        UpdatePyramidScoresForPerformanceGroup(group, currentLeagueInstance, currentDateTimeUTC,
                                               scoreBasePoints, true, possitionBeforePlaying,
                                               externalMultiplier, count);
    }
    UpdatePyramidScoresForPerformanceGroup(PerformanceGroup::None, currentLeagueInstance, currentDateTimeUTC,
                                           scoreBasePoints, true, possitionBeforePlaying, externalMultiplier,
                                           count);
    currentLeagueInstance.OrderLeaderboard();
}

// Shortens too long a climb by lifting rows just below the player, then setting up to three of
// them to the player's score plus the base. It reads places from the list order, so the
// leaderboard must be sorted on entry.
void LeaguesService::LeaderboardReBalanceForDesiredUserJump(LeagueInstance& currentLeagueInstance,
                                                            LeagueInstanceUser& userLeagueInstance,
                                                            int finishedLevelUserPoints, int scoreBasePoints,
                                                            int possitionBeforePlaying,
                                                            int positionAfterPlaying,
                                                            DateTime currentDateTimeUTC) {
    const auto& rules = Perf(currentLeagueInstance);
    const int step = Status(currentLeagueInstance).LastNonPlayingStepProcessed;
    std::vector<RowPtr> others;
    for (const auto& row : currentLeagueInstance.Users) {
        if (row && row->Id != userLeagueInstance.Id) {
            others.push_back(row);
        }
    }
    // In 64 bits: positions and the jump come from a saved instance.
    const auto skip = static_cast<std::size_t>(std::max(positionAfterPlaying - 1LL, 0LL));
    // From 20 to 5 with a cap of 10, this asks for 6 rows. The player's row is left out of others,
    // so index 4 is the row right after place 5 and the six are places 6 to 11.
    const long long wanted = static_cast<long long>(possitionBeforePlaying) - positionAfterPlaying -
                             rules.MaxAllowedLeaderobardJump + 1;
    // Holds the rows themselves, not their places, so the last loop still reaches the same rows
    // after the sort in between.
    std::vector<RowPtr> overtaken;
    for (std::size_t i = skip; i < others.size() && static_cast<long long>(overtaken.size()) < wanted; ++i) {
        overtaken.push_back(others[i]);
    }
    for (const auto& row : overtaken) {
        // The player's S already includes this play. With S at 500 and 40 points, a row at 530
        // rises to 570 and one at 541 keeps its score, but both get the new stamp.
        if (!(row->S > static_cast<long long>(userLeagueInstance.S) + finishedLevelUserPoints)) {
            AddTo(row->S, finishedLevelUserPoints);
        }
        row->LSUdt = currentDateTimeUTC;
        row->LSUs = step;
    }
    currentLeagueInstance.OrderLeaderboard();
    for (const auto group : MovingGroups) {
        for (const auto& row :
             currentLeagueInstance.PickRandomUsersFromPerformanceGroup(group, 2, possitionBeforePlaying)) {
            AddTo(row->S, scoreBasePoints);
            row->LSUdt = currentDateTimeUTC;
            row->LSUs = ::Platform::Checked::Clamp<int>(step + 1LL);
        }
    }
    // Takes the last three, or all when there are fewer: of six rows, indices 3 to 5.
    const std::size_t lastThree = overtaken.size() > 3 ? overtaken.size() - 3 : 0;
    for (std::size_t i = lastThree; i < overtaken.size(); ++i) {
        // Replaces the score instead of adding to it, so gains from the steps above are dropped:
        // with the player at 500 and a base of 30, the row ends at 530.
        overtaken[i]->S = userLeagueInstance.S;
        AddTo(overtaken[i]->S, scoreBasePoints);
        overtaken[i]->LSUdt = currentDateTimeUTC;
        overtaken[i]->LSUs = ::Platform::Checked::Clamp<int>(step + 1LL);
    }
    // Scores changed after the previous sort, and UserPlayed may read the player's position again
    // next.
    currentLeagueInstance.OrderLeaderboard();
}

// The instance must not be null. The end test matches the one in UserPlayed, so the "Event Over"
// line goes with a play that changes nothing.
Task<std::vector<std::string>> LeaguesService::UserPlayedLoggingMessage(
    const Models::User& /*user*/, const LeagueInstancePtr& currentLeagueInstance, const ThemeList& /*themes*/,
    int levelCompleted, DateTime currentDateTimeUTC, Decimal externalMultiplier) {
    return Run([&] {
        const auto& instance = *currentLeagueInstance;
        if (currentDateTimeUTC >= instance.EndDate) {
            return std::vector<std::string>{"Event Over : No Updates"};
        }
        return std::vector<std::string>{"UserPlayed " + Minutes(instance, currentDateTimeUTC) + "m : Level " +
                                        std::to_string(levelCompleted) + " with ExternalMultiplier " +
                                        externalMultiplier.ToString()};
    });
}

// Ends the league early and rewrites scores around a fixed 1200 for the player, changing the given
// instance in place; a null one throws.
Task<LeagueInstancePtr> LeaguesService::FinishLeagueTest(const Models::User& user,
                                                         LeagueInstancePtr currentLeagueInstance,
                                                         DateTime currentDateTimeUTC, int position) {
    return Run([&] {
        auto instance = currentLeagueInstance;
        if (!instance) {
            throw ::Platform::ArgumentNullException("currentLeagueInstance");
        }
        auto player = PlayerRow(*instance, user);
        // Lies in the past, so a later UserPlayed at this same time returns without scoring.
        instance->EndDate = currentDateTimeUTC - TimeSpan::FromMinutes(1);
        Status(*instance).LastNonPlayingStepProcessed = 1000;
        std::vector<RowPtr> others;
        for (const auto& row : instance->Users) {
            if (row && row != player) {
                others.push_back(row);
            }
        }
        // Position 4 gives the first three other rows 1210, 1220 and 1230; position 1 or less
        // raises none.
        const auto above = std::min(others.size(), static_cast<std::size_t>(std::max(position - 1LL, 0LL)));
        for (std::size_t i = 0; i < above; ++i) {
            others[i]->S = 1210 + 10 * static_cast<int>(i);
        }
        player->S = 1200;
        const auto below = static_cast<std::size_t>(std::max(position, 0));
        for (std::size_t i = below; i < others.size(); ++i) {
            others[i]->S = 1190 - 10 * static_cast<int>(i - below);
        }
        instance->OrderLeaderboard();
        return instance;
    });
}

} // namespace TGDataAccess::Services::Leagues
