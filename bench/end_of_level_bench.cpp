// The whole end of a travel level, from the touch that puts the last screw away to the first frame of the
// next level on the same engine: the plate's fall and the level's completion on real physics, the level-
// complete popup (closed at once), the game manager's advance, the end-of-level flow of the level state
// (league, notification, network, rate-us, next game, CRM, interstitial, "EndLevelFlow") and the next
// level's load and board set-up. The level is built-in level 1, played by its recorded moves, served for
// every level number. "game_s" is the game time the flow takes (frames of 1/60 s), apart from the wall time
// of the run; "frames" the frames it spans.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Runtime/ScriptableObject.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/ZibGameplayEngine.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/Gameplay/ZibGameplayManager.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/States/TravelGameState.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenDTO.h"
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"
#include "TGDataAccess/Models/Theme.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace ZiBPlatform::Gameplay;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

// One recorded move: From and To are indexes into the board's GameboardHoles, tapped in that
// order. PlatesLeft is the number of active plates to wait for afterwards, so the next move is not
// made on a board where a plate is still falling away.
struct Move {
    int From = 0;
    int To = 0;
    int PlatesLeft = 0;
    JSON_FIELDS(Move, From, To, PlatesLeft)
};
// The moves of one board in playing order. The benchmark plays only the first board's list and
// sets its last move apart, since that is the one measured.
struct BoardMoves {
    std::vector<Move> Moves;
    JSON_FIELDS(BoardMoves, Moves)
};
// A recording is a seed together with its moves. The seed goes to the random source before the
// engine or a board exists, so the moves are replayed on the random sequence they belong to.
struct Recorded {
    int ReplaySeed = 0;
    std::vector<BoardMoves> Boards;
    JSON_FIELDS(Recorded, ReplaySeed, Boards)
};

EventManager& Bus() {
    return EventManager::Instance();
}

// Registers a fixed answer for a request. T has to be written at each call, because it cannot be
// deduced from a lambda, and it also fixes the type stored in the Value: a bool answer must be
// registered as Answer<bool> for a caller that reads a bool.
template <class T>
void Answer(VIDazedize::Managers::EventKey key, std::function<T()> answer) {
    Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                 // The arguments are not needed for the answer, but they are
                                 // disposed before it is made, so a request that carries some is
                                 // still finished with properly.
                                 Extensions::Dispose(args);
                                 return Platform::Value(answer());
                             }));
}

// The game as far as a travel level needs it: the real game manager and travel state over the gameplay
// engine, with stand-ins for the settings, the saved record, the theme, the player's level, the gameplay
// screen and the level-complete popup.
struct World {
    // Declared first and therefore destroyed last: members go in reverse order, so the application
    // outlives the shared pointers below it.
    Platform::Application app;
    std::shared_ptr<ZibGameplayLocalConfiguration> config;
    std::shared_ptr<Platform::SceneObject> cameraObject;
    std::shared_ptr<Platform::Camera> camera;
    std::shared_ptr<ZiBPlatform::Core::Settings::GameplaySettingsBase> settings =
        std::make_shared<ZiBPlatform::Core::Settings::GameplaySettingsBase>();
    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levelSettings =
        std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>();
    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> record =
        std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
    std::shared_ptr<TGDataAccess::Models::Theme> theme = std::make_shared<TGDataAccess::Models::Theme>();
    std::shared_ptr<ZiBPlatform::Managers::GameManager> gameManager;
    std::shared_ptr<ZiBPlatform::States::TravelGameState> state;
    ZiBPlatform::Managers::LevelData level;
    Recorded moves;
    // The player's level, read by the game through one request and written back through
    // Trigger_SetCurrentLevel. This round trip is what moves the flow from level 1 to 2, 3 and so
    // on.
    int currentLevel = 1;
    // Set when the level-complete popup is pushed and taken by the benchmark's wait. The popup is
    // thus closed from the wait and not from inside the push, whose caller may still be at work.
    bool popupToClose = false;

    World() {
        Platform::Console::SetSink([](const Platform::LogRecord&) {});
        // Clears what an earlier run left on the shared bus before this world registers its own
        // listeners.
        Bus().ResetForTests();
        Platform::Touchscreen::Reset();
        Platform::Network::SetReachabilitySource(
            [] { return Platform::NetworkReachability::ReachableViaLocalAreaNetwork; });
        level = Platform::JsonSerializer::Deserialize<ZiBPlatform::Managers::LevelData>(
            Platform::PackagedAssets::ReadAllText("LevelData/Level1.json"));
        // The recording lies beside the packaged assets in the source tree, not among them, so it
        // is read as a plain file by a path built from the asset root.
        std::ifstream in(std::filesystem::path(Platform::PackagedAssets::Root()) / ".." / "tests" /
                         "LevelData" / "solutions" / "Level1.json");
        std::stringstream text;
        text << in.rdbuf();
        moves = Platform::JsonSerializer::Deserialize<Recorded>(text.str());
        // Seeded before the templates, the manager and the first board, so nothing set up below
        // draws from an unseeded sequence.
        Platform::RandomSource::SetSeed(static_cast<std::uint64_t>(moves.ReplaySeed));
        config = ZibGameplayLocalConfiguration::LoadPackaged();
        GameplayTemplates::RegisterAll();
        ZibGameplayEngine::RegisterTemplates();
        cameraObject = Platform::SceneObject::Create("Main Camera");
        // The tag marks this object as the main camera; Tap also uses its camera to turn hole
        // positions into touch points.
        cameraObject->SetTag(Platform::Camera::MainCameraTag);
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Platform::Camera>();
        cameraObject->AddComponent<ZiBPlatform::UI::Utils::CameraScreenRectProvider>();
        theme->Id = "paris";
        theme->Name = "Paris";
        // Every level number plays level 1's boards, so the flow can run as often as measured.
        levelSettings->LevelDataCount = 1000000;
        StandIns();
        gameManager = std::make_shared<ZiBPlatform::Managers::GameManager>();
        gameManager->StartInitializing();
        // Two frames let the manager's start run through before it is given a state.
        app.RunFrames(2);
        state = std::make_shared<ZiBPlatform::States::TravelGameState>(false);
        gameManager->ChangeState(state);
    }

    ~World() {
        // Order matters here. The manager is disposed while its state still exists, and the engine
        // is reached through that state, so the state can be let go only after the engine is
        // destroyed and a frame has run. Templates and configuration follow once no engine uses
        // them.
        gameManager->Dispose();
        if (auto engine = state->GameplayEngine()) {
            Platform::Destroy(engine->gameObject());
        }
        app.RunFrames(1);
        state.reset();
        Platform::Touchscreen::Reset();
        Platform::Tweens::KillAll();
        camera.reset();
        cameraObject.reset();
        ZibGameplayEngine::UnregisterTemplates();
        GameplayTemplates::UnregisterAll();
        Platform::ScriptableObject::Unload(config);
        Platform::Network::Reset();
        // The listeners hold a pointer to this world, so the bus has to be cleared before the
        // object is gone.
        Bus().ResetForTests();
        Platform::Console::Reset();
    }

    void StandIns() {
        using ZiBPlatform::Core::Settings::GameplaySettingsBase;
        using PUD = VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
        Answer<std::shared_ptr<GameplaySettingsBase>>(
            ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetGameplaySettings,
            [this] { return settings; });
        Answer<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
            [this] { return levelSettings; });
        // Says no popup is showing, even after the level-complete popup was pushed, so a step that
        // waits for popups to clear is not held up.
        Answer<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue, [] { return false; });
        Answer<std::shared_ptr<PUD>>(CoreEvents::PersistentUserData::Request_GetPUDObject,
                                     [this] { return record; });
        Answer<std::shared_ptr<TGDataAccess::Models::Theme>>(
            ZiBPlatformEvents::Theme::Request_CurrentThemeData, [this] { return theme; });
        // Read at the time of each request, so the answer follows every change the game makes to
        // the level.
        Answer<int>(ZiBPlatformEvents::User::Request_CurrentLevel, [this] { return currentLevel; });
        Answer<int>(ZiBPlatformEvents::User::Request_ReplayRank, [] { return 0; });
        Answer<bool>(ZiBPlatformEvents::User::Request_HasSeenSnowFeatureFtuePopup, [] { return true; });
        Answer<bool>(ZiBPlatformEvents::User::Request_HasSeenIceFeatureFtuePopup, [] { return true; });
        Answer<TGDataAccess::Models::LevelTypeDescriptor>(
            CoreEvents::WeeklyLeague::Request_WeeklyLevelTypeDescriptorForLevel,
            [] { return TGDataAccess::Models::LevelTypeDescriptor::Hard; });
        Answer<int>(ZiBPlatformEvents::Theme::Request_StartingIndexForTheme, [] { return 0; });
        // An empty string for every key asked.
        Answer<std::string>(CoreEvents::ABTest::Request_FindABValue, [] { return std::string(); });
        // Answers with an empty Value, which has no type to name, so it is registered by hand
        // instead of through Answer.
        Bus().SetRequestListener(ZiBPlatformEvents::Powerups::Request_PowerupData,
                                 RequestHandler([](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     return Platform::Value();
                                 }));
        Bus().SetRequestListener(
            ZiBPlatformEvents::LevelManager::Request_LevelDataFromIndex,
            RequestHandler([this](const Platform::ArgsPtr& args) {
                // A copy for each request, so the number written into it does not touch the shared
                // level. Asked for 7, it returns level 1's boards marked as level 7, and Playing
                // later tells the levels apart by that number.
                auto served = level;
                served.LevelNumber = Extensions::GetNextArgAndDispose<int>(args);
                // The task is already complete when it is returned, so the measured load holds no
                // file reading or parsing of the level.
                return Platform::Value(Platform::Task<Platform::Value>::FromResult(Platform::Value(served)));
            }));
        Bus().AddEventListener(ZiBPlatformEvents::User::Trigger_SetCurrentLevel,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   currentLevel = Extensions::GetNextArgAndDispose<int>(args);
                               }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush,
                               EventListener([](const Platform::ArgsPtr& args) {
                                   // The first argument is read only to move the cursor on to the
                                   // screen's data, which is the second.
                                   Extensions::GetNextArg<std::string>(args);
                                   auto screen = Extensions::GetNextArgAndDispose<
                                       std::shared_ptr<ZiBPlatform::UI::Screens::GameplayScreenDTO>>(args);
                                   if (screen && screen->OnInitialized) {
                                       // No screen is built, so its ready callback is called at
                                       // once; both the data and the callback may be absent.
                                       screen->OnInitialized();
                                   }
                               }));
        Bus().AddEventListener(CoreEvents::UI::Trigger_PushPopup,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   if (Extensions::GetNextArg<std::string>(args) ==
                                       ZiBPlatform::States::TravelGameState::LevelCompletePopup) {
                                       popupToClose = true;
                                   }
                                   // Only the first argument was read, so the cursor is released
                                   // by hand; otherwise the next reader of the same arguments
                                   // would begin in the middle.
                                   args->ReleaseCursor();
                               }));
    }

    // Null until the state has an engine, so callers that run before the first level has started
    // must check it.
    std::shared_ptr<ZibGameplayManager> Manager() const {
        auto engine = state->GameplayEngine();
        return engine ? engine->GameplayManager() : nullptr;
    }
    // True once the given level can take touches: its first board is set up, started, ready and
    // not yet solved. The number is compared so that the level just finished is not taken for the
    // next one. Each pointer is tested before it is used, so this can be polled from the first
    // frame.
    bool Playing(int levelNumber) const {
        auto engine = state->GameplayEngine();
        auto m = Manager();
        auto board = m ? m->CurrentGameboard() : nullptr;
        return engine && m && engine->LevelData().LevelNumber == levelNumber &&
               m->CurrentGameboardIndex() == 0 && !m->IsGameboardSetupInProgress() && m->IsPuzzleStarted() &&
               board && board->IsReady() && !m->IsPuzzleCompleted();
    }
    // One touch on a hole, through the same input path as a finger. Press and release each get a
    // frame of their own, so both are there for the game to see; a tap therefore takes two frames
    // and a move of two taps takes four.
    void Tap(const GameboardHole& hole) {
        const auto point = camera->WorldToScreenPoint(hole.transform().position());
        Platform::Touchscreen::Press({point.x, point.y});
        app.RunFrames(1);
        Platform::Touchscreen::Release();
        app.RunFrames(1);
    }
};

void BM_EndOfLevelToNextLevel(benchmark::State& bench) {
    // One world serves all iterations. Each iteration ends with the next level ready to play,
    // which is the starting point of the one after it, so building the world is never timed.
    World world;
    if (!world.app.RunUntil([&] { return world.Playing(world.currentLevel); }, 3000)) {
        bench.SkipWithError("the first level never started");
        return;
    }
    const auto& recorded = world.moves.Boards.at(0).Moves;
    double gameSeconds = 0;
    long long frames = 0;
    for (auto _ : bench) {
        // Replaying the level up to its last move is preparation and is kept out of the wall time.
        bench.PauseTiming();
        // Kept in a local because currentLevel changes during the flow; the level waited for is
        // this number plus one.
        const int playing = world.currentLevel;
        // Fetched anew in each iteration, since every level brings its own board.
        auto board = world.Manager()->CurrentGameboard();
        // Stops before the last move: with eight moves, 0 to 6 are played here and 7 is left for
        // the timed part.
        for (std::size_t m = 0; m + 1 < recorded.size(); ++m) {
            world.Tap(*board->GameboardHoles.at(static_cast<std::size_t>(recorded[m].From)));
            world.Tap(*board->GameboardHoles.at(static_cast<std::size_t>(recorded[m].To)));
            const auto left = static_cast<std::size_t>(recorded[m].PlatesLeft);
            // Waits for the plates this move frees to leave the board, then gives the remaining
            // ones 50 more frames, about 0.8 s of game time, to come to rest before the next
            // touch.
            world.app.RunUntil([&] { return board->ActivePhysicsPieces.size() == left; }, 300);
            world.app.RunFrames(50);
        }
        const auto& last = recorded.back();
        // The last screw is picked up outside the timing, so only the touch that puts it down is
        // measured.
        world.Tap(*board->GameboardHoles.at(static_cast<std::size_t>(last.From)));
        bench.ResumeTiming();

        // Game clock and frame count are read just before the touch, so the two frames of the tap
        // belong to both figures.
        const double startedAt = Platform::Time::timeAsDouble();
        const int startFrame = Platform::Time::frameCount();
        world.Tap(*board->GameboardHoles.at(static_cast<std::size_t>(last.To)));
        const bool next = world.app.RunUntil(
            [&] {
                // Reads and clears the flag in one step, so each pushed popup is closed exactly
                // once however often the condition is polled.
                if (std::exchange(world.popupToClose, false)) {
                    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed);
                }
                return world.Playing(playing + 1);
            },
            3000);
        if (!next) {
            bench.SkipWithError("the next level never started");
            // After SkipWithError the loop must be left at once; the averages below are then not
            // reported.
            return;
        }
        gameSeconds += Platform::Time::timeAsDouble() - startedAt;
        frames += Platform::Time::frameCount() - startFrame;
    }
    // Averages over the iterations, with zero instead of a division by zero when none ran. Two
    // runs of 300 and 310 frames give 305.
    const auto n = static_cast<double>(bench.iterations());
    bench.counters["game_s"] = benchmark::Counter(n > 0 ? gameSeconds / n : 0);
    bench.counters["frames"] = benchmark::Counter(n > 0 ? static_cast<double>(frames) / n : 0);
}

BENCHMARK(BM_EndOfLevelToNextLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
