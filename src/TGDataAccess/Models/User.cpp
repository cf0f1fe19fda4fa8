#include "TGDataAccess/Models/User.h"

namespace TGDataAccess::Models {

UserForm::UserForm() {
    Form.reserve(10);
}

::Platform::Decimal User::XPLevelPercentage() const {
    if (PreviousLevelUpperXPThreshold == CurrentLevelUpperXPThreshold) {
        return ::Platform::Decimal::Zero;
    }
    const ::Platform::Decimal gained(
        static_cast<long long>(ExperiencePoints - PreviousLevelUpperXPThreshold));
    const ::Platform::Decimal span(
        static_cast<long long>(CurrentLevelUpperXPThreshold - PreviousLevelUpperXPThreshold));
    return ::Platform::Decimal::Round(gained * ::Platform::Decimal(100) / span, 2,
                                      ::Platform::MidpointRounding::AwayFromZero);
}

} // namespace TGDataAccess::Models
