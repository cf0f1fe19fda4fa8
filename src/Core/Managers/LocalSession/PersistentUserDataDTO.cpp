#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"

namespace VIDazedize::Managers::LocalSession {

bool PersistentUserDataDTO::IsDayX(int day) const {
    if (day < 0 || CRDate == Platform::DateTime::MinValue) {
        return false;
    }
    const double hours = (Platform::DateTime::UtcNow() - CRDate).TotalHours();
    // In floating point: 24 x day + 24 overflows an int for very large days.
    return hours <= 24.0 * day + 24.0;
}

} // namespace VIDazedize::Managers::LocalSession
