/*
 * Plays one scene board over and over by turning it, or an imported file, into a GameboardModel
 * and having the board factory build a fresh board from that for each attempt. SetupGameboard
 * waits for the build, resets the clock, shows the screen and initialises the board; RestartBoard
 * starts this again for a retry, a Replay booster or a newly supplied model. Because these steps
 * are awaited, each run carries the generation number it started with, and a run whose number is
 * no longer current gives up. TakeBuiltBoard is the one place where a finished build becomes the
 * current board.
 */
#include "Scripts/LevelEditor/ZibLevelEditorGameplayManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Gameplay/CustomGameUtils.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/LevelEditor/ZibLevelEditorImporter.h"
#include "Scripts/UIScripts/Popups/LevelCompleteDto.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::LevelEditor {

using Gameplay::CustomGameUtils;
using Gameplay::Gameboard;
using Gameplay::GameboardModel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

namespace {

// A shared handle can outlast the scene object behind it, so a non-null pointer is not enough: the
// component must also not have been destroyed.
template <class T>
bool Live(const std::shared_ptr<T>& item) {
    return item && !item->IsDestroyed();
}

// Strips one trailing suffix and leaves other names as they are: "Board(Backup)" has 13
// characters, the suffix 8, so the first 5, "Board", are kept.
std::string WithoutBackupSuffix(const std::string& name) {
    const std::string suffix = ZibLevelEditorGameplayManager::GameboardBackupSuffix;
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return name.substr(0, name.size() - suffix.size());
    }
    return name;
}

// The position is relative to the transform's own parent, so an exported element keeps its place
// wherever the board itself stands.
Gameplay::LocalVector2 LocalPlace(const Platform::Transform& transform) {
    return CustomGameUtils::ToLocalVector2(transform.localPosition());
}

} // namespace

// ---- construction

ZibLevelEditorGameplayManager::ZibLevelEditorGameplayManager(bool isGameboardPlayModeDirect)
    : _isGameboardPlayModeDirect(isGameboardPlayModeDirect) {
    auto& scene = Platform::Scene::Active();
    const auto boards = scene.FindObjectsOfType<Gameboard>();
    if (boards.empty()) {
        CustomLogger::LogError(this, "No gameboard found in scene");
        return;
    }
    // Several boards are reported but do not stop the editor: the first one found is used.
    if (boards.size() > 1) {
        CustomLogger::LogError(this, "More than one gameboard found in scene");
    }
    _gameboardScaler = scene.FindObjectOfType<Gameplay::GameboardScaler>();
    // Returning here leaves the backup unset and the scene's board active under its own name. The
    // copy and build paths test the backup with Live and then do nothing.
    if (!_gameboardScaler) {
        CustomLogger::LogError(this, "No scale adjuster found in scene");
        return;
    }
    _backupGameboard = boards.front();
    auto& backupObject = _backupGameboard->gameObject();
    backupObject.SetActive(false);
    // TakeBuiltBoard takes this suffix off again to name the played board, so both must use the
    // same constant.
    backupObject.SetName(backupObject.name() + GameboardBackupSuffix);
    if (!_isGameboardPlayModeDirect) {
        _currentGameboardModel.reset();
        ReadGameboard();
    }
    // In direct mode the first copy is made when the first set-up starts: it needs the manager's own
    // handle, which exists only once construction is over.
    SetBoardTime(static_cast<float>(_backupGameboard->AllowedTime));
    _accumulatedTime = 0;
    _totalBoardTime = BoardTime();
}

ZibLevelEditorGameplayManager::~ZibLevelEditorGameplayManager() = default;

int ZibLevelEditorGameplayManager::ErrorCode() const {
    return VIDazedize::Managers::ManagerErrorCodes::ZibLevelEditorGameplayManager;
}

std::shared_ptr<ZibLevelEditorGameplayManager> ZibLevelEditorGameplayManager::SelfAsEditor() {
    // shared_from_this needs a shared_ptr that already owns the manager, so this cannot be called
    // from the constructor. The static cast holds because the object is of this very class.
    return std::static_pointer_cast<ZibLevelEditorGameplayManager>(shared_from_this());
}

void ZibLevelEditorGameplayManager::ReadGameboard() {
    auto importer = Platform::Scene::Active().FindObjectOfType<ZibLevelEditorImporter>(true);
    if (!importer) {
        return;
    }
    try {
        // A model already present, for example one given through SetBoard, is used as it is and
        // the file is not read.
        if (!importer->Board()) {
            importer->Read();
        }
        _currentGameboardModel = importer->Board();
    } catch (const std::exception& e) {
        // The failure ends here and the current model keeps its earlier value. During construction
        // that is empty, which CreateGameboardRun reports later.
        CustomLogger::LogError(this, fmt::format("Failed to read the board file: {0}", e.what()));
    }
}

// ---- the played board

void ZibLevelEditorGameplayManager::DestroyCurrentGameboard() {
    // The handle is dropped even when the scene has already destroyed the object, so no stale
    // board stays behind as the current one.
    if (Live(_gameboard)) {
        Platform::Destroy(_gameboard->gameObject());
    }
    _gameboard.reset();
}

bool ZibLevelEditorGameplayManager::TakeBuiltBoard(const std::shared_ptr<Gameboard>& board, int generation) {
    if (!Live(board)) {
        return false;
    }
    auto& object = board->gameObject();
    // The build was awaited, so the manager may have been disposed, a retry may have begun or the
    // backup may have gone in the meantime. The new object is already in the scene and has to be
    // destroyed here, or it would stay there unused.
    if (IsDisposed() || generation != _generation || !Live(_backupGameboard)) {
        Platform::Destroy(object);
        return false;
    }
    // The board stays hidden until SetupGameboardRun has brought up the gameplay screen and
    // activates it.
    object.SetActive(false);
    object.SetName(WithoutBackupSuffix(_backupGameboard->gameObject().name()));
    // With the backup at sibling index 3, the played board goes to index 4, directly after it.
    object.transform().SetSiblingIndex(_backupGameboard->transform().GetSiblingIndex() + 1);
    _gameboard = board;
    return true;
}

void ZibLevelEditorGameplayManager::DirectCloneGameboard() {
    DestroyCurrentGameboard();
    if (!Live(_backupGameboard)) {
        return;
    }
    // The task is kept so that SetupGameboardRun can wait for it. It carries the current
    // generation, so a retry must raise the number before calling this method.
    _pendingBoard = CloneRun(SelfAsEditor(), _generation);
}

// Static, with the manager passed as a shared pointer: the coroutine's own copy keeps the manager
// alive while it is suspended. A failure is caught and logged here, so the set-up waiting for this
// task simply finds no live board afterwards.
Platform::Task<> ZibLevelEditorGameplayManager::CloneRun(std::shared_ptr<ZibLevelEditorGameplayManager> self,
                                                         int generation) {
    try {
        auto model = GetExportBoard(*self->_backupGameboard);
        // A backup at the root of the scene has no parent, and the factory is then given null.
        auto* parent = self->_backupGameboard->transform().parent();
        auto create = self->_gameboardFactory->CreateBoard(parent ? parent->gameObjectPtr() : nullptr,
                                                           std::move(model));
        auto board = co_await create;
        self->TakeBuiltBoard(board, generation);
    } catch (const std::exception& e) {
        if (!self->IsDisposed()) {
            CustomLogger::LogError(
                self.get(), fmt::format("Failed to copy the gameboard: {0}", Platform::DescribeException(e)));
        }
    }
}

// Takes the generation current at the call. SetupGameboardRun calls CreateGameboardRun directly
// instead, so that the build belongs to the set-up's own generation.
Platform::Task<> ZibLevelEditorGameplayManager::CreateGameboard() {
    return CreateGameboardRun(SelfAsEditor(), _generation);
}

Platform::Task<>
ZibLevelEditorGameplayManager::CreateGameboardRun(std::shared_ptr<ZibLevelEditorGameplayManager> self,
                                                  int generation) {
    // Tested before the current board is destroyed, so a missing model leaves that board in place.
    if (!self->_currentGameboardModel) {
        CustomLogger::LogError(self.get(), "Failed to read gameboard");
        co_return;
    }
    self->DestroyCurrentGameboard();
    if (!Live(self->_backupGameboard)) {
        co_return;
    }
    auto* parent = self->_backupGameboard->transform().parent();
    // The stored model is passed without std::move, unlike the temporary export in CloneRun,
    // because the next retry builds from it again.
    auto create = self->_gameboardFactory->CreateBoard(parent ? parent->gameObjectPtr() : nullptr,
                                                       *self->_currentGameboardModel);
    auto board = co_await create;
    self->TakeBuiltBoard(board, generation);
}

// ---- set-up

Platform::Task<> ZibLevelEditorGameplayManager::SetupGameboard() {
    // Covers the first direct-mode set-up only: after a retry the pending task is already set, and
    // a second copy must not be started beside it.
    if (_isGameboardPlayModeDirect && !_pendingBoard && !Live(_gameboard)) {
        DirectCloneGameboard();
    }
    return SetupGameboardRun(SelfAsEditor(), _generation);
}

Platform::Task<>
ZibLevelEditorGameplayManager::SetupGameboardRun(std::shared_ptr<ZibLevelEditorGameplayManager> self,
                                                 int generation) {
    // A counter and not a flag, since a retry can start a set-up while an older one is still
    // suspended: the count goes from 1 to 2, and when the older one ends it is still 1.
    ++self->_setupsInProgress;
    // The destructor lowers the count on each way out, be it an early co_return, a cancellation or
    // another exception.
    struct Done {
        ZibLevelEditorGameplayManager& manager;
        ~Done() { --manager._setupsInProgress; }
    } done{*self};
    const auto token = self->ManagerCancellationToken();
    // Holds the generation by value but reads the manager's current one at each call, so it can be
    // asked again after a wait.
    const auto stale = [&self, generation] { return self->IsDisposed() || generation != self->_generation; };

    // Model mode waits here too, because RestartBoard starts a copy in both modes.
    // CreateGameboardRun then destroys that copy; without the wait, a copy finishing late with the
    // same generation could take the place of the board built from the model.
    if (self->_pendingBoard) {
        // A local copy of the task is awaited, as a retry may replace the member during the wait.
        auto pending = *self->_pendingBoard;
        co_await pending;
        token.ThrowIfCancellationRequested();
        if (stale()) {
            co_return;
        }
    }
    if (!self->_isGameboardPlayModeDirect) {
        auto create = CreateGameboardRun(self, generation);
        co_await create;
        token.ThrowIfCancellationRequested();
        if (stale()) {
            co_return;
        }
    }
    // Reached without a board when the copy failed, when there was no model, or when the backup
    // has gone. The set-up then ends before touching the clock or the screen.
    if (!Live(self->_gameboard)) {
        co_return;
    }

    // The time comes from the played board and not the backup, so a model given to
    // PlayGameboardModel brings its own limit.
    self->SetBoardTime(static_cast<float>(self->_gameboard->AllowedTime));
    self->_accumulatedTime = 0;
    self->_levelIndex = 0;
    self->_currentGameboardIndex = 0;
    self->_totalBoardTime = self->BoardTime();
    self->_levelData = Managers::LevelData{};
    // A board played again after its time ran out counts down again.
    self->_hasTimeUp = false;
    self->_timeUpSFXPlayed = false;

    auto screen = self->ShowGameplayScreen(self->_gameboardScaler);
    co_await screen;
    token.ThrowIfCancellationRequested();
    if (stale() || !Live(self->_gameboard)) {
        co_return;
    }

    // The local handle keeps this board object valid during Initialize and allows the comparison
    // below, which notices when another board has become current.
    const auto board = self->_gameboard;
    board->gameObject().SetActive(true);
    auto initialize = board->Initialize(true, self->IsFTUEPuzzle());
    co_await initialize;
    token.ThrowIfCancellationRequested();
    if (stale() || board != self->_gameboard) {
        co_return;
    }
    // The qualified name calls the base class version; an unqualified call would be virtual and
    // start this set-up again.
    auto baseSetup = self->ZibBaseGameplayManager::SetupGameboard();
    co_await baseSetup;
    token.ThrowIfCancellationRequested();
    auto show = self->ShowGameboardAnimation();
    co_await show;
    token.ThrowIfCancellationRequested();
}

Platform::Task<>
ZibLevelEditorGameplayManager::RunSetupGameboard(std::shared_ptr<ZibLevelEditorGameplayManager> self) {
    try {
        auto setup = self->SetupGameboard();
        co_await setup;
    } catch (const std::exception& e) {
        // Cancellation is a normal end for a set-up, and failures after disposal no longer matter,
        // so neither is logged. Nobody awaits this task after RestartBoard, so other errors have
        // to be reported here.
        if (dynamic_cast<const Platform::OperationCanceledException*>(&e) == nullptr && !self->IsDisposed()) {
            CustomLogger::LogError(self.get(), fmt::format("ZibLevelEditorGameplayManager SetupGameboard "
                                                           "exception: {0}",
                                                           Platform::DescribeException(e)));
        }
    }
}

// ---- retries and completion

void ZibLevelEditorGameplayManager::RestartBoard() {
    if (IsDisposed()) {
        return;
    }
    // The number goes up first, so that the copy and the set-up below both carry the new one.
    // Going from 4 to 5 makes a build started under 4 fail the test in TakeBuiltBoard and be
    // destroyed.
    ++_generation;
    DirectCloneGameboard();
    RunSetupGameboard(SelfAsEditor()).Forget();
}

void ZibLevelEditorGameplayManager::OnRetryGame(const Platform::ArgsPtr& /*args*/) {
    // The base receives fresh, empty arguments in place of the caller's, whereas the Replay
    // booster below passes its own on.
    ZibBaseGameplayManager::OnRetryGame(std::make_shared<Platform::Args>());
    RestartBoard();
}

void ZibLevelEditorGameplayManager::PlayGameboardModel(GameboardModel model) {
    if (IsDisposed()) {
        return;
    }
    // The model must be stored before the retry starts, since that retry's set-up builds from it.
    // In direct mode the set-up plays the backup's copy and does not read it.
    _currentGameboardModel = std::move(model);
    OnRetryGame(std::make_shared<Platform::Args>());
}

void ZibLevelEditorGameplayManager::OnBoosterReplayStart(const Platform::ArgsPtr& args) {
    ZibBaseGameplayManager::OnBoosterReplayStart(args);
    RestartBoard();
}

void ZibLevelEditorGameplayManager::PuzzleCompleted(const Platform::ArgsPtr& /*args*/) {
    // A completion reported while the game is paused is dropped, not kept for later.
    if (_isPaused || IsDisposed()) {
        return;
    }
    ZibBaseGameplayManager::PuzzleCompleted(std::make_shared<Platform::Args>());
    auto dto = std::make_shared<UI::Popups::LevelCompleteDto>();
    dto->IsLevelEditorMode = true;
    dto->Priority = LevelCompletePopupPriority;
    dto->PushThisOverCurrentElement = false;
    EventManager::Instance().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(LevelCompletePopupName),
                                     dto);
}

bool ZibLevelEditorGameplayManager::Dispose() {
    RunPhysics();
    // Makes each copy, build and set-up still in flight stale before the base class disposes of
    // its part.
    ++_generation;
    return ZibBaseGameplayManager::Dispose();
}

// ---- export

GameboardModel ZibLevelEditorGameplayManager::GetExportBoard(const Gameboard& gameboard) {
    GameboardModel model;
    model.Name = gameboard.BoardName;
    model.PuzzleDifficulty = Platform::Decimal(gameboard.Difficulty);
    model.Themed = gameboard.Themed;
    model.AllowedTime = gameboard.AllowedTime;

    for (std::size_t i = 0; i < gameboard.GameboardHoles.size(); ++i) {
        const auto& hole = gameboard.GameboardHoles[i];
        if (!Live(hole)) {
            continue;
        }
        Gameplay::GameboardHoleModel entry;
        // The id is the slot in the board's list, not a running count: with slot 1 destroyed, the
        // holes in slots 0 and 2 keep ids 0 and 2. Ice blockers compute their targets' ids from
        // the same slots, so the two must stay in step.
        entry.Id = static_cast<int>(i);
        entry.Position = LocalPlace(hole->transform());
        entry.IsLockedAtStart = hole->IsLockedAtStart();
        model.ScrewHoles.push_back(entry);
    }
    for (const auto& piece : gameboard.AllPhysicsPieces) {
        if (!Live(piece)) {
            continue;
        }
        Gameplay::PhysicsPieceModel entry;
        entry.AddressableID = piece->AddressableId();
        entry.Position = LocalPlace(piece->transform());
        entry.Rotation = CustomGameUtils::ToLocalVector3(piece->transform().localEulerAngles());
        entry.LayerIndex = piece->LayerIndex();
        // Without an override the colour entry keeps its default, so a copy can tell a plain piece
        // from a recoloured one.
        if (piece->OverrideLayerColor()) {
            entry.OverriddenColor = CustomGameUtils::ToLocalColor32(piece->OverriddenColor());
        }
        entry.Size = CustomGameUtils::ToLocalVector2(piece->Size());
        entry.FreeTorqueDirection = piece->FreeTorqueDirection();
        for (const auto& pieceHole : piece->PhysicsPieceHoles()) {
            if (Live(pieceHole)) {
                entry.PhysicsPieceHoles.push_back({LocalPlace(pieceHole->transform())});
            }
        }
        model.PhysicsPieces.push_back(std::move(entry));
    }
    for (const auto& screw : gameboard.AllScrews) {
        if (Live(screw)) {
            model.Screws.push_back({LocalPlace(screw->transform())});
        }
    }
    for (const auto& blocker : gameboard.SnowBlockers) {
        if (!Live(blocker)) {
            continue;
        }
        Gameplay::SnowBlockerModel entry;
        entry.AddressableID = blocker->AddressableId();
        entry.Position = LocalPlace(blocker->transform());
        // Background and info card are optional parts; when one is missing, its entries keep the
        // model's defaults.
        if (const auto& background = blocker->Background()) {
            entry.BackgroundRotation =
                CustomGameUtils::ToLocalVector3(background->transform().localEulerAngles());
            entry.BackgroundScale = CustomGameUtils::ToLocalVector2(background->transform().localScale());
        }
        if (const auto& card = blocker->InfoCard()) {
            entry.InfoCardPosition = LocalPlace(card->transform());
        }
        entry.StartCounter = blocker->StartCounterValue();
        entry.LayerIndex = blocker->TargetLayerIndex();
        model.SnowBlockers.push_back(std::move(entry));
    }
    for (const auto& blocker : gameboard.IceBlockers) {
        if (!Live(blocker)) {
            continue;
        }
        Gameplay::IceBlockerModel entry;
        entry.AddressableID = blocker->AddressableId;
        entry.Position = LocalPlace(blocker->transform());
        if (const auto& background = blocker->Background) {
            entry.BackgroundRotation =
                CustomGameUtils::ToLocalVector3(background->transform().localEulerAngles());
            entry.BackgroundScale = CustomGameUtils::ToLocalVector2(background->transform().localScale());
        }
        for (const auto& target : blocker->TargetGameboardHoles) {
            // Targets are matched by handle, not by position. One found three places after the
            // start gets id 3, and one that is not in this board's list is left out.
            const auto found =
                std::find(gameboard.GameboardHoles.begin(), gameboard.GameboardHoles.end(), target);
            if (found != gameboard.GameboardHoles.end()) {
                entry.GameboardHoleIds.push_back(static_cast<int>(found - gameboard.GameboardHoles.begin()));
            }
        }
        model.IceBlockers.push_back(std::move(entry));
    }
    return model;
}

} // namespace ZiBPlatform::LevelEditor
