// Turning a page of the level backend into levels: a 3-level and a 10-level page of the packaged fixture.
// The pool's share (reading the page and converting its boards) is timed on its own; the whole request runs
// against the in-process backend stand-in, and its counters give the main thread's share: the time spent in
// the call and in the frames until the page is there, and the longest of those frames. Aim: under 1 ms of
// main-thread time per page.
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/ThemeRoutes.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Net/HttpClient.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataCloudService.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using ZiBPlatform::Managers::LevelDataCloudService;
using Clock = std::chrono::steady_clock;

void Quiet() {
    Platform::Console::Reset();
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
}

// The first `levels` levels of the packaged level set, as the backend sends them.
std::string PageText(int levels) {
    auto builtIn = Platform::JsonValue::Parse(Platform::Backend::ThemeRoutes::BuiltInLevelSettings());
    auto page = Platform::JsonValue::MakeArray();
    for (int i = 0; i < levels; ++i) {
        page.Add(builtIn[static_cast<size_t>(i)]);
    }
    return page.Dump();
}

void BM_PoolShareReadAndConvert(benchmark::State& state) {
    Quiet();
    const std::string text = PageText(static_cast<int>(state.range(0)));
    size_t boards = 0;
    for (auto _ : state) {
        auto page = Platform::JsonSerializer::Deserialize<std::shared_ptr<LevelDataCloudService::Page>>(text);
        auto converted = LevelDataCloudService::ConvertPage(std::move(page));
        boards = 0;
        for (const auto& level : converted.Levels) {
            boards += level->Gameboards.size();
        }
        benchmark::DoNotOptimize(converted);
    }
    state.counters["levels"] = static_cast<double>(state.range(0));
    state.counters["boards"] = static_cast<double>(boards);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PoolShareReadAndConvert)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_ConvertOnly(benchmark::State& state) {
    Quiet();
    auto page = std::shared_ptr<const LevelDataCloudService::Page>(
        Platform::JsonSerializer::Deserialize<std::shared_ptr<LevelDataCloudService::Page>>(
            PageText(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        auto converted = LevelDataCloudService::ConvertPage(page);
        benchmark::DoNotOptimize(converted);
    }
}
BENCHMARK(BM_ConvertOnly)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

// The whole request against the stand-in; wall time per page, and the main thread's share as counters.
void BM_PageRequestMainThreadShare(benchmark::State& state) {
    Quiet();
    Platform::Application app;
    Platform::Backend::BackendServer server;
    server.Start();
    Platform::HttpClient::SetCaBundle(server.CaBundlePath());
    Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
    VIDazedize::Settings::BuildConfiguration configuration;
    configuration.BackendBaseAddress = server.BaseUrl();
    VIDazedize::Settings::BuildConfiguration::SetCurrent(configuration);
    VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
    auto& networking = VIDazedize::Network::Networking::Instance();
    networking.ResetForTests();
    networking.SetJWTAuthorization(server.IssueToken("bench-player"));
    LevelDataCloudService service(std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>());
    const int pageSize = static_cast<int>(state.range(0));

    double mainSeconds = 0;
    double longestFrame = 0;
    size_t levels = 0;
    for (auto _ : state) {
        auto begin = Clock::now();
        auto task = service.GetCloudLevels("1.0.0", "Default", 1, 0, pageSize, std::nullopt);
        mainSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && Clock::now() < deadline) {
            app.WaitForMainThreadWork(0.005); // idle: the main thread is free here
            auto frame = Clock::now();
            app.RunFrames(1);
            const double spent = std::chrono::duration<double>(Clock::now() - frame).count();
            mainSeconds += spent;
            longestFrame = std::max(longestFrame, spent);
        }
        if (!task.IsCompletedSuccessfully()) {
            state.SkipWithError("the page request failed");
            break;
        }
        levels = task.Result().size();
    }
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["main_ms_per_page"] =
        benchmark::Counter(mainSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["longest_frame_ms"] = longestFrame * 1000.0;

    networking.ResetForTests();
    Platform::HttpClient::ResetForTests();
    server.Stop();
    VIDazedize::Settings::BuildConfiguration::Reset();
    VIDazedize::Settings::CoreSettings::ResetForTests();
    VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
}
BENCHMARK(BM_PageRequestMainThreadShare)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
