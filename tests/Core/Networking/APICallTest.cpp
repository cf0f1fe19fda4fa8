/*
 * Checks how an APICall turns an APICallDto and a bearer token into a web request: which headers
 * it carries and in which order, its method, trimmed URL and time-out, and when it is left without
 * a request. The fixture registers the test's thread as the engine thread and names two trusted
 * hosts before each test, because both decide what the constructor builds. The tests read the
 * outcome from Request(), BuildError() and the log. The aborted call alone is really sent, to a
 * local server that holds its answer, and is judged by what reaches the DTO's error handler.
 */
#include "Core/Networking/APICall.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Support/HeldHttpServer.h"
#include "Platform/Net/Http.h"
#include "Platform/Net/HttpClient.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Platform;
using namespace VIDazedize::Network;

namespace {

class APICallTest : public CoreTests::CoreTestFixture {
protected:
    // The thread id has to be registered before a call is built: a call built on another thread
    // gets no request, as the last test shows.
    void SetUp() override {
        CoreTestFixture::SetUp();
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        HttpClient::SetTrustedHosts({"backend.example", "127.0.0.1"});
    }
    // The hosts and the thread id are static state, so they are undone here, in reverse order, to
    // keep them from the next test.
    void TearDown() override {
        HttpClient::ResetForTests();
        VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
        CoreTestFixture::TearDown();
    }

    static std::shared_ptr<APICallDto> Dto(std::string url) {
        auto dto = std::make_shared<APICallDto>();
        dto->Url = std::move(url);
        return dto;
    }
};

TEST_F(APICallTest, HeadersGoInTheCallersOrderAndTheTokenOnlyToABackendHost) {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        std::string url;
        // True keeps the caller's own authorization header and leaves the bearer out; false lets
        // the bearer replace it. For a host that is not trusted, neither is sent.
        bool customAuthorization;
        Headers headers;
        Headers expected;
        bool withheld;
    };
    const Case cases[] = {
        {"backend",
         "https://backend.example/be/x",
         false,
         {{"X-B", "2"}, {"X-A", "1"}},
         {{"X-B", "2"}, {"X-A", "1"}, {"Authorization", "Bearer jwt"}},
         false},
        {"the caller's own",
         "https://backend.example/be/x",
         true,
         {{"authorization", "Basic own"}},
         {{"authorization", "Basic own"}},
         false},
        {"the bearer's wins over a header of the caller",
         "https://BACKEND.example/be/x",
         false,
         {{"Authorization", "Basic own"}},
         {{"Authorization", "Bearer jwt"}},
         false},
        {"the local backend over plain http",
         "http://127.0.0.1:8080/be/x",
         false,
         {},
         {{"Authorization", "Bearer jwt"}},
         false},
        {"another host", "https://other.example/x", false, {{"X-A", "1"}}, {{"X-A", "1"}}, true},
        {"another host, the caller's own",
         "https://other.example/x",
         true,
         {{"Authorization", "Basic own"}, {"X-A", "1"}},
         {{"X-A", "1"}},
         true},
        {"a backend host in clear text", "http://backend.example/be/x", false, {}, {}, true},
        {"a look-alike host", "https://backend.example.other.example/x", false, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Most rows expect some text to be absent, so a warning left by the row before would spoil
        // them.
        Log().Clear();
        auto dto = Dto(c.url);
        dto->CustomAuthorization = c.customAuthorization;
        dto->RequestHeader = c.headers;
        APICall call(dto, "Bearer jwt");
        ASSERT_TRUE(call.Request());
        EXPECT_EQ(c.expected, call.Request()->requestHeaders());
        EXPECT_EQ(c.withheld, Log().Contains(LogType::Warning, "goes out without its Authorization header"));
        if (c.withheld) {
            const auto host = Http::ParseUrl(c.url)->host;
            // The blank after the host pins its end: a longer host name that only starts the same
            // way would not match.
            EXPECT_TRUE(Log().Contains(LogType::Warning, "host " + host + " ")) << Log().Dump();
        }
        // The warning may name the host but neither value: "jwt" is part of the bearer, "own" of
        // the caller's header.
        EXPECT_FALSE(Log().Contains(LogType::Warning, "jwt"));
        EXPECT_FALSE(Log().Contains(LogType::Warning, "own"));
    }
}

// The rows check the built request's method, URL and time-out. The bytes and content types that
// arrive at a server are checked by TheTypedEntryPointsSendTheirMethodAndBody.
TEST_F(APICallTest, EachMethodGetsItsBodyAndAJsonBodyReplacesThePlaceholder) {
    struct Case {
        WebRequestType type;
        std::string json;
        bool form;
        std::string method;
    };
    const Case cases[] = {
        {WebRequestType::GET, "", false, "GET"},     {WebRequestType::POST, "", false, "POST"},
        {WebRequestType::POST, "", true, "POST"},    {WebRequestType::PUT, "", false, "PUT"},
        {WebRequestType::PATCH, "", false, "PATCH"}, {WebRequestType::PATCH, R"({"a":1})", false, "PATCH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + (c.json.empty() ? "" : " json") + (c.form ? " form" : ""));
        // The blanks and the newline around the URL must be gone in the built request.
        auto dto = Dto("  https://backend.example/be/x \n");
        dto->Type = c.type;
        dto->UploadHandler = c.json;
        dto->TimeOutDuration = 7;
        if (c.form) {
            dto->WWWForm = std::vector<MultipartFormSection>{{"field", "value", "", ""}};
        }
        APICall call(dto, "Bearer jwt");
        ASSERT_TRUE(call.Request());
        EXPECT_EQ(c.method, call.Request()->method());
        EXPECT_EQ("https://backend.example/be/x", call.Request()->url());
        EXPECT_EQ(7, call.Request()->timeout());
    }
}

// A line break inside a value would end that header and start another one, so the constructor
// builds nothing and leaves the reason in BuildError().
TEST_F(APICallTest, AHeaderThatCannotBeSentLeavesNoRequestAndSaysWhy) {
    auto dto = Dto("https://backend.example/be/x?token=secret");
    dto->RequestHeader = {{"X-Name", "line\r\nInjected: 1"}};
    APICall call(dto, "Bearer jwt");
    EXPECT_FALSE(call.Request());
    // The text goes on right after /be/x, so the query with its token is cut from the message; the
    // header's value is kept out as well.
    EXPECT_NE(std::string::npos, call.BuildError().find("https://backend.example/be/x could not be built"))
        << call.BuildError();
    EXPECT_EQ(std::string::npos, call.BuildError().find("secret"));
    EXPECT_EQ(std::string::npos, call.BuildError().find("Injected"));
}

// SetToRetry(false) with no retry left keeps the same request. SetToRetry(true) disposes it and
// builds a new one, and still takes one off the counter: 0 becomes -1, which must count as "cannot
// be retried".
TEST_F(APICallTest, AForcedRetryRebuildsTheRequestEvenWithNoRetriesLeft) {
    auto dto = Dto("https://backend.example/be/x");
    dto->RetryAmount = 0;
    APICall call(dto, "Bearer jwt");
    const auto first = call.Request();
    call.SetToRetry(false);
    EXPECT_EQ(first, call.Request()) << "no retry left, none forced";
    EXPECT_EQ(0, call.RetriesLeft());
    call.SetToRetry(true);
    EXPECT_NE(first, call.Request());
    ASSERT_TRUE(call.Request());
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(-1, call.RetriesLeft());
    EXPECT_FALSE(call.CanBeRetried());
    call.ResetRetryCounter();
    // RetryAmount is 0 here, so the right side is false: the reset brings back 0, and 0 allows no
    // retry.
    EXPECT_TRUE(call.CanBeRetried() == (dto->RetryAmount > 0));
}

TEST_F(APICallTest, AbortingARunningCallReportsAbortedOnce) {
    CoreTests::HeldHttpServer server;
    // Declared before the DTO and the call, because the handler writes into it for as long as they
    // live.
    std::vector<APIErrorResult> errors;
    auto dto = Dto(server.Url("/held"));
    dto->OnError = [&errors](const APIErrorResult& error) { errors.push_back(error); };
    APICall call(dto, "Bearer jwt");
    call.Request()->SendWebRequest();
    // Abort() has to meet a request that is really under way, so the test waits until the server
    // holds it.
    ASSERT_TRUE(server.WaitForHeld(1));
    call.Abort();
    EXPECT_TRUE(call.Aborted());
    // The second abort must add no second error.
    call.Abort();
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(APIErrorResult::RequestStatus::Aborted, errors[0].Status);
    EXPECT_EQ("", errors[0].Message);
    EXPECT_EQ(dto, errors[0].Dto);
    // No answer came, so there is no status code, and the result is still InProgress.
    EXPECT_EQ(static_cast<HttpStatusCode>(0), errors[0].StatusCode);
    EXPECT_EQ(WebRequestResult::InProgress, errors[0].RequestResult);
    call.DisposeAPICall();
    EXPECT_TRUE(call.Disposed());
    EXPECT_FALSE(call.Request());
}

TEST_F(APICallTest, ACallBuiltOffTheMainThreadHasNoRequest) {
    // Filled on another thread and read only after the join, so the two threads never touch it at
    // once.
    std::unique_ptr<APICall> call;
    std::thread([&] {
        call = std::make_unique<APICall>(Dto("https://backend.example/be/x"), "Bearer jwt");
    }).join();
    EXPECT_FALSE(call->Request());
    EXPECT_NE(std::string::npos, call->BuildError().find("off the main thread"));
}

} // namespace
