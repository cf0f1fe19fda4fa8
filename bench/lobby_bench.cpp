// One frame of the lobby, drawing apart: the screen with its level map, the ad-multiplier medallion counting
// down on the network time, the once-a-second lobby ping, the top bar manager's check of its due time and a
// swipe detector reading the touch; and the drawing of a lobby frame, still, with one widget moving, and
// whole. "allocs" counts heap allocations per frame once warm.
#include "AllocationCounter.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/TopBar/TopBarManager.h"
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"
#include "Scripts/UIScripts/Lobby/MultiplierAdMedallion.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Speedometer.h"
#include "Scripts/UIScripts/UiUtils/SwipeDetector.h"
#include "TGDataAccess/Models/Theme.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::Screens::LobbyScreen;

struct Lobby {
    Platform::Application app;
    std::shared_ptr<Platform::SceneObject> camera;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<Platform::SceneObject> swipes;
    std::shared_ptr<LobbyScreen> screen;
    std::shared_ptr<ZiBPlatform::Managers::TopBarManager> topBar;
    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levelData =
        std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>();
    std::shared_ptr<VIDazedize::Settings::RewardsSettingsBase> rewards =
        std::make_shared<VIDazedize::Settings::RewardsSettingsBase>();
    std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase> leagues =
        std::make_shared<VIDazedize::Settings::LeaguesSettingsBase>();
    std::shared_ptr<TGDataAccess::Models::Theme> theme = std::make_shared<TGDataAccess::Models::Theme>();
    Platform::DateTime adEnd = Platform::DateTime::UtcNow() + Platform::TimeSpan::FromSeconds(3600);

    void Answer(EventKey key, std::function<Platform::Value()> answer) {
        EventManager::Instance().SetRequestListener(key,
                                                    RequestHandler([answer](const Platform::ArgsPtr& args) {
                                                        if (args) {
                                                            Extensions::Dispose(args);
                                                        }
                                                        return answer();
                                                    }));
    }

    Lobby() {
        Platform::Console::SetSink([](const Platform::LogRecord&) {});
        EventManager::Instance().ResetForTests();
        ZiBPlatform::UI::Utils::ProgressBar::RegisterTemplate();
        ZiBPlatform::UI::Utils::Speedometer::RegisterTemplate();
        LobbyScreen::RegisterTemplate();
        ZiBPlatform::UI::Lobby::LobbyTopBar::RegisterTemplate();
        theme->LevelCount = 20;
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
               [this] { return Platform::Value(levelData); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings,
               [this] { return Platform::Value(rewards); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings,
               [this] { return Platform::Value(leagues); });
        Answer(CoreEvents::Game::Request_CurrentGameLevel, [] { return Platform::Value(7); });
        Answer(ZiBPlatformEvents::Theme::Request_CurrentThemeData, [this] { return Platform::Value(theme); });
        Answer(CoreEvents::WeeklyLeague::Request_IsWeeklyAdMultiplierActive,
               [] { return Platform::Value(true); });
        Answer(CoreEvents::WeeklyLeague::Request_IsWeeklyAdMultiplierEndTime,
               [this] { return Platform::Value(adEnd); });
        // The popups manager's answer: nothing showing, so the ping goes out every second.
        Answer(CoreEvents::UI::Request_IsPopupShowingOrInQueue, [] { return Platform::Value(false); });
        Answer(CoreEvents::Time::Request_NetworkTime,
               [] { return Platform::Value(Platform::DateTime::UtcNow()); });
        Answer(CoreEvents::Assets::Request_LoadAssetByKeyAsync, [] {
            return Platform::Value(Platform::Task<Platform::Value>::FromResult(
                Platform::Value(std::string(ZiBPlatform::UI::Lobby::LobbyTopBar::TemplateKey))));
        });
        camera = Platform::SceneObject::Create("Main Camera");
        camera->SetTag(Platform::Camera::MainCameraTag);
        camera->AddComponent<Platform::Camera>();
        root = Platform::Templates::Instantiate(LobbyScreen::TemplateKey);
        root->SetActive(true);
        screen = root->GetComponent<LobbyScreen>();
        screen->Initialize(std::make_shared<Platform::Args>());
        swipes = Platform::SceneObject::Create("Swipes");
        swipes->AddComponent<ZiBPlatform::UI::Utils::SwipeDetector>();
        topBar = std::make_shared<ZiBPlatform::Managers::TopBarManager>();
        topBar->StartInitializing();
        app.RunFrames(5);
        EventManager::Instance().Trigger(CoreEvents::UI::Trigger_OnScreenGainFocus,
                                         std::string("LobbyScreen"), 1,
                                         std::string("ZiBPlatform.UI.LobbyScreen"));
        // Warm: the screen and the bar have come in, the shake and the countdown have run a while.
        app.RunFrames(600);
    }
    ~Lobby() {
        topBar->Dispose();
        Platform::Tweens::KillAll();
        Platform::DestroyImmediate(root);
        Platform::DestroyImmediate(swipes);
        Platform::DestroyImmediate(camera);
        for (const char* key : {LobbyScreen::TemplateKey, ZiBPlatform::UI::Lobby::LobbyTopBar::TemplateKey,
                                ZiBPlatform::UI::Utils::Speedometer::TemplateKey,
                                ZiBPlatform::UI::Utils::ProgressBar::TemplateKey}) {
            Platform::Templates::Unregister(key);
        }
        EventManager::Instance().ResetForTests();
        Platform::Console::Reset();
    }
};

void BM_OneLobbyFrame(benchmark::State& state) {
    Lobby lobby;
    long long counted = 0;
    for (auto _ : state) {
        const long long before = BenchSupport::allocations.load();
        lobby.app.RunFrames(1);
        lobby.topBar->DoUpdate();
        counted += BenchSupport::allocations.load() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    state.counters["shaking"] = lobby.screen->_medallion && lobby.screen->_medallion->CardShake() ? 1.0 : 0.0;
}
BENCHMARK(BM_OneLobbyFrame);

// The drawing of a lobby frame into the window's picture at the screen's size: drawn whole (what every frame
// cost before the drawer compared frames), a frame in which nothing changed (the drawer finds it unchanged
// and paints nothing), and a frame in which one widget moves (the ad medallion turning to and fro). The aim:
// the still frame at most 5 % of the whole one. "painted" is the share of frames that painted. The layout
// pass alone, which every frame runs before comparing, shows what a still frame still costs.
enum class LobbyDraw { Whole, Still, OneWidgetMoves, LayoutPassAlone };

void BM_LobbyDraw(benchmark::State& state) {
    Lobby lobby;
    Platform::SceneDrawer drawer;
    Platform::Bitmap picture(Platform::Screen::width(), Platform::Screen::height());
    Platform::Scene& scene = lobby.app.ActiveScene();
    const auto mode = static_cast<LobbyDraw>(state.range(0));
    Platform::Transform& widget = lobby.screen->_medallion->transform();
    for (int frame = 0; frame < 4; ++frame) {
        drawer.Redraw(scene, picture);
    }
    long long painted = 0;
    long long counted = 0;
    int frame = 0;
    for (auto _ : state) {
        const long long before = BenchSupport::allocations.load();
        switch (mode) {
        case LobbyDraw::Whole:
            drawer.Draw(scene, picture);
            ++painted;
            break;
        case LobbyDraw::Still:
            painted += drawer.Redraw(scene, picture) ? 1 : 0;
            break;
        case LobbyDraw::OneWidgetMoves:
            widget.Rotate(0, 0, frame++ % 2 == 0 ? 2.0f : -2.0f);
            painted += drawer.Redraw(scene, picture) ? 1 : 0;
            break;
        case LobbyDraw::LayoutPassAlone:
            Platform::UI::LayoutRebuilder::RebuildScene(scene);
            break;
        }
        counted += BenchSupport::allocations.load() - before;
        benchmark::DoNotOptimize(picture.data());
    }
    state.counters["painted"] =
        benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LobbyDraw)
    ->ArgName("whole0_still1_moving2_layout3")
    ->Arg(static_cast<int>(LobbyDraw::Whole))
    ->Arg(static_cast<int>(LobbyDraw::Still))
    ->Arg(static_cast<int>(LobbyDraw::OneWidgetMoves))
    ->Arg(static_cast<int>(LobbyDraw::LayoutPassAlone))
    ->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
