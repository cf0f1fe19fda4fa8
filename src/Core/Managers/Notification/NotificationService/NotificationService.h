#pragma once

#include "Core/Managers/Notification/Notification.h"
#include "Platform/Runtime/Args.h"

#include <functional>
#include <memory>
#include <string>

namespace VIDazedize::Managers::Notification {

// The base of the push and the local notification services that the notification manager owns. Main
// thread only: a service moves what its SDK delivers elsewhere to the main thread before calling back.
class NotificationService {
public:
    using OpenedCallback = std::function<void(const std::shared_ptr<Notification>&)>;
    using PermissionCallback = std::function<void(bool granted)>;
    using SubscriptionCallback = std::function<void(const std::string& subscriptionId)>;

    virtual ~NotificationService() = default;

    virtual bool GetHasRequestedNotificationPermission() = 0;
    virtual void RequestIOSPermission(int timeoutMs) = 0;
    virtual void AssignEventListeners(OpenedCallback opened, PermissionCallback permission,
                                      SubscriptionCallback subscription) = 0;
    virtual void ScheduleLocalNotifications() {}
    virtual void RemoveEventListeners() {}
    virtual bool IsFirstTimeRequestingPermission() = 0;
    virtual void RegisterCustomId(const Platform::ArgsPtr& /*args*/) {}
    virtual void AddUserNameTag(const Platform::ArgsPtr& /*args*/) {}
    virtual void AddUserLevelTag(const Platform::ArgsPtr& /*args*/) {}
    virtual void ScheduleCustomNotification(const Platform::ArgsPtr& /*args*/) {}
    virtual void RemoveCustomNotification(const Platform::ArgsPtr& /*args*/) {}

protected:
    OpenedCallback _onNotificationOpened;
    PermissionCallback _onIOSPermissionResponse;
    SubscriptionCallback _onSubscription;
};

} // namespace VIDazedize::Managers::Notification
