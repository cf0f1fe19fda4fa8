// The questions after a level in the runner's game, by touches against the stand-ins: a new player finishing
// level 5 is asked for notifications after the level's end, and an accept with the device's permission
// granted is kept; the rate-us question follows, and a rating is kept. Neither is asked again.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Notification/NotificationsDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/AccountRoutes.h"
#include "Platform/Backend/NotificationRoutes.h"
#include "Platform/Backend/SupportRoutes.h"
#include "Platform/Render/Camera.h"
#include "Platform/Sdk/AttributionSdk.h"
#include "Platform/Sdk/PushService.h"
#include "Platform/Sdk/ReviewPrompt.h"
#include "Platform/UI/Button.h"
#include "RecordedPlay.h"
#include "RunnerGameFixture.h"
#include "RunnerProcess.h"
#include "Scripts/UIScripts/Popups/AllowNotificationsPopup.h"
#include "Scripts/UIScripts/Popups/RateUsPopups.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        Bus().AddEventListener(
            CoreEvents::Notification::Trigger_NativePushNotificationsPermissionReceived,
            VIDazedize::Managers::EventListener(this, "permission", [this](const Platform::ArgsPtr& args) {
                permissions.push_back(VIDazedize::Utils::Extensions::GetNextArgAndDispose<bool>(args));
            }));
    }
    void TearDown() override {
        Bus().RemoveEventListener(
            CoreEvents::Notification::Trigger_NativePushNotificationsPermissionReceived,
            VIDazedize::Managers::EventListener(this, "permission", [](const Platform::ArgsPtr&) {}));
        RunnerGameFixture::TearDown();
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

    std::vector<bool> permissions;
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
