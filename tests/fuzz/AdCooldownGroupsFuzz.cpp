// The cooldown groups setting: whatever the text, the read gives the groups or a standard exception.
#include "Core/Managers/AdCooldownManager/AdCooldownsDTO.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VIDazedize::Managers::AdCooldown::AdCooldownsDTO;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto groups = Platform::JsonSerializer::Deserialize<AdCooldownsDTO>(text);
        for (const auto& group : groups.AdCooldowns) {
            if (group && group->GroupPlacements) {
                (void)group->GroupPlacements->size();
            }
        }
    } catch (const std::exception&) {
        // An unreadable setting: the manager runs without cooldowns.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the cooldown groups");
    }
    return 0;
}
