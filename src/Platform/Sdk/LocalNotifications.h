#pragma once

#include "Platform/Runtime/DateTime.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

// The notification whose tap launched or brought back the application.
struct LocalNotificationIntent {
    int Id = 0;
    std::string Title;
    std::string Text;
    // The data the notification was sent with; empty when it had none.
    std::string IntentData;
};

enum class LocalNotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct LocalNotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    LocalNotificationImportance Importance = LocalNotificationImportance::Default;
    LockScreenVisibility Visibility = LockScreenVisibility::Private;
    bool Badge = false;
    bool Lights = false;
    bool Vibration = false;
    bool BypassDoNotDisturb = false;
};

struct LocalNotificationRequest {
    std::string Title;
    std::string Text;
    DateTime FireTime;
    std::string IntentData;
};

// The permission to post notifications, as the operating system reports it.
enum class NotificationPermissionStatus { NotRequested = 0, Allowed = 1, Denied = 2 };
const char* NotificationPermissionStatusName(NotificationPermissionStatus status) noexcept;

// The operating system's local notifications: the launch intent, cancelling, the permission status, the
// channel and sending on it.
//
// Threads: main thread only.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // The intent of the notification that launched or resumed the application; none when no notification
    // did.
    virtual std::optional<LocalNotificationIntent> GetLastNotificationIntent() = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelScheduledNotification(int id) = 0;
    virtual NotificationPermissionStatus UserPermissionToPost() = 0;
    virtual void RegisterNotificationChannel(const LocalNotificationChannel& channel) = 0;
    // Answers the notification's id. Throws ArgumentException for an unregistered channel.
    virtual int SendNotification(const LocalNotificationRequest& request, const std::string& channelId) = 0;

    // The service the game uses: the one set, else (made on first use) a DesktopLocalNotifications.
    static std::shared_ptr<LocalNotifications> Current();
    static void SetCurrent(std::shared_ptr<LocalNotifications> notifications);
    static void ResetForTests();
};

// The stand-in: it records its calls and writes each to the SDK event sink ("LocalNotifications"). Each
// notification sent is shown at its fire time by a timer thread of its own: through the desktop's
// notification service over the session bus when one answers, else as a log line (id and title only).
// Tests script the launch intent and the permission, and can turn the timer off and show what is due
// themselves.
class DesktopLocalNotifications : public LocalNotifications {
public:
    static constexpr const char* SinkName = "LocalNotifications";

    struct Scheduled {
        int Id = 0;
        LocalNotificationRequest Request;
        std::string ChannelId;
    };

    // `showOnTimer` false: nothing is shown unless ShowDue is called.
    explicit DesktopLocalNotifications(bool showOnTimer = true);
    ~DesktopLocalNotifications() override;

    std::optional<LocalNotificationIntent> GetLastNotificationIntent() override;
    void CancelAllScheduledNotifications() override;
    void CancelScheduledNotification(int id) override;
    NotificationPermissionStatus UserPermissionToPost() override;
    void RegisterNotificationChannel(const LocalNotificationChannel& channel) override;
    int SendNotification(const LocalNotificationRequest& request, const std::string& channelId) override;

    // Shows (and drops) every scheduled notification whose fire time is at or before `now`; answers how
    // many. Any thread.
    std::size_t ShowDue(DateTime now);

    // --- test hooks
    void ScriptLaunchIntent(std::optional<LocalNotificationIntent> intent);
    void ScriptPermission(NotificationPermissionStatus status) { _permission = status; }
    // Calls by name, in order.
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    std::vector<Scheduled> ScheduledNotifications() const;
    std::vector<LocalNotificationChannel> Channels() const { return _channels; }
    // How many were shown, and how (the desktop service or the log).
    std::size_t ShownCount() const;
    std::size_t ShownThroughDesktop() const;

private:
    void TimerLoop();
    // Shown outside the lock: the desktop call may block.
    void Show(const Scheduled& notification);

    std::vector<std::string> _calls;
    std::vector<LocalNotificationChannel> _channels;
    std::optional<LocalNotificationIntent> _intent;
    NotificationPermissionStatus _permission = NotificationPermissionStatus::Allowed;
    int _nextId = 1;

    mutable std::mutex _lock;
    std::condition_variable _wake;
    std::vector<Scheduled> _scheduled;
    std::size_t _shown = 0;
    std::size_t _shownDesktop = 0;
    bool _stopping = false;
    std::thread _timer;
};

// Shows one notification through the desktop's notification service over the session bus; false when no
// session bus is configured or the service does not answer. Never starts a bus of its own.
bool ShowDesktopNotification(const std::string& title, const std::string& body);

} // namespace Platform
