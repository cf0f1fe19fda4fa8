// The live-op challenge leagues: their set-up and scoring status, the visits and plays that move their
// opponents, and the score and puzzle ids read from the player's statistics.
#include "TGDataAccess/Services/Leagues/LeaguesService.h"
#include "TGDataAccess/Services/Leagues/LeaguesServiceDetail.h"

namespace TGDataAccess::Services::Leagues {

using namespace ServiceDetail;

// The steps build on one another: the definition gets rules, the rules a step length, the step
// length fixes the number of steps in the status, and the status is needed by the closing visit. A
// failure at any point, such as a level of the wrong kind, arrives as a faulted task.
Task<LeagueInstancePtr> LeaguesService::InitLeagueLiveOps(const Models::User& user,
                                                          const std::vector<Models::User>& otherPlayers,
                                                          const StatisticsScore& statisticsScore,
                                                          std::shared_ptr<LeagueDefinition> leagueDefinition,
                                                          DateTime currentDateTimeUTC, bool joinedFirstTime) {
    return Run([&] {
        auto instance =
            NewInstance(user, otherPlayers, std::move(leagueDefinition), currentDateTimeUTC, joinedFirstTime);
        auto& definition = *instance->LeagueDefinition;
        if (static_cast<int>(definition.Level) < FirstLiveOpLevel) {
            throw ::Platform::InvalidOperationException("Called For Wrong type of league");
        }
        // The step length worked out below has to be stored in the definition, and the fallback
        // object that Perf returns is constant and shared by all leagues. So the definition gets
        // rules of its own first.
        if (!definition.PerformanceRules) {
            definition.PerformanceRules = std::make_shared<PerformanceRules>();
        }
        auto& rules = *definition.PerformanceRules;
        // A step length set in the rules is kept; only 0 asks for one to be derived.
        if (rules.RefreshNonPlayingIntervalMinutes == 0) {
            int games = definition.GetMaxNumberOfGames();
            if (games == 0) {
                games = rules.MinTopXGames;
            }
            // Without a level count the whole league is one game; a step is at least a minute.
            games = std::max(games, 1);
            const double minutes = (instance->EndDate - instance->StartDate).TotalMinutes();
            const auto perGame = static_cast<long long>(std::trunc(minutes / games));
            // A step lasts three quarters of the time available per game. For 10080 minutes and 50
            // games that is 201 minutes a game, then 201 * 75 / 100 = 150 minutes a step.
            // Multiplying before dividing keeps the integer result from falling to 0.
            rules.RefreshNonPlayingIntervalMinutes = static_cast<int>(std::max(perGame * 75 / 100, 1LL));
        }
        // Must follow the step length, since the status takes its maximum number of steps from it.
        instance->ScoringStatus =
            std::make_shared<ScoringStatus>(InitializeLiveOpsScoringStatus(*instance, statisticsScore));
        // Level 0 marks a visit without a play. If the league began some time ago, this moves the
        // opponents through the steps already due.
        return VisitLiveOps(user, instance, statisticsScore, currentDateTimeUTC, 0);
    });
}

ScoringStatus LeaguesService::InitializeLiveOpsScoringStatus(const LeagueInstance& leagueInstance,
                                                             const StatisticsScore& statisticsScore) {
    const auto& rules = Perf(leagueInstance);
    ScoringStatus status;
    status.MaxNonPlayingSteps = StepsInLeague(leagueInstance, true);
    // An empty statistics list gives 0 points, but a list that has entries and fewer than
    // MinTopXGames - 1 of them makes this throw, and the set-up fails with it.
    status.MinTopXPoints = GetPointsInStatsInterval(1, rules.MinTopXGames, statisticsScore);
    // A percentage: GetBaseIncrementPercentage hands it on as the base from which each group's
    // deviation is taken.
    status.AvgIncrementPointsForTopX = 30;
    return status;
}

// Levels count from 1 and toLevel is excluded, so 3 to 5 adds the entries at index 2 and 3. An
// empty or reversed interval gives 0. The scoring rules are not used.
int LeaguesService::GetPointsInStatsInterval(int fromLevel, int toLevel,
                                             const StatisticsScore& statisticsScore,
                                             const ScoringRules* /*scoringRules*/) {
    // A start beyond the last entry is worth 0 points, while an interval that starts inside the
    // list and runs past its end throws below. With 5 entries, 6 to 8 gives 0 and 4 to 8 throws.
    if (static_cast<long long>(statisticsScore.size()) < fromLevel || fromLevel >= toLevel) {
        return 0;
    }
    if (fromLevel < 1 || static_cast<long long>(statisticsScore.size()) < toLevel - 1) {
        throw ::Platform::ArgumentOutOfRangeException("toLevel");
    }
    int sum = 0;
    for (int i = fromLevel - 1; i <= toLevel - 2; ++i) {
        AddTo(sum, statisticsScore[static_cast<std::size_t>(i)].second);
    }
    return sum;
}

// The visit percentage can only lower the average, and only if the rules allow it. With an average
// of 30, a visit value of 20 gives 20 when allowed and 30 when not; a visit value of 40 gives 30
// either way.
int LeaguesService::GetBaseIncrementPercentage(const LeagueInstance& currentLeagueInstance) {
    const auto& rules = Perf(currentLeagueInstance);
    const int average = Status(currentLeagueInstance).AvgIncrementPointsForTopX;
    if (rules.ScoreUnderAvgPointsForTopXOnUserVisit < average &&
        rules.AllowScoresUnderAvgIncrementPointsForTopX) {
        return rules.ScoreUnderAvgPointsForTopXOnUserVisit;
    }
    return average;
}

// Outside the steps picked by GroupRulesApply the groups share a flat 9. Otherwise each listed
// group takes its own amount off the base: from 30, TopCompetitor gets 29 and
// BottomCompetitorChallengers 21. Passing true for ignoreLeagueTimepass skips the step test.
int LeaguesService::GetPerformanceGroupScorePercentageDeviation(PerformanceGroup pg,
                                                                const LeagueInstance& leagueInstance,
                                                                int scoreBasePercentageDeviaton,
                                                                bool ignoreLeagueTimepass) {
    if (!ignoreLeagueTimepass && !GroupRulesApply(leagueInstance)) {
        return 9;
    }
    int less = 0;
    switch (pg) {
    case PerformanceGroup::None:
        // Drawn anew on each call, so the rows in no group vary from step to step, while the named
        // groups have fixed amounts.
        less = rdnSource->Next(2, 9);
        break;
    case PerformanceGroup::UserGroup:
        less = 5;
        break;
    case PerformanceGroup::UserChallenger:
        less = 6;
        break;
    case PerformanceGroup::BottomCompetitor:
        less = 8;
        break;
    case PerformanceGroup::BottomCompetitorChallengers:
        less = 9;
        break;
    case PerformanceGroup::TopCompetitorChallengers:
        less = 3;
        break;
    case PerformanceGroup::TopCompetitor:
        less = 1;
        break;
    default:
        return 1;
    }
    int percentage = scoreBasePercentageDeviaton;
    AddTo(percentage, -less);
    return percentage;
}

// Moves the picked rows of one group on by one level: S rises by 1 and SS by that level's
// statistic, shifted by the group's percentage and a small random amount. It does not sort the
// leaderboard; the callers do that once their groups have moved.
void LeaguesService::UpdateLiveOpsScoresForPerformanceGroup(
    PerformanceGroup performanceGroup, LeagueInstance& currentLeagueInstance, DateTime currentDateTimeUTC,
    int scoreBasePercentageDeviaton, const StatisticsScore& statisticsScore,
    bool overWritePerformanceMultiplier, int maxLBPosition, Decimal /*externalMultiplier*/, int usersToPick) {
    Helper::WeightedRandom<int> picker;
    picker.AddEntry(1, 65);
    picker.AddEntry(-1, 35);
    int direction = 1;
    const auto& rules = Perf(currentLeagueInstance);
    const int p = GetPerformanceGroupScorePercentageDeviation(performanceGroup, currentLeagueInstance,
                                                              scoreBasePercentageDeviaton, false);
    int count = usersToPick;
    // -1 asks for the count set in the rules, with a separate setting for rows in no group. Any
    // other value is used as it is.
    if (usersToPick == -1) {
        count = performanceGroup == PerformanceGroup::None ? rules.UsersToUpdateFromNoneGroup
                                                           : rules.UsersToUpdateFromRelevantGroups;
    }
    // Rows are stamped with the step in progress. SeparateEqualFirstLevelTimes looks for this
    // stamp, so the counter must not advance between the two calls.
    const int step = Status(currentLeagueInstance).LastNonPlayingStepProcessed;
    for (const auto& row :
         currentLeagueInstance.PickRandomUsersFromPerformanceGroup(performanceGroup, count, maxLBPosition)) {
        // Opponents that have finished the challenge stop.
        if (row->S >= rules.MinTopXGames) {
            // No other row is picked in its place, so fewer than count may move.
            continue;
        }
        // On a visit each row draws its own direction, upward with weight 65 against 35. A play
        // passes true and keeps the direction at 1.
        if (!overWritePerformanceMultiplier) {
            direction = picker.GetRandom();
        }
        const long long e = static_cast<long long>(direction) * p;
        // Raised before the lookup, because the points belong to the level the row has just
        // reached.
        AddTo(row->S, 1);
        const int t = GetPointsInStatsInterval(row->S, row->S + 1, statisticsScore);
        // The first level gets a wider random range than later ones, which spreads out rows that
        // would all start from the same statistic.
        const int r = rdnSource->Next(1, row->S == 1 ? 11 : 6);
        // The random part works against the percentage. With t = 200, p = 25 and r = 3, direction
        // 1 adds 200 + 50 - 3 = 247 and direction -1 adds 200 - 50 + 3 = 153.
        AddTo(row->SS, t + Times(e, t) / 100 - direction * r);
        row->LSUdt = currentDateTimeUTC;
        row->LSUs = step;
    }
}

// Wraps VisitLiveOps so that its exceptions arrive in the task. The external multiplier has no
// effect here.
Task<LeagueInstancePtr> LeaguesService::UserVisitLiveOps(const Models::User& user,
                                                         LeagueInstancePtr currentLeagueInstance,
                                                         const StatisticsScore& statisticsScore,
                                                         DateTime currentDateTimeUTC, int userPlayedLevel,
                                                         Decimal /*externalMultiplier*/) {
    return Run([&] {
        return VisitLiveOps(user, currentLeagueInstance, statisticsScore, currentDateTimeUTC,
                            userPlayedLevel);
    });
}

// Catches the opponents up with the clock, one pass per due step, changing the instance in place
// and returning the same pointer. A second visit within the same step finds nothing due and
// changes nothing. At or after the end date the remaining steps up to the maximum are processed.
LeagueInstancePtr LeaguesService::VisitLiveOps(const Models::User& /*user*/,
                                               const LeagueInstancePtr& instance,
                                               const StatisticsScore& statisticsScore,
                                               DateTime currentDateTimeUTC, int userPlayedLevel) {
    if (!instance) {
        throw ::Platform::ArgumentNullException("currentLeagueInstance");
    }
    auto& status = Status(*instance);
    int due = StepsDue(*instance, currentDateTimeUTC);
    if (currentDateTimeUTC < instance->EndDate) {
        // A diagnostic: on the console log, prefixed like every other line, not bare on standard output.
        ::Platform::Console::Log("UserVisit " + Minutes(*instance, currentDateTimeUTC) + "m : Last " +
                                 std::to_string(status.LastNonPlayingStepProcessed) + " Current " +
                                 std::to_string(CurrentStep(*instance, currentDateTimeUTC)) +
                                 " - To Process " + std::to_string(due));
    }
    // Also covers negative counts, as before the league starts. The leaderboard is not sorted on
    // this path.
    if (due <= 0) {
        return instance;
    }
    // A play uses up one due step without moving opponents here, since UserPlayedLiveOps moves
    // them itself afterwards. With 3 due, the counter rises by 1 and two passes remain. With 1
    // due, nothing is left to simulate and sorting is left to the caller.
    if (userPlayedLevel > 0) {
        ++status.LastNonPlayingStepProcessed;
        if (due == 1) {
            return instance;
        }
        --due;
    }
    const int base = GetBaseIncrementPercentage(*instance);
    const Decimal unused(1);
    for (int i = 0; i < due; ++i) {
        const auto move = [&](PerformanceGroup group) {
            UpdateLiveOpsScoresForPerformanceGroup(group, *instance, currentDateTimeUTC, base,
                                                   statisticsScore, false, 0, unused, -1);
        };
        // The player's own group stands still for the first fifth of the league. With 67 steps, 67
        // / 5 is 13, so it starts moving at step 14.
        if (status.LastNonPlayingStepProcessed > status.MaxNonPlayingSteps / 5) {
            move(PerformanceGroup::UserGroup);
        }
        for (const auto group : MovingGroups) {
            move(group);
        }
        move(PerformanceGroup::None);
        // Ties are broken only in steps up to 7, and before the counter advances, because the
        // helper compares row stamps with the current step.
        if (status.LastNonPlayingStepProcessed <= 7) {
            SeparateEqualFirstLevelTimes(*instance);
        }
        // Advanced after the moves, so that the group rules and the stamps of a pass see the same
        // step number.
        ++status.LastNonPlayingStepProcessed;
    }
    // Sorted once after the last pass; the passes themselves change scores without reordering.
    instance->OrderLeaderboard();
    return instance;
}

// Gives rows with S at 1 distinct SS values by raising those that tie and moved in this step. Rows
// stamped in earlier steps keep their values, and the player's row is left out. Only a local list
// of pointers is sorted, so the leaderboard's order stays untouched.
void LeaguesService::SeparateEqualFirstLevelTimes(LeagueInstance& instance) {
    const int step = Status(instance).LastNonPlayingStepProcessed;
    std::vector<RowPtr> rows;
    for (const auto& row : instance.Users) {
        if (row && row->S == 1 && row->Gpt != GamePlayerType::User) {
            rows.push_back(row);
        }
    }
    // On equal SS the later stamp comes first. A row moved in this step therefore stands ahead of
    // older ones it ties with, where the comparison with the next row finds it.
    const auto before = [](const RowPtr& a, const RowPtr& b) {
        return a->SS != b->SS ? a->SS < b->SS : a->LSUs > b->LSUs;
    };
    std::stable_sort(rows.begin(), rows.end(), before);
    // The index advances only when the row there needs no change. After a move another row stands
    // at the same place and has to be checked too.
    for (std::size_t i = 0; i + 1 < rows.size();) {
        auto& row = *rows[i];
        if (row.SS == rows[i + 1]->SS && row.LSUs == step) {
            // The bound grows with the value: 100 gives 25 and 20 gives 5. Below 20 a quarter
            // would be 4 or less, not above the lower bound of 4, so a fixed 10 is used.
            const int upper = row.SS >= 20 ? row.SS / 4 : 10;
            AddTo(row.SS, rdnSource->Next(4, upper));
            // The list stays sorted but for this row, whose time only grew: moving it past the rows now
            // before it gives the order a stable re-sort would.
            const auto first = rows.begin() + static_cast<std::ptrdiff_t>(i);
            std::rotate(first, first + 1, std::lower_bound(first + 1, rows.end(), *first, before));
        } else {
            ++i;
        }
    }
}

// Catches up the due steps first, then books the play on the player's row, then lets the opponents
// answer. That last call sorts the leaderboard, so the player's new score must be in place before
// it.
Task<LeagueInstancePtr> LeaguesService::UserPlayedLiveOps(
    const Models::User& user, LeagueInstancePtr currentLeagueInstance, const StatisticsScore& statisticsScore,
    int levelCompleted, int levelCompletedScore, DateTime currentDateTimeUTC, Decimal externalMultiplier) {
    return Run([&] {
        auto instance = currentLeagueInstance;
        if (!instance) {
            throw ::Platform::ArgumentNullException("currentLeagueInstance");
        }
        // A play that arrives at or after the end is not counted, and the instance comes back
        // unchanged.
        if (currentDateTimeUTC >= instance->EndDate) {
            return instance;
        }
        // Taken before the visit, which may reorder the rows; the opponents' answer needs the
        // place held before playing. It also rejects a player who is not on the leaderboard before
        // any score has changed.
        const int before = PlayerPosition(*instance, user);
        // A play always stands for one due step, also for a level number below 1.
        instance =
            VisitLiveOps(user, instance, statisticsScore, currentDateTimeUTC, std::max(levelCompleted, 1));
        auto player = PlayerRow(*instance, user);
        AddTo(player->S, 1);
        AddTo(player->SS, levelCompletedScore);
        AddTo(player->Gp, 1);
        // Read after the visit, so the stamp includes the step this play used up.
        player->LSUs = Status(*instance).LastNonPlayingStepProcessed;
        player->LSUdt = currentDateTimeUTC;
        GetLeaderboardOpponentsScoreOnUserPlayedLiveOps(
            *instance, statisticsScore, levelCompleted, levelCompletedScore,
            GetBaseIncrementPercentage(*instance), before, currentDateTimeUTC, externalMultiplier);
        ::Platform::Console::Log("LB POS : AfterAdj " +
                                 std::to_string(instance->GetLeagueInstancePlayerPosition(user.Id)) + " ");
        return instance;
    });
}

// Lets every group answer a play with the direction fixed at 1, so no row draws a downward swing
// as it may on a visit. The completed score does not enter into it, and the external multiplier is
// passed on to a method that ignores it.
void LeaguesService::GetLeaderboardOpponentsScoreOnUserPlayedLiveOps(
    LeagueInstance& currentLeagueInstance, const StatisticsScore& statisticsScore, int levelCompleted,
    int /*levelCompletedScore*/, int scoreBasePercentageDeviaton, int possitionBeforePlaying,
    DateTime currentDateTimeUTC, Decimal externalMultiplier) {
    const auto& rules = Perf(currentLeagueInstance);
    // Decides between the rules' counts and a single row per group near the end of the challenge.
    // With MinTopXGames at 10, levels up to 8 use the rules' counts and level 9 onward moves one.
    // The long long constant keeps the subtraction from overflowing.
    const bool early = levelCompleted < rules.MinTopXGames - 1LL;
    UpdateLiveOpsScoresForPerformanceGroup(PerformanceGroup::UserGroup, currentLeagueInstance,
                                           currentDateTimeUTC, scoreBasePercentageDeviaton, statisticsScore,
                                           true, possitionBeforePlaying, externalMultiplier,
                                           early ? rules.UsersToUpdateFromUserGroupOnPlay : 1);
    const int count = early ? -1 : 1;
    for (const auto group : MovingGroups) {
        UpdateLiveOpsScoresForPerformanceGroup(group, currentLeagueInstance, currentDateTimeUTC,
                                               scoreBasePercentageDeviaton, statisticsScore, true,
                                               possitionBeforePlaying, externalMultiplier, count);
    }
    UpdateLiveOpsScoresForPerformanceGroup(PerformanceGroup::None, currentLeagueInstance, currentDateTimeUTC,
                                           scoreBasePercentageDeviaton, statisticsScore, true,
                                           possitionBeforePlaying, externalMultiplier, count);
    currentLeagueInstance.OrderLeaderboard();
}

// Builds the list that GetPointsInStatsInterval reads by position, so order matters as much as
// content. With ids given, entries follow the order of the ids and other statistics are dropped;
// without ids, all are kept in input order. An id list that is present but empty keeps nothing.
Task<StatisticsScore> LeaguesService::GetRelevantScoreForLiveOps(
    const std::vector<Models::ZIB::ZIBPuzzleStatistics>& puzzeleStatistics,
    const std::optional<std::vector<std::string>>& puzzeleIds, const std::string& statsProperty) {
    return Run([&] {
        std::vector<std::pair<long long, const Models::ZIB::ZIBPuzzleStatistics*>> kept;
        for (const auto& statistic : puzzeleStatistics) {
            long long position = 0;
            if (puzzeleIds) {
                const auto found = std::find(puzzeleIds->begin(), puzzeleIds->end(), statistic.Id);
                if (found == puzzeleIds->end()) {
                    continue;
                }
                position = found - puzzeleIds->begin();
            }
            // Pointers into the input are enough, since the body finishes while the caller's
            // vector is still alive.
            kept.emplace_back(position, &statistic);
        }
        // A stable sort keeps the input order for entries with equal positions, which is all of
        // them when no ids are given.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        StatisticsScore result;
        result.reserve(kept.size());
        for (const auto& [position, statistic] : kept) {
            // The comparison is case-sensitive, and any name other than these three, including an
            // empty one, selects Recommended.
            const int value = statsProperty == "Avg"        ? statistic->Avg
                              : statsProperty == "Median"   ? statistic->Median
                              : statsProperty == "Internal" ? statistic->Internal
                                                            : statistic->Recommended;
            result.emplace_back(statistic->Id, value);
        }
        return result;
    });
}

// Takes the first puzzle of each level in the order of the definition's list filter. No value is
// returned if there is no such filter or the counts do not match; passed on to
// GetRelevantScoreForLiveOps, that means no filtering at all.
Task<std::optional<std::vector<std::string>>> LeaguesService::GetPuzzleIdsFromLevelsInOrderForLiveOps(
    const std::vector<std::shared_ptr<Models::ZIB::ZIBLevelSettings>>& levelSettingsLiveOps,
    const LeagueDefinition& leagueDefinition) {
    return Run([&]() -> std::optional<std::vector<std::string>> {
        // Only the first filter of this kind is read; further ones have no effect.
        const auto filter = std::find_if(
            leagueDefinition.EligibilityFilters.begin(), leagueDefinition.EligibilityFilters.end(),
            [](const auto& f) { return f.Condition == Models::FilterCondition::inlist; });
        if (filter == leagueDefinition.EligibilityFilters.end()) {
            return std::nullopt;
        }
        const auto listed = SplitIds(filter->Value);
        std::vector<std::pair<long long, std::shared_ptr<Models::ZIB::ZIBLevelSettings>>> levels;
        for (const auto& level : levelSettingsLiveOps) {
            if (!level) {
                throw ::Platform::ArgumentNullException("levelSettingsLiveOps");
            }
            const auto found = std::find(listed.begin(), listed.end(), level->Id);
            // A level missing from the list gets -1 and so sorts ahead of the listed ones.
            levels.emplace_back(found == listed.end() ? -1 : found - listed.begin(), level);
        }
        std::stable_sort(levels.begin(), levels.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> ids;
        for (const auto& [position, level] : levels) {
            // A level without puzzles is an error, while one whose first puzzle is null or has a
            // blank id is merely skipped and shows up in the count below.
            if (!level->ZIBPuzzlesSettings || level->ZIBPuzzlesSettings->empty()) {
                throw ::Platform::InvalidOperationException("Level " + level->Id + " has no puzzle");
            }
            const auto& first = level->ZIBPuzzlesSettings->front();
            std::string id = first ? first->Id.Value() : std::string();
            if (!IsBlank(id)) {
                ids.push_back(std::move(id));
            }
        }
        // Three listed ids but only two puzzle ids, for instance, give no value rather than a
        // partial order.
        if (ids.size() != listed.size()) {
            return std::nullopt;
        }
        return ids;
    });
}

} // namespace TGDataAccess::Services::Leagues
