/*
 * Prepares and clears away the loading screen for the tests that draw it and those that check its
 * behaviour. SetUp registers the templates but makes no screen, so a subclass calls Open itself
 * once its own preparations are done.
 */
#pragma once

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Render/Screen.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Support/LoopFixture.h"

#include <memory>

namespace LoadingTests {

// The loading screen from its template in an empty scene, on an empty bus; Open makes it (after a
// subclass has attached what must hear its first messages).
class LoadingScreenFixture : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        VIDazedize::Managers::EventManager::Instance().ResetForTests();
        ZiBPlatform::UI::Utils::ProgressBar::RegisterTemplate();
        ZiBPlatform::UI::LoadingScreen::RegisterTemplate();
    }
    // Tweens stop before the objects are let go, and both pointers are released before the
    // templates, the screen size and the bus are reset for the next test.
    void TearDown() override {
        Platform::Tweens::KillAll();
        screen.reset();
        root.reset();
        Platform::Templates::Unregister(ZiBPlatform::UI::LoadingScreen::TemplateKey);
        Platform::Templates::Unregister(ZiBPlatform::UI::Utils::ProgressBar::TemplateKey);
        Platform::UI::LayoutRebuilder::Reset();
        Platform::Screen::Reset();
        VIDazedize::Managers::EventManager::Instance().ResetForTests();
        LoopFixture::TearDown();
    }

    // A failed assertion leaves only this method, not its caller, so screen may still be null
    // after it.
    void Open() {
        root = Platform::Templates::Instantiate(ZiBPlatform::UI::LoadingScreen::TemplateKey);
        ASSERT_TRUE(root);
        screen = root->GetComponent<ZiBPlatform::UI::LoadingScreen>();
        ASSERT_TRUE(screen);
    }

    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<ZiBPlatform::UI::LoadingScreen> screen;
};

} // namespace LoadingTests
