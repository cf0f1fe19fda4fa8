/*
 * Checks that the provider works out the camera's world rectangle once, when it is added to the
 * camera's object, and keeps returning it after the screen resolution changes.
 */
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"

#include "Platform/Render/Screen.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/LoopFixture.h"

using namespace Platform;
using ZiBPlatform::UI::Utils::CameraScreenRectProvider;

namespace {

class CameraScreenRectProviderTest : public TestSupport::LoopFixture {
protected:
    void TearDown() override {
        Screen::Reset();
        LoopFixture::TearDown();
    }
};

TEST_F(CameraScreenRectProviderTest, TheRectangleIsTakenOnceWhenMade) {
    Screen::SetResolution(1080, 1920);
    auto object = SceneObject::Create("Main Camera");
    object->transform().SetPosition({0, 1, -10});
    auto camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(8);
    auto provider = object->AddComponent<CameraScreenRectProvider>();

    auto rect = provider->ScreenRect();
    // Half the height is the orthographic size, 8, and half the width is 8 * 1080 / 1920 = 4.5.
    // With the camera at (0, 1), the corner lies at (-4.5, 1 - 8 = -7).
    EXPECT_FLOAT_EQ(-4.5f, rect.x);
    EXPECT_FLOAT_EQ(-7.0f, rect.y);
    EXPECT_FLOAT_EQ(9.0f, rect.width);
    EXPECT_FLOAT_EQ(16.0f, rect.height);

    Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(9.0f, provider->ScreenRect().width); // not recomputed
}

} // namespace
