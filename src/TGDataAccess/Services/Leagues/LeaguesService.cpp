// The league simulation's construction and set-up: a new instance with its dates, the leaderboard and its
// performance groups, the pyramid scoring status, and the level points and multipliers the set-up and the
// plays count with. The step clock, the play scoring and the live-op leagues have a file each beside it.
#include "TGDataAccess/Services/Leagues/LeaguesService.h"
#include "TGDataAccess/Services/Leagues/LeaguesServiceDetail.h"

namespace TGDataAccess::Services::Leagues {

using namespace ServiceDetail;

LeaguesService::LeaguesService()
    : rdnSource(std::make_unique<::Platform::Random>(
          static_cast<std::int64_t>(static_cast<std::int32_t>(::Platform::Guid::NewGuid().GetHashCode())))),
      _zoneLookup(&::Platform::TimeZone::FindById) {}

LeaguesService::LeaguesService(std::unique_ptr<::Platform::RandomSource> randomSource)
    : rdnSource(std::move(randomSource)), _zoneLookup(&::Platform::TimeZone::FindById) {}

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
    auto instance = std::make_shared<LeagueInstance>();
    instance->Id = ::Platform::Guid::NewGuid().ToString();
    instance->LeagueDefinition = std::move(definition);
    instance->Users = InitializeLeaderboard(user, otherPlayers, *instance);
    GetLeagueStartEndTimes(instance, currentDateTimeUTC, joinedFirstTime);
    return instance;
}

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
        instance->ScoringStatus =
            std::make_shared<ScoringStatus>(InitializePyramidScoringStatus(*instance, themes, user.MapLevel));
        if (level != LeagueLevel::None && level != LeagueLevel::Starter && level != LeagueLevel::Rookie) {
            instance = Visit(user, instance, currentDateTimeUTC, false, Decimal(1));
        }
        return instance;
    });
}

LeagueInstancePtr LeaguesService::GetLeagueStartEndTimes(LeagueInstancePtr leagueInstance,
                                                         DateTime currentDateTimeUTC, bool joinedFirstTime) {
    const auto& definition = *leagueInstance->LeagueDefinition;
    const auto utc = [](DateTime d) { return DateTime::SpecifyKind(d, DateTimeKind::Utc); };
    using Models::League::DurationType;
    switch (definition.DurationType) {
    case DurationType::CustomMinutes:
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
    const DateTime dayStart = zone->AtStartOfDay(today);
    if (definition.DurationType == DurationType::Week) {
        const int weekday =
            today.DayOfWeek() == ::Platform::DayOfWeek::Sunday ? 7 : static_cast<int>(today.DayOfWeek());
        const DateTime weekStart = dayStart + TimeSpan::FromHours(24.0 * (1 - weekday));
        leagueInstance->StartDate = utc(weekStart);
        leagueInstance->EndDate = utc(weekStart + TimeSpan::FromHours(24.0 * 7));
        if (joinedFirstTime && definition.Level == LeagueLevel::Bronze) {
            leagueInstance->StartDate = currentDateTimeUTC - TimeSpan::FromHours(3);
        }
    } else if (definition.DurationType == DurationType::Day) {
        leagueInstance->StartDate = utc(dayStart);
        leagueInstance->EndDate = utc(zone->AtStartOfDay(today.AddDays(1)));
    } else {
        const DateTime monthStart(today.Year(), today.Month(), 1);
        leagueInstance->StartDate = utc(zone->AtStartOfDay(monthStart));
        leagueInstance->EndDate = utc(zone->AtStartOfDay(monthStart.AddMonths(1)));
    }
    return leagueInstance;
}

std::vector<RowPtr> LeaguesService::InitializeLeaderboard(const Models::User& user,
                                                          const std::vector<Models::User>& otherPlayers,
                                                          const LeagueInstance& leagueInstance) {
    const auto& mapper = AutoMapperConfig::Mapper();
    const auto level = leagueInstance.LeagueDefinition->Level;
    auto player = std::make_shared<LeagueInstanceUser>(mapper.Map<LeagueInstanceUser>(user));
    player->Pg = PerformanceGroup::User;
    player->Ll = level;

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

std::vector<RowPtr> LeaguesService::AssignIntoPerformanceGroups(const LeagueInstance& leagueInstance,
                                                                std::vector<RowPtr> lbUsers) {
    const auto& rules = Perf(leagueInstance);
    const int players = leagueInstance.LeagueDefinition->InstanceMaxPlayers;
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
    for (; next < lbUsers.size(); ++next) {
        lbUsers[next]->Pg = PerformanceGroup::None;
        result.push_back(lbUsers[next]);
    }
    return result;
}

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
    status.AvgIncrementPointsForTopX =
        status.MaxNonPlayingSteps == 0 ? 0 : status.MinTopXPoints / status.MaxNonPlayingSteps;
    return status;
}

// ---------------------------------------------------------------------------------------------------------
// Level points

Decimal LeaguesService::GetLevelMultiplier(const ThemeList& themes, const ScoringRules& scoringRules,
                                           int level) {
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

int LeaguesService::GetUserPointsInLevelInterval(int fromLevel, int toLevel, const ThemeList& themes,
                                                 const ScoringRules& scoringRules) {
    if (fromLevel >= toLevel) {
        return 0;
    }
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
    return Decimal::Truncate(sum).ToInt32();
}

int LeaguesService::GetUserLevelScore(const ThemeList& themes, int levelCompleted,
                                      const ScoringRules& scoringRules, Decimal externalMultiplier) {
    const Decimal points(
        GetUserPointsInLevelInterval(levelCompleted, levelCompleted + 1, themes, scoringRules));
    return Decimal::Truncate(points * externalMultiplier).ToInt32();
}

int LeaguesService::RoundToNext(int value, int to) {
    if (to == 0) {
        return 0;
    }
    // rint rounds half to even in the default rounding mode. The quotient of two ints always fits 64 bits;
    // a multiple beyond the int range (RoundToNext(INT_MAX, 10)) steps back to the last one inside it.
    auto quotient = static_cast<long long>(std::rint(static_cast<double>(value) / static_cast<double>(to)));
    auto multiple = ::Platform::Checked::Convert<int>(quotient * to);
    if (!multiple) {
        quotient += quotient > 0 ? -1 : 1;
        multiple = ::Platform::Checked::Convert<int>(quotient * to);
    }
    return multiple.value_or(0);
}

} // namespace TGDataAccess::Services::Leagues
