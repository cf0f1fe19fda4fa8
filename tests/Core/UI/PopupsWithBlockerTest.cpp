/*
 * Runs the real popups manager and the blocker manager side by side and checks that the dimmer
 * follows pushes and closes. The test never triggers a refresh itself: it pushes and closes
 * popups, lets time pass, and reads the dimmer back through bus requests. The blocker manager
 * starts after the popups manager has been made.
 */
#include "Core/Managers/UI/PopupTestFamily.h"
#include "Core/UI/PopupBlocker/PopupsBlockerManager.h"
#include "Core/UI/UITemplates.h"
#include "Platform/Render/Camera.h"
#include "Platform/Tween/Tweens.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace PopupTests;
using Platform::Color;
using VIDazedize::UI::Managers::Popups::PopupsBlockerManager;

// The popups manager and the blocker manager together, as the framework runs them: the dimmer follows the
// popups through the refresh key alone.
class PopupsWithBlockerTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        auto cameraObject = Platform::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Platform::Camera::MainCameraTag);
        cameraObject->AddComponent<Platform::Camera>();
        VIDazedize::UI::UITemplates::RegisterAll();
        RegisterPopupTemplate("AlphaPopup");
        RegisterPopupTemplate("BetaPopup");
        MakeManager();
        blockerManager = std::make_shared<PopupsBlockerManager>();
        blockerManager->StartInitializing();
        // The blocker's template arrives a frame after the start, and the test bodies rely on the
        // manager being initialized.
        RunFrames(2);
        ASSERT_TRUE(blockerManager->IsInitialized());
    }
    void TearDown() override {
        // Disposed before the base fixture takes down the popups side and the bus it listens on.
        blockerManager->Dispose();
        blockerManager.reset();
        Platform::Tweens::KillAll();
        PopupFixture::TearDown();
    }
    bool BlockerShowing() { return Bus().Request<bool>(CoreEvents::UI::Request_IsBlockerShowing); }
    Color BlockerColor() { return Bus().Request<Color>(CoreEvents::UI::Request_CurrentBlockerColor); }

    std::shared_ptr<PopupsBlockerManager> blockerManager;
};

TEST_F(PopupsWithBlockerTest, TheDimmerTakesEachPopupsColourAndGoesWithTheLastPopup) {
    EXPECT_FALSE(BlockerShowing());
    auto first = MakeDTO();
    first->BlockerColor = Color(1.0f, 0.0f, 0.0f, 0.5f);
    Push("AlphaPopup", first);
    RunFrames(2);
    ASSERT_NE(nullptr, Showing("AlphaPopup"));
    EXPECT_TRUE(BlockerShowing());
    // A little more than the 0.4 s fade, so the colour must have arrived.
    AdvanceSeconds(0.45);
    EXPECT_EQ(first->BlockerColor, BlockerColor()) << BlockerColor().ToString();

    // A second popup over the first retints the dimmer without hiding it.
    auto second = MakeDTO(0, true);
    second->BlockerColor = Color(0.0f, 0.0f, 1.0f, 0.8f);
    Push("BetaPopup", second);
    RunFrames(2);
    ASSERT_NE(nullptr, Showing("BetaPopup"));
    // Thirty frames are 0.5 s, enough for the whole retint. The alpha rises from 0.5 to 0.8, so a
    // value under 0.45 could only come from a hide in between.
    for (int i = 0; i < 30; ++i) {
        AdvanceSeconds(1.0 / 60.0);
        EXPECT_TRUE(BlockerShowing());
        EXPECT_GT(BlockerColor().a, 0.45f) << "never hidden in between";
    }
    EXPECT_EQ(second->BlockerColor, BlockerColor()) << BlockerColor().ToString();

    // The covered popup comes back with the default colour; when it goes too the dimmer fades out.
    Close(second->UniqueID());
    RunFrames(3);
    ASSERT_NE(nullptr, Showing("AlphaPopup"));
    EXPECT_TRUE(BlockerShowing());
    AdvanceSeconds(0.45);
    // The first popup asked for red, yet black is expected, because the refresh after a close
    // carries no DTO and so no colour of its own.
    EXPECT_EQ(Color(0.0f, 0.0f, 0.0f, 0.9925f), BlockerColor()) << BlockerColor().ToString();

    Close(first->UniqueID());
    RunFrames(2);
    EXPECT_EQ(nullptr, Showing("AlphaPopup"));
    EXPECT_FALSE(BlockerShowing()) << "hidden as soon as the last popup went";
    // Still inside the 0.25 s hold.
    AdvanceSeconds(0.2);
    EXPECT_NEAR(0.9925f, BlockerColor().a, 0.01f) << "holds its colour first";
    // About 0.7 s after the close, past the 0.65 s that hold and fade-out take together.
    AdvanceSeconds(0.5);
    EXPECT_EQ(Color(0.0f, 0.0f, 0.0f, 0.0f), BlockerColor()) << BlockerColor().ToString();
}

} // namespace
