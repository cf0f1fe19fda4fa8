/*
 * Starts level runs through the gameplay engine and checks what surrounds the puzzles: the loaded
 * frames, the registered managers, the reported screen and what is left when the engine goes. A
 * derived fixture puts two handlers on the event bus, one counting requests to clear inactive
 * screens and one keeping the level data of each initialise event. Tests that expect play call
 * Start; those that expect the run to break off or fail call MakeEngine and pump frames
 * themselves.
 */
#include "LevelFixture.h"

#include "Core/Networking/Networking.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/Gameplay/GameboardContainerInGame.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/ZibTutorialGameplayManager.h"

using namespace LevelTests;

namespace {

class ZibGameplayEngineTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The networking singleton outlives a test, so it is reset here and again in TearDown; a
        // request index left behind would otherwise reach the next test.
        VIDazedize::Network::Networking::Instance().ResetForTests();
        Bus().SetRequestListener(CoreEvents::UI::Request_DestroyInactiveScreens,
                                 RequestHandler([this](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     ++screenCleans;
                                     return Platform::Value(Platform::Task<>::CompletedTask());
                                 }));
        Bus().AddEventListener(
            ZibGameplayEvents::Trigger_Initialize, EventListener([this](const Platform::ArgsPtr& args) {
                initialized.push_back(
                    Extensions::GetNextArgAndDispose<ZiBPlatform::Managers::LevelData>(args));
            }));
    }
    void TearDown() override {
        LevelFixture::TearDown();
        VIDazedize::Network::Networking::Instance().ResetForTests();
    }

    int screenCleans = 0;
    std::vector<ZiBPlatform::Managers::LevelData> initialized;
};

TEST_F(ZibGameplayEngineTest, ALevelRunLoadsItsFramesRegistersBothManagersAndReportsTheScreenLoaded) {
    RecordAnalytics();
    // A non-zero index makes the 0 expected below prove that starting the level reset it.
    VIDazedize::Network::Networking::Instance().RequestIndex = 41;
    gameplayType = "Travel";
    Start(6, {Model(TwoScrewBoard, 120, "Harbour"), Model(OneScrewBoard)});

    EXPECT_EQ("ZibGameplayEngine", engineObject->name());
    for (const auto& frame : {engine->GameBackground(), engine->GameboardContainer()}) {
        ASSERT_TRUE(frame);
        EXPECT_EQ(&engine->transform(), frame->transform().parent());
        EXPECT_EQ(Vector3::zero(), frame->transform().localPosition());
    }
    EXPECT_TRUE(engine->GameboardContainer()->GetComponent<ZiBPlatform::GameboardContainerInGame>());
    auto scaler = engine->GameboardContainer()->GetComponent<GameboardScaler>();
    ASSERT_TRUE(scaler);
    EXPECT_TRUE(scaler->BackgroundSpriteRenderer);
    EXPECT_EQ(scaler, screen->GameboardScaler); // the screen fits the board with it

    // The gameplay manager first, the tutorial manager last (updated first each frame).
    const auto& managers = engine->Managers();
    ASSERT_EQ(2u, managers.size());
    EXPECT_EQ(engine->GameplayManager(), managers[0]);
    EXPECT_TRUE(std::dynamic_pointer_cast<ZibTutorialGameplayManager>(managers[1]));
    EXPECT_TRUE(managers[1]->IsInitialized());
    EXPECT_TRUE(managers[0]->Dependencies().empty());
    EXPECT_EQ(6, manager()->LevelIndex());

    EXPECT_EQ(0, VIDazedize::Network::Networking::Instance().RequestIndex);
    EXPECT_EQ(1, screenCleans);
    ASSERT_EQ(1u, initialized.size());
    EXPECT_EQ(2u, initialized[0].Gameboards.size());
    // The line must occur exactly once; its name is the first board's and its puzzleCount the
    // number of models given to Start.
    EXPECT_EQ(1, std::count(analytics.begin(), analytics.end(),
                            "GamePlayScreenLoaded|level=6,isReplayMode=false,replayModeRank=0,puzzleCount=2,"
                            "name=Harbour,theme=Paris,gameType=Travel,"));
}

TEST_F(ZibGameplayEngineTest, TheNextLevelIsPlayedByTheSameManagerWhileTheEngineKeepsItsFirstIndex) {
    RecordLevelEvents();
    Start(6, {Model(TwoScrewBoard)});
    const auto first = manager();
    Bus().Trigger(ZibGameplayEvents::Trigger_DisableTime);
    Bus().Trigger(CoreEvents::Gameplay::Trigger_ForcePuzzleComplete);
    ASSERT_EQ(1u, Count("LevelCompleted"));
    EXPECT_GT(first->TimeTaken(), 0.0f);

    // Index 7 and level number 8 differ, so a mix-up shows: the engine replaces its level data but
    // keeps index 6, while the manager moves on to 7.
    engine->PlayNextLevel(7, Level({Model(OneScrewBoard, 75)}, 8));
    EXPECT_EQ(6, engine->LevelIndex());
    EXPECT_EQ(8, engine->LevelData().LevelNumber);
    EXPECT_EQ(2, screenCleans);
    ASSERT_EQ(2u, initialized.size());
    EXPECT_EQ(8, initialized[1].LevelNumber);
    ASSERT_TRUE(PlayingBoard(0));
    EXPECT_EQ(first, manager());
    EXPECT_EQ(7, manager()->LevelIndex());
    EXPECT_FLOAT_EQ(0.0f, manager()->TimeTaken());
    EXPECT_EQ("PuzzleStarted:false,7,0,75", events.back());
    // The time check switched off on the last level runs again on this one.
    const float time = manager()->BoardTime();
    // At 60 frames a second 30 frames take half a second, so the clock must lose about 0.5; asking
    // for 0.4 leaves room for frame rounding.
    RunFrames(30);
    EXPECT_LT(manager()->BoardTime(), time - 0.4f);
}

TEST_F(ZibGameplayEngineTest, DestroyingTheEngineEndsTheRunWithTheFramesTheBoardAndTheManagers) {
    Start(2, {Model(TwoScrewBoard)});
    // The handles are copied while the engine runs, so the objects can still be asked about their
    // state once it has stopped.
    auto background = engine->GameBackground();
    auto container = engine->GameboardContainer();
    auto played = board();
    auto gameplay = manager();
    auto tutorial = engine->Managers()[1];
    StopEngine();
    EXPECT_TRUE(background->IsDestroyed());
    EXPECT_TRUE(container->IsDestroyed());
    EXPECT_TRUE(played->IsDestroyed());
    EXPECT_TRUE(gameplay->IsDisposed());
    EXPECT_TRUE(tutorial->IsDisposed());
    // The simulation mode is global and a halted board switches it to Script, so a run that ends
    // must leave FixedUpdate behind.
    EXPECT_EQ(Platform::SimulationMode2D::FixedUpdate, Platform::Physics2D::simulationMode());
    EXPECT_FALSE(Bus().HasHandlerList(ZibGameplayEvents::Request_ActiveEnvironmentalModifier) &&
                 Bus().HandlerCount(ZibGameplayEvents::Request_ActiveEnvironmentalModifier) > 0);
    EXPECT_EQ(0u, Bus().ListenerCount(ZiBPlatformEvents::Game::Trigger_DifficultyIncreasePopupShown));
}

TEST_F(ZibGameplayEngineTest, AnEngineDestroyedWhileItsFramesLoadNeverRegistersManagers) {
    MakeEngine(2, Level({Model(TwoScrewBoard)}));
    // No frame has run since MakeEngine, so the frames are still loading; the ten frames after
    // this give a late load its chance to register something.
    Platform::Destroy(*engineObject);
    RunFrames(10);
    EXPECT_FALSE(engine->GameplayManager());
    EXPECT_TRUE(engine->Managers().empty());
    EXPECT_TRUE(screens.empty());
    EXPECT_TRUE(initialized.empty());
    // Being destroyed mid-load is an ordinary end of the run, not a failure, so no error line may
    // appear.
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "Error initializing gameplay engine"));
}

TEST_F(ZibGameplayEngineTest, AFrameThatCannotBeLoadedIsLoggedAndLeavesTheRunWithoutManagers) {
    // The key goes before the engine is made, so the load of the container fails; the error is
    // caught and logged, and RunFrames returns normally.
    Platform::Templates::Unregister(ZibGameplayEngine::GameboardContainerKey);
    MakeEngine(2, Level({Model(TwoScrewBoard)}));
    RunFrames(10);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Error initializing gameplay engine: "));
    EXPECT_FALSE(engine->GameplayManager());
    EXPECT_TRUE(engine->Managers().empty());
    EXPECT_TRUE(screens.empty());
}

TEST_F(ZibGameplayEngineTest, ALevelWithoutBoardsReportsAnEmptyNameAndItsManagerFailsToStart) {
    RecordAnalytics();
    MakeEngine(3, Level({}));
    RunFrames(10);
    // Unlike a failed frame load, an empty level still gets a registered manager; only its own
    // initialisation fails, and the screen is reported all the same with puzzleCount 0.
    ASSERT_TRUE(manager());
    EXPECT_FALSE(manager()->IsInitialized());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Initialize exception"));
    EXPECT_EQ(1, std::count(analytics.begin(), analytics.end(),
                            "GamePlayScreenLoaded|level=3,isReplayMode=false,replayModeRank=0,puzzleCount=0,"
                            "name=,theme=Paris,gameType=Travel,"));
}

} // namespace
