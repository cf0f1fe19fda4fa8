/*
 * Checks the list of cameras stacked on a main camera, and its post-processing flag. Adding a
 * camera twice or adding null changes nothing, and removal reports whether the camera was there. A
 * destroyed camera must leave the list at once, before the frame ends.
 */
#include "Platform/Render/AdditionalCameraData.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Support/LoopFixture.h"

using namespace Platform;

namespace {

class AdditionalCameraDataTest : public TestSupport::LoopFixture {};

TEST_F(AdditionalCameraDataTest, TheStackKeepsOrderHoldsEachCameraOnceAndDropsDestroyedOnes) {
    auto data = SceneObject::Create("Main Camera")->AddComponent<AdditionalCameraData>();
    auto overlay = SceneObject::Create("Overlay")->AddComponent<Camera>();
    auto effects = SceneObject::Create("Effects")->AddComponent<Camera>();
    data->AddToCameraStack(overlay);
    data->AddToCameraStack(effects);
    data->AddToCameraStack(overlay);
    data->AddToCameraStack(nullptr);
    EXPECT_EQ((std::vector<std::shared_ptr<Camera>>{overlay, effects}), data->cameraStack());

    EXPECT_TRUE(data->RemoveFromCameraStack(*overlay));
    EXPECT_FALSE(data->RemoveFromCameraStack(*overlay));
    EXPECT_EQ((std::vector<std::shared_ptr<Camera>>{effects}), data->cameraStack());

    Destroy(effects->gameObject());
    EXPECT_TRUE(data->cameraStack().empty()) << "destroyed at once, freed at the end of the frame";
    // Lets go of the test's own reference, so the frame that follows can free the camera; the
    // stack must read as empty then too.
    effects.reset();
    RunFrames(1);
    EXPECT_TRUE(data->cameraStack().empty());

    EXPECT_FALSE(data->renderPostProcessing());
    data->SetRenderPostProcessing(true);
    EXPECT_TRUE(data->renderPostProcessing());
}

} // namespace
