/*
 * Runs the authentication manager through whole starts of the game against a local login service
 * and a local backend server, then checks the service calls, the stored ids, the bus events and
 * the log. StartManager drives a start: it empties the bus and the recorders, creates a manager
 * and pumps frames until it is live or has failed. Prefs, the secret store and the service's
 * accounts outlive a start, so a second StartManager in a test acts as the next launch on the same
 * device. Listeners a test adds itself are gone after each StartManager and have to be added
 * again.
 */
#include "Core/Managers/Auth/AuthenticationManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Loop/SystemInfo.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Sdk/BackendLogin.h"
#include "Platform/Sdk/SocialSdk.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/SecretStore.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using namespace VIDazedize::Managers::Authentication;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Settings::CoreSettings;
using VIDazedize::Utils::Extensions;
using Routes = Platform::Backend::BackendRoutes;

namespace {

// The game globals of these starts: the backend stand-in's address, and the fixed test id when asked.
class AuthGlobals : public VIDazedize::Core::GameGlobalsBase {
public:
    // The flag is kept as a pointer, so a test that sets useFakeUserId after SetUp still changes
    // what UseFakeUserId returns. The bool it points to must outlive this object; here it is a
    // member of the fixture.
    AuthGlobals(std::string url, const bool* useFakeUserId) : _url(std::move(url)), _fake(useFakeUserId) {}
    std::string BackendAuthenticationEndpoint() const override { return _url + "/be/auth"; }
    bool UseFakeUserId() const override { return *_fake; }

private:
    std::string _url;
    const bool* _fake;
};

// Each test is a device: a fresh data folder, the local login service and social SDK, the backend
// stand-in that checks the service's tickets. Each StartManager is a start of the game on it.
class AuthenticationManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        CoreSettings::ResetForTests();
        const auto names = CoreSettings::GameSettings();
        ASSERT_TRUE(names);
        // The factory captures the fixture and asks the server for its address when it runs, so
        // the backend has to be started before the globals are first created.
        CoreSettings::RegisterGameGlobalsClass(names->GameAssemblyName, names->GameSettingsClassName, [this] {
            return std::make_unique<AuthGlobals>(server.BaseUrl(), &useFakeUserId);
        });
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        // The casts give access to the controls of the local implementations, such as FailNext and
        // CancelNextLogin. With another implementation in place the pointers would be null; a
        // fatal failure in SetUp keeps the test body from running and dereferencing them.
        login = std::dynamic_pointer_cast<LocalBackendLogin>(BackendLogin::Current());
        social = std::dynamic_pointer_cast<LocalSocialSdk>(SocialSdk::Current());
        ASSERT_TRUE(login && social);
    }

    void TearDown() override {
        // The manager is disposed first, while the backend, the prefs and the data folder are
        // still there, and the base fixture is torn down last. The check covers tests that end
        // before they have created a manager.
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        CoreTests::StopLocalBackend(server);
        Prefs::ResetForTests();
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // A start of the game: the bus emptied as a restart empties it, a new manager, run until it is live or
    // has failed.
    void StartManager() {
        // The manager of the earlier start is disposed before the bus is emptied and a new one is
        // made, so two managers made by this method never listen side by side.
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        // The reset also drops the recorders of the last start. They are added again below and
        // their results emptied, so failures, analytics and loginSuccesses describe the current
        // start alone.
        Bus().ResetForTests();
        failures.clear();
        analytics.clear();
        loginSuccesses = 0;
        Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                               EventListener([this](const ArgsPtr& args) {
                                   failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                               }));
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener([this](const ArgsPtr& args) {
                                   analytics.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
        Bus().AddEventListener(CoreEvents::Authentication::Trigger_OnUserLoginSuccess,
                               EventListener([this](const ArgsPtr& args) {
                                   auto user = Extensions::GetNextArgAndDispose<std::shared_ptr<User>>(args);
                                   // An event with the manager's own user adds 1 and one with
                                   // another user adds 100, so a single comparison with 1 catches
                                   // both mistakes: a repeated event gives 2, a wrong user gives
                                   // 100.
                                   loginSuccesses += user == manager->LoggedUser() ? 1 : 100;
                               }));
        // After this, Calls()[0] is the first call of the new start, which tests use to tell a
        // device login from a custom id login.
        login->ClearCalls();
        manager = std::make_shared<AuthenticationManager>();
        manager->StartInitializing();
        // Either outcome ends the wait, so a start that is meant to fail passes this line too, and
        // the test itself has to check which outcome it got. A fatal assertion leaves only this
        // method; the calling test goes on.
        ASSERT_TRUE(Pump([&] { return manager->IsInitialized() || !failures.empty(); })) << Log().Dump();
        // The link's answer, which the start does not wait for.
        RunFrames(2);
    }

    bool Sent(const std::string& name) const {
        return std::find(analytics.begin(), analytics.end(), name) != analytics.end();
    }

    // json::parse throws on an empty text, so this may be called only after the backend has
    // received an authentication request.
    nlohmann::json LastAuthBody() const {
        return nlohmann::json::parse(server.LastRequestBody(Routes::Authentication));
    }

    // Operations are listed in call order, so comparing with an expected vector checks the order,
    // the number and the absence of extra calls at once.
    std::vector<BackendLoginOperation> Operations() const {
        std::vector<BackendLoginOperation> operations;
        for (const auto& call : login->Calls()) {
            operations.push_back(call.Operation);
        }
        return operations;
    }

    // Reads the store directly and not through the manager, so it shows what the next start will
    // find. An empty optional means that no custom id is kept.
    static std::optional<std::string> KeptCustomId() {
        return SecretStore::Get(PlayFabAuthService::CustomIdSecretName);
    }

    // A custom-id login at the service as anyone could try it: whether it is let in.
    bool CustomIdLogsIn(const std::string& id) {
        // The optional keeps "no answer yet" apart from a refusal, so the wait below can tell when
        // either callback has run.
        std::optional<bool> admitted;
        login->LoginWithCustomID(
            {login->TitleId(), id, false, {}}, [&](const BackendLoginResult&) { admitted = true; },
            [&](const BackendLoginError&) { admitted = false; });
        EXPECT_TRUE(RunUntil([&] { return admitted.has_value(); }, 10));
        // Without an answer the id counts as let in. Callers expect false, so a missing answer
        // fails them and is not mistaken for a refusal.
        return admitted.value_or(true);
    }

    // No secret of the login reached the log.
    void ExpectNoSecretLogged() {
        const std::string log = Log().Dump();
        // A start whose link failed, or that never got as far as linking, keeps no custom id, and
        // then there is nothing to look for.
        if (auto customId = KeptCustomId()) {
            EXPECT_EQ(std::string::npos, log.find(*customId)) << "the custom id was logged";
        }
        // The first 7 characters are the prefix "Bearer ", so "Bearer abc" leaves "abc" and a
        // header without a token leaves an empty string. The emptiness check is needed because
        // find locates an empty string at position 0, which would report a leak that never
        // happened.
        const std::string token = VIDazedize::Network::Networking::Instance().GetJWTAuthorization().substr(7);
        if (!token.empty()) {
            EXPECT_EQ(std::string::npos, log.find(token)) << "the bearer token was logged";
        }
        const std::string body = server.LastRequestBody(Routes::Authentication);
        // A start that fails at the login service sends the backend nothing, and parsing the empty
        // body would throw.
        if (!body.empty()) {
            const std::string ticket = nlohmann::json::parse(body).value("PlayfabToken", std::string());
            EXPECT_EQ(std::string::npos, log.find(ticket)) << "the session ticket was logged";
        }
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<LocalBackendLogin> login;
    std::shared_ptr<LocalSocialSdk> social;
    std::shared_ptr<AuthenticationManager> manager;
    bool useFakeUserId = false;
    std::vector<int> failures;
    std::vector<std::string> analytics;
    int loginSuccesses = 0;
};

} // namespace

TEST_F(AuthenticationManagerTest, AFreshInstallLogsInAsAGuestAndRemembersTheBackendId) {
    StartManager();
    ASSERT_TRUE(manager->IsInitialized()) << Log().Dump();
    EXPECT_TRUE(failures.empty());

    // The guest login with the device's id, creating the account, then the account info and the link.
    EXPECT_EQ((std::vector<BackendLoginOperation>{BackendLoginOperation::LoginWithAndroidDeviceID,
                                                  BackendLoginOperation::GetPlayerCombinedInfo,
                                                  BackendLoginOperation::LinkCustomID}),
              Operations());
    EXPECT_EQ(SystemInfo::androidId(), login->Calls()[0].Detail);
    EXPECT_TRUE(login->Calls()[0].CreateAccount);

    const auto body = LastAuthBody();
    EXPECT_TRUE(body.at("UserId").is_null()) << "a first login names no backend id";
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), body.at("DeviceId"));
    EXPECT_EQ("1.0.0", body.at("AppVersion"));
    EXPECT_FALSE(Sent("AnalyticsEvent.InitialAppLoad.New_user_created")) << "the remember-me flag reads 1";
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession));

    const std::string stored = Prefs::GetString("RememberMeIdPlayerPrefsKey");
    // The ticket the backend was sent is resolved at the login service, which yields the ids of
    // the account without relying on what the manager says about itself.
    const auto player = login->AuthenticateSessionTicket(body.at("PlayfabToken").get<std::string>());
    ASSERT_TRUE(player);
    // Two ids are in play: the one remembered comes from the backend and follows from PlayFabId,
    // while the one sent in the request is TitlePlayerAccountId. Checking both keeps them from
    // being swapped.
    EXPECT_EQ(Platform::Backend::BackendServer::BackendUserIdFor(player->PlayFabId), stored);
    EXPECT_EQ(player->TitlePlayerAccountId, body.at("PlayfabId")) << "the title player account id";
    // The custom id linked is the install's secret, kept once linked: 256 random bits, not the backend id.
    const auto customId = KeptCustomId();
    ASSERT_TRUE(customId);
    // Index 2 is the LinkCustomID call, as the sequence checked above fixes it, and its detail is
    // the id that was linked.
    EXPECT_EQ(*customId, login->Calls()[2].Detail);
    // 64 hexadecimal digits of 4 bits each make up the 256 bits.
    EXPECT_EQ(64u, customId->size());
    EXPECT_EQ(std::string::npos, customId->find_first_not_of("0123456789abcdef"));
    EXPECT_NE(stored, *customId);
    EXPECT_FALSE(CustomIdLogsIn(stored)) << "the backend id, which others may learn, opens no account";
    EXPECT_EQ(stored, Bus().Request<std::string>(CoreEvents::Authentication::Request_LoggedUserID));
    auto user = Bus().Request<std::shared_ptr<User>>(CoreEvents::Authentication::Request_LoggedUser);
    ASSERT_TRUE(user);
    EXPECT_EQ(player->TitlePlayerAccountId, user->AuthServiceId);
    EXPECT_TRUE(user->IsUserLoggedIn);
    ASSERT_TRUE(user->UserInfo && user->UserInfo->Value());
    EXPECT_TRUE(user->UserInfo->Value()->UserName.has_value()) << "the backend's profile";
    EXPECT_FALSE(Bus().Request<std::string>(CoreEvents::Authentication::Request_GetSessionId).empty());
    // Without a token the header is the bare prefix, so a difference from it shows that the
    // backend's token was set.
    EXPECT_NE("Bearer ", VIDazedize::Network::Networking::Instance().GetJWTAuthorization());
    EXPECT_EQ(1, loginSuccesses);
    EXPECT_EQ(std::vector<std::string>{"fb_mobile_complete_registration"}, social->AppEvents())
        << "the social registration event, its SDK having started";
    auto ftue = Bus().Request<std::shared_ptr<LocalSession::PersistentDataCache<int>>>(
        CoreEvents::Authentication::Request_GetFTUEStartCount);
    ASSERT_TRUE(ftue);
    EXPECT_EQ(0, ftue->Value());
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
    ExpectNoSecretLogged();
}

TEST_F(AuthenticationManagerTest, TheNextStartLogsInWithTheRememberedIdToTheSameAccount) {
    StartManager();
    const std::string userId = Prefs::GetString("RememberMeIdPlayerPrefsKey");
    StartManager();
    ASSERT_TRUE(manager->IsInitialized()) << Log().Dump();
    ASSERT_FALSE(login->Calls().empty());
    EXPECT_EQ(BackendLoginOperation::LoginWithCustomID, login->Calls()[0].Operation);
    EXPECT_EQ(KeptCustomId(), login->Calls()[0].Detail) << "the install's secret";
    EXPECT_FALSE(login->Calls()[0].CreateAccount);
    // Linking belongs to a login made without a kept secret. A link here would mean that the
    // secret changes with each start.
    EXPECT_EQ(0, login->CallCount(BackendLoginOperation::LinkCustomID)) << "the secret is linked already";
    EXPECT_EQ(userId, LastAuthBody().at("UserId"));
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession));
    EXPECT_EQ(userId, Prefs::GetString("RememberMeIdPlayerPrefsKey"));
    // StartManager does not clear the social SDK's events, so the 1 is left from the first start;
    // a second registration would make it 2.
    EXPECT_EQ(1u, social->AppEvents().size()) << "no registration event for a known player";
    // Still one account: the second start found the existing one and did not create another.
    EXPECT_EQ(1, login->AccountCount());
}

TEST_F(AuthenticationManagerTest, ACustomIdTheServiceDoesNotKnowFailsTheStartWith505010) {
    StartManager();
    const std::string userId = Prefs::GetString("RememberMeIdPlayerPrefsKey");
    for (const std::string& guessed : {userId, std::string(64, 'a')}) {
        // Overwriting the secret sends the next start down the custom id path with an id that no
        // account is linked to. One value is the backend id; the other, 64 times the letter a, has
        // the length and the characters of a real secret.
        SecretStore::Set(PlayFabAuthService::CustomIdSecretName, guessed);
        // The first start has already made an authentication request, so the count of 0 expected
        // below depends on this reset.
        server.ResetHooks();
        StartManager();
        EXPECT_FALSE(manager->IsInitialized()) << guessed;
        EXPECT_EQ(std::vector<int>{505010}, failures);
        EXPECT_TRUE(Log().Contains(LogType::Error, "User not found")) << Log().Dump();
        // The start ends at the login service, so the backend must not be asked at all.
        EXPECT_EQ(0, server.RequestCount(Routes::Authentication));
    }
}

// An install from before the secret (its account linked to the backend id) or one whose secret file was
// lost: the device's id finds the same account, and a new secret replaces what the account had.
TEST_F(AuthenticationManagerTest, ARememberedPlayerWithoutAKeptCustomIdKeepsTheAccountAndGetsANewOne) {
    StartManager();
    const std::string userId = Prefs::GetString("RememberMeIdPlayerPrefsKey");
    const auto lost = KeptCustomId();
    ASSERT_TRUE(lost);
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The cases run one after the other on the same device. The second removes the secret that the
    // first one had renewed, so they build on each other's state.
    const Case cases[] = {
        {"linked to the backend id as before",
         [&] {
             std::optional<bool> linked;
             login->LinkCustomID(
                 {userId, true}, [&](const BackendLogin::Empty&) { linked = true; },
                 [&](const BackendLoginError&) { linked = false; });
             // The link has to be finished before the secret is deleted, because the next start
             // must meet both halves of this state: the backend id linked to the account and no
             // secret kept.
             ASSERT_TRUE(RunUntil([&] { return linked.has_value(); }, 10) && *linked);
             SecretStore::Delete(PlayFabAuthService::CustomIdSecretName);
         }},
        {"the secret file lost", [] { Files::Delete(SecretStore::Path()); }},
    };
    for (const auto& c : cases) {
        c.arrange();
        Log().Clear();
        StartManager();
        ASSERT_TRUE(manager->IsInitialized()) << c.name << Log().Dump();
        // With no secret to send, the manager falls back to the device's id, although a backend id
        // is still remembered.
        EXPECT_EQ(BackendLoginOperation::LoginWithAndroidDeviceID, login->Calls()[0].Operation) << c.name;
        // The remembered id is still in Prefs, so the fallback login does not count as a first
        // session and the request to the backend names that id.
        EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession)) << c.name;
        EXPECT_EQ(userId, LastAuthBody().at("UserId")) << c.name;
        EXPECT_EQ(userId, Prefs::GetString("RememberMeIdPlayerPrefsKey")) << c.name << ": the same player";
        EXPECT_EQ(1, login->AccountCount()) << c.name;
        const auto renewed = KeptCustomId();
        ASSERT_TRUE(renewed) << c.name;
        EXPECT_NE(*lost, *renewed) << c.name;
        // Linking the new secret has to displace the backend id in the first case; if both stayed
        // linked, the old id would still log in.
        EXPECT_FALSE(CustomIdLogsIn(userId)) << c.name << ": the backend id opens the account no more";
        ExpectNoSecretLogged();

        // A further start shows that the new secret was both stored and linked: if it were not
        // stored, the device login would be used again, and if it were not linked, the service
        // would refuse it.
        StartManager();
        ASSERT_TRUE(manager->IsInitialized()) << c.name;
        EXPECT_EQ(BackendLoginOperation::LoginWithCustomID, login->Calls()[0].Operation) << c.name;
        EXPECT_EQ(userId, Prefs::GetString("RememberMeIdPlayerPrefsKey")) << c.name;
    }
}

TEST_F(AuthenticationManagerTest, AFailedLinkKeepsNoCustomIdSoTheNextStartUsesTheDevice) {
    // The failure is queued before the start and hits one call, so the link of the first start
    // fails while that of the second goes through.
    login->FailNext(BackendLoginOperation::LinkCustomID,
                    {BackendLoginErrors::ServiceUnavailable, "ServiceUnavailable", "Down", {}});
    StartManager();
    // The start does not wait for the link, so a failed link leaves the manager live.
    ASSERT_TRUE(manager->IsInitialized());
    RunFrames(3);
    // Keeping a secret that was never linked would lock the player out: the next start would log
    // in with it, and the service, not knowing it, would fail the start with 505010.
    EXPECT_EQ(std::nullopt, KeptCustomId());
    EXPECT_TRUE(Log().Contains(LogType::Error, "The custom id could not be linked: ")) << Log().Dump();
    StartManager();
    ASSERT_TRUE(manager->IsInitialized()) << Log().Dump();
    EXPECT_EQ(BackendLoginOperation::LoginWithAndroidDeviceID, login->Calls()[0].Operation);
    EXPECT_TRUE(KeptCustomId());
    EXPECT_EQ(1, login->AccountCount());
}

TEST_F(AuthenticationManagerTest, AfterTheRememberMeFlagIsTurnedOffTheNextStartIsAGuestLoginOfANewUser) {
    StartManager();
    Bus().Trigger(CoreEvents::Authentication::Trigger_RememberMeUpdate, false);
    // The default passed here is 1, so a 0 can only come from a value that was stored.
    EXPECT_EQ(0, Prefs::GetInt("LoginRememberPlayerPrefsKey", 1));
    StartManager();
    ASSERT_TRUE(manager->IsInitialized()) << Log().Dump();
    // Two signals that look alike have different sources. The analytics event follows the
    // remember-me flag, now 0, while the first session answer follows the remembered id, which the
    // first start had stored. So this start reports a new user and yet is no first session.
    EXPECT_TRUE(Sent("AnalyticsEvent.InitialAppLoad.New_user_created"));
    EXPECT_EQ(BackendLoginOperation::LoginWithAndroidDeviceID, login->Calls()[0].Operation);
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession))
        << "an id was remembered";
}

TEST_F(AuthenticationManagerTest, AnAnswerWithoutTokenOrUserIdIsAFailedLoginThatKeepsNothing) {
    // The user id is tried as null, absent and empty, the token as null and empty. The other
    // fields stay valid in each answer, so the failure can only come from the field under test.
    const char* answers[] = {
        R"({"jwt":"token-1","userId":null,"sessionId":"s-1","userInfo":{"UserName":"Ann"}})",
        R"({"jwt":"token-1","sessionId":"s-1","userInfo":{"UserName":"Ann"}})",
        R"({"jwt":"token-1","userId":"","sessionId":"s-1","userInfo":{"UserName":"Ann"}})",
        R"({"jwt":null,"userId":"u-1","sessionId":"s-1","userInfo":{"UserName":"Ann"}})",
        R"({"jwt":"","userId":"u-1","sessionId":"s-1","userInfo":{"UserName":"Ann"}})",
    };
    for (const char* answer : answers) {
        server.SetAuthenticationResponse(std::string(answer));
        Log().Clear();
        StartManager();
        EXPECT_FALSE(manager->IsInitialized()) << answer;
        EXPECT_EQ(std::vector<int>{505000}, failures) << answer;
        EXPECT_TRUE(Log().Contains(LogType::Error, "OnBackendAuthSuccess exception: ")) << Log().Dump();
        // The id must not be written before the whole answer has been checked. In the last two
        // answers the user id is valid and only the token is bad, so storing it early would show
        // here.
        EXPECT_FALSE(Prefs::HasKey("RememberMeIdPlayerPrefsKey")) << answer << ": nothing remembered";
        EXPECT_EQ(std::nullopt, KeptCustomId()) << answer;
        EXPECT_EQ("Bearer ", VIDazedize::Network::Networking::Instance().GetJWTAuthorization())
            << answer << ": no token set";
        // A login event for a rejected answer would make listeners treat the user as logged in.
        EXPECT_EQ(0, loginSuccesses) << answer;
    }
}

TEST_F(AuthenticationManagerTest, WithTheFixedTestIdItIsSentAndTheBackendsIdReplacesItAfterTheAnswer) {
    useFakeUserId = true;
    StartManager();
    ASSERT_TRUE(manager->IsInitialized()) << Log().Dump();
    // The fixed id appears in the request only. What is remembered and what the user object holds
    // afterwards is the id from the backend's answer, so those two must agree with each other and
    // differ from the fixed one.
    EXPECT_EQ(CoreSettings::GameGlobals().FakeUserId(), LastAuthBody().at("UserId"));
    EXPECT_EQ(std::optional<std::string>(Prefs::GetString("RememberMeIdPlayerPrefsKey")),
              manager->LoggedUser()->UserId);
    EXPECT_NE(CoreSettings::GameGlobals().FakeUserId(), *manager->LoggedUser()->UserId);
}

TEST_F(AuthenticationManagerTest, FailuresOfTheServiceOrTheBackendStopTheStartWithTheirCode) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;
        const char* logged;
    };
    // The expected codes fall into two groups. A call that fails or is answered with an error
    // status gives 505010; an answer that arrives but cannot be used, being no JSON or lacking the
    // profile or the token, gives 505000 with the exception message in the log.
    const Case cases[] = {
        {"the device login fails",
         [this] {
             login->FailNext(BackendLoginOperation::LoginWithAndroidDeviceID,
                             {BackendLoginErrors::ServiceUnavailable, "ServiceUnavailable", "Down", {}});
         },
         505010, "/Client/LoginWithAndroidDeviceID: Down"},
        {"the combined info fails",
         [this] {
             login->FailNext(BackendLoginOperation::GetPlayerCombinedInfo,
                             {BackendLoginErrors::ServiceUnavailable, "ServiceUnavailable", "Down", {}});
         },
         505010, "Error retrieving user data. /Client/GetPlayerCombinedInfo: Down"},
        {"the backend answers 500", [this] { server.ForceStatus(Routes::Authentication, 500); }, 505010,
         "failed with status 500"},
        {"the backend refuses the ticket", [this] { server.SetSessionTicketKey({}); }, 505010,
         "failed with status 401"},
        {"the answer is not JSON", [this] { server.ForceGarbage(Routes::Authentication, true); }, 505000,
         "OnBackendAuthSuccess exception: "},
        {"the answer has no profile",
         [this] { server.SetAuthenticationResponse(R"({"jwt":"t","userId":"u","sessionId":"s"})"); }, 505000,
         "OnBackendAuthSuccess exception: "},
        {"the answer has no token",
         [this] { server.SetAuthenticationResponse(R"({"userId":"u","sessionId":"s","userInfo":{}})"); },
         505000, "OnBackendAuthSuccess exception: "},
    };
    for (const auto& c : cases) {
        // The forced answers of the previous case are dropped before the next one is arranged;
        // resetting after arrange would undo the failure the case has just set up.
        server.ResetHooks();
        // One case replaces the ticket key, and the cases after it need their tickets accepted to
        // get as far as the backend's answer.
        server.SetSessionTicketKey(login->TicketKey());
        Prefs::DeleteKey("RememberMeIdPlayerPrefsKey");
        Log().Clear();
        c.arrange();
        StartManager();
        EXPECT_FALSE(manager->IsInitialized()) << c.name;
        EXPECT_EQ(std::vector<int>{c.code}, failures) << c.name;
        EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << c.name << "\n" << Log().Dump();
        EXPECT_EQ("", Prefs::GetString("RememberMeIdPlayerPrefsKey")) << c.name << ": nothing remembered";
        EXPECT_EQ(0, loginSuccesses) << c.name;
        ExpectNoSecretLogged();
    }
}

TEST_F(AuthenticationManagerTest, LoginsWhileLoggedInAndSignOutWhileLoggedOutOnlyLog) {
    StartManager();
    ASSERT_TRUE(manager->IsInitialized());
    // Calls and log are emptied after the start, so the checks below see the effect of the four
    // triggers and nothing else.
    login->ClearCalls();
    Log().Clear();
    Bus().Trigger(CoreEvents::Authentication::Trigger_LoginWithRememberMe);
    Bus().Trigger(CoreEvents::Authentication::Trigger_LoginAsGuest);
    Bus().Trigger(CoreEvents::Authentication::Trigger_LoginWithCredentials, std::string("a@b.c"),
                  std::string("secret"));
    Bus().Trigger(CoreEvents::Authentication::Trigger_SignupAccount, std::string("a@b.c"),
                  std::string("secret"));
    // The frames give a login that was started by mistake time to reach the service; without them
    // the empty call list would prove little.
    RunFrames(3);
    // One message for each of the four triggers. The empty call list that follows shows that they
    // are turned down before the service is asked.
    EXPECT_EQ(4u, Log().Count(LogType::Error, "User is already logged in!")) << Log().Dump();
    EXPECT_TRUE(login->Calls().empty());

    Bus().Trigger(CoreEvents::Authentication::Trigger_SignOut);
    // No frames are run after the trigger, so the sign-out has to be complete when Trigger
    // returns.
    EXPECT_FALSE(manager->LoggedUser()->IsUserLoggedIn);
    EXPECT_EQ(nullptr, manager->LoggedUser()->UserInfo);
    EXPECT_FALSE(login->IsClientLoggedIn());
    // Signing out deletes the flag, which is not the same as turning it off: a stored 0 makes the
    // next start that of a new user, whereas an absent flag falls back to the default.
    EXPECT_FALSE(Prefs::HasKey("LoginRememberPlayerPrefsKey"));
    EXPECT_TRUE(AuthenticationManager::RememberMe()) << "a deleted flag reads true";
    Bus().Trigger(CoreEvents::Authentication::Trigger_SignOut);
    EXPECT_EQ(1u, Log().Count(LogType::Error, "User is already logged out!"));
    // The word searched for is the password given to the credentials and signup triggers above;
    // the log has not been cleared since.
    EXPECT_EQ(std::string::npos, Log().Dump().find("secret"));
}

TEST_F(AuthenticationManagerTest, ASocialLoginLogsInWithTheSdksTokenAndAFailedOneIsOnlyLogged) {
    StartManager();
    ASSERT_TRUE(manager->IsInitialized());
    login->ClearCalls();
    // The raw result carries a recognisable token beside the message, so the log can be checked
    // for the one and against the other.
    social->FailNextLogin("no network", R"({"error":"no network","access_token":"raw-sdk-answer"})");
    Bus().Trigger(CoreEvents::Authentication::Trigger_LoginWithFacebook);
    RunFrames(3);
    EXPECT_TRUE(Log().Contains(LogType::Error, "Facebook Auth Failed: no network")) << Log().Dump();
    EXPECT_EQ(std::string::npos, Log().Dump().find("raw-sdk-answer")) << "the SDK's raw result is not logged";
    EXPECT_TRUE(login->Calls().empty());
    // A social login that fails after the start is only logged; it must not report the manager as
    // failed, since the player is still logged in.
    EXPECT_TRUE(failures.empty());

    // A login the player backed out of is no failure at all.
    Log().Clear();
    social->CancelNextLogin();
    Bus().Trigger(CoreEvents::Authentication::Trigger_LoginWithFacebook);
    RunFrames(3);
    EXPECT_TRUE(login->Calls().empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();

    Bus().Trigger(CoreEvents::Authentication::Trigger_LoginWithFacebook);
    // The failed and the cancelled attempt made no service call, as checked above, so the one call
    // counted here belongs to this third attempt.
    ASSERT_TRUE(
        RunUntil([&] { return login->CallCount(BackendLoginOperation::LoginWithSocialToken) == 1; }, 10));
    RunFrames(3);
    // The answer comes while the player is logged in: it is ignored, no second backend login.
    EXPECT_EQ(1, server.RequestCount(Routes::Authentication));
    EXPECT_TRUE(social->IsLoggedIn());
}

TEST_F(AuthenticationManagerTest, TheFirstSessionsInitialisationEventsStampTheRecordOnlyWhenUnset) {
    auto record = std::make_shared<LocalSession::PersistentUserDataDTO>();
    int saves = 0;
    // Kept as a lambda because StartManager empties the bus: both listeners have to be added after
    // each start and before SendInitialisationEvents, which asks for the record and triggers its
    // save.
    const auto listen = [&] {
        Bus().SetRequestListener(
            CoreEvents::PersistentUserData::Request_GetPUDObject,
            RequestHandler(this, "record", [&](const ArgsPtr&) { return Value(record); }));
        Bus().AddEventListener(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                               EventListener([&](const ArgsPtr&) { ++saves; }));
    };
    const std::string registered = "AnalyticsEvent.Auth.Auth_NewUserRegistered";

    // Before the manager is live: nothing.
    AuthenticationManager early;
    // This manager was never started, and nothing on the bus answers a request for the record yet,
    // so the call has to return without needing one.
    early.SendInitialisationEvents("VIDazedize.Managers.AnalyticsManager");

    StartManager();
    listen();
    analytics.clear();
    manager->SendInitialisationEvents("VIDazedize.Managers.AnalyticsManager");
    // DateTime::MinValue marks a date that is not set, so a different value shows that the record
    // was stamped.
    EXPECT_NE(DateTime::MinValue, record->CRDate);
    EXPECT_EQ(1, saves);
    EXPECT_EQ(std::vector<std::string>{registered}, analytics);

    const DateTime stamped = record->CRDate;
    analytics.clear();
    // The second call in the same session sends the event again but neither stamps nor saves: the
    // event depends on the session, the stamp on the date still being unset. That is why saves
    // stays at 1.
    manager->SendInitialisationEvents("VIDazedize.Managers.AnalyticsManager");
    EXPECT_EQ(stamped, record->CRDate) << "a stamped date stays";
    EXPECT_EQ(1, saves);
    EXPECT_EQ(std::vector<std::string>{registered}, analytics);

    StartManager();
    listen();
    analytics.clear();
    // Making the date unset again takes away the other reason for leaving it alone, so an
    // unchanged record shows that it is the later session that stops the stamp.
    record->CRDate = DateTime::MinValue;
    manager->SendInitialisationEvents("VIDazedize.Managers.AnalyticsManager");
    EXPECT_TRUE(analytics.empty()) << "a later session sends nothing";
    EXPECT_EQ(DateTime::MinValue, record->CRDate);
}

TEST_F(AuthenticationManagerTest, AManagerDisposedWhileTheBackendCallIsInFlightStaysQuiet) {
    // The request is held open, so the start can neither finish nor fail. StartManager waits for
    // one of the two and cannot be used here, which is why the failure listener and the manager
    // are set up by hand.
    server.ForceNeverAnswer(Routes::Authentication, true);
    Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                           EventListener([this](const ArgsPtr& args) {
                               failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                           }));
    manager = std::make_shared<AuthenticationManager>();
    manager->StartInitializing();
    // Waiting for the request to arrive makes sure that the call is really in flight; disposing
    // earlier would test a start that had not yet reached the backend.
    ASSERT_TRUE(Pump([&] { return server.RequestCount(Routes::Authentication) == 1; }));
    // Dispose comes before the release. The other way round, the answer could reach a manager that
    // is still alive and complete the login. TearDown disposes this manager once more, so Dispose
    // must bear being called twice.
    manager->Dispose();
    server.ReleaseHeldRequests();
    server.ForceNeverAnswer(Routes::Authentication, false);
    // These frames give the released answer time to come in. Without them the checks below would
    // hold simply because nothing had arrived yet.
    RunFrames(30);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ("", Prefs::GetString("RememberMeIdPlayerPrefsKey"));
}
