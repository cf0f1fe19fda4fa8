// The gameplay screen's per-frame and per-event work: 1,000 board-time changes through the bus to the
// timer text (the text is rebuilt only when the shown second changes), and one frame of the screen while a
// combo text flies and the camera shakes. "allocs" counts heap allocations per iteration of the frame.
#include "AllocationCounter.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/FX/TapEffect.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenDTO.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::UI::Screens::GameplayScreen;

// The screen from its template, set up and ready, over a bus that answers its settings.
struct Hud {
    Platform::Application app;
    std::shared_ptr<Platform::SceneObject> camera;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<GameplayScreen> screen;
    std::shared_ptr<ZiBPlatform::Core::Settings::GameplaySettingsBase> settings =
        std::make_shared<ZiBPlatform::Core::Settings::GameplaySettingsBase>();

    Hud() {
        Platform::Console::SetSink([](const Platform::LogRecord&) {});
        EventManager::Instance().ResetForTests();
        ZiBPlatform::RewardContainer::RegisterTemplate();
        ZiBPlatform::UI::TapEffect::RegisterTemplate();
        GameplayScreen::RegisterTemplate();
        EventManager::Instance().SetRequestListener(
            ZiBPlatform::Events::ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings,
            RequestHandler([this](const Platform::ArgsPtr&) { return Platform::Value(settings); }));
        camera = Platform::SceneObject::Create("Main Camera");
        camera->SetTag(Platform::Camera::MainCameraTag);
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<Platform::Camera>();
        root = Platform::Templates::Instantiate(GameplayScreen::TemplateKey);
        root->SetActive(true);
        screen = root->GetComponent<GameplayScreen>();
        auto dto = std::make_shared<ZiBPlatform::UI::Screens::GameplayScreenDTO>();
        dto->LevelIndex = 12;
        dto->BoardTime = 120.0f;
        screen->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>(dto)));
        app.RunFrames(3);
    }
    ~Hud() {
        Platform::Tweens::KillAll();
        Platform::DestroyImmediate(root);
        Platform::DestroyImmediate(camera);
        for (const char* key : {GameplayScreen::TemplateKey, ZiBPlatform::RewardContainer::TemplateKey,
                                ZiBPlatform::UI::TapEffect::TemplateKey}) {
            Platform::Templates::Unregister(key);
        }
        EventManager::Instance().ResetForTests();
        Platform::Console::Reset();
    }
};

void BM_ThousandBoardTimeChangesToTheTimerText(benchmark::State& state) {
    Hud hud;
    auto& bus = EventManager::Instance();
    float time = 119.0f;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // A frame's worth of time each: the shown second changes about every 60 changes.
            bus.Trigger(ZibGameplayEvents::Trigger_BoardTimeChanged, time, time + 0.016f);
            time = time > 40.0f ? time - 0.016f : 119.0f;
        }
    }
    state.counters["per_change"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandBoardTimeChangesToTheTimerText);

void BM_OneFrameWithAComboTextAndTheShake(benchmark::State& state) {
    Hud hud;
    const std::vector<int> targets{2, 3, 4, 5};
    // Warm: every combo text of the tier has flown once and the shake has run.
    for (int i = 0; i < 4; ++i) {
        hud.screen->ComboMessaging(5, 0.5f, 1.0f, targets);
        hud.app.RunFrames(120);
    }
    long long counted = 0;
    for (auto _ : state) {
        if (!hud.screen->Shake() || !hud.screen->Shake()->IsShaking()) {
            state.PauseTiming();
            hud.screen->ComboMessaging(5, 0.5f, 1.0f, targets);
            state.ResumeTiming();
        }
        const long long before = BenchSupport::allocations.load();
        hud.app.RunFrames(1);
        counted += BenchSupport::allocations.load() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneFrameWithAComboTextAndTheShake);

} // namespace

BENCHMARK_MAIN();
