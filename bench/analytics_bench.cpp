// One analytics event with three properties, from the bus through the manager and its five services (the
// backend stack, the attribution SDK with its name lookup, the outside event service with its headers, the
// social SDK's app event, the analytics SDK) to the HTTP layer's hand-over and the SDK event sink, the
// network apart: the in-process backend stand-in answers the posts, drained every three
// events outside the timing (the stand-in serves four connections at a time), so the run has a fixed
// number of iterations. The CPU column is the main thread's. Aim: under 40 us per event.
// The outside service's name lookup is measured alone too: every mapped name and one it does not send,
// with "allocs" the heap allocations per lookup (aim: none).
#include "AllocationCounter.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/AnalyticsManager.h"
#include "Core/Managers/Analytics/AnalyticsService/RireAnalyticsService.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/Currencies.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Network/InternetConnectionType.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerUIStatusService.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/AnalyticsSettingsBase.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Platform/Backend/AnalyticsRoutes.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Sdk/AnalyticsSdk.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SocialSdk.h"
#include "Platform/Storage/Files.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace VIDazedize;
using Events::CoreEvents;
using Managers::EventManager;
using Managers::RequestHandler;
using Managers::Analytics::AnalyticsManager;
using Managers::Analytics::PropertyLogList;
using Clock = std::chrono::steady_clock;

// Registers a callable without parameters as the answer to one request. The request's arguments
// are ignored, the key's text doubles as the handler's name, and the callable is copied into the
// handler, so shared pointers it captures live as long as the listener.
template <class F>
void Answer(Managers::EventKey key, const void* owner, F answer) {
    EventManager::Instance().SetRequestListener(
        key, RequestHandler(owner, std::string(key.Text()),
                            [answer](const Platform::ArgsPtr&) { return answer(); }));
}

// Runs frames until no call is in flight (real-time waits, outside the timing).
void Drain(Platform::Application& app) {
    // The deadline keeps a call that never completes from hanging the benchmark: after 20 seconds
    // the function returns even with calls still in flight. A steady clock is used, so a change of
    // the system time cannot shorten or stretch the wait.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    auto& networking = Network::Networking::Instance();
    while (networking.HasRequestsInProgress() && Clock::now() < deadline) {
        // The wait comes before the frame, so the loop does not spin through empty frames while a
        // reply is on its way, and work that arrives during the wait is handled in the same turn.
        app.WaitForMainThreadWork(0.005);
        app.RunFrames(1);
    }
}

void BM_AnalyticsEventToServicesHttpAndSink(benchmark::State& state) {
    Platform::Console::Reset();
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    // The process id in the name keeps two runs at the same time from sharing a folder. The path
    // is set before the application and the services are created, and the folder is removed at the
    // end.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("zib-analytics-bench-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(folder);
    Platform::Files::SetPersistentDataPath(folder);
    Platform::Application app;
    Platform::Backend::BackendServer server;
    // The server is started before its certificate path and base address are read for the client
    // and the configuration.
    server.Start();
    Platform::HttpClient::SetCaBundle(server.CaBundlePath());
    Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
    Settings::BuildConfiguration configuration;
    // Both addresses lead to the same in-process server, so the posts to the backend and to the
    // outside event service are answered there. The configuration is made current only after both
    // are filled in.
    configuration.BackendBaseAddress = server.BaseUrl();
    configuration.AnalyticsServiceAddress = server.BaseUrl();
    Settings::BuildConfiguration::SetCurrent(configuration);
    // Names the calling thread as the engine thread, since the benchmark runs its frames on it;
    // this is undone in the teardown.
    Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
    auto& networking = Network::Networking::Instance();
    // The reset comes before the token is set, so that it cannot clear the new authorization.
    networking.ResetForTests();
    // The same id goes into the token and into the User object, so the network side and the
    // logged-in user agree.
    const std::string userId = "5f0c0ffee0ddba11c0de0099";
    networking.SetJWTAuthorization(server.IssueToken(userId));
    auto& bus = EventManager::Instance();
    bus.ResetForTests();

    int owner = 0;
    auto settings = std::make_shared<Settings::AnalyticsSettingsBase>();
    auto general = std::make_shared<Settings::GeneralAppSettingsBase>();
    auto user = std::make_shared<Managers::Authentication::User>();
    user->UserId = userId;
    auto balances = std::make_shared<Managers::Currencies::Currencies>();
    Managers::Currencies::CurrencyBase coins;
    coins.CurrencyType = Managers::Currencies::CurrencyType::PlayMoneyCoins;
    coins.SetBalance(Platform::Decimal(1000));
    balances->AllCurrencies.push_back(coins);
    auto screen = std::make_shared<UI::Managers::UIState>("GameplayScreen", std::map<int, std::string>{});
    // All the answers are in place before the manager is created, so both its start and the events
    // find them. Their handlers carry the address of owner, which stays in scope until the bus is
    // reset.
    Answer(CoreEvents::VIDazedizeAppSettings::Request_GetAnalyticsSettings, &owner,
           [settings] { return Platform::Value(settings); });
    Answer(CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings, &owner,
           [general] { return Platform::Value(general); });
    Answer(CoreEvents::Authentication::Request_LoggedUser, &owner, [user] { return Platform::Value(user); });
    Answer(CoreEvents::Currencies::Request_AllCurrencyBalances, &owner,
           [balances] { return Platform::Value(balances); });
    Answer(CoreEvents::UI::Request_GetUIState, &owner, [screen] { return Platform::Value(screen); });
    Answer(CoreEvents::Networking::Request_GetInternetConnectionType, &owner,
           [] { return Platform::Value(Managers::InternetConnection::InternetConnectionType::Wifi); });

    // The social SDK is initialized and given two frames before the manager receives it; the check
    // further down confirms that it is ready.
    auto social = std::make_shared<Platform::LocalSocialSdk>();
    social->Init(social->AppId(), social->ClientToken(), "en_US", {});
    app.RunFrames(2);
    auto manager =
        std::make_shared<AnalyticsManager>(std::make_shared<Platform::LocalAnalyticsSdk>(), social);
    manager->StartInitializing();
    // Lets the calls made during the start finish, so that they are not counted with the first
    // events.
    Drain(app);
    // With either part not ready, the loop would time something other than the whole path, so the
    // run is reported as an error instead of giving a misleading figure.
    if (!manager->IsInitialized() || !social->IsInitialized()) {
        state.SkipWithError("the analytics manager did not start");
        return;
    }

    const std::string name = "AnalyticsEvent.Advertisements.OnInterstitialAdRevenuePaid";
    int events = 0;
    long long drained = 0;
    const long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        // The property list is built anew for each event, so making it is part of both the time
        // and the allocation count.
        bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, name,
                    PropertyLogList{{"revenue", 0.0123},
                                    {"networkName", std::string("AppLovin Bidding")},
                                    {"placement", std::string("LevelEnd")}});
        // The increment comes first, so the drains follow events 3, 6, 9 and so on. With 1,500
        // iterations that makes 500 drains, the last one right after the final event.
        if (++events % 3 == 0) {
            state.PauseTiming();
            // Pausing the timer does not pause the allocation counter, so the drain's share is
            // measured and subtracted later. If the total rises by 900 and the drains account for
            // 600, only 300 are spread over the events.
            const long long drainStart = BenchSupport::allocations.load();
            Drain(app);
            drained += BenchSupport::allocations.load() - drainStart;
            state.ResumeTiming();
        }
    }
    // Every thread's allocations while the events ran (the drains apart): the HTTP and sink workers' too.
    state.counters["allocs"] = static_cast<double>(BenchSupport::allocations.load() - before - drained) /
                               static_cast<double>(state.iterations());
    // Read while the server is still running. It shows that posts really arrived: a zero would
    // mean that the events never got as far as the backend.
    state.counters["stacks_received"] = static_cast<double>(server.Analytics().EventStacks().size());

    // The order matters: the manager is disposed and its last calls are drained while the server
    // can still answer, then the sink is flushed. Only after that are the network layers reset,
    // the server stopped and the folder deleted.
    manager->Dispose();
    Drain(app);
    Platform::SdkEventSink::Flush();
    networking.ResetForTests();
    Platform::HttpClient::ResetForTests();
    server.Stop();
    bus.ResetForTests();
    Settings::BuildConfiguration::Reset();
    Settings::CoreSettings::ResetForTests();
    Core::GameGlobalsBase::ResetEngineThreadForTests();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsEventToServicesHttpAndSink)->Unit(benchmark::kMicrosecond)->Iterations(1500);

} // namespace

// This defines main, yet the benchmark below it still runs: BENCHMARK registers during static
// initialization, which happens before main starts.
BENCHMARK_MAIN();

void BM_OutsideServiceNameLookup(benchmark::State& state) {
    using Managers::Analytics::RireAnalyticsService;
    // The strings are made before the loop, so that building them adds nothing to the time or the
    // count of a lookup.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < RireAnalyticsService::MappingCount(); ++i) {
        names.emplace_back(RireAnalyticsService::Mapping(i).first);
    }
    // The one name without a mapping times the miss. It also keeps the list from being empty, so
    // names[0] is valid even with no mappings.
    names.emplace_back("AnalyticsEvent.NotSentOutside");
    std::size_t next = 0;
    const long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RireAnalyticsService::VendorEventName(names[next]));
        // Steps through the names in turn and wraps at the end: with four names the indices run 0,
        // 1, 2, 3, 0. The result is thus an average over all of them, and the comparison avoids a
        // division that would weigh in a loop measured in nanoseconds.
        next = next + 1 == names.size() ? 0 : next + 1;
    }
    state.counters["allocs"] = static_cast<double>(BenchSupport::allocations.load() - before) /
                               static_cast<double>(state.iterations());
}
BENCHMARK(BM_OutsideServiceNameLookup)->Unit(benchmark::kNanosecond);
