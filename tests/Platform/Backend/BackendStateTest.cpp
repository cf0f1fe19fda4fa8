// What the backend stand-in keeps between runs: each test starts a new server over the same state folder,
// as a new run of the runner does.
#include "../Net/HttpFixture.h"

#include "Platform/Backend/AccountRoutes.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Storage/Files.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using Platform::WebRequest;
using Platform::Backend::BackendServer;
using Platform::Backend::BackendServerOptions;

// Keeps one temporary folder for the length of a test, so servers started one after another read
// and write the same State() folder. The token is shared too: StartServer replaces it, and Send
// signs each request with the latest one.
class BackendStateTest : public NetTests::HttpFixture {
protected:
    // Starts the server first and only then hands its CA bundle to HttpClient and issues a token,
    // so a test must come through here before it calls Send. The HttpClient settings are static,
    // so they hold for requests made after this, not just for this server.
    std::unique_ptr<BackendServer> StartServer() {
        auto server = std::make_unique<BackendServer>(
            BackendServerOptions{.certificateFolder = {}, .sessionTicketKey = {}, .stateFolder = State()});
        server->Start();
        Platform::HttpClient::SetCaBundle(server->CaBundlePath());
        Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
        token = server->IssueToken("player-1");
        return server;
    }

    std::string State() const { return folder.File("backend-state"); }

    // Builds every method except GET as a PUT, because that factory takes a body, and then lets
    // SetMethod rename it to PATCH or POST. A body passed along with GET is dropped.
    std::shared_ptr<WebRequest> Send(BackendServer& server, const std::string& method,
                                     const std::string& path, const std::string& body = {}) {
        auto request = method == "GET" ? WebRequest::Get(server.BaseUrl() + path)
                                       : WebRequest::Put(server.BaseUrl() + path, body);
        request->SetMethod(method);
        request->SetTimeout(10);
        request->SetRequestHeader("Authorization", "Bearer " + token);
        request->SetRequestHeader("Content-Type", "application/json");
        request->SetRequestHeader("sessionTicket", "ticket-of-the-test");
        return SendAndWait(request, 15);
    }

    // Masks with perms::all, which covers the nine read, write and execute bits. A set-group-ID
    // bit on the folder therefore does not disturb an exact comparison, while 0750 still differs
    // from the expected 0700.
    static std::filesystem::perms Mode(const std::string& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    }

    TestSupport::TempDataFolder folder;
    std::string token;
};

TEST_F(BackendStateTest, AProfileAClaimAndAConsumedGiftOutliveTheServerInAFolderOfTheUsersOwn) {
    {
        // The inner scope destroys the first server before the second one starts, so what the
        // second knows can only have come from the folder.
        auto first = StartServer();
        ASSERT_EQ(200, Send(*first, "PATCH", "/dev/info?userId=player-1", R"({"UserName":"Rosa","Avatar":3})")
                           ->responseCode());
        ASSERT_EQ(200, Send(*first, "POST", "/be/dm/claim/missions", R"({"dailyMissionSetId":"dm-normal-1"})")
                           ->responseCode());
        ASSERT_EQ(200, Send(*first, "POST", "/be/user/crm/consumed",
                            R"({"UserId":"player-1","CrmId":"crm-amendment-coins",)"
                            R"("BroadcastId":"amendment-coins-250"})")
                           ->responseCode());
        first->Stop();
    }
    using std::filesystem::perms;
    // Exact modes: 0700 for the folder and 0600 for each file, so one extra group or other bit
    // fails the test.
    EXPECT_EQ(perms::owner_all, Mode(State()));
    for (const char* file : {"accounts.json", "dailymissions.json", "crm.json"}) {
        const auto path = Platform::Files::Combine(State(), file);
        ASSERT_TRUE(Platform::Files::Exists(path)) << file;
        EXPECT_EQ(perms::owner_read | perms::owner_write, Mode(path)) << file;
    }

    auto second = StartServer();
    // Starts from an empty object, so the fields found below were put there by ApplyTo. The
    // fallbacks differ from the stored values: a lost Avatar reads as -1, not 3.
    nlohmann::json profile = nlohmann::json::object();
    second->Accounts().ApplyTo("player-1", profile);
    EXPECT_EQ("Rosa", profile.value("UserName", std::string()));
    EXPECT_EQ(3, profile.value("Avatar", -1));
    // The claimed rung stays collected, so it is not paid twice.
    const auto state = nlohmann::json::parse(Send(*second, "GET", "/be/dm/state")->text());
    // The claim named only the mission set. The entry expected to show it is the second mission of
    // the first active set.
    EXPECT_EQ(true, state["ActiveDailyMissionSets"][0]["Missions"][1]["Collected"]);
    EXPECT_EQ(409, Send(*second, "POST", "/be/dm/claim/missions", R"({"dailyMissionSetId":"dm-normal-1"})")
                       ->responseCode());
    // The consumed gift is gone from the list and cannot be consumed again.
    const auto list = nlohmann::json::parse(Send(*second, "GET", "/be/user/crm/v2?userVersion=1")->text());
    // An item without a BroadcastId passes here, and so does an empty list. The 409 below checks
    // separately that the server remembers the gift.
    for (const auto& item : list) {
        EXPECT_NE("amendment-coins-250", item.value("BroadcastId", std::string()));
    }
    EXPECT_EQ(
        409,
        Send(*second, "POST", "/be/user/crm/consumed",
             R"({"UserId":"player-1","CrmId":"crm-amendment-coins","BroadcastId":"amendment-coins-250"})")
            ->responseCode());
}

TEST_F(BackendStateTest, AStateFileThatDoesNotReadIsMovedAsideAndTheServerStartsAfresh) {
    // No server has run yet, so the test makes the folder itself. The broken file has to be in
    // place before StartServer.
    Platform::Files::CreateDirectory(State());
    Platform::Files::WriteAllText(Platform::Files::Combine(State(), "accounts.json"), "{ not json");
    auto server = StartServer();
    nlohmann::json profile = nlohmann::json::object();
    server->Accounts().ApplyTo("player-1", profile);
    // ApplyTo must add nothing for a player without a stored record, so the object stays empty.
    EXPECT_TRUE(profile.empty());
    EXPECT_TRUE(Platform::Files::Exists(Platform::Files::Combine(State(), "accounts.json.corrupt")));
}

TEST_F(BackendStateTest, TheCrmListsDatesComeAFewDaysAheadOfTheMomentItIsServed) {
    auto server = StartServer();
    const auto list = nlohmann::json::parse(Send(*server, "GET", "/be/user/crm/v2?userVersion=1")->text());
    ASSERT_TRUE(list.is_array());
    // Taken after the answer has arrived, so the window is measured from slightly later than the
    // moment of serving. An end date three days out lies 72 hours ahead, between the limits of 24
    // and 168.
    const auto now = Platform::DateTime::UtcNow();
    for (const auto& item : list) {
        SCOPED_TRACE(item.value("Id", std::string()));
        Platform::DateTime end;
        ASSERT_TRUE(Platform::DateTime::TryParseRoundtrip(item.value("EndDate", std::string()), end));
        EXPECT_GT(end, now.AddHours(24));
        EXPECT_LT(end, now.AddHours(24 * 7));
    }
}

} // namespace
