// The league simulation's heavy paths: a week simulated in one go (a join, 168 one-hour steps in one visit,
// then 20 plays) on a standard 99-row league and on a 1,000-row one, and a live-op visit where many
// opponents tie on their first level's time.
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/GuidSource.h"
#include "Platform/Runtime/RandomSource.h"
#include "TGDataAccess/Services/Leagues/LeaguesService.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace M = TGDataAccess::Models;
namespace L = TGDataAccess::Models::League;
using Platform::DateTime;
using Platform::Decimal;
using Platform::TimeSpan;
using TGDataAccess::Services::Leagues::LeaguesService;

const DateTime Join(2025, 1, 13, 8, 0, 0, Platform::DateTimeKind::Utc); // Monday 00:00 in Los Angeles

TGDataAccess::Services::Leagues::ThemeList Themes() {
    TGDataAccess::Services::Leagues::ThemeList themes;
    for (int i = 0; i < 10; ++i) {
        auto theme = std::make_shared<M::Theme>();
        theme->Index = i;
        themes.push_back(theme);
    }
    return themes;
}

// Returned by value, so each caller starts with a new player at map level 30, whatever an earlier
// iteration did to its own copy.
M::User Player() {
    M::User user;
    user.Id = "player-1";
    user.MapLevel = 30;
    return user;
}

std::vector<M::User> Opponents(int count) {
    std::vector<M::User> users(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        users[static_cast<std::size_t>(i)].Id = "op-" + std::to_string(i);
        users[static_cast<std::size_t>(i)].Type = M::GamePlayerType::Fake;
    }
    return users;
}

void WeekSimulated(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    // Both sources are set globally. A fixed clock and sequential guids keep real time and random
    // ids out of the run, and the resets at the end keep them from reaching later benchmarks.
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(Join));
    Platform::GuidSource::SetCurrent(std::make_shared<Platform::SequentialGuidSource>());
    const auto themes = Themes();
    // The player takes one place, so 98 opponents fill a league of 99.
    const auto opponents = Opponents(rows - 1);
    // The league and the user change during an iteration, so both are made anew each time, and
    // that setup is part of the measured time.
    for (auto _ : state) {
        LeaguesService service;
        auto definition = std::make_shared<L::LeagueDefinition>();
        definition->Level = L::LeagueLevel::Silver;
        definition->DurationType = L::DurationType::Week;
        definition->InstanceMaxPlayers = rows;
        definition->PerformanceRules = std::make_shared<L::PerformanceRules>();
        definition->PerformanceRules->MinTopXGames = 40;
        auto user = Player();
        auto instance = service.InitLeague(user, opponents, themes, definition, Join, false).Result();
        // The visit and the plays all use the moment one minute before the 168 hours are over. The
        // single visit therefore covers the whole stretch since Join, and no time passes between
        // the plays.
        const auto end = Join + TimeSpan::FromHours(168);
        service.UserVisit(user, instance, end - TimeSpan::FromMinutes(1), false, Decimal(1)).Result();
        // The level passed in goes from 30 on the first play to 49 on the last.
        for (int play = 0; play < 20; ++play) {
            service
                .UserPlayed(user, instance, themes, user.MapLevel++, end - TimeSpan::FromMinutes(1),
                            Decimal(2))
                .Result();
        }
        benchmark::DoNotOptimize(instance->Users.front()->S);
    }
    Platform::GuidSource::Reset();
    Platform::ClockSource::Reset();
}
BENCHMARK(WeekSimulated)->Arg(99)->Arg(1000)->Unit(benchmark::kMillisecond);

// Every opponent starts the challenge with the same first-level time, so the tie separation runs long.
void LiveOpVisitWithEqualTimes(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Platform::GuidSource::SetCurrent(std::make_shared<Platform::SequentialGuidSource>());
    // Seeded outside the loop: the random sequence starts over at each call of this function, not
    // at each iteration.
    Platform::RandomSource::SetSeed(1);
    const std::vector<std::pair<std::string, int>> stats(10, {"p", 60});
    for (auto _ : state) {
        // The instance is rebuilt so that each visit starts with all rows tied at an SS of 60.
        // Creating up to 1,000 rows is kept out of the time.
        state.PauseTiming();
        LeaguesService service;
        auto instance = std::make_shared<L::LeagueInstance>();
        instance->LeagueDefinition = std::make_shared<L::LeagueDefinition>();
        instance->LeagueDefinition->Level = L::LeagueLevel::LiveOpsHardChallenge;
        instance->LeagueDefinition->PerformanceRules = std::make_shared<L::PerformanceRules>();
        instance->LeagueDefinition->PerformanceRules->MinTopXGames = 10;
        instance->LeagueDefinition->PerformanceRules->UsersToUpdateFromNoneGroup = 0;
        instance->StartDate = Join;
        instance->EndDate = Join + TimeSpan::FromHours(72);
        instance->ScoringStatus = std::make_shared<L::ScoringStatus>();
        // The same number as the hours between StartDate and EndDate.
        instance->ScoringStatus->MaxNonPlayingSteps = 72;
        instance->ScoringStatus->AvgIncrementPointsForTopX = 30;
        for (int i = 0; i < rows; ++i) {
            auto row = std::make_shared<L::LeagueInstanceUser>();
            row->Id = "op-" + std::to_string(i);
            row->S = 1;
            row->SS = 60;
            instance->Users.push_back(row);
        }
        state.ResumeTiming();
        // The visit comes one hour into the 72. The temporary from Player() lives until the end of
        // this statement, so Result is taken within it. Its id matches none of the rows.
        service.UserVisitLiveOps(Player(), instance, stats, Join + TimeSpan::FromHours(1), 0, Decimal(1))
            .Result();
        benchmark::DoNotOptimize(instance->Users.front()->SS);
    }
    Platform::GuidSource::Reset();
    Platform::RandomSource::Reset();
}
BENCHMARK(LiveOpVisitWithEqualTimes)->Arg(99)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
