/*
 * Takes a LocalSocialSdk through initialisation, login, logout, app events and the deferred link.
 * Answers arrive through callbacks on a later frame, so the helpers run frames until the callback
 * has stored its result. Initialisation has to come first: before it a login ends with an error
 * and an app event is dropped. A scripted failure or cancellation applies to the next login.
 */
#include "Platform/Sdk/SocialSdk.h"
#include "Platform/Loop/SystemInfo.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Storage/Files.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace Platform;

namespace {

class SocialSdkTest : public TestSupport::LoopFixture {
protected:
    // The machine id set by a test is static, so it is reset before other tests can see it.
    void TearDown() override {
        SystemInfo::Reset();
        LoopFixture::TearDown();
    }

    // Also checks that the callback does not run inside Init. A failed ASSERT_TRUE leaves just
    // this helper, and the calling test goes on.
    void Start(LocalSocialSdk& sdk) {
        bool done = false;
        sdk.Init(sdk.AppId(), sdk.ClientToken(), "en_US", [&] { done = true; });
        EXPECT_FALSE(done);
        ASSERT_TRUE(RunUntil([&] { return done; }, 5));
    }

    // Returns an empty optional if no answer came, so callers assert on it before they read it.
    std::optional<SocialLoginResult> LogIn(LocalSocialSdk& sdk) {
        std::optional<SocialLoginResult> result;
        sdk.LogInWithReadPermissions({}, [&](const SocialLoginResult& r) { result = r; });
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }, 5));
        return result;
    }
};

} // namespace

TEST_F(SocialSdkTest, TestModeStartsAFrameLaterAndLogsInWithTheSameIdentityEachTime) {
    // Set before the SDK is made, so the identity compared below does not depend on the machine
    // that runs the test.
    SystemInfo::SetMachineIdForTests("machine-a");
    LocalSocialSdk sdk;
    EXPECT_FALSE(sdk.IsInitialized());
    Start(sdk);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ("en_US", sdk.InitLocale());

    auto first = LogIn(sdk);
    ASSERT_TRUE(first && first->Error.empty());
    ASSERT_TRUE(sdk.CurrentAccessToken());
    // Copied, because logging out ends the session and the next login puts a new token in its
    // place.
    const auto token = *sdk.CurrentAccessToken();
    sdk.LogOut();
    EXPECT_FALSE(sdk.IsLoggedIn());
    ASSERT_TRUE(LogIn(sdk));
    ASSERT_TRUE(sdk.CurrentAccessToken());
    EXPECT_EQ(token.TokenString, sdk.CurrentAccessToken()->TokenString);
    EXPECT_EQ(token.UserId, sdk.CurrentAccessToken()->UserId);
}

TEST_F(SocialSdkTest, ScriptedFailuresAndEarlyCallsGiveNoSession) {
    LocalSocialSdk sdk;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool error;
        bool cancelled;
    };
    // The cases share one SDK, so their order matters: the first needs it uninitialised, and the
    // loop starts it from the second on. The failure has to be used up by its own login, or the
    // cancelled case would report an error too.
    const Case cases[] = {
        {"before initialisation", [] {}, true, false},
        {"a failed login", [&] { sdk.FailNextLogin("network down"); }, true, false},
        {"a cancelled login", [&] { sdk.CancelNextLogin(); }, false, true},
    };
    for (const auto& c : cases) {
        if (std::string(c.name) != "before initialisation" && !sdk.IsInitialized()) {
            Start(sdk);
        }
        c.prepare();
        auto result = LogIn(sdk);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(c.error, !result->Error.empty()) << c.name;
        // A cancelled login is not an error: its flag is set and the error text stays empty.
        EXPECT_EQ(c.cancelled, result->Cancelled) << c.name;
        EXPECT_FALSE(sdk.IsLoggedIn()) << c.name;
    }
}

TEST_F(SocialSdkTest, AppEventsBeforeInitialisationAreDroppedAndTheDeferredLinkComesFromTheInstall) {
    // Made before the SDK, so that the events logged below are written into this folder.
    TestSupport::TempDataFolder folder;
    LocalSocialSdk sdk;
    sdk.LogAppEvent("early", std::nullopt, {});
    Start(sdk);
    sdk.LogAppEvent("fb_mobile_complete_registration", std::nullopt, {});
    EXPECT_EQ(std::vector<std::string>{"fb_mobile_complete_registration"}, sdk.AppEvents());
    // Written for the run's record too, the dropped one not.
    SdkEventSink::Flush();
    // Searched as raw text, so the dropped event would be found in whichever field it appeared.
    const std::string record = Files::ReadAllText(folder.File(SdkEventSink::FileName));
    EXPECT_NE(std::string::npos, record.find(R"("sdk":"SocialSdk")")) << record;
    EXPECT_NE(std::string::npos, record.find("fb_mobile_complete_registration")) << record;
    EXPECT_EQ(std::string::npos, record.find("early")) << record;

    sdk.SetDeferredAppLink("zib://level/7");
    std::optional<SocialAppLinkResult> link;
    sdk.FetchDeferredAppLinkData([&](const SocialAppLinkResult& r) { link = r; });
    ASSERT_TRUE(RunUntil([&] { return link.has_value(); }, 5));
    EXPECT_EQ("zib://level/7", link->TargetUrl);
}

TEST_F(SocialSdkTest, AnAnswerQueuedForAnSdkThatIsGoneIsDropped) {
    // Lives outside the block, so a callback that did run after the SDK is gone would still write
    // to a valid variable and fail the check.
    bool called = false;
    {
        LocalSocialSdk sdk;
        sdk.Init(sdk.AppId(), sdk.ClientToken(), "en_US", [&] { called = true; });
    }
    // Gives the queued answer several frames to come through, since a start normally takes a
    // frame.
    RunFrames(3);
    EXPECT_FALSE(called);
}
