#pragma once

#include "Platform/Runtime/Value.h"

#include <map>
#include <optional>
#include <string>

namespace VIDazedize::Managers::Notification {

// What one received notification carries. The push service fills every field; the local service only
// Title, Body and AdditionalData.
struct NotificationPayload {
    std::string ID;
    std::string Title;
    std::string Body;
    std::string Subtitle;
    std::string LaunchURL;
    // Absent when the notification carries no data.
    std::optional<std::map<std::string, Platform::Value>> AdditionalData;
    std::string ledColor;
};

} // namespace VIDazedize::Managers::Notification
