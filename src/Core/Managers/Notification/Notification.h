#pragma once

#include "Core/Managers/Notification/NotificationPayload.h"
#include "Platform/Runtime/Object.h"

namespace VIDazedize::Managers::Notification {

// One received notification, as it travels on the bus.
class Notification : public Platform::Object {
public:
    NotificationPayload Payload;
};

} // namespace VIDazedize::Managers::Notification
