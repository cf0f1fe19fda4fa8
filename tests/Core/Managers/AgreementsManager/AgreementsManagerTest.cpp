/*
 * Checks the start-up steps that take a player through the agreements, the checklist posts they
 * send and the moment they report completion. The version value, the profile and the account
 * backend are under the test's control, and the manager reaches the first two over the bus. A test
 * sets the profile's checklist status and the version, calls Start, and then reads the completion
 * count and the posted bodies. Tests that loop must dispose the previous manager before starting
 * the next.
 */
#include "Core/Managers/AgreementsManager/AgreementsManager.h"

#include "Core/Managers/UserData/AccountFixture.h"
#include "Core/Managers/VersionControl/VersionCheck.h"
#include "Core/TalvirUtils/ReactiveProperty.h"
#include "Platform/Backend/AccountRoutes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Platform::Backend::AccountRoutes;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::AgreementsManager::AgreementsManager;
using VIDazedize::Managers::Authentication::UserAppStartupChecklist;
using VIDazedize::Managers::VersionControl::VersionCheck;

namespace {

// The agreements manager with the version value as a reactive value of the test's, and the profile
// answered over the bus.
class AgreementsManagerTest : public CoreTests::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The handler reads the profile at the time of each request, so a status changed before
        // Start is the one the manager sees.
        Answer(CoreEvents::Authentication::Request_GetUserInfo, [this] { return Platform::Value(profile); });
        version.SetReactiveEvents(
            std::string(CoreEvents::VersionControl::Trigger_OnVersionCheckUpdated.Text()),
            std::string(CoreEvents::VersionControl::Request_GetVersionCheck.Text()));
        Count(CoreEvents::PlatformStartManager::Trigger_AgreementsCompleted, completed);
    }
    // The manager is disposed while the version value it listens to still exists.
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        version.Dispose();
        AccountFixture::TearDown();
    }

    // Replaces the manager without disposing the old one, which is up to the caller. The two
    // frames let the steps run that do not finish inside StartInitializing.
    void Start() {
        manager = std::make_shared<AgreementsManager>();
        manager->StartInitializing();
        RunFrames(2);
    }

    // The checklist posts that reached the stand-in, once every call has ended.
    std::vector<nlohmann::json> Posts() {
        // Posts go out in the background, so counting them before all calls have ended could miss
        // one. The wait is also what gives a count of zero its meaning.
        EXPECT_TRUE(
            Pump([] { return !VIDazedize::Network::Networking::Instance().HasRequestsInProgress(); }));
        std::vector<nlohmann::json> posts;
        for (const auto& body : Accounts().StartupFlagsBodies()) {
            posts.push_back(nlohmann::json::parse(body));
        }
        return posts;
    }

    ::ReactiveProperty<VersionCheck> version{VersionCheck::UpToDate};
    std::shared_ptr<AgreementsManager> manager;
    int completed = 0;
};

} // namespace

TEST_F(AgreementsManagerTest, ANewPlayerPostsTwiceThenTheStartUpCompletesOnce) {
    Start();
    // Completion is checked before Posts waits for the calls, so the start-up is not expected to
    // depend on their answers.
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(1, completed);
    // The status has moved on in the profile, although both posts below carry 1.
    EXPECT_EQ(UserAppStartupChecklist::AcceptedOrDeniedAppTracking,
              profile->AppStartupChecklist->CurrrentStatus);
    auto posts = Posts();
    ASSERT_EQ(2u, posts.size());
    // Both at status 1; one before the tracking was accepted, one after (they go out in parallel).
    int accepted = 0;
    // The sum does not depend on arrival order: 0 would mean neither post had the acceptance, 2
    // that both did.
    for (const auto& post : posts) {
        EXPECT_EQ(1, post.at("CurrrentStatus"));
        accepted += post.at("HasAcceptedDataTracking").get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(1, accepted);
    EXPECT_EQ("userId=player-1", server.LastQueryString(AccountRoutes::StartupFlags));
}

TEST_F(AgreementsManagerTest, AReturningPlayerPostsWhatIsLeft) {
    struct Case {
        UserAppStartupChecklist status;
        size_t posts;
    };
    // Only a player who has acknowledged the tracking step but not answered it has a post left.
    // From the answered step on, nothing is sent, yet the start-up still completes once.
    for (const auto& c : {Case{UserAppStartupChecklist::AcknowledgedAppTracking, 1},
                          Case{UserAppStartupChecklist::AcceptedOrDeniedAppTracking, 0},
                          Case{UserAppStartupChecklist::AcceptedOrDeniedPushNotifications, 0},
                          Case{UserAppStartupChecklist::CompletedFTUE, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // A manager left from the round before would still be listening and could add to this
        // round's count.
        if (manager) {
            manager->Dispose();
        }
        Accounts().Reset();
        completed = 0;
        profile->AppStartupChecklist->CurrrentStatus = c.status;
        Start();
        EXPECT_TRUE(manager->IsInitialized());
        EXPECT_EQ(1, completed);
        EXPECT_EQ(c.posts, Posts().size());
    }
}

// A status from a newer backend (or a stray number) ends the start-up as the last known steps do, with a
// line that names it, instead of leaving the loading waiting.
TEST_F(AgreementsManagerTest, AnUnknownStatusIsLoggedAndEndsTheStartUp) {
    for (int status : {5, 99, -1}) {
        SCOPED_TRACE(status);
        if (manager) {
            manager->Dispose();
        }
        Accounts().Reset();
        Log().Clear();
        completed = 0;
        // The cast yields a value that no enumerator names, just as a number from the backend
        // could; -1 covers the side below the range.
        profile->AppStartupChecklist->CurrrentStatus = static_cast<UserAppStartupChecklist>(status);
        Start();
        EXPECT_TRUE(manager->IsInitialized());
        EXPECT_EQ(1, completed);
        EXPECT_EQ(0u, Posts().size());
        EXPECT_TRUE(Log().Contains(Platform::LogType::Warning, "The start-up checklist status " +
                                                                   std::to_string(status) + " is not known"));
    }
}

TEST_F(AgreementsManagerTest, TheStepsWaitForTheVersionAndStopAtAnUpdate) {
    struct Case {
        VersionCheck answer;
        bool completes;
    };
    // An optional update lets the steps run; a required one leaves the manager uninitialized and
    // raises no completion.
    for (const auto& c : {Case{VersionCheck::UpToDate, true}, Case{VersionCheck::CouldUpdate, true},
                          Case{VersionCheck::MustUpdate, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        if (manager) {
            manager->Dispose();
        }
        completed = 0;
        // A status with nothing left to post leaves the version as the one thing that can hold the
        // start-up back.
        profile->AppStartupChecklist->CurrrentStatus = UserAppStartupChecklist::AcceptedOrDeniedAppTracking;
        // Must be set back before Start, or the answer from the round before would let the steps
        // run at once.
        version.SetValue(VersionCheck::NotChecked);
        Start();
        EXPECT_FALSE(manager->IsInitialized()) << "waits for the answer";
        version.SetValue(c.answer);
        RunFrames(2);
        EXPECT_EQ(c.completes, manager->IsInitialized());
        EXPECT_EQ(c.completes ? 1 : 0, completed);
    }
}

TEST_F(AgreementsManagerTest, LaterTriggersPostTheChecklist) {
    profile->AppStartupChecklist->CurrrentStatus = UserAppStartupChecklist::AcceptedOrDeniedAppTracking;
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    // Raised after the start-up has ended, so the listener has to stay active beyond
    // initialization. The answer is written into the checklist and posted once.
    Bus().Trigger(CoreEvents::Notification::Trigger_NativePushNotificationsPermissionReceived, true);
    auto posts = Posts();
    ASSERT_EQ(1u, posts.size());
    EXPECT_TRUE(posts[0].at("HasAcceptedPushNotifs").get<bool>());
    EXPECT_EQ(1, completed) << "no second end of the start-up";
}
