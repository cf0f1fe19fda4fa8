#pragma once

#include "App/RunnerGame.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIInput.h"
#include "RunnerStart.h"
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginPopup.h"
#include "Support/TempDataFolder.h"
#include "UiTaps.h"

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

    // A finger's tap on the object once it is the top-most thing there; see `RunnerTests::TapOn`.
    std::shared_ptr<Platform::SceneObject> TapOn(const Platform::SceneObject& object, int maxFrames = 240) {
        return RunnerTests::TapOn(App(), object, maxFrames);
    }

    // A first start (into level 1) and the next one, which a returning player ends in the lobby. False when
    // either start failed or the lobby state never came.
    bool EnterTheLobbyOnASecondStart() {
        game->LoadMainScene(App());
        if (!game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) {
            return false;
        }
        Restart();
        if (!game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) {
            return false;
        }
        return RunUntil([this] {
            const auto& states = game->Report().statesEntered;
            return !states.empty() && states.back() == "LobbyState";
        });
    }

    // The lobby offers the day's login reward before anything else: a tap on its claim and one on its close
    // make way for what a test opens next. False when the popup never came or never went.
    bool ClaimTheDaysLoginReward() {
        using ZiBPlatform::UI::Popups::DailyLoginPopup;
        if (!RunUntil([this] { return Showing<DailyLoginPopup>() != nullptr; }, 600)) {
            return false;
        }
        auto popup = Showing<DailyLoginPopup>();
        if (!TapOn(popup->ClaimButton()->gameObject()) ||
            !RunUntil([&] { return popup->CloseBtn() && popup->CloseBtn()->IsInteractable(); }, 600) ||
            !TapOn(popup->CloseBtn()->gameObject())) {
            return false;
        }
        return RunUntil([this] { return Showing<DailyLoginPopup>() == nullptr; }, 1200);
    }

    template <class T>
    std::shared_ptr<T> Showing() {
        auto found = App().ActiveScene().FindObjectOfType<T>();
        return found && found->gameObject().activeInHierarchy() ? found : nullptr;
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::unique_ptr<ZiBRunner::RunnerGame> game;
};

} // namespace RunnerTests
