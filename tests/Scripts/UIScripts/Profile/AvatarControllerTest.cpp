/*
 * Checks which sprite answers may reach an avatar when loads finish late or out of order. The
 * fixture parks each load callback in a list instead of calling it, so the test decides when a
 * load ends and answers it by its index. Entries are not removed, so the size of the list is also
 * the number of loads asked so far, which is how the test tells a remembered sprite from a new
 * request.
 */
#include "Scripts/UIScripts/Profile/AvatarController.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/SceneObject.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::UI::Utils::CustomImage;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::Profile::AvatarController;

// An avatar over an assets manager that holds every load until the test answers it with the sprite of
// the key asked.
class AvatarControllerTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        Bus().ResetForTests();
        Bus().SetRequestListener(CoreEvents::Assets::Request_IsAssetAvailable,
                                 RequestHandler([](const Platform::ArgsPtr& args) {
                                     args->ReleaseCursor();
                                     return Platform::Value(true);
                                 }));
        Bus().SetRequestListener(CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback,
                                 RequestHandler([this](const Platform::ArgsPtr& args) {
                                     // The key is read first because both reads step through the
                                     // same arguments in order, and the second one also disposes
                                     // of them.
                                     const auto key = Extensions::GetNextArg<std::string>(args);
                                     auto loaded =
                                         Extensions::GetNextArgAndDispose<CustomImage::SpriteLoaded>(args);
                                     pending.push_back({key, std::move(loaded)});
                                     return Platform::Value(1);
                                 }));
        root = Platform::SceneObject::Create("Root");
        avatar = AvatarController::Create(root, "Avatar", {0.0f, 0.0f}, 100.0f);
    }
    void TearDown() override {
        // The frame runs after Destroy and before the bus reset, so whatever the removal still
        // does in that frame finds the handlers in place.
        Platform::Destroy(root);
        RunFrames(1);
        Bus().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }
    // The index is not checked, so it must be below pending.size(). The callback stays in the list
    // after the call, so an index means the same load for the whole test.
    void Answer(std::size_t i) { pending[i].loaded(Platform::Value("sprite:" + pending[i].key)); }
    const std::string& Shown() const { return avatar->AvatarImage()->sprite(); }

    struct Load {
        std::string key;
        CustomImage::SpriteLoaded loaded;
    };
    std::vector<Load> pending;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<AvatarController> avatar;
};

TEST_F(AvatarControllerTest, AnAvatarLoadedOnceShowsAgainWithoutAskingAndALateAnswerCannotReplaceIt) {
    avatar->SetAvatar(3);
    avatar->SetAvatar(1);
    ASSERT_EQ(pending.size(), 2u);
    // Load 1 belongs to avatar 1, asked last, and load 0 to avatar 3, which was replaced while
    // waiting. Answering them in reverse makes the outdated answer arrive second.
    Answer(1);
    Answer(0);
    EXPECT_EQ(Shown(), "sprite:ProfileUserAvatar1") << "the avatar asked last stays";

    avatar->SetAvatar(3);
    ASSERT_EQ(pending.size(), 3u) << "avatar 3 never showed, so it is asked again";
    Answer(2);
    EXPECT_EQ(Shown(), "sprite:ProfileUserAvatar3");

    avatar->SetAvatar(1);
    EXPECT_EQ(Shown(), "sprite:ProfileUserAvatar1");
    EXPECT_EQ(avatar->AvatarImage()->AssetLookupKey, "ProfileUserAvatar1");
    // Avatar 7 adds the fourth load, and avatar 3, shown since load 2 was answered, comes back
    // without a fifth. Load 3 is thus still open when its avatar is no longer wanted.
    avatar->SetAvatar(7);
    avatar->SetAvatar(3);
    EXPECT_EQ(pending.size(), 4u) << "only avatar 7 was asked";
    EXPECT_EQ(Shown(), "sprite:ProfileUserAvatar3");
    Answer(3);
    EXPECT_EQ(Shown(), "sprite:ProfileUserAvatar3") << "7's answer came after 3 was shown";
    avatar->SetAvatar(7);
    EXPECT_EQ(pending.size(), 5u) << "a dropped answer is not remembered";
}

} // namespace
