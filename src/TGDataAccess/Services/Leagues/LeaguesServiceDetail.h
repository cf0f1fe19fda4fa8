/*
 * Turns a league's dates, rules and scoring status into step numbers, and keeps point sums from
 * wrapping. Perf, Scoring and Status give checked access to the instance's parts, so the step
 * helpers built on them throw a named error instead of following a null pointer. StepsInLeague
 * gives the total, CurrentStep the clock's position, and StepsDue sets them against the last
 * processed step to tell how far the opponents lag. Times and AddTo work as a pair on points, and
 * Run carries the result or exception of a synchronous body into a Task.
 */
#pragma once

// The small rules the league simulation's files share: the instance's rules and status with their checks, the
// step arithmetic and the saturating score arithmetic. Only the LeaguesService sources include it.

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Checked.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/NumberFormat.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Platform/Runtime/TextCase.h"
#include "Platform/Runtime/TimeZone.h"
#include "TGDataAccess/AutoMapperConfig.h"
#include "TGDataAccess/Helper/WeightedRandom.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <utility>

namespace TGDataAccess::Services::Leagues::ServiceDetail {

using Models::League::GamePlayerType;
using Models::League::LeagueDefinition;
using Models::League::LeagueInstance;
using Models::League::LeagueInstanceUser;
using Models::League::LeagueLevel;
using Models::League::PerformanceGroup;
using Models::League::PerformanceRules;
using Models::League::ScoringRules;
using Models::League::ScoringStatus;
using ::Platform::DateTime;
using ::Platform::DateTimeKind;
using ::Platform::Decimal;
using ::Platform::Task;
using ::Platform::TimeSpan;
using RowPtr = std::shared_ptr<LeagueInstanceUser>;

// InitLeagueLiveOps refuses definitions whose level is below this number.
inline constexpr int FirstLiveOpLevel = 200;

// The groups a step or a play moves after the player's own group, in their order.
inline constexpr PerformanceGroup MovingGroups[] = {
    PerformanceGroup::UserChallenger,
    PerformanceGroup::BottomCompetitor,
    PerformanceGroup::BottomCompetitorChallengers,
    PerformanceGroup::TopCompetitorChallengers,
    PerformanceGroup::TopCompetitor,
};

// A definition without rules reads one shared constant default object, so callers need no null
// test. A change to the rules has to go through the definition itself, and the returned reference
// is good only while the definition keeps that rules object.
inline const PerformanceRules& Perf(const LeagueInstance& instance) {
    static const PerformanceRules defaults;
    if (!instance.LeagueDefinition) {
        throw ::Platform::InvalidOperationException("The league instance has no definition");
    }
    return instance.LeagueDefinition->PerformanceRules ? *instance.LeagueDefinition->PerformanceRules
                                                       : defaults;
}

// Same fallback as Perf: a missing definition throws, missing rules do not.
inline const ScoringRules& Scoring(const LeagueInstance& instance) {
    static const ScoringRules defaults;
    if (!instance.LeagueDefinition) {
        throw ::Platform::InvalidOperationException("The league instance has no definition");
    }
    return instance.LeagueDefinition->ScoringRules ? *instance.LeagueDefinition->ScoringRules : defaults;
}

// The result can be changed even through a const instance, because constness stops at the pointer.
// VisitLiveOps advances the step counter through this reference.
inline ScoringStatus& Status(const LeagueInstance& instance) {
    if (!instance.ScoringStatus) {
        throw ::Platform::InvalidOperationException("The league instance has no scoring status");
    }
    return *instance.ScoringStatus;
}

inline RowPtr PlayerRow(const LeagueInstance& instance, const Models::User& user) {
    auto row = instance.GetLeagueInstancePlayer(user.Id);
    if (!row) {
        throw ::Platform::InvalidOperationException("The player is not on the leaderboard");
    }
    return row;
}

// Position 0 is a valid place; a negative one means the player was not found and becomes an
// exception.
inline int PlayerPosition(const LeagueInstance& instance, const Models::User& user) {
    const int position = instance.GetLeagueInstancePlayerPosition(user.Id);
    if (position < 0) {
        throw ::Platform::InvalidOperationException("The player is not on the leaderboard");
    }
    return position;
}

// The external multiplier as the opponents get it: cut to a whole number.
inline int WholeMultiplier(const Decimal& externalMultiplier) {
    return Decimal::Truncate(externalMultiplier).ToInt32();
}

// A multiple in the step rule of the group multipliers: 0 counts only step 0.
inline bool IsMultiple(int step, int of) {
    // The zero test comes first because a remainder by zero is undefined.
    return of == 0 ? step == 0 : step % of == 0;
}

// True for each step below the "first X" limit, then only on multiples of the "after each" value.
// With 10 and 5, steps 0 to 10 apply, 11 to 14 do not, and 15 does.
inline bool GroupRulesApply(const LeagueInstance& instance) {
    const auto& rules = Perf(instance);
    const int s = Status(instance).LastNonPlayingStepProcessed;
    return !(s >= rules.UseGroupPerfomanceMultiplierForFirstXSteps &&
             !IsMultiple(s, rules.UseGroupPerfomanceMultiplierAfterEachXStepsAfter));
}

// Steps in the league: its minutes over the step length, truncated; none without a positive step length.
inline int StepsInLeague(const LeagueInstance& instance, bool warn = false) {
    const int step = Perf(instance).RefreshNonPlayingIntervalMinutes;
    if (step <= 0) {
        if (warn) {
            std::clog << "League " << instance.Id << ": step length " << step << " gives no steps\n";
        }
        return 0;
    }
    const double minutes = (instance.EndDate - instance.StartDate).TotalMinutes();
    // A league of 10080 minutes with 45-minute steps has 224.
    const double steps = std::trunc(minutes / step);
    // The upper bound is tested before the cast, since converting a double beyond int's range is
    // undefined. An end date at or before the start gives 0.
    return steps <= 0 ? 0 : steps >= INT_MAX ? INT_MAX : static_cast<int>(steps);
}

// The step the clock has reached at the given time.
inline int CurrentStep(const LeagueInstance& instance, DateTime now) {
    const int step = Perf(instance).RefreshNonPlayingIntervalMinutes;
    if (step <= 0) {
        return 0;
    }
    // Part minutes and part steps are dropped: 200 minutes at 45 a step is step 4. A time before
    // the start gives 0 or a negative step.
    const auto minutes = static_cast<long long>(std::trunc((now - instance.StartDate).TotalMinutes()));
    return static_cast<int>(std::clamp<long long>(minutes / step, INT_MIN, INT_MAX));
}

// Before the end the target is the clock's step, from the end on it is the stored maximum. At
// clock step 4 with step 2 processed, 2 are due. The result can be negative, so callers test for
// zero or less. The subtraction runs in long long to avoid int overflow.
inline int StepsDue(const LeagueInstance& instance, DateTime now) {
    const auto& status = Status(instance);
    const long long last = status.LastNonPlayingStepProcessed;
    const long long due =
        now >= instance.EndDate ? status.MaxNonPlayingSteps - last : CurrentStep(instance, now) - last;
    // Never more than the dates hold, whatever a damaged save says.
    return static_cast<int>(std::min<long long>(due, StepsInLeague(instance)));
}

// Scores saturate rather than wrap.
inline long long Times(long long a, long long b) {
    long long product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        // Overflow needs two non-zero factors, so their signs settle the sign of the result. Half
        // the range leaves the caller room to add further points without overflowing in turn.
        return (a < 0) != (b < 0) ? LLONG_MIN / 2 : LLONG_MAX / 2;
    }
    return product;
}

// The sum is formed in long long and then clamped, so INT_MAX plus 1 stays INT_MAX. Points must
// stay clear of the long long limits, which the halved bounds in Times ensure.
inline void AddTo(int& score, long long points) {
    score = static_cast<int>(std::clamp<long long>(score + points, INT_MIN, INT_MAX));
}

inline std::string Minutes(const LeagueInstance& instance, DateTime now) {
    return ::Platform::NumberFormat::Format((now - instance.StartDate).TotalMinutes());
}

// Splits at commas and semicolons and drops empty pieces, so "a,,b;" gives a and b. Spaces and
// duplicates are kept, which matters to callers that compare ids exactly or count them.
inline std::vector<std::string> SplitIds(const std::string& value) {
    std::vector<std::string> ids;
    std::string piece;
    for (char c : value) {
        if (c == ',' || c == ';') {
            if (!piece.empty()) {
                ids.push_back(std::move(piece));
            }
            // A moved-from string has an unspecified value, so it is cleared before the next piece
            // is built.
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (!piece.empty()) {
        ids.push_back(std::move(piece));
    }
    return ids;
}

using ::Platform::Text::IsBlank;

// The body runs to its end before Run returns, so lambdas may capture the caller's locals by
// reference. Anything it throws ends up in the returned task and does not reach the caller
// directly.
template <class F>
auto Run(F&& body) -> Task<decltype(body())> {
    try {
        return Task<decltype(body())>::FromResult(body());
    } catch (...) {
        return Task<decltype(body())>::FromException(std::current_exception());
    }
}

} // namespace TGDataAccess::Services::Leagues::ServiceDetail
