/*
 * Moves a camera shake through time by hand and checks how far the cameras stray from their rest
 * position. Animate takes the time since the start of the shake, not the time since the last call,
 * and does nothing until StartShake. Reaching the duration or calling StopShake puts the camera
 * back exactly.
 */
#include "Platform/Render/CameraShake.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/LoopFixture.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace {

class CameraShakeTest : public TestSupport::LoopFixture {
protected:
    std::shared_ptr<SceneObject> MakeCamera(const char* name, Vector3 at, bool main) {
        auto object = SceneObject::Create(name);
        object->transform().SetPosition(at);
        if (main) {
            object->SetTag(Camera::MainCameraTag);
        }
        object->AddComponent<Camera>();
        return object;
    }
};

} // namespace

TEST_F(CameraShakeTest, TheMainCamerasShakeWithinTheStrengthFadingOutAndComeBackToRest) {
    auto mainCamera = MakeCamera("Main Camera", {1.0f, 2.0f, -10.0f}, true);
    auto uiCamera = MakeCamera("UI Camera", {0.0f, 0.0f, -5.0f}, false);
    // Made after both cameras exist; it picks up the tagged one and leaves the other out.
    CameraShake shake;
    ASSERT_EQ(1u, shake.CameraCount());
    shake.SetDuration(2.0f);
    shake.SetShakeStrength({0.1f, 0.2f, 0.0f});

    shake.Animate(0.5f); // not started: nothing moves
    EXPECT_EQ(Vector3(1.0f, 2.0f, -10.0f), mainCamera->transform().position());
    shake.StartShake();
    ASSERT_TRUE(shake.IsShaking());

    // The widest swing in the first quarter and in the last three.
    float early = 0.0f;
    float late = 0.0f;
    // The allowed swing shrinks in a straight line: at time 1 of 2 the fade is 0.5, so x may stray
    // by 0.05 and y by 0.1. The small extra allows for float rounding.
    for (int step = 1; step < 200; ++step) {
        const float time = step * 0.01f;
        shake.Animate(time);
        const Vector3 at = mainCamera->transform().position();
        const float fade = 1.0f - time / 2.0f;
        EXPECT_LE(std::abs(at.x - 1.0f), 0.1f * fade + 1e-5f);
        EXPECT_LE(std::abs(at.y - 2.0f), 0.2f * fade + 1e-5f);
        EXPECT_FLOAT_EQ(-10.0f, at.z);
        const float moved = std::abs(at.x - 1.0f) + std::abs(at.y - 2.0f);
        // A reference, so the update below lands in whichever of the two maxima this time belongs
        // to.
        float& widest = time < 0.5f ? early : late;
        widest = std::max(widest, moved);
    }
    EXPECT_GT(early, 0.1f);
    EXPECT_GT(early, late);
    EXPECT_EQ(Vector3(0.0f, 0.0f, -5.0f), uiCamera->transform().position());

    shake.Animate(2.0f);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(Vector3(1.0f, 2.0f, -10.0f), mainCamera->transform().position());
}

TEST_F(CameraShakeTest, ARestartKeepsTheRestAndStopPutsTheCameraBackAtOnce) {
    auto mainCamera = MakeCamera("Main Camera", {0.0f, 0.0f, -10.0f}, true);
    CameraShake shake;
    shake.SetDuration(1.0f);
    shake.StartShake();
    shake.Animate(0.3f);
    ASSERT_NE(Vector3(0.0f, 0.0f, -10.0f), mainCamera->transform().position());
    // Started again mid-shake: the offset position is not taken as the new rest.
    shake.StartShake();
    shake.Animate(0.2f);
    shake.StopShake();
    EXPECT_EQ(Vector3(0.0f, 0.0f, -10.0f), mainCamera->transform().position());

    // A camera gone since is skipped.
    Destroy(*mainCamera);
    shake.StartShake();
    shake.Animate(0.1f);
    shake.StopShake();
    EXPECT_FALSE(shake.IsShaking());
}
