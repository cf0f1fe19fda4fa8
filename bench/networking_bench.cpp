// One 50 ms tick of the HTTP layer with 100 calls in flight to the backend stand-in: first while none has
// finished (the tick of almost every period; meant to stay well under 10 us and allocate nothing), then
// with all finished, so the tick moves them aside and reports each. "allocs" counts heap allocations per
// tick, of every thread.
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Networking/NetworkingProbe.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Net/HttpClient.h"

#include "AllocationCounter.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

using namespace Platform;
using Platform::Backend::BackendRoutes;
using Platform::Backend::BackendServer;
using VIDazedize::Network::APICallDto;
using VIDazedize::Network::ApiSuccessResult;
using VIDazedize::Network::Networking;
using VIDazedize::Network::NetworkingProbe;

namespace {

constexpr int kCalls = 100;

// The loop, the stand-in and the layer pointed at it, for one benchmark.
class Setting {
public:
    Setting() {
        Console::SetSink([](const LogRecord&) {});
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        _backend.SetLevelSettingsResponse("[1,2,3]");
        _backend.Start();
        HttpClient::SetCaBundle(_backend.CaBundlePath());
        HttpClient::SetTrustedHosts({"127.0.0.1"});
        Net().ResetForTests();
        Net().SetJWTAuthorization(_backend.IssueToken("player"));
    }
    ~Setting() {
        _backend.ReleaseHeldRequests();
        Net().ResetForTests();
        HttpClient::ResetForTests();
        _backend.Stop();
        _app.Shutdown();
        VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
        Console::Reset();
    }

    static Networking& Net() { return Networking::Instance(); }
    BackendServer& Backend() { return _backend; }

    // `batch` at a time, each batch answered before the next goes: the stand-in serves a few connections
    // at once, and the answered calls stay in flight for the layer until a tick sees them.
    void SendCalls(int batch = kCalls) {
        for (int i = 0; i < kCalls; ++i) {
            if (i > 0 && i % batch == 0 && !WaitAllFinished()) {
                return;
            }
            auto dto = std::make_shared<APICallDto>();
            dto->Url =
                _backend.BaseUrl() +
                "/be/zib/levelsettings?userVersion=1&userStartTheme=A&userCurrentLevel=" + std::to_string(i);
            dto->OnSuccess = [this](const ApiSuccessResult&) { ++reported; };

            Net().GetWithURLAsync(std::move(dto));
        }
    }
    // Blocks until every call in flight has its answer (the tick would see all of them finished).
    bool WaitAllFinished() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!NetworkingProbe::AllInProgressDone(Net())) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

    int reported = 0;

private:
    Application _app;
    BackendServer _backend;
};

void ReportAllocations(benchmark::State& state, long long allocations) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_TickWithNoneFinished(benchmark::State& state) {
    Setting setting;
    setting.Backend().ForceNeverAnswer(BackendRoutes::LevelSettings, true);
    setting.SendCalls();
    auto& net = Setting::Net();
    if (NetworkingProbe::CallsInProgress(net) != kCalls) {
        state.SkipWithError("the calls did not go out");
        return;
    }
    // The counter sees every thread, the stand-in's and the HTTP worker's too: the fewest allocations of
    // any batch of ticks tells the tick's own apart from theirs.
    constexpr int kBatch = 1000;
    long long fewestInABatch = -1;
    int inBatch = 0;
    long long batchStart = BenchSupport::allocations.load();
    const long long before = batchStart;
    for (auto _ : state) {
        NetworkingProbe::Tick(net);
        if (++inBatch == kBatch) {
            const long long now = BenchSupport::allocations.load();
            if (fewestInABatch < 0 || now - batchStart < fewestInABatch) {
                fewestInABatch = now - batchStart;
            }
            inBatch = 0;
            batchStart = now;
        }
    }
    ReportAllocations(state, BenchSupport::allocations.load() - before);
    if (fewestInABatch >= 0) {
        state.counters["fewestAllocsPer1000Ticks"] = static_cast<double>(fewestInABatch);
    }
    if (NetworkingProbe::CallsInProgress(net) != kCalls || setting.reported != 0) {
        state.SkipWithError("a held call finished");
    }
}
BENCHMARK(BM_TickWithNoneFinished);

void BM_TickWithAllFinished(benchmark::State& state) {
    Setting setting;
    auto& net = Setting::Net();
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setting.reported = 0;
        setting.SendCalls(4);
        if (!setting.WaitAllFinished()) {
            state.SkipWithError("the answers did not come");
            break;
        }
        const long long before = BenchSupport::allocations.load();
        state.ResumeTiming();
        NetworkingProbe::Tick(net);
        state.PauseTiming();
        allocations += BenchSupport::allocations.load() - before;
        if (setting.reported != kCalls || net.HasRequestsInProgress()) {
            state.SkipWithError("not every call was reported by the tick");
            break;
        }
        Application::Current().RunFrames(1); // the answers' completion posts
        state.ResumeTiming();
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_TickWithAllFinished)->Iterations(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
