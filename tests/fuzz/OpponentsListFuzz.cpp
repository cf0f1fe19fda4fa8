// The league's opponents list as the backend sends it: a JSON array of whole user records. It either reads or
// fails with a JSON error; what reads maps to leaderboard rows and writes back to a text that reads to the
// same values.
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/AutoMapperConfig.h"
#include "TGDataAccess/Models/User.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;
namespace M = TGDataAccess::Models;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<M::User> opponents;
    try {
        opponents = Platform::JsonSerializer::Deserialize<std::vector<M::User>>(text);
    } catch (const Platform::JsonException&) {
        return 0;
    } catch (...) {
        FailUnexpected("opponents list");
    }
    for (const auto& opponent : opponents) {
        const auto row =
            TGDataAccess::AutoMapperConfig::Mapper().Map<M::League::LeagueInstanceUser>(opponent);
        // The row's texts cannot be null: a null id or name arrives as "".
        Check(row.Id == opponent.Id.Value() && row.Un == opponent.UserName.Value(),
              "a row carries its opponent's id and name");
        try {
            (void)opponent.XPLevelPercentage();
        } catch (const std::exception&) {
            // Thresholds far apart overflow the decimal: an error, never a crash.
        }
    }
    try {
        const std::string written = Platform::JsonSerializer::Serialize(opponents);
        const auto again = Platform::JsonSerializer::Deserialize<std::vector<M::User>>(written);
        Check(Platform::JsonSerializer::Serialize(again) == written, "opponents list round-trips");
    } catch (const std::exception&) {
        // A value that reads but cannot be written again (a date out of range, an overflowing percentage) is
        // no crash.
    } catch (...) {
        FailUnexpected("opponents list");
    }
    return 0;
}
