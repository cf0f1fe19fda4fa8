#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Core/Managers/DailyMission/DailyMissionProgressDTO.h"
#include "Platform/Backend/PushGateway.h"
#include "RunnerGameFixture.h"
#include "RunnerStart.h"
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreenDTO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;

namespace {

// The game started against the stand-in, with the push channel's actions pushed by its gateway. The
// daily-mission manager is not built yet: its two requests are answered by the test.
class RunnerPushChannelTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        for (EventKey key :
             {CoreEvents::UI::Trigger_PushPopup, CoreEvents::UI::Trigger_PushToast,
              CoreEvents::Gameplay::Trigger_ForceLevelComplete, CoreEvents::Crash::Trigger_SendLogMessage}) {
            // An own copy of the key's text, captured by value, so each listener keeps its name
            // after the loop has moved on; it also tells the four listeners of this fixture apart.
            const std::string name(key.Text());
            Bus().AddEventListener(key,
                                   EventListener(this, name, [this, name](const Platform::ArgsPtr& args) {
                                       // Stays empty when the event has no arguments, so such an
                                       // entry ends in a bare colon, as in
                                       // "Gameplay.Trigger_ForceLevelComplete:". Checks have to
                                       // spell the entry that way.
                                       std::string first;
                                       if (args && args->Length() > 0) {
                                           args->Items().front().TryGet(first);
                                       }
                                       seen.push_back(name + ":" + first);
                                   }));
        }
    }

    // Has to be called before the first progress push, whose handling makes these requests. The
    // second handler returns the same set whatever id is asked for; its id matches the one in the
    // pushed messages.
    void AnswerDailyMissions() {
        auto set = std::make_shared<VIDazedize::DailyMission::DailyMissionSetData>();
        set->Id = "set-1";
        Bus().SetRequestListener(
            CoreEvents::Websocket::Messages::Request_OnDailyMissionProgressEvent,
            RequestHandler(this, "progress", [](const Platform::ArgsPtr&) {
                auto answer = std::make_shared<VIDazedize::DailyMission::DailyMissionProgressResponse>();
                answer->IsValid = answer->IsLatestMission = true;
                return Platform::Value(answer);
            }));
        Bus().SetRequestListener(
            CoreEvents::DailyMission::Request_GetActiveDailyMissionSetFromId,
            RequestHandler(this, "set", [set](const Platform::ArgsPtr&) { return Platform::Value(set); }));
    }

    bool Seen(const std::string& entry) const { return Times(entry) > 0; }
    // Whole entries are compared, so name and first argument must both match exactly.
    long Times(const std::string& entry) const { return std::count(seen.begin(), seen.end(), entry); }

    std::string ScreenOnTop() {
        return Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedScreenID);
    }

    std::string UserId() {
        auto user = Bus().Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
            CoreEvents::Authentication::Request_LoggedUser);
        // Empty when nobody is logged in or the user has no id; the test stops on that, because
        // the gateway is addressed by user id.
        return user && user->UserId ? *user->UserId : std::string();
    }

    std::vector<std::string> seen;
};

} // namespace

TEST_F(RunnerPushChannelTest, TheGameOpensTheChannelAndPlaysItsPushesWhileALevelIsPlayed) {
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    const std::string user = UserId();
    ASSERT_FALSE(user.empty());
    ASSERT_TRUE(Pump([&] { return server.Gateway().OpenConnections(user) == 1; })) << Log().Dump();
    // The baseline for the reconnection at the end, where the count must have become 2.
    EXPECT_EQ(1, server.Gateway().Handshakes(user));
    // A first session plays level 1.
    ASSERT_TRUE(
        Pump([this] { return game->Report().gameplayScreensShown > 0; }, RunnerTests::kBootDeadlineSeconds))
        << Log().Dump();
    // Level 1 of a first session plays under the first-time-user twin of the gameplay screen.
    const std::string playing = Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedScreenID);
    // Either name will do, and the one found is kept: later checks compare the top screen with it
    // to see that the same level screen is back.
    ASSERT_TRUE(playing == "GameplayScreen" || playing == "GameplayScreenFTUE") << playing;

    AnswerDailyMissions();
    // The payload is a JSON string whose content is JSON again, hence the outer quotes and the
    // escaped inner ones.
    server.Gateway().Push(
        user, "DailyMissionProgress",
        R"("{\"DailyMissionSetId\":\"set-1\",\"Title\":\"Nice\",\"Text\":\"1 of 3\",\"Progress\":1}")");
    ASSERT_TRUE(Pump([this] {
        return Seen("User.Trigger_SendLogMessage:WebSocket - Handle Message DailyMissionProgress");
    }));
    // At the moment the message is logged as handled the toast has not been asked for yet; it
    // follows later, which the next wait confirms.
    EXPECT_FALSE(Seen("UI.ToastsManager.Trigger_PushToast:DailySingleMissionToast"));
    ASSERT_TRUE(Pump([this] { return Seen("UI.ToastsManager.Trigger_PushToast:DailySingleMissionToast"); }))
        << Log().Dump();

    // Pushed while another screen is on top of the level, the progress waits: its toast shows once a
    // gameplay screen gains focus again (the puzzle is retried), about a second later.
    const std::string toast = "UI.ToastsManager.Trigger_PushToast:DailySingleMissionToast";
    const std::string handled = "User.Trigger_SendLogMessage:WebSocket - Handle Message DailyMissionProgress";
    Bus().Trigger(CoreEvents::UI::Trigger_PushScreen, std::string("FullTestGameplayScreen"),
                  std::make_shared<ZiBPlatform::UI::Screens::FullTestGameplayScreenDTO>());
    ASSERT_TRUE(Pump([this] { return ScreenOnTop() == "FullTestGameplayScreen"; })) << Log().Dump();
    server.Gateway().Push(
        user, "DailyMissionProgress",
        R"("{\"DailyMissionSetId\":\"set-1\",\"Title\":\"Nice\",\"Text\":\"2 of 3\",\"Progress\":2}")");
    // Waiting for the second handling first makes the silence below meaningful: the message has
    // arrived and is being held, not still on its way.
    ASSERT_TRUE(Pump([&] { return Times(handled) == 2; })) << Log().Dump();
    // Longer than the roughly one second the toast takes once a level has focus, so a toast that
    // was merely delayed would show up here.
    AdvanceSeconds(3.0);
    EXPECT_EQ(1, Times(toast)) << "no toast while another screen is on top";
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryPuzzle);
    ASSERT_TRUE(Pump([&] { return ScreenOnTop() == playing; })) << Log().Dump();
    // Still one as the level screen comes back; the count reaches 2 only in the wait that follows,
    // so the held toast comes after the return and not with it.
    EXPECT_EQ(1, Times(toast));
    ASSERT_TRUE(Pump([&] { return Times(toast) == 2; })) << Log().Dump();
    EXPECT_EQ(playing, ScreenOnTop());

    server.Gateway().Push(user, "ShowAllowNotificationPopup", "null");
    ASSERT_TRUE(Pump([this] { return Seen("UI.PopupsManager.Trigger_PushPopup:AllowNotificationsPopup"); }));

    // With the debug setting off a pushed level completion changes nothing.
    server.Gateway().Push(user, "CompleteLevel", "null");
    ASSERT_TRUE(Pump(
        [this] { return Seen("User.Trigger_SendLogMessage:WebSocket - Handle Message CompleteLevel"); }));
    // The log line only proves that the message was handled; these frames give a completion the
    // chance to happen before its absence is checked.
    RunFrames(5);
    EXPECT_FALSE(Seen("Gameplay.Trigger_ForceLevelComplete:"));
    EXPECT_EQ(playing, Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedScreenID));

    // The stand-in drops the connection: after the connectivity ping the channel is back, and a push made
    // afterwards arrives.
    seen.clear();
    // With seen just emptied, the popup entry of the earlier push cannot satisfy the last wait.
    // The return value is the number of connections dropped, here the single open one.
    EXPECT_EQ(1, server.Gateway().DropConnections(user));
    // Handshakes add up over the whole test, so 2 means one reconnection, and one open connection
    // means the old one is not counted beside the new.
    ASSERT_TRUE(Pump([&] {
        return server.Gateway().Handshakes(user) == 2 && server.Gateway().OpenConnections(user) == 1;
    })) << Log().Dump();
    EXPECT_TRUE(Seen("User.Trigger_SendLogMessage:CheckReconnectionPingFinished True"));
    server.Gateway().Push(user, "ShowAllowNotificationPopup", "null");
    ASSERT_TRUE(Pump([this] { return Seen("UI.PopupsManager.Trigger_PushPopup:AllowNotificationsPopup"); }));
}
