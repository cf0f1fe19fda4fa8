/*
 * Works out how far a player has come through the current XP level, and holds the remaining
 * out-of-line parts of the user records.
 */
#include "TGDataAccess/Models/User.h"

namespace TGDataAccess::Models {

UserForm::UserForm() {
    // Sets aside capacity only; Form still starts with no elements.
    Form.reserve(10);
}

JSON_DEFINE_COPIES(User)

::Platform::Decimal User::XPLevelPercentage() const {
    // Equal thresholds make the span zero, which the division below could not take.
    if (PreviousLevelUpperXPThreshold == CurrentLevelUpperXPThreshold) {
        return ::Platform::Decimal::Zero;
    }
    // 64-bit differences that wrap, as the backend's unchecked arithmetic does, rather than overflow.
    const auto difference = [](std::int64_t a, std::int64_t b) {
        return static_cast<long long>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
    };
    const ::Platform::Decimal gained(difference(ExperiencePoints, PreviousLevelUpperXPThreshold));
    const ::Platform::Decimal span(difference(CurrentLevelUpperXPThreshold, PreviousLevelUpperXPThreshold));
    // Multiplying before dividing keeps precision. With thresholds 0 and 21 and 5 points, 500 / 21
    // = 23.8095... becomes 23.81. Nothing clamps the result: 42 points would give 200.
    return ::Platform::Decimal::Round(gained * ::Platform::Decimal(100) / span, 2,
                                      ::Platform::MidpointRounding::AwayFromZero);
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(PlayerSkillPoints)
JSON_DEFINE(GameRoomHistoryDto)
JSON_DEFINE(UserMatchmaking)
JSON_DEFINE(RookieStatus)
JSON_DEFINE(UserAccessInfo)
JSON_DEFINE(UserTrackedLastActions)
JSON_DEFINE(UserForm)
JSON_DEFINE(UserAppStartupFlags)
JSON_DEFINE(UserTrackingIdentifiers)
JSON_DEFINE(User)

} // namespace TGDataAccess::Models
