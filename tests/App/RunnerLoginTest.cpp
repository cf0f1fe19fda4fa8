#include "App/RunnerGame.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/AuthenticationService/PlayFabAuthService.h"
#include "Core/Networking/Networking.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Loop/SystemInfo.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Sdk/BackendLogin.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/SecretStore.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "RunnerProcess.h"
#include "RunnerStart.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Platform::BackendLoginOperation;
using Platform::SecretStore;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Authentication::PlayFabAuthService;
using Routes = Platform::Backend::BackendRoutes;

namespace {

// The runner's game on a clean persistent-data folder, logging in through the local login service to
// the backend stand-in on 127.0.0.1, on the manual clock.
class RunnerLoginTest : public RunnerTests::RunnerGameFixture {
protected:
    // Keeps the current login as its local type, whose recorded calls and ticket key the tests
    // read. Another login type makes the cast null, and the failed assert here keeps the test body
    // from running.
    void SetUp() override {
        RunnerGameFixture::SetUp();
        login = std::dynamic_pointer_cast<Platform::LocalBackendLogin>(Platform::BackendLogin::Current());
        ASSERT_TRUE(login);
    }

    void Restart() {
        // Cleared before the new start, so that Calls()[0] afterwards is that start's first login
        // and not one left from the start before.
        login->ClearCalls();
        RunnerGameFixture::Restart();
    }

    bool FirstSession() { return Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession); }

    // Empty until the game has stored an id, so a test waits for has_value() before it
    // dereferences the result.
    static std::optional<std::string> KeptCustomId() {
        return SecretStore::Get(PlayFabAuthService::CustomIdSecretName);
    }

    // The start failed at login: the failure panel shows 505010.
    void ExpectTheLoginFailurePanel(const char* name) {
        EXPECT_FALSE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << name;
        // Compares the whole list: a second failure, or the same code reported twice, breaks it
        // too.
        EXPECT_EQ(std::vector<int>{505010}, game->Report().failedCodes) << name << Log().Dump();
        App().AdvanceSeconds(4); // the panel shows once the splash has ended
        auto screen = game->LoadingScreen();
        // The assert leaves only this helper, so a caller that loops over cases still gets to undo
        // the current one.
        ASSERT_TRUE(screen) << name;
        EXPECT_TRUE(screen->NoInternetParent()->activeInHierarchy()) << name;
        EXPECT_EQ("505010", screen->ErrorText()->text()) << name;
    }

    // A user-scoped call of the game after the start: the backend takes the user from its token.
    void ExpectALaterCallIsTheUsers(const std::string& userId) {
        bool done = false;
        long status = 0;
        auto call = std::make_shared<VIDazedize::Network::APICallDto>();
        call->Url =
            server.BaseUrl() + "/be/zib/levelsettings?userVersion=1.0.0&userStartTheme=0&userCurrentLevel=1";
        call->OnSuccess = [&](const VIDazedize::Network::ApiSuccessResult&) {
            done = true;
            status = 200;
        };
        // An error ends the wait as well, so a refused call shows up as a wrong status below and
        // not as a timeout.
        call->OnError = [&](const VIDazedize::Network::APIErrorResult& error) {
            done = true;
            status = static_cast<long>(error.StatusCode);
        };
        VIDazedize::Network::Networking::Instance().GetWithURLAsync(call);
        ASSERT_TRUE(Pump([&] { return done; }));
        EXPECT_EQ(200, status);
        // The URL names no user, so a match here means that the backend got the id from the call's
        // token.
        EXPECT_EQ(std::optional<std::string>(userId), server.LastUserId(Routes::LevelSettings));
        EXPECT_EQ(0, server.UnauthorizedCount()) << "every call since the login had the token";
    }

    std::shared_ptr<Platform::LocalBackendLogin> login;
};

} // namespace

TEST_F(RunnerLoginTest, AFreshFolderLogsInAsAGuestAndTheNextStartWithTheSecretAsTheSameUser) {
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    ASSERT_FALSE(login->Calls().empty());
    // With no custom id kept yet, the first login goes by the device's Android id.
    EXPECT_EQ(BackendLoginOperation::LoginWithAndroidDeviceID, login->Calls()[0].Operation);
    EXPECT_EQ(Platform::SystemInfo::androidId(), login->Calls()[0].Detail);
    EXPECT_TRUE(FirstSession());
    const std::string userId = Platform::Prefs::GetString("RememberMeIdPlayerPrefsKey");
    EXPECT_EQ(userId, Bus().Request<std::string>(CoreEvents::Authentication::Request_LoggedUserID));
    EXPECT_EQ(1, server.UserCount());
    // Calls after the login carry its token: the backend names the user and refused none.
    ExpectALaterCallIsTheUsers(userId);
    // The id may be stored only after the boot has ended. Restarting before it is there would
    // leave the second start nothing to log in with but the device id.
    ASSERT_TRUE(App().RunUntil([] { return KeptCustomId().has_value(); }, 10));

    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    ASSERT_FALSE(login->Calls().empty());
    EXPECT_EQ(BackendLoginOperation::LoginWithCustomID, login->Calls()[0].Operation);
    EXPECT_EQ(KeptCustomId(), login->Calls()[0].Detail);
    EXPECT_FALSE(FirstSession());
    EXPECT_EQ(userId, Bus().Request<std::string>(CoreEvents::Authentication::Request_LoggedUserID));
    EXPECT_EQ(1, server.UserCount()) << "the same backend user";
    ExpectALaterCallIsTheUsers(userId);
    EXPECT_EQ(std::string::npos, Log().Dump().find(*KeptCustomId()));
}

TEST_F(RunnerLoginTest, AGuessedCustomIdOrAForgedTicketIsRefusedAndTheStartShows505010) {
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    const std::string userId = Platform::Prefs::GetString("RememberMeIdPlayerPrefsKey");
    ASSERT_TRUE(App().RunUntil([] { return KeptCustomId().has_value(); }, 10));
    // A copy, because the cases overwrite the stored id and their undo has to put this one back.
    const std::string secret = *KeptCustomId();

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    // The first two cases change what the game sends: a known user id, then 64 sevens. The third
    // leaves the kept id alone and changes the key the backend checks tickets with, so there the
    // login service's own ticket is the one refused.
    const Case cases[] = {
        {"the user id as the custom id",
         [&] { SecretStore::Set(PlayFabAuthService::CustomIdSecretName, userId); },
         [&] { SecretStore::Set(PlayFabAuthService::CustomIdSecretName, secret); }},
        {"a guessed custom id",
         [&] { SecretStore::Set(PlayFabAuthService::CustomIdSecretName, std::string(64, '7')); },
         [&] { SecretStore::Set(PlayFabAuthService::CustomIdSecretName, secret); }},
        {"a ticket the login service did not sign", [&] { server.SetSessionTicketKey("not-its-key"); },
         [&] { server.SetSessionTicketKey(login->TicketKey()); }},
    };
    for (const auto& c : cases) {
        c.arrange();
        // The login happens during the start, so the case must be arranged before this.
        Restart();
        ExpectTheLoginFailurePanel(c.name);
        // Without the undo a later case could fail on the id left by the one before, and prove
        // nothing about its own.
        c.undo();
    }
    // The one user is from the good start at the top of the test.
    EXPECT_EQ(1, server.UserCount()) << "no refused login made a user";
}

// `make run`: the runner process starts its own stand-in and logs in against it; the second start of the
// same folder logs in with the kept secret.
TEST(RunnerLoginProcessTest, TheRunnerLogsInAgainstItsEmbeddedStandInWithASecretOnlyTheUserReads) {
    // Both runs get this folder; the secret the first one writes there is what makes the second a
    // returning player.
    TestSupport::TempDataFolder home;
    const auto first = RunnerTests::RunRunner(home.Path(), "--headless --frames 1");
    EXPECT_EQ(0, first.exitCode) << first.output;
    EXPECT_NE(std::string::npos, first.output.find("zib-runner: first session true")) << first.output;
    const std::string secrets = Platform::Files::Combine(
        Platform::Files::Combine(home.Path(), "zib-screw-puzzle"), SecretStore::FileName);
    ASSERT_TRUE(Platform::Files::Exists(secrets)) << first.output;
    namespace fs = std::filesystem;
    // An exact match, mode 0600: one more bit for group, others or execution fails it.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(secrets).permissions() & fs::perms::all);

    const auto second = RunnerTests::RunRunner(home.Path(), "--headless --frames 1");
    EXPECT_EQ(0, second.exitCode) << second.output;
    EXPECT_NE(std::string::npos, second.output.find("zib-runner: first session false")) << second.output;
    EXPECT_EQ(std::string::npos, second.output.find("failed with code")) << second.output;
    const std::string text = Platform::Files::ReadAllText(secrets);
    // Skips the first colon and the one character after it, then takes 64 characters: with the
    // colon at 10, those at 12 to 75. This relies on the secret being the file's first value with
    // a single character, such as a quote, before it.
    const std::string secret = text.substr(text.find(':') + 2, 64);
    EXPECT_EQ(std::string::npos, first.output.find(secret));
    EXPECT_EQ(std::string::npos, second.output.find(secret));
}
