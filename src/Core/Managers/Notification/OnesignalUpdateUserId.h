#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace VIDazedize::Managers::Notification {

// The body of the push-id upload.
struct OnesignalUpdateUserId {
    std::string OneSignalId;

    JSON_FIELDS(OnesignalUpdateUserId, OneSignalId)
};

} // namespace VIDazedize::Managers::Notification
