/*
 * Keeps a list of scheduled notifications and shows each one when its time comes, through the
 * desktop service or else as a log line. SendNotification adds to the list and wakes the timer
 * thread, which sleeps until the earliest fire time; ShowDue does the same work on request. The
 * list, the shown counts and the stop flag are shared between threads and guarded by _lock. The
 * call record, channels, intent and permission have no lock and belong to the main thread.
 */
#include "Platform/Sdk/LocalNotifications.h"

#include "Platform/Console/Console.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#ifdef ZIB_HAVE_GIO
#include <gio/gio.h>
#endif

namespace Platform {

namespace {

// The wait of the timer thread for a notification that is due in `seconds` (capped, so a clock change is
// noticed within the minute).
std::chrono::milliseconds WaitFor(double seconds) {
    // Overdue times become 0 and long waits are cut: 90 seconds gives 60000 ms, 0.25 gives 250 ms.
    // The timer loop recomputes the rest after waking.
    const double capped = std::clamp(seconds, 0.0, 60.0);
    return std::chrono::milliseconds(static_cast<long long>(capped * 1000.0));
}

// Reads the clock that matches the fire time's kind, so a UTC time is never compared with local
// time, which would shift it by the zone offset.
DateTime NowLike(const DateTime& fireTime) {
    return fireTime.Kind() == DateTimeKind::Utc ? DateTime::UtcNow() : DateTime::Now();
}

} // namespace

const char* NotificationPermissionStatusName(NotificationPermissionStatus status) noexcept {
    switch (status) {
    case NotificationPermissionStatus::NotRequested:
        return "NotRequested";
    case NotificationPermissionStatus::Allowed:
        return "Allowed";
    case NotificationPermissionStatus::Denied:
        return "Denied";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

std::shared_ptr<LocalNotifications> LocalNotifications::Current() {
    return SdkSlot<LocalNotifications, DesktopLocalNotifications>::Get();
}

void LocalNotifications::SetCurrent(std::shared_ptr<LocalNotifications> notifications) {
    SdkSlot<LocalNotifications, DesktopLocalNotifications>::Set(std::move(notifications));
}

void LocalNotifications::ResetForTests() {
    SetCurrent(nullptr);
}

DesktopLocalNotifications::DesktopLocalNotifications(bool showOnTimer) {
    if (showOnTimer) {
        // Started in the body, when every member the loop uses is already initialized. Without a
        // timer the thread stays unjoinable and the destructor skips the join.
        _timer = std::thread([this] { TimerLoop(); });
    }
}

DesktopLocalNotifications::~DesktopLocalNotifications() {
    {
        // The flag is set under the lock so the timer cannot check it, miss the notify and then
        // sleep. Notifications not yet due are dropped with the object.
        std::lock_guard guard(_lock);
        _stopping = true;
    }
    _wake.notify_all();
    if (_timer.joinable()) {
        _timer.join();
    }
}

std::optional<LocalNotificationIntent> DesktopLocalNotifications::GetLastNotificationIntent() {
    _calls.emplace_back("GetLastNotificationIntent");
    return _intent;
}

void DesktopLocalNotifications::CancelAllScheduledNotifications() {
    _calls.emplace_back("CancelAllScheduledNotifications");
    std::size_t cancelled = 0;
    {
        // The timer is not woken: it finds the shorter list when its wait ends. A notification
        // already taken out for showing is still shown.
        std::lock_guard guard(_lock);
        cancelled = _scheduled.size();
        _scheduled.clear();
    }
    JsonValue data = JsonValue::MakeObject();
    data.Append("cancelled", static_cast<long long>(cancelled));
    SdkEventSink::Write(SinkName, "CancelAllScheduledNotifications", std::move(data));
}

void DesktopLocalNotifications::CancelScheduledNotification(int id) {
    _calls.emplace_back("CancelScheduledNotification");
    {
        std::lock_guard guard(_lock);
        // An unknown id removes nothing, yet the call is still recorded and written to the sink.
        std::erase_if(_scheduled, [id](const Scheduled& s) { return s.Id == id; });
    }
    JsonValue data = JsonValue::MakeObject();
    data.Append("id", id);
    SdkEventSink::Write(SinkName, "CancelScheduledNotification", std::move(data));
}

NotificationPermissionStatus DesktopLocalNotifications::UserPermissionToPost() {
    _calls.emplace_back("UserPermissionToPost");
    return _permission;
}

void DesktopLocalNotifications::RegisterNotificationChannel(const LocalNotificationChannel& channel) {
    _calls.emplace_back("RegisterNotificationChannel");
    // Registering an id again replaces the channel in place, so the list holds one entry per id.
    const auto found = std::find_if(_channels.begin(), _channels.end(),
                                    [&channel](const auto& c) { return c.Id == channel.Id; });
    if (found != _channels.end()) {
        *found = channel;
    } else {
        _channels.push_back(channel);
    }
    JsonValue data = JsonValue::MakeObject();
    data.Append("id", channel.Id);
    data.Append("importance", static_cast<int>(channel.Importance));
    SdkEventSink::Write(SinkName, "RegisterNotificationChannel", std::move(data));
}

int DesktopLocalNotifications::SendNotification(const LocalNotificationRequest& request,
                                                const std::string& channelId) {
    _calls.emplace_back("SendNotification");
    // Checked before an id is taken, so a refused request uses up no number and schedules nothing,
    // though the call itself is recorded.
    if (std::none_of(_channels.begin(), _channels.end(),
                     [&channelId](const auto& c) { return c.Id == channelId; })) {
        throw ArgumentException("No notification channel \"" + channelId + "\" is registered.");
    }
    const int id = _nextId++;
    {
        std::lock_guard guard(_lock);
        _scheduled.push_back(Scheduled{id, request, channelId});
    }
    // The timer may be sleeping towards a later fire time, or without limit on an empty list;
    // waking it makes it recompute the earliest one.
    _wake.notify_all();
    // The texts are the player's to read, not the log's: the id, the channel and the time only.
    JsonValue data = JsonValue::MakeObject();
    data.Append("id", id);
    data.Append("channel", channelId);
    data.Append("fireTime", request.FireTime.ToString("o"));
    SdkEventSink::Write(SinkName, "SendNotification", std::move(data));
    return id;
}

// Takes the due entries out under the lock and shows them after releasing it, because Show locks
// the same mutex. Each entry is removed by whichever thread finds it first, so the timer and this
// method cannot both show it.
std::size_t DesktopLocalNotifications::ShowDue(DateTime now) {
    std::vector<Scheduled> due;
    {
        std::lock_guard guard(_lock);
        for (auto it = _scheduled.begin(); it != _scheduled.end();) {
            if (it->Request.FireTime <= now) {
                due.push_back(std::move(*it));
                // erase returns the following element, so the iterator advances only in the other
                // branch.
                it = _scheduled.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& notification : due) {
        Show(notification);
    }
    return due.size();
}

void DesktopLocalNotifications::Show(const Scheduled& notification) {
    const bool desktop = ShowDesktopNotification(notification.Request.Title, notification.Request.Text);
    if (!desktop) {
        Console::Log("[LocalNotifications] Showing notification " + std::to_string(notification.Id) + ": " +
                     notification.Request.Title);
    }
    // Locked only for the counters, after the possibly slow desktop call. Both ways of showing
    // count in _shown.
    std::lock_guard guard(_lock);
    _shown += 1;
    _shownDesktop += desktop ? 1 : 0;
}

// Holds the lock except while waiting or showing. Each pass finds the smallest remaining time,
// then shows what is due or sleeps. With one notification 90 seconds away it sleeps 60,
// recomputes, then sleeps about 30.
void DesktopLocalNotifications::TimerLoop() {
    std::unique_lock lock(_lock);
    while (!_stopping) {
        std::optional<double> nextSeconds;
        for (const auto& s : _scheduled) {
            const double seconds = (s.Request.FireTime - NowLike(s.Request.FireTime)).TotalSeconds();
            nextSeconds = nextSeconds ? std::min(*nextSeconds, seconds) : seconds;
        }
        if (nextSeconds && *nextSeconds <= 0) {
            // Each is compared with the clock of its own kind.
            std::vector<Scheduled> due;
            for (auto it = _scheduled.begin(); it != _scheduled.end();) {
                if (it->Request.FireTime <= NowLike(it->Request.FireTime)) {
                    due.push_back(std::move(*it));
                    it = _scheduled.erase(it);
                } else {
                    ++it;
                }
            }
            // Show takes this lock itself, and other threads can schedule or cancel while the
            // desktop call runs.
            lock.unlock();
            for (const auto& notification : due) {
                Show(notification);
            }
            lock.lock();
            // The list and the stop flag may have changed while unlocked, so both are read again
            // before any wait.
            continue;
        }
        if (nextSeconds) {
            _wake.wait_for(lock, WaitFor(*nextSeconds));
        } else {
            // No predicate is needed: a spurious wake only runs the loop again.
            _wake.wait(lock);
        }
    }
}

void DesktopLocalNotifications::ScriptLaunchIntent(std::optional<LocalNotificationIntent> intent) {
    _intent = std::move(intent);
}

std::vector<DesktopLocalNotifications::Scheduled> DesktopLocalNotifications::ScheduledNotifications() const {
    std::lock_guard guard(_lock);
    return _scheduled;
}

std::size_t DesktopLocalNotifications::ShownCount() const {
    std::lock_guard guard(_lock);
    return _shown;
}

std::size_t DesktopLocalNotifications::ShownThroughDesktop() const {
    std::lock_guard guard(_lock);
    return _shownDesktop;
}

bool ShowDesktopNotification(const std::string& title, const std::string& body) {
#ifdef ZIB_HAVE_GIO
    // Without a configured session bus GIO would try to start one; that is not ours to do.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) {
        return false;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    // The arguments follow the desktop notification interface: 0 replaces no earlier notification,
    // the null pointers build empty actions and hints, and -1 leaves the expiry to the server. The
    // call waits at most 2000 ms and does not start an absent service.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify",
        g_variant_new("(susssasa{sv}i)", "zib", 0u, "", title.c_str(), body.c_str(), nullptr, nullptr, -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000, nullptr, &error);
    // A null reply means an error or a timeout, and the caller then logs instead.
    const bool shown = reply != nullptr;
    if (reply) {
        g_variant_unref(reply);
    }
    g_clear_error(&error);
    g_object_unref(bus);
    return shown;
#else
    (void)title;
    (void)body;
    return false;
#endif
}

} // namespace Platform
