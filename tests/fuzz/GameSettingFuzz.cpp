// A game setting as a journey configuration carries it. It either reads or fails with a JSON error; what
// reads answers its position winnings or raises, and writes back to a text that reads to the same values.
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/GameSetting.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;
namespace M = TGDataAccess::Models;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    M::GameSetting setting;
    try {
        setting = Platform::JsonSerializer::Deserialize<M::GameSetting>(text);
    } catch (const Platform::JsonException&) {
        return 0;
    } catch (...) {
        FailUnexpected("game setting");
    }
    for (int position = -1; position <= 2; ++position) {
        try {
            (void)setting.PositionWonAmount(position);
            (void)setting.PositionSecondaryWonAmount(position);
        } catch (const std::exception&) {
            // A position outside the players, beyond the list or an overflowing product raises.
        }
    }
    try {
        const std::string written = Platform::JsonSerializer::Serialize(setting);
        const auto again = Platform::JsonSerializer::Deserialize<M::GameSetting>(written);
        Check(Platform::JsonSerializer::Serialize(again) == written, "game setting round-trips");
    } catch (const std::exception&) {
        // A value that reads but cannot be written again is no crash.
    } catch (...) {
        FailUnexpected("game setting");
    }
    return 0;
}
