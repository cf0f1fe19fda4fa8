#include "Core/Managers/Notification/NotificationFixture.h"

#include "Core/Events/CoreAnalyticEvents.h"

#include "Platform/Runtime/DateTime.h"

#include <gtest/gtest.h>

#include <string>

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Notification::LocalNotificationsService;

namespace {

class LocalNotificationsServiceTest : public CoreTests::NotificationFixture {
protected:
    // The due time is two days ahead, so a reminder is still pending when the test looks at it.
    void Schedule(const std::string& name, const std::string& argument) {
        Bus().Trigger(CoreEvents::Notification::Trigger_CreateLocalNotification, name,
                      Platform::DateTime::Now().AddDays(2), argument);
    }
    std::vector<Platform::DesktopLocalNotifications::Scheduled> Scheduled() const {
        return local->ScheduledNotifications();
    }
};

TEST_F(LocalNotificationsServiceTest, TextsAreFilledLiterally) {
    struct Case {
        const char* text;
        const char* argument;
        const char* expected;
    };
    // A place is kept as it stands when the argument is empty, and {1}, {x} and an unclosed {0 are
    // plain text. An argument that is itself "{0}" goes in unchanged.
    for (const auto& c : {Case{"Back to the {0} league", "Gold", "Back to the Gold league"},
                          Case{"Back to the {0} league", "", "Back to the {0} league"},
                          Case{"{0} and {0}", "{0}", "{0} and {0}"},
                          Case{"Odd {1} {x} {0", "A", "Odd {1} {x} {0"}, Case{"No place", "A", "No place"}}) {
        EXPECT_EQ(c.expected, LocalNotificationsService::FormatText(c.text, c.argument)) << c.text;
    }
}

TEST_F(LocalNotificationsServiceTest, AReminderIsScheduledWithTheFixtureTextsAndOnePerName) {
    Start();
    Schedule("LeagueReminderWed", "Gold");
    ASSERT_EQ(1u, Scheduled().size());
    EXPECT_EQ("Halfway through the Gold league", Scheduled().front().Request.Title);
    EXPECT_EQ(LocalNotificationsService::ChannelId, Scheduled().front().ChannelId);
    // The intent data carries an "ID" key, the same key the launch test puts in its scripted
    // intent.
    EXPECT_NE(std::string::npos, Scheduled().front().Request.IntentData.find("\"ID\""));
    // The league removes and then creates its reminders.
    Bus().Trigger(CoreEvents::Notification::Trigger_RemoveLocalNotification,
                  std::string("LeagueReminderWed"));
    EXPECT_TRUE(Scheduled().empty());
    Schedule("LeagueReminderWed", "Gold");
    Schedule("LeagueReminderWed", "Silver");
    ASSERT_EQ(1u, Scheduled().size());
    EXPECT_EQ("Halfway through the Silver league", Scheduled().front().Request.Title);
    // Counts schedulings, not pending reminders: Gold, Gold again after the removal, and Silver in
    // place of Gold make 3 while one is pending.
    EXPECT_EQ(3, AnalyticsCount(std::string(CoreAnalyticEvents::Notifications::ScheduleLocalNotification)));
    Schedule("NoSuchReminder", "Gold");
    // The one left is Silver: an unknown name logs an error and does not touch what is pending.
    EXPECT_EQ(1u, Scheduled().size());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "notificationSettings is null"));
    // The texts stay out of the logs.
    EXPECT_FALSE(Log().Contains(Platform::LogType::Info, "Halfway through"));
    Start();
    EXPECT_TRUE(Scheduled().empty()) << "a new start cancels them all";
}

TEST_F(LocalNotificationsServiceTest, TheFirstOfTwoTextsWinsAndNothingIsScheduledWithoutTexts) {
    Notifications().SetTextsResponse("not a list of texts");
    // Without the wait for texts, because an unreadable answer never yields any and the wait would
    // fail the test.
    Start(false);
    Settle();
    EXPECT_FALSE(manager->LocalService()->HasTexts());
    Schedule("R", "");
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "_localNotificationSettings is null"));
    Notifications().SetTextsResponse(
        R"([{"Name":"R","Title":"First","Text":"a"},{"Name":"R","Title":"Second","Text":"b"}])");
    // The answer changed after the first manager had read it, so a new manager is needed to fetch
    // the list again.
    Start();
    Schedule("R", "");
    ASSERT_EQ(1u, Scheduled().size());
    EXPECT_EQ("First", Scheduled().front().Request.Title);
}

TEST_F(LocalNotificationsServiceTest, ALaunchNotificationIsReportedOnce) {
    // Scripted before the start, so the launch intent is already there when the manager first
    // looks for one.
    local->ScriptLaunchIntent(Platform::LocalNotificationIntent{42, "T", "B", R"({"ID":"guid-1"})"});
    Start();
    // The same intent, id 42, is still in place when focus returns, and the count has to stay at
    // 1.
    Bus().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, true);
    Settle();
    EXPECT_EQ(1, AnalyticsCount(std::string(CoreAnalyticEvents::Notifications::OpenedLocalNotification)));
    // Another id counts as another opening, even with empty intent data, which brings the total to
    // 2.
    local->ScriptLaunchIntent(Platform::LocalNotificationIntent{43, "T", "B", ""});
    Bus().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, false);
    Bus().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, true);
    Settle();
    EXPECT_EQ(2, AnalyticsCount(std::string(CoreAnalyticEvents::Notifications::OpenedLocalNotification)));
}

} // namespace
