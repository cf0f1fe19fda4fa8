/*
 * Checks that the controller added to a backdrop's parent object changes the sprite shown by the
 * child below it, first from the answer to a bus request and later from theme-change messages.
 * Each test registers its answer before it builds the objects, because the controller has already
 * used the answer by the time Make returns. An answer or message without a sprite leaves the
 * current one in place.
 */
#include "Scripts/UIScripts/Screens/Gameplay/EnviromentalEffects/ThemeInGameBackgroundController.h"

#include "Core/CoreTestFixture.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::Screens::ThemeInGameBackgroundController;

class ThemeInGameBackgroundControllerTest : public CoreTests::CoreTestFixture {
protected:
    // The child and its starting sprite come first and the controller last, so that it finds them
    // when it starts. The starting sprite is what stays when the request brings nothing.
    std::shared_ptr<Platform::SceneObject> Make() {
        auto root = Platform::SceneObject::Create("GameBackground");
        auto picture = Platform::SceneObject::Create("Background", &root->transform());
        sprite = picture->AddComponent<Platform::SpriteRenderer>();
        sprite->SetSprite("Backgrounds/GameBackground");
        root->AddComponent<ThemeInGameBackgroundController>();
        return root;
    }
    // Call this before Make. The handler keeps its own copy of the value, so the argument need not
    // outlive the call.
    void AnswerBackdrop(Platform::Value value) {
        Bus().SetRequestListener(ZiBPlatformEvents::Game::Request_GameBG,
                                 VIDazedize::Managers::RequestHandler(
                                     this, "bg", [value](const Platform::ArgsPtr&) { return value; }));
    }
    // Filled by Make and null before it.
    std::shared_ptr<Platform::SpriteRenderer> sprite;
};

TEST_F(ThemeInGameBackgroundControllerTest, ItShowsTheStatesBackdropAndEachThemeChange) {
    AnswerBackdrop(Platform::Value(std::string("Themes/Paris/GameBG")));
    auto root = Make();
    EXPECT_EQ("Themes/Paris/GameBG", sprite->sprite());
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeGameImageHasChanged,
                  std::string("Themes/Rome/GameBG"));
    EXPECT_EQ("Themes/Rome/GameBG", sprite->sprite());
    // A change without a sprite keeps the one showing.
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeGameImageHasChanged, std::string());
    EXPECT_EQ("Themes/Rome/GameBG", sprite->sprite());
    Platform::DestroyImmediate(root);
    // Gone with its object: the listener is removed.
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeGameImageHasChanged,
                  std::string("Themes/Oslo/GameBG"));
}

TEST_F(ThemeInGameBackgroundControllerTest, ABackdropRequestThatAnswersNothingKeepsTheTemplatesSprite) {
    AnswerBackdrop(Platform::Value());
    auto root = Make();
    EXPECT_EQ("Backgrounds/GameBackground", sprite->sprite());
    Platform::DestroyImmediate(root);
}

} // namespace
