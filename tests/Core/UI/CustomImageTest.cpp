/*
 * Follows an image component from a load request on the event bus to the sprite it ends up
 * showing. A load first asks whether the asset is available and then requests it, either with a
 * callback or as an awaited task. The fixture stands in for the assets manager and parks the
 * callbacks and tasks in lists, so a test decides when, in what order and with what value they are
 * answered. The load handlers are registered by the tests, not in SetUp, because some cases need
 * them late or not at all.
 */
#include "Core/UI/CustomImage.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::UI::Utils::CustomImage;
using VIDazedize::Utils::Extensions;

namespace {

// Answers the assets manager's three keys the way it would, holding each load until the test answers it.
class CustomImageTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        object = Platform::SceneObject::Create("Icon");
        image = object->AddComponent<CustomImage>();
        image->OnLoaded += Platform::Event<std::shared_ptr<CustomImage>>::Handler(
            [this](std::shared_ptr<CustomImage> loaded) {
                EXPECT_EQ(image, loaded);
                ++loadedEvents;
            });
        Bus().SetRequestListener(CoreEvents::Assets::Request_IsAssetAvailable,
                                 RequestHandler(this, "available", [this](const Platform::ArgsPtr& args) {
                                     auto key = Extensions::GetNextArgAndDispose<std::string>(args);
                                     asked.push_back(key);
                                     return Platform::Value(known.count(key) > 0);
                                 }));
    }
    void TearDown() override {
        // The fixture lets go of the component and its object before the base teardown, so it does
        // not keep them alive past the scene.
        image.reset();
        object.reset();
        CoreTestFixture::TearDown();
    }

    // The queued form: the callbacks wait here.
    void AnswerCallbacks() {
        Bus().SetRequestListener(CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback,
                                 RequestHandler(this, "load", [this](const Platform::ArgsPtr& args) {
                                     // The arguments come out in the order they were sent, the key
                                     // and then the callback, and the disposing form is kept for
                                     // the last read.
                                     requested.push_back(Extensions::GetNextArg<std::string>(args));
                                     callbacks.push_back(
                                         Extensions::GetNextArgAndDispose<CustomImage::SpriteLoaded>(args));
                                     return Platform::Value(1);
                                 }));
    }
    // The awaited form: the tasks wait here.
    void AnswerAwaits() {
        Bus().SetRequestListener(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync,
                                 RequestHandler(this, "await", [this](const Platform::ArgsPtr& args) {
                                     requested.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                                     // Each request gets its own completion source, which stays in
                                     // the list so that the test can complete it later.
                                     pending.emplace_back();
                                     return Platform::Value(pending.back().Task());
                                 }));
    }

    std::shared_ptr<Platform::SceneObject> object;
    std::shared_ptr<CustomImage> image;
    // Both the full path and the short name are known, because a load asks with the key as given
    // while a later enable uses the short one.
    std::set<std::string> known{"Icons/Coin.png", "Coin", "Star"};
    // Availability checks land in asked and the loads that follow in requested, so a test can tell
    // a refused key from one that was never sent.
    std::vector<std::string> asked;
    std::vector<std::string> requested;
    std::vector<CustomImage::SpriteLoaded> callbacks;
    std::vector<Platform::TaskCompletionSource<Platform::Value>> pending;
    int loadedEvents = 0;
};

TEST_F(CustomImageTest, AKeyWithFolderAndExtensionIsAskedInFullThenKeptShortAndReloadedOnEnable) {
    AnswerCallbacks();
    image->LoadSprite("Icons/Coin.png");
    EXPECT_EQ(std::vector<std::string>{"Icons/Coin.png"}, asked);
    EXPECT_EQ(std::vector<std::string>{"Icons/Coin.png"}, requested);
    // The key is already shortened here, before any answer has come.
    EXPECT_EQ("Coin", image->AssetLookupKey);
    EXPECT_EQ(0, loadedEvents) << "not before the sprite arrives";

    ASSERT_EQ(1u, callbacks.size());
    callbacks[0](Platform::Value(std::string("Coin")));
    EXPECT_EQ("Coin", image->sprite());
    EXPECT_EQ(1, loadedEvents);

    object->SetActive(false);
    object->SetActive(true);
    ASSERT_EQ(2u, requested.size());
    EXPECT_EQ("Coin", requested[1]) << "the next enable loads the short key";
}

TEST_F(CustomImageTest, AnArrivingSpriteActivatesTheObjectOnlyWhenAskedTo) {
    AnswerCallbacks();
    for (bool enableOnLoad : {true, false}) {
        SCOPED_TRACE(enableOnLoad);
        // Each round starts with an empty list and an inactive object, so the final count of 1
        // covers the explicit load and any reload that activation might cause.
        callbacks.clear();
        object->SetActive(false);
        image->SetEnableSceneObjectOnLoad(enableOnLoad);
        image->LoadSprite("Star");
        ASSERT_EQ(1u, callbacks.size());
        callbacks[0](Platform::Value(std::string("Star")));
        EXPECT_EQ("Star", image->sprite());
        EXPECT_EQ(enableOnLoad, object->activeSelf());
        // Enabling the object normally loads its key again, as the reload case above shows. If
        // activation by an arriving sprite did the same, each arrival would start another load.
        EXPECT_EQ(1u, callbacks.size()) << "its own activation loads nothing again";
    }
    EXPECT_EQ(2, loadedEvents);
}

TEST_F(CustomImageTest, AnEmptyKeyOnlyRaisesOnLoaded) {
    AnswerCallbacks();
    image->SetSprite("Template");
    // An empty key counts as finished: the event fires within the call, nothing goes over the bus
    // and the current sprite stays.
    image->LoadSprite("");
    EXPECT_EQ(1, loadedEvents);
    EXPECT_EQ("Template", image->sprite());
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(requested.empty());
}

TEST_F(CustomImageTest, AnUnknownAssetIsLoggedAndLeavesTheImageAsItWas) {
    AnswerCallbacks();
    image->SetSprite("Template");
    object->SetActive(false);
    image->LoadSprite("Icons/Missing.png");
    // The awaited form also ends as a success for an unknown asset, so the caller has nothing to
    // catch and the problem shows only in the log.
    auto awaited = image->AsyncLoadSprite("Missing");
    EXPECT_TRUE(awaited.IsCompletedSuccessfully()) << "nothing to wait for";
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ("Template", image->sprite());
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(0, loadedEvents);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "Asset doesn't exist Icons/Missing.png on the custom image with name: Icon"));
}

TEST_F(CustomImageTest, AMissingOrEmptyAnswerChangesNothing) {
    AnswerCallbacks();
    image->SetSprite("Template");
    image->LoadSprite("Star");
    image->LoadSprite("Star");
    // Two loads give two callbacks, one for each kind of useless answer: no value at all and an
    // empty string.
    ASSERT_EQ(2u, callbacks.size());
    callbacks[0](Platform::Value());
    callbacks[1](Platform::Value(std::string()));
    EXPECT_EQ("Template", image->sprite());
    EXPECT_EQ(0, loadedEvents);
}

TEST_F(CustomImageTest, TheQueuedLoadWaitsForTheAssetsManager) {
    // No load handler is registered yet, so the bus queues the request and replays it on
    // registration. The availability check gets its answer at once, because SetUp already listens
    // for it.
    image->LoadSprite("Star");
    EXPECT_EQ(1u, Bus().QueuedRequestCount(CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback));
    AnswerCallbacks();
    ASSERT_EQ(1u, callbacks.size()) << "replayed when the handler registers";
    callbacks[0](Platform::Value(std::string("Star")));
    EXPECT_EQ("Star", image->sprite());
}

TEST_F(CustomImageTest, TheAwaitedLoadCompletesAfterTheSpriteIsSet) {
    AnswerAwaits();
    auto load = image->AsyncLoadSprite("Icons/Coin.png");
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_EQ(std::vector<std::string>{"Icons/Coin.png"}, requested);
    ASSERT_EQ(1u, pending.size());
    // Completing the source resumes the waiting load on the spot, so the sprite is set and the
    // task finished without a frame.
    pending[0].TrySetResult(Platform::Value(std::string("Coin")));
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ("Coin", image->sprite());
    EXPECT_EQ(1, loadedEvents);
}

TEST_F(CustomImageTest, TheAwaitedLoadFailsWithoutAnAssetsManager) {
    // The callback form is queued until a handler appears, but the awaited form needs a task back
    // straight away, so it faults when nobody listens.
    auto load = image->AsyncLoadSprite("Star");
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_TRUE(image->sprite().empty());
    EXPECT_EQ(0, loadedEvents);
}

TEST_F(CustomImageTest, ASpriteArrivingAfterTheImageWasDestroyedIsDropped) {
    AnswerCallbacks();
    AnswerAwaits();
    image->LoadSprite("Star");
    auto load = image->AsyncLoadSprite("Coin");
    ASSERT_EQ(1u, callbacks.size());
    ASSERT_EQ(1u, pending.size());

    std::weak_ptr<CustomImage> weakImage = image;
    Platform::Destroy(object);
    image.reset();
    object.reset();
    RunFrames(1);
    // The callback and the awaited load are both still open here, so an expired pointer shows that
    // neither of them owns the image.
    EXPECT_TRUE(weakImage.expired()) << "freed before the answers come";

    callbacks[0](Platform::Value(std::string("Star")));
    pending[0].TrySetResult(Platform::Value(std::string("Coin")));
    // The late answer still completes the awaited load, so whoever waits for it is not left
    // hanging.
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(0, loadedEvents);
}

// Rows of a list change their pictures faster than loads answer: whatever order the answers come in, the
// picture asked last is the one that stays.
TEST_F(CustomImageTest, TheLatestLoadWinsWhateverOrderTheAnswersComeIn) {
    AnswerCallbacks();
    AnswerAwaits();
    image->LoadSprite("Star");
    auto coin = image->AsyncLoadSprite("Coin");
    ASSERT_EQ(1u, callbacks.size());
    ASSERT_EQ(1u, pending.size());
    // Coin was asked last and is answered first. The answer for Star then belongs to an older load
    // and is ignored, which shows that callback loads and awaited loads share one order.
    pending[0].TrySetResult(Platform::Value(std::string("Coin")));
    callbacks[0](Platform::Value(std::string("Star")));
    EXPECT_TRUE(coin.IsCompletedSuccessfully());
    EXPECT_EQ("Coin", image->sprite()) << "the earlier load answered last and was dropped";
    EXPECT_EQ("Coin", image->AssetLookupKey);
    EXPECT_EQ(1, loadedEvents);

    // A sprite shown directly replaces a load under way as well.
    image->LoadSprite("Star");
    ASSERT_EQ(2u, callbacks.size());
    // This call raises OnLoaded itself, which makes the second event, and the answer for Star that
    // follows adds none.
    image->ShowLoadedSprite("Coin", "Coin");
    callbacks[1](Platform::Value(std::string("Star")));
    EXPECT_EQ("Coin", image->sprite());
    EXPECT_EQ("Coin", image->AssetLookupKey);
    EXPECT_EQ(2, loadedEvents);
}

TEST_F(CustomImageTest, ShortKeys) {
    // Everything up to the last slash goes, then everything from the first dot on:
    // Art/Icons/Coin.big.png becomes Coin.big.png and then Coin. A key that ends in a slash leaves
    // nothing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"Coin", "Coin"},
        {"Coin.png", "Coin"},
        {"Icons/Coin.png", "Coin"},
        {"Art/Icons/Coin.big.png", "Coin"},
        {"Icons/", ""},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(expected, CustomImage::ShortKey(key)) << key;
    }
    // Setting the key directly applies the same shortening as a load does.
    image->SetAssetLookupKey("Icons/Coin.png");
    EXPECT_EQ("Coin", image->AssetLookupKey);
}

} // namespace
