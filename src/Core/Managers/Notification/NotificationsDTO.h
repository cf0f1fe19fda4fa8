#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"

#include <cstdint>
#include <limits>

namespace VIDazedize::Managers::Notification {

// Where the push-notification permission prompt stands, and when it was last shown.
class NotificationsDTO {
public:
    enum class NotificationStatus : int {
        Pending = 0,
        Declined = 1,
        Accepted = 2,
    };
    JSON_ENUM_IN_CLASS(NotificationStatus, Pending, Declined, Accepted)

    NotificationStatus Status = NotificationStatus::Pending;
    bool ND = false;
    int LCL = std::numeric_limits<int>::min();             // level when the prompt was last shown
    std::int64_t LCS = 0;                                  // session count then
    Platform::DateTime LCD = Platform::DateTime::MinValue; // UTC date then

    JSON_FIELDS(NotificationsDTO, Status, ND, LCL, LCS, LCD)
};

} // namespace VIDazedize::Managers::Notification
