/*
 * Starts the game's main scene and turns what the event bus says about the start into a
 * BootReport. LoadMainScene registers a builder that attaches the listeners, then creates the
 * loading screen, then the engine; the listeners fill _report while frames run. RunUntilBooted
 * drives those frames and reads the same report to know when to stop. Afterwards PendingSteps and
 * RunExitStatus turn the final state into a list of waiting managers and an exit code, and
 * FinishCallsInFlight lets open network calls end.
 */
#include "App/RunnerGame.h"

#include "App/RunnerBackend.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Platform/Net/NetworkReachability.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"
#include "Scripts/PlatformCore/MainScene.h"
#include "Scripts/PlatformCore/ZiBCoreEngine.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenDTO.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ZiBRunner {

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::Extensions;

namespace {
// One row ties an event key to the name its listener is added and removed under. Listen picks the
// rows by index, 0 to 6, so their order is part of the contract: a row put in the middle would
// attach the later handlers to the wrong events. New rows belong at the end.
struct Subscription {
    EventKey key;
    const char* name;
};
// Every key the runner listens to, with the listener's name.
constexpr Subscription kSubscriptions[] = {
    {CoreEvents::CoreEngine::Trigger_OnManagerInitializeStart, "starting"},
    {CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged, "progress"},
    {CoreEvents::Bootstrap::Trigger_LoadingBarCompleted, "completed"},
    {CoreEvents::Bootstrap::Trigger_BootstrapComplete, "bootstrap"},
    {CoreEvents::CoreEngine::Trigger_ManagerFailed, "failed"},
    {CoreEvents::Analytics::Trigger_AnalyticEvent, "state"},
    {CoreEvents::UI::Trigger_ClearCurrentScreenAndPush, "gameplay screen"},
};
} // namespace

void UseStandInForConnectivity(const RunnerBackend& backend) {
    if (!backend.standIn) {
        return;
    }
    // Works on a copy of the current configuration, so every setting other than the echo server
    // keeps its value when the copy is put back.
    auto configuration = VIDazedize::Settings::BuildConfiguration::Current();
    configuration.EchoServer = "127.0.0.1:" + std::to_string(backend.standIn->Port());
    VIDazedize::Settings::BuildConfiguration::SetCurrent(std::move(configuration));
    // Only NotReachable is replaced; any other answer from the device passes through unchanged.
    // The function captures nothing, so it does not depend on how long the backend object lives.
    Platform::Network::SetReachabilitySource([] {
        const auto device = Platform::Network::deviceReachability();
        return device == Platform::NetworkReachability::NotReachable
                   ? Platform::NetworkReachability::ReachableViaLocalAreaNetwork
                   : device;
    });
}

void RunnerGame::RegisterTemplates() {
    ZiBPlatform::MainScene::RegisterTemplates();
}

RunnerGame::RunnerGame(bool print) : _print(print) {}

RunnerGame::~RunnerGame() {
    // The handlers capture a bare pointer to this object, so they are removed before its members
    // go. Screen callbacks already handed out cannot be recalled; those check _life instead.
    StopListening();
    // A later load of the scene must not reach this object.
    Platform::Scene::RegisterBuilder(MainScene, [](Platform::Scene&) {});
}

// Removal goes by owner and name, as the empty bodies passed here match no real handler. Looping
// over the table covers every key that Listen uses.
void RunnerGame::StopListening() {
    auto& bus = EventManager::Instance();
    for (const auto& subscription : kSubscriptions) {
        bus.RemoveEventListener(subscription.key, EventListener(this, subscription.name, [](const auto&) {}));
    }
}

void RunnerGame::Listen() {
    StopListening();
    auto& bus = EventManager::Instance();
    // Takes the key and the name from the same row, so what is added here is exactly what
    // StopListening can find again.
    const auto listen = [this, &bus](const Subscription& subscription, auto&& body) {
        bus.AddEventListener(subscription.key, EventListener(this, subscription.name, body));
    };
    listen(kSubscriptions[0], [this](const Platform::ArgsPtr& args) {
        const auto name = Extensions::GetNextArgAndDispose<std::string>(args);
        if (_print) {
            std::printf("zib-runner: starting %s\n", name.c_str());
        }
    });
    listen(kSubscriptions[1], [this](const Platform::ArgsPtr& args) {
        const float fraction = Extensions::GetNextArgAndDispose<float>(args);
        _report.progress.push_back(fraction);
        if (_print) {
            // The cast cuts the decimals off: 0.5 prints 50%, and 0.999 prints 99%, not 100%.
            std::printf("zib-runner: loading %3d%%\n", static_cast<int>(fraction * 100));
        }
    });
    listen(kSubscriptions[2], [this](const Platform::ArgsPtr&) {
        // The bar is told complete again at every level start; the first one is the one worth a line.
        const bool first = !_report.loadingCompleted;
        _report.loadingCompleted = true;
        if (_print && first) {
            std::printf("zib-runner: loading complete at frame %d\n", Platform::Time::frameCount());
        }
    });
    listen(kSubscriptions[3], [this](const Platform::ArgsPtr&) {
        _report.bootstrapCompleted = true;
        if (_print) {
            std::printf("zib-runner: start-up done at frame %d (%.2f s)\n", Platform::Time::frameCount(),
                        Platform::Time::realtimeSinceStartupAsDouble());
        }
    });
    listen(kSubscriptions[4], [this](const Platform::ArgsPtr& args) {
        const int code = Extensions::GetNextArgAndDispose<int>(args);
        // A single code here is enough to end RunUntilBooted and to make RunExitStatus return 1.
        _report.failedCodes.push_back(code);
        if (_print) {
            std::printf("zib-runner: a manager failed with code %d\n", code);
        }
    });
    // A state's entry is reported to analytics with its class name; the runner reads it there.
    listen(kSubscriptions[5], [this](const Platform::ArgsPtr& args) {
        const auto name = Extensions::GetNextArg<std::string>(args);
        const auto properties =
            Extensions::GetNextArgAndDispose<VIDazedize::Managers::Analytics::PropertyLogList>(args);
        // Analytics events of every kind arrive on this key. Only state entries with at least one
        // property pass, and the state's name is taken from the first property.
        if (name != CoreAnalyticEvents::Core::GameStateEntered || properties.empty()) {
            return;
        }
        std::string state;
        properties.front().PropertyValue.TryGet(state);
        _report.statesEntered.push_back(state);
        if (_print) {
            std::printf("zib-runner: state %s\n", state.c_str());
        }
    });
    // The gameplay screen tells the board it is up; the runner notes when, by the screen's own callback.
    listen(kSubscriptions[6], [this](const Platform::ArgsPtr& args) {
        const auto name = Extensions::GetNextArg<std::string>(args);
        auto screen =
            Extensions::GetNextArgAndDispose<std::shared_ptr<ZiBPlatform::UI::Screens::GameplayScreenDTO>>(
                args);
        // Editor screens are left out, as are screens under any name but the two gameplay ones.
        // One without a callback gives nothing to wrap, and the wrapper would have no original to
        // call.
        if (!screen || screen->IsLevelEditorMode || !screen->OnInitialized ||
            (name != ZiBPlatform::Gameplay::ZibBaseGameplayManager::GameplayScreenName &&
             name != ZiBPlatform::Gameplay::ZibBaseGameplayManager::GameplayScreenFTUEName)) {
            return;
        }
        std::weak_ptr<int> life = _life;
        // The level and board numbers are copied now instead of capturing the screen: a DTO whose
        // own callback held a shared pointer to it would keep itself alive. The old callback is
        // moved into the wrapper before the assignment replaces it.
        screen->OnInitialized = [this, life, level = screen->LevelIndex, board = screen->PuzzleIndex,
                                 shown = std::move(screen->OnInitialized)] {
            if (life.lock()) {
                _report.gameplayScreensShown += 1;
                if (_print) {
                    std::printf("zib-runner: level %d board %d set up at frame %d\n", level, board,
                                Platform::Time::frameCount());
                }
            }
            // Called whether or not the runner still exists, because the board waits for this
            // signal; only the counting depends on the life token.
            shown();
        };
    });
}

void RunnerGame::LoadMainScene(Platform::Application& app) {
    // This builder stays registered after the load, unlike a one-time one, so each later load of
    // the scene runs it again and raises the start count. It uses this object, which is why the
    // destructor replaces it.
    Platform::Scene::RegisterBuilder(MainScene, [this](Platform::Scene&) {
        // A restart empties the bus's listener lists: each start listens afresh.
        Listen();
        ++_report.starts;
        ZiBPlatform::MainScene::CreateSceneObjects();
        // Before the engine, so it hears the first progress and failures of the managers.
        auto loadingScreen = Platform::Templates::Instantiate(ZiBPlatform::UI::LoadingScreen::TemplateKey);
        // Without an instance of the template the pointer is simply empty, and the start goes on
        // without a loading screen.
        _loadingScreen =
            loadingScreen ? loadingScreen->GetComponent<ZiBPlatform::UI::LoadingScreen>() : nullptr;
        _engine = Platform::SceneObject::Create("CoreEngine")->AddComponent<ZiBPlatform::ZiBCoreEngine>();
    });
    app.ActiveScene().LoadSceneImmediate(MainScene);
}

// The loop ends on success, on a first failure or at the deadline, and only success returns true.
// It looks at flags kept in the report, so a second start needs ResetReport first: with
// bootstrapCompleted still set, the loop would not run at all and the answer would be true at
// once. The steady clock keeps the deadline fixed when the system time is changed.
bool RunnerGame::RunUntilBooted(Platform::Application& app, double deadlineSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadlineSeconds);
    while (!_report.bootstrapCompleted && _report.failedCodes.empty() &&
           std::chrono::steady_clock::now() < deadline) {
        // While the managers load, answers come from the network in real time; after that the splash and
        // its time-out run on the loop's own clock.
        if (!_report.loadingCompleted) {
            app.WaitForMainThreadWork(0.002);
        }
        app.RunFrames(1);
    }
    return _report.bootstrapCompleted;
}

// Frames have to run here because the answers are handled as main-thread work.
bool RunnerGame::FinishCallsInFlight(Platform::Application& app, double deadlineSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadlineSeconds);
    auto& networking = VIDazedize::Network::Networking::Instance();
    while (networking.HasRequestsInProgress() && std::chrono::steady_clock::now() < deadline) {
        app.WaitForMainThreadWork(0.005);
        app.RunFrames(1);
    }
    // Asked afresh instead of judged by the clock, so calls that end in the very last frame still
    // count as finished.
    return !networking.HasRequestsInProgress();
}

// Suppose A is initialised, B depends on A, and C depends on B. Then pending is B and C, but only
// B has all its dependencies ready, so the result is just B, the one holding up the rest. If B and
// C depended on each other, neither would qualify and both would be returned. The list is also
// empty when the engine no longer exists.
std::vector<std::string> RunnerGame::PendingSteps() const {
    auto engine = _engine.lock();
    if (!engine || _report.loadingCompleted) {
        return {};
    }
    std::vector<std::string> waiting;
    std::vector<std::string> pending;
    for (const auto& manager : engine->Managers()) {
        if (!manager || manager->IsInitialized()) {
            continue;
        }
        pending.push_back(manager->ShortName());
        const auto& dependencies = manager->Dependencies();
        // A null dependency counts as ready, and a manager with no dependencies passes as well,
        // since all_of is true for an empty range.
        if (std::all_of(dependencies.begin(), dependencies.end(),
                        [](const auto& dependency) { return !dependency || dependency->IsInitialized(); })) {
            waiting.push_back(manager->ShortName());
        }
    }
    return waiting.empty() ? pending : waiting;
}

// The order of the tests matters: a manager failure gives 1 even when the loading also completed.
int RunExitStatus(const BootReport& report, const std::vector<std::string>& pendingSteps) {
    if (!report.failedCodes.empty()) {
        return 1;
    }
    if (report.loadingCompleted) {
        return 0;
    }
    std::string steps;
    for (const auto& step : pendingSteps) {
        steps += (steps.empty() ? "" : ", ") + step;
    }
    // An empty list means no manager could be named, for example because no engine exists, so the
    // message speaks of the game's start instead.
    std::printf("zib-runner: the loading did not complete: it waited on %s\n",
                steps.empty() ? "the game's start" : steps.c_str());
    return 3;
}

// Wipes the flags and failure codes that would stop RunUntilBooted at once, but keeps the start
// count, which runs across restarts.
void RunnerGame::ResetReport() {
    const int starts = _report.starts;
    _report = BootReport{};
    _report.starts = starts;
}

} // namespace ZiBRunner
