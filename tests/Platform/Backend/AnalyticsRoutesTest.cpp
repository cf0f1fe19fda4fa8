/*
 * Sends real HTTP requests to a backend server on this machine and checks its analytics routes:
 * who may read or write a user record, how event stacks are kept and filed, and how forced
 * failures look to a client. The fixture starts the server, points the client at the server's
 * certificates and gets a token for one user. The helpers add that token to each request unless
 * told not to. Results are checked both in the response and in the server's own state or its
 * files.
 */
#include "Platform/Backend/AnalyticsRoutes.h"
#include "../Net/HttpFixture.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/Http.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Platform::HttpClient;
using Platform::WebRequest;
using Platform::WebRequestResult;
using Platform::Backend::AnalyticsRoutes;
using Platform::Backend::BackendServer;

namespace {

class AnalyticsRoutesTest : public NetTests::HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        backend.Start();
        HttpClient::SetCaBundle(backend.CaBundlePath());
        HttpClient::SetTrustedHosts({"127.0.0.1"});
        // The id holds a slash on purpose: it has to survive both the token and the request path.
        token = backend.IssueToken("player/1");
        backend.Analytics().SetEventsFolder(folder.Path());
    }

    std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request, bool withToken = true) {
        // Shorter than the 15 given to the wait, so a stalled request ends with its own result
        // before the wait gives up.
        request->SetTimeout(10);
        if (withToken) {
            request->SetRequestHeader("Authorization", "Bearer " + token);
        }
        request->SetRequestHeader("Content-Type", "application/json");
        return SendAndWait(std::move(request), 15);
    }

    std::shared_ptr<WebRequest> GetRecord(const std::string& id, bool withToken = true) {
        // Without escaping, the slash in player/1 would split the id into two path segments.
        return Send(
            WebRequest::Get(backend.BaseUrl() + "/dev/analyticsUser/" + Platform::Http::EscapeDataString(id)),
            withToken);
    }

    std::shared_ptr<WebRequest> Post(const std::string& path, const std::string& body) {
        return Send(WebRequest::Post(backend.BaseUrl() + path, body));
    }

    // The file holds one JSON document per line. A broken line makes parse throw, which fails the
    // test; a missing file gives an empty list.
    std::vector<nlohmann::json> FileLines(const char* name) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder.File(name));
        std::string text;
        while (std::getline(in, text)) {
            lines.push_back(nlohmann::json::parse(text));
        }
        return lines;
    }

    // Declared before the server, so it is destroyed after it: the folder the server writes to
    // outlives the server.
    TestSupport::TempDataFolder folder;
    BackendServer backend;
    std::string token;
};

TEST_F(AnalyticsRoutesTest, TheUserRecordIsTheTokensUsersOnly) {
    // Without a token the answer is 401; with one, another user's id gives 403, and the user's own
    // missing record is a 200 with the text null.
    EXPECT_EQ(401, GetRecord("player/1", false)->responseCode());
    auto none = GetRecord("player/1");
    EXPECT_EQ(200, none->responseCode());
    EXPECT_EQ("null", none->text());
    EXPECT_EQ(403, GetRecord("player-2")->responseCode());

    EXPECT_EQ(403, Post("/dev/analyticsUser", R"({"_id":"player-2"})")->responseCode());
    EXPECT_EQ(400, Post("/dev/analyticsUser", "not json")->responseCode());
    // The refused post must not have stored anything.
    EXPECT_FALSE(backend.Analytics().UserRecord("player-2"));
    const std::string record = R"({"_id":"player/1","Device":"d"})";
    EXPECT_EQ(200, Post("/dev/analyticsUser", record)->responseCode());
    // The record comes back as the very text that was posted, not as JSON written anew.
    EXPECT_EQ(record, GetRecord("player/1")->text());
    EXPECT_EQ(record, backend.Analytics().UserRecord("player/1"));
    // Four GETs were sent, and the refused 401 and 403 count as well. The posts and the direct
    // UserRecord calls do not.
    EXPECT_EQ(4, backend.RequestCount(AnalyticsRoutes::UserRecordRead));
}

TEST_F(AnalyticsRoutesTest, EventStacksAreKeptAndAppendedToABoundedFile) {
    EXPECT_EQ(400, Post("/dev/analyticsEvent", R"({"not":"an array"})")->responseCode());
    EXPECT_EQ(200, Post("/dev/analyticsEvent", R"([{"Event":{"EventName":"a"}}])")->responseCode());
    // The refused object is not among the stacks kept.
    EXPECT_EQ((std::vector<std::string>{R"([{"Event":{"EventName":"a"}}])"}),
              backend.Analytics().EventStacks());
    auto lines = FileLines(AnalyticsRoutes::EventsFileName);
    ASSERT_EQ(1u, lines.size());
    // Each line wraps the posted array with the user the token belongs to.
    EXPECT_EQ("player/1", lines[0].at("user"));
    EXPECT_EQ("a", lines[0].at("events")[0].at("Event").at("EventName"));
    std::ifstream file(folder.File(AnalyticsRoutes::EventsFileName));
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::string::npos, text.find(token)) << "no token in the file";

    // Three stacks of 400 kB pass the 1 MiB bound once: the file starts again, one older file kept.
    const std::string big = R"([{"Pad":")" + std::string(400 * 1024, 'x') + R"("}])";
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(200, Post("/dev/analyticsEvent", big)->responseCode());
    }
    const auto current = std::filesystem::file_size(folder.File(AnalyticsRoutes::EventsFileName));
    const auto older = std::filesystem::file_size(folder.File(AnalyticsRoutes::OlderEventsFileName));
    EXPECT_LE(current, AnalyticsRoutes::RotateBytes);
    EXPECT_LE(older, AnalyticsRoutes::RotateBytes);
    EXPECT_EQ(1u, FileLines(AnalyticsRoutes::EventsFileName).size());
    // Each big stack is a little over 409600 bytes. The small first line and two of them fit
    // within 1048576; the third would not, so those three lines move to the older file and the
    // third big one starts the new file.
    EXPECT_EQ(3u, FileLines(AnalyticsRoutes::OlderEventsFileName).size());
}

TEST_F(AnalyticsRoutesTest, TheRoutesTakeTheServersHooksAndADownSwitch) {
    const std::string stack = R"([{"Event":{"EventName":"a"}}])";
    backend.ForceStatus(AnalyticsRoutes::EventStack, 500);
    EXPECT_EQ(500, Post("/dev/analyticsEvent", stack)->responseCode());
    // A status of 0 lifts the forced one.
    backend.ForceStatus(AnalyticsRoutes::EventStack, 0);
    backend.ForceGarbage(AnalyticsRoutes::UserRecordRead, true);
    EXPECT_FALSE(nlohmann::json::accept(GetRecord("player/1")->text()));
    backend.ForceGarbage(AnalyticsRoutes::UserRecordRead, false);

    backend.Analytics().SetRefusingEvents(true);
    auto down = Post("/dev/analyticsEvent", stack);
    // While down, the client gets a failed connection and not an HTTP status.
    EXPECT_EQ(WebRequestResult::ConnectionError, down->result()) << down->error();
    EXPECT_TRUE(backend.Analytics().EventStacks().empty()) << "nothing kept while down";
    backend.Analytics().SetRefusingEvents(false);
    EXPECT_EQ(200, Post("/dev/analyticsEvent", stack)->responseCode());
    // Just the last post counts: neither the one answered with 500 nor the one refused was kept.
    EXPECT_EQ(1u, backend.Analytics().EventStacks().size());
}

} // namespace
