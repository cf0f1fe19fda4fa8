/*
 * Checks the local login service: accounts kept in a file, links from custom ids and e-mail
 * addresses to them, and signed session tickets. Each request takes a success and a failure
 * callback; Answer catches whichever comes, while the fixture runs frames until it has. The
 * service remembers who logged in last, so linking, adding a password and reading player info act
 * on that account and need a login first. Two services opened on the same folder one after the
 * other stand for two starts of the program.
 */
#include "Platform/Sdk/BackendLogin.h"
#include "Platform/Loop/SystemInfo.h"
#include "Platform/Storage/Files.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

using namespace Platform;

namespace {

// One answer of the service, caught as it arrives.
template <class Result>
struct Answer {
    // At most one of result and error is expected to be set. Tests check the one they need before
    // reading it, since both stay empty if the wait runs out.
    std::optional<Result> result;
    std::optional<BackendLoginError> error;
    // Stays -1 until an answer arrives, so it cannot be mistaken for a frame.
    int frame = -1;

    // The callback holds a pointer to this Answer, so the object has to stay in place until the
    // answer is in. That is why the helpers wait before they return it.
    BackendLogin::Success<Result> OnSuccess() {
        return [this](const Result& r) {
            result = r;
            frame = Time::frameCount();
        };
    }
    BackendLogin::Failure OnError() {
        return [this](const BackendLoginError& e) {
            error = e;
            frame = Time::frameCount();
        };
    }
    bool Arrived() const { return result || error; }
};

// The login and link helpers send a request, run frames until it is answered and hand back the
// filled Answer, so test bodies read as a sequence of steps.
class BackendLoginTest : public TestSupport::LoopFixture {
protected:
    void TearDown() override {
        // Undoes the machine id that a test may have set, which would otherwise change the device
        // ids seen by later tests.
        SystemInfo::Reset();
        LoopFixture::TearDown();
    }

    std::string Folder() const { return folder.File("service"); }

    template <class Result>
    void Wait(const Answer<Result>& answer) {
        // A failed ASSERT leaves this function alone and not the test, so callers still have to
        // check the answer they get.
        ASSERT_TRUE(RunUntil([&] { return answer.Arrived(); }, 10));
    }

    // Creates the account by default, unlike CustomIdLogin, because most tests use it to get their
    // first account.
    Answer<BackendLoginResult> DeviceLogin(LocalBackendLogin& service, const std::string& deviceId,
                                           bool create = true) {
        Answer<BackendLoginResult> answer;
        LoginWithAndroidDeviceIdRequest request;
        request.TitleId = service.TitleId();
        request.AndroidDeviceId = deviceId;
        request.CreateAccount = create;
        service.LoginWithAndroidDeviceID(request, answer.OnSuccess(), answer.OnError());
        Wait(answer);
        return answer;
    }

    // Does not create an account by default, so a missing link shows up as an error and not as a
    // fresh, empty account.
    Answer<BackendLoginResult> CustomIdLogin(LocalBackendLogin& service, const std::string& id,
                                             bool create = false) {
        Answer<BackendLoginResult> answer;
        LoginWithCustomIdRequest request;
        request.TitleId = service.TitleId();
        request.CustomId = id;
        request.CreateAccount = create;
        service.LoginWithCustomID(request, answer.OnSuccess(), answer.OnError());
        Wait(answer);
        return answer;
    }

    // Links the id to the account that logged in last on this service. The id moves away from
    // another account if force is set.
    Answer<BackendLogin::Empty> Link(LocalBackendLogin& service, const std::string& id, bool force = false) {
        Answer<BackendLogin::Empty> answer;
        service.LinkCustomID({id, force}, answer.OnSuccess(), answer.OnError());
        Wait(answer);
        return answer;
    }

    // Belongs to the fixture, so it outlives the services inside a test body and a second service
    // finds the files of the first.
    TestSupport::TempDataFolder folder;
};

} // namespace

TEST_F(BackendLoginTest, AnswersArriveOnTheMainThreadAFrameLaterNeverDuringTheCall) {
    LocalBackendLogin service(Folder());
    Answer<BackendLoginResult> answer;
    LoginWithAndroidDeviceIdRequest request{service.TitleId(), "model", "os", "device-1", true, {}};
    // Read before the request, so that the frame of the answer can be shown to be a later one.
    const int called = Time::frameCount();
    service.LoginWithAndroidDeviceID(request, answer.OnSuccess(), answer.OnError());
    EXPECT_FALSE(answer.Arrived()) << "an SDK never answers inside the call";
    Wait(answer);
    ASSERT_TRUE(answer.result);
    EXPECT_GT(answer.frame, called);
    EXPECT_TRUE(answer.result->NewlyCreated);
    EXPECT_EQ(16u, answer.result->PlayFabId.size());
    // The ticket leads back to the same player. EntityId in the login result and
    // TitlePlayerAccountId in the ticket's owner are the same id under two names.
    auto owner = service.AuthenticateSessionTicket(answer.result->SessionTicket);
    ASSERT_TRUE(owner);
    EXPECT_EQ(answer.result->PlayFabId, owner->PlayFabId);
    EXPECT_EQ(answer.result->EntityId, owner->TitlePlayerAccountId);
}

TEST_F(BackendLoginTest, ADeviceKeepsItsAccountAcrossProcessStartsAndACustomIdFindsItOnceLinked) {
    // Kept outside the block, because the first service and its answers are gone when the second
    // one is compared with it.
    std::string player;
    {
        LocalBackendLogin first(Folder());
        auto login = DeviceLogin(first, "device-1");
        ASSERT_TRUE(login.result);
        player = login.result->PlayFabId;
        EXPECT_FALSE(Link(first, "backend-user-1").error);
        EXPECT_FALSE(Link(first, "backend-user-1").error) << "linking the id it has again is fine";
    }
    // A new process: the accounts come from the file, tickets of the old one are gone.
    LocalBackendLogin second(Folder());
    EXPECT_EQ(1, second.AccountCount());
    auto again = DeviceLogin(second, "device-1");
    ASSERT_TRUE(again.result);
    EXPECT_EQ(player, again.result->PlayFabId);
    EXPECT_FALSE(again.result->NewlyCreated);
    auto byCustomId = CustomIdLogin(second, "backend-user-1");
    ASSERT_TRUE(byCustomId.result);
    EXPECT_EQ(player, byCustomId.result->PlayFabId);
    // Still one account: both logins found the old one and neither made another.
    EXPECT_EQ(1, second.AccountCount());
}

TEST_F(BackendLoginTest, LoginsThatFindNoAccountFailWithoutCreatingOne) {
    LocalBackendLogin service(Folder());
    struct Case {
        const char* name;
        // Wrapped in a function so that each login runs in the loop below, next to the checks of
        // its own answer.
        std::function<Answer<BackendLoginResult>()> login;
        int error;
    };
    const Case cases[] = {
        {"unknown custom id", [&] { return CustomIdLogin(service, "nobody"); },
         BackendLoginErrors::AccountNotFound},
        {"unknown device, no creating", [&] { return DeviceLogin(service, "device-x", false); },
         BackendLoginErrors::AccountNotFound},
        {"empty custom id", [&] { return CustomIdLogin(service, "", true); },
         BackendLoginErrors::InvalidParams},
        {"another title",
         [&] {
             Answer<BackendLoginResult> answer;
             // Sent by hand because the helper fills in the service's own title. Creating is
             // allowed here, so the refusal has to come before an account is made.
             service.LoginWithCustomID({"OTHER", "id", true, {}}, answer.OnSuccess(), answer.OnError());
             Wait(answer);
             return answer;
         },
         BackendLoginErrors::InvalidTitleId},
    };
    for (const auto& c : cases) {
        auto answer = c.login();
        ASSERT_TRUE(answer.error) << c.name;
        EXPECT_EQ(c.error, answer.error->Error) << c.name;
        EXPECT_FALSE(answer.error->GenerateErrorReport().empty()) << c.name;
    }
    EXPECT_EQ(0, service.AccountCount());
    // The accounts file appears with the first account; failed logins must not leave one behind.
    EXPECT_FALSE(Files::Exists(service.AccountsPath()));
}

TEST_F(BackendLoginTest, EMailLoginNeedsTheAddedPasswordAndTheFileKeepsOnlyItsHash) {
    LocalBackendLogin service(Folder());
    // The password is added to the account that is logged in, so a device login has to come first.
    ASSERT_TRUE(DeviceLogin(service, "device-1").result);
    Answer<BackendLogin::Empty> added;
    service.AddUsernamePassword({"player", "Ann@Example.com", "secret-pass"}, added.OnSuccess(),
                                added.OnError());
    Wait(added);
    ASSERT_FALSE(added.error) << added.error->ErrorMessage;
    // Searches the raw text of the file, so the password would be found under whatever field it
    // was stored.
    EXPECT_EQ(std::string::npos, Files::ReadAllText(service.AccountsPath()).find("secret-pass"));

    struct Case {
        const char* email;
        const char* password;
        bool succeeds;
    };
    // The address was added with capitals and is found in lower case. A wrong password and an
    // unknown address give the same error, so the answer does not tell which of the two was wrong.
    for (const Case& c :
         {Case{"ann@example.com", "secret-pass", true}, Case{"ann@example.com", "wrong", false},
          Case{"bob@example.com", "secret-pass", false}}) {
        Answer<BackendLoginResult> answer;
        service.LoginWithEmailAddress({service.TitleId(), c.email, c.password, {}}, answer.OnSuccess(),
                                      answer.OnError());
        Wait(answer);
        EXPECT_EQ(c.succeeds, answer.result.has_value()) << c.email << " / " << c.password;
        if (!c.succeeds) {
            ASSERT_TRUE(answer.error);
            EXPECT_EQ(BackendLoginErrors::InvalidEmailOrPassword, answer.error->Error);
        }
    }
    // The calls name the address, never the password.
    for (const auto& call : service.Calls()) {
        EXPECT_EQ(std::string::npos, call.Detail.find("secret")) << call.Detail;
    }
}

TEST_F(BackendLoginTest, AccountCallsNeedALoginAndForgettingTheCredentialsEndsIt) {
    LocalBackendLogin service(Folder());
    // Nobody has logged in on this service yet, so there is no account to link to.
    auto withoutLogin = Link(service, "id-1");
    ASSERT_TRUE(withoutLogin.error);
    EXPECT_EQ(BackendLoginErrors::NotAuthenticated, withoutLogin.error->Error);

    auto login = DeviceLogin(service, "device-1");
    ASSERT_TRUE(login.result);
    Answer<GetPlayerCombinedInfoResult> info;
    service.GetPlayerCombinedInfo({true}, info.OnSuccess(), info.OnError());
    Wait(info);
    // AccountInfo is optional inside the result, so both are checked before it is read.
    ASSERT_TRUE(info.result && info.result->AccountInfo);
    EXPECT_EQ(login.result->EntityId, info.result->AccountInfo->TitlePlayerAccountId);

    // Forgetting drops the login on the client's side and leaves the ticket valid. ExpireSessions
    // ends it at the service, and after that the same ticket names no owner.
    service.ForgetAllCredentials();
    EXPECT_FALSE(service.IsClientLoggedIn());
    Answer<GetPlayerCombinedInfoResult> after;
    service.GetPlayerCombinedInfo({true}, after.OnSuccess(), after.OnError());
    Wait(after);
    ASSERT_TRUE(after.error);
    EXPECT_EQ(BackendLoginErrors::NotAuthenticated, after.error->Error);
    EXPECT_TRUE(service.AuthenticateSessionTicket(login.result->SessionTicket))
        << "the session itself lives on at the service";
    service.ExpireSessions();
    EXPECT_FALSE(service.AuthenticateSessionTicket(login.result->SessionTicket));
}

TEST_F(BackendLoginTest, ACustomIdOfAnotherAccountIsNotTakenWithoutForce) {
    LocalBackendLogin service(Folder());
    ASSERT_TRUE(DeviceLogin(service, "device-1").result);
    ASSERT_FALSE(Link(service, "shared-id").error);
    // This login replaces the first one, so the next Link speaks for the second account.
    auto second = DeviceLogin(service, "device-2");
    ASSERT_TRUE(second.result);
    auto refused = Link(service, "shared-id");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(BackendLoginErrors::LinkedIdAlreadyClaimed, refused.error->Error);
    // With force the link moves: the custom id now opens the second account and no longer the
    // first.
    ASSERT_FALSE(Link(service, "shared-id", true).error);
    auto now = CustomIdLogin(service, "shared-id");
    ASSERT_TRUE(now.result);
    EXPECT_EQ(second.result->PlayFabId, now.result->PlayFabId);
}

TEST_F(BackendLoginTest, ScriptedFailuresComeOncePerCallAndTheCallsAreRecorded) {
    LocalBackendLogin service(Folder());
    // The failure is tied to one operation and used up by its next call.
    service.FailNext(
        BackendLoginOperation::LoginWithAndroidDeviceID,
        {BackendLoginErrors::ServiceUnavailable, "ServiceUnavailable", "Down for maintenance", {}});
    auto failed = DeviceLogin(service, "device-1");
    ASSERT_TRUE(failed.error);
    // The report puts the path of the operation in front of the message, though the scripted error
    // gave the message alone.
    EXPECT_EQ("/Client/LoginWithAndroidDeviceID: Down for maintenance", failed.error->GenerateErrorReport());
    EXPECT_TRUE(DeviceLogin(service, "device-1").result) << "the next call is answered normally";
    // The scripted failure counts as a call too, so the record holds both attempts.
    ASSERT_EQ(2, service.CallCount(BackendLoginOperation::LoginWithAndroidDeviceID));
    EXPECT_EQ("device-1", service.Calls()[0].Detail);
    EXPECT_TRUE(service.Calls()[0].CreateAccount);
}

TEST_F(BackendLoginTest, AnUnreadableAccountsFileIsMovedAsideNotOverwritten) {
    // The damaged file has to be in place before the service is constructed, because that is when
    // the accounts are read.
    Files::CreateDirectory(Folder());
    const std::string path = Files::Combine(Folder(), LocalBackendLogin::AccountsFileName);
    Files::WriteAllText(path, "{\"Accounts\": [ broken");
    LocalBackendLogin service(Folder());
    EXPECT_EQ(0, service.AccountCount());
    EXPECT_TRUE(Log().Contains(LogType::Error, "accounts file could not be read")) << Log().Dump();
    EXPECT_EQ("{\"Accounts\": [ broken", Files::ReadAllText(path + ".corrupt"));
    // This login saves a new accounts file. The copy put aside must still hold the old text
    // afterwards, or the user's data would be lost at the first save.
    ASSERT_TRUE(DeviceLogin(service, "device-1").result);
    EXPECT_EQ("{\"Accounts\": [ broken", Files::ReadAllText(path + ".corrupt"));
}

// Unlike the test before, a service has saved here, so a backup exists. The link was the last
// change made, and it is found again, so the backup must not lag one save behind.
TEST_F(BackendLoginTest, ADamagedAccountsFileIsReadFromTheBackupWithItsLinks) {
    std::string player;
    {
        LocalBackendLogin first(Folder());
        auto login = DeviceLogin(first, "device-1");
        ASSERT_TRUE(login.result);
        player = login.result->PlayFabId;
        ASSERT_FALSE(Link(first, "backend-user-1").error);
    }
    const std::string path = Files::Combine(Folder(), LocalBackendLogin::AccountsFileName);
    Files::WriteAllText(path, "{\"Accounts\": [ broken");
    LocalBackendLogin second(Folder());
    EXPECT_EQ(1, second.AccountCount());
    // The remembered id of the next start still finds its account.
    auto byCustomId = CustomIdLogin(second, "backend-user-1");
    ASSERT_TRUE(byCustomId.result);
    EXPECT_EQ(player, byCustomId.result->PlayFabId);
    // The damaged text is put aside even when the backup could be read.
    EXPECT_EQ("{\"Accounts\": [ broken", Files::ReadAllText(path + ".corrupt"));
}

TEST_F(BackendLoginTest, TheAccountsAreTheUsersAlone) {
    namespace fs = std::filesystem;
    // A folder left open by an earlier version is closed too.
    fs::create_directories(Folder());
    // Set explicitly, since the mode of a newly created folder depends on the umask of the
    // process.
    fs::permissions(Folder(), fs::perms(0755));
    {
        LocalBackendLogin service(Folder());
        ASSERT_TRUE(DeviceLogin(service, "device-1").result);
    }
    // The mask keeps the nine read, write and execute bits and drops set-id and sticky bits, which
    // would upset the comparison.
    const auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
    EXPECT_EQ(fs::perms(0700), mode(Folder()));
    EXPECT_EQ(fs::perms(0600), mode(Files::Combine(Folder(), LocalBackendLogin::AccountsFileName)));
    // Covers the other files the service leaves in the folder, not just the accounts file.
    for (const auto& file : Files::GetFiles(Folder())) {
        EXPECT_EQ(fs::perms(0600), mode(file)) << file;
    }
}

TEST_F(BackendLoginTest, TheDefaultFolderLiesBesideThePersistentDataFolder) {
    // The suffix makes a sibling folder: /data/app gives /data/app-login-service. The two paths
    // share a prefix, so a check by plain text prefix would wrongly call it inside.
    EXPECT_EQ(Files::persistentDataPath() + "-login-service", LocalBackendLogin::DefaultFolder());
    EXPECT_FALSE(Files::IsInside(Files::persistentDataPath(), LocalBackendLogin::DefaultFolder()));
}

TEST_F(BackendLoginTest, TheDeviceIdsAreStableHexAndFollowTheMachine) {
    SystemInfo::SetMachineIdForTests("machine-a");
    // Copies, so the ids of the first machine can be compared after the machine id has changed.
    const std::string android = SystemInfo::androidId();
    const std::string unique = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(16u, android.size());
    EXPECT_EQ(32u, unique.size());
    EXPECT_EQ(std::string::npos, android.find_first_not_of("0123456789abcdef"));
    EXPECT_EQ(std::string::npos, unique.find_first_not_of("0123456789abcdef"));
    EXPECT_EQ(android, SystemInfo::androidId());
    SystemInfo::SetMachineIdForTests("machine-b");
    EXPECT_NE(android, SystemInfo::androidId());
    EXPECT_NE(unique, SystemInfo::deviceUniqueIdentifier());
    // The id must not show the machine's own name in readable form.
    EXPECT_EQ(std::string::npos, android.find("machine"));
}

TEST_F(BackendLoginTest, TicketsAreSignedWithTheKeySoTheyVerifyWithoutTheService) {
    std::string ticket;
    std::string player;
    std::string entity;
    {
        // The key is given here, so that the check below can use it without asking the service.
        LocalBackendLogin service(Folder(), LocalBackendLogin::DefaultTitleId, "the-shared-key");
        EXPECT_EQ("the-shared-key", service.TicketKey());
        auto login = DeviceLogin(service, "device-1");
        ASSERT_TRUE(login.result);
        ticket = login.result->SessionTicket;
        player = login.result->PlayFabId;
        entity = login.result->EntityId;
    }
    // The service is gone: the key alone tells whose the ticket is.
    const auto now = std::chrono::system_clock::now();
    // Needs the key, the ticket and a time, and no accounts file. The time is passed in, so expiry
    // can be tested without waiting.
    auto owner = BackendLogin::VerifySessionTicket("the-shared-key", ticket, now);
    ASSERT_TRUE(owner);
    EXPECT_EQ(player, owner->PlayFabId);
    EXPECT_EQ(entity, owner->TitlePlayerAccountId);

    std::string flipped = ticket;
    // Picks a character that differs from the last one whatever it was: 0 becomes 1, anything else
    // becomes 0.
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string key;
        std::string ticket;
        std::chrono::system_clock::time_point at;
    };
    // The ticket starts with the player id, so cutting player.size() characters and putting
    // another id of the same length there leaves a well-formed ticket whose signature no longer
    // fits. The time was read after the ticket was made, so adding the whole lifetime lands at or
    // past its end.
    const Case refused[] = {
        {"another key", "another-key", ticket, now},
        {"no key", "", ticket, now},
        {"another player put in", "the-shared-key", "0000000000000000" + ticket.substr(player.size()), now},
        {"a changed signature", "the-shared-key", flipped, now},
        {"cut short", "the-shared-key", ticket.substr(0, ticket.size() - 2), now},
        {"after its lifetime", "the-shared-key", ticket, now + LocalBackendLogin::TicketLifetime},
        {"not a ticket", "the-shared-key", "made-up", now},
        {"empty", "the-shared-key", "", now},
        {"extra parts", "the-shared-key", "a." + ticket, now},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(BackendLogin::VerifySessionTicket(c.key, c.ticket, c.at)) << c.name;
    }
}

TEST_F(BackendLoginTest, EachServiceWithoutAGivenKeyMakesARandomOne) {
    LocalBackendLogin first(Folder());
    // A folder of its own, so the two services share neither accounts nor key.
    LocalBackendLogin second(folder.File("other"));
    EXPECT_GE(first.TicketKey().size(), 32u);
    EXPECT_NE(first.TicketKey(), second.TicketKey());
    auto login = DeviceLogin(first, "device-1");
    ASSERT_TRUE(login.result);
    // A ticket holds under the key that signed it, so the second service does not accept one from
    // the first.
    EXPECT_FALSE(second.AuthenticateSessionTicket(login.result->SessionTicket));
}
