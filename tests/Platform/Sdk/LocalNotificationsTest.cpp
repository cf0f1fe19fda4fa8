/*
 * Schedules notifications on a DesktopLocalNotifications and checks which are shown, and when. A
 * channel has to be registered before anything can be sent to it. Instances built with false are
 * driven by hand: the test passes a moment to ShowDue, which returns how many it showed. The
 * default instance shows due notifications by itself while the loop is pumped. The last test reads
 * back a scripted launch intent and permission.
 */
#include "Platform/Sdk/LocalNotifications.h"

#include "Platform/Runtime/Exceptions.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class LocalNotificationsTest : public TestSupport::LoopFixture {
protected:
    // The id must match the channel name passed to SendNotification, or the send throws.
    static LocalNotificationChannel Channel() {
        LocalNotificationChannel channel;
        channel.Id = "default_channel";
        return channel;
    }
    static LocalNotificationRequest At(DateTime fireTime, std::string title = "Title") {
        return LocalNotificationRequest{std::move(title), "Text", fireTime, "{}"};
    }

    TestSupport::TempDataFolder folder;
};

TEST_F(LocalNotificationsTest, EachNotificationIsShownAtItsTimeAndCancelledOnesNever) {
    DesktopLocalNotifications notifications(false);
    EXPECT_THROW(notifications.SendNotification(At(DateTime(2026, 1, 1, 0, 0, 0)), "default_channel"),
                 ArgumentException)
        << "no channel registered yet";
    notifications.RegisterNotificationChannel(Channel());
    const DateTime start(2026, 1, 1, 12, 0, 0);
    const int first = notifications.SendNotification(At(start.AddHours(1)), "default_channel");
    const int second = notifications.SendNotification(At(start.AddHours(2)), "default_channel");
    const int third = notifications.SendNotification(At(start.AddHours(3)), "default_channel");
    EXPECT_NE(first, second);
    notifications.CancelScheduledNotification(second);
    // The earliest one is due at 13:00, so nothing is shown at 12:00.
    EXPECT_EQ(0u, notifications.ShowDue(start));
    // At 14:30 the first (13:00) is due. The second (14:00) would be too, but it was cancelled, so
    // the count is 1 and the third (15:00) stays scheduled.
    EXPECT_EQ(1u, notifications.ShowDue(start.AddHours(2.5)));
    EXPECT_EQ(1u, notifications.ScheduledNotifications().size());
    EXPECT_EQ(third, notifications.ScheduledNotifications().front().Id);
    notifications.CancelAllScheduledNotifications();
    // A day later the third would have been due, so a zero here shows that cancelling took it out.
    // The total below stays at the one shown earlier.
    EXPECT_EQ(0u, notifications.ShowDue(start.AddDays(1)));
    EXPECT_EQ(1u, notifications.ShownCount());
}

TEST_F(LocalNotificationsTest, TheTimerShowsADueNotificationByItself) {
    DesktopLocalNotifications notifications;
    notifications.RegisterNotificationChannel(Channel());
    // A time already past makes it due at once, while the one three days ahead must still be
    // scheduled at the end.
    notifications.SendNotification(At(DateTime::Now().AddSeconds(-1), "Due"), "default_channel");
    notifications.SendNotification(At(DateTime::Now().AddDays(3), "Later"), "default_channel");
    EXPECT_TRUE(Pump([&] { return notifications.ShownCount() == 1; }));
    EXPECT_EQ(1u, notifications.ScheduledNotifications().size());
    // Without a desktop service the log shows it, by id and title.
    if (notifications.ShownThroughDesktop() == 0) {
        EXPECT_TRUE(Log().Contains(LogType::Info, "Due"));
    }
}

TEST_F(LocalNotificationsTest, TheScriptedLaunchIntentAndPermissionAreAnswered) {
    DesktopLocalNotifications notifications(false);
    EXPECT_FALSE(notifications.GetLastNotificationIntent());
    notifications.ScriptLaunchIntent(LocalNotificationIntent{7, "T", "B", R"({"ID":"g"})"});
    notifications.ScriptPermission(NotificationPermissionStatus::Denied);
    ASSERT_TRUE(notifications.GetLastNotificationIntent());
    // Second read of the same intent: reading it does not use it up.
    EXPECT_EQ(7, notifications.GetLastNotificationIntent()->Id);
    EXPECT_EQ(NotificationPermissionStatus::Denied, notifications.UserPermissionToPost());
}

} // namespace
