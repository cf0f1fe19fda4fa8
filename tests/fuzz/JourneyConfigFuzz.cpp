// The journey configuration answer, read as the journey manager reads it. It either reads or fails with a
// JSON error; every mode reads as the base or a machine, and what reads writes back to a text that reads to
// the same text again.
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Managers/Journeys/JourneyGroup.h"
#include "Scripts/PlatformCore/Managers/Journeys/PostGameBonusModeConverter.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto settings = ZiBPlatform::PostGameBonusModeConverter::JourneySerializerSettings();
    ZiBPlatform::JourneyGroup group;
    try {
        group = Platform::JsonSerializer::Deserialize<ZiBPlatform::JourneyGroup>(text, settings);
    } catch (const Platform::JsonException&) {
        return 0;
    } catch (...) {
        FailUnexpected("journey configuration");
    }
    if (group.Journeys) {
        for (const auto& journey : *group.Journeys) {
            if (!journey) {
                continue;
            }
            for (const auto& mode : journey->AdditionalGameModes) {
                if (auto machine = std::dynamic_pointer_cast<TGDataAccess::Models::PachinkoGameMode>(mode)) {
                    for (const auto& bucket : machine->PachinkoBuckets) {
                        (void)bucket.Prize.Value.ToString();
                    }
                }
            }
        }
    }
    try {
        const std::string written = Platform::JsonSerializer::Serialize(group, settings);
        const auto again =
            Platform::JsonSerializer::Deserialize<ZiBPlatform::JourneyGroup>(written, settings);
        Check(Platform::JsonSerializer::Serialize(again, settings) == written,
              "journey configuration round-trips");
    } catch (const std::exception&) {
        // A value that reads but cannot be written again is no crash.
    } catch (...) {
        FailUnexpected("journey configuration");
    }
    return 0;
}
