#pragma once

#include "App/RunnerGame.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Scene/Scene.h"
#include "RunnerStart.h"
#include "Support/TempDataFolder.h"

#include <memory>

namespace RunnerTests {

// The runner's game over its own backend stand-in and a clean persistent-data folder, on the manual clock.
class RunnerGameFixture : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        PrepareForAStart();
        game = std::make_unique<ZiBRunner::RunnerGame>(false);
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
        Bus().Trigger(VIDazedize::Events::CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::unique_ptr<ZiBRunner::RunnerGame> game;
};

} // namespace RunnerTests
