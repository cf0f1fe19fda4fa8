/*
 * Checks how an orthographic camera maps between screen, viewport and world, and that the main
 * camera is found by its tag.
 */
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/LoopFixture.h"

using namespace Platform;

namespace {

class CameraTest : public TestSupport::LoopFixture {
protected:
    // The resolution is shared state, so it is put back for the tests that follow.
    void TearDown() override {
        Screen::Reset();
        LoopFixture::TearDown();
    }
};

TEST_F(CameraTest, OrthographicMappingRoundTripsAndFindsTheMainCamera) {
    EXPECT_EQ(nullptr, Camera::main());
    auto object = SceneObject::Create("Main Camera");
    object->transform().SetPosition({1, 2, -10});
    auto camera = object->AddComponent<Camera>();
    EXPECT_EQ(nullptr, Camera::main()); // not tagged
    object->SetTag(Camera::MainCameraTag);
    EXPECT_EQ(camera, Camera::main());

    Screen::SetResolution(1000, 2000);
    // The view reaches 5 up and down, and 1000 / 2000 halves that to 2.5 sideways. Around (1, 2)
    // the bottom left corner is (-1.5, -3), and z is counted from the camera: -10 + 0.3.
    auto corner = camera->ScreenToWorldPoint({0, 0, 0.3f});
    EXPECT_FLOAT_EQ(1 - 2.5f, corner.x);
    EXPECT_FLOAT_EQ(2 - 5.0f, corner.y);
    EXPECT_FLOAT_EQ(-9.7f, corner.z);
    auto centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 0});
    EXPECT_FLOAT_EQ(1, centre.x);
    EXPECT_FLOAT_EQ(2, centre.y);
    auto back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint({250, 1500, 1}));
    EXPECT_NEAR(250, back.x, 1e-3);
    EXPECT_NEAR(1500, back.y, 1e-3);
}

} // namespace
