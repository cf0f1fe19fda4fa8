#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"

#include <algorithm>

namespace ZiBPlatform::Managers {

Platform::Decimal PowerupConfigDTO::CostForUsage(int usedSoFar) const {
    if (!IncrementalCosts || IncrementalCosts->size() < 2) {
        return Cost;
    }
    const int last = static_cast<int>(IncrementalCosts->size()) - 1;
    return (*IncrementalCosts)[static_cast<std::size_t>(std::clamp(usedSoFar, 0, last))];
}

} // namespace ZiBPlatform::Managers
