/*
 * Checks when the cancellation tokens handed out by an AsyncComponent fire, through disabling,
 * enabling again, deactivating its object and destruction, and then how TagsAsset treats its
 * options and its static flag. The component tests drive a small subclass, Fader, and take their
 * tokens into locals before the state change, because a destroyed component refuses to give out
 * new ones. RunFrames lets frames pass where an effect is expected only after the current call.
 * The TagsAsset tests need no fixture.
 */
#include "Core/TalvirUtils/AsyncComponent.h"
#include "Core/CoreTestFixture.h"
#include "Core/TalvirUtils/TagsAsset.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Platform;
using VIDazedize::Utils::AsyncComponent;
using VIDazedize::Utils::TagsAsset;

namespace AsyncDemo {

// Takes a disable token in its creation hook, before the first enabling.
class Fader : public AsyncComponent {
public:
    // Empty until Awake has run, so a test can first make sure that the hook really took a token.
    std::optional<CancellationToken> awakeToken;
    bool destroyedFlagSeen() const { return isDestroyed; }

    // Waits long, until its disable token fires.
    Task<> FadeUntilDisabled() {
        // The token belongs to the enabling in force at this moment; a later enabling hands out a
        // different one, which would not end this wait.
        auto token = CustomDisableCancellationToken();
        auto wait = Delay(100.0, token);
        co_await wait;
    }

protected:
    void Awake() override {
        // The base hook goes first, so whatever it prepares is in place before the token is
        // requested.
        AsyncComponent::Awake();
        awakeToken = CustomDisableCancellationToken();
    }
};

} // namespace AsyncDemo

namespace {

class AsyncComponentTest : public CoreTests::CoreTestFixture {};

} // namespace

TEST_F(AsyncComponentTest, ADisableTokenFiresAtTheNextDisablingAndANewEnablingGivesAFreshOne) {
    auto fader = SceneObject::Create("Fader")->AddComponent<AsyncDemo::Fader>();
    auto first = fader->CustomDisableCancellationToken();
    EXPECT_FALSE(first.IsCancellationRequested());

    fader->SetEnabled(false);
    EXPECT_TRUE(first.IsCancellationRequested());
    EXPECT_TRUE(fader->CustomDisableCancellationToken().IsCancellationRequested())
        << "taken while disabled: already cancelled";

    fader->SetEnabled(true);
    auto second = fader->CustomDisableCancellationToken();
    EXPECT_FALSE(second.IsCancellationRequested());
    fader->gameObject().SetActive(false);
    EXPECT_TRUE(second.IsCancellationRequested()) << "deactivating the object disables too";
}

TEST_F(AsyncComponentTest, ATokenTakenBeforeTheFirstEnablingNeverFires) {
    auto fader = SceneObject::Create("Fader")->AddComponent<AsyncDemo::Fader>();
    ASSERT_TRUE(fader->awakeToken.has_value());
    fader->SetEnabled(false);
    fader->SetEnabled(true);
    Destroy(fader->gameObjectPtr());
    RunFrames(1);
    // Neither the disabling nor the destruction reaches this token, because it was taken before
    // any enabling. Work that waits on such a token gets no end signal from it.
    EXPECT_FALSE(fader->awakeToken->IsCancellationRequested());
}

TEST_F(AsyncComponentTest, DestructionCancelsTheDestroyTokenAndRefusesBothTokensAfterwards) {
    auto fader = SceneObject::Create("Fader")->AddComponent<AsyncDemo::Fader>();
    auto destroyToken = fader->CustomDestroyCancellationToken();
    auto disableToken = fader->CustomDisableCancellationToken();

    // The local pointer keeps the C++ object alive, so it can still be asked for tokens after the
    // Destroy call.
    Destroy(fader);
    EXPECT_THROW((void)fader->CustomDestroyCancellationToken(), OperationCanceledException)
        << "refused from the Destroy call on, before the hooks run";
    EXPECT_THROW((void)fader->CustomDisableCancellationToken(), OperationCanceledException);

    RunFrames(1);
    EXPECT_TRUE(destroyToken.IsCancellationRequested());
    EXPECT_TRUE(disableToken.IsCancellationRequested()) << "destruction disables first";
    EXPECT_TRUE(fader->destroyedFlagSeen());
}

TEST_F(AsyncComponentTest, AComponentThatNeverWokeStillCancelsItsDestroyTokenWhenItGoes) {
    auto object = SceneObject::Create("Asleep");
    // Deactivating the object before the component is added keeps the component's Awake from
    // running.
    object->SetActive(false);
    auto fader = object->AddComponent<AsyncDemo::Fader>();
    auto destroyToken = fader->CustomDestroyCancellationToken();

    Destroy(object);
    EXPECT_THROW((void)fader->CustomDestroyCancellationToken(), OperationCanceledException)
        << "destroyed counts at once, hooks or not";
    // Both local references go before the frame runs, so only the token copy is left to show the
    // cancellation.
    fader.reset();
    object.reset();
    RunFrames(1);
    EXPECT_TRUE(destroyToken.IsCancellationRequested());
}

TEST_F(AsyncComponentTest, WorkOnTheDisableTokenEndsWhenTheComponentIsDisabled) {
    auto fader = SceneObject::Create("Fader")->AddComponent<AsyncDemo::Fader>();
    auto fade = fader->FadeUntilDisabled();
    RunFrames(3);
    EXPECT_FALSE(fade.IsCompleted());
    fader->SetEnabled(false);
    ASSERT_TRUE(RunUntil([&] { return fade.IsCompleted(); }, 5));
    // Completion alone could also mean that the delay ran out; the cancelled state shows that the
    // token ended it.
    EXPECT_TRUE(fade.IsCanceled());
}

TEST(TagsAssetTest, OptionsAreEmptyForANewAssetAndKeptAsGiven) {
    EXPECT_TRUE(TagsAsset().Options().empty());
    TagsAsset tags({"Sale", "Event"});
    EXPECT_EQ((std::vector<std::string>{"Sale", "Event"}), tags.Options());
}

TEST(TagsAssetTest, ValidatingAnyTagsAssetClearsTheSharedFlag) {
    class ContentTags : public TagsAsset {};
    // The flag is static and may be false already from earlier code, in which case the check below
    // would pass without OnValidate doing anything.
    TagsAsset::Valid = true;
    ContentTags content;
    content.OnValidate();
    EXPECT_FALSE(TagsAsset::Valid) << "a derived asset clears the one flag";

    TagsAsset::Valid = true;
    TagsAsset plain({"Sale"});
    plain.OnValidate();
    EXPECT_FALSE(TagsAsset::Valid);
    EXPECT_EQ((std::vector<std::string>{"Sale"}), plain.Options()) << "validating leaves the options alone";
}
