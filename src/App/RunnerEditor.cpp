/*
 * Opens the level editor's scene on a list of boards and steps through them on signals from the
 * event bus. LoadEditorScene stores the boards, builds the scene through a one-time builder, runs
 * frames until the first board's build task has ended, and only then adds the core engine. After
 * that, control comes back through the listeners that Listen sets up: they count screens and
 * completions, and post PlayNextBoard to the main thread when the level-ended popup closes. The
 * handlers and PlayNextBoard share _boards and _boardIndex. Since the handlers hold a bare pointer
 * to the editor, they must leave the bus before it is destroyed.
 */
#include "App/RunnerEditor.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/LevelEditor/GameboardLevelEditorContainer.h"
#include "Scripts/LevelEditor/ZibLevelEditorCoreEngine.h"
#include "Scripts/LevelEditor/ZibLevelEditorGameplayManager.h"
#include "Scripts/LevelEditor/ZibLevelEditorImporter.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenDTO.h"
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"

#include <cstdio>
#include <optional>

namespace ZiBRunner {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::LevelEditor::ZibLevelEditorGameplayManager;

namespace {
// Frames the board's build may take; each template load is a frame at most.
constexpr int BoardBuildFrames = 2000;
} // namespace

RunnerEditor::RunnerEditor(bool print) : _print(print) {}

// The empty builder is registered here as well as in LoadEditorScene, so the scene name is left
// with a builder that touches nothing of this object, even when a load ended early by an
// exception.
RunnerEditor::~RunnerEditor() {
    StopListening();
    Platform::Scene::RegisterBuilder(EditorScene, [](Platform::Scene&) {});
}

// The listeners passed here are new objects with empty bodies, so a removal can match only on the
// owner and the name. Each key and name pair must therefore stay the same as in Listen, or the old
// handler remains on the bus with a pointer to this object.
void RunnerEditor::StopListening() {
    auto& bus = EventManager::Instance();
    bus.RemoveEventListener(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                            EventListener(this, "screen", [](const auto&) {}));
    bus.RemoveEventListener(CoreEvents::UI::Trigger_PushPopup,
                            EventListener(this, "popup", [](const auto&) {}));
    bus.RemoveEventListener(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed,
                            EventListener(this, "continue", [](const auto&) {}));
}

void RunnerEditor::Listen() {
    // Clearing first lets Listen run again on a later scene load without a second set of handlers,
    // which would count each board twice.
    StopListening();
    auto& bus = EventManager::Instance();
    // The gameplay screen tells the board it is up; the runner counts the boards by the screen's callback.
    bus.AddEventListener(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                         EventListener(this, "screen", [this](const Platform::ArgsPtr& args) {
                             // The screen's name is the first argument and is read only to get
                             // past it to the DTO.
                             Extensions::GetNextArg<std::string>(args);
                             auto screen = Extensions::GetNextArgAndDispose<
                                 std::shared_ptr<ZiBPlatform::UI::Screens::GameplayScreenDTO>>(args);
                             // Screens outside editor mode are not counted here. A DTO without a
                             // callback is left alone too, since the wrapper below calls the one
                             // it replaces.
                             if (!screen || !screen->IsLevelEditorMode || !screen->OnInitialized) {
                                 return;
                             }
                             std::weak_ptr<int> life = _life;
                             // The capture moves the original callback out before the assignment
                             // overwrites it, so the wrapper owns the only copy used from now on.
                             // The life token is tested before any member is touched, because the
                             // screen may call back after the editor is gone.
                             screen->OnInitialized = [this, life, shown = std::move(screen->OnInitialized)] {
                                 if (life.lock()) {
                                     ++_boardsShown;
                                     if (_print) {
                                         std::printf("zib-runner: editor board set up at frame %d\n",
                                                     Platform::Time::frameCount());
                                     }
                                 }
                                 // Runs outside the life check: the board must hear that its
                                 // screen is up whether or not the editor still exists.
                                 shown();
                             };
                         }));
    bus.AddEventListener(CoreEvents::UI::Trigger_PushPopup,
                         EventListener(this, "popup", [this](const Platform::ArgsPtr& args) {
                             const auto name = Extensions::GetNextArg<std::string>(args);
                             // Reading stops after the name, with no disposing read to end it, so
                             // the cursor is released by hand. This comes before the name test so
                             // that other popups go through it too.
                             args->ReleaseCursor();
                             if (name != ZibLevelEditorGameplayManager::LevelCompletePopupName) {
                                 return;
                             }
                             ++_completions;
                             if (_print) {
                                 std::printf("zib-runner: editor board completed at frame %d\n",
                                             Platform::Time::frameCount());
                             }
                         }));
    // The player's Continue on the level-complete popup moves on to the next board.
    bus.AddEventListener(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed,
                         EventListener(this, "continue", [this](const Platform::ArgsPtr& args) {
                             Extensions::Dispose(args);
                             // With three boards, indexes 0 and 1 go on and index 2 stops, as 2 +
                             // 1 >= 3. Adding on the left also avoids the unsigned wrap that
                             // size() - 1 would give for an empty list.
                             if (_boardIndex + 1 >= _boards.size()) {
                                 return;
                             }
                             // Not inside the close that is still running.
                             std::weak_ptr<int> life = _life;
                             Platform::Application::Current().PostToMainThread([this, life] {
                                 if (life.lock()) {
                                     PlayNextBoard();
                                 }
                             });
                         }));
}

// Runs later than the event that asked for it, so it checks again that a manager and a next board
// exist. The index moves only after both checks: with no manager, the board in play stays the
// current one. With two boards and two posted calls, the second finds 1 + 1 >= 2 and does nothing.
void RunnerEditor::PlayNextBoard() {
    auto manager = GameplayManager();
    if (!manager || _boardIndex + 1 >= _boards.size()) {
        return;
    }
    ++_boardIndex;
    if (_print) {
        std::printf("zib-runner: editor board %zu of %zu: \"%s\"\n", _boardIndex + 1, _boards.size(),
                    _boards[_boardIndex].Name.value_or("").c_str());
    }
    manager->PlayGameboardModel(_boards[_boardIndex]);
}

bool RunnerEditor::LoadEditorScene(Platform::Application& app, const std::string& boardPath,
                                   std::vector<ZiBPlatform::Gameplay::GameboardModel> boards,
                                   std::string& error) {
    using namespace ZiBPlatform;
    if (boards.empty()) {
        error = "the file \"" + boardPath + "\" holds no board";
        return false;
    }
    _boards = std::move(boards);
    // Only the position starts over; the completion and screen counts carry on from an earlier
    // load.
    _boardIndex = 0;
    // A reference into _boards, used until the end of this call, so the vector must not be changed
    // while the frames below run.
    const auto& board = _boards.front();
    // Stays empty unless the builder runs, which is how the code after the load tells that no
    // scene was built.
    std::optional<Platform::Task<std::shared_ptr<Gameplay::Gameboard>>> build;
    std::shared_ptr<Platform::SceneObject> engineHost;
    Platform::Scene::RegisterBuilder(EditorScene, [&, this](Platform::Scene&) {
        // The handlers are in place before the engine exists, so the first gameplay screen it asks
        // for is counted.
        Listen();
        auto cameraObject = Platform::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Platform::Camera::MainCameraTag);
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto camera = cameraObject->AddComponent<Platform::Camera>();
        cameraObject->AddComponent<UI::Utils::CameraScreenRectProvider>();
        _camera = camera;

        auto containerObject = Platform::SceneObject::Create("GameboardLevelEditorContainer");
        auto scaler = containerObject->AddComponent<Gameplay::GameboardScaler>();
        auto container = containerObject->AddComponent<LevelEditor::GameboardLevelEditorContainer>();
        container->_gameboardScaler = scaler;

        auto importer = Platform::SceneObject::Create("ZibLevelEditorImporter")
                            ->AddComponent<LevelEditor::ZibLevelEditorImporter>();
        importer->_levelDataName = boardPath;
        importer->SetBoard(board);

        Gameplay::ZibGameboardFactory factory(camera);
        build = factory.CreateBoard(containerObject, board);
        engineHost = Platform::SceneObject::Create("ZibLevelEditorCoreEngine");
        // The host waits inactive and without its engine until the board is ready; the failure
        // returns below leave it so.
        engineHost->SetActive(false);
    });
    app.ActiveScene().LoadSceneImmediate(EditorScene);
    // The builder refers to this call's locals: a later load of the scene builds nothing.
    Platform::Scene::RegisterBuilder(EditorScene, [](Platform::Scene&) {});
    if (!build) {
        error = "the editor scene was not built";
        return false;
    }
    app.RunUntil([&build] { return build->IsCompleted(); }, BoardBuildFrames);
    std::shared_ptr<Gameplay::Gameboard> built;
    try {
        // The frame limit can end the loop with the task still running. Throwing inside the try
        // gives that case the same message form as an exception from the build itself.
        if (!build->IsCompleted()) {
            throw Platform::TimeoutException();
        }
        built = build->Result();
    } catch (const std::exception& e) {
        error = "the board file \"" + boardPath + "\" cannot be played: " + Platform::DescribeException(e);
        return false;
    }
    // A task that ended well can still hand over no board, or one destroyed while the frames ran.
    if (!built || built->IsDestroyed()) {
        error = "the board file \"" + boardPath + "\" cannot be played: its board went away";
        return false;
    }
    // The dereference is reached only for a name that is set and not empty; a missing or empty one
    // gives "Gameboard".
    built->gameObject().SetName(board.Name.value_or("").empty() ? "Gameboard" : *board.Name);
    // The engine starts with the scene's board in place.
    engineHost->SetActive(true);
    _engine = engineHost->AddComponent<LevelEditor::ZibLevelEditorCoreEngine>();
    return true;
}

// Searches the engine's managers on each call and returns the first of the editor's type. The
// result is null when the engine is gone or has no such manager yet, so callers must test it.
std::shared_ptr<ZibLevelEditorGameplayManager> RunnerEditor::GameplayManager() const {
    auto engine = Engine();
    if (!engine) {
        return nullptr;
    }
    for (const auto& manager : engine->Managers()) {
        if (auto editor = std::dynamic_pointer_cast<ZibLevelEditorGameplayManager>(manager)) {
            return editor;
        }
    }
    return nullptr;
}

} // namespace ZiBRunner
