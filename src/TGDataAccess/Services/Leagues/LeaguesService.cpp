/*
 * Runs two kinds of simulated leaderboard on one step clock: pyramid leagues scored in level
 * points and live-op leagues scored from puzzle statistics. Set-up builds the board, fixes the
 * dates and then creates the scoring status, in that order, because the step count needs the
 * dates. A visit works out how many steps are due, raises opponents group by group for each one
 * and advances LastNonPlayingStepProcessed. A play first brings the board up to date through a
 * visit, then scores the player and some opponents. The scoring calls change the passed instance
 * in place.
 */
#include "TGDataAccess/Services/Leagues/LeaguesService.h"

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Checked.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/NumberFormat.h"
#include "Platform/Runtime/RangeExceptions.h"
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

namespace TGDataAccess::Services::Leagues {

namespace {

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

// Splits the two league kinds by level number: InitLeague refuses levels from 200 up,
// InitLeagueLiveOps refuses those below.
constexpr int FirstLiveOpLevel = 200;

// The groups a step or a play moves after the player's own group, in their order.
constexpr PerformanceGroup MovingGroups[] = {
    PerformanceGroup::UserChallenger,
    PerformanceGroup::BottomCompetitor,
    PerformanceGroup::BottomCompetitorChallengers,
    PerformanceGroup::TopCompetitorChallengers,
    PerformanceGroup::TopCompetitor,
};

// A definition without performance rules falls back to one shared default object. It is handed out
// as const, so code that has to set a rule, as InitLeagueLiveOps does, must first give the
// definition its own rules object.
const PerformanceRules& Perf(const LeagueInstance& instance) {
    static const PerformanceRules defaults;
    if (!instance.LeagueDefinition) {
        throw ::Platform::InvalidOperationException("The league instance has no definition");
    }
    return instance.LeagueDefinition->PerformanceRules ? *instance.LeagueDefinition->PerformanceRules
                                                       : defaults;
}

const ScoringRules& Scoring(const LeagueInstance& instance) {
    static const ScoringRules defaults;
    if (!instance.LeagueDefinition) {
        throw ::Platform::InvalidOperationException("The league instance has no definition");
    }
    return instance.LeagueDefinition->ScoringRules ? *instance.LeagueDefinition->ScoringRules : defaults;
}

// The status is reached through a pointer, so this gives write access even from a const instance.
// Callers hold the reference while they advance the step counter, and the helpers they call read
// the new value at once.
ScoringStatus& Status(const LeagueInstance& instance) {
    if (!instance.ScoringStatus) {
        throw ::Platform::InvalidOperationException("The league instance has no scoring status");
    }
    return *instance.ScoringStatus;
}

// Returns a shared pointer to the row, not a position, so it stays usable after the board has been
// put in a new order.
RowPtr PlayerRow(const LeagueInstance& instance, const Models::User& user) {
    auto row = instance.GetLeagueInstancePlayer(user.Id);
    if (!row) {
        throw ::Platform::InvalidOperationException("The player is not on the leaderboard");
    }
    return row;
}

// A negative position stands for a missing player and is turned into an exception here, so the
// jump arithmetic in UserPlayed works on real positions only.
int PlayerPosition(const LeagueInstance& instance, const Models::User& user) {
    const int position = instance.GetLeagueInstancePlayerPosition(user.Id);
    if (position < 0) {
        throw ::Platform::InvalidOperationException("The player is not on the leaderboard");
    }
    return position;
}

// The external multiplier as the opponents get it: cut to a whole number.
int WholeMultiplier(const Decimal& externalMultiplier) {
    // A multiplier of 2.9 counts as 2 and one of 0.5 as 0, which leaves the opponents without any
    // gain. The player's own points use the full decimal instead: at 1.5, 100 points become 150
    // for the player while opponents stay at times 1.
    return Decimal::Truncate(externalMultiplier).ToInt32();
}

// A multiple in the step rule of the group multipliers: 0 counts only step 0.
bool IsMultiple(int step, int of) {
    // The zero case is split off because a remainder by zero is undefined.
    return of == 0 ? step == 0 : step % of == 0;
}

// True for the steps before the first X, and after that only on multiples of the second rule. With
// 5 and 3 the group rules hold for steps 0 to 4, then 6, 9, 12 and so on; on the steps between,
// the callers use one flat value for all groups.
bool GroupRulesApply(const LeagueInstance& instance) {
    const auto& rules = Perf(instance);
    const int s = Status(instance).LastNonPlayingStepProcessed;
    return !(s >= rules.UseGroupPerfomanceMultiplierForFirstXSteps &&
             !IsMultiple(s, rules.UseGroupPerfomanceMultiplierAfterEachXStepsAfter));
}

// Steps in the league: its minutes over the step length, truncated; none without a positive step length.
int StepsInLeague(const LeagueInstance& instance, bool warn = false) {
    // A seven-day league has 10080 minutes, so a step length of 60 gives 168 steps. An end date
    // before the start gives 0, and a quotient too large for an int is capped before the cast,
    // which would otherwise be undefined.
    const int step = Perf(instance).RefreshNonPlayingIntervalMinutes;
    if (step <= 0) {
        if (warn) {
            std::clog << "League " << instance.Id << ": step length " << step << " gives no steps\n";
        }
        return 0;
    }
    const double minutes = (instance.EndDate - instance.StartDate).TotalMinutes();
    const double steps = std::trunc(minutes / step);
    return steps <= 0 ? 0 : steps >= INT_MAX ? INT_MAX : static_cast<int>(steps);
}

// The step the clock has reached at the given time.
int CurrentStep(const LeagueInstance& instance, DateTime now) {
    // With a step of 30 minutes, 95 minutes after the start is step 3. The end date plays no part
    // here, so the result can pass the last step of the league; StepsDue deals with that. A time
    // before the start can give a negative step.
    const int step = Perf(instance).RefreshNonPlayingIntervalMinutes;
    if (step <= 0) {
        return 0;
    }
    const auto minutes = static_cast<long long>(std::trunc((now - instance.StartDate).TotalMinutes()));
    return static_cast<int>(std::clamp<long long>(minutes / step, INT_MIN, INT_MAX));
}

// While the league runs, the due steps are the clock's step less the last one processed. Once it
// has ended, they are what remains up to MaxNonPlayingSteps, however late the call comes. Zero or
// less means nothing to do, and callers test for that. The difference is taken in 64 bits so that
// two extreme ints cannot overflow it.
int StepsDue(const LeagueInstance& instance, DateTime now) {
    const auto& status = Status(instance);
    const long long last = status.LastNonPlayingStepProcessed;
    const long long due =
        now >= instance.EndDate ? status.MaxNonPlayingSteps - last : CurrentStep(instance, now) - last;
    // Never more than the dates hold, whatever a damaged save says.
    return static_cast<int>(std::min<long long>(due, StepsInLeague(instance)));
}

// Scores saturate rather than wrap.
long long Times(long long a, long long b) {
    // On overflow the result is half the 64-bit limit with the sign of the true product. The spare
    // half lets callers add an int score to it, as AddTo does, without a second overflow.
    long long product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? LLONG_MIN / 2 : LLONG_MAX / 2;
    }
    return product;
}

// The sum is formed in 64 bits and then held to the int range, so a score of 2147483640 plus 100
// stops at 2147483647. It serves for counts and percentages as well as scores, and negative points
// subtract.
void AddTo(int& score, long long points) {
    score = static_cast<int>(std::clamp<long long>(score + points, INT_MIN, INT_MAX));
}

std::string Minutes(const LeagueInstance& instance, DateTime now) {
    return ::Platform::NumberFormat::Format((now - instance.StartDate).TotalMinutes());
}

// Splits on commas and semicolons and drops empty pieces, so "a,,b;" gives "a" and "b". Spaces are
// kept: "a, b" gives "a" and " b", and the second would not equal an id "b".
std::vector<std::string> SplitIds(const std::string& value) {
    std::vector<std::string> ids;
    std::string piece;
    for (char c : value) {
        if (c == ',' || c == ';') {
            if (!piece.empty()) {
                ids.push_back(std::move(piece));
            }
            // Needed after the move above as well, since a moved-from string holds an unspecified
            // value.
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

// Empty text counts as blank too. The character is taken as unsigned because isspace is undefined
// for negative values other than EOF.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Calls the body at once on the caller's thread and wraps its result, or whatever it throws, in a
// finished task. This is why the lambdas below may capture parameters and locals by reference:
// none of them runs after the method has returned. Errors reach the caller through the task and
// not as a direct throw.
template <class F>
auto Run(F&& body) -> Task<decltype(body())> {
    try {
        return Task<decltype(body())>::FromResult(body());
    } catch (...) {
        return Task<decltype(body())>::FromException(std::current_exception());
    }
}

} // namespace

// Each service seeds its own generator from a new Guid, so two services made at the same moment do
// not share a sequence.
LeaguesService::LeaguesService()
    : rdnSource(std::make_unique<::Platform::Random>(
          static_cast<std::int64_t>(static_cast<std::int32_t>(::Platform::Guid::NewGuid().GetHashCode())))),
      _zoneLookup(&::Platform::TimeZone::FindById) {}

// Lets the caller supply the generator behind the draws made through rdnSource; the service takes
// ownership of it.
LeaguesService::LeaguesService(std::unique_ptr<::Platform::RandomSource> randomSource)
    : rdnSource(std::move(randomSource)), _zoneLookup(&::Platform::TimeZone::FindById) {}

// An empty lookup brings back the platform's own search, so GetLeagueStartEndTimes has a callable
// function after either kind of call.
void LeaguesService::SetZoneLookup(ZoneLookup lookup) {
    _zoneLookup = lookup ? std::move(lookup) : ZoneLookup(&::Platform::TimeZone::FindById);
}

// ---------------------------------------------------------------------------------------------------------
// Set-up

std::shared_ptr<LeagueInstance> LeaguesService::NewInstance(const Models::User& user,
                                                            const std::vector<Models::User>& otherPlayers,
                                                            std::shared_ptr<LeagueDefinition> definition,
                                                            DateTime currentDateTimeUTC,
                                                            bool joinedFirstTime) {
    // Checked first, because the limits below read the definition. The opponent count is tested
    // with "at least" and not "more than" since the player needs one place as well.
    if (!definition) {
        throw ::Platform::ArgumentNullException("leagueDefinition");
    }
    // Every visit and play walks the whole board: its size is bounded whatever the server serves.
    if (definition->InstanceMaxPlayers > MaxInstancePlayers ||
        otherPlayers.size() >= static_cast<std::size_t>(MaxInstancePlayers)) {
        throw ::Platform::ArgumentOutOfRangeException(
            "leagueDefinition",
            "A league of more than " + std::to_string(MaxInstancePlayers) + " players is not set up");
    }
    // The instance shares the definition object with the caller; it is not copied. The definition
    // has to be in place before the next two calls, which read the level, the rules and the
    // duration from it. The scoring status is left empty here, and each of the two set-up methods
    // fills in its own kind.
    auto instance = std::make_shared<LeagueInstance>();
    instance->Id = ::Platform::Guid::NewGuid().ToString();
    instance->LeagueDefinition = std::move(definition);
    instance->Users = InitializeLeaderboard(user, otherPlayers, *instance);
    GetLeagueStartEndTimes(instance, currentDateTimeUTC, joinedFirstTime);
    return instance;
}

// Sets up a pyramid league. The level check comes after the instance is built, so a null or
// oversized definition is reported before a wrong level.
Task<LeagueInstancePtr> LeaguesService::InitLeague(const Models::User& user,
                                                   const std::vector<Models::User>& otherPlayers,
                                                   const ThemeList& themes,
                                                   std::shared_ptr<LeagueDefinition> leagueDefinition,
                                                   DateTime currentDateTimeUTC, bool joinedFirstTime) {
    return Run([&] {
        auto instance =
            NewInstance(user, otherPlayers, std::move(leagueDefinition), currentDateTimeUTC, joinedFirstTime);
        const auto level = instance->LeagueDefinition->Level;
        if (static_cast<int>(level) >= FirstLiveOpLevel) {
            throw ::Platform::InvalidOperationException("Called For Wrong type of league");
        }
        // Must follow the dates set in NewInstance, since the number of steps comes from the span
        // between them, and must precede Visit, which throws when there is no status.
        instance->ScoringStatus =
            std::make_shared<ScoringStatus>(InitializePyramidScoringStatus(*instance, themes, user.MapLevel));
        // The other levels catch up at once. A weekly league joined on a Wednesday began on
        // Monday, so its opponents are given the steps they would have scored since then. None,
        // Starter and Rookie leagues are returned with the board as it was built.
        if (level != LeagueLevel::None && level != LeagueLevel::Starter && level != LeagueLevel::Rookie) {
            instance = Visit(user, instance, currentDateTimeUTC, false, Decimal(1));
        }
        return instance;
    });
}

// Sets both dates in place from the definition's duration type and returns the same instance. Only
// day, week and month leagues need the time zone, so custom and preset leagues can be set up even
// when the zone cannot be found. An unknown duration type leaves the dates untouched.
LeagueInstancePtr LeaguesService::GetLeagueStartEndTimes(LeagueInstancePtr leagueInstance,
                                                         DateTime currentDateTimeUTC, bool joinedFirstTime) {
    const auto& definition = *leagueInstance->LeagueDefinition;
    const auto utc = [](DateTime d) { return DateTime::SpecifyKind(d, DateTimeKind::Utc); };
    using Models::League::DurationType;
    switch (definition.DurationType) {
    case DurationType::CustomMinutes:
        // Starts at the moment passed in, so no step is due yet when the league is created.
        leagueInstance->StartDate = currentDateTimeUTC;
        leagueInstance->EndDate = currentDateTimeUTC.AddMinutes(definition.DurationMinutes);
        return leagueInstance;
    case DurationType::Preset:
        leagueInstance->StartDate = definition.StartDate;
        leagueInstance->EndDate = definition.EndDate;
        return leagueInstance;
    case DurationType::Day:
    case DurationType::Week:
    case DurationType::Month:
        break;
    default:
        return leagueInstance;
    }

    const auto zone = _zoneLookup(LeagueTimeZoneId);
    if (!zone) {
        throw ::Platform::InvalidOperationException(std::string("The time-zone database has no zone ") +
                                                    LeagueTimeZoneId + ": the league's dates cannot be set");
    }
    // The league calendar follows the device's clock, not the network time.
    const DateTime today = zone->ToLocal(DateTime::UtcNow()).Date();
    // The local midnight is looked up through the zone and not computed, because its UTC offset
    // depends on the date.
    const DateTime dayStart = zone->AtStartOfDay(today);
    if (definition.DurationType == DurationType::Week) {
        const int weekday =
            today.DayOfWeek() == ::Platform::DayOfWeek::Sunday ? 7 : static_cast<int>(today.DayOfWeek());
        // Weeks start on Monday: with Wednesday as 3, the factor is 1 - 3 = -2, which goes back 48
        // hours. Sunday is mapped to 7 so that it closes the week, 6 days back, and does not open
        // the next one.
        const DateTime weekStart = dayStart + TimeSpan::FromHours(24.0 * (1 - weekday));
        leagueInstance->StartDate = utc(weekStart);
        leagueInstance->EndDate = utc(weekStart + TimeSpan::FromHours(24.0 * 7));
        if (joinedFirstTime && definition.Level == LeagueLevel::Bronze) {
            // Moves the start to three hours before joining. With 60-minute steps a new Bronze
            // player meets opponents who are 3 steps ahead, not up to a week's worth. The total
            // number of steps shrinks too, as it is computed later from these dates.
            leagueInstance->StartDate = currentDateTimeUTC - TimeSpan::FromHours(3);
        }
    } else if (definition.DurationType == DurationType::Day) {
        leagueInstance->StartDate = utc(dayStart);
        // The end is the next local midnight as the zone gives it, so the league follows the
        // calendar day even when a clock change makes that day 23 or 25 hours long.
        leagueInstance->EndDate = utc(zone->AtStartOfDay(today.AddDays(1)));
    } else {
        const DateTime monthStart(today.Year(), today.Month(), 1);
        leagueInstance->StartDate = utc(zone->AtStartOfDay(monthStart));
        // Adding a month to the first of the month avoids any question of month length and carries
        // December over into January of the next year.
        leagueInstance->EndDate = utc(zone->AtStartOfDay(monthStart.AddMonths(1)));
    }
    return leagueInstance;
}

// Builds the player's row and the opponents' rows, shuffles the opponents, and lets their shuffled
// order decide who falls into which performance group. The level and the rows' group marks are set
// here because the later scoring picks rows by group.
std::vector<RowPtr> LeaguesService::InitializeLeaderboard(const Models::User& user,
                                                          const std::vector<Models::User>& otherPlayers,
                                                          const LeagueInstance& leagueInstance) {
    const auto& mapper = AutoMapperConfig::Mapper();
    const auto level = leagueInstance.LeagueDefinition->Level;
    auto player = std::make_shared<LeagueInstanceUser>(mapper.Map<LeagueInstanceUser>(user));
    player->Pg = PerformanceGroup::User;
    player->Ll = level;

    // The shuffle gives every opponent a fresh random Guid as a key and sorts by it. Without it,
    // the order in which the opponents were passed in would fix their groups, as
    // AssignIntoPerformanceGroups hands them out from the front.
    std::vector<std::pair<::Platform::Guid, RowPtr>> keyed;
    keyed.reserve(otherPlayers.size());
    for (const auto& other : otherPlayers) {
        auto row = std::make_shared<LeagueInstanceUser>(mapper.Map<LeagueInstanceUser>(other));
        row->Gpt = GamePlayerType::Fake;
        row->Ll = level;
        keyed.emplace_back(::Platform::Guid::Empty, std::move(row));
    }
    for (auto& entry : keyed) {
        entry.first = ::Platform::Guid::NewGuid();
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RowPtr> shuffled;
    shuffled.reserve(keyed.size());
    for (auto& entry : keyed) {
        shuffled.push_back(std::move(entry.second));
    }

    // The player goes in first, and the sort by group is stable, so the player stays ahead of any
    // row with an equal group value. Within a group the opponents keep their shuffled order.
    std::vector<RowPtr> rows;
    rows.reserve(shuffled.size() + 1);
    rows.push_back(std::move(player));
    for (auto& row : AssignIntoPerformanceGroups(leagueInstance, std::move(shuffled))) {
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const RowPtr& a, const RowPtr& b) {
        return static_cast<int>(a->Pg) > static_cast<int>(b->Pg);
    });
    return rows;
}

// Deals the rows out from the front, group by group. The rows are shared objects, so setting Pg
// here marks the same rows that end up on the board.
std::vector<RowPtr> LeaguesService::AssignIntoPerformanceGroups(const LeagueInstance& leagueInstance,
                                                                std::vector<RowPtr> lbUsers) {
    const auto& rules = Perf(leagueInstance);
    const int players = leagueInstance.LeagueDefinition->InstanceMaxPlayers;
    // The order matters when opponents are scarce: the groups are served from the top of this
    // list, so the bottom competitors are the first to go short.
    const std::pair<PerformanceGroup, int> groups[] = {
        {PerformanceGroup::TopCompetitor, rules.GravitateToTopPercent},
        {PerformanceGroup::TopCompetitorChallengers, rules.GravitateToTopChallengersPercent},
        {PerformanceGroup::UserGroup, rules.GravitateToUserPercent},
        {PerformanceGroup::UserChallenger, rules.GravitateToUserChallengersPercent},
        {PerformanceGroup::BottomCompetitorChallengers, rules.GravitateToBottomChallengersPercent},
        {PerformanceGroup::BottomCompetitor, rules.GravitateToBottomPercent},
    };
    std::vector<RowPtr> result;
    result.reserve(lbUsers.size());
    std::size_t next = 0;
    for (const auto& [group, percent] : groups) {
        // The share is taken from the definition's maximum size, not from the number of opponents
        // present. Halves go to the even number: 5 percent of 50 is 2.5 and gives 2, while 7
        // percent is 3.5 and gives 4. Decimal keeps these halves exact.
        const int size = Decimal::Round(Decimal(players) * Decimal(percent) / Decimal(100),
                                        ::Platform::MidpointRounding::ToEven)
                             .ToInt32();
        // With fewer opponents than the groups ask for, a group takes what is left.
        const std::size_t take = std::min(lbUsers.size() - next, static_cast<std::size_t>(std::max(size, 0)));
        for (std::size_t i = 0; i < take; ++i, ++next) {
            lbUsers[next]->Pg = group;
            result.push_back(lbUsers[next]);
        }
    }
    // Opponents left over once every group has its share, from rounding or from percentages that
    // add up to less than 100, get the None group. They stay on the board and have their own pick
    // count in the rules.
    for (; next < lbUsers.size(); ++next) {
        lbUsers[next]->Pg = PerformanceGroup::None;
        result.push_back(lbUsers[next]);
    }
    return result;
}

// Turns the rules' game counts into point targets by asking what the player would earn for that
// many levels, starting at the current map level. The targets therefore depend on which themed,
// hard or boss levels lie ahead of this player.
ScoringStatus LeaguesService::InitializePyramidScoringStatus(const LeagueInstance& leagueInstance,
                                                             const ThemeList& themes, int userMapLevel) {
    const auto& rules = Perf(leagueInstance);
    const auto& scoring = Scoring(leagueInstance);
    ScoringStatus status;
    status.LastNonPlayingStepProcessed = 0;
    status.MaxNonPlayingSteps = StepsInLeague(leagueInstance, true);
    status.MinNonRelegationPoints =
        rules.MinNonRelegationGames == 0
            ? 0
            : GetUserPointsInLevelInterval(userMapLevel, userMapLevel + rules.MinNonRelegationGames, themes,
                                           scoring);
    status.MinPromotionPoints =
        GetUserPointsInLevelInterval(userMapLevel, userMapLevel + rules.MinPromotionGames, themes, scoring);
    status.MinTopXPoints =
        GetUserPointsInLevelInterval(userMapLevel, userMapLevel + rules.MinTopXGames, themes, scoring);
    // The points an opponent needs per step to reach the top X target by the end, in whole
    // numbers: 2000 points over 168 steps give 11, which Visit later rounds to 10. A league
    // without steps would divide by zero, hence the check.
    status.AvgIncrementPointsForTopX =
        status.MaxNonPlayingSteps == 0 ? 0 : status.MinTopXPoints / status.MaxNonPlayingSteps;
    return status;
}

// ---------------------------------------------------------------------------------------------------------
// Level points

Decimal LeaguesService::GetLevelMultiplier(const ThemeList& themes, const ScoringRules& scoringRules,
                                           int level) {
    // The first theme that contains the level decides; null entries are passed over. A level that
    // the theme does not mark as multipliable counts as 1 whatever its descriptor says.
    for (const auto& theme : themes) {
        if (!theme || !theme->IsLevelInTheme(level)) {
            continue;
        }
        if (!theme->IsLevelRewardMultipliable(level)) {
            return Decimal(1);
        }
        using Models::LevelTypeDescriptor;
        switch (theme->GetLevelDescriptor(level)) {
        case LevelTypeDescriptor::Themed:
            return scoringRules.ThemeLevelMultiplier;
        case LevelTypeDescriptor::Travel:
            return scoringRules.TravelLevelMultiplier;
        case LevelTypeDescriptor::Hard:
            return scoringRules.HardLevelMultiplier;
        case LevelTypeDescriptor::Boss:
            return scoringRules.BossLevelMultiplier;
        default:
            return Decimal(1);
        }
    }
    throw ::Platform::InvalidOperationException("No theme contains level " + std::to_string(level));
}

// Adds up the points for the levels from fromLevel up to but not including toLevel, so an equal or
// reversed pair gives 0. That case returns before the themes are looked at and works with an empty
// list too.
int LeaguesService::GetUserPointsInLevelInterval(int fromLevel, int toLevel, const ThemeList& themes,
                                                 const ScoringRules& scoringRules) {
    if (fromLevel >= toLevel) {
        return 0;
    }
    // The highest level number in any theme, used as the length of the cycle below. It must be
    // positive, or the remainder would divide by zero.
    int last = 0;
    for (const auto& theme : themes) {
        if (theme) {
            last = std::max(last, theme->AbsoluteLevelNumbersInTheme().second);
        }
    }
    if (last <= 0) {
        throw ::Platform::InvalidOperationException("No theme holds a level");
    }
    Decimal sum = Decimal::Zero;
    const Decimal perLevel(scoringRules.DefaultPointsPerLevel);
    for (int level = fromLevel; level < toLevel; ++level) {
        if (level <= 0) {
            // Before the first level: a plain level, as the level multiplier has it.
            sum += perLevel;
            continue;
        }
        // Levels beyond the last theme repeat the themes from the start.
        const int wrapped = level % last == 0 ? last : level % last;
        sum += GetLevelMultiplier(themes, scoringRules, wrapped) * perLevel;
    }
    // Fractions are cut once, after the sum. Three levels of 7.5 points give 22.5 and so 22, where
    // cutting each level would give 21.
    return Decimal::Truncate(sum).ToInt32();
}

// The points are cut to a whole number twice, before and after the external multiplier. A level
// worth 7.5 points counts as 7, and a multiplier of 1.5 makes that 10.5 and then 10.
int LeaguesService::GetUserLevelScore(const ThemeList& themes, int levelCompleted,
                                      const ScoringRules& scoringRules, Decimal externalMultiplier) {
    const Decimal points(
        GetUserPointsInLevelInterval(levelCompleted, levelCompleted + 1, themes, scoringRules));
    return Decimal::Truncate(points * externalMultiplier).ToInt32();
}

// Gives the nearest multiple, which can lie below the value: 14 becomes 10, 15 becomes 20, and 25
// becomes 20 because 2.5 rounds to the even 2. A small average such as 5 becomes 0. A step of 0
// has no multiples and returns 0.
int LeaguesService::RoundToNext(int value, int to) {
    if (to == 0) {
        return 0;
    }
    // rint rounds half to even in the default rounding mode. The quotient of two ints always fits 64 bits;
    // a multiple beyond the int range (RoundToNext(INT_MAX, 10)) steps back to the last one inside it.
    auto quotient = static_cast<long long>(std::rint(static_cast<double>(value) / static_cast<double>(to)));
    // For INT_MAX and 10 the rounded quotient is 214748365, whose multiple does not fit an int, so
    // the quotient drops by one and the result is 2147483640.
    auto multiple = ::Platform::Checked::Convert<int>(quotient * to);
    if (!multiple) {
        quotient += quotient > 0 ? -1 : 1;
        multiple = ::Platform::Checked::Convert<int>(quotient * to);
    }
    return multiple.value_or(0);
}

// ---------------------------------------------------------------------------------------------------------
// Step clock

Task<LeagueInstancePtr> LeaguesService::UserVisit(const Models::User& user,
                                                  LeagueInstancePtr currentLeagueInstance,
                                                  DateTime currentDateTimeUTC, bool fromUserPlayed,
                                                  Decimal externalMultiplier) {
    // A thin task wrapper. The set-up and play methods call Visit directly, so that an error
    // inside it passes through their own Run and no task ends up inside another.
    return Run([&] {
        return Visit(user, currentLeagueInstance, currentDateTimeUTC, fromUserPlayed, externalMultiplier);
    });
}

// Brings the opponents up to the given time, one step after another, and orders the board once at
// the end. The steps run singly because the group rules, the start of the player's own group and
// the stamps on the rows all depend on the step counter.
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
    // When the visit is part of a play, one due step is counted as done without moving anyone,
    // because the play itself raises the opponents afterwards. With 3 steps due, the counter goes
    // up by one here and the loop handles the other 2.
    if (fromUserPlayed) {
        ++status.LastNonPlayingStepProcessed;
        if (due == 1) {
            return instance;
        }
        --due;
    }
    const auto& rules = Perf(*instance);
    const int gamesPlayed = PlayerRow(*instance, user)->Gp;
    // The base is the average gain per step, rounded to tens. The lower visit score replaces it
    // only if the rules allow that and it really is lower, so this setting can slow opponents down
    // but not speed them up.
    int base = RoundToNext(status.AvgIncrementPointsForTopX, 10);
    if (rules.ScoreUnderAvgPointsForTopXOnUserVisit < base &&
        rules.AllowScoresUnderAvgIncrementPointsForTopX) {
        base = rules.ScoreUnderAvgPointsForTopXOnUserVisit;
    }
    // Applies to the first step of this visit only. A player who has reached MinTopXGames makes it
    // ask for 0 rows per group, and one at exactly MinPromotionGames for 1; otherwise -1 leaves
    // the count to the rules. The later steps use -1 in every case.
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
            // The fifth is a whole number: with 168 steps it is 33, so the group first moves when
            // the counter stands at 34.
            move(PerformanceGroup::UserGroup);
        }
        for (const auto group : MovingGroups) {
            move(group);
        }
        move(PerformanceGroup::None);
        // Counted after the moves, since they read the counter as the step in progress. It also
        // means the counter covers only finished steps if a move throws.
        ++status.LastNonPlayingStepProcessed;
    }
    instance->OrderLeaderboard();
    return instance;
}

// Raises the picked rows of one group by a single shared gain. Both visits and plays use it: a
// visit lets the group's multiplier work, while a play overrides it with 1 and limits the picks by
// the player's earlier position.
void LeaguesService::UpdatePyramidScoresForPerformanceGroup(PerformanceGroup performanceGroup,
                                                            LeagueInstance& currentLeagueInstance,
                                                            DateTime currentDateTimeUTC, int scoreBasePoints,
                                                            bool overWritePerformanceMultiplier,
                                                            int maxLBPosition, Decimal externalMultiplier,
                                                            int usersToPick) {
    const auto& rules = Perf(currentLeagueInstance);
    // Worked out once per call, so every row picked here gets the same gain. With the override the
    // group multiplier is not asked for at all, and the None group uses up no random draw.
    const int multiplier =
        overWritePerformanceMultiplier
            ? 1
            : GetPerformanceGroupScoreMultiplier(performanceGroup, currentLeagueInstance, false);
    int count = usersToPick;
    // The value -1 means "use the counts from the rules". Only then can the increase for neutral
    // multipliers apply; an explicit 0 or 1 is taken as it is. During a play the override makes
    // the multiplier 1, so the increase can apply there to every group.
    if (usersToPick == -1) {
        count = performanceGroup == PerformanceGroup::None ? rules.UsersToUpdateFromNoneGroup
                                                           : rules.UsersToUpdateFromRelevantGroups;
        if (rules.AllowUsersFromPGsIncreaseOnNeutralPerformanceScoreMultiplier && multiplier == 1) {
            AddTo(count, rules.UsersToUpdateFromGroupsIncreaseCount);
        }
    }
    // For example, a base of 10 for the top competitors on a step where group rules hold gives 10
    // * 4 = 40, and an external multiplier of 1.5 leaves it at 40.
    const long long gain = Times(Times(scoreBasePoints, multiplier), WholeMultiplier(externalMultiplier));
    // The stamp is the number the counter will have once this step is done. Adding in 64 bits
    // keeps a counter at INT_MAX from overflowing.
    const int step =
        ::Platform::Checked::Clamp<int>(Status(currentLeagueInstance).LastNonPlayingStepProcessed + 1LL);
    for (const auto& row :
         currentLeagueInstance.PickRandomUsersFromPerformanceGroup(performanceGroup, count, maxLBPosition)) {
        AddTo(row->S, gain);
        row->LSUdt = currentDateTimeUTC;
        row->LSUs = step;
    }
}

// Sets how fast each group climbs. Outside the steps picked by GroupRulesApply every group gets 1,
// unless the caller passes ignoreLeagueTimepass to read the table directly.
int LeaguesService::GetPerformanceGroupScoreMultiplier(PerformanceGroup pg,
                                                       const LeagueInstance& leagueInstance,
                                                       bool ignoreLeagueTimepass) {
    if (!ignoreLeagueTimepass && !GroupRulesApply(leagueInstance)) {
        return 1;
    }
    switch (pg) {
    case PerformanceGroup::None:
        // Drawn anew on each call, so the None group can move at a different speed from one step
        // to the next.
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

// Describes what a visit at this time would find, without changing the instance. It has to be
// called before the visit, because afterwards the counter has moved on. The figures are plain
// differences, without the cap by the league's dates that StepsDue applies.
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

// ---------------------------------------------------------------------------------------------------------
// Play scoring

Task<LeagueInstancePtr> LeaguesService::UserPlayed(const Models::User& user,
                                                   LeagueInstancePtr currentLeagueInstance,
                                                   const ThemeList& themes, int levelCompleted,
                                                   DateTime currentDateTimeUTC, Decimal externalMultiplier) {
    return Run([&] {
        auto instance = currentLeagueInstance;
        if (!instance) {
            throw ::Platform::ArgumentNullException("currentLeagueInstance");
        }
        // A play after the end changes nothing: no points for the player and no left-over steps,
        // which only a visit makes up.
        if (currentDateTimeUTC >= instance->EndDate) {
            return instance;
        }
        // Taken before the visit, because the visit and the scoring both put the board in a new
        // order. It is the starting point for measuring the jump and the limit passed on when
        // opponents are picked.
        const int before = PlayerPosition(*instance, user);
        const auto& rules = Perf(*instance);
        // The rule decides whether this play uses up one of the due steps or whether all of them
        // are run in addition to the opponents' reaction below.
        instance = Visit(user, instance, currentDateTimeUTC, rules.BypassUserVisitScoringFromUserplay,
                         externalMultiplier);
        const int points = GetUserLevelScore(themes, levelCompleted, Scoring(*instance), externalMultiplier);
        auto player = PlayerRow(*instance, user);
        // The player is scored before the opponents, since their reaction reads the new game count
        // and the rebalancing compares rows with the new score.
        AddTo(player->S, points);
        AddTo(player->Gp, 1);
        player->LSUs = Status(*instance).LastNonPlayingStepProcessed;
        player->LSUdt = currentDateTimeUTC;
        const int base = GetOpponetsBaseScorePoints(*instance, themes, levelCompleted, externalMultiplier);
        GetLeaderboardOpponentsScoreOnUserPlayed(*instance, *player, points, base, before, currentDateTimeUTC,
                                                 externalMultiplier);
        // The position is read afresh in each round, and the second round acts only if the player
        // is still too far up after the first. With a limit of 5, going from 20 to 10 is a jump of
        // 10 and triggers it. Two rounds are the most, so the limit is aimed at and not
        // guaranteed.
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

// Chooses the opponents' base for a play from the player's next level. A forced score wins
// outright; otherwise the rounded average is the ceiling. With an average of 20 and a next level
// worth 15, the base is 15, or 12 if lower scores are allowed and the play score is 12.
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

// Lets opponents answer a play. The player's group is handled here and the other groups through
// UpdatePyramidScoresForPerformanceGroup. Expects the player's Gp to include the play just made.
void LeaguesService::GetLeaderboardOpponentsScoreOnUserPlayed(LeagueInstance& currentLeagueInstance,
                                                              LeagueInstanceUser& userLeagueInstance,
                                                              int /*finishedLevelUserPoints*/,
                                                              int scoreBasePoints, int possitionBeforePlaying,
                                                              DateTime currentDateTimeUTC,
                                                              Decimal externalMultiplier) {
    const auto& rules = Perf(currentLeagueInstance);
    const auto& status = Status(currentLeagueInstance);
    const int games = userLeagueInstance.Gp;
    // From one game before MinTopXGames onwards all the counts below are 0, so opponents stop
    // answering plays. While it is still early, the game that reaches MinPromotionGames asks for
    // just one row per group.
    const bool early = games < rules.MinTopXGames - 1LL;
    const int userGroupCount =
        !early ? 0 : (games == rules.MinPromotionGames ? 1 : rules.UsersToUpdateFromUserGroupOnPlay);
    // The time rule is ignored here, so the table value 2 always applies and the gain below uses 2
    // - 1 = 1 times the base.
    const int m =
        GetPerformanceGroupScoreMultiplier(PerformanceGroup::UserGroup, currentLeagueInstance, true);
    const long long gain = Times(Times(scoreBasePoints, m - 1LL), WholeMultiplier(externalMultiplier));
    for (const auto& row : currentLeagueInstance.PickRandomUsersFromPerformanceGroup(
             PerformanceGroup::UserGroup, userGroupCount, possitionBeforePlaying)) {
        AddTo(row->S, gain);
        row->LSUdt = currentDateTimeUTC;
        row->LSUs = status.LastNonPlayingStepProcessed;
    }
    const int count = !early ? 0 : (games == rules.MinPromotionGames ? 1 : -1);
    for (const auto group : MovingGroups) {
        // Passing true for the override gives these groups the plain base, without the faster
        // climb of the top groups during visits.
        UpdatePyramidScoresForPerformanceGroup(group, currentLeagueInstance, currentDateTimeUTC,
                                               scoreBasePoints, true, possitionBeforePlaying,
                                               externalMultiplier, count);
    }
    UpdatePyramidScoresForPerformanceGroup(PerformanceGroup::None, currentLeagueInstance, currentDateTimeUTC,
                                           scoreBasePoints, true, possitionBeforePlaying, externalMultiplier,
                                           count);
    currentLeagueInstance.OrderLeaderboard();
}

// Pulls the player back when a play has carried them too far up the board. It lifts rows from
// around the player's new position, then a few from each moving group, and finally places up to
// three rows just ahead of the player. The player's own score is not touched.
void LeaguesService::LeaderboardReBalanceForDesiredUserJump(LeagueInstance& currentLeagueInstance,
                                                            LeagueInstanceUser& userLeagueInstance,
                                                            int finishedLevelUserPoints, int scoreBasePoints,
                                                            int possitionBeforePlaying,
                                                            int positionAfterPlaying,
                                                            DateTime currentDateTimeUTC) {
    const auto& rules = Perf(currentLeagueInstance);
    const int step = Status(currentLeagueInstance).LastNonPlayingStepProcessed;
    // Collected in board order without the player, so indexes into this list follow the ranking
    // and the player cannot be picked as an opponent.
    std::vector<RowPtr> others;
    for (const auto& row : currentLeagueInstance.Users) {
        if (row && row->Id != userLeagueInstance.Id) {
            others.push_back(row);
        }
    }
    // In 64 bits: positions and the jump come from a saved instance.
    const auto skip = static_cast<std::size_t>(std::max(positionAfterPlaying - 1LL, 0LL));
    const long long wanted = static_cast<long long>(possitionBeforePlaying) - positionAfterPlaying -
                             rules.MaxAllowedLeaderobardJump + 1;
    // From position 20 to 10 with a limit of 5, wanted is 20 - 10 - 5 + 1 = 6 and the search
    // starts at index 9. Near the end of the board there may be fewer rows, and the loop stops
    // there.
    std::vector<RowPtr> overtaken;
    for (std::size_t i = skip; i < others.size() && static_cast<long long>(overtaken.size()) < wanted; ++i) {
        overtaken.push_back(others[i]);
    }
    for (const auto& row : overtaken) {
        // A row already ahead by more than the level's points keeps its score, but it is stamped
        // like the rest. The sum is formed in 64 bits so that a score near the int limit cannot
        // overflow.
        if (!(row->S > static_cast<long long>(userLeagueInstance.S) + finishedLevelUserPoints)) {
            AddTo(row->S, finishedLevelUserPoints);
        }
        row->LSUdt = currentDateTimeUTC;
        row->LSUs = step;
    }
    // Ordered here as well as at the end, because the picks below take a position limit and should
    // work on the ranking as it now stands.
    currentLeagueInstance.OrderLeaderboard();
    for (const auto group : MovingGroups) {
        for (const auto& row :
             currentLeagueInstance.PickRandomUsersFromPerformanceGroup(group, 2, possitionBeforePlaying)) {
            AddTo(row->S, scoreBasePoints);
            row->LSUdt = currentDateTimeUTC;
            row->LSUs = ::Platform::Checked::Clamp<int>(step + 1LL);
        }
    }
    // The last three overtaken rows, or all of them if there are fewer, are set to the player's
    // score plus the base, whatever they held before: with the player at 500 and a base of 10 they
    // stand at 510. This comes after the group gains so that those cannot alter the result.
    const std::size_t lastThree = overtaken.size() > 3 ? overtaken.size() - 3 : 0;
    for (std::size_t i = lastThree; i < overtaken.size(); ++i) {
        overtaken[i]->S = userLeagueInstance.S;
        AddTo(overtaken[i]->S, scoreBasePoints);
        overtaken[i]->LSUdt = currentDateTimeUTC;
        overtaken[i]->LSUs = ::Platform::Checked::Clamp<int>(step + 1LL);
    }
    currentLeagueInstance.OrderLeaderboard();
}

// The message for the end of the league matches UserPlayed, which returns without changes from
// that moment on. The instance is only read.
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

// Puts the league into a finished state with fixed scores around the player, for a wanted final
// position.
Task<LeagueInstancePtr> LeaguesService::FinishLeagueTest(const Models::User& user,
                                                         LeagueInstancePtr currentLeagueInstance,
                                                         DateTime currentDateTimeUTC, int position) {
    return Run([&] {
        auto instance = currentLeagueInstance;
        if (!instance) {
            throw ::Platform::ArgumentNullException("currentLeagueInstance");
        }
        auto player = PlayerRow(*instance, user);
        // One minute in the past, so a play at the same time already counts as after the end.
        instance->EndDate = currentDateTimeUTC - TimeSpan::FromMinutes(1);
        // After the end, the due steps are MaxNonPlayingSteps less this value, so a later visit
        // finds nothing to do in any league of up to 1000 steps.
        Status(*instance).LastNonPlayingStepProcessed = 1000;
        std::vector<RowPtr> others;
        for (const auto& row : instance->Users) {
            if (row && row != player) {
                others.push_back(row);
            }
        }
        // For position 3, two rows are placed above the player, with 1210 and 1220 against the
        // player's 1200. Position 1 or lower places none. The bounds keep a negative position from
        // turning into a huge unsigned count.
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

// ---------------------------------------------------------------------------------------------------------
// Live-op challenge leagues

Task<LeagueInstancePtr> LeaguesService::InitLeagueLiveOps(const Models::User& user,
                                                          const std::vector<Models::User>& otherPlayers,
                                                          const StatisticsScore& statisticsScore,
                                                          std::shared_ptr<LeagueDefinition> leagueDefinition,
                                                          DateTime currentDateTimeUTC, bool joinedFirstTime) {
    return Run([&] {
        auto instance =
            NewInstance(user, otherPlayers, std::move(leagueDefinition), currentDateTimeUTC, joinedFirstTime);
        // This is the caller's own definition object, so the rules and the step length written
        // below stay visible in it. A later league set up from the same object finds the step
        // length filled in and keeps it.
        auto& definition = *instance->LeagueDefinition;
        if (static_cast<int>(definition.Level) < FirstLiveOpLevel) {
            throw ::Platform::InvalidOperationException("Called For Wrong type of league");
        }
        // The step length has to be stored somewhere, and the defaults that Perf returns are
        // shared and constant.
        if (!definition.PerformanceRules) {
            definition.PerformanceRules = std::make_shared<PerformanceRules>();
        }
        auto& rules = *definition.PerformanceRules;
        // Derives the step length from the league's length only if none was set. A league of 5760
        // minutes with 96 games has 60 minutes per game, and three quarters of that is 45, so
        // opponents move a little faster than one step per game.
        if (rules.RefreshNonPlayingIntervalMinutes == 0) {
            int games = definition.GetMaxNumberOfGames();
            if (games == 0) {
                games = rules.MinTopXGames;
            }
            // Without a level count the whole league is one game; a step is at least a minute.
            games = std::max(games, 1);
            const double minutes = (instance->EndDate - instance->StartDate).TotalMinutes();
            const auto perGame = static_cast<long long>(std::trunc(minutes / games));
            rules.RefreshNonPlayingIntervalMinutes = static_cast<int>(std::max(perGame * 75 / 100, 1LL));
        }
        // Comes after the step length is settled, because the number of steps is computed from it.
        instance->ScoringStatus =
            std::make_shared<ScoringStatus>(InitializeLiveOpsScoringStatus(*instance, statisticsScore));
        // A played level of 0 marks this as a plain visit, so every step already due is run and
        // none is set aside for a play.
        return VisitLiveOps(user, instance, statisticsScore, currentDateTimeUTC, 0);
    });
}

// The top X target adds up levels 1 to MinTopXGames - 1, as the upper bound is not included. The
// average is a fixed percentage in these leagues, not points: GetBaseIncrementPercentage passes it
// on as the base that the group deviations are taken from.
ScoringStatus LeaguesService::InitializeLiveOpsScoringStatus(const LeagueInstance& leagueInstance,
                                                             const StatisticsScore& statisticsScore) {
    const auto& rules = Perf(leagueInstance);
    ScoringStatus status;
    status.MaxNonPlayingSteps = StepsInLeague(leagueInstance, true);
    status.MinTopXPoints = GetPointsInStatsInterval(1, rules.MinTopXGames, statisticsScore);
    status.AvgIncrementPointsForTopX = 30;
    return status;
}

// Adds the scores of the levels from fromLevel up to but not including toLevel, counting from 1: 3
// and 5 read indexes 2 and 3.
int LeaguesService::GetPointsInStatsInterval(int fromLevel, int toLevel,
                                             const StatisticsScore& statisticsScore,
                                             const ScoringRules* /*scoringRules*/) {
    // A start beyond the list gives 0, so an opponent who has passed the last known level gets no
    // base time. A range that starts inside the list but runs past its end throws: with 10
    // entries, 11 to 12 gives 0, while 9 to 12 is an error.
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

// The live-op counterpart of the base choice in Visit. The value is a percentage here, so it is
// not rounded to tens.
int LeaguesService::GetBaseIncrementPercentage(const LeagueInstance& currentLeagueInstance) {
    const auto& rules = Perf(currentLeagueInstance);
    const int average = Status(currentLeagueInstance).AvgIncrementPointsForTopX;
    if (rules.ScoreUnderAvgPointsForTopXOnUserVisit < average &&
        rules.AllowScoresUnderAvgIncrementPointsForTopX) {
        return rules.ScoreUnderAvgPointsForTopXOnUserVisit;
    }
    return average;
}

// Gives the percentage by which a group's times differ from the statistics: the base less a fixed
// amount for each group. With a base of 30, top competitors get 29 and bottom challengers 21. On
// steps where the group rules do not hold, every group gets a flat 9 and the base is ignored.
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

// Moves the picked rows of one group on by one level each and adds a time derived from the
// statistics for that level. S counts the levels done and SS gathers the times.
void LeaguesService::UpdateLiveOpsScoresForPerformanceGroup(
    PerformanceGroup performanceGroup, LeagueInstance& currentLeagueInstance, DateTime currentDateTimeUTC,
    int scoreBasePercentageDeviaton, const StatisticsScore& statisticsScore,
    bool overWritePerformanceMultiplier, int maxLBPosition, Decimal /*externalMultiplier*/, int usersToPick) {
    // Draws the direction of the deviation: 1 with weight 65 and -1 with weight 35, so slower than
    // the statistics is the more frequent case. The draw is made per row, but only if the caller
    // does not override it; during a play the direction stays 1.
    Helper::WeightedRandom<int> picker;
    picker.AddEntry(1, 65);
    picker.AddEntry(-1, 35);
    int direction = 1;
    const auto& rules = Perf(currentLeagueInstance);
    const int p = GetPerformanceGroupScorePercentageDeviation(performanceGroup, currentLeagueInstance,
                                                              scoreBasePercentageDeviaton, false);
    int count = usersToPick;
    if (usersToPick == -1) {
        count = performanceGroup == PerformanceGroup::None ? rules.UsersToUpdateFromNoneGroup
                                                           : rules.UsersToUpdateFromRelevantGroups;
    }
    // The stamp is the current counter, not the next one as in the pyramid leagues.
    // SeparateEqualFirstLevelTimes compares with the same counter to find the rows moved in this
    // step.
    const int step = Status(currentLeagueInstance).LastNonPlayingStepProcessed;
    for (const auto& row :
         currentLeagueInstance.PickRandomUsersFromPerformanceGroup(performanceGroup, count, maxLBPosition)) {
        // Opponents that have finished the challenge stop.
        if (row->S >= rules.MinTopXGames) {
            // The row still uses up its place among the picks; no other row is taken instead.
            continue;
        }
        if (!overWritePerformanceMultiplier) {
            direction = picker.GetRandom();
        }
        const long long e = static_cast<long long>(direction) * p;
        // Raised before the lookup, so the statistics are read for the level just finished: a row
        // going from 0 to 1 reads the first entry.
        AddTo(row->S, 1);
        const int t = GetPointsInStatsInterval(row->S, row->S + 1, statisticsScore);
        const int r = rdnSource->Next(1, row->S == 1 ? 11 : 6);
        // For a statistic of 120, a deviation of 29 and r = 3, direction 1 adds 120 + 34 - 3 = 151
        // and direction -1 adds 120 - 34 + 3 = 89. The random part thus pulls back towards the
        // statistic in both cases and keeps rows of the same group from getting identical times.
        AddTo(row->SS, t + Times(e, t) / 100 - direction * r);
        row->LSUdt = currentDateTimeUTC;
        row->LSUs = step;
    }
}

// Wraps VisitLiveOps in a task. A userPlayedLevel above 0 tells it that the visit belongs to a
// play.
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

// Follows the same scheme as Visit, but with times in place of points and an extra pass that
// separates equal times in the early steps.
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
    if (due <= 0) {
        return instance;
    }
    // The play moves opponents itself, so one due step is only counted. If it was the only one,
    // the board is left in its present order, and the play orders it afterwards.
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
        if (status.LastNonPlayingStepProcessed > status.MaxNonPlayingSteps / 5) {
            move(PerformanceGroup::UserGroup);
        }
        for (const auto group : MovingGroups) {
            move(group);
        }
        move(PerformanceGroup::None);
        // Runs for counter values 0 to 7. It has to come before the counter is raised, because it
        // recognises new rows by a stamp equal to the counter.
        if (status.LastNonPlayingStepProcessed <= 7) {
            SeparateEqualFirstLevelTimes(*instance);
        }
        ++status.LastNonPlayingStepProcessed;
    }
    instance->OrderLeaderboard();
    return instance;
}

// Breaks ties among opponents who have finished exactly one level by adding time to rows moved in
// the current step. Rows from earlier steps keep their time, and the row marked as the real player
// is left out.
void LeaguesService::SeparateEqualFirstLevelTimes(LeagueInstance& instance) {
    const int step = Status(instance).LastNonPlayingStepProcessed;
    std::vector<RowPtr> rows;
    for (const auto& row : instance.Users) {
        if (row && row->S == 1 && row->Gpt != GamePlayerType::User) {
            rows.push_back(row);
        }
    }
    // Sorts by time and puts the most recently stamped row first among equals. The loop can
    // therefore test just the first row of a tied pair: if that one is not from this step, no row
    // tied behind it can be either.
    const auto before = [](const RowPtr& a, const RowPtr& b) {
        return a->SS != b->SS ? a->SS < b->SS : a->LSUs > b->LSUs;
    };
    std::stable_sort(rows.begin(), rows.end(), before);
    for (std::size_t i = 0; i + 1 < rows.size();) {
        auto& row = *rows[i];
        if (row.SS == rows[i + 1]->SS && row.LSUs == step) {
            // A quarter of the time, so 80 gives an upper bound of 20. Below 20 a quarter could
            // fall to 4 or less and leave no range above the lower bound of 4, so 10 is used
            // there.
            const int upper = row.SS >= 20 ? row.SS / 4 : 10;
            AddTo(row.SS, rdnSource->Next(4, upper));
            // The list stays sorted but for this row, whose time only grew: moving it past the rows now
            // before it gives the order a stable re-sort would.
            const auto first = rows.begin() + static_cast<std::ptrdiff_t>(i);
            std::rotate(first, first + 1, std::lower_bound(first + 1, rows.end(), *first, before));
        } else {
            // The index moves on only when nothing was changed. After a change another row may
            // stand at this index, and it has to be compared with its neighbour as well.
            ++i;
        }
    }
}

Task<LeagueInstancePtr> LeaguesService::UserPlayedLiveOps(
    const Models::User& user, LeagueInstancePtr currentLeagueInstance, const StatisticsScore& statisticsScore,
    int levelCompleted, int levelCompletedScore, DateTime currentDateTimeUTC, Decimal externalMultiplier) {
    return Run([&] {
        auto instance = currentLeagueInstance;
        if (!instance) {
            throw ::Platform::ArgumentNullException("currentLeagueInstance");
        }
        if (currentDateTimeUTC >= instance->EndDate) {
            return instance;
        }
        // Remembered before the visit reorders the board; it limits which rows may answer this
        // play.
        const int before = PlayerPosition(*instance, user);
        // A play always stands for one due step, also for a level number below 1.
        instance =
            VisitLiveOps(user, instance, statisticsScore, currentDateTimeUTC, std::max(levelCompleted, 1));
        // Fetched after the visit, so the stamp below carries the counter as the visit left it.
        // Live-op plays add one finished level to S and the achieved result to SS, matching how
        // opponents advance.
        auto player = PlayerRow(*instance, user);
        AddTo(player->S, 1);
        AddTo(player->SS, levelCompletedScore);
        AddTo(player->Gp, 1);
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

// Lets opponents answer a live-op play. The override is true in all these calls, which fixes the
// direction at 1, so the deviation is added and not subtracted.
void LeaguesService::GetLeaderboardOpponentsScoreOnUserPlayedLiveOps(
    LeagueInstance& currentLeagueInstance, const StatisticsScore& statisticsScore, int levelCompleted,
    int /*levelCompletedScore*/, int scoreBasePercentageDeviaton, int possitionBeforePlaying,
    DateTime currentDateTimeUTC, Decimal externalMultiplier) {
    const auto& rules = Perf(currentLeagueInstance);
    // Decided by the level just completed, not by the player's game count as in the pyramid
    // leagues. Near the end the groups still move, but with one row each.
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

// Builds the list of ids and scores that the live-op methods index by level. Its order is
// therefore essential: the first entry is the score for level 1.
Task<StatisticsScore> LeaguesService::GetRelevantScoreForLiveOps(
    const std::vector<Models::ZIB::ZIBPuzzleStatistics>& puzzeleStatistics,
    const std::optional<std::vector<std::string>>& puzzeleIds, const std::string& statsProperty) {
    return Run([&] {
        // Holds pointers into the caller's vector, which is fine because the body finishes before
        // this method returns.
        std::vector<std::pair<long long, const Models::ZIB::ZIBPuzzleStatistics*>> kept;
        for (const auto& statistic : puzzeleStatistics) {
            long long position = 0;
            // With a list of ids, only statistics named in it are kept, and they take its order; a
            // list that is present but empty keeps nothing. Without a list all of them stay, and
            // since every position is then 0, the stable sort leaves their order alone.
            if (puzzeleIds) {
                const auto found = std::find(puzzeleIds->begin(), puzzeleIds->end(), statistic.Id);
                if (found == puzzeleIds->end()) {
                    continue;
                }
                position = found - puzzeleIds->begin();
            }
            kept.emplace_back(position, &statistic);
        }
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        StatisticsScore result;
        result.reserve(kept.size());
        for (const auto& [position, statistic] : kept) {
            // Any name other than the three tested here, including a misspelt one, selects the
            // recommended value.
            const int value = statsProperty == "Avg"        ? statistic->Avg
                              : statsProperty == "Median"   ? statistic->Median
                              : statsProperty == "Internal" ? statistic->Internal
                                                            : statistic->Recommended;
            result.emplace_back(statistic->Id, value);
        }
        return result;
    });
}

// Returns the first puzzle id of each level, in the order of the definition's list filter. No such
// filter, or a count that does not match the list, gives nullopt, which GetRelevantScoreForLiveOps
// takes to mean no filtering at all.
Task<std::optional<std::vector<std::string>>> LeaguesService::GetPuzzleIdsFromLevelsInOrderForLiveOps(
    const std::vector<std::shared_ptr<Models::ZIB::ZIBLevelSettings>>& levelSettingsLiveOps,
    const LeagueDefinition& leagueDefinition) {
    return Run([&]() -> std::optional<std::vector<std::string>> {
        // Only the first filter with this condition counts; any further ones are ignored.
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
            // A level that is not in the list gets -1 and sorts to the front. It still adds its
            // puzzle, so next to a complete set of listed levels it makes the count too high and
            // the result nullopt.
            levels.emplace_back(found == listed.end() ? -1 : found - listed.begin(), level);
        }
        std::stable_sort(levels.begin(), levels.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> ids;
        for (const auto& [position, level] : levels) {
            if (!level->ZIBPuzzlesSettings || level->ZIBPuzzlesSettings->empty()) {
                throw ::Platform::InvalidOperationException("Level " + level->Id + " has no puzzle");
            }
            const auto& first = level->ZIBPuzzlesSettings->front();
            // A null first entry becomes an empty id, which is then dropped as blank. A level with
            // no puzzles at all is treated more strictly and throws above.
            std::string id = first ? first->Id : std::string();
            if (!IsBlank(id)) {
                ids.push_back(std::move(id));
            }
        }
        // The caller reads the ids by position, so one missing or extra entry would shift every
        // later level; no list is returned in that case.
        if (ids.size() != listed.size()) {
            return std::nullopt;
        }
        return ids;
    });
}

} // namespace TGDataAccess::Services::Leagues
