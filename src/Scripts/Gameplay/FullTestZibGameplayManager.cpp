/*
 * Walks through the boards of a level without a player: each one is set up, shown for a while,
 * captured in editor runs and then declared complete. PuzzleCompleted closes the loop by advancing
 * the index and starting the next setup, or by asking for the next level after the last board.
 * Setups run as detached coroutines that hold the manager alive, and its cancellation token ends
 * the walk when the manager goes.
 */
#include "Scripts/Gameplay/FullTestZibGameplayManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Render/ScreenCapture.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardContainerInGame.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreen.h"
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreenDTO.h"

#include <filesystem>
#include <fmt/format.h>
#include <string>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

FullTestZibGameplayManager::FullTestZibGameplayManager(
    int levelIndex, Managers::LevelData levelData,
    std::shared_ptr<Platform::SceneObject> gameboardContainerSceneObject)
    : _gameboardContainerSceneObject(std::move(gameboardContainerSceneObject)) {
    _levelIndex = levelIndex;
    _levelData = std::move(levelData);
    _currentGameboardIndex = 0;
    // front() on an empty list is undefined, so a level without boards keeps the default model and
    // takes its time from that.
    if (!_levelData.Gameboards.empty()) {
        _currentGameboardModel = _levelData.Gameboards.front();
    }
    SetBoardTime(static_cast<float>(_currentGameboardModel.AllowedTime));
    _totalBoardTime = BoardTime();
}

FullTestZibGameplayManager::~FullTestZibGameplayManager() = default;

int FullTestZibGameplayManager::ErrorCode() const {
    return VIDazedize::Managers::ManagerErrorCodes::FullTestZibGameplayManager;
}

std::shared_ptr<FullTestZibGameplayManager> FullTestZibGameplayManager::SelfAsFullTest() {
    return std::static_pointer_cast<FullTestZibGameplayManager>(shared_from_this());
}

// ---- one board after another

Platform::Task<> FullTestZibGameplayManager::SetupGameboard() {
    return SetupGameboardRun(SelfAsFullTest());
}

// The shared pointer parameter keeps the manager alive through all the waits below. The steps
// depend on their order: the screen is up before the board is replaced, and the board is
// initialised before the base setup and the show animation.
Platform::Task<>
FullTestZibGameplayManager::SetupGameboardRun(std::shared_ptr<FullTestZibGameplayManager> self) {
    const auto token = self->ManagerCancellationToken();
    const auto scaler =
        self->BeginGameboardSetup(self->_gameboardContainerSceneObject, self->_currentGameboardModel);

    try {
        auto screen = self->ShowFullTestGameplayScreen(scaler);
        co_await screen;
        // The manager may have gone during the wait; throwing here keeps a new board from being
        // built for a walk that has been left.
        token.ThrowIfCancellationRequested();

        auto replace =
            ReplaceGameboard(self, self->_gameboardContainerSceneObject, self->_currentGameboardModel, token);
        auto board = co_await replace;
        // With no board the run ends before PuzzleCompleted, so the walk does not advance.
        if (!board) {
            co_return;
        }
        auto initialize = board->Initialize(false, false);
        co_await initialize;
        token.ThrowIfCancellationRequested();

        // The qualified call reaches the base version directly; a plain call would come back to
        // this override and recurse.
        auto baseSetup = self->ZibBaseGameplayManager::SetupGameboard();
        co_await baseSetup;
        auto show = self->ShowGameboardAnimation();
        co_await show;

        // Unscaled time keeps the wait the same length when the game's time scale is changed or
        // set to zero.
        auto onScreen = Platform::Delay(OnScreenSeconds, Platform::TimeBase::Unscaled, token);
        co_await onScreen;
        if (IsDevelopmentEditorRun()) {
            self->TakeScreenshot();
        }
        // This second wait also runs when no screenshot is taken, so the board stays up just as
        // long in both cases.
        auto after = Platform::Delay(AfterScreenshotSeconds, Platform::TimeBase::Unscaled, token);
        co_await after;
    } catch (const Platform::OperationCanceledException&) {
        // The manager went (the walk was left): no further board.
        co_return;
    }
    // Stands in for the player's win and leads on to the next board.
    self->PuzzleCompleted(std::make_shared<Platform::Args>());
}

// Callers forget this task, so errors have to be caught here or nobody would report them. Once the
// manager is disposed they are dropped, since a setup torn down halfway may well fail.
Platform::Task<>
FullTestZibGameplayManager::RunSetupGameboard(std::shared_ptr<FullTestZibGameplayManager> self) {
    try {
        auto setup = self->SetupGameboard();
        co_await setup;
    } catch (const std::exception& e) {
        if (!self->IsDisposed()) {
            CustomLogger::LogError(self.get(),
                                   fmt::format("FullTestZibGameplayManager SetupGameboard exception: {0}",
                                               Platform::DescribeException(e)));
        }
    }
}

Platform::Task<>
FullTestZibGameplayManager::ShowFullTestGameplayScreen(std::shared_ptr<GameboardScaler> scaler) {
    // The callback and its task are obtained before the event is raised, so a screen that reports
    // back during the trigger is not missed. The returned task completes through that callback.
    auto onInitialized = NewGameplayScreenShownCallback();
    auto shown = _gameplayScreenShown->Task();
    auto dto = std::make_shared<UI::Screens::FullTestGameplayScreenDTO>();
    dto->LevelIndex = _levelIndex;
    dto->PuzzleIndex = _currentGameboardIndex;
    dto->GameboardScaler = std::move(scaler);
    dto->OnInitialized = std::move(onInitialized);
    Bus().Trigger(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                  std::string(UI::Screens::FullTestGameplayScreen::TemplateKey), dto);
    return shown;
}

void FullTestZibGameplayManager::PuzzleCompleted(const Platform::ArgsPtr& args) {
    // A board counts as completed once; a repeated call would skip a board by raising the index
    // twice.
    if (_isPuzzleCompleted || _isPaused || IsDisposed()) {
        return;
    }
    ZibBaseGameplayManager::PuzzleCompleted(args);
    ++_currentGameboardIndex;
    // With three boards the index goes 0, 1, 2; after the last one it becomes 3, the test fails
    // and the next level is requested.
    if (_currentGameboardIndex < static_cast<int>(_levelData.Gameboards.size())) {
        // Started detached instead of awaited, so the finished board's coroutine can end and the
        // runs do not nest across a level.
        RunSetupGameboard(SelfAsFullTest()).Forget();
        return;
    }
    Bus().Trigger(CoreEvents::Gameplay::Trigger_MoveToNextLevel, _levelIndex, 0.0f, false);
}

// Sets up the board at the present index without advancing it; only PuzzleCompleted moves on.
void FullTestZibGameplayManager::StartNextPuzzle() {
    RunSetupGameboard(SelfAsFullTest()).Forget();
}

// Level, data and index are replaced before the setup starts, because the coroutine reads them
// from the manager.
void FullTestZibGameplayManager::PlayNextLevel(int levelIndex, Managers::LevelData levelData) {
    _levelIndex = levelIndex;
    _levelData = std::move(levelData);
    _currentGameboardIndex = 0;
    _disableTimeCheck = false;
    RunSetupGameboard(SelfAsFullTest()).Forget();
}

// The container lies outside the base's fade, so it is faded alongside with the same target and
// duration.
Platform::Task<> FullTestZibGameplayManager::FadeGameBoard(float target, float duration) {
    return FadeWithContainer(ZibBaseGameplayManager::FadeGameBoard(target, duration),
                             _gameboardContainerSceneObject, target, duration);
}

Platform::Task<> FullTestZibGameplayManager::FadeOutGameBoard(float duration) {
    return FadeWithContainer(ZibBaseGameplayManager::FadeOutGameBoard(duration),
                             _gameboardContainerSceneObject, 0.0f, duration);
}

// ---- screenshots

bool FullTestZibGameplayManager::IsDevelopmentEditorRun() {
    const auto* app = Platform::Application::TryCurrent();
    return app && app->installMode() == Platform::ApplicationInstallMode::Editor;
}

void FullTestZibGameplayManager::TakeScreenshot() {
    // Screenshots go beside the data folder, not into it. A path such as "/data/game/" has no file
    // name, so its parent "/data/game" is taken first; otherwise the next step would yield the
    // data folder itself instead of "/data".
    auto dataFolder = std::filesystem::path(Platform::Files::persistentDataPath()).lexically_normal();
    if (!dataFolder.has_filename()) {
        dataFolder = dataFolder.parent_path(); // a trailing separator
    }
    const auto baseFolder = dataFolder.parent_path();
    // A single relative name has an empty parent, and a root is its own parent; in both cases
    // there is no folder beside it and nothing is captured.
    if (baseFolder.empty() || baseFolder == dataFolder) {
        return;
    }
    // A failed capture is logged and goes no further, so the walk continues with the next board.
    try {
        const std::string folder =
            Platform::Files::Combine(baseFolder.string(), PuzzleScreenshotRelativePath);
        Platform::Files::CreateDirectory(folder);
        // The board number counts from 1: level 12 with index 0 gives "Board12_1.png". Running the
        // same level again produces the same path.
        const std::string path = Platform::Files::Combine(
            folder, fmt::format("Board{0}_{1}.png", _levelIndex, _currentGameboardIndex + 1));
        Platform::ScreenCapture::CaptureScreenshot(path);
        Platform::Console::Log("Screenshot saved: " + path);
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("Screenshot failed: {0}", Platform::DescribeException(e)));
    }
}

} // namespace ZiBPlatform::Gameplay
