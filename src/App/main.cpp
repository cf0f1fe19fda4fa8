// The runner: starts the backend stand-in when no backend address is configured (ZIB_BACKEND_URL), or runs
// offline when it cannot start; builds the main scene with the game's root engine and drives the loop
// headless on the manual clock, printing the loading progress the engine reports.
#include "App/RunnerBackend.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/UITemplates.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/Prefs.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/ZiBCoreEngine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;

constexpr int kFrames = 120;
constexpr double kLoadingDeadlineSeconds = 20;
constexpr const char* kMainScene = "Main";

struct LoadingReport {
    bool completed = false;
    int failedCode = 0;
};

void ListenToLoading(LoadingReport& report) {
    auto& bus = EventManager::Instance();
    bus.AddEventListener(
        CoreEvents::CoreEngine::Trigger_OnManagerInitializeStart,
        EventListener(&report, "starting", [](const Platform::ArgsPtr& args) {
            std::printf("zib-runner: starting %s\n",
                        VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::string>(args).c_str());
        }));
    bus.AddEventListener(CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged,
                         EventListener(&report, "progress", [](const Platform::ArgsPtr& args) {
                             float fraction =
                                 VIDazedize::Utils::Extensions::GetNextArgAndDispose<float>(args);
                             std::printf("zib-runner: loading %3d%%\n", static_cast<int>(fraction * 100));
                         }));
    bus.AddEventListener(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted,
                         EventListener(&report, "completed", [&report](const Platform::ArgsPtr&) {
                             report.completed = true;
                             std::printf("zib-runner: loading complete at frame %d\n",
                                         Platform::Time::frameCount());
                         }));
    bus.AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                         EventListener(&report, "failed", [&report](const Platform::ArgsPtr& args) {
                             report.failedCode =
                                 VIDazedize::Utils::Extensions::GetNextArgAndDispose<int>(args);
                             std::printf("zib-runner: a manager failed with code %d\n", report.failedCode);
                         }));
}

// Frames until loading ends (or the deadline passes), waiting in real time for the network between them.
void RunUntilLoaded(Platform::Application& app, const LoadingReport& report) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kLoadingDeadlineSeconds);
    while (!report.completed && report.failedCode == 0 && std::chrono::steady_clock::now() < deadline) {
        app.WaitForMainThreadWork(0.002);
        app.RunFrames(1);
    }
}

} // namespace

int main() {
    try {
        VIDazedize::Utils::CustomLogger::SetupLogger();
        ZiBPlatform::GameGlobals::Register();
        // Before the framework's managers ask the assets for them.
        VIDazedize::UI::UITemplates::RegisterAll();
        Platform::Application app;
        // Stored settings reach their file at pause, focus loss and quit, also those set before the loop ran.
        Platform::Prefs::AttachTo(app);

        auto backend = ZiBRunner::StartRunnerBackend(std::getenv("ZIB_BACKEND_URL"));
        VIDazedize::Settings::CoreSettings::StaticInitializeBeforeSceneLoad();
        VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();

        LoadingReport report;
        ListenToLoading(report);
        std::shared_ptr<ZiBPlatform::ZiBCoreEngine> engine;
        Platform::Scene::RegisterBuilder(kMainScene, [&engine](Platform::Scene&) {
            engine = Platform::SceneObject::Create("CoreEngine")->AddComponent<ZiBPlatform::ZiBCoreEngine>();
        });
        app.ActiveScene().LoadSceneImmediate(kMainScene);
        RunUntilLoaded(app, report);
        app.RunFrames(kFrames);
        std::printf(
            "zib-runner: scene \"%s\" ran %d frames (%.2f s of game time); root engine with %zu managers, "
            "loading %s%s\n",
            app.ActiveScene().name().c_str(), Platform::Time::frameCount(), Platform::Time::timeAsDouble(),
            engine ? engine->Managers().size() : 0, report.completed ? "complete" : "pending",
            backend.offline ? ", offline" : "");
        app.Quit();
        app.Shutdown();
        VIDazedize::Network::Networking::Instance().Dispose();
        Platform::HttpClient::Shutdown();
        if (backend.standIn) {
            backend.standIn->Stop();
        }
        return report.failedCode == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zib-runner: %s\n", e.what());
        return 1;
    }
}
