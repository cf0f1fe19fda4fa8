/*
 * Builds the inputs that the league tests share and fixes time and chance around each test. The
 * free functions return new objects on each call, so a test can change a user or a definition
 * without touching another's. The fixture installs a fixed clock, a seeded GUID source and a
 * seeded random source, then creates the service. Those sources belong to the whole process, which
 * is why teardown resets them.
 */
#pragma once

#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/GuidSource.h"
#include "Platform/Runtime/RandomSource.h"
#include "TGDataAccess/Services/Leagues/LeaguesService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace LeaguesTests {

namespace M = TGDataAccess::Models;
namespace L = TGDataAccess::Models::League;
using TGDataAccess::Services::Leagues::LeaguesService;
using TGDataAccess::Services::Leagues::ThemeList;

// Identifiers drawn from a seeded generator: shuffles look random and repeat from run to run.
class SeededGuidSource final : public Platform::GuidSource {
public:
    explicit SeededGuidSource(std::uint64_t seed) : _random(static_cast<std::int64_t>(seed)) {}
    Platform::Guid NewGuid() override {
        // The two draws are separate statements because C++ leaves the evaluation order of
        // function arguments open; drawn inside the call, a and b could trade places between
        // compilers. The 16 bytes of the GUID are then cut from a and b, low bits first.
        const std::uint64_t a = _random.NextUInt64();
        const std::uint64_t b = _random.NextUInt64();
        return Platform::Guid(static_cast<std::uint32_t>(a), static_cast<std::uint16_t>(a >> 32),
                              static_cast<std::uint16_t>(a >> 48), static_cast<std::uint8_t>(b),
                              static_cast<std::uint8_t>(b >> 8), static_cast<std::uint8_t>(b >> 16),
                              static_cast<std::uint8_t>(b >> 24), static_cast<std::uint8_t>(b >> 32),
                              static_cast<std::uint8_t>(b >> 40), static_cast<std::uint8_t>(b >> 48),
                              static_cast<std::uint8_t>(b >> 56));
    }

private:
    Platform::Random _random;
};

// Ten themes of ten levels with the default kinds: a theme's levels are worth 420 points by default.
inline ThemeList TenThemes() {
    ThemeList themes;
    for (int i = 0; i < 10; ++i) {
        auto theme = std::make_shared<M::Theme>();
        theme->Key = "theme" + std::to_string(i);
        theme->Index = i;
        themes.push_back(theme);
    }
    return themes;
}

inline M::User Player(int mapLevel = 4) {
    M::User user;
    // Tests look the player up by this id, and hand-made rows repeat it, so the two must stay
    // equal.
    user.Id = "player-1";
    user.UserName = "Me";
    user.MapLevel = mapLevel;
    user.Type = M::GamePlayerType::User;
    return user;
}

inline std::vector<M::User> Opponents(int count) {
    std::vector<M::User> users;
    for (int i = 0; i < count; ++i) {
        M::User user;
        // Ids run from op-0 to op-(count - 1). The prefix has three characters, which some tests
        // strip to get the number back.
        user.Id = "op-" + std::to_string(i);
        user.UserName = "Opponent " + std::to_string(i);
        user.Avatar = i % 7;
        user.Type = M::GamePlayerType::Fake;
        users.push_back(user);
    }
    return users;
}

// The default of 99 players is the 98 opponents that tests pass to InitLeague plus the player.
inline std::shared_ptr<L::LeagueDefinition> WeeklyDefinition(L::LeagueLevel level = L::LeagueLevel::Silver,
                                                             int players = 99) {
    auto definition = std::make_shared<L::LeagueDefinition>();
    definition->Id = "weekly";
    definition->Level = level;
    definition->DurationType = L::DurationType::Week;
    definition->InstanceMaxPlayers = players;
    definition->ScoringRules = std::make_shared<L::ScoringRules>();
    definition->PerformanceRules = std::make_shared<L::PerformanceRules>();
    definition->PerformanceRules->MinTopXGames = 40;
    return definition;
}

inline Platform::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0) {
    return Platform::DateTime(y, mo, d, h, mi, 0, Platform::DateTimeKind::Utc);
}

// The clock, GUID and random sources of the process, fixed for one test; the device sits far from Los
// Angeles.
class LeaguesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 20:00 UTC is noon on the same day in Los Angeles, while the device, at +14 hours,
        // already shows 10:00 on the 16th. A date wrongly taken from device time would therefore
        // be a different day.
        clock =
            std::make_shared<Platform::FixedClockSource>(Utc(2025, 1, 15, 20), Platform::TimeSpan(14, 0, 0));
        Platform::ClockSource::SetCurrent(clock);
        Platform::GuidSource::SetCurrent(std::make_shared<SeededGuidSource>(7));
        Platform::RandomSource::SetSeed(11);
        // Created last, after the three sources are in place, so that nothing it might read from
        // them comes from the real clock or an unseeded generator.
        service = std::make_unique<LeaguesService>();
    }
    void TearDown() override {
        Platform::ClockSource::Reset();
        Platform::GuidSource::Reset();
        Platform::RandomSource::Reset();
    }

    void SetNow(Platform::DateTime now) { clock->SetUtcNow(now); }

    std::shared_ptr<Platform::FixedClockSource> clock;
    std::unique_ptr<LeaguesService> service;
};

} // namespace LeaguesTests
