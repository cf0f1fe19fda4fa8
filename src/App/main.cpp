// The runner: starts the backend stand-in when no backend address is configured (ZIB_BACKEND_URL), or runs
// offline when it cannot start; builds the main scene with the game's root engine and drives the loop,
// printing the loading progress the engine reports. With a display it shows the game in a window on the
// real clock until the window is closed; otherwise (or with --headless) it runs headless on the manual
// clock, and can write a PNG of a chosen frame. `zib-runner --help` lists the options.
#include "App/RunnerBackend.h"
#include "App/RunnerDisplay.h"
#include "App/RunnerOptions.h"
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
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Sdk/BackendLogin.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Window/GameWindow.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/ZibGameplayEngine.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/ZiBCoreEngine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;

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

int main(int argc, char** argv) {
    ZiBRunner::RunnerOptions options;
    try {
        options = ZiBRunner::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const ZiBRunner::RunnerOptionsError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(ZiBRunner::RunnerHelp().c_str(), stdout);
        return 0;
    }
    try {
        VIDazedize::Utils::CustomLogger::SetupLogger();
        ZiBPlatform::GameGlobals::Register();
        // Before the framework's managers ask the assets for them.
        VIDazedize::UI::UITemplates::RegisterAll();
        ZiBPlatform::Gameplay::GameplayTemplates::RegisterAll();
        ZiBPlatform::Gameplay::ZibGameplayEngine::RegisterTemplates();
        std::unique_ptr<Platform::GameWindow> window;
        if (!options.headless && Platform::GameWindow::DisplayAvailable()) {
            try {
                window = std::make_unique<Platform::GameWindow>();
            } catch (const std::exception& e) {
                std::printf("zib-runner: %s; running headless\n", e.what());
            }
        }
        Platform::ApplicationOptions appOptions;
        appOptions.realClock = window != nullptr;
        Platform::Application app(appOptions);
        // Stored settings reach their file at pause, focus loss and quit, also those set before the loop ran.
        Platform::Prefs::AttachTo(app);

        // The local login service (its accounts beside the persistent-data folder); the backend stand-in
        // checks its tickets at login.
        auto login = Platform::BackendLogin::Current();
        Platform::Backend::BackendServerOptions backendOptions;
        backendOptions.sessionTicketValidator = [login](const std::string& ticket) {
            return login->AuthenticateSessionTicket(ticket);
        };
        auto backend =
            ZiBRunner::StartRunnerBackend(std::getenv("ZIB_BACKEND_URL"), std::move(backendOptions));
        VIDazedize::Settings::CoreSettings::StaticInitializeBeforeSceneLoad();
        VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();

        ZiBPlatform::Gameplay::BoardArt::RegisterAll();
        std::unique_ptr<Platform::SceneDrawer> drawer;
        std::unique_ptr<ZiBRunner::FrameCapture> capture;
        if (window || !options.capturePath.empty()) {
            drawer = std::make_unique<Platform::SceneDrawer>();
        }
        if (!options.capturePath.empty()) {
            capture = std::make_unique<ZiBRunner::FrameCapture>(app, *drawer, options.capturePath,
                                                                options.captureFrame);
        }

        LoadingReport report;
        ListenToLoading(report);
        std::shared_ptr<ZiBPlatform::ZiBCoreEngine> engine;
        Platform::Scene::RegisterBuilder(kMainScene, [&engine](Platform::Scene&) {
            engine = Platform::SceneObject::Create("CoreEngine")->AddComponent<ZiBPlatform::ZiBCoreEngine>();
        });
        app.ActiveScene().LoadSceneImmediate(kMainScene);
        if (window) {
            ZiBRunner::RunInWindow(app, *window, *drawer);
            std::printf("zib-runner: the window was closed at frame %d\n", Platform::Time::frameCount());
        } else {
            RunUntilLoaded(app, report);
            if (report.completed) {
                std::printf("zib-runner: first session %s\n",
                            EventManager::Instance().Request<bool>(
                                CoreEvents::Authentication::Request_GetIsFirstSession)
                                ? "true"
                                : "false");
            }
            app.RunFrames(options.frames);
            // A named frame still ahead is waited for; without one the last frame run is captured.
            while (capture && !capture->Written() && capture->Frame() &&
                   *capture->Frame() > Platform::Time::frameCount()) {
                app.RunFrames(1);
            }
            if (capture && !capture->Written()) {
                capture->WriteNow();
            }
            std::printf("zib-runner: scene \"%s\" ran %d frames (%.2f s of game time); root engine with %zu "
                        "managers, "
                        "loading %s%s\n",
                        app.ActiveScene().name().c_str(), Platform::Time::frameCount(),
                        Platform::Time::timeAsDouble(), engine ? engine->Managers().size() : 0,
                        report.completed ? "complete" : "pending", backend.offline ? ", offline" : "");
            app.Quit();
        }
        capture.reset();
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
