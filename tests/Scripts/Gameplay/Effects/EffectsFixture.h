/*
 * Sets up everything the environmental effects need around them and records what they announce, so
 * a test only drives time and checks. SetUp installs the bus answers and listeners and a component
 * that ticks the controller each frame, before a controller exists. A test then sets the level and
 * mode members, calls MakeController, optionally BuildBoard, and starts the effects through the
 * controller. From there the effects ask the bus for the schedule, the handlers answer from the
 * members, and the events fired land in the recording vectors. MakeController has to come before
 * BuildBoard when the effects are to act on the board, since BuildBoard hands it over only to a
 * controller that is already there.
 */
#pragma once

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Scripts/Gameplay/BoardFixture.h"
#include "Scripts/Gameplay/Effects/EarthquakeEnvironmentalEffect.h"
#include "Scripts/Gameplay/Effects/GameEnvironmentalController.h"
#include "Scripts/Gameplay/Effects/WindEnvironmentalEffect.h"
#include "Scripts/Gameplay/Models/GameboardData.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace EffectsTests {

using namespace ZiBPlatform::Gameplay;
using EffectNames = EnvironmentalEffect::EffectNames;
using Settings = ZiBPlatform::Core::Settings::GameplaySettingsBase;
using Platform::Vector2;

// Runs the work from its Update, once a frame, the way the gameplay manager's per-frame update drives the
// controller; the frame's fixed physics steps follow it.
class FrameDriver : public Platform::Component {
public:
    std::function<void()> work;

protected:
    void Update() override {
        // Calling an empty std::function throws, so a driver that has been given no work yet must
        // skip the frame.
        if (work) {
            work();
        }
    }
};

// The gameplay manager's side of the effects: the default gameplay settings, a main camera, a board
// factory, the controller with wind then earthquake, and the bus answers the schedule asks for (current
// level, replay mode, travel play), set per test. Records what the effects fire.
class EffectsFixture : public GameplayTests::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // A fixed seed makes the random draws repeat from run to run, which keeps checks on
        // randomly chosen forces and cooldowns reproducible.
        Platform::RandomSource::SetSeed(20240611);
        settings = std::make_shared<Settings>();

        cameraObject = Platform::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Platform::Camera::MainCameraTag);
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Platform::Camera>();
        container = Platform::SceneObject::Create("Boards");
        // The factory takes the camera at construction, so the camera component has to exist by
        // now.
        factory = std::make_shared<ZibGameboardFactory>(camera);

        AnswerSchedule();
        RecordEvents();
        driverObject = Platform::SceneObject::Create("Driver");
        // The lambda holds the fixture and looks up the controller every frame. It can therefore
        // be installed before MakeController, does nothing while the pointer is null, and follows
        // a controller that a test builds or replaces later.
        driverObject->AddComponent<FrameDriver>()->work = [this] {
            if (controller) {
                controller->DoUpdate();
            }
        };
    }
    void TearDown() override {
        // Cancelled first, so the token the controller was given is already cancelled by the time
        // the objects go. The base fixture is torn down last because the objects here were created
        // on top of it.
        cancellation.Cancel();
        controller.reset();
        wind.reset();
        earthquake.reset();
        factory.reset();
        driverObject.reset();
        container.reset();
        cameraObject.reset();
        BoardFixture::TearDown();
    }

    // As the gameplay manager registers them: wind first, then the earthquake.
    void MakeController() {
        // The settings object is shared, not rebuilt: a test that wants another object must assign
        // it before this call, while fields changed later on the same object are still seen.
        // Calling this again replaces the controller and both effects, so no running state carries
        // over.
        controller = std::make_shared<GameEnvironmentalController>(settings, cancellation.Token());
        wind = std::make_shared<WindEnvironmentalEffect>();
        earthquake = std::make_shared<EarthquakeEnvironmentalEffect>(factory);
        controller->AddEnvironmentalEffect(wind);
        controller->AddEnvironmentalEffect(earthquake);
    }

    static GameboardModel Model(std::string_view json) {
        GameboardModel model;
        model.Name = "Board";
        model.SetupGameboardModel(GameboardData::FromJson(json));
        return model;
    }
    // Fills in nothing but the effects list, which is enough for starting effects and asking for
    // the modifier. It has no pieces, so BuildBoard is the way to get plates to push.
    static GameboardModel ModelListing(std::vector<EffectNames> effects) {
        GameboardModel model;
        model.EnvironmentalEffects = std::move(effects);
        return model;
    }

    // The factory's board from the JSON, shown as the gameplay manager shows it (grown, then set up), and
    // handed to the controller.
    void BuildBoard(std::string_view json) {
        // Kept in the member so that it outlives the asynchronous creation and so that tests can
        // pass the same model to StartAll.
        model = Model(json);
        auto create = factory->CreateBoard(container, model);
        // A failed ASSERT returns from this helper alone, not from the test that called it. Result
        // is read further down only after the task is known to have succeeded.
        ASSERT_TRUE(RunUntil([&] { return create.IsCompleted(); }, 2000));
        ASSERT_TRUE(create.IsCompletedSuccessfully());
        board = create.Result();
        auto initialize = board->Initialize(false, false);
        ASSERT_TRUE(RunUntil([&] { return initialize.IsCompleted(); }, 10));
        // Shrunk to zero before growing to full size. Readiness is checked only when the growth
        // has finished, so the controller never receives a board that is still being shown.
        board->SetZeroScale();
        auto show = board->ScaleAll(1.0f, 0.35f);
        ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }, 1000));
        ASSERT_TRUE(board->IsReady());
        if (controller) {
            controller->SetGameBoard(board);
        }
    }

    // The plate of the board model's index, and its body.
    std::shared_ptr<Platform::RigidBody2D> Body(std::size_t index) const {
        // An index past the last plate throws out_of_range instead of reading beyond the list.
        return board->AllPhysicsPieces.at(index)->Rigidbody();
    }

    static float Now() { return Platform::Time::time(); }

    // Each handler reads its member when the request arrives, not when it is registered. A test
    // can thus change currentLevel between two calls and the next decision sees the new value.
    void AnswerSchedule() {
        auto& bus = VIDazedize::Managers::EventManager::Instance();
        using VIDazedize::Managers::RequestHandler;
        using Events = ZiBPlatform::Events::ZiBPlatformEvents;
        bus.SetRequestListener(Events::Game::Request_GetIsReplayModeActive,
                               RequestHandler(this, "replay", [this](const Platform::ArgsPtr&) {
                                   return Platform::Value(replayMode);
                               }));
        bus.SetRequestListener(Events::Game::Request_GetisTravelGameplay,
                               RequestHandler(this, "travel", [this](const Platform::ArgsPtr&) {
                                   return Platform::Value(travelGameplay);
                               }));
        bus.SetRequestListener(Events::User::Request_CurrentLevel,
                               RequestHandler(this, "level", [this](const Platform::ArgsPtr&) {
                                   return Platform::Value(currentLevel);
                               }));
        bus.SetRequestListener(Events::User::Request_CurrentReplayModeLevel,
                               RequestHandler(this, "replayLevel", [this](const Platform::ArgsPtr&) {
                                   return Platform::Value(replayModeLevel);
                               }));
    }

    void RecordEvents() {
        auto& bus = VIDazedize::Managers::EventManager::Instance();
        using VIDazedize::Managers::EventListener;
        using VIDazedize::Utils::Extensions;
        bus.AddEventListener(ZiBPlatform::Events::ZibGameplayEvents::Trigger_EnviromentEffectActive,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 // The arguments are read in sequence, the effect first and the
                                 // flag with the disposing read last. The first read is a
                                 // statement of its own because C++ leaves the evaluation order of
                                 // arguments within one call open.
                                 const auto effect = Extensions::GetNextArg<EffectNames>(args);
                                 activeEvents.emplace_back(effect,
                                                           Extensions::GetNextArgAndDispose<bool>(args));
                             }));
        bus.AddEventListener(ZiBPlatform::Events::ZibGameplayEvents::Trigger_WindChangedDirection,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 // Direction and time are pushed together, so the same index in
                                 // both vectors describes the same change and two times can be
                                 // subtracted to get the wait between turns.
                                 windChanges.push_back(Extensions::GetNextArgAndDispose<Vector2>(args));
                                 windChangeTimes.push_back(Now());
                             }));
        bus.AddEventListener(ZiBPlatform::Events::ZiBPlatformEvents::Game::Trigger_BoulderFX,
                             EventListener([this](const Platform::ArgsPtr&) {
                                 ++boulderFx;
                                 quakeTimes.push_back(Now());
                             }));
    }

    std::shared_ptr<Settings> settings;
    Platform::CancellationTokenSource cancellation;
    std::shared_ptr<Platform::SceneObject> cameraObject;
    std::shared_ptr<Platform::Camera> camera;
    std::shared_ptr<Platform::SceneObject> container;
    std::shared_ptr<Platform::SceneObject> driverObject;
    std::shared_ptr<ZibGameboardFactory> factory;
    std::shared_ptr<GameEnvironmentalController> controller;
    std::shared_ptr<WindEnvironmentalEffect> wind;
    std::shared_ptr<EarthquakeEnvironmentalEffect> earthquake;
    GameboardModel model;

    // With these defaults and default settings neither effect is scheduled, so a test has to pick
    // a level or list an effect to get one.
    bool replayMode = false;
    bool travelGameplay = true;
    int currentLevel = 1;
    // Counted from 0, unlike currentLevel, which counts from 1: replay level 4 and current level 5
    // name the same place in the schedule.
    int replayModeLevel = 0;

    std::vector<std::pair<EffectNames, bool>> activeEvents;
    std::vector<Vector2> windChanges;
    std::vector<float> windChangeTimes;
    int boulderFx = 0;
    std::vector<float> quakeTimes;
};

} // namespace EffectsTests
