#include "App/RunnerGame.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/ZiBCoreEngine.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using ZiBRunner::RunnerGame;

namespace {

using States = std::vector<std::string>;

// The runner's game over its own backend stand-in and a clean persistent-data folder, on the manual clock.
class RunnerGameTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        VIDazedize::Settings::CoreSettings::ResetForTests();
        VIDazedize::Network::Networking::Instance().ResetForTests();
        ZiBPlatform::GameGlobals::Register();
        RunnerGame::RegisterTemplates();
        VIDazedize::Settings::CoreSettings::StaticInitializeBeforeSceneLoad();
        VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();
        game = std::make_unique<RunnerGame>(false);
    }

    void TearDown() override {
        App().Shutdown();
        game.reset();
        Platform::Scene::ClearBuilders();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // A restart of the game, as the failure panel's retry button asks for it.
    void Restart() {
        game->ResetReport();
        Bus().Trigger(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::unique_ptr<RunnerGame> game;
};

} // namespace

TEST_F(RunnerGameTest, AFreshFolderBootsToTheFirstLevelAndTheNextStartToTheLobby) {
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), 30)) << Log().Dump();
    const auto& first = game->Report();
    ASSERT_FALSE(first.progress.empty());
    EXPECT_FLOAT_EQ(1.0f, first.progress.back());
    EXPECT_TRUE(first.loadingCompleted);
    EXPECT_TRUE(first.failedCodes.empty());
    // The first-session level cannot load yet (no level data manager until the theme manager exists), so
    // the level state hands over to the lobby from inside its entry, which the machine reports first.
    EXPECT_EQ((States{"LoadingGameState", "LobbyState", "TravelGameState"}), first.statesEntered);

    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), 30)) << Log().Dump();
    EXPECT_EQ(2, game->Report().starts);
    EXPECT_EQ((States{"LoadingGameState", "LobbyState"}), game->Report().statesEntered);
}

TEST_F(RunnerGameTest, AFailedManagerShowsItsCodeAndTheRetryStartsAgainOnceTheFaultIsGone) {
    server.ForceStatus(Platform::Backend::BackendRoutes::Authentication, 500);
    game->LoadMainScene(App());
    EXPECT_FALSE(game->RunUntilBooted(App(), 30));
    ASSERT_EQ((std::vector<int>{505010}), game->Report().failedCodes) << "the login failed";
    EXPECT_FALSE(game->Report().loadingCompleted);
    // The panel shows once the splash has ended.
    App().AdvanceSeconds(4);
    auto screen = game->LoadingScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->NoInternetParent()->activeInHierarchy());
    EXPECT_EQ("505010", screen->ErrorText()->text());

    server.ResetHooks();
    game->ResetReport();
    screen->RetryBtn()->Press();
    ASSERT_TRUE(game->RunUntilBooted(App(), 30)) << Log().Dump();
    EXPECT_EQ(2, game->Report().starts);
    EXPECT_TRUE(game->Report().failedCodes.empty());
    EXPECT_EQ((States{"LoadingGameState", "LobbyState", "TravelGameState"}), game->Report().statesEntered)
        << "the failed start logged nobody in";
}
