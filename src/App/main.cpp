// The runner: builds the main scene with its root engine and drives the loop headless on the manual clock,
// printing the loading progress the engine reports.
#include "Core/Core/REDeduvaduVidaVovore.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;

constexpr int kFrames = 120;
constexpr const char* kMainScene = "Main";

struct LoadingReport {
    int progressLines = 0;
    bool completed = false;
};

void ListenToLoading(LoadingReport& report) {
    auto& bus = EventManager::Instance();
    bus.AddEventListener(CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged,
                         EventListener(&report, "progress", [&report](const Platform::ArgsPtr& args) {
                             float fraction =
                                 VIDazedize::Utils::Extensions::GetNextArgAndDispose<float>(args);
                             ++report.progressLines;
                             std::printf("zib-runner: loading %3d%%\n", static_cast<int>(fraction * 100));
                         }));
    bus.AddEventListener(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted,
                         EventListener(&report, "completed", [&report](const Platform::ArgsPtr&) {
                             report.completed = true;
                             std::printf("zib-runner: loading complete at frame %d\n",
                                         Platform::Time::frameCount());
                         }));
}

} // namespace

int main() {
    try {
        VIDazedize::Utils::CustomLogger::SetupLogger();
        Platform::Application app;
        LoadingReport report;
        ListenToLoading(report);
        std::shared_ptr<VIDazedize::Core::REDeduvaduVidaVovore> engine;
        Platform::Scene::RegisterBuilder(kMainScene, [&engine](Platform::Scene&) {
            engine = Platform::SceneObject::Create("CoreEngine")
                         ->AddComponent<VIDazedize::Core::REDeduvaduVidaVovore>();
        });
        app.ActiveScene().LoadSceneImmediate(kMainScene);
        app.RunFrames(kFrames);
        std::printf(
            "zib-runner: scene \"%s\" ran %d frames (%.2f s of game time); root engine with %zu managers, "
            "loading %s\n",
            app.ActiveScene().name().c_str(), Platform::Time::frameCount(), Platform::Time::timeAsDouble(),
            engine ? engine->Managers().size() : 0, report.completed ? "complete" : "pending");
        app.Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zib-runner: %s\n", e.what());
        return 1;
    }
}
