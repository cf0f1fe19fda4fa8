#pragma once

#include "Core/Managers/Notification/LocalNotificationSetting.h"
#include "Core/Managers/Notification/NotificationService/NotificationService.h"
#include "Core/Settings/LocalNotificationsSettingsBase.h"
#include "Platform/Sdk/LocalNotifications.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Notification {

// Schedules the game's local notifications by name from the texts the backend sends, and reports the
// opened ones. Scheduling a name again, or removing it, cancels the one scheduled under that name before.
// Main thread only; the texts and the intent data are read on the thread pool.
class LocalNotificationsService : public NotificationService,
                                  public std::enable_shared_from_this<LocalNotificationsService> {
public:
    static constexpr const char* ChannelId = "default_channel";

    // Checks the launch intent: call Start right after making it.
    explicit LocalNotificationsService(std::shared_ptr<Settings::LocalNotificationsSettingsBase> settings);
    ~LocalNotificationsService() override;
    // The launch check (needs the object shared).
    void Start();

    std::string LocalNotificationCompleteEndpoint() const;

    void AssignEventListeners(OpenedCallback opened, PermissionCallback permission,
                              SubscriptionCallback subscription) override;
    bool IsFirstTimeRequestingPermission() override { return true; }
    bool GetHasRequestedNotificationPermission() override { return false; }
    void RequestIOSPermission(int /*timeoutMs*/) override {}
    void RemoveEventListeners() override;
    // Cancels every scheduled notification, then fetches the texts.
    void RemoveLocalScheduledNotifications();
    void ScheduleCustomNotification(const Platform::ArgsPtr& args) override;
    void RemoveCustomNotification(const Platform::ArgsPtr& args) override;
    void OnApplicationFocusChanged(bool hasFocus);

    // "{0}" in `text` replaced by `argument` when it is not empty; nothing else of the text is read.
    static std::string FormatText(const std::string& text, const std::string& argument);
    // The first text of that name, or none.
    const LocalNotificationSetting* FindSetting(const std::string& name) const;
    bool HasTexts() const noexcept { return _localNotificationSettings.has_value(); }
    // For the texts route's reader (and its fuzz target): none when the body is not a list of texts.
    static std::optional<std::vector<LocalNotificationSetting>> ParseTexts(const std::string& body);
    static void ResetLastOpenedForTests();

private:
    void FetchTexts();
    static Platform::Task<> ReadTexts(std::weak_ptr<LocalNotificationsService> weakSelf, std::string body);
    void Schedule(const std::string& name, Platform::DateTime fireTime, const std::string& argument);
    void HandleOpened(const Platform::LocalNotificationIntent& intent, bool launched);
    static Platform::Task<> ReportOpened(std::weak_ptr<LocalNotificationsService> weakSelf,
                                         Platform::LocalNotificationIntent intent, bool launched);

    std::shared_ptr<Settings::LocalNotificationsSettingsBase> _settings;
    std::optional<std::vector<LocalNotificationSetting>> _localNotificationSettings;
    // What each name has scheduled, so a reschedule or a removal replaces it.
    std::map<std::string, int> _scheduledIds;
    Platform::CancellationTokenSource _life;
    static int _lastNotificationD;
};

} // namespace VIDazedize::Managers::Notification
