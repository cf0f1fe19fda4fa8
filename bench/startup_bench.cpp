// The game's start-up as a player meets it on the second day: from the game's (re)start to the end of the
// loading state, every registered manager starting against the backend stand-in over HTTPS, from a warm
// persistent-data folder, on the manual clock. Wall time is the benchmark's; the game time the loop ran
// (the splash, or its time-out) is reported beside it.
#include "App/RunnerBackend.h"
#include "App/RunnerGame.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Prefs.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/ZiBCoreEngine.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;

std::string MakeTempFolder() {
    auto pattern = (std::filesystem::temp_directory_path() / "zib-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        return {};
    }
    return buffer.data();
}

void BM_StartUpToTheEndOfLoading(benchmark::State& state) {
    Platform::Console::Reset();
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    const std::string folder = MakeTempFolder();
    if (folder.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Platform::Files::SetPersistentDataPath(folder);
    {
        Platform::Application app;
        Platform::Prefs::AttachTo(app);
        auto backend = ZiBRunner::StartRunnerBackendWithLogin(nullptr);
        ZiBPlatform::GameGlobals::Register();
        ZiBRunner::RunnerGame::RegisterTemplates();
        VIDazedize::Settings::CoreSettings::StaticInitializeBeforeSceneLoad();
        VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();
        ZiBRunner::RunnerGame game(std::getenv("BENCH_PRINT") != nullptr);
        // The first start fills the folder: settings, the saved record, the login.
        game.LoadMainScene(app);
        if (!game.RunUntilBooted(app, 30)) {
            state.SkipWithError("the first start did not finish");
        }
        double gameSeconds = 0;
        int frames = 0;
        for (auto _ : state) {
            game.ResetReport();
            const double gameStart = Platform::Time::realtimeSinceStartupAsDouble();
            const int frameStart = Platform::Time::frameCount();
            VIDazedize::Managers::EventManager::Instance().Trigger(
                CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
            if (!game.RunUntilBooted(app, 30)) {
                state.SkipWithError("a start did not finish");
                break;
            }
            gameSeconds += Platform::Time::realtimeSinceStartupAsDouble() - gameStart;
            frames += Platform::Time::frameCount() - frameStart;
        }
        if (state.iterations() > 0) {
            state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
            state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
            state.counters["managers"] =
                game.Engine() ? static_cast<double>(game.Engine()->Managers().size()) : 0;
        }
        app.Shutdown();
        VIDazedize::Network::Networking::Instance().Dispose();
        Platform::HttpClient::Shutdown();
        if (backend.standIn) {
            backend.standIn->Stop();
        }
    }
    Platform::Prefs::ResetForTests();
    Platform::Files::ResetForTests();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove_all(folder + "-login-service", ignored);
    Platform::Console::Reset();
}
BENCHMARK(BM_StartUpToTheEndOfLoading)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
