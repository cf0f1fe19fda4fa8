// One gameplay frame on a large board: the gameplay engine's update of the base gameplay manager (popup
// pause, countdown, the fallen-element scan, the solved and out-of-moves clocks, the touch sample) and the
// fixed step of the 2D world, on a board of 50 holes, 20 plates on five layers and 30 screws, where ten
// plates hang on two screws and ten swing on one. Each frame is 0.02 s, so every frame runs one fixed step;
// the out-of-moves check runs every 1.2 s of them, as in play. "allocs" is per frame.
// OutOfMovesCheck: the check alone on the same board (one physics query per empty hole), the frame that
// carries it.
#include "Core/Core/CoreEngineBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Loop/Application.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/ScriptableObject.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"

#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace ZiBPlatform::Gameplay;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;

namespace {

constexpr int kHoles = 50;
constexpr int kPlates = 20;

// Plates on a 4 x 5 grid; the even ones hang on both end screws, the odd ones on the left one only. The
// free holes lie in two rows below, clear of the swinging plates.
GameboardModel LargeModel() {
    GameboardModel model;
    model.Name = "Bench";
    model.AllowedTime = 1000000;
    int holeId = 0;
    for (int i = 0; i < kPlates; ++i) {
        const float x = -2.7f + 1.8f * static_cast<float>(i % 4);
        const float y = 5.5f - 1.6f * static_cast<float>(i / 4);
        PhysicsPieceModel piece;
        piece.AddressableID = PhysicsPiece::BoxTemplateKey;
        piece.Position = {x, y};
        piece.LayerIndex = i % 5;
        piece.Size = {1.6f, 0.5f};
        piece.FreeTorqueDirection = FreeTorqueDirection::None;
        for (float end : {-0.6f, 0.6f}) {
            piece.PhysicsPieceHoles.push_back({LocalVector2(end, 0.0f)});
            model.ScrewHoles.push_back({holeId++, LocalVector2(x + end, y), false});
            if (end < 0.0f || i % 2 == 0) {
                model.Screws.push_back({LocalVector2(x + end, y)});
            }
        }
        model.PhysicsPieces.push_back(piece);
    }
    for (int free = 0; holeId < kHoles; ++free, ++holeId) {
        const float x = -3.3f + 0.75f * static_cast<float>(free % 10);
        const float y = -5.0f - 1.0f * static_cast<float>(free / 10);
        model.ScrewHoles.push_back({holeId, LocalVector2(x, y), false});
    }
    return model;
}

// The smallest playing manager: the board from the factory, the base set-up and the show.
class BenchGameplayManager : public ZibBaseGameplayManager {
public:
    BenchGameplayManager(GameboardModel model, std::shared_ptr<Platform::SceneObject> container)
        : _model(std::move(model)), _container(std::move(container)) {
        SetBoardTime(static_cast<float>(_model.AllowedTime));
    }
    int ErrorCode() const override { return 524000; }
    void CheckOutOfMoves() { CheckIsPlayerOutOfMoves(); }

protected:
    const std::type_info& LocalType() const override { return typeid(BenchGameplayManager); }
    bool IsLevelEditorMode() const override { return false; }
    bool IsFullTestMode() const override { return false; }
    Platform::Task<> SetupGameboard() override {
        return SetupRun(std::static_pointer_cast<BenchGameplayManager>(shared_from_this()));
    }

private:
    static Platform::Task<> SetupRun(std::shared_ptr<BenchGameplayManager> self) {
        auto create = self->_gameboardFactory->CreateBoard(self->_container, self->_model);
        self->_gameboard = co_await create;
        auto initialize = self->_gameboard->Initialize(false, false);
        co_await initialize;
        auto base = self->ZibBaseGameplayManager::SetupGameboard();
        co_await base;
        auto show = self->ShowGameboardAnimation();
        co_await show;
    }

    GameboardModel _model;
    std::shared_ptr<Platform::SceneObject> _container;
};

class BenchEngine : public VIDazedize::Core::CoreEngineBase {
public:
    std::shared_ptr<VIDazedize::Managers::BaseManager> manager;

protected:
    void Start() override {
        CoreEngineBase::Start();
        Initialize();
    }
    void RegisterManagers() override { _managers->push_back(manager); }
};

Platform::ApplicationOptions FrameOptions() {
    Platform::ApplicationOptions options;
    options.frameSeconds = 0.02;
    return options;
}

struct BenchWorld {
    Platform::Application app{FrameOptions()};
    std::shared_ptr<ZibGameplayLocalConfiguration> config;
    std::shared_ptr<Platform::SceneObject> cameraObject;
    std::shared_ptr<Platform::SceneObject> container;
    std::shared_ptr<Platform::SceneObject> engineObject;
    std::shared_ptr<ZiBPlatform::Core::Settings::GameplaySettingsBase> settings =
        std::make_shared<ZiBPlatform::Core::Settings::GameplaySettingsBase>();
    std::shared_ptr<BenchGameplayManager> manager;

    BenchWorld() {
        EventManager::Instance().ResetForTests();
        Platform::Physics2D::Reset();
        config = ZibGameplayLocalConfiguration::LoadPackaged();
        GameplayTemplates::RegisterAll();
        cameraObject = Platform::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Platform::Camera::MainCameraTag);
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject->AddComponent<Platform::Camera>()->SetOrthographicSize(7.0f);
        cameraObject->AddComponent<ZiBPlatform::UI::Utils::CameraScreenRectProvider>();
        container = Platform::SceneObject::Create("GameboardContainer");
        auto& bus = EventManager::Instance();
        bus.SetRequestListener(
            ZiBPlatform::Events::ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings,
            RequestHandler([this](const Platform::ArgsPtr&) { return Platform::Value(settings); }));
        bus.SetRequestListener(
            VIDazedize::Events::CoreEvents::UI::Request_IsPopupShowingOrInQueue,
            RequestHandler([](const Platform::ArgsPtr&) { return Platform::Value(false); }));
        manager = std::make_shared<BenchGameplayManager>(LargeModel(), container);
        engineObject = Platform::SceneObject::Create("ZibGameplayEngine");
        engineObject->AddComponent<BenchEngine>()->manager = manager;
        if (!app.RunUntil([this] { return manager->IsInitialized(); }, 5000)) {
            throw std::runtime_error("the gameplay manager did not start");
        }
        // Let the swinging plates settle into their motion.
        app.RunFrames(50);
    }
    ~BenchWorld() {
        Platform::Destroy(*engineObject);
        app.RunFrames(1);
        Platform::Tweens::KillAll();
        manager.reset();
        engineObject.reset();
        container.reset();
        cameraObject.reset();
        GameplayTemplates::UnregisterAll();
        Platform::ScriptableObject::Unload(config);
        Platform::SortingLayer::Reset();
        EventManager::Instance().ResetForTests();
    }
};

void BM_GameplayFrame(benchmark::State& state) {
    BenchWorld world;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = BenchSupport::allocations.load();
        world.app.Frame();
        allocations += BenchSupport::allocations.load() - before;
    }
    if (world.manager->IsPaused() ||
        world.manager->CurrentGameboard()->ActivePhysicsPieces.size() != kPlates) {
        state.SkipWithError("the board stopped playing");
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

void BM_OutOfMovesCheck(benchmark::State& state) {
    BenchWorld world;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = BenchSupport::allocations.load();
        world.manager->CheckOutOfMoves();
        allocations += BenchSupport::allocations.load() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OutOfMovesCheck)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
