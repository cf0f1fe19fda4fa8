/*
 * Replays recorded moves on the running gameplay engine and reports whether it agrees with the
 * rules model that produced them. The constructor sets up the application, configuration,
 * templates and camera, then registers the event answers the engine asks for. Play starts the
 * level, and PlayLevel drives it board by board: wait until the board accepts play, tap the screw
 * and then the hole, let the plates settle, compare their count with the recorded one. Time
 * advances only as frames are run, and the engine talks back through the event bus into World,
 * whose fields the waits and the result read. The destructor takes everything down again in a
 * fixed order.
 */
#include "LevelTool/EnginePlayer.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/GuidSource.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Runtime/ScriptableObject.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/ZibGameplayEngine.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/Gameplay/ZibGameplayManager.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenDTO.h"
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"
#include "TGDataAccess/Models/Theme.h"

#include <algorithm>
#include <fmt/format.h>

namespace LevelTool {

using namespace ZiBPlatform::Gameplay;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

// A move waits this long at most for the plates it lets go to leave and the rest to hang still.
constexpr int SettleFrames = 300;
// Both limits count frames. A wait that reaches its limit ends the play with a failure text, so a
// stuck level cannot hang the tool.
constexpr int BoardStartFrames = 3000;
constexpr int CompletionFrames = 900;

// A shared pointer keeps the object in memory after the scene has destroyed it, so a null check
// alone would let a dead piece through.
template <class T>
bool Live(const std::shared_ptr<T>& item) {
    return item && !item->IsDestroyed();
}

} // namespace

// The scene and the stand-ins the level asks of subsystems outside the board engine: the gameplay
// settings, the saved record, the theme, the player's level and flags, and a gameplay screen that is
// ready at once.
struct EnginePlayer::World {
    std::unique_ptr<Platform::Application> app;
    std::shared_ptr<ZibGameplayLocalConfiguration> config;
    std::shared_ptr<Platform::SceneObject> cameraObject;
    std::shared_ptr<Platform::Camera> camera;
    std::shared_ptr<ZiBPlatform::Core::Settings::GameplaySettingsBase> settings;
    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> record;
    std::shared_ptr<TGDataAccess::Models::Theme> theme;
    std::shared_ptr<Platform::SceneObject> engineObject;
    std::shared_ptr<ZibGameplayEngine> engine;
    Schedule schedule = Schedule::Travel;
    int currentLevel = 1;
    // Raised by the completion event and never set back, while PlayLevel demands exactly 1 at the
    // end. That is why one instance can play just one level.
    int levelsCompleted = 0;
    // Indexed by board and grown as effect events arrive, so it can be shorter than the level's
    // list of boards.
    std::vector<BoardEffects> effects;

    static EventManager& Bus() { return EventManager::Instance(); }

    // Registers a reply for one request key. The callable runs anew at each request, so answers
    // that read World's fields give the value of that moment. The arguments are disposed here
    // because none of these answers needs them.
    template <class T>
    void Answer(VIDazedize::Managers::EventKey key, std::function<T()> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     return Platform::Value(answer());
                                 }));
    }

    // Many of these callbacks capture this, so World must keep its address while they are
    // registered. EnginePlayer holds it by unique_ptr and clears the bus before World is freed.
    void StandIns() {
        Answer<std::shared_ptr<ZiBPlatform::Core::Settings::GameplaySettingsBase>>(
            ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings,
            [this] { return settings; });
        Answer<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue, [] { return false; });
        Answer<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject, [this] { return record; });
        Answer<std::shared_ptr<TGDataAccess::Models::Theme>>(
            ZiBPlatformEvents::Theme::Request_CurrentThemeData, [this] { return theme; });
        Answer<std::string>(ZiBPlatformEvents::Game::Request_GameplayType,
                            [] { return std::string("Travel"); });
        Answer<bool>(ZiBPlatformEvents::Game::Request_GetisTravelGameplay, [] { return true; });
        // Replay mode plays the built-in level of the replay level's number.
        Answer<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive,
                     [this] { return schedule == Schedule::Replay; });
        Answer<int>(ZiBPlatformEvents::User::Request_CurrentReplayModeLevel, [this] { return currentLevel; });
        Answer<bool>(ZiBPlatformEvents::Game::Request_IsFTUE, [] { return false; });
        Answer<int>(ZiBPlatformEvents::User::Request_CurrentLevel, [this] { return currentLevel; });
        Answer<int>(ZiBPlatformEvents::User::Request_ReplayRank, [] { return 0; });
        Answer<bool>(ZiBPlatformEvents::User::Request_HasSeenSnowFeatureFtuePopup, [] { return true; });
        Answer<bool>(ZiBPlatformEvents::User::Request_HasSeenIceFeatureFtuePopup, [] { return true; });
        Answer<bool>(CoreEvents::Advertisements::Request_InterstitialAdGuideEnabled, [] { return false; });
        Answer<bool>(ZibGameplayEvents::Request__WasAdWatchedBeforeMatch, [] { return false; });
        Answer<TGDataAccess::Models::LevelTypeDescriptor>(
            CoreEvents::WeeklyLeague::Request_WeeklyLevelTypeDescriptorForLevel,
            [] { return TGDataAccess::Models::LevelTypeDescriptor::Hard; });
        Answer<int>(ZiBPlatformEvents::Theme::Request_StartingIndexForTheme, [] { return 0; });
        Answer<std::string>(CoreEvents::ABTest::Request_FindABValue, [] { return std::string(); });
        // An empty Value is the reply here, not a missing listener, so the request is still
        // handled and its arguments are still disposed.
        Bus().SetRequestListener(ZiBPlatformEvents::Powerups::Request_PowerupData,
                                 RequestHandler([](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     return Platform::Value();
                                 }));
        Bus().SetRequestListener(ZibGameplayEvents::Boosters::Request_DisplayAdditionalTime,
                                 RequestHandler([](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     return Platform::Value();
                                 }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                               EventListener([](const Platform::ArgsPtr& args) {
                                   // Arguments come off in the order they were sent: first a
                                   // string, which is dropped, then the screen object. The second
                                   // read also disposes the arguments, so it has to be the last
                                   // one.
                                   Extensions::GetNextArg<std::string>(args);
                                   auto screen = Extensions::GetNextArgAndDispose<
                                       std::shared_ptr<ZiBPlatform::UI::Screens::GameplayScreenDTO>>(args);
                                   if (screen && screen->OnInitialized) {
                                       // The callback runs inside the trigger itself, so whoever
                                       // pushed the screen is told it is ready before the push
                                       // returns.
                                       screen->OnInitialized();
                                   }
                               }));
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_PushPopup,
            EventListener([](const Platform::ArgsPtr& args) { Extensions::Dispose(args); }));
        Bus().AddEventListener(
            ZibGameplayEvents::Trigger_EnviromentEffectActive,
            EventListener([this](const Platform::ArgsPtr& args) {
                const auto effect = Extensions::GetNextArg<EnvironmentalEffect::EffectNames>(args);
                const bool enabled = Extensions::GetNextArgAndDispose<bool>(args);
                auto m = Manager();
                // With no manager yet, or a negative index, the effect is booked on board 0. The
                // clamp must come before the cast, as -1 would turn into a huge size.
                const auto board = static_cast<std::size_t>(std::max(0, m ? m->CurrentGameboardIndex() : 0));
                if (effects.size() <= board) {
                    // Boards skipped so far get default entries: an event for board 2 on an empty
                    // list makes three entries, and boards 0 and 1 read as having no effects.
                    effects.resize(board + 1);
                }
                // Switching an effect off clears its flag again, so the entry holds the last state
                // announced for the board, not everything that ever ran on it. Other effects
                // change no flag.
                if (effect == EnvironmentalEffect::EffectNames::Wind) {
                    effects[board].wind = enabled;
                } else if (effect == EnvironmentalEffect::EffectNames::Earthquake) {
                    effects[board].earthquake = enabled;
                }
            }));
        Bus().AddEventListener(CoreEvents::Gameplay::Trigger_LevelCompleted,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   Extensions::Dispose(args);
                                   ++levelsCompleted;
                               }));
    }

    // Null until PlayLevel has assigned the engine. Callers check for it, since events can arrive
    // before that.
    std::shared_ptr<ZibGameplayManager> Manager() const {
        return engine ? engine->GameplayManager() : nullptr;
    }
    std::shared_ptr<Gameboard> Board() const { return Manager() ? Manager()->CurrentGameboard() : nullptr; }

    // Runs frames until the board with this index takes moves, and returns false when the frames
    // run out. The index test matters between boards: without it the board just solved could be
    // mistaken for the next one.
    bool PlayingBoard(int index) {
        return app->RunUntil(
            [this, index] {
                auto m = Manager();
                return m && m->IsInitialized() && m->CurrentGameboardIndex() == index &&
                       !m->IsGameboardSetupInProgress() && m->IsPuzzleStarted() && Board() &&
                       Board()->IsReady() && !m->IsPuzzleCompleted();
            },
            BoardStartFrames);
    }

    // Press and release each get a frame of their own, so the engine sees the touch go down in one
    // frame and up in the next. Both in a single frame could hide the press. The point goes
    // through the camera because touches are given in screen coordinates.
    void Tap(Platform::Vector3 world) {
        const auto screen = camera->WorldToScreenPoint(world);
        Platform::Touchscreen::Press({screen.x, screen.y});
        app->RunFrames(1);
        Platform::Touchscreen::Release();
        app->RunFrames(1);
    }

    // The plates in play have the expected count and those left hang still.
    bool Settled(std::size_t platesLeft) {
        auto board = Board();
        if (!board) {
            // A board that is gone has nothing left to wait for. Answering false would just burn
            // the remaining frames.
            return true;
        }
        // The count comes first: plates can hang still for a moment before one falls, and
        // stillness alone would end the wait too early.
        if (board->ActivePhysicsPieces.size() != platesLeft) {
            return false;
        }
        for (const auto& piece : board->ActivePhysicsPieces) {
            auto body = Live(piece) ? piece->GetComponent<Platform::RigidBody2D>() : nullptr;
            // Pieces without a body or with simulation off count as still. The small tolerances
            // allow for residual sway: a plate moving at 0.1 passes, one at 0.25 keeps the wait
            // going.
            if (body && body->simulated() &&
                (body->velocity().magnitude() > 0.2f || std::abs(body->angularVelocity()) > 0.3f)) {
                return false;
            }
        }
        return true;
    }
};

const char* NameOf(Schedule schedule) {
    return schedule == Schedule::Replay ? "replay" : "travel";
}

EnginePlayer::EnginePlayer(std::uint64_t seed, Schedule schedule) : _world(std::make_unique<World>()) {
    auto& w = *_world;
    w.schedule = schedule;
    Platform::Console::Reset();
    // The engine's own log lines say nothing the result does not.
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    // Seeded ahead of the application and the scene, so random draws made during setup follow the
    // seed as well.
    Platform::RandomSource::SetSeed(seed);
    w.app = std::make_unique<Platform::Application>(Platform::ApplicationOptions{});
    // The bus is emptied before StandIns fills it at the end. The other way round, the engine
    // would find no answers.
    World::Bus().ResetForTests();
    Platform::Touchscreen::Reset();
    w.config = ZibGameplayLocalConfiguration::LoadPackaged();
    GameplayTemplates::RegisterAll();
    ZibGameplayEngine::RegisterTemplates();
    w.cameraObject = Platform::SceneObject::Create("Main Camera");
    w.cameraObject->SetTag(Platform::Camera::MainCameraTag);
    w.cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    w.camera = w.cameraObject->AddComponent<Platform::Camera>();
    w.cameraObject->AddComponent<ZiBPlatform::UI::Utils::CameraScreenRectProvider>();
    w.settings = std::make_shared<ZiBPlatform::Core::Settings::GameplaySettingsBase>();
    w.record = std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
    w.theme = std::make_shared<TGDataAccess::Models::Theme>();
    w.theme->Id = "paris";
    w.theme->Name = "Paris";
    w.StandIns();
}

// Undoes the setup while what the engine's objects may still use is in place: the engine object
// goes first, then tweens and camera, then templates and configuration, and the application after
// the bus. The process-wide sources are reset last, so the next instance starts afresh.
EnginePlayer::~EnginePlayer() {
    auto& w = *_world;
    Platform::Touchscreen::Reset();
    if (w.engineObject && !w.engineObject->IsDestroyed()) {
        Platform::Destroy(*w.engineObject);
        // One more frame lets the destruction run its course while the application, templates and
        // configuration still exist.
        w.app->RunFrames(1);
    }
    w.engine.reset();
    w.engineObject.reset();
    Platform::Tweens::KillAll();
    w.camera.reset();
    w.cameraObject.reset();
    ZibGameplayEngine::UnregisterTemplates();
    GameplayTemplates::UnregisterAll();
    if (w.config) {
        Platform::ScriptableObject::Unload(w.config);
        w.config.reset();
    }
    Platform::SortingLayer::Reset();
    Platform::Screen::Reset();
    // The registered callbacks point into World, which is freed right after this body, so they
    // must be gone by then.
    World::Bus().ResetForTests();
    w.app.reset();
    Platform::Console::Reset();
    Platform::ClockSource::Reset();
    Platform::RandomSource::Reset();
    Platform::GuidSource::Reset();
    Platform::Physics2D::Reset();
}

// Copies the effects after PlayLevel has returned by whichever path, so a failed play still
// reports the effects seen up to that point.
PlayResult EnginePlayer::Play(const ZiBPlatform::Managers::LevelData& level,
                              const std::vector<std::vector<RecordedMove>>& boards) {
    _world->effects.clear();
    auto result = PlayLevel(level, boards);
    result.effects = _world->effects;
    return result;
}

// Each early return carries a failure text and leaves completed false; completed is set in one
// place, at the very end. Boards and moves in the texts count from 1, holes keep their ids.
PlayResult EnginePlayer::PlayLevel(const ZiBPlatform::Managers::LevelData& level,
                                   const std::vector<std::vector<RecordedMove>>& boards) {
    auto& w = *_world;
    PlayResult result;
    result.boards = static_cast<int>(level.Gameboards.size());

    if (boards.size() != level.Gameboards.size()) {
        result.failure =
            fmt::format("{} recorded boards for {} boards", boards.size(), level.Gameboards.size());
        return result;
    }
    // Set before the engine starts, because the level requests are answered from this field.
    w.currentLevel = level.LevelNumber;
    w.engineObject = Platform::SceneObject::Create(ZibGameplayEngine::SceneObjectName);
    w.engine = w.engineObject->AddComponent<ZibGameplayEngine>();
    const float startedAt = Platform::Time::time();
    // The engine takes a level index counted from 0, so level 7 is passed as 6.
    w.engine->InitializeGameplayEngine(level.LevelNumber - 1, level);

    for (std::size_t b = 0; b < boards.size(); ++b) {
        if (!w.PlayingBoard(static_cast<int>(b))) {
            result.failure = fmt::format("board {} never became playable", b + 1);
            return result;
        }
        // This shared pointer keeps the board readable after the manager has moved on, which the
        // failure text after the completion wait relies on.
        auto board = w.Board();
        for (std::size_t m = 0; m < boards[b].size(); ++m) {
            const auto& move = boards[b][m];
            const auto where =
                fmt::format("board {} move {} (hole {} to {})", b + 1, m + 1, move.from, move.to);
            const auto holes = board->GameboardHoles;
            // The recorded hole ids serve directly as indices into the board's list, so both ends
            // are checked before a tap uses them.
            if (move.from < 0 || move.to < 0 || move.from >= static_cast<int>(holes.size()) ||
                move.to >= static_cast<int>(holes.size())) {
                result.failure = where + ": no such hole";
                return result;
            }
            const int before = board->MovesTaken;
            w.Tap(holes[static_cast<std::size_t>(move.from)]->transform().position());
            // Checked between the taps: without a selected screw, the second tap would mean
            // something else and the failure would be blamed on the wrong step.
            if (!board->ScrewIsSelected()) {
                result.failure = where + ": the tap on the screw selected none";
                return result;
            }
            w.Tap(holes[static_cast<std::size_t>(move.to)]->transform().position());
            // The move counter must rise by exactly one and the selection must be gone. A tap that
            // was ignored, or that left a screw selected, fails here.
            if (board->MovesTaken != before + 1 || board->ScrewIsSelected()) {
                result.failure = where + ": the screw did not go into the hole";
                return result;
            }
            ++result.moves;
            const bool last = m + 1 == boards[b].size();
            // The last move should finish the board, so its plate count is not compared. The
            // completion wait below judges it instead.
            if (last) {
                break;
            }
            const auto left = static_cast<std::size_t>(move.platesLeft);
            // The result of the wait is not used. Running out of frames with the right count is
            // accepted even if a plate still sways; a wrong count fails below.
            w.app->RunUntil([&] { return w.Settled(left); }, SettleFrames);
            if (board->ActivePhysicsPieces.size() != left) {
                result.failure = fmt::format("{}: {} plates left on the board, the rules expect {}", where,
                                             board->ActivePhysicsPieces.size(), left);
                return result;
            }
            // A front blocker that went away needs its melt or break to end before its area takes taps.
            w.app->RunFrames(50);
        }
        const int nextBoard = static_cast<int>(b) + 1;
        const bool done = w.app->RunUntil(
            [&] {
                auto m = w.Manager();
                // For the first of two boards the wait ends when the index reaches 1. After the
                // last board there may be no further index, so the completion event ends it.
                return w.levelsCompleted > 0 || (m && m->CurrentGameboardIndex() >= nextBoard);
            },
            CompletionFrames);
        if (!done) {
            result.failure = fmt::format("board {} was not solved: {} plates stayed", b + 1,
                                         board->ActivePhysicsPieces.size());
            return result;
        }
    }
    // Catches a level whose board index moved past the last board without a completion event, and
    // one that reported completion more than once.
    if (w.levelsCompleted != 1) {
        result.failure = "the level did not report its completion";
        return result;
    }
    // Game time, not wall time. It includes the start of each board and the settling waits between
    // moves.
    result.gameSeconds = Platform::Time::time() - startedAt;
    result.completed = true;
    return result;
}

} // namespace LevelTool
