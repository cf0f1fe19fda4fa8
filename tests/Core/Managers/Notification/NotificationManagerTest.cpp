#include "Core/Managers/Notification/NotificationFixture.h"

#include "Core/Events/CoreAnalyticEvents.h"

#include "Core/Managers/Auth/UserDataDTO.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Runtime/DateTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <map>
#include <string>

using NotificationStatus = VIDazedize::Managers::Notification::NotificationsDTO::NotificationStatus;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;

namespace {

class NotificationManagerTest : public CoreTests::NotificationFixture {
protected:
    // Not a pure query: a true answer stores the current level and session as the last offer and
    // triggers a save, so a second call gives another result.
    bool AskCadence() {
        return Bus().Request<bool>(CoreEvents::Notification::Request_ShouldShowNotificationPopup);
    }

    // The task stays open until the prompt is answered, timed out, cancelled or replaced by a
    // newer one, so a test can hold it and watch it end.
    Platform::Task<> Prompt() {
        return Bus().AsyncRequestNoParam(CoreEvents::Notification::Request_ShowNotificationAgreementPopup,
                                         std::make_shared<Platform::Args>());
    }

    // The push's opened notifications as the bus carries them.
    void CountOpened(int& counter) { Count(CoreEvents::Notification::Trigger_OnNotificationOpened, counter); }
};

// One manager serves the whole table, so each case sets every input again, including the fields a
// due answer of the case before has written.
TEST_F(NotificationManagerTest, TheCadenceFollowsLevelsSessionsAndDays) {
    struct Case {
        const char* name;
        int level;
        int lastLevel;
        long long lastSession;
        long long session;
        double daysAgo; // < 0: never offered
        int daysToReshow;
        NotificationStatus status;
        bool due;
    };
    // From level 6 to 17 is eleven levels and due, to 16 is ten and not. Enough levels do not help
    // within the same session or before the days have passed.
    const Case cases[] = {
        {"a new player finishing level 5", 6, 0, 0, 1, -1, 0, NotificationStatus::Pending, true},
        {"a new player finishing level 4", 5, 0, 0, 1, -1, 0, NotificationStatus::Pending, false},
        {"offered at 6 in session 3: level 17, session 4", 17, 6, 3, 4, 0, 0, NotificationStatus::Pending,
         true},
        {"offered at 6 in session 3: level 16", 16, 6, 3, 4, 0, 0, NotificationStatus::Pending, false},
        {"offered at 6 in session 3: still session 3", 17, 6, 3, 3, 0, 0, NotificationStatus::Pending, false},
        {"two days to wait, offered yesterday", 17, 6, 3, 4, 1, 2, NotificationStatus::Pending, false},
        {"two days to wait, offered two days ago", 17, 6, 3, 4, 2, 2, NotificationStatus::Pending, true},
        {"accepted at the dialog", 40, 6, 3, 9, 10, 0, NotificationStatus::Accepted, false},
        {"refused at the dialog", 40, 6, 3, 9, 10, 0, NotificationStatus::Declined, false},
    };
    Start();
    const auto now = Platform::DateTime::UtcNow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level = c.level;
        pushSettings->NumberOfDaysToReshowThePopup = c.daysToReshow;
        // A reference, so what the manager writes while answering can be read from it below.
        auto& entry = record->Notifications;
        entry.Status = c.status;
        entry.LCL = c.lastLevel;
        entry.LCS = c.lastSession;
        // The extra hour keeps cases off the exact boundary: 2 days ago becomes 49 hours, past a
        // two-day wait, and 1 day ago becomes 25 hours, well short of it.
        entry.LCD = c.daysAgo < 0 ? Platform::DateTime::MinValue : now.AddHours(-24 * c.daysAgo - 1);
        record->SessionCount = c.session;
        saves = 0;
        EXPECT_EQ(c.due, AskCadence());
        EXPECT_EQ(c.due ? 1 : 0, saves);
        if (c.due) {
            EXPECT_EQ(c.level, entry.LCL);
            EXPECT_EQ(c.session, entry.LCS);
            // The stored level and session now equal the current ones, so neither has moved on
            // since the last offer.
            EXPECT_FALSE(AskCadence()) << "the offer is recorded: asking again at once is not due";
        }
    }
}

TEST_F(NotificationManagerTest, ANewEntryCountsItsLastOfferAtTheSmallestLevel) {
    using VIDazedize::Managers::Notification::NotificationsDTO;
    using VIDazedize::Utils::JsonConvertCustom;
    EXPECT_EQ(INT_MIN, NotificationsDTO().LCL);
    EXPECT_EQ(INT_MIN, JsonConvertCustom::DeserializeObject<NotificationsDTO>(R"({"Status":0})").LCL)
        << "a stored entry without its level keeps the default";
    // Goes through the JSON text to show that the default is written out as a number and not
    // dropped.
    const auto written =
        nlohmann::json::parse(JsonConvertCustom::SerializeObject(NotificationsDTO()).value());
    EXPECT_EQ(INT_MIN, written["LCL"].get<int>());

    // Even a cadence below -1 levels cannot overflow against the smallest level: the first offer follows
    // the first-time level alone.
    Start();
    // The numbers at stake: INT_MIN plus -5 is below the int range, and 6 minus INT_MIN is
    // 2147483654, above the largest int, 2147483647.
    record->Notifications = NotificationsDTO();
    pushSettings->ShowPopupEveryXLevels = -5;
    level = 6;
    EXPECT_TRUE(AskCadence());
}

TEST_F(NotificationManagerTest, AcceptingWithThePermissionGrantedEndsThePromptForGood) {
    Start();
    // Asked for first, so that there is an open prompt for the trigger below, the user's consent,
    // to complete.
    auto prompt = Prompt();
    EXPECT_FALSE(prompt.IsCompleted());
    Bus().Trigger(CoreEvents::Notification::Trigger_ShowNotificationAgreementPopup);
    Settle();
    EXPECT_TRUE(prompt.IsCompleted());
    EXPECT_EQ(std::vector<bool>{true}, permissionAnswers);
    EXPECT_EQ(NotificationStatus::Accepted, record->Notifications.Status);
    EXPECT_TRUE(NotificationManager::IOSPushNotificationPermission());
    EXPECT_EQ(
        1, AnalyticsCount(std::string(CoreAnalyticEvents::Notifications::ShouldShowAllowNotificationPopup)));
    EXPECT_EQ(1, AnalyticsCount(std::string(CoreAnalyticEvents::Notifications::AcceptNotifications)));
    // Far past the level of a first offer, so it is the Accepted status that holds the prompt
    // back.
    level = 30;
    EXPECT_FALSE(AskCadence());
}

TEST_F(NotificationManagerTest, AnUnansweredDialogCountsAsRefusedOnceAndTheLateAnswerIsDropped) {
    push->ScriptPermission(Platform::LocalPushService::PermissionScript::Unanswered);
    Start();
    auto prompt = Prompt();
    Bus().Trigger(CoreEvents::Notification::Trigger_ShowNotificationAgreementPopup);
    // The permission request has to be under way before time is advanced, or the time-out would
    // not be running yet.
    push->Drain();
    RunFrames(1);
    AdvanceSeconds(4.0);
    EXPECT_FALSE(prompt.IsCompleted()) << "still within the time-out";
    // Makes 5.5 seconds in all, just beyond the 5 second limit.
    AdvanceSeconds(1.5);
    RunFrames(1);
    EXPECT_TRUE(prompt.IsCompleted());
    EXPECT_EQ(std::vector<bool>{false}, permissionAnswers);
    EXPECT_EQ(NotificationStatus::Declined, record->Notifications.Status);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "Onesignal RequestPermissionAsync Timeout after 5 seconds!"));
    // True proves that the request was still open on the push side: the time-out ends the
    // manager's waiting, not the request itself.
    ASSERT_TRUE(push->AnswerOpenPermissionRequest(true));
    Settle();
    EXPECT_EQ(std::vector<bool>{false}, permissionAnswers) << "the late answer is dropped";
    // The cast is unchecked and holds only while the manager's push service is a
    // OneSignalNotificationService.
    EXPECT_EQ(0, std::static_pointer_cast<VIDazedize::Managers::Notification::OneSignalNotificationService>(
                     manager->PushService())
                     ->AuthRequestedAmount());
}

TEST_F(NotificationManagerTest, ClosingThePromptLeavesItPendingAndANewPromptEndsAnOpenOne) {
    Start();
    auto first = Prompt();
    auto second = Prompt();
    RunFrames(1);
    EXPECT_TRUE(first.IsCompleted()) << "a new prompt ends the one before";
    EXPECT_FALSE(second.IsCompleted());
    Bus().Trigger(CoreEvents::Notification::Trigger_CancelPopupPushNotifications);
    RunFrames(1);
    EXPECT_TRUE(second.IsCompleted());
    // Neither being replaced nor being closed asks for the permission or gives an answer, so the
    // status stays Pending and a later offer remains possible.
    EXPECT_TRUE(permissionAnswers.empty());
    EXPECT_EQ(NotificationStatus::Pending, record->Notifications.Status);
}

TEST_F(NotificationManagerTest, ThePushIdGoesUpWithALoggedInUserOnly) {
    auto loggedIn = user;
    // Cleared before the start, so the manager comes up with nobody logged in. The account is kept
    // aside for the login below.
    user = nullptr;
    Start();
    EXPECT_EQ(0, server.RequestCount(Platform::Backend::NotificationRoutes::PushId))
        << "no user: nothing sent";
    // Restored before the trigger, so a listener that asks for the user during the login event
    // finds one.
    user = loggedIn;
    Bus().Trigger(CoreEvents::Authentication::Trigger_OnUserLoginSuccess, user);
    Settle();
    // Read from the backend's side, so it shows that the id arrived under the right player.
    EXPECT_EQ(push->SubscriptionId(), Notifications().SubscriptionOf(kUserId));
    EXPECT_EQ("userId=player-1", server.LastQueryString(Platform::Backend::NotificationRoutes::PushId));
    EXPECT_EQ(kUserId, push->ExternalId());
    EXPECT_EQ("Ann", push->Tags().at("user_name"));
    const auto body =
        nlohmann::json::parse(server.LastRequestBody(Platform::Backend::NotificationRoutes::PushId));
    EXPECT_EQ(push->SubscriptionId(), body.at("OneSignalId"));
}

TEST_F(NotificationManagerTest, TheUserIdInThePushIdUrlIsPercentEncoded) {
    // Each special character matters in a query: a bare & would end the value, and the backend
    // would read the user id as "a".
    const std::string odd = "a&b c/d";
    // The token is issued for the same odd id, so the token and the id in the address name one
    // user.
    VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken(odd));
    user = std::make_shared<VIDazedize::Managers::Authentication::User>("ticket-1", "entity", "service", odd,
                                                                        profile);
    Start();
    EXPECT_EQ("userId=a%26b%20c%2Fd", server.LastQueryString(Platform::Backend::NotificationRoutes::PushId));
    // The backend decodes the value back to the raw id, so encoding it twice would fail here.
    EXPECT_EQ(push->SubscriptionId(), Notifications().SubscriptionOf(odd));
}

TEST_F(NotificationManagerTest, APushReachesTheBusOnceAndItsDataNamesNoRequest) {
    Start();
    int opened = 0;
    CountOpened(opened);
    int asked = 0;
    // The name equals a key in the push's data below. If the manager used such keys as request
    // names, this handler would run and raise the counter.
    Bus().SetRequestListener(
        "Notification.Test.Request_Anything",
        VIDazedize::Managers::RequestHandler(this, "asked", [&asked](const Platform::ArgsPtr&) {
            asked += 1;
            return Platform::Value();
        }));
    Platform::PushNotificationData data;
    data.NotificationId = "push-1";
    data.LaunchURL = "zib://af?deep_link_value=Theme";
    data.AdditionalData = std::map<std::string, Platform::Value>{
        {"Notification.Test.Request_Anything", Platform::Value(std::string("x"))}};
    ASSERT_TRUE(Notifications().PushToPlayer(kUserId, data));
    Settle();
    EXPECT_EQ(1, opened);
    EXPECT_EQ(0, asked);
    // The opened push is also remembered, so code that asks later still learns of it.
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Notification::Request_HasOpenNotifications));
    EXPECT_FALSE(Log().Contains(Platform::LogType::Warning, "\"x\"")) << "data values stay out of the log";
}

TEST_F(NotificationManagerTest, AfterARestartAPushReachesOnlyTheNewManager) {
    Start();
    // The second call disposes the first manager, which has to take its push handler with it. One
    // left behind would show in the handler count and could report the push twice.
    Start();
    int opened = 0;
    CountOpened(opened);
    EXPECT_EQ(1u, push->HandlerCount());
    Platform::PushNotificationData data;
    data.NotificationId = "push-2";
    ASSERT_TRUE(Notifications().PushToPlayer(kUserId, data));
    Settle();
    EXPECT_EQ(1, opened);
}

TEST_F(NotificationManagerTest, LevelCompletionsTagTheLevelOutsideReplayMode) {
    Start();
    // The 7 becomes the tag's value as text, and it is there as soon as the trigger returns.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, false, 7, 12.5f);
    EXPECT_EQ("7", push->Tags().at("user_level"));
    // Replay mode is asked for over the bus at each completion, so the switch works on the running
    // manager and level 8 leaves the tag at "7".
    replay = true;
    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, false, 8, 12.5f);
    EXPECT_EQ("7", push->Tags().at("user_level"));
}

TEST_F(NotificationManagerTest, MissingSettingsFailTheStartWithTheirCodes) {
    // Has to come before the starts, since the failures are raised while they run.
    RecordFailures();
    pushSettings = nullptr;
    Start(false);
    // The push settings are still null here, yet this start adds a single code, the one for the
    // local settings: a start reports the first category it misses and not both.
    localSettings = nullptr;
    Start(false);
    EXPECT_EQ((std::vector<int>{534019, 534009}), failedCodes);
}

} // namespace
