// Notifications and the questions after a level in the runner's game, by touches against the stand-ins: the
// notification prompt after level 5 (accepted, left unanswered by the device, closed and asked again later),
// the rate-us question that follows, a push and a launch notification reaching the game, and the attribution
// SDK hearing the level milestones.
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Notification/NotificationsDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/AccountRoutes.h"
#include "Platform/Backend/NotificationRoutes.h"
#include "Platform/Backend/SupportRoutes.h"
#include "Platform/Render/Camera.h"
#include "Platform/Sdk/AttributionSdk.h"
#include "Platform/Sdk/LocalNotifications.h"
#include "Platform/Sdk/PushService.h"
#include "Platform/Sdk/ReviewPrompt.h"
#include "Platform/UI/Button.h"
#include "RecordedPlay.h"
#include "RunnerGameFixture.h"
#include "RunnerProcess.h"
#include "Scripts/UIScripts/Popups/AllowNotificationsPopup.h"
#include "Scripts/UIScripts/Popups/RateUsPopups.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Notification::NotificationsDTO;
using ZiBPlatform::UI::Popups::AllowNotificationsPopup;
using ZiBPlatform::UI::Popups::RateUsPopup;

class RunnerNotificationsTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        Record(CoreEvents::Notification::Trigger_NativePushNotificationsPermissionReceived, permissions);
    }

    // The running level won by touches and its level-complete popup gone on; the league's offer, which a
    // level end at the league level makes, declined.
    void WinTheLevel(int level) {
        std::shared_ptr<ZiBPlatform::Gameplay::Gameboard> board;
        ASSERT_TRUE(RunUntil(
            [&] { return (board = Board()) && board != lastBoard.lock() && board->IsReady(); }, 60 * 10))
            << game->Report().statesEntered.back() << " "
            << Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup) << " "
            << Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue) << " "
            << (Board() != nullptr);
        lastBoard = board;
        RunFrames(30);
        auto camera = Platform::Camera::main();
        ASSERT_TRUE(camera);
        RunnerTests::PlayRecordedMoves(App(), *camera, *board,
                                       GameplayTests::Solution(level).Boards[0].Moves);
        ASSERT_TRUE(FinishTheLevelCompletePopup()) << Log().Dump();
        ASSERT_TRUE(DeclineTheLeagueOffer()) << Log().Dump();
    }

    // A player who already rated the game (so only the prompt follows) wins level 5, and the prompt shows.
    void WinLevelFiveToThePrompt(std::shared_ptr<AllowNotificationsPopup>& prompt) {
        StartAtLevel(5);
        ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
        ASSERT_NO_FATAL_FAILURE(RateTheGameBeforehand());
        ASSERT_NO_FATAL_FAILURE(WinTheLevel(5));
        ASSERT_TRUE(RunUntil([&] { return (prompt = Showing<AllowNotificationsPopup>()) != nullptr; }, 600))
            << Log().Dump();
    }

    // The prompt's shows, counted from the popup pushes.
    int PromptsShown() const {
        return static_cast<int>(
            std::count(pushedPopups.begin(), pushedPopups.end(), "AllowNotificationsPopup"));
    }

    // The player already rated the game, so the rate-us question stays away.
    void RateTheGameBeforehand() {
        auto record = SavedUserRecord();
        ASSERT_TRUE(record);
        record->GameHasBeenRated = true;
    }

    std::vector<bool> permissions;
    std::vector<std::string> pushedPopups;
    std::weak_ptr<ZiBPlatform::Gameplay::Gameboard> lastBoard;
};

} // namespace

TEST_F(RunnerNotificationsTest,
       ANewPlayerFinishingLevelFiveIsAskedForNotificationsThenToRateAndNeitherAgain) {
    auto push = std::dynamic_pointer_cast<Platform::LocalPushService>(Platform::PushService::Current());
    ASSERT_TRUE(push);
    push->ScriptPermission(Platform::LocalPushService::PermissionScript::Granted);
    StartAtLevel(5);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    // After the login the device's push subscription reaches the stand-in.
    auto user = Bus().Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
        CoreEvents::Authentication::Request_LoggedUser);
    ASSERT_TRUE(user && user->UserId);
    ASSERT_TRUE(RunUntilAnswered([&] {
        return server.Notifications().SubscriptionOf(*user->UserId).has_value();
    })) << Log().Dump();
    EXPECT_EQ(push->SubscriptionId(), *server.Notifications().SubscriptionOf(*user->UserId));
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(5));

    // After the level's popups the prompt comes; its accept asks the device, which grants.
    std::shared_ptr<AllowNotificationsPopup> prompt;
    ASSERT_TRUE(RunUntil([&] { return (prompt = Showing<AllowNotificationsPopup>()) != nullptr; }, 600))
        << Log().Dump();
    const int checklists = server.RequestCount(Platform::Backend::AccountRoutes::StartupFlags);
    ASSERT_TRUE(TapOn(prompt->AcceptButton()->gameObject()));
    ASSERT_TRUE(RunUntilAnswered([this] { return !permissions.empty(); })) << Log().Dump();
    EXPECT_EQ(std::vector<bool>{true}, permissions);
    auto record = SavedUserRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(NotificationsDTO::NotificationStatus::Accepted, record->Notifications.Status);
    ASSERT_TRUE(RunUntilAnswered([&] {
        return server.RequestCount(Platform::Backend::AccountRoutes::StartupFlags) > checklists;
    })) << "the agreements checklist is posted";

    // Level 5 is one the rate-us question follows: "Rate" marks the game rated and launches the store's
    // review, and the next level starts once.
    auto review = std::dynamic_pointer_cast<Platform::LocalReviewPrompt>(Platform::ReviewPrompt::Current());
    ASSERT_TRUE(review);
    std::shared_ptr<RateUsPopup> rateUs;
    ASSERT_TRUE(RunUntil([&] { return (rateUs = Showing<RateUsPopup>()) != nullptr; }, 600)) << Log().Dump();
    ASSERT_TRUE(TapOn(rateUs->RateButton()->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return review->Launched() == 1; }, 600)) << Log().Dump();
    EXPECT_TRUE(record->GameHasBeenRated);

    // The next level's end asks nothing more: neither the prompt nor, rated, the question at 6.
    ASSERT_TRUE(RunUntil([this] { return Showing<AllowNotificationsPopup>() == nullptr; }, 600));
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(6));
    RunFrames(240);
    EXPECT_EQ(nullptr, Showing<AllowNotificationsPopup>()) << "no prompt again";
    EXPECT_EQ(nullptr, Showing<RateUsPopup>());
    EXPECT_EQ(1, review->Launched());
    // Each completed level tags the push subscription with its number.
    EXPECT_EQ("6", push->Tags()["user_level"]);
    EXPECT_EQ(1u, permissions.size());
}

// The device leaves the permission request unanswered: 5000 ms after the accept the prompt ends false, once,
// and the device's late answer is dropped.
TEST_F(RunnerNotificationsTest,
       AnUnansweredPermissionEndsFalseOnceAfterFiveSecondsAndTheLateAnswerIsDropped) {
    auto push = std::dynamic_pointer_cast<Platform::LocalPushService>(Platform::PushService::Current());
    ASSERT_TRUE(push);
    push->ScriptPermission(Platform::LocalPushService::PermissionScript::Unanswered);
    std::shared_ptr<AllowNotificationsPopup> prompt;
    ASSERT_NO_FATAL_FAILURE(WinLevelFiveToThePrompt(prompt));
    ASSERT_TRUE(TapOn(prompt->AcceptButton()->gameObject()));
    push->Drain();
    AdvanceSeconds(4.5);
    RunFrames(2);
    EXPECT_TRUE(permissions.empty()) << "still waiting on the device";
    ASSERT_TRUE(RunUntil([this] { return !permissions.empty(); }, 120)) << Log().Dump();
    EXPECT_EQ(std::vector<bool>{false}, permissions);

    // The device answers at last: nothing more is heard, and the record keeps what the time-out made of it.
    const auto status = SavedUserRecord()->Notifications.Status;
    ASSERT_TRUE(push->AnswerOpenPermissionRequest(true)) << "the request was still open on the device";
    push->Drain();
    RunFrames(30);
    EXPECT_EQ(std::vector<bool>{false}, permissions) << "the late answer is dropped";
    EXPECT_EQ(status, SavedUserRecord()->Notifications.Status);
}

// A prompt closed at level 5 is not asked at the next level; 11 levels and a session later it is asked
// again.
TEST_F(RunnerNotificationsTest, AClosedPromptIsAskedAgainElevenLevelsAndASessionLater) {
    Record(CoreEvents::UI::Trigger_PushPopup, pushedPopups);
    std::shared_ptr<AllowNotificationsPopup> prompt;
    ASSERT_NO_FATAL_FAILURE(WinLevelFiveToThePrompt(prompt));
    ASSERT_TRUE(prompt->CloseBtn());
    ASSERT_TRUE(TapOn(prompt->CloseBtn()->gameObject()));
    ASSERT_TRUE(RunUntil([this] { return Showing<AllowNotificationsPopup>() == nullptr; }, 600));
    EXPECT_TRUE(permissions.empty()) << "a closed prompt asks the device nothing";
    EXPECT_EQ(NotificationsDTO::NotificationStatus::Pending, SavedUserRecord()->Notifications.Status);
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(6));
    // The next level's board ready: the level's end asked nothing.
    ASSERT_TRUE(
        RunUntil([this] { return Board() && Board() != lastBoard.lock() && Board()->IsReady(); }, 600));
    EXPECT_EQ(1, PromptsShown());

    // The next session, at level 16: Play in the lobby, the level won, and the prompt comes again.
    auto record = SavedUserRecord();
    record->CurrentLevel = 16;
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    RunFrames(3);
    const auto session = record->SessionCount;
    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    EXPECT_EQ(session + 1, SavedUserRecord()->SessionCount);
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    auto lobby = Showing<ZiBPlatform::UI::Screens::LobbyScreen>();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(TapOn(lobby->_playGameButton->gameObject())) << Log().Dump();
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(16));
    ASSERT_TRUE(RunUntil([&] { return (prompt = Showing<AllowNotificationsPopup>()) != nullptr; }, 600))
        << Log().Dump();
    EXPECT_EQ(NotificationsDTO::NotificationStatus::Pending, SavedUserRecord()->Notifications.Status);
}

// A push the backend sends the logged-in player, its launch URL an attribution link: it reaches the deep-link
// manager, which fires its attribution-link trigger with the link's values; its data entries, though they
// name bus requests, issue none.
TEST_F(RunnerNotificationsTest,
       APushWithAnAttributionLinkReachesTheDeepLinkManagerAndItsDataIssuesNoRequest) {
    StartAtLevel(3);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    const auto userId = UserId();
    ASSERT_FALSE(userId.empty());
    ASSERT_TRUE(RunUntilAnswered([&] { return server.Notifications().SubscriptionOf(userId).has_value(); }))
        << Log().Dump();
    std::vector<std::map<std::string, std::string>> links;
    Record(CoreEvents::DeepLink::Trigger_OnAppsFlyer, links);
    constexpr VIDazedize::Managers::EventKey answered = "Test.Request_FromPushData";
    constexpr VIDazedize::Managers::EventKey unanswered = "Test.Request_UnansweredFromPushData";
    int requests = 0;
    Bus().SetRequestListener(answered, VIDazedize::Managers::RequestHandler(
                                           this, "push", [&requests](const Platform::ArgsPtr& args) {
                                               requests += 1;
                                               VIDazedize::Utils::Extensions::Dispose(args);
                                               return Platform::Value(true);
                                           }));

    Platform::PushNotificationData push;
    push.NotificationId = "push-1";
    push.Title = "A new theme";
    push.LaunchURL = "zibscrew://af?deep_link_value=Theme&deep_link_sub1=paris";
    push.AdditionalData = std::map<std::string, Platform::Value>{
        {std::string(answered.Text()), Platform::Value(std::string("1"))},
        {std::string(unanswered.Text()), Platform::Value(std::string("2"))},
    };
    ASSERT_TRUE(server.Notifications().PushToPlayer(userId, push));
    ASSERT_TRUE(RunUntilAnswered([&] { return !links.empty(); })) << Log().Dump();
    RunFrames(10);
    ASSERT_EQ(1u, links.size()) << "once";
    EXPECT_EQ("Theme", links[0]["deep_link_value"]);
    EXPECT_EQ("paris", links[0]["deep_link_sub1"]);
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Notification::Request_HasOpenNotifications));
    EXPECT_EQ(0, requests);
    EXPECT_EQ(0u, Bus().QueuedRequestCount(unanswered));
    Bus().ClearRequestListener(answered,
                               VIDazedize::Managers::RequestHandler(
                                   this, "push", [](const Platform::ArgsPtr&) { return Platform::Value(); }));
}

// The game launched from a local notification reports it once: neither the return to the foreground nor a
// restart of the game, with the device's launch intent unchanged, reports it again.
TEST_F(RunnerNotificationsTest, ALaunchNotificationIsReportedOnce) {
    auto device = std::dynamic_pointer_cast<Platform::DesktopLocalNotifications>(
        Platform::LocalNotifications::Current());
    ASSERT_TRUE(device);
    Platform::LocalNotificationIntent intent;
    intent.Id = 7;
    intent.Title = "Your league ends soon";
    intent.IntentData = R"({"ID":"league-reminder"})";
    device->ScriptLaunchIntent(intent);
    std::vector<std::pair<std::string, bool>> opened;
    Bus().AddEventListener(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        VIDazedize::Managers::EventListener(this, "opened", [&opened](const Platform::ArgsPtr& args) {
            const auto name = VIDazedize::Utils::Extensions::GetNextArg<std::string>(args);
            if (name == VIDazedize::Events::CoreAnalyticEvents::Notifications::OpenedLocalNotification) {
                const auto properties = VIDazedize::Utils::Extensions::GetNextArg<
                    VIDazedize::Managers::Analytics::PropertyLogList>(args);
                std::string id;
                bool closed = false;
                using VIDazedize::Managers::Analytics::FindProperty;
                if (const auto* found = FindProperty(properties, "ID")) {
                    found->PropertyValue.TryGet(id);
                }
                if (const auto* found = FindProperty(properties, "FromAppClosed")) {
                    found->PropertyValue.TryGet(closed);
                }
                opened.emplace_back(id, closed);
            }
            args->ReleaseCursor();
        }));
    StartAtLevel(3);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    ASSERT_TRUE(RunUntilAnswered([&] { return !opened.empty(); })) << Log().Dump();
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"league-reminder", true}}), opened);

    App().SetFocus(false);
    RunFrames(5);
    App().SetFocus(true);
    RunFrames(30);
    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    RunFrames(30);
    EXPECT_EQ(1u, opened.size()) << "reported once";
    Bus().RemoveEventListener(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        VIDazedize::Managers::EventListener(this, "opened", [](const Platform::ArgsPtr&) {}));
}

// The rate-us question answered by "Feedback": the form submitted blank posts nothing, and the next level
// follows.
TEST_F(RunnerNotificationsTest, ABlankRateUsFeedbackPostsNothingAndTheNextLevelFollows) {
    StartAtLevel(5);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    AnswerTheNotificationPromptBeforehand();
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(5));
    std::shared_ptr<RateUsPopup> rateUs;
    ASSERT_TRUE(RunUntil([&] { return (rateUs = Showing<RateUsPopup>()) != nullptr; }, 600)) << Log().Dump();
    ASSERT_TRUE(TapOn(rateUs->FeedbackButton()->gameObject()));
    std::shared_ptr<ZiBPlatform::UI::Popups::RateUsFeedbackPopup> form;
    ASSERT_TRUE(RunUntil(
        [&] { return (form = Showing<ZiBPlatform::UI::Popups::RateUsFeedbackPopup>()) != nullptr; }, 600))
        << Log().Dump();
    ASSERT_TRUE(TapOn(form->SubmitButton()->gameObject()));
    // The blank form closes, posting nothing, and the flow goes on to the next level once.
    ASSERT_TRUE(
        RunUntil([this] { return Showing<ZiBPlatform::UI::Popups::RateUsFeedbackPopup>() == nullptr; }, 600));
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(6));
    EXPECT_TRUE(server.Support().FeedbackPosts().empty()) << "a blank text posts nothing";
    EXPECT_EQ(0, server.RequestCount(Platform::Backend::SupportRoutes::Feedback));
}

// Level 10 won by touches: the attribution SDK hears the level achieved and the tenth-level milestone.
TEST_F(RunnerNotificationsTest, WinningLevelTenSendsTheLevelAchievedAndItsMilestoneToTheAttributionSdk) {
    auto attribution =
        std::dynamic_pointer_cast<Platform::LocalAttributionSdk>(Platform::AttributionSdk::Current());
    ASSERT_TRUE(attribution);
    StartAtLevel(10);
    KeepThePlayerOutOfTheWeeklyLeague();
    AnswerTheNotificationPromptBeforehand();
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    const auto sent = [&](const std::string& name) {
        const auto& events = attribution->Events();
        return std::count_if(events.begin(), events.end(),
                             [&](const auto& event) { return event.Name == name; });
    };
    const auto achievedBefore = sent("af_level_achieved");
    std::shared_ptr<ZiBPlatform::Gameplay::Gameboard> board;
    ASSERT_TRUE(RunUntil([&] { return (board = Board()) && board->IsReady(); }, 600));
    RunFrames(30);
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);
    RunnerTests::PlayRecordedMoves(App(), *camera, *board, GameplayTests::Solution(10).Boards[0].Moves);
    ASSERT_TRUE(RunUntil([&] { return sent("reached_level_10") == 1; }, 600)) << Log().Dump();
    EXPECT_EQ(achievedBefore + 1, sent("af_level_achieved"));
}

// The headless runner as a user starts it: start-up passes the notification, rate-us and support managers;
// the attribution SDK hears "af_login" and the event service its launch.
TEST(RunnerNotificationsStartTest, AHeadlessStartPassesTheThreeManagersAndLogsInTheOutsideServices) {
    TestSupport::TempDataFolder home;
    const auto run = RunnerTests::RunRunner(home.Path(), "--headless --frames 30");
    ASSERT_EQ(0, run.exitCode) << run.output;
    std::vector<std::string> lines;
    bool afLogin = false;
    bool launch = false;
    for (const auto& call : RunnerTests::ReadJsonLines(home.Path() + "/zib-screw-puzzle/sdk-events.jsonl")) {
        if (!call.is_object() || !call.contains("data") || !call["data"].is_object()) {
            continue;
        }
        const auto sdk = call.value("sdk", "");
        const auto name = call.value("call", "");
        if (sdk == "CrashReporter") {
            lines.push_back(call["data"].value("line", ""));
        }
        afLogin = afLogin || (sdk == "AttributionSdk" && name == "SendEvent" &&
                              call["data"].value("name", "") == "af_login");
        launch = launch || (sdk == "EventServiceSdk" && name == "Launch");
    }
    // The runner names each manager it starts; the start-up ends only once every one has finished.
    for (const char* manager :
         {"VIDazedize.Managers.Notification.NotificationManager", "VIDazedize.Managers.RateUs.RateUsManager",
          "VIDazedize.Managers.CustomerSupport.CustomerSupportManager"}) {
        EXPECT_NE(std::string::npos, run.output.find(std::string("zib-runner: starting ") + manager))
            << manager;
    }
    EXPECT_NE(std::string::npos, run.output.find("zib-runner: start-up done")) << run.output;
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "ManagersFinishedInitialising"));
    EXPECT_TRUE(afLogin);
    EXPECT_TRUE(launch);
}
