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

    // The screen point at the centre of the object's rectangle as the main camera shows it.
    static Platform::Vector2 ScreenCentre(const Platform::SceneObject& object) {
        Platform::UI::Canvas::ForceUpdateCanvases();
        auto corners = Platform::UI::RectTransform::Of(object)->GetWorldCorners();
        const Platform::Vector3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                                       corners[0].z};
        auto camera = Platform::Camera::main();
        const auto screen = camera ? camera->WorldToScreenPoint(centre) : centre;
        return {screen.x, screen.y};
    }
    // A finger's tap on the object once it is the top-most thing there (a popup may still be coming in);
    // the object that took the press, or none when it never came on top.
    std::shared_ptr<Platform::SceneObject> TapOn(const Platform::SceneObject& object) {
        const bool reached = RunUntil(
            [&object] {
                auto hits = Platform::UI::UIInput::RaycastAll(ScreenCentre(object));
                return !hits.empty() && hits.front().gameObject &&
                       (hits.front().gameObject.get() == &object ||
                        hits.front().gameObject->transform().IsChildOf(object.transform()));
            },
            120);
        if (!reached) {
            return nullptr;
        }
        auto hit = Platform::UI::UIInput::Tap(ScreenCentre(object));
        App().RunFrames(2);
        return hit;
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
