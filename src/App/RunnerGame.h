#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Application;
}
namespace ZiBPlatform {
class ZiBCoreEngine;
namespace UI {
class LoadingScreen;
}
} // namespace ZiBPlatform

namespace ZiBRunner {

struct RunnerBackend;

// With the backend stand-in running, the game checks its connectivity against it: the echo server's
// built-in default becomes the stand-in's address and port, and a device whose only network is the
// loopback still counts as reachable, since the backend is there. So the game starts on one machine without
// internet. Nothing changes for a configured backend or an offline run.
void UseStandInForConnectivity(const RunnerBackend& backend);

// What the runner saw of the game's start-ups, read off the bus.
struct BootReport {
    // Each loading percentage raised, as a fraction.
    std::vector<float> progress;
    bool loadingCompleted = false;
    bool bootstrapCompleted = false;
    // The codes of the managers that failed, in order.
    std::vector<int> failedCodes;
    // The class of each application state entered, in order ("LoadingGameState", "LobbyState").
    std::vector<std::string> statesEntered;
    // Gameplay screens that came up and told their board so.
    int gameplayScreensShown = 0;
    int starts = 0;
};

// The run's exit status: 0 when the loading completed and no manager failed; 1 when a manager failed; 3
// when the loading is still pending at the end (printing the steps it waited on first).
int RunExitStatus(const BootReport& report, const std::vector<std::string>& pendingSteps);

// The game as the runner plays it: the main scene with the game's root engine, and the bus read into a
// report (printed as it happens when asked). Templates must be registered first (RegisterTemplates).
class RunnerGame {
public:
    static constexpr const char* MainScene = "Main";

    // Every template the game's scenes and managers instantiate.
    static void RegisterTemplates();

    explicit RunnerGame(bool print);
    RunnerGame(const RunnerGame&) = delete;
    RunnerGame& operator=(const RunnerGame&) = delete;
    ~RunnerGame();

    // Registers the main scene's builder and loads it; a restart of the game loads it again.
    void LoadMainScene(Platform::Application& app);
    // Frames until the loading state has moved on, a manager failed, or the real-time deadline passed,
    // waiting in real time for the network between them. True when the game moved on.
    bool RunUntilBooted(Platform::Application& app, double deadlineSeconds);
    // After the quit: frames until the calls in flight (the analytics posted at dispose among them) have
    // ended, or the real-time deadline passed, so a quit loses no answered call. True when none is left.
    static bool FinishCallsInFlight(Platform::Application& app, double deadlineSeconds);
    // Clears the report's progress of this start (for a second start).
    void ResetReport();
    // What a loading that has not completed waits on: the managers not initialised whose dependencies all
    // are (so they wait on something outside: an answer, a popup), by short name in registration order;
    // every manager not initialised when none is such. Empty once the loading has completed.
    std::vector<std::string> PendingSteps() const;

    const BootReport& Report() const noexcept { return _report; }
    std::shared_ptr<ZiBPlatform::ZiBCoreEngine> Engine() const { return _engine.lock(); }
    // The loading screen of the current start.
    std::shared_ptr<ZiBPlatform::UI::LoadingScreen> LoadingScreen() const { return _loadingScreen.lock(); }

private:
    void Listen();
    void StopListening();

    bool _print;
    BootReport _report;
    // Lets a callback handed to the game outlive the runner harmlessly.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    std::weak_ptr<ZiBPlatform::ZiBCoreEngine> _engine;
    std::weak_ptr<ZiBPlatform::UI::LoadingScreen> _loadingScreen;
};

} // namespace ZiBRunner
