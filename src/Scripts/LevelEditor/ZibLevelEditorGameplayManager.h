#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"

#include <memory>
#include <optional>
#include <typeinfo>

namespace ZiBPlatform::Gameplay {
class Gameboard;
class GameboardScaler;
} // namespace ZiBPlatform::Gameplay

namespace ZiBPlatform::LevelEditor {

// The level editor's gameplay manager: plays the one board laid out in the editor scene with the real
// rules, and gives it back as designed on every retry and Replay booster. At construction it takes the
// scene's board as the hidden backup (deactivated, "(Backup)" appended to its name); the board played is a
// copy of the backup (direct mode) or, in the model mode, a board built from the model the scene's importer
// read. Either way exactly one played board exists at a time, right after the backup among its siblings and
// named as the backup was. There is no level around the board: a completed board ends in the level-complete
// popup.
//
// Board components carry no copy of their own on this platform, so a copy of the backup is the board
// factory's board from the backup's export (GetExportBoard): the same elements at the same local places
// (4 decimals), the same plates, layers, colours and blockers. Copies are therefore made asynchronously; a
// set-up waits for the copy in flight. A set-up that a later retry overtook stops quietly.
//
// Owned by the editor's core engine; main thread only. Its awaited steps hold the manager and end with its
// cancellation token.
class ZibLevelEditorGameplayManager : public Gameplay::ZibBaseGameplayManager {
public:
    static constexpr const char* GameboardBackupSuffix = "(Backup)";
    static constexpr const char* LevelCompletePopupName = "LevelCompletePopup";
    static constexpr int LevelCompletePopupPriority = 10;

    // Construction finds the scene's board and scaler (see the class note); the play-mode flag belongs to
    // the editor's own preferences and is false (model mode) unless the scene asks otherwise.
    explicit ZibLevelEditorGameplayManager(bool isGameboardPlayModeDirect = false);
    ~ZibLevelEditorGameplayManager() override;

    int ErrorCode() const override;
    // Physics back to the fixed step, then the base's dispose (which destroys the played board). The backup
    // stays with the scene.
    bool Dispose() override;

    // The board as a model: holes numbered in their order (ice blockers name them by that number), local
    // places rounded to 4 decimals, the plates with their holes, layers and colours, the screws and the
    // front blockers, and the board's name, time, difficulty and theme flag. A board keeps no list of
    // environment effects, so the export has none.
    static Gameplay::GameboardModel GetExportBoard(const Gameplay::Gameboard& gameboard);

    bool IsGameboardPlayModeDirect() const noexcept { return _isGameboardPlayModeDirect; }
    const std::shared_ptr<Gameplay::Gameboard>& BackupGameboard() const noexcept { return _backupGameboard; }
    const std::optional<Gameplay::GameboardModel>& CurrentGameboardModel() const noexcept {
        return _currentGameboardModel;
    }
    // Model mode: this board is played from now on, started as a retry starts one (and given back by the
    // retries after it). The runner's editor plays a level's boards in turn with it. Nothing once disposed.
    void PlayGameboardModel(Gameplay::GameboardModel model);

    // A set-up (with the copy or build it waits for) is under way.
    bool IsGameboardSetupInProgress() const noexcept { return _setupsInProgress > 0; }

protected:
    const std::type_info& LocalType() const override { return typeid(ZibLevelEditorGameplayManager); }
    bool IsLevelEditorMode() const override { return true; }
    bool IsFullTestMode() const override { return false; }
    Platform::Task<> SetupGameboard() override;
    void OnRetryGame(const Platform::ArgsPtr& args) override;
    void PuzzleCompleted(const Platform::ArgsPtr& args) override;
    void OnBoosterReplayStart(const Platform::ArgsPtr& args) override;

    // A fresh copy of the backup becomes the current board (inactive, like its pattern); the board before
    // it is destroyed at once.
    void DirectCloneGameboard();
    // The model of the scene's importer, read from its file when it has not been yet; nothing when the
    // scene has no importer or its file cannot be read (logged).
    void ReadGameboard();
    // The current board destroyed and a new one built from `_currentGameboardModel`; without a model,
    // "Failed to read gameboard" is logged and nothing is built.
    Platform::Task<> CreateGameboard();

private:
    std::shared_ptr<ZibLevelEditorGameplayManager> SelfAsEditor();
    static Platform::Task<> CloneRun(std::shared_ptr<ZibLevelEditorGameplayManager> self, int generation);
    static Platform::Task<> CreateGameboardRun(std::shared_ptr<ZibLevelEditorGameplayManager> self,
                                               int generation);
    static Platform::Task<> SetupGameboardRun(std::shared_ptr<ZibLevelEditorGameplayManager> self,
                                              int generation);
    // SetupGameboard for the starters that do not wait: a failure is logged.
    static Platform::Task<> RunSetupGameboard(std::shared_ptr<ZibLevelEditorGameplayManager> self);
    // A board built for the current generation is named and placed as the backup's copy; a stale one is
    // destroyed. True when it became the current board.
    bool TakeBuiltBoard(const std::shared_ptr<Gameplay::Gameboard>& board, int generation);
    void DestroyCurrentGameboard();
    void RestartBoard();

    bool _isGameboardPlayModeDirect = false;
    std::shared_ptr<Gameplay::GameboardScaler> _gameboardScaler;
    std::shared_ptr<Gameplay::Gameboard> _backupGameboard;
    std::optional<Gameplay::GameboardModel> _currentGameboardModel;
    // Each copy or build of a board, and each set-up, belongs to the newest retry; older ones stop.
    int _generation = 0;
    std::optional<Platform::Task<>> _pendingBoard;
    int _setupsInProgress = 0;
};

} // namespace ZiBPlatform::LevelEditor
