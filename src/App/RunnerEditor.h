#pragma once

#include "Scripts/Gameplay/Models/GameboardModel.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Application;
class Camera;
class SceneObject;
} // namespace Platform
namespace ZiBPlatform {
namespace LevelEditor {
class ZibLevelEditorCoreEngine;
class ZibLevelEditorGameplayManager;
} // namespace LevelEditor
} // namespace ZiBPlatform

namespace ZiBRunner {

// The level editor as the runner opens it: the editor scene with the boards read from a board or a level
// file, played on the gameplay engine by the editor's core engine, one after the other: once a board is
// completed and the player has closed the level-complete popup, the next one is built and played from the
// frame after (a retry replays the board in play). The
// scene holds a main camera, the board container with its scaler, the importer naming the file, and the
// board built from the file, which the editor's gameplay manager takes as its hidden backup; the gameplay
// configuration is the one the main scene preloads.
//
// The gameplay screens are not part of this program yet: the runner answers the gameplay screen's push
// itself (the board needs no HUD to play), and reports each completed board (the level-complete popup
// that the editor pushes) and each board set up. Templates must be registered and the preloaded assets
// loaded first, as for the game (RunnerGame::RegisterTemplates, MainScene::LoadPreloadedAssets). Main
// thread only.
class RunnerEditor {
public:
    static constexpr const char* EditorScene = "LevelEditor";

    explicit RunnerEditor(bool print);
    RunnerEditor(const RunnerEditor&) = delete;
    RunnerEditor& operator=(const RunnerEditor&) = delete;
    ~RunnerEditor();

    // Loads the editor scene with the first of the boards read from the file
    // (ZibLevelEditorImporter::ReadEditorFile) and runs frames until its board is built; the engine then
    // starts on the next frame. False, with the reason in `error`, when there is no board or it cannot be
    // built; the scene is then left without an engine.
    bool LoadEditorScene(Platform::Application& app, const std::string& boardPath,
                         std::vector<ZiBPlatform::Gameplay::GameboardModel> boards, std::string& error);

    std::shared_ptr<ZiBPlatform::LevelEditor::ZibLevelEditorCoreEngine> Engine() const {
        return _engine.lock();
    }
    // The editor's gameplay manager, once the engine has registered it.
    std::shared_ptr<ZiBPlatform::LevelEditor::ZibLevelEditorGameplayManager> GameplayManager() const;
    std::shared_ptr<Platform::Camera> Camera() const { return _camera.lock(); }
    // Boards the editor reported completed, and gameplay screens it asked for (one per board set up).
    int Completions() const noexcept { return _completions; }
    int BoardsShown() const noexcept { return _boardsShown; }
    // The board in play, 0 for the first of the file's.
    std::size_t BoardIndex() const noexcept { return _boardIndex; }

private:
    void Listen();
    void StopListening();
    void PlayNextBoard();

    bool _print;
    int _completions = 0;
    int _boardsShown = 0;
    std::vector<ZiBPlatform::Gameplay::GameboardModel> _boards;
    std::size_t _boardIndex = 0;
    // Held by the work posted for the next board: the editor may be gone when it runs.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    std::weak_ptr<ZiBPlatform::LevelEditor::ZibLevelEditorCoreEngine> _engine;
    std::weak_ptr<Platform::Camera> _camera;
};

} // namespace ZiBRunner
