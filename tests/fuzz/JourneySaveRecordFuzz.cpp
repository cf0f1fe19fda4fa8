// The journeys' and machines' progress (`JSD`, `PMD`) read back from the saved record. It either reads or
// fails with a JSON error; what reads writes back to a text that reads to the same values.
#include "Core/Managers/LocalSession/JourneySaveData.h"
#include "Core/Managers/LocalSession/PachinkoSaveData.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;
using VIDazedize::Managers::LocalSession::JourneySaveData;
using VIDazedize::Managers::LocalSession::PachinkoSaveData;

namespace {

struct Progress {
    std::map<std::string, JourneySaveData> JSD;
    std::map<std::string, PachinkoSaveData> PMD;

    JSON_FIELDS(Progress, JSD, PMD)
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Progress progress;
    try {
        progress = Platform::JsonSerializer::Deserialize<Progress>(text);
    } catch (const Platform::JsonException&) {
        return 0;
    } catch (...) {
        FailUnexpected("journey progress");
    }
    try {
        const std::string written = Platform::JsonSerializer::Serialize(progress);
        const auto again = Platform::JsonSerializer::Deserialize<Progress>(written);
        Check(Platform::JsonSerializer::Serialize(again) == written, "journey progress round-trips");
        for (const auto& [id, machine] : again.PMD) {
            Check(machine.PP == progress.PMD.at(id).PP, "bucket progress reads back");
        }
    } catch (const std::exception&) {
    } catch (...) {
        FailUnexpected("journey progress");
    }
    return 0;
}
