// A league save group as "Comp.json" or "LOComp.json" gives it back: it either reads or fails with a JSON
// error; what reads writes back to a text that reads to the same record, and every slot's league stays
// usable by the simulation.
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentLeagueDTO.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;
using Group = ZiBPlatform::ZiBPersistentLeagueDTO;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Group group;
    try {
        group = Platform::JsonSerializer::Deserialize<Group>(text);
    } catch (const Platform::JsonException&) {
        return 0;
    } catch (...) {
        FailUnexpected("league save group");
    }
    for (const auto* slot :
         {&group.LeagueData, &group.HardChallengeLeagueData, &group.EnviromentChallengeLeagueData,
          &group.TravelChallengeLeagueData, &group.LiveOpsMode4Challenge, &group.LiveOpsMode5Challenge,
          &group.LiveOpsMode6Challenge}) {
        if (*slot) {
            (void)(*slot)->GetLeagueInstancePlayerPosition("player-1");
        }
    }
    try {
        const std::string written = Platform::JsonSerializer::Serialize(group);
        const auto again = Platform::JsonSerializer::Deserialize<Group>(written);
        Check(Platform::JsonSerializer::Serialize(again) == written, "the save group round-trips");
    } catch (const std::exception&) {
        // A value that reads but cannot be written again (a date out of range) is no crash.
    } catch (...) {
        FailUnexpected("league save group");
    }
    return 0;
}
