// The runner: starts the backend stand-in when no backend address is configured (ZIB_BACKEND_URL), or runs
// offline when it cannot start; builds the main scene with the game's root engine and drives the loop,
// printing the loading progress the engine reports. With a display it shows the game in a window on the
// real clock until the window is closed; otherwise (or with --headless) it runs headless on the manual
// clock, and can write a PNG of a chosen frame (a path it cannot write ends the run at once with exit code
// 2). With --editor FILE it opens the level editor on the board of that board JSON file, or the boards of
// that level file, instead of the game (a file it cannot use ends the run with an error and exit code 1).
// `zib-runner --help` lists the options.
#include "App/RunnerBackend.h"
#include "App/RunnerDisplay.h"
#include "App/RunnerEditor.h"
#include "App/RunnerGame.h"
#include "App/RunnerOptions.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Sdk/DeepLinks.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Window/GameWindow.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/LevelEditor/ZibLevelEditorGameplayManager.h"
#include "Scripts/LevelEditor/ZibLevelEditorImporter.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/MainScene.h"
#include "Scripts/PlatformCore/ZiBCoreEngine.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr double kLoadingDeadlineSeconds = 20;
// How long a quit waits for the calls in flight.
constexpr double kQuitCallsDeadlineSeconds = 5;
// Headless editor: frames its first board may take to be set up.
constexpr int kEditorSetupFrames = 3000;
} // namespace

namespace {

// The level editor's run: 0 once its board was set up (and, headless, the frames asked for have run), 1
// when the board cannot be played or never got set up.
int RunEditor(Platform::Application& app, Platform::GameWindow* window, Platform::SceneDrawer* drawer,
              ZiBRunner::FrameCapture* capture, const ZiBRunner::RunnerOptions& options,
              std::vector<ZiBPlatform::Gameplay::GameboardModel> boards) {
    ZiBRunner::RunnerEditor editor(true);
    std::string error;
    if (!editor.LoadEditorScene(app, options.editorBoardPath, std::move(boards), error)) {
        std::fprintf(stderr, "zib-runner: %s\n", error.c_str());
        app.Quit();
        return 1;
    }
    if (window) {
        ZiBRunner::RunInWindow(app, *window, *drawer);
        std::printf("zib-runner: the window was closed at frame %d\n", Platform::Time::frameCount());
        return editor.BoardsShown() > 0 ? 0 : 1;
    }
    // The settings come from the network in real time; the board then plays on the loop's own clock. The
    // frames asked for run once the board's set-up is over.
    const auto ready = [&editor] {
        auto manager = editor.GameplayManager();
        return manager && manager->IsInitialized();
    };
    for (int frame = 0; frame < kEditorSetupFrames && !ready(); ++frame) {
        app.WaitForMainThreadWork(0.002);
        app.RunFrames(1);
    }
    if (!ready() || editor.BoardsShown() == 0) {
        std::fprintf(stderr, "zib-runner: the editor's board was not set up\n");
        app.Quit();
        return 1;
    }
    app.RunFrames(options.frames);
    while (capture && !capture->Written() && capture->Frame() &&
           *capture->Frame() > Platform::Time::frameCount()) {
        app.RunFrames(1);
    }
    if (capture && !capture->Written()) {
        capture->WriteNow();
    }
    std::printf("zib-runner: scene \"%s\" ran %d frames; editor board \"%s\" set up %d time(s), completed %d "
                "time(s)\n",
                app.ActiveScene().name().c_str(), Platform::Time::frameCount(),
                options.editorBoardPath.c_str(), editor.BoardsShown(), editor.Completions());
    app.Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A log is read live, through a pipe too: each line goes out whole when it ends (the console's lines go
    // to stderr, which is unbuffered).
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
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
    // Found now rather than after the whole run.
    if (!options.capturePath.empty()) {
        const std::string problem = ZiBRunner::CapturePathProblem(options.capturePath);
        if (!problem.empty()) {
            std::fprintf(stderr, "zib-runner: the capture cannot be written to \"%s\": %s\n",
                         options.capturePath.c_str(), problem.c_str());
            return 2;
        }
    }
    // The editor's file is read before anything starts, so a file it cannot use ends the run at once.
    std::vector<ZiBPlatform::Gameplay::GameboardModel> editorBoards;
    if (!options.editorBoardPath.empty()) {
        try {
            editorBoards = ZiBPlatform::LevelEditor::ZibLevelEditorImporter::ReadEditorFile(
                options.editorBoardPath, options.editorBoardNumber);
        } catch (const ZiBPlatform::LevelEditor::BoardFileError& e) {
            std::fprintf(stderr, "zib-runner: %s\n", e.what());
            return 1;
        }
    }
    try {
        VIDazedize::Utils::CustomLogger::SetupLogger();
        ZiBPlatform::GameGlobals::Register();
        Platform::DeepLinks::SetCurrent(std::make_shared<Platform::LocalDeepLinks>(options.deepLink));
        // Before the framework's managers ask the assets for them.
        ZiBRunner::RunnerGame::RegisterTemplates();
        ZiBPlatform::MainScene::LoadPreloadedAssets();
        // The sound device, or a silent output that still times what plays.
        Platform::AudioOutput::SetCurrent(Platform::AudioOutput::Open());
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

        auto backend = ZiBRunner::StartRunnerBackendWithLogin(std::getenv("ZIB_BACKEND_URL"),
                                                              std::getenv("ZIB_PUSH_URL"));
        ZiBRunner::UseStandInForConnectivity(backend);
        ZiBRunner::ConnectStoreToStandIn(backend, std::getenv("ZIB_STORE_RECEIPT_KEY"));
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

        if (!options.editorBoardPath.empty()) {
            const int code =
                RunEditor(app, window.get(), drawer.get(), capture.get(), options, std::move(editorBoards));
            capture.reset();
            app.Shutdown();
            VIDazedize::Network::Networking::Instance().Dispose();
            Platform::HttpClient::Shutdown();
            Platform::AudioOutput::SetCurrent(nullptr);
            if (backend.standIn) {
                backend.standIn->Stop();
            }
            return code;
        }

        ZiBRunner::RunnerGame game(true);
        game.LoadMainScene(app);
        std::vector<std::string> pendingSteps;
        if (window) {
            ZiBRunner::RunInWindow(app, *window, *drawer);
            std::printf("zib-runner: the window was closed at frame %d\n", Platform::Time::frameCount());
            pendingSteps = game.PendingSteps();
        } else {
            game.RunUntilBooted(app, kLoadingDeadlineSeconds);
            if (game.Report().loadingCompleted) {
                std::printf("zib-runner: first session %s\n",
                            VIDazedize::Managers::EventManager::Instance().Request<bool>(
                                VIDazedize::Events::CoreEvents::Authentication::Request_GetIsFirstSession)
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
            using VIDazedize::Settings::Audio::AudioTypeId;
            for (const AudioTypeId music : {AudioTypeId::Music_Game, AudioTypeId::Music_Lobby}) {
                const std::string name = VIDazedize::Settings::Audio::ToString(music);
                if (Platform::AudioOutput::Current()->IsPlaying(name)) {
                    std::printf("zib-runner: playing %s\n", name.c_str());
                }
            }
            std::printf("zib-runner: scene \"%s\" ran %d frames (%.2f s of game time); root engine with %zu "
                        "managers, "
                        "loading %s%s\n",
                        app.ActiveScene().name().c_str(), Platform::Time::frameCount(),
                        Platform::Time::timeAsDouble(), game.Engine() ? game.Engine()->Managers().size() : 0,
                        game.Report().loadingCompleted ? "complete" : "pending",
                        backend.offline ? ", offline" : "");
            pendingSteps = game.PendingSteps();
            app.Quit();
        }
        // What the game posted up to its quit (the analytics stacks sent at dispose) still goes out.
        ZiBRunner::RunnerGame::FinishCallsInFlight(app, kQuitCallsDeadlineSeconds);
        capture.reset();
        app.Shutdown();
        VIDazedize::Network::Networking::Instance().Dispose();
        Platform::HttpClient::Shutdown();
        Platform::AudioOutput::SetCurrent(nullptr);
        if (backend.standIn) {
            backend.standIn->Stop();
        }
        return ZiBRunner::RunExitStatus(game.Report(), pendingSteps);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zib-runner: %s\n", e.what());
        return 1;
    }
}
