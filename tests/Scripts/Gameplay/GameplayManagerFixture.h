/*
 * Runs a gameplay manager through its real start-up in a test scene, with the surrounding
 * subsystems replaced by small bus listeners. The fixture makes the manager for a level and gives
 * it to an engine component, which starts it once frames run. The manager then shows its screen,
 * builds and initializes the board, runs the base set-up and plays the grow-in animation. Tests
 * steer this through flags on the fixture and the manager, so a flag meant for the first set-up
 * has to be changed before the frames that run it. What the manager sends over the bus collects in
 * the fixture's lists.
 */
#pragma once

#include "Core/Core/CoreEngineBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/ScriptableObject.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/BusRecording.h"
#include "Scripts/Gameplay/Effects/GameEnvironmentalController.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHistory.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/Models/GameboardData.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenDTO.h"
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"
#include "Support/LoopFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace GameplayTests {

using namespace ZiBPlatform::Gameplay;
using Platform::Vector2;
using Platform::Vector3;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::PowerupType;

// The smallest concrete gameplay manager: each puzzle builds its board with the factory from the level's
// model, shows the gameplay screen, runs the base set-up and grows the board in, as the game's manager does.
// It counts solved puzzles and lets a test break or cancel the set-up and reach the protected state.
class TestGameplayManager : public ZibBaseGameplayManager {
public:
    // The level needs at least one board, since at(0) throws on an empty list. From there on the
    // code reads the member and not the parameter, which has been moved from.
    TestGameplayManager(int levelIndex, ZiBPlatform::Managers::LevelData levelData,
                        std::shared_ptr<Platform::SceneObject> container)
        : _container(std::move(container)) {
        _levelIndex = levelIndex;
        _levelData = std::move(levelData);
        SetBoardTime(static_cast<float>(_levelData.Gameboards.at(0).AllowedTime));
        // Taken back from the clock just set, so the total and the remaining time start out equal.
        _totalBoardTime = BoardTime();
    }

    int ErrorCode() const override { return 524000; }

    bool levelEditor = false;
    int completions = 0;
    // Read during the set-up, after the screen has been shown and before the old board is
    // destroyed. A test that chooses Fail or Cancel therefore still sees the screen pushed, and
    // any earlier board stays in place.
    enum class Setup { Build, Fail, Cancel } setup = Setup::Build;

    // The protected state a test steers.
    void SetPuzzleIndex(int index) { _currentGameboardIndex = index; }
    int PuzzleIndex() const { return _currentGameboardIndex; }
    // The flag is raised first, so the base class already finds the reason for the pause when
    // PauseGame runs.
    void PauseFromCode() {
        _isPausedFromCode = true;
        PauseGame();
    }
    bool IsPausedFromPopup() const { return _isPausedFromPopup; }
    int OutOfTimeCount() const { return _outOfTimeCount; }
    bool UndoEnabled() const { return _boosterUndoEnabled.Value(); }
    bool HammerEnabled() const { return _boosterHammerEnabled.Value(); }
    bool RemoveScrewEnabled() const { return _boosterRemoveScrewEnabled.Value(); }
    // Entries have the form "type:correlation", with the power-up type as its number, so one
    // comparison covers both the type and the id.
    std::vector<std::string> usedAnalytics;
    std::vector<std::string> selectionAnalytics;
    const std::shared_ptr<GameEnvironmentalController>& Effects() const { return _gameEnvironmentalEffects; }
    // Starts the next board's set-up, as the game's manager does between puzzles.
    Platform::Task<> SetupNext() { return SetupGameboard(); }

protected:
    const std::type_info& LocalType() const override { return typeid(TestGameplayManager); }
    bool IsLevelEditorMode() const override { return levelEditor; }
    bool IsFullTestMode() const override { return false; }
    // The work is done in a static coroutine that receives a shared pointer. Its frame keeps the
    // manager alive across every wait, even if the engine and the fixture let go of it in the
    // meantime.
    Platform::Task<> SetupGameboard() override {
        return SetupRun(std::static_pointer_cast<TestGameplayManager>(shared_from_this()));
    }
    void PuzzleCompleted(const Platform::ArgsPtr& args) override {
        // Tested before the base call, so a repeated completion event neither runs the base
        // handling again nor adds to the count.
        if (_isPuzzleCompleted) {
            return;
        }
        ZibBaseGameplayManager::PuzzleCompleted(args);
        ++completions;
    }
    void SendPowerupUsedAnalytic(PowerupType type, const std::string& correlationID) override {
        usedAnalytics.push_back(std::to_string(static_cast<int>(type)) + ":" + correlationID);
    }
    void SendPowerupPowerupSelectionEnteredAnalytic(PowerupType type,
                                                    const std::string& correlationID) override {
        selectionAnalytics.push_back(std::to_string(static_cast<int>(type)) + ":" + correlationID);
    }

private:
    static Platform::Task<> SetupRun(std::shared_ptr<TestGameplayManager> self) {
        auto token = self->ManagerCancellationToken();
        // A copy, so the model stays valid through the waits below whatever happens to the level
        // data. An index beyond the last board throws here, before any state is reset.
        auto model = self->_levelData.Gameboards.at(static_cast<std::size_t>(self->_currentGameboardIndex));
        // The clock is reset for each puzzle, before the screen is shown, so the screen never
        // opens on the time left over from the last board. The total is read after the new time is
        // set; the other way round it would keep the old board's value.
        self->_outOfTimeCount = 0;
        self->SetBoardTime(static_cast<float>(model.AllowedTime));
        self->_accumulatedTime = 0;
        self->_hasTimeUp = false;
        self->_totalBoardTime = self->BoardTime();
        self->_timeUpSFXPlayed = false;
        auto screen = self->ShowGameplayScreen(nullptr);
        co_await screen;
        if (self->setup == Setup::Fail) {
            throw std::runtime_error("the board could not be built");
        }
        if (self->setup == Setup::Cancel) {
            throw Platform::OperationCanceledException();
        }
        // From the second puzzle on, the previous board is still there and has to go before its
        // successor is built in the same container. The check for destruction covers a test that
        // has already destroyed the board itself.
        if (self->_gameboard && !self->_gameboard->IsDestroyed()) {
            Platform::Destroy(self->_gameboard->gameObject());
        }
        auto create = self->_gameboardFactory->CreateBoard(self->_container, model);
        self->_gameboard = co_await create;
        // The manager may have been canceled while the board was being built. Stopping here keeps
        // the set-up from initializing and animating a board for a manager that is shutting down.
        token.ThrowIfCancellationRequested();
        auto initialize = self->_gameboard->Initialize(false, false);
        co_await initialize;
        // The class name in front picks the base version. A plain call would go through the
        // virtual function back to the override above and start this coroutine again without end.
        auto base = self->ZibBaseGameplayManager::SetupGameboard();
        co_await base;
        // Growing comes last, because it animates the pieces that the two steps before have
        // prepared.
        auto show = self->ShowGameboardAnimation();
        co_await show;
    }

    std::shared_ptr<Platform::SceneObject> _container;
};

// The gameplay engine of the test: it registers the one manager and starts it at its first frame.
class TestGameplayEngine : public VIDazedize::Core::CoreEngineBase {
public:
    // Has to be assigned before the engine's first frame, because registration passes on whatever
    // is stored here at that moment.
    std::shared_ptr<VIDazedize::Managers::BaseManager> manager;

protected:
    void Start() override {
        CoreEngineBase::Start();
        Initialize();
    }
    void RegisterManagers() override { _managers->push_back(manager); }
};

// A scene with the main camera (orthographic size 5 on the 1080 x 1920 default screen, so the world shows
// x -2.8125 .. 2.8125 and y -5 .. 5) and its screen rectangle, the board templates and configuration, and
// small stand-ins for the subsystems the manager asks over the bus: the gameplay settings, the popups
// manager (a flag says whether a popup shows), the gameplay screen (it answers OnInitialized at once unless
// told not to) and the power-up configurations.
class GameplayManagerFixture : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        // The bus is one instance for the whole process, so listeners left by an earlier test are
        // dropped before this fixture adds its own.
        Bus().ResetForTests();
        Platform::Touchscreen::Reset();
        config = ZibGameplayLocalConfiguration::LoadPackaged();
        GameplayTemplates::RegisterAll();
        cameraObject = Platform::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Platform::Camera::MainCameraTag);
        // The board lies around z = 0, so the camera stands back from it, centred on the origin.
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Platform::Camera>();
        cameraObject->AddComponent<ZiBPlatform::UI::Utils::CameraScreenRectProvider>();
        container = Platform::SceneObject::Create("GameboardContainer");
        settings = std::make_shared<ZiBPlatform::Core::Settings::GameplaySettingsBase>();

        auto& bus = Bus();
        // The flag is looked up when the request arrives, not when the listener is set, so a test
        // can switch the answer off and on at any point. The empty value stands for a subsystem
        // that does not reply.
        bus.SetRequestListener(ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings,
                               RequestHandler([this](const Platform::ArgsPtr&) {
                                   return settingsAnswered ? Platform::Value(settings) : Platform::Value();
                               }));
        bus.SetRequestListener(
            CoreEvents::UI::Request_IsPopupShowingOrInQueue,
            RequestHandler([this](const Platform::ArgsPtr&) { return Platform::Value(popupShowing); }));
        bus.SetRequestListener(ZiBPlatformEvents::Powerups::Request_PowerupData,
                               RequestHandler([this](const Platform::ArgsPtr& args) {
                                   // A type without an entry gets an empty value, which differs
                                   // from a configuration that allows zero. The manager can so be
                                   // tested with missing data as well as with a limit.
                                   const auto type = Extensions::GetNextArgAndDispose<PowerupType>(args);
                                   const auto it = powerups.find(type);
                                   return it == powerups.end() ? Platform::Value()
                                                               : Platform::Value(it->second);
                               }));
        bus.AddEventListener(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 // The arguments are read in the order they were sent, the name
                                 // before the screen data, and the last read also disposes them.
                                 // Swapping the reads would ask for the wrong type.
                                 screens.push_back(Extensions::GetNextArg<std::string>(args));
                                 screen = Extensions::GetNextArgAndDispose<
                                     std::shared_ptr<ZiBPlatform::UI::Screens::GameplayScreenDTO>>(args);
                                 // The answer comes while the event is still being sent. With the
                                 // flag off, the data stays in the field and a test can call
                                 // OnInitialized itself later, to look at the manager while it
                                 // waits for its screen.
                                 if (screen && answerScreen && screen->OnInitialized) {
                                     screen->OnInitialized();
                                 }
                             }));
        bus.AddEventListener(
            CoreEvents::UI::Trigger_PushPopup, EventListener([this](const Platform::ArgsPtr& args) {
                popups.push_back(Extensions::GetNextArg<std::string>(args));
                // Filled together with the names, so the same index in both lists describes one
                // push.
                popupDTOs.push_back(
                    Extensions::GetNextArgAndDispose<std::shared_ptr<VIDazedize::UI::Managers::UIElementDTO>>(
                        args));
            }));
        bus.AddEventListener(CoreEvents::UI::Trigger_ClosePopup,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 closedPopups.push_back(Extensions::GetNextArgAndDispose<int>(args));
                             }));
    }

    void TearDown() override {
        // Done before the engine stops, because stopping runs another frame and a finger left down
        // would be seen in it as a touch.
        Platform::Touchscreen::Reset();
        // The manager is disposed while the bus, the configuration and the container still exist,
        // so its own clean-up can use them. Tweens are stopped afterwards, and the shared
        // registries are cleared last.
        StopEngine();
        manager.reset();
        Platform::Tweens::KillAll();
        container.reset();
        camera.reset();
        cameraObject.reset();
        GameplayTemplates::UnregisterAll();
        if (config) {
            Platform::ScriptableObject::Unload(config);
            config.reset();
        }
        Platform::SortingLayer::Reset();
        Platform::Screen::Reset();
        // The listeners hold a pointer to this fixture, and the bus outlives it. Without the
        // reset, an event in a later test would call into a destroyed object.
        Bus().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }

    // Builds a board model from JSON text. Name and time are set separately, so tests can vary the
    // time limit without touching the layout.
    static GameboardModel Model(std::string_view json, int allowedTime = 120) {
        GameboardModel model;
        model.Name = "Board";
        model.AllowedTime = allowedTime;
        model.SetupGameboardModel(GameboardData::FromJson(json));
        return model;
    }

    // Makes the manager for the level and its engine; the engine starts it at the next frame.
    std::shared_ptr<TestGameplayManager> MakeManager(std::vector<GameboardModel> boards, int levelIndex = 3) {
        ZiBPlatform::Managers::LevelData level;
        level.LevelNumber = levelIndex;
        level.Gameboards = std::move(boards);
        manager = std::make_shared<TestGameplayManager>(levelIndex, std::move(level), container);
        engineObject = Platform::SceneObject::Create("ZibGameplayEngine");
        engine = engineObject->AddComponent<TestGameplayEngine>();
        // The component exists before it knows its manager. That works because no frame runs
        // between the two lines, so the engine has not started yet.
        engine->manager = manager;
        return manager;
    }

    // The manager made, started and playing its first board.
    std::shared_ptr<TestGameplayManager> Start(std::vector<GameboardModel> boards, int levelIndex = 3) {
        MakeManager(std::move(boards), levelIndex);
        // These checks do not stop the test, since GoogleTest's ASSERT macros cannot be used in a
        // function that returns a value. After a failed start the caller still gets the manager,
        // and its later checks may fail as a result.
        EXPECT_TRUE(RunUntil([this] { return manager->IsInitialized(); }, 3000));
        EXPECT_TRUE(board() && board()->IsReady());
        return manager;
    }
    // The short form for a level with a single board, which is enough unless a test moves on to a
    // second puzzle.
    std::shared_ptr<TestGameplayManager> Start(std::string_view json, int allowedTime = 120) {
        return Start(std::vector<GameboardModel>{Model(json, allowedTime)});
    }

    // The engine destroyed with its scene object, which disposes the manager.
    void StopEngine() {
        // May be called more than once, and also when no engine was made: a test can stop the
        // engine itself to watch the disposal, and TearDown then finds nothing left to destroy.
        // The frame gives the destruction time to take effect.
        if (engineObject && !engineObject->IsDestroyed()) {
            Platform::Destroy(*engineObject);
            RunFrames(1);
        }
        engine.reset();
        engineObject.reset();
    }

    // Goes through the manager, so one must have been made first. The pointer it returns can still
    // be null until the set-up has built a board.
    const std::shared_ptr<Gameboard>& board() const { return manager->CurrentGameboard(); }

    // A touch at a world point: down for one frame, then up.
    void Tap(Vector3 world) {
        // Ten world units fill 1920 pixels of height, so one unit is 192 pixels: world 0, 0 is the
        // screen's centre at 540, 960, and one unit to the right of it is x = 732.
        const auto screenPoint = camera->WorldToScreenPoint(world);
        Platform::Touchscreen::Press({screenPoint.x, screenPoint.y});
        // The frame between press and release matters: without it the touch would begin and end
        // before the loop looked at it, and nothing would be tapped.
        RunFrames(1);
        Platform::Touchscreen::Release();
        RunFrames(1);
    }
    // Aims at the centre of the element, so whatever lies over that point may receive the touch
    // instead.
    void Tap(const Platform::Component& element) { Tap(element.transform().position()); }

    // Every firing of the key, its arguments written as text in order (the values the board engine sends).
    void Record(VIDazedize::Managers::EventKey key, std::string label) {
        GameplayTests::RecordFirings(key, std::move(label), events);
    }
    static std::string Describe(const Platform::Value& value) {
        return GameplayTests::DescribeBusValue(value);
    }
    // Picks the entries that begin with the label, in the order they were fired. As it compares
    // beginnings, the label "Screw" would also find entries recorded as "ScrewPlaced", so labels
    // should not be the start of one another.
    std::vector<std::string> Events(std::string_view label) const {
        std::vector<std::string> found;
        for (const auto& entry : events) {
            if (entry.rfind(label, 0) == 0) {
                found.push_back(entry);
            }
        }
        return found;
    }

    // Puts a new object in the map in place of changing the old one. A manager that kept the
    // earlier configuration is not affected; the next request gets the new limit.
    void SetMaxAllowed(PowerupType type, int maxAllowed) {
        auto dto = std::make_shared<ZiBPlatform::Managers::PowerupConfigDTO>();
        dto->PowerupType = type;
        dto->MaxAllowed = maxAllowed;
        powerups[type] = dto;
    }

    std::shared_ptr<ZibGameplayLocalConfiguration> config;
    std::shared_ptr<Platform::SceneObject> cameraObject;
    std::shared_ptr<Platform::Camera> camera;
    std::shared_ptr<Platform::SceneObject> container;
    std::shared_ptr<ZiBPlatform::Core::Settings::GameplaySettingsBase> settings;
    // The three flags start out as the ordinary case: settings are available, no popup is in the
    // way and the screen reports itself ready. A test changes just the one it is about.
    bool settingsAnswered = true;
    bool popupShowing = false;
    bool answerScreen = true;
    std::map<PowerupType, std::shared_ptr<ZiBPlatform::Managers::PowerupConfigDTO>> powerups;
    std::vector<std::string> screens;
    std::shared_ptr<ZiBPlatform::UI::Screens::GameplayScreenDTO> screen;
    std::vector<std::string> popups;
    std::vector<std::shared_ptr<VIDazedize::UI::Managers::UIElementDTO>> popupDTOs;
    std::vector<int> closedPopups;
    std::vector<std::string> events;
    std::shared_ptr<TestGameplayManager> manager;
    std::shared_ptr<Platform::SceneObject> engineObject;
    std::shared_ptr<TestGameplayEngine> engine;
};

} // namespace GameplayTests
