#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/Notification/NotificationService/LocalNotificationsService.h"
#include "Core/Managers/Notification/NotificationService/NotificationService.h"
#include "Core/Settings/LocalNotificationsSettingsBase.h"
#include "Core/Settings/PushNotificationsSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Managers::Notification {

// Owns the game's notifications: when to ask the player to allow them and the prompt itself, the system
// permission through the push service, the answer in the saved record, the push id upload (only with a
// logged-in user: an id that arrives before the login goes up at the login), the push tags, pushes that
// arrive while the game runs (to the bus and the deep-link manager), and the local notifications by name.
// Main thread only.
class NotificationManager : public BaseManager {
public:
    static constexpr const char* _iOSPushNotificationPermissionKey = "iOSPushNotificationPermissionKey";

    int ErrorCode() const override { return ManagerErrorCodes::NotificationManager; }
    bool Dispose() override;

    static bool IOSPushNotificationPermission();
    static void SetIOSPushNotificationPermission(bool granted);
    // The bus request keys a push's data entries may name: none.
    static const std::vector<std::string_view>& PushDataRequestAllowList();

    // --- for tests
    const std::shared_ptr<NotificationService>& PushService() const noexcept {
        return _pushNotificationService;
    }
    const std::shared_ptr<LocalNotificationsService>& LocalService() const noexcept {
        return _localNotificationService;
    }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    Platform::Value ShouldShowNotificationPopup(const Platform::ArgsPtr& args);
    Platform::Value HasOpenNotifications(const Platform::ArgsPtr& args);
    Platform::Value ShowNotificationAgreementPopup(const Platform::ArgsPtr& args);
    void OnAllowPopup(const Platform::ArgsPtr& args);
    void OnCancelPopup(const Platform::ArgsPtr& args);
    void OnCreateLocalNotification(const Platform::ArgsPtr& args);
    void OnRemoveLocalNotification(const Platform::ArgsPtr& args);
    void OnUserLoginSuccess(const Platform::ArgsPtr& args);
    void OnChangeUserData(const Platform::ArgsPtr& args);
    void OnLevelCompleted(const Platform::ArgsPtr& args);
    void OnApplicationFocus(const Platform::ArgsPtr& args);

    void OnPermissionAnswer(bool granted);
    void OnNotificationOpened(const std::shared_ptr<Notification>& notification);
    void OnSubscription(const std::string& subscriptionId);
    void UploadPushId(const std::string& userId, const std::string& subscriptionId);
    void CompletePrompt(bool result);

    std::shared_ptr<Settings::LocalNotificationsSettingsBase> _localNotificationsSettings;
    std::shared_ptr<Settings::PushNotificationsSettingsBase> _pushNotificationSettings;
    std::shared_ptr<NotificationService> _pushNotificationService;
    std::shared_ptr<LocalNotificationsService> _localNotificationService;
    bool _notificationOpened = false;
    std::optional<Platform::TaskCompletionSource<bool>> _promptCompletionSource;
    // The subscription id waiting for a logged-in user.
    std::optional<std::string> _pendingSubscriptionId;
};

} // namespace VIDazedize::Managers::Notification
