/*
 * Checks what a MainCameraSetter does to the cameras when the loading-completed trigger fires.
 * SetUp answers the device-range request from the tier field, so a test chooses the tier by
 * assigning that field before it calls CompleteLoading. The tests then read the pipeline data, the
 * camera stack and the post-processing object to see whether they were stripped or left alone.
 * Setters listen on the shared bus, so a second setter made by a test hears the same trigger as
 * the one from SetUp.
 */
#include "Core/Managers/DeviceRange/MainCameraSetter.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/DeviceRange/DeviceRange.h"
#include "Platform/Render/AdditionalCameraData.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::DeviceRange::MainCameraSetter;
using Tier = VIDazedize::Managers::DeviceRange::DeviceRange;

namespace {

// The main scene's cameras: the main camera with its pipeline data and the post-processing camera stacked
// on it, and the setter that knows both.
class MainCameraSetterTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // The lambda captures the fixture and reads the field at each request, so a tier assigned
        // later in a test is the one the setter is given.
        Bus().SetRequestListener(
            CoreEvents::DeviceRange::Request_GetDeviceRange,
            RequestHandler(this, "tier", [this](const ArgsPtr&) { return Value(tier); }));
        auto mainObject = SceneObject::Create("Main Camera");
        mainCamera = mainObject->AddComponent<Camera>();
        cameraData = mainObject->AddComponent<AdditionalCameraData>();
        cameraData->SetRenderPostProcessing(true);
        postObject = SceneObject::Create("PostProcessing Camera");
        postCamera = postObject->AddComponent<Camera>();
        cameraData->AddToCameraStack(postCamera);
        setter = SceneObject::Create("MainCameraSetter")->AddComponent<MainCameraSetter>();
        setter->SetMainCamera(mainCamera);
        setter->SetPostProcessingCamera(postCamera);
    }

    // The frame after the trigger lets work put off to the end of a frame finish before a test
    // looks.
    void CompleteLoading() {
        Bus().Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
        RunFrames(1);
    }

    Tier tier = Tier::Medium;
    std::shared_ptr<Camera> mainCamera;
    std::shared_ptr<AdditionalCameraData> cameraData;
    std::shared_ptr<SceneObject> postObject;
    std::shared_ptr<Camera> postCamera;
    std::shared_ptr<MainCameraSetter> setter;
};

TEST_F(MainCameraSetterTest, OnTheLowTierThePostProcessingPassGoesAfterLoading) {
    tier = Tier::Low;
    RunFrames(1);
    EXPECT_FALSE(postCamera->IsDestroyed()) << "nothing before loading completes";

    CompleteLoading();
    EXPECT_FALSE(cameraData->renderPostProcessing());
    EXPECT_TRUE(cameraData->cameraStack().empty());
    EXPECT_TRUE(postObject->IsDestroyed());
    EXPECT_FALSE(postObject->activeSelf());
    EXPECT_FALSE(mainCamera->IsDestroyed());
}

TEST_F(MainCameraSetterTest, OnMediumAndHighNothingChanges) {
    for (Tier t : {Tier::Medium, Tier::High}) {
        tier = t;
        // A setter acts on the first completion only, so each tier needs a fresh one; with the
        // setter from SetUp alone, the High round would prove nothing.
        auto other = SceneObject::Create("Setter")->AddComponent<MainCameraSetter>();
        other->SetMainCamera(mainCamera);
        other->SetPostProcessingCamera(postCamera);
        CompleteLoading();
        EXPECT_TRUE(cameraData->renderPostProcessing());
        EXPECT_EQ(1u, cameraData->cameraStack().size());
        EXPECT_FALSE(postObject->IsDestroyed());
    }
}

TEST_F(MainCameraSetterTest, ItActsOnceAndNotAtAllOnceDestroyed) {
    CompleteLoading(); // Medium
    // Medium has used up the setter's one action, so the change to Low must have no effect.
    tier = Tier::Low;
    CompleteLoading();
    EXPECT_TRUE(cameraData->renderPostProcessing()) << "a second completion does not touch the cameras";
    EXPECT_FALSE(postObject->IsDestroyed());

    auto again = SceneObject::Create("Setter")->AddComponent<MainCameraSetter>();
    again->SetMainCamera(mainCamera);
    again->SetPostProcessingCamera(postCamera);
    // Counted while the new setter is still registered, so its removal must show as exactly one
    // fewer, however many others listen.
    const size_t listeners = Bus().ListenerCount(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
    Destroy(again->gameObject());
    RunFrames(1);
    EXPECT_EQ(listeners - 1, Bus().ListenerCount(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted));
    // The tier is still Low here, so a listener that outlived its object would destroy the
    // post-processing camera.
    CompleteLoading();
    EXPECT_FALSE(postObject->IsDestroyed());
}

TEST_F(MainCameraSetterTest, AMainCameraWithoutPipelineDataStillLosesThePostProcessingCamera) {
    tier = Tier::Low;
    // This camera's object gets no AdditionalCameraData, so there is no pass to switch off and no
    // stack to empty.
    auto bare = SceneObject::Create("Bare Camera")->AddComponent<Camera>();
    setter->SetMainCamera(bare);
    CompleteLoading();
    EXPECT_TRUE(postObject->IsDestroyed());
    EXPECT_TRUE(cameraData->renderPostProcessing()) << "the other camera's data is not touched";
}

} // namespace
