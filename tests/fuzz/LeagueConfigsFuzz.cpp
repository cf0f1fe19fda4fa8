// The league configurations as the backend sends them: a JSON array of definitions. Reading either fails
// (no list) or keeps only definitions that can run; what is kept answers its level ids and name, and a
// weekly set-up from it never crashes.
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Runtime/GuidSource.h"
#include "Scripts/PlatformCore/Managers/League/LeaguesManager.h"
#include "TGDataAccess/Services/Leagues/LeaguesService.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;
namespace M = TGDataAccess::Models;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)FuzzSupport::Loop();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<ZiBPlatform::Managers::LeaguesManager::DefinitionList> read;
    try {
        read = ZiBPlatform::Managers::LeaguesManager::ReadConfigs(text);
    } catch (...) {
        FailUnexpected("league configurations");
    }
    if (!read) {
        return 0;
    }
    Platform::GuidSource::SetCurrent(std::make_shared<Platform::SequentialGuidSource>());
    TGDataAccess::Services::Leagues::LeaguesService service(std::make_unique<Platform::Random>(1));
    for (const auto& definition : *read) {
        Check(definition != nullptr, "no empty definition is kept");
        Check(definition->InstanceMaxPlayers >= 2, "a kept definition has room for an opponent");
        Check(definition->InstanceMaxPlayers <=
                  TGDataAccess::Services::Leagues::LeaguesService::MaxInstancePlayers,
              "a kept definition is within the size limit");
        (void)definition->LevelName();
        const auto ids = definition->GetEligibleGamesIdsList();
        Check(definition->GetMaxNumberOfGames() == (ids ? static_cast<int>(ids->size()) : 0),
              "the game count is the id count");
        if (definition->InstanceMaxPlayers > 200 ||
            definition->DurationType != M::League::DurationType::CustomMinutes ||
            definition->DurationMinutes > 24 * 60 || definition->DurationMinutes < 0) {
            continue;
        }
        try {
            M::User player;
            player.Id = "player-1";
            std::vector<M::User> opponents(static_cast<size_t>(definition->InstanceMaxPlayers - 1));
            (void)service.InitLeague(player, opponents, {}, definition,
                                     Platform::DateTime(2025, 1, 15, 20, 0, 0, Platform::DateTimeKind::Utc),
                                     false);
        } catch (const std::exception&) {
            // A set-up the rules cannot make fails as an error, never a crash.
        } catch (...) {
            FailUnexpected("league set-up");
        }
    }
    Platform::GuidSource::Reset();
    return 0;
}
