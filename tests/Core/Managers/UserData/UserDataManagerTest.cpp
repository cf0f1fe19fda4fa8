/*
 * Checks how the user data manager starts, hands out the profile, sends changes to the backend and
 * undoes the ones that fail. A test that sends changes first binds the two counters, then calls
 * Start, then triggers a change and pumps until a counter moves. The manager works on the same
 * profile and user objects the fixture holds, so the effect on the device is read straight from
 * them, and what was sent is read from the server.
 */
#include "Core/Managers/UserData/UserDataManager.h"

#include "Core/Managers/Auth/UserDataDTO.h"
#include "Core/Managers/UserData/AccountFixture.h"
#include "Platform/Backend/AccountRoutes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Platform::Backend::AccountRoutes;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Authentication::UserDataDTO;
using VIDazedize::Managers::Authentication::UserInfoDTO;
using VIDazedize::Managers::UserData::UserDataManager;

namespace {

class UserDataManagerTest : public CoreTests::AccountFixture {
protected:
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        AccountFixture::TearDown();
    }

    void Start() {
        manager = std::make_shared<UserDataManager>();
        manager->StartInitializing();
        ASSERT_TRUE(RunUntil([this] { return manager->IsInitialized(); })) << Log().Dump();
    }

    // Sends a change and waits for its end; true for success.
    bool Change(const std::string& name, int avatar) {
        auto change = std::make_shared<UserDataDTO>();
        change->UserName = name;
        change->Avatar = avatar;
        // Taken before the trigger, so an answer that comes at once is counted too. With one
        // success so far it is 1, and the wait ends at 2, whichever counter moved.
        const int before = succeeded + failed;
        Bus().Trigger(CoreEvents::UserData::Trigger_UpdateUserData, change);
        EXPECT_TRUE(Pump([&] { return succeeded + failed > before; })) << Log().Dump();
        // Judges the running totals: after a failure, failed has to be set back to 0 before a
        // success can give true.
        return succeeded > 0 && failed == 0;
    }

    std::shared_ptr<UserDataManager> manager;
    int succeeded = 0;
    int failed = 0;
};

} // namespace

TEST_F(UserDataManagerTest, MissingSettingsOrUserFailWithTheirCodes) {
    struct Case {
        bool settings;
        bool loggedUser;
        int code;
    };
    for (const Case c : {Case{false, true, 546009}, Case{true, false, 546005}}) {
        if (!c.settings) {
            // Drops the answers given in SetUp and puts back just the user, so the settings are
            // what is missing and 546009 is expected. The other branch puts back the settings and
            // expects 546005.
            Bus().ResetForTests();
            Answer(CoreEvents::Authentication::Request_LoggedUser, [this] { return Platform::Value(user); });
        } else {
            Bus().ResetForTests();
            Answer(CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings,
                   [this] { return Platform::Value(userSettings); });
        }
        failedCodes.clear();
        // Has to follow the bus reset, which would remove the listener.
        RecordFailures();
        auto failing = std::make_shared<UserDataManager>();
        failing->StartInitializing();
        RunFrames(3);
        EXPECT_FALSE(failing->IsInitialized());
        EXPECT_EQ(std::vector<int>{c.code}, failedCodes);
        failing->Dispose();
    }
}

TEST_F(UserDataManagerTest, AnswersTheProfileAndAcceptedChangesStay) {
    Count(CoreEvents::UserData::Trigger_OnUpdateUserDataSuccess, succeeded);
    Count(CoreEvents::UserData::Trigger_OnUpdateUserDataFailed, failed);
    Start();
    // Compares pointers: the very same object has to come back, not an equal copy.
    EXPECT_EQ(profile,
              Bus().Request<std::shared_ptr<UserInfoDTO>>(CoreEvents::Authentication::Request_GetUserInfo));

    EXPECT_TRUE(Change("Bea", 4));
    EXPECT_EQ("Bea", profile->UserName.value_or(""));
    EXPECT_EQ(4, profile->Avatar);
    // The ticket went with it, to the backend host; the query names the user, percent-encoded.
    EXPECT_EQ("ticket-1", Accounts().LastSessionTicket());
    EXPECT_EQ("userId=player-1", server.LastQueryString(AccountRoutes::Profile));
    const auto body = nlohmann::json::parse(server.LastRequestBody(AccountRoutes::Profile));
    EXPECT_EQ("Bea", body.at("UserName"));
}

// Refused, failed or unreadable answers all put the previous name and avatar back.
TEST_F(UserDataManagerTest, ARefusedOrFailedChangeIsUndone) {
    Count(CoreEvents::UserData::Trigger_OnUpdateUserDataSuccess, succeeded);
    Count(CoreEvents::UserData::Trigger_OnUpdateUserDataFailed, failed);
    Start();
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"IsError", [this] { Accounts().SetProfileRefused(true); }},
        {"status 500", [this] { server.ForceStatus(AccountRoutes::Profile, 500); }},
        {"not JSON", [this] { server.ForceGarbage(AccountRoutes::Profile, true); }},
        {"empty", [this] { server.ForceEmptyAnswer(AccountRoutes::Profile, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps one case's forced answer from acting in the next, where a leftover status 500
        // would hide the unreadable body.
        server.ResetHooks();
        c.arrange();
        // Set back so that the 1 expected below belongs to this case alone.
        failed = 0;
        EXPECT_FALSE(Change("Cid", 5));
        EXPECT_EQ(1, failed);
        // "Cid" and 5 are gone again, which also gives the next case the same starting point.
        EXPECT_EQ("Ann", profile->UserName.value_or(""));
        EXPECT_EQ(2, profile->Avatar);
    }
    EXPECT_EQ(0, succeeded);
}

TEST_F(UserDataManagerTest, TheTicketGoesOnlyToABackendHost) {
    Count(CoreEvents::UserData::Trigger_OnUpdateUserDataSuccess, succeeded);
    Count(CoreEvents::UserData::Trigger_OnUpdateUserDataFailed, failed);
    // The same stand-in reached by a name the trusted-host list does not hold.
    userSettings->PATCHUserDataUpdateEndpoint =
        "https://localhost:" + std::to_string(server.Port()) + "/dev/info?userId={0}";
    Start();
    EXPECT_FALSE(Change("Dee", 1));
    EXPECT_EQ("", Accounts().LastSessionTicket());
    EXPECT_EQ("Ann", profile->UserName.value_or(""));
}

TEST_F(UserDataManagerTest, PlayNowPostsTheInstallationsAttributionId) {
    Start();
    Bus().Trigger(CoreEvents::UserData::Trigger_PlayNowClicked);
    // The server counts the request before the client has dealt with the answer, so the test also
    // waits until nothing is in progress.
    ASSERT_TRUE(Pump([this] {
        return server.RequestCount(AccountRoutes::AdIdentifiers) == 1 &&
               !VIDazedize::Network::Networking::Instance().HasRequestsInProgress();
    }));
    const auto body = nlohmann::json::parse(server.LastRequestBody(AccountRoutes::AdIdentifiers));
    // at() throws for a missing key, so the member has to be sent, with null as its value.
    EXPECT_TRUE(body.at("IDFA").is_null());
    EXPECT_TRUE(body.at("IDFV").is_null());
    const std::string id = body.at("AppsFlyerId");
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id, Platform::AttributionSdk::Current()->InstallationId()) << "stable for the installation";
}

// A change carries only what it changes: a member it leaves out (the password above all) stays as it was,
// on the device and at the stand-in alike.
TEST_F(UserDataManagerTest, AMemberLeftOutOfAChangeStaysAsItWas) {
    Count(CoreEvents::UserData::Trigger_OnUpdateUserDataSuccess, succeeded);
    Count(CoreEvents::UserData::Trigger_OnUpdateUserDataFailed, failed);
    Start();
    user->Password = "kept-hash";
    ASSERT_TRUE(Change("Bea", 4));
    auto change = std::make_shared<UserDataDTO>();
    // UserName and Password are left unset: the name must stay "Bea" while the avatar goes from 4
    // to 5.
    change->Avatar = 5;
    change->AvatarFrame = 2;
    const int before = succeeded;
    Bus().Trigger(CoreEvents::UserData::Trigger_UpdateUserData, change);
    ASSERT_TRUE(Pump([&] { return succeeded > before; })) << Log().Dump();
    EXPECT_EQ("kept-hash", user->Password);
    EXPECT_EQ("Bea", profile->UserName.value_or("")) << "no name sent, the name stays";
    EXPECT_EQ(5, profile->Avatar);
    const auto body = nlohmann::json::parse(server.LastRequestBody(AccountRoutes::Profile));
    // Passes both when the key is absent and when it is null.
    EXPECT_TRUE(body.value("Password", nlohmann::json()).is_null());
    // value() below throws on a json that is not an object, so this one does not start as null.
    nlohmann::json kept = nlohmann::json::object();
    Accounts().ApplyTo("player-1", kept);
    EXPECT_EQ("Bea", kept.value("UserName", "")) << "the stand-in keeps the name it was sent before";
    EXPECT_EQ(5, kept.value("Avatar", 0));
    EXPECT_FALSE(kept.contains("Password"));
}
