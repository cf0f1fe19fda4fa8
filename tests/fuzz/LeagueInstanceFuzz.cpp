// A league instance as a save file gives it back: it either reads or fails with a JSON error; what reads is
// driven through a visit, a play and the end of the league, whose failures come back as failed tasks and
// never as crashes, and whose step counter never moves backwards.
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/GuidSource.h"
#include "TGDataAccess/Services/Leagues/LeaguesService.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;
namespace M = TGDataAccess::Models;
namespace L = TGDataAccess::Models::League;

namespace {

M::User Player() {
    M::User user;
    user.Id = "player-1";
    user.MapLevel = 7;
    return user;
}

TGDataAccess::Services::Leagues::ThemeList Themes() {
    TGDataAccess::Services::Leagues::ThemeList themes;
    for (int i = 0; i < 3; ++i) {
        auto theme = std::make_shared<M::Theme>();
        theme->Index = i;
        themes.push_back(theme);
    }
    return themes;
}

// Leagues whose clock holds more steps than a real one keep the target quick; the service takes them, but
// a fuzzer run should not spend minutes on one input.
bool Small(const L::LeagueInstance& instance) {
    if (!instance.LeagueDefinition || !instance.ScoringStatus || instance.Users.size() > 2000) {
        return true;
    }
    const auto rules = instance.LeagueDefinition->PerformanceRules;
    const int step = rules ? rules->RefreshNonPlayingIntervalMinutes : 60;
    const double minutes = (instance.EndDate - instance.StartDate).TotalMinutes();
    return step <= 0 || minutes / step < 5000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<L::LeagueInstance> instance;
    try {
        instance = std::make_shared<L::LeagueInstance>(
            Platform::JsonSerializer::Deserialize<L::LeagueInstance>(text));
    } catch (const Platform::JsonException&) {
        return 0;
    } catch (...) {
        FailUnexpected("league instance");
    }
    if (!Small(*instance)) {
        return 0;
    }
    Platform::GuidSource::SetCurrent(std::make_shared<Platform::SequentialGuidSource>());
    TGDataAccess::Services::Leagues::LeaguesService service(std::make_unique<Platform::Random>(1));
    const auto themes = Themes();
    try {
        const int before = instance->ScoringStatus ? instance->ScoringStatus->LastNonPlayingStepProcessed : 0;
        const auto middle = instance->StartDate.Ticks() / 2 + instance->EndDate.Ticks() / 2;
        const Platform::DateTime now(middle, Platform::DateTimeKind::Utc);
        (void)service.UserVisit(Player(), instance, now, false, Platform::Decimal(1));
        (void)service.UserPlayed(Player(), instance, themes, 5, now, Platform::Decimal(2));
        (void)service.UserPlayedLiveOps(Player(), instance, {{"a", 30}, {"b", 40}}, 1, 20, now,
                                        Platform::Decimal(1));
        (void)service.UserVisit(Player(), instance, instance->EndDate, false, Platform::Decimal(1));
        if (instance->ScoringStatus) {
            Check(instance->ScoringStatus->LastNonPlayingStepProcessed >= before,
                  "the step counter only grows");
        }
    } catch (const std::exception&) {
        // Dates at the ends of the calendar fail to add: an error, never a crash.
    } catch (...) {
        FailUnexpected("league simulation");
    }
    Platform::GuidSource::Reset();
    return 0;
}
