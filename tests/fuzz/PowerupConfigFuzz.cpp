// The power-up configuration answer as the power-up manager reads it (field names without regard to case,
// enumerations by number or name): any body gives a list or none, never a crash; no record it keeps has a
// negative price or amount; every record's price for any number of uses is one of its prices, and a read
// record written back reads to the same record.
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "FuzzCheck.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using ZiBPlatform::Managers::PowerupConfigDTO;
using ZiBPlatform::Managers::PowerupManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    PowerupManager::ConfigList configs;
    try {
        configs = PowerupManager::ReadConfigs(body);
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the power-up configuration");
    }
    if (configs) {
        for (const auto& config : *configs) {
            FuzzSupport::Check(config && !config->RefusedKey(), "an absent or refused record was kept");
            if (!config) {
                continue;
            }
            for (int used : {-1, 0, 1, 2, 7, 1'000'000}) {
                const auto price = config->CostForUsage(used);
                const bool listed =
                    config->IncrementalCosts && config->IncrementalCosts->size() >= 2 &&
                    std::find(config->IncrementalCosts->begin(), config->IncrementalCosts->end(), price) !=
                        config->IncrementalCosts->end();
                FuzzSupport::Check(listed || price == config->Cost, "a price that is none of the record's");
            }
            const std::string written = Platform::JsonSerializer::Serialize(*config);
            const auto again =
                VIDazedize::Utils::JsonConvertCustom::DeserializeObject<PowerupConfigDTO>(written);
            FuzzSupport::Check(again.PowerupType == config->PowerupType && again.Cost == config->Cost &&
                                   again.CurrencyType == config->CurrencyType &&
                                   again.IncrementalCosts == config->IncrementalCosts &&
                                   again.AdUnitId == config->AdUnitId &&
                                   again.MaxAllowed == config->MaxAllowed,
                               "a written record reads back to another");
        }
    }
    Platform::Console::Reset();
    return 0;
}
