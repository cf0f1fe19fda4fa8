/*
 * Prices the next use of a power-up and finds the first negative price or amount that rules a
 * record out.
 */
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"

#include <algorithm>

namespace ZiBPlatform::Managers {

Platform::Decimal PowerupConfigDTO::CostForUsage(int usedSoFar) const {
    if (!IncrementalCosts || IncrementalCosts->size() < 2) {
        return Cost;
    }
    const int last = static_cast<int>(IncrementalCosts->size()) - 1;
    // With prices 10, 20 and 30, no earlier use gives 10 and two give 30; seven are clamped to
    // index 2 and also give 30.
    return (*IncrementalCosts)[static_cast<std::size_t>(std::clamp(usedSoFar, 0, last))];
}

std::optional<std::string_view> PowerupConfigDTO::RefusedKey() const {
    const Platform::Decimal zero;
    if (Cost < zero) {
        return "Cost";
    }
    if (IncrementalCosts && std::any_of(IncrementalCosts->begin(), IncrementalCosts->end(),
                                        [&zero](const Platform::Decimal& cost) { return cost < zero; })) {
        return "IncrementalCosts";
    }
    if (PowerupValue < 0) {
        return "PowerupValue";
    }
    return std::nullopt;
}

} // namespace ZiBPlatform::Managers
