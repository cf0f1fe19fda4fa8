#include "../Net/HttpFixture.h"

#include "Platform/Backend/BackendServer.h"
#include "Platform/Sdk/BackendLogin.h"
#include "Support/TempDataFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using Platform::HttpClient;
using Platform::WebRequest;
using Platform::WebRequestResult;
using Platform::Backend::BackendRoutes;
using Platform::Backend::BackendServer;

namespace {

// The stand-in with a local login service whose tickets it verifies with their shared key, as the runner
// wires them.
class BackendAuthenticationTest : public NetTests::HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        backend.SetSessionTicketKey(login.TicketKey());
        backend.Start();
        HttpClient::SetCaBundle(backend.CaBundlePath());
        HttpClient::SetTrustedHosts({"127.0.0.1"});
    }

    // A device login at the service: its ticket and player id.
    Platform::BackendLoginResult DeviceLogin(const std::string& deviceId) {
        // Stays empty until the service's callback fills it while RunUntil turns the loop, so a
        // login that never answers can be told from one that answered with empty fields.
        std::optional<Platform::BackendLoginResult> result;
        login.LoginWithAndroidDeviceID({login.TitleId(), "model", "os", deviceId, true, {}},
                                       [&](const Platform::BackendLoginResult& r) { result = r; }, {});
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. After a timeout the caller gets a default result with the failure
        // already recorded.
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }, 10));
        return result.value_or(Platform::BackendLoginResult{});
    }

    // Posts the body exactly as given, so that broken JSON can be sent too. The request's own
    // limit of 10 seconds lies below the 15 seconds of waiting, which lets a stalled request end
    // by its own timeout first.
    std::shared_ptr<WebRequest> PostAuth(const std::string& body) {
        auto request = std::make_shared<WebRequest>(backend.BaseUrl() + "/be/auth", "POST");
        request->SetRawBody(body, "application/json");
        request->SetTimeout(10);
        return SendAndWait(request, 15);
    }

    // A missing value is sent as JSON null, while an empty string is sent as "". The refusal cases
    // use both forms, so the two must stay distinct here.
    static std::string Body(const std::optional<std::string>& ticket,
                            const std::optional<std::string>& player,
                            const std::optional<std::string>& userId = std::nullopt) {
        nlohmann::json body{{"DeviceId", "d"}, {"AppVersion", "1.0.0"}};
        body["UserId"] = userId ? nlohmann::json(*userId) : nlohmann::json();
        body["PlayfabToken"] = ticket ? nlohmann::json(*ticket) : nlohmann::json();
        body["PlayfabId"] = player ? nlohmann::json(*player) : nlohmann::json();
        return body.dump();
    }

    // The ticket with its player id replaced, the signature kept.
    static std::string Forged(const Platform::BackendLoginResult& session, const std::string& player) {
        // Relies on the ticket beginning with the player id. With id "AB" and ticket "AB-xyz", the
        // player "CD" gives "CD-xyz". An id longer than the ticket would make substr throw.
        return player + session.SessionTicket.substr(session.PlayFabId.size());
    }

    // A live ticket of a login service with its own key.
    std::string OtherKeysTicket() {
        // Works in a folder of its own, apart from the fixture's "service", so that it does not
        // share that service's key. The service lives only for this call; the ticket is copied out
        // before it goes.
        Platform::LocalBackendLogin service(folder.File("other-service"));
        std::optional<std::string> ticket;
        service.LoginWithAndroidDeviceID(
            {service.TitleId(), "model", "os", "device-1", true, {}},
            [&](const Platform::BackendLoginResult& r) { ticket = r.SessionTicket; }, {});
        EXPECT_TRUE(RunUntil([&] { return ticket.has_value(); }, 10));
        return ticket.value_or(std::string());
    }

    // Declared before the login service because members are built in this order and the service's
    // path comes from the folder. Destruction runs the other way, so the folder outlives the
    // service that uses it.
    TestSupport::TempDataFolder folder;
    Platform::LocalBackendLogin login{folder.File("service")};
    BackendServer backend;
};

} // namespace

TEST_F(BackendAuthenticationTest, ALiveTicketGetsATokenTheAccountsStableUserIdASessionAndAProfile) {
    const auto session = DeviceLogin("device-1");
    auto answer = PostAuth(Body(session.SessionTicket, session.PlayFabId));
    ASSERT_EQ(200, answer->responseCode()) << answer->text();
    const auto json = nlohmann::json::parse(answer->text());
    const std::string userId = json.at("userId").get<std::string>();
    // The user id is 24 lower-case hexadecimal digits. The search below finds the first character
    // outside that set, and npos means there is none.
    EXPECT_EQ(24u, userId.size());
    EXPECT_EQ(std::string::npos, userId.find_first_not_of("0123456789abcdef"));
    // The id can be computed from the player id alone, which is why it stays the same from one
    // login to the next.
    EXPECT_EQ(BackendServer::BackendUserIdFor(session.PlayFabId), userId);
    EXPECT_FALSE(json.at("sessionId").get<std::string>().empty());
    const auto& profile = json.at("userInfo");
    EXPECT_TRUE(profile.at("AppStartupChecklist").is_object());
    EXPECT_TRUE(profile.at("xp").is_object());
    EXPECT_EQ(1, backend.RequestCount(BackendRoutes::Authentication));

    // The token is a real bearer token of that user on a protected route.
    backend.SetRoutePublic(BackendRoutes::AppSettings, false);
    // The settings route has just been made private, so a 200 here shows that the token was
    // accepted and not merely ignored.
    auto settings = WebRequest::Get(backend.BaseUrl() + "/be/appsetting/Android?grouped=true");
    settings->SetRequestHeader("Authorization", "Bearer " + json.at("jwt").get<std::string>());
    ASSERT_EQ(200, SendAndWait(settings)->responseCode());
    EXPECT_EQ(std::optional<std::string>(userId), backend.LastUserId(BackendRoutes::AppSettings));

    // A second login of the account (a later start) is the same backend user, with a new session.
    const auto later = DeviceLogin("device-1");
    // The same device id leads back to the same account. The user id must therefore repeat, while
    // the session id and the token must be new for this login.
    const auto second = nlohmann::json::parse(PostAuth(Body(later.SessionTicket, later.PlayFabId))->text());
    EXPECT_EQ(userId, second.at("userId").get<std::string>());
    EXPECT_NE(json.at("sessionId"), second.at("sessionId"));
    EXPECT_NE(json.at("jwt"), second.at("jwt"));
    EXPECT_EQ(1, backend.UserCount()) << "the user was made at the first login only";
}

TEST_F(BackendAuthenticationTest, TheProfileIsTheFixturesWithItsChecklistAndStaysTheUsers) {
    const auto session = DeviceLogin("device-1");
    const auto json = nlohmann::json::parse(PostAuth(Body(session.SessionTicket, session.PlayFabId))->text());
    const auto& profile = json.at("userInfo");
    // The visible names come from the first eight digits of the user id. An id starting "0a1b2c3d"
    // gives "Player0A1B2C3D" and "ZIB-0A1B2C3D".
    const std::string tag = json.at("userId").get<std::string>().substr(0, 8);
    std::string upper = tag;
    for (char& c : upper) {
        // Going through unsigned char keeps toupper defined, since it must not be given a negative
        // value other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ("Player" + upper, profile.at("UserName"));
    EXPECT_EQ("ZIB-" + upper, profile.at("PublicId"));
    const auto& checklist = profile.at("AppStartupChecklist");
    // The keys must match the answer letter for letter, as at() throws when a key is missing.
    EXPECT_EQ(0, checklist.at("CurrrentStatus")) << "a new user";
    EXPECT_EQ(false, checklist.at("HasFinishedFTUE"));
    EXPECT_EQ(0, checklist.at("LastComletedFTUECategory"));
    EXPECT_EQ(1, profile.at("xp").at("ExperienceLevel"));

    const auto other = DeviceLogin("device-2");
    const auto second = nlohmann::json::parse(PostAuth(Body(other.SessionTicket, other.PlayFabId))->text());
    EXPECT_NE(profile.at("PublicId"), second.at("userInfo").at("PublicId"));
    EXPECT_EQ(2, backend.UserCount());
}

TEST_F(BackendAuthenticationTest, TheUserIsTheTicketsWhateverUserIdTheBodyNames) {
    const auto first = DeviceLogin("device-1");
    const auto firstUser = nlohmann::json::parse(PostAuth(Body(first.SessionTicket, first.PlayFabId))->text())
                               .at("userId")
                               .get<std::string>();
    const auto other = DeviceLogin("device-2");
    // The ticket and player id are the second account's, but the body's UserId names the first
    // user. The answer must follow the ticket, or one player could enter as another by naming that
    // id.
    auto answer = PostAuth(Body(other.SessionTicket, other.PlayFabId, firstUser));
    ASSERT_EQ(200, answer->responseCode());
    EXPECT_EQ(BackendServer::BackendUserIdFor(other.PlayFabId),
              nlohmann::json::parse(answer->text()).at("userId"));
}

TEST_F(BackendAuthenticationTest, WhatIsNotALiveTicketOfTheNamedPlayerIsRefused) {
    const auto session = DeviceLogin("device-1");
    const auto other = DeviceLogin("device-2");
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // A 400 means that no usable ticket text could be read from the body; a 401 means that there
    // was a ticket but it did not prove the named player. The row with the number 5 as player id
    // holds a genuine ticket and is still refused, so a wrongly typed id does not count as one
    // left out.
    const Case cases[] = {
        {"not JSON", "{ broken", 400},
        {"a JSON list", "[]", 400},
        {"no ticket", Body(std::nullopt, session.PlayFabId), 400},
        {"an empty ticket", Body(std::string(), session.PlayFabId), 400},
        {"an unknown ticket", Body(std::string("made-up"), session.PlayFabId), 401},
        {"another player's ticket", Body(other.SessionTicket, session.PlayFabId), 401},
        {"a player id that is not text",
         R"({"PlayfabToken":")" + session.SessionTicket + R"(","PlayfabId":5})", 401},
        {"a ticket made over for another player", Body(Forged(session, other.PlayFabId), other.PlayFabId),
         401},
        {"a ticket signed with another key", Body(OtherKeysTicket(), std::nullopt), 401},
        {"a ticket that is not text", R"({"PlayfabToken":17})", 400},
    };
    for (const auto& c : cases) {
        auto answer = PostAuth(c.body);
        EXPECT_EQ(c.status, answer->responseCode()) << c.name;
        // The word must not occur anywhere in the answer, so even an error text that mentions the
        // token field would fail this.
        EXPECT_EQ(std::string::npos, answer->text().find("jwt")) << c.name;
    }
}

TEST_F(BackendAuthenticationTest, WithoutAKeyEveryLoginIsRefused) {
    const auto session = DeviceLogin("device-1");
    // The key is emptied after the login, so the ticket itself is genuine and only the backend's
    // lack of a key can cause the refusal.
    backend.SetSessionTicketKey({});
    EXPECT_EQ(401, PostAuth(Body(session.SessionTicket, session.PlayFabId))->responseCode());
}

TEST_F(BackendAuthenticationTest, TheTestHooksShapeTheAnswer) {
    const auto session = DeviceLogin("device-1");
    const std::string body = Body(session.SessionTicket, session.PlayFabId);
    backend.ForceStatus(BackendRoutes::Authentication, 503);
    EXPECT_EQ(503, PostAuth(body)->responseCode());
    // Status 0 lifts the forced status. It has to go before the garbage hook is tried, which
    // expects a 200.
    backend.ForceStatus(BackendRoutes::Authentication, 0);
    backend.ForceGarbage(BackendRoutes::Authentication, true);
    auto garbage = PostAuth(body);
    EXPECT_EQ(200, garbage->responseCode());
    EXPECT_FALSE(nlohmann::json::accept(garbage->text()));
    backend.ResetHooks();
    // The scripted text is compared as a string, so it must come back unchanged, null user id
    // included. It replaces the answer but not the ticket check, as the next request shows.
    backend.SetAuthenticationResponse(R"({"jwt":"t","userId":null})");
    EXPECT_EQ(R"({"jwt":"t","userId":null})", PostAuth(body)->text());
    EXPECT_EQ(401, PostAuth(Body(std::string("made-up"), std::nullopt))->responseCode())
        << "the scripted answer still needs a live ticket";
    backend.ResetHooks();
    EXPECT_TRUE(nlohmann::json::parse(PostAuth(body)->text()).contains("userInfo"));

    // The "Date" header of the test's choice.
    const auto chosen = std::chrono::system_clock::time_point(std::chrono::seconds(1798761600));
    backend.SetServerTime(chosen);
    EXPECT_EQ("Fri, 01 Jan 2027 00:00:00 GMT", PostAuth(body)->GetResponseHeader("Date"));
    backend.ResetHooks();

    // Never answering: held until released.
    backend.ForceNeverAnswer(BackendRoutes::Authentication, true);
    // The count is read before sending, so the wait below ends on this request's arrival and not
    // on an earlier one.
    const int before = backend.RequestCount(BackendRoutes::Authentication);
    auto request = std::make_shared<WebRequest>(backend.BaseUrl() + "/be/auth", "POST");
    request->SetRawBody(body, "application/json");
    // Sent without SendAndWait, which would wait for an answer that is being held. The test needs
    // the request to be on the server and still open.
    request->SendWebRequest();
    ASSERT_TRUE(Pump([&] { return backend.RequestCount(BackendRoutes::Authentication) > before; }));
    EXPECT_FALSE(request->isDone());
    backend.ReleaseHeldRequests();
    ASSERT_TRUE(WaitDone(*request));
    // A released request is not answered as a login: it ends with 503.
    EXPECT_EQ(503, request->responseCode());
}
