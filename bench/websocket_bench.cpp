// The push channel under a burst of 1,000 messages: what the receiving thread pays per message to get it
// into the queue (reading the text, queueing it, posting its breadcrumb), and what the main thread's frame
// pays to dispatch one (taking it, its breadcrumb, the table look-up) beyond its handler, which here does
// nothing ("CrashGame").
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/WebSocket/WebSocketManager.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/WebSocketSettingsBase.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Net/HttpClient.h"
#include "Scripts/PlatformCore/GameGlobals.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::WebSocket::WebSocketManager;

// In the receiving benchmark one iteration is a whole burst, so a reported 500 microseconds means
// 0.5 a message. In the dispatch benchmark an iteration is one message, and this is only the size
// of a refill.
constexpr int Burst = 1000;
// Content is itself JSON held in a string, hence the escaped quotes; the raw literal keeps those
// backslashes for the reader of the text.
const std::string Pushed =
    R"({"Action":"CrashGame","Content":"{\"DailyMissionSetId\":\"set-1\",\"Progress\":0.5}"})";

// A channel connected to the stand-in, its handshake done.
struct Channel {
    Platform::Application app;
    Platform::Backend::BackendServer server;
    std::shared_ptr<WebSocketManager> manager;
    std::shared_ptr<VIDazedize::Settings::WebSocketSettingsBase> settings;
    std::shared_ptr<VIDazedize::Managers::Authentication::User> user;

    Channel() {
        Platform::Console::Reset();
        Platform::Console::SetSink([](const Platform::LogRecord&) {});
        // The bus and the settings are process-wide, and the library may call a benchmark function
        // several times to settle its iteration count, so each Channel clears them before it
        // registers anything.
        EventManager::Instance().ResetForTests();
        VIDazedize::Settings::CoreSettings::ResetForTests();
        ZiBPlatform::GameGlobals::Register();
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        // Started before the lines below ask it for its CA bundle, a token and its gateway
        // address.
        server.Start();
        Platform::HttpClient::SetCaBundle(server.CaBundlePath());
        Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("bench-user"));
        settings = std::make_shared<VIDazedize::Settings::WebSocketSettingsBase>();
        settings->NotificationsEndpoint = server.PushGatewayAddress() + "/v1";
        user = std::make_shared<VIDazedize::Managers::Authentication::User>(
            "ticket", "entity", "service", "bench-user",
            std::make_shared<VIDazedize::Managers::Authentication::UserInfoDTO>());
        auto& bus = EventManager::Instance();
        // Both listeners are in place before StartInitializing, so the manager's requests for its
        // settings and user find an answer. They capture this Channel and must not be called once
        // it is gone.
        bus.SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetWebSocketSettings,
                               RequestHandler(this, "settings", [this](const Platform::ArgsPtr&) {
                                   return Platform::Value(settings);
                               }));
        bus.SetRequestListener(
            CoreEvents::Authentication::Request_LoggedUser,
            RequestHandler(this, "user", [this](const Platform::ArgsPtr&) { return Platform::Value(user); }));
        manager = std::make_shared<WebSocketManager>();
        manager->StartInitializing();
        // Frames have to run here for main-thread work to proceed during the connection. A timeout
        // throws nothing: the constructor just returns, and HandshakeCompleted tells the caller
        // how it ended.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!manager->HandshakeCompleted() && std::chrono::steady_clock::now() < deadline) {
            app.WaitForMainThreadWork(0.05);
            app.RunFrames(1);
        }
    }
    ~Channel() {
        // The manager goes first, while the application, the server and the bus it was set up with
        // still stand; the process-wide state is reset after them.
        manager->Dispose();
        manager.reset();
        app.Shutdown();
        VIDazedize::Network::Networking::Instance().ResetForTests();
        Platform::HttpClient::ResetForTests();
        server.Stop();
        EventManager::Instance().ResetForTests();
        VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
        VIDazedize::Settings::CoreSettings::ResetForTests();
    }
};

void BM_ReceivingThreadQueuesAPushedMessage(benchmark::State& state) {
    Channel channel;
    if (!channel.manager->HandshakeCompleted()) {
        state.SkipWithError("the channel did not connect");
        return;
    }
    auto inbox = channel.manager->Inbox();
    std::string text = Pushed;
    // Written by the receiver and read by the main thread's loop, so a plain bool would be a data
    // race.
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        for (auto _ : state) {
            for (int i = 0; i < Burst; ++i) {
                inbox->ReceiveText(text);
            }
            // Emptied off the clock, so each burst starts on an empty queue instead of piling onto
            // the last one.
            state.PauseTiming();
            while (inbox->TryPop()) {
            }
            state.ResumeTiming();
        }
        done = true;
    });
    // The breadcrumbs' posts run on this, the main thread, while the burst goes on.
    while (!done) {
        channel.app.RunFrames(1);
    }
    // Joined before the iteration count is read and before the Channel the thread uses is
    // destroyed.
    receiver.join();
    // Runs posts that arrived after the loop's last frame.
    channel.app.RunFrames(1);
    state.SetItemsProcessed(state.iterations() * Burst);
}
BENCHMARK(BM_ReceivingThreadQueuesAPushedMessage)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FrameDispatchesOneMessage(benchmark::State& state) {
    Channel channel;
    if (!channel.manager->HandshakeCompleted()) {
        state.SkipWithError("the channel did not connect");
        return;
    }
    auto inbox = channel.manager->Inbox();
    // Messages still queued. The first iteration finds 0 and refills to 1,000; the next refill
    // comes 1,000 iterations later. This holds as long as one DoUpdate takes one message.
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            // Pausing has a cost of its own, so it happens once a burst rather than once a
            // message.
            state.PauseTiming();
            for (int i = 0; i < Burst; ++i) {
                inbox->ReceiveText(Pushed);
            }
            channel.app.RunFrames(1); // the burst's breadcrumbs
            left = Burst;
            state.ResumeTiming();
        }
        // Called directly, so the rest of a frame stays out of the figure.
        channel.manager->DoUpdate();
        --left;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameDispatchesOneMessage)->Unit(benchmark::kMicrosecond);

// The baseline: taking this time from the dispatch benchmark's leaves what a message itself adds.
void BM_FrameWithAnEmptyQueue(benchmark::State& state) {
    Channel channel;
    for (auto _ : state) {
        channel.manager->DoUpdate();
    }
}
BENCHMARK(BM_FrameWithAnEmptyQueue)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
