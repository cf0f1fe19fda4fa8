// The league simulation's step clock: what a visit moves, step by step, for the weekly leagues, and the
// visit's log lines.
#include "TGDataAccess/Services/Leagues/LeaguesService.h"
#include "TGDataAccess/Services/Leagues/LeaguesServiceDetail.h"

namespace TGDataAccess::Services::Leagues {

using namespace ServiceDetail;

// Wraps Visit in a task. UserPlayed calls Visit directly, as it already runs inside its own Run.
Task<LeagueInstancePtr> LeaguesService::UserVisit(const Models::User& user,
                                                  LeagueInstancePtr currentLeagueInstance,
                                                  DateTime currentDateTimeUTC, bool fromUserPlayed,
                                                  Decimal externalMultiplier) {
    return Run([&] {
        return Visit(user, currentLeagueInstance, currentDateTimeUTC, fromUserPlayed, externalMultiplier);
    });
}

// Catches the league up with the clock: each step played out moves the groups and raises the
// counter by one, and the rows are sorted after the last. It returns the pointer it received, and
// with no step due nothing changes.
LeagueInstancePtr LeaguesService::Visit(const Models::User& user, const LeagueInstancePtr& instance,
                                        DateTime currentDateTimeUTC, bool fromUserPlayed,
                                        Decimal externalMultiplier) {
    if (!instance) {
        throw ::Platform::ArgumentNullException("currentLeagueInstance");
    }
    auto& status = Status(*instance);
    int due = StepsDue(*instance, currentDateTimeUTC);
    if (due <= 0) {
        return instance;
    }
    if (fromUserPlayed) {
        // Counts one step without scoring: with 3 due, the counter rises here and the loop plays
        // the other 2. With only 1 due no score has changed, so the early return needs no sort.
        ++status.LastNonPlayingStepProcessed;
        if (due == 1) {
            return instance;
        }
        --due;
    }
    const auto& rules = Perf(*instance);
    const int gamesPlayed = PlayerRow(*instance, user)->Gp;
    int base = RoundToNext(status.AvgIncrementPointsForTopX, 10);
    // The configured score can only lower the base: 30 replaces 50, while 60 leaves it at 50.
    if (rules.ScoreUnderAvgPointsForTopXOnUserVisit < base &&
        rules.AllowScoresUnderAvgIncrementPointsForTopX) {
        base = rules.ScoreUnderAvgPointsForTopXOnUserVisit;
    }
    // With MinTopXGames 10 and MinPromotionGames 3, 12 games give 0, 3 games give 1 and 5 games
    // give -1, the rules' own count. This holds for the first step played out; later ones in the
    // same visit use -1.
    const int firstCount =
        gamesPlayed >= rules.MinTopXGames ? 0 : (gamesPlayed == rules.MinPromotionGames ? 1 : -1);
    for (int i = 0; i < due; ++i) {
        const int count = i == 0 ? firstCount : -1;
        const auto move = [&](PerformanceGroup group) {
            UpdatePyramidScoresForPerformanceGroup(group, *instance, currentDateTimeUTC, base, false, 0,
                                                   externalMultiplier, count);
        };
        // The player's own group joins once the first fifth of the league is over.
        if (status.LastNonPlayingStepProcessed > status.MaxNonPlayingSteps / 5) {
            // The division drops the remainder: with 103 steps the bound is 20, so the group first
            // moves when the counter stands at 21.
            move(PerformanceGroup::UserGroup);
        }
        for (const auto group : MovingGroups) {
            move(group);
        }
        move(PerformanceGroup::None);
        // Raised after the moves, because they stamp rows with the counter plus one, the step
        // under way. Raised earlier, the stamps would be one too high.
        ++status.LastNonPlayingStepProcessed;
    }
    instance->OrderLeaderboard();
    return instance;
}

// Adds the same gain to each row picked at random from one group. It does not sort, so the caller
// must call OrderLeaderboard once its moves are done.
void LeaguesService::UpdatePyramidScoresForPerformanceGroup(PerformanceGroup performanceGroup,
                                                            LeagueInstance& currentLeagueInstance,
                                                            DateTime currentDateTimeUTC, int scoreBasePoints,
                                                            bool overWritePerformanceMultiplier,
                                                            int maxLBPosition, Decimal externalMultiplier,
                                                            int usersToPick) {
    const auto& rules = Perf(currentLeagueInstance);
    const int multiplier =
        overWritePerformanceMultiplier
            ? 1
            : GetPerformanceGroupScoreMultiplier(performanceGroup, currentLeagueInstance, false);
    int count = usersToPick;
    // Only -1 takes the rules' count, and only then can the increase apply: a count of 4 with an
    // increase of 2 becomes 6 when the multiplier is 1. A given 0 or 1 stays as it is.
    if (usersToPick == -1) {
        count = performanceGroup == PerformanceGroup::None ? rules.UsersToUpdateFromNoneGroup
                                                           : rules.UsersToUpdateFromRelevantGroups;
        if (rules.AllowUsersFromPGsIncreaseOnNeutralPerformanceScoreMultiplier && multiplier == 1) {
            AddTo(count, rules.UsersToUpdateFromGroupsIncreaseCount);
        }
    }
    // A base of 30, a multiplier of 4 and a whole external multiplier of 2 give each row 240.
    const long long gain = Times(Times(scoreBasePoints, multiplier), WholeMultiplier(externalMultiplier));
    const int step =
        ::Platform::Checked::Clamp<int>(Status(currentLeagueInstance).LastNonPlayingStepProcessed + 1LL);
    for (const auto& row :
         currentLeagueInstance.PickRandomUsersFromPerformanceGroup(performanceGroup, count, maxLBPosition)) {
        AddTo(row->S, gain);
        row->LSUdt = currentDateTimeUTC;
        row->LSUs = step;
    }
}

// While GroupRulesApply is false each group gets 1, which can also bring in the larger pick count
// above. A play skips that check through ignoreLeagueTimepass.
int LeaguesService::GetPerformanceGroupScoreMultiplier(PerformanceGroup pg,
                                                       const LeagueInstance& leagueInstance,
                                                       bool ignoreLeagueTimepass) {
    if (!ignoreLeagueTimepass && !GroupRulesApply(leagueInstance)) {
        return 1;
    }
    switch (pg) {
    case PerformanceGroup::None:
        // Drawn once per call, so rows picked together share it, while the next step draws again.
        return rdnSource->Next(1, 4);
    case PerformanceGroup::UserGroup:
        return 2;
    case PerformanceGroup::UserChallenger:
        return 2;
    case PerformanceGroup::BottomCompetitor:
        return 1;
    case PerformanceGroup::BottomCompetitorChallengers:
        return 1;
    case PerformanceGroup::TopCompetitorChallengers:
        return 3;
    case PerformanceGroup::TopCompetitor:
        return 4;
    default:
        return 1;
    }
}

// Leaves the instance, which must not be null, unchanged. Call it before UserVisit to see the
// waiting steps, since the visit raises the counter subtracted here: current 12 and last 9 show 3
// to process.
Task<std::vector<std::string>>
LeaguesService::UserVisitLoggingMessage(const Models::User& /*user*/,
                                        const LeagueInstancePtr& currentLeagueInstance,
                                        DateTime currentDateTimeUTC, Decimal /*externalMultiplier*/) {
    return Run([&] {
        const auto& instance = *currentLeagueInstance;
        const auto& status = Status(instance);
        if (currentDateTimeUTC >= instance.EndDate) {
            return std::vector<std::string>{
                "Event Over : Do updates for left over Steps " +
                std::to_string(status.MaxNonPlayingSteps - status.LastNonPlayingStepProcessed)};
        }
        const int current = CurrentStep(instance, currentDateTimeUTC);
        return std::vector<std::string>{"UserVisit " + Minutes(instance, currentDateTimeUTC) + "m : Last " +
                                        std::to_string(status.LastNonPlayingStepProcessed) + " Current " +
                                        std::to_string(current) + " - To Process " +
                                        std::to_string(current - status.LastNonPlayingStepProcessed)};
    });
}

} // namespace TGDataAccess::Services::Leagues
