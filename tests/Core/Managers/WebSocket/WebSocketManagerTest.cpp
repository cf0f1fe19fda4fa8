/*
 * Runs the push channel's manager against the fixture's local server and gateway: connecting,
 * dispatching, reconnecting and being refused. Text from the socket, or handed straight to
 * ReceiveText by a test, waits in the inbox until DoUpdate takes one message per frame. The effect
 * shows as a bus event, which Record notes in the fired list, or as a change to the user record.
 * Settings objects are shared with the manager through request handlers, so some tests change them
 * while it runs. What connecting depends on, such as the endpoint or the token, has to be set
 * before the manager is created.
 */
#include "Core/Managers/WebSocket/WebSocketManager.h"

#include "Core/Managers/LocalSession/IReplayModeLevelHolder.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/UserData/AccountFixture.h"
#include "Core/Managers/WebSocket/WebSocketData.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/WebSocketSettingsBase.h"
#include "Platform/Backend/PushGateway.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/RawHttpServer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::WebSocket::WebSocketManager;

namespace {

// One object plays both the user's stored data and the holder of the replay level. The manager
// gets it through the data request, and the override keeps the level where a test can read it.
class ReplayRecord : public VIDazedize::Managers::LocalSession::PersistentUserDataDTO,
                     public VIDazedize::Managers::LocalSession::IReplayModeLevelHolder {
public:
    void SetCurrentReplayModeLevel(int level) override { replayLevel = level; }
    int replayLevel = 0;
};

class WebSocketManagerTest : public CoreTests::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        settings = std::make_shared<VIDazedize::Settings::WebSocketSettingsBase>();
        // Points the channel at the local gateway; a test that needs another endpoint overwrites
        // this before creating its manager.
        settings->NotificationsEndpoint = server.PushGatewayAddress() + "/v1";
        debug = std::make_shared<VIDazedize::Settings::DebugSettingsBase>();
        levelData = std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>();
        record = std::make_shared<ReplayRecord>();
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetWebSocketSettings,
               [this] { return Platform::Value(settings); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings,
               [this] { return Platform::Value(debug); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
               [this] { return Platform::Value(levelData); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject, [this] {
            // Wrapped as a pointer to the base type, while ownership stays shared with the test's
            // ReplayRecord, so changes made by the manager are visible here.
            return Platform::Value(
                std::static_pointer_cast<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>(record));
        });
        Answer(CoreEvents::Networking::Request_GetInternetConnectivityStatus,
               [] { return Platform::Value(true); });
        // The connectivity check answers at once, as a reachable echo server does.
        Bus().AddEventListener(CoreEvents::Networking::Trigger_PingInternetConnectivityEndpoint,
                               EventListener(this, "ping", [this](const Platform::ArgsPtr& args) {
                                   // Counts the checks, so tests can tell how many connectivity
                                   // checks went with their reconnects.
                                   connectivityPings += 1;
                                   auto callback = args->Items().front();
                                   std::function<void(bool)> done;
                                   // The callback is called inside the event itself, so the
                                   // reconnect goes on without any real network check.
                                   if (callback.TryGet(done)) {
                                       done(true);
                                   }
                               }));
    }

    void TearDown() override {
        // The manager is null here when a test has already disposed of its own, as the
        // refused-channel test does.
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        AccountFixture::TearDown();
    }

    // Waits for three things in turn: the manager is initialized, its side of the handshake is
    // done, and the gateway counts the connection as open. The last is needed because the gateway
    // keeps its own count, and a push sent before the connection is registered there would reach
    // nobody. Settings that affect connecting must be in place before the call.
    void Start() {
        manager = std::make_shared<WebSocketManager>();
        manager->StartInitializing();
        ASSERT_TRUE(RunUntil([this] { return manager->IsInitialized(); })) << Log().Dump();
        ASSERT_TRUE(Pump([this] { return manager->HandshakeCompleted(); })) << Log().Dump();
        ASSERT_TRUE(Pump([this] { return server.Gateway().OpenConnections(kUserId) == 1; }));
    }

    // One frame of the engine for this manager: its per-frame work, then the loop's.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            manager->DoUpdate();
            RunFrames(1);
        }
    }
    // Waits while the frames go on, the manager's own included.
    bool PumpFrames(const std::function<bool()>& done, double seconds = 20) {
        return Pump(
            [&] {
                manager->DoUpdate();
                return done();
            },
            seconds);
    }

    // Records each firing of the key with its first text argument (or "").
    void Record(EventKey key) {
        const std::string name(key.Text());
        // The name is captured by value, because the listener lives on after Record has returned.
        Bus().AddEventListener(key, EventListener(this, name, [this, name](const Platform::ArgsPtr& args) {
                                   std::string first;
                                   // An event may be fired with no argument list at all, so the
                                   // pointer is tested before its length.
                                   if (args && args->Length() > 0) {
                                       args->Items().front().TryGet(first);
                                   }
                                   fired.push_back(name + ":" + first);
                               }));
    }

    std::shared_ptr<VIDazedize::Settings::WebSocketSettingsBase> settings;
    std::shared_ptr<VIDazedize::Settings::DebugSettingsBase> debug;
    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levelData;
    std::shared_ptr<ReplayRecord> record;
    std::shared_ptr<WebSocketManager> manager;
    std::vector<std::string> fired;
    int connectivityPings = 0;
};

} // namespace

TEST_F(WebSocketManagerTest, ConnectsWithTheTokenIntroducesThePlayerAndDispatchesAPush) {
    Record(CoreEvents::UI::Trigger_PushPopup);
    Start();
    EXPECT_EQ(1, server.Gateway().Handshakes(kUserId));
    EXPECT_EQ(0, server.Gateway().RefusedUpgrades());
    // Push returns the number of connections it reached: 1 here, and 0 in the refused-channel
    // test, where none is registered.
    EXPECT_EQ(1, server.Gateway().Push(kUserId, "ShowAllowNotificationPopup", "null"));
    ASSERT_TRUE(PumpFrames([this] { return !fired.empty(); })) << Log().Dump();
    EXPECT_EQ(std::vector<std::string>{"UI.PopupsManager.Trigger_PushPopup:AllowNotificationsPopup"}, fired);
}

TEST_F(WebSocketManagerTest, MessagesOfOneFrameAreHandledOnePerFrameInOrder) {
    Record(CoreEvents::CRM::Trigger_InjectNewCrmData);
    Record(CoreEvents::UI::Trigger_PushPopup);
    Start();
    // Two frames pass first, so that the count of 3 below starts from a settled inbox.
    Frame(2);
    // Three arrive within one frame, as the socket's thread hands them over.
    manager->Inbox()->ReceiveText(R"({"Action":"NewUserQueueCRMs","Content":"first"})");
    manager->Inbox()->ReceiveText(R"({"Action":"ShowAllowNotificationPopup","Content":null})");
    manager->Inbox()->ReceiveText(R"({"Action":"NewUserQueueCRMs","Content":"third"})");
    EXPECT_EQ(3u, manager->QueuedMessageCount());
    const std::vector<std::string> expected = {
        "CRM.CRMManager.Trigger_InjectNewCrmData:first",
        "UI.PopupsManager.Trigger_PushPopup:AllowNotificationsPopup",
        "CRM.CRMManager.Trigger_InjectNewCrmData:third",
    };
    for (size_t frame = 1; frame <= 3; ++frame) {
        Frame();
        // After frame n the list must equal the first n expected entries. Comparing whole lists
        // catches a message handled too early as well as one that is late or out of order.
        EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.begin() + static_cast<long>(frame)),
                  fired);
    }
}

TEST_F(WebSocketManagerTest, UnknownAndMalformedMessagesAreLoggedAndDropped) {
    Record(CoreEvents::UI::Trigger_PushPopup);
    Start();
    manager->Inbox()->ReceiveText(R"({"Action":"ShowNotificationPopup"})");
    manager->Inbox()->ReceiveText(R"({"Content":"secret-payload"})");
    manager->Inbox()->ReceiveText("not json");
    // Three texts came in but one is queued: text without an Action, or that is no JSON, is turned
    // away on receipt, while an unknown action name still takes its place in the queue.
    EXPECT_EQ(1u, manager->QueuedMessageCount());
    // More frames than queued messages, so the inbox is drained before the checks.
    Frame(3);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "Action not available for WebSocket. Action ID: ShowNotificationPopup"));
    EXPECT_EQ(2u, Log().Count(Platform::LogType::Error, "Missing Action param. This WS will be ignored."));
    // The payload itself is never written to the log.
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "secret-payload"));
}

// Test and debug actions change nothing unless the debug settings allow remote test actions.
TEST_F(WebSocketManagerTest, TestActionsRunOnlyWithTheDebugSettingOn) {
    // Pairs each message with the one entry it should leave in the fired list. All end at the
    // colon: even the league position "3" is not passed on as text.
    const std::vector<std::pair<std::string, std::string>> actions = {
        {R"({"Action":"CompleteLevel"})", "Gameplay.Trigger_ForceLevelComplete:"},
        {R"({"Action":"RunLevelTests"})", "PlatformEvents.Game.Trigger_StartFullTest:"},
        {R"({"Action":"DisableAds"})", "Advertisements.Trigger_BlockAdsForUser:"},
        {R"({"Action":"ShowAdsMediationDebugger"})", "Advertisements.Trigger_ShowMediationDebugger:"},
        {R"({"Action":"FinishLeagueAtPosition","Content":"3"})", "Trigger_EndCurrentLeague:"},
        {R"({"Action":"SetLeagueIndex","Content":"Gold"})", "ClientSession.Trigger_SavePUDObject:"},
    };
    for (EventKey key :
         {CoreEvents::Gameplay::Trigger_ForceLevelComplete, CoreEvents::Game::Trigger_StartFullTest,
          CoreEvents::Advertisements::Trigger_BlockAdsForUser,
          CoreEvents::Advertisements::Trigger_ShowMediationDebugger,
          CoreEvents::WeeklyLeague::Trigger_EndCurrentWeeklyLeague,
          CoreEvents::PersistentUserData::Trigger_SavePUDObject}) {
        Record(key);
    }
    Start();
    // The refused pass comes first, on a manager that is already running, so the setting must be
    // read for each message rather than once at start.
    for (bool allowed : {false, true}) {
        debug->AllowRemoteLevelTests = allowed;
        for (const auto& [text, key] : actions) {
            SCOPED_TRACE(text);
            fired.clear();
            manager->Inbox()->ReceiveText(text);
            Frame();
            // An exact match: an allowed action fires its own event and none of the other recorded
            // ones, a refused action fires nothing.
            EXPECT_EQ(allowed ? std::vector<std::string>{key} : std::vector<std::string>{}, fired);
        }
    }
    // Left by the allowed pass, whose last message sets the league to "Gold".
    EXPECT_EQ(TGDataAccess::Models::League::LeagueLevel::Gold, record->CL);
    // Six actions in the refused pass give six warnings; the allowed pass adds none.
    EXPECT_EQ(6u, Log().Count(Platform::LogType::Warning, "test actions are off"));
}

TEST_F(WebSocketManagerTest, LeagueContentThatDoesNotConvertIsLoggedAndIgnored) {
    // Test actions are switched on, so the warnings counted below come from the content and not
    // from the debug setting.
    debug->AllowRemoteLevelTests = true;
    Record(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    Record(CoreEvents::WeeklyLeague::Trigger_EndCurrentWeeklyLeague);
    Start();
    // Four ways to fail: a level name in the wrong case, a number that matches no level, a
    // position that is not a number, and an object where a plain value belongs. Each gives one
    // warning and changes nothing.
    for (const char* text :
         {R"({"Action":"SetLeagueIndex","Content":"gold"})", R"({"Action":"SetLeagueIndex","Content":"7"})",
          R"({"Action":"FinishLeagueAtPosition","Content":"third"})",
          R"({"Action":"FinishLeagueAtPosition","Content":{"a":1}})"}) {
        manager->Inbox()->ReceiveText(text);
        Frame();
    }
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(4u, Log().Count(Platform::LogType::Warning, "ignored"));
    // A number that names a level is taken.
    manager->Inbox()->ReceiveText(R"({"Action":"SetLeagueIndex","Content":50})");
    Frame();
    EXPECT_EQ(TGDataAccess::Models::League::LeagueLevel::Gold, record->CL);
}

TEST_F(WebSocketManagerTest, ReplayModeAboveTheLevelCountStartsAtTheReplayStartAndRestarts) {
    Record(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
    Start();
    // Set after Start, since the values are looked up when the message is handled. Level 120 is
    // above the count of 90, so replay begins at 11 instead.
    levelData->LevelDataCount = 90;
    levelData->ReplayModeStartLevel = 11;
    manager->Inbox()->ReceiveText(R"({"Action":"SetLevelReplayMode","Content":"120"})");
    Frame();
    EXPECT_EQ(11, record->replayLevel);
    EXPECT_EQ(-1, record->BWCAL);
    EXPECT_EQ(-1, record->LCNRL);
    // The record changes within the frame, but the restart follows a little later: nothing has
    // fired yet, and one restart is there after 0.2 seconds.
    EXPECT_TRUE(fired.empty());
    AdvanceSeconds(0.2);
    EXPECT_EQ(std::vector<std::string>{"REDeduvaduVidaVovore.Trigger_RestartGame:"}, fired);
}

// The gateway cuts the connection: the channel pings for connectivity, connects again, introduces the
// player again, and a push sent afterwards arrives.
TEST_F(WebSocketManagerTest, ReconnectsAfterTheServerDropsTheConnection) {
    Record(CoreEvents::UI::Trigger_PushPopup);
    Start();
    EXPECT_EQ(1, server.Gateway().DropConnections(kUserId));
    // The gateway's count runs on across connections, so 2 means the handshake from Start plus one
    // more on the new connection.
    ASSERT_TRUE(PumpFrames([this] { return server.Gateway().Handshakes(kUserId) == 2; })) << Log().Dump();
    EXPECT_EQ(1, connectivityPings);
    // Waits for the gateway to register the new connection, otherwise the push below could reach
    // nobody and return 0.
    ASSERT_TRUE(Pump([this] { return server.Gateway().OpenConnections(kUserId) == 1; }));
    EXPECT_EQ(1, server.Gateway().Push(kUserId, "ShowAllowNotificationPopup", "null"));
    ASSERT_TRUE(PumpFrames([this] { return !fired.empty(); })) << Log().Dump();
}

TEST_F(WebSocketManagerTest, AFailedPingReconnectsAndTheIntervalFallsBackWhenNotPositive) {
    // Zero is not a usable interval. It must be set before Start, where the manager falls back to
    // 660 seconds and logs the value it rejected.
    settings->PingIntervalSeconds = 0;
    Start();
    EXPECT_EQ(660.0f, manager->PingInterval());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Warning, "PingIntervalSeconds 0"));
    // The connection stays open but its pings go unanswered, so the loss can be noticed only
    // through a ping that gets no reply.
    EXPECT_EQ(1, server.Gateway().StopAnsweringPings(kUserId));
    // No periodic check while the backend connection is not required; a focus gain still checks.
    Bus().Trigger(CoreEvents::Networking::Trigger_SetIfNetworkMessagesAreAllowed, false);
    const float before = manager->PingCountdown();
    Frame(5);
    // Exact equality is right for these floats: a countdown that stands still is not touched at
    // all.
    EXPECT_EQ(before, manager->PingCountdown());
    Bus().Trigger(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, true);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Info, "WS CheckConnection start"));
    // The pong never comes: after the socket's wait the channel reconnects on a fresh connection.
    ASSERT_TRUE(PumpFrames([this] { return server.Gateway().Handshakes(kUserId) == 2; }, 30)) << Log().Dump();
    EXPECT_EQ(1, connectivityPings);
}

// The gateway pushes faster than one message a frame drains: the inbox keeps the newest within its count
// and its bytes, dropping the oldest with a warning, and what it kept is dispatched in order.
TEST_F(WebSocketManagerTest, TheInboxIsBoundedByCountAndBytesAndDropsTheOldest) {
    using Inbox = VIDazedize::Managers::WebSocket::WebSocketInbox;
    Record(CoreEvents::CRM::Trigger_InjectNewCrmData);
    Start();
    const size_t extra = 4;
    // Sends numbers 0 to MaxMessages + 3. The four oldest, 0 to 3, are pushed out, so the first
    // one dispatched is number 4.
    for (size_t i = 0; i < Inbox::MaxMessages + extra; ++i) {
        manager->Inbox()->ReceiveText(R"({"Action":"NewUserQueueCRMs","Content":")" + std::to_string(i) +
                                      "\"}");
    }
    EXPECT_EQ(Inbox::MaxMessages, manager->QueuedMessageCount());
    Frame();
    ASSERT_EQ(1u, fired.size());
    EXPECT_EQ("CRM.CRMManager.Trigger_InjectNewCrmData:" + std::to_string(extra), fired[0]);
    // One warning for each dropped message, not one for the whole overflow.
    EXPECT_EQ(extra, Log().Count(Platform::LogType::Warning, "The push channel's inbox is full"));

    // Large pushes: the bytes bound holds long before the count.
    const std::string large(900 * 1024, 'x');
    for (int i = 0; i < 6; ++i) {
        manager->Inbox()->ReceiveText(R"({"Action":"NewUserQueueCRMs","Content":")" + large + "\"}");
        // Checked after every push, since the bound must hold at each step and not just at the
        // end.
        EXPECT_LE(manager->Inbox()->Bytes(), Inbox::MaxBytes);
    }
    EXPECT_LE(manager->QueuedMessageCount(), 5u);
    while (manager->QueuedMessageCount() > 0) {
        Frame();
    }
    // The byte tally must shrink on dispatch as well as on dropping; any leftover would slowly use
    // up the inbox's room.
    EXPECT_EQ(0u, manager->Inbox()->Bytes());
}

// A gateway that is no backend host gets no Authorization header at all, not an empty one.
TEST_F(WebSocketManagerTest, AGatewayThatIsNoBackendHostGetsNoAuthorizationHeader) {
    // Answers each request with 403, so no handshake can complete. That is why this test creates
    // the manager itself instead of calling Start.
    NetTests::RawHttpServer raw("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    std::string address = raw.Url("/v1");
    // Replaces the four letters of the http scheme with ws and leaves the rest of the address as
    // it was.
    address.replace(0, 4, "ws");
    settings->NotificationsEndpoint = address;
    // Names a different host as the backend, which puts the raw server outside the list.
    Platform::HttpClient::SetTrustedHosts({"backend.example"});
    manager = std::make_shared<WebSocketManager>();
    manager->StartInitializing();
    ASSERT_TRUE(RunUntil([this] { return manager->IsInitialized(); })) << Log().Dump();
    ASSERT_TRUE(PumpFrames([&raw] { return !raw.Heads().empty(); })) << Log().Dump();
    std::string head = raw.Heads().front();
    // Header names ignore case in HTTP, so the head is lowered before searching. The cast to
    // unsigned char is needed because tolower is undefined for negative values.
    for (auto& c : head) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Confirms that the captured head is the channel's upgrade request; otherwise a missing
    // authorization header would prove nothing.
    EXPECT_NE(std::string::npos, head.find("upgrade: websocket")) << head;
    EXPECT_EQ(std::string::npos, head.find("authorization")) << head;
    EXPECT_TRUE(Log().Contains(Platform::LogType::Warning, "connects without its Authorization header"));
}

// A burst pushed by the gateway while the main thread dispatches: every message arrives, one per frame,
// in the order sent.
TEST_F(WebSocketManagerTest, ABurstOfPushesIsDispatchedInOrder) {
    Record(CoreEvents::CRM::Trigger_InjectNewCrmData);
    Start();
    constexpr int Count = 200;
    for (int i = 0; i < Count; ++i) {
        // The content is given as JSON, so each number is wrapped in quotes to arrive as text.
        ASSERT_EQ(1, server.Gateway().Push(kUserId, "NewUserQueueCRMs", "\"" + std::to_string(i) + "\""));
    }
    // At one message a frame this takes at least 200 frames, hence the longer limit. A single
    // dropped message would keep the count below 200 and fail the wait.
    ASSERT_TRUE(PumpFrames([this] { return fired.size() == static_cast<size_t>(Count); }, 60))
        << Log().Dump();
    for (int i = 0; i < Count; ++i) {
        EXPECT_EQ("CRM.CRMManager.Trigger_InjectNewCrmData:" + std::to_string(i),
                  fired[static_cast<size_t>(i)]);
    }
}

// An upgrade without a token, or introducing the player with another user's token, is refused by the
// gateway: nothing is dispatched, each retry waits longer than the one before, and no token reaches a log.
TEST_F(WebSocketManagerTest, ARefusedChannelDispatchesNothingAndRetriesWithALongerWaitEachTime) {
    Record(CoreEvents::UI::Trigger_PushPopup);
    // Log messages sent over the bus are recorded too, so the token search below covers them as
    // well as the log.
    Record(CoreEvents::Crash::Trigger_SendLogMessage);
    // A token issued by the same server, but for a different player than the one being introduced.
    const std::string foreignToken = server.IssueToken("player-2");
    auto& gateway = server.Gateway();
    // The two cases are turned away at different stages, the upgrade and the introduction, so each
    // brings its own counter.
    struct Case {
        const char* name;
        std::string token;
        std::function<int()> attempts;
    };
    const std::vector<Case> cases = {
        {"no token", std::string(), [&gateway] { return gateway.RefusedUpgrades(); }},
        {"another user's token", foreignToken, [&gateway] { return gateway.RefusedHandshakes(); }},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        // The gateway serves both cases, so its counts must start again from zero for the second.
        gateway.ResetCounters();
        fired.clear();
        connectivityPings = 0;
        // The token has to be in place before the manager is created, as its first attempt already
        // uses it.
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(refused.token);
        manager = std::make_shared<WebSocketManager>();
        manager->StartInitializing();
        ASSERT_TRUE(RunUntil([this] { return manager->IsInitialized(); })) << Log().Dump();
        // The game time of each refused attempt.
        std::vector<double> times;
        for (int attempt = 1; attempt <= 5; ++attempt) {
            ASSERT_TRUE(PumpFrames([&] { return refused.attempts() >= attempt; }, 30)) << Log().Dump();
            times.push_back(Platform::Time::unscaledTimeAsDouble());
            // A refused connection must be registered neither for the player nor for the owner of
            // the token, so both pushes reach nobody.
            EXPECT_EQ(0, gateway.Push(kUserId, "ShowAllowNotificationPopup", "null"));
            EXPECT_EQ(0, gateway.Push("player-2", "ShowAllowNotificationPopup", "null"));
        }
        // Exactly five, not more: a second connection running alongside would have pushed the
        // count further.
        EXPECT_EQ(5, refused.attempts()) << "one connection at a time";
        EXPECT_EQ(0, gateway.Handshakes(kUserId));
        EXPECT_LE(connectivityPings, 5);
        // Five attempts leave four gaps, which must be at least 1, 2, 4 and 8 times the minimum
        // delay. These are lower bounds, because noticing an attempt takes frames of its own.
        double wait = WebSocketManager::MinRetryDelaySeconds;
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], wait) << "attempt " << i + 1;
            wait *= 2;
        }
        for (const auto& entry : fired) {
            EXPECT_EQ(std::string::npos, entry.find("Trigger_PushPopup")) << entry;
            EXPECT_EQ(std::string::npos, entry.find("Handle Message")) << entry;
            EXPECT_EQ(std::string::npos, entry.find(foreignToken)) << entry;
        }
        EXPECT_EQ(std::string::npos, Log().Dump().find(foreignToken));
        // Ends the retries of this case before the next one starts, so two managers never share
        // the gateway.
        manager->Dispose();
        manager.reset();
    }
}
