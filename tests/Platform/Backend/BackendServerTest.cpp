#include "../Net/HttpFixture.h"

#include "Platform/Backend/BackendServer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Platform::HttpClient;
using Platform::WebRequest;
using Platform::WebRequestResult;
using Platform::Backend::BackendRoutes;
using Platform::Backend::BackendServer;

namespace {

// "Sun, 06 Nov 1994 08:49:37 GMT": A upper-case letter, a lower-case one, 0 a digit, the rest as is.
bool IsRfc1123(const std::string& text) {
    // The pattern stands for 29 characters. Only 'A', 'a' and '0' are placeholders, so the letters
    // of "GMT" have to match as they are.
    const std::string shape = "Aaa, 00 Aaa 0000 00:00:00 GMT";
    if (text.size() != shape.size()) {
        return false;
    }
    for (size_t i = 0; i < shape.size(); ++i) {
        char c = text[i];
        // At index 5 of "Sun, 06 Nov 1994 08:49:37 GMT" the pattern has '0' and the text has '0',
        // a digit, so it fits. At index 3 both must be a comma. The ranges are compared directly,
        // so the result does not depend on the locale.
        bool fits = shape[i] == 'A'   ? (c >= 'A' && c <= 'Z')
                    : shape[i] == 'a' ? (c >= 'a' && c <= 'z')
                    : shape[i] == '0' ? (c >= '0' && c <= '9')
                                      : c == shape[i];
        if (!fits) {
            return false;
        }
    }
    // The day name starts at index 0 and the month at index 8. The loop has already made sure that
    // each is one upper-case letter and two lower-case ones, so a piece across two names, such as
    // "on ", cannot be found by accident.
    const std::string days = "Mon Tue Wed Thu Fri Sat Sun";
    const std::string months = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec";
    return days.find(text.substr(0, 3)) != std::string::npos &&
           months.find(text.substr(8, 3)) != std::string::npos;
}

class BackendServerTest : public NetTests::HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        backend.Start();
        HttpClient::SetCaBundle(backend.CaBundlePath());
        HttpClient::SetTrustedHosts({"127.0.0.1"});
    }

    // An empty query leaves out the question mark too. The colons in the default are already
    // percent-encoded, because the text goes into the URL as it is.
    std::string SettingsUrl(
        const std::string& platform = "Android",
        const std::string& query = "grouped=true&lastchecked=2024-01-01T00%3A00%3A00Z&userVersion=1.4.0") {
        return backend.BaseUrl() + "/be/appsetting/" + platform + (query.empty() ? "" : "?" + query);
    }

    // An empty token sends no Authorization header at all. The wait lasts five seconds longer than
    // the request's timeout, so a test of the timeout sees the client's own error and not the end
    // of the waiting.
    std::shared_ptr<WebRequest> GetSettings(const std::string& url, const std::string& token = {},
                                            int timeout = 10) {
        auto request = WebRequest::Get(url);
        request->SetTimeout(timeout);
        if (!token.empty()) {
            request->SetRequestHeader("Authorization", "Bearer " + token);
        }
        return SendAndWait(request, timeout + 5);
    }

    BackendServer backend;
};

TEST_F(BackendServerTest, ServesTheAppSettingsFixtureOverTls) {
    EXPECT_EQ(backend.BaseUrl(), "https://127.0.0.1:" + std::to_string(backend.Port()));
    auto request = GetSettings(SettingsUrl());
    ASSERT_EQ(request->result(), WebRequestResult::Success) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->GetResponseHeader("Content-Type"), "application/json");
    // Asked for in lower case here and as "Date" in other tests, so the lookup must not depend on
    // the case of a header's name.
    EXPECT_TRUE(IsRfc1123(request->GetResponseHeader("date"))) << request->GetResponseHeader("date");
    EXPECT_EQ(request->text(), Platform::PackagedAssets::ReadAllText("backend/appsettings.json"));

    // The fixture has the shape the game reads: categories of keys whose values are all strings.
    auto categories = nlohmann::json::parse(request->text());
    ASSERT_TRUE(categories.is_array());
    ASSERT_GE(categories.size(), 2u);
    for (const auto& category : categories) {
        ASSERT_TRUE(category.at("CategoryName").is_string());
        ASSERT_FALSE(category.at("AppSettings").empty());
        for (const auto& setting : category.at("AppSettings")) {
            EXPECT_TRUE(setting.at("Key").is_string());
            EXPECT_TRUE(setting.at("Value").is_string());
            EXPECT_TRUE(setting.at("LastUpdated").is_string());
        }
    }
    EXPECT_EQ(backend.RequestCount(BackendRoutes::AppSettings), 1);
    // The server records the query as it was sent, with %3A not turned back into a colon.
    EXPECT_EQ(backend.LastQueryString(BackendRoutes::AppSettings),
              "grouped=true&lastchecked=2024-01-01T00%3A00%3A00Z&userVersion=1.4.0");
}

TEST_F(BackendServerTest, TestHooksShapeTheAnswer) {
    const std::string body =
        R"([{"CategoryName":"Test","AppSettings":[{"Key":"K","Value":"V","LastUpdated":"x"}]}])";
    // Replaces the fixture's settings with a body of the test's own, which must come back
    // unchanged.
    backend.SetAppSettingsResponse(body);
    EXPECT_EQ(GetSettings(SettingsUrl())->text(), body);

    // A forced error is still a full answer, with a body and a Date header. The client reports it
    // as a protocol error, apart from a connection that failed.
    backend.ForceStatus(BackendRoutes::AppSettings, 500);
    auto failed = GetSettings(SettingsUrl());
    EXPECT_EQ(failed->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(failed->responseCode(), 500);
    EXPECT_FALSE(failed->text().empty());
    EXPECT_FALSE(failed->GetResponseHeader("Date").empty());
    backend.ForceStatus(BackendRoutes::AppSettings, 0);

    // The forced status had to be lifted first, since this case needs a 200 whose body is not
    // JSON: a transfer that succeeds with content that cannot be parsed.
    backend.ForceGarbage(BackendRoutes::AppSettings, true);
    auto garbage = GetSettings(SettingsUrl());
    EXPECT_EQ(garbage->result(), WebRequestResult::Success);
    EXPECT_EQ(garbage->responseCode(), 200);
    EXPECT_FALSE(nlohmann::json::accept(garbage->text()));

    // Resetting also clears the request counts, so the one request that follows is counted as the
    // first.
    backend.ResetHooks();
    EXPECT_EQ(backend.RequestCount(BackendRoutes::AppSettings), 0);
    EXPECT_EQ(GetSettings(SettingsUrl())->text(),
              Platform::PackagedAssets::ReadAllText("backend/appsettings.json"));
    EXPECT_EQ(backend.RequestCount(BackendRoutes::AppSettings), 1);
}

TEST_F(BackendServerTest, DateHeaderFollowsTheServerTime) {
    // 1994-11-06 08:49:37 UTC
    backend.SetServerTime(std::chrono::system_clock::from_time_t(784111777));
    EXPECT_EQ(GetSettings(SettingsUrl())->GetResponseHeader("Date"), "Sun, 06 Nov 1994 08:49:37 GMT");
}

TEST_F(BackendServerTest, NeverAnswerHoldsUntilTheClientTimesOutAndStopStillReturns) {
    backend.ForceNeverAnswer(BackendRoutes::AppSettings, true);
    // The one-second timeout belongs to the client; the server would hold the request for as long
    // as the hook is set.
    auto request = GetSettings(SettingsUrl(), {}, 1);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    // Requests are counted when they arrive and not when they are answered, so a held one is
    // included. The next part relies on this.
    EXPECT_EQ(backend.RequestCount(BackendRoutes::AppSettings), 1);

    // A request still held when the server stops is let go.
    auto held = WebRequest::Get(SettingsUrl());
    held->SendWebRequest();
    // Waits until the held request has reached the server, at most 50 turns of 0.1 seconds, or
    // about five seconds. Stopping earlier could miss the request and would not show that a held
    // one is let go.
    for (int i = 0; i < 50 && backend.RequestCount(BackendRoutes::AppSettings) < 2; ++i) {
        App().WaitForMainThreadWork(0.1);
    }
    ASSERT_EQ(backend.RequestCount(BackendRoutes::AppSettings), 2);
    backend.Stop();
    EXPECT_FALSE(backend.IsRunning());
    // The request only has to end; its outcome is left open, as the server went away under it.
    EXPECT_TRUE(WaitDone(*held));
}

TEST_F(BackendServerTest, PrivateRoutesWantAnIssuedTokenAndTakeTheUserFromIt) {
    backend.SetRoutePublic(BackendRoutes::AppSettings, false);
    std::string token = backend.IssueToken("player-1");
    // Two tokens for the same user must differ, so a token cannot be worked out from the user's
    // name.
    EXPECT_NE(token, backend.IssueToken("player-1"));

    struct Case {
        std::string token;
        long status;
    };
    // The refused cases run first, so no user has been recorded when they are checked. The
    // accepted one then leaves "player-1" for the check after the loop.
    for (const Case& c : {Case{"", 401}, Case{"not-issued", 401}, Case{token, 200}}) {
        SCOPED_TRACE(c.token);
        // The query names player-2 in every case. The recorded user must still be player-1, the
        // one the token was issued to.
        auto request = GetSettings(SettingsUrl("Android", "grouped=true&userId=player-2"), c.token);
        EXPECT_EQ(request->responseCode(), c.status);
        if (c.status == 401) {
            EXPECT_EQ(request->GetResponseHeader("WWW-Authenticate"), "Bearer");
            EXPECT_FALSE(backend.LastUserId(BackendRoutes::AppSettings).has_value());
        }
    }
    EXPECT_EQ(backend.LastUserId(BackendRoutes::AppSettings), "player-1");

    backend.RevokeTokens();
    EXPECT_EQ(GetSettings(SettingsUrl(), token)->responseCode(), 401);
    // Two refusals in the loop, for no token and an unknown one, and one for the revoked token
    // make three.
    EXPECT_EQ(3, backend.UnauthorizedCount()) << "each refusal is counted";
    EXPECT_THROW(backend.IssueToken(""), Platform::ArgumentException);

    // The settings route itself is public: no token needed, a stale one ignored.
    backend.ResetHooks();
    // The reset makes the route public again, so a request passes with no token, and an unknown
    // token does no harm.
    EXPECT_EQ(GetSettings(SettingsUrl())->responseCode(), 200);
    EXPECT_EQ(GetSettings(SettingsUrl(), "stale")->responseCode(), 200);
}

TEST_F(BackendServerTest, RefusesWhatTheGameNeverAsksFor) {
    struct Case {
        std::string url;
        long status;
    };
    // The platform in the path and the route must both be known, or the answer is 404. The middle
    // case has a good path but a query the route does not accept, which gives 400.
    for (const Case& c :
         {Case{SettingsUrl("Windows"), 404}, Case{SettingsUrl("Android", "lastchecked=x"), 400},
          Case{backend.BaseUrl() + "/be/unknown", 404}}) {
        SCOPED_TRACE(c.url);
        auto request = GetSettings(c.url);
        EXPECT_EQ(request->result(), WebRequestResult::ProtocolError);
        EXPECT_EQ(request->responseCode(), c.status);
        // Errors are sent as JSON as well, so a client can read the body the same way whatever the
        // status.
        EXPECT_EQ(request->GetResponseHeader("Content-Type"), "application/json");
    }
}

TEST_F(BackendServerTest, RestartsOnANewAuthorityAndRefusesASecondStart) {
    // The fixture has already started the server. The second start must throw and leave the first
    // one running, since its bundle is used just below.
    EXPECT_THROW(backend.Start(), Platform::InvalidOperationException);
    std::string firstCa = backend.CaBundlePath();
    EXPECT_TRUE(Platform::Files::Exists(firstCa));
    backend.Stop();
    // Stopping deletes the authority's file, so a path kept from before the stop is of no use
    // afterwards.
    EXPECT_FALSE(Platform::Files::Exists(firstCa));
    EXPECT_EQ(backend.BaseUrl(), "");

    backend.Start();
    EXPECT_NE(backend.CaBundlePath(), firstCa);
    // The client still holds the first authority, which did not sign the new certificate. Without
    // the new bundle the request below would fail in the TLS handshake.
    HttpClient::SetCaBundle(backend.CaBundlePath());
    EXPECT_EQ(GetSettings(SettingsUrl())->result(), WebRequestResult::Success);
}

TEST(BackendServerStartTest, ACertificateThatCannotBeWrittenFailsTheStartAndALaterStartWorks) {
    // Uses a plain TEST because the fixture's server is already running, while this one needs a
    // certificate folder of its own and a first start that fails.
    TestSupport::TempDataFolder folder;
    // A file where the certificate's folder would go: nothing can be written there, as on a full disk.
    const std::string place = folder.File("certificates");
    Platform::Files::WriteAllText(place, "x");
    BackendServer backend({.certificateFolder = place});

    EXPECT_THROW(backend.Start(), Platform::InvalidOperationException);
    // A failed start must look like no start: not running, with no address and no bundle path.
    // Otherwise the second Start below would be refused as one on a running server.
    EXPECT_FALSE(backend.IsRunning());
    EXPECT_EQ(backend.BaseUrl(), "");
    EXPECT_EQ(backend.CaBundlePath(), "");

    // The file has to go before a folder can take its name. The same server object is then started
    // again, which shows that the failure left nothing in the way.
    std::filesystem::remove(place);
    std::filesystem::create_directory(place);
    backend.Start();
    EXPECT_TRUE(backend.IsRunning());
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // bundle's path begins with the chosen folder.
    EXPECT_EQ(backend.CaBundlePath().rfind(place + "/", 0), 0u) << backend.CaBundlePath();
    backend.Stop();
    // The authority's folder goes with it.
    EXPECT_TRUE(std::filesystem::is_empty(place));
}

} // namespace
