#include "HttpFixture.h"
#include "RawHttpServer.h"
#include "TestHttpServer.h"

#include "Platform/Runtime/Exceptions.h"

#include <gtest/gtest.h>

using Platform::HttpClient;
using Platform::MultipartFormSection;
using Platform::WebRequest;
using Platform::WebRequestResult;

namespace NetTests {
namespace {

class WebRequestTest : public HttpFixture {
protected:
    TestHttpServer server;
};

TEST_F(WebRequestTest, GetSendsHeadersAndReadsStatusHeadersAndBody) {
    auto request = WebRequest::Get(server.Url("/echo?lastchecked=2024-01-01&v=1"));
    request->SetTimeout(5);
    request->SetRequestHeader("X-Api-Version", "1");
    request->SetRequestHeader("X-Empty", "");
    request->SetRequestHeader("x-api-version", "2"); // same name: replaces the value
    SendAndWait(request);

    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "echo");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->GetResponseHeader("x-reply"), "yes");
    EXPECT_EQ(request->GetResponseHeader("X-MULTI"), "a, b");
    EXPECT_EQ(request->GetResponseHeaders().at("content-type"), "text/plain");
    EXPECT_EQ(request->GetResponseHeader("X-Absent"), "");

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].query, "lastchecked=2024-01-01&v=1");
    EXPECT_EQ(seen[0].headers.count("X-Api-Version"), 1u);
    EXPECT_EQ(seen[0].headers.find("X-Api-Version")->second, "2");
    EXPECT_EQ(seen[0].headers.count("Cookie"), 0u);
    EXPECT_EQ(seen[0].headers.count("Authorization"), 0u);
}

TEST_F(WebRequestTest, HeadersGoOutInTheOrderFirstSetWithEmptyValuesKept) {
    RawHttpServer raw;
    auto request = WebRequest::Get(raw.Url("/order"));
    request->SetRequestHeader("X-First", "1");
    request->SetRequestHeader("X-Empty", "");
    request->SetRequestHeader("X-Last", "3");
    request->SetRequestHeader("x-first", "one"); // replaces in place
    SendAndWait(request);
    EXPECT_EQ(request->text(), "ok");

    auto heads = raw.Heads();
    ASSERT_EQ(heads.size(), 1u);
    const std::string& head = heads[0];
    auto first = head.find("\r\nX-First: one\r\n");
    auto empty = head.find("\r\nX-Empty:\r\n");
    auto last = head.find("\r\nX-Last: 3\r\n");
    ASSERT_NE(first, std::string::npos) << head;
    ASSERT_NE(empty, std::string::npos) << head;
    ASSERT_NE(last, std::string::npos) << head;
    EXPECT_LT(first, empty);
    EXPECT_LT(empty, last);
    EXPECT_EQ(head.find("X-First: 1"), std::string::npos);
}

// A kept-alive connection that the server drops just as the client reuses it: the request goes once more on
// a new connection, whether the reset meets the wait for the answer (a small request) or the sending of the
// body (a large one, still being written).
TEST_F(WebRequestTest, ARequestMetByAResetOnAKeptAliveConnectionGoesAgainOnAFreshOne) {
    const std::string large(8u << 20, 'x');
    for (const std::string& body : {std::string("{}"), large}) {
        SCOPED_TRACE(body.size());
        RawHttpServer raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
                          RawHttpServer::Connections::ResetSecondRequest);
        auto first = WebRequest::Get(raw.Url("/first"));
        SendAndWait(first);
        ASSERT_EQ(first->result(), WebRequestResult::Success);
        auto second = std::make_shared<WebRequest>(raw.Url("/second"), WebRequest::kHttpVerbPOST);
        second->SetRawBody(body, "application/json");
        SendAndWait(second);
        EXPECT_EQ(second->result(), WebRequestResult::Success) << second->error();
        EXPECT_EQ(second->text(), "ok");
        // The second went out on the kept connection, then once more on a new one.
        const auto heads = raw.Heads();
        ASSERT_GE(heads.size(), 3u);
        EXPECT_EQ(heads[1].rfind("POST /second", 0), 0u) << heads[1];
        EXPECT_EQ(heads[2].rfind("POST /second", 0), 0u) << heads[2];
        EXPECT_EQ(raw.ConnectionCount(), 2);
    }
}

TEST_F(WebRequestTest, CompletedIsRaisedOnceOnTheMainThreadEvenWhenSubscribedAfterSending) {
    auto request = WebRequest::Get(server.Url("/echo"));
    request->SendWebRequest();
    int raised = 0;
    bool onMain = false;
    bool doneWhenRaised = false;
    request->completed += [&] {
        ++raised;
        onMain = App().IsMainThread();
        doneWhenRaised = request->isDone();
    };
    ASSERT_TRUE(WaitDone(*request));
    RunFrames(3);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(doneWhenRaised);
    EXPECT_FALSE(request->completed.HasSubscribers());
}

TEST_F(WebRequestTest, BodyMethodsSendExactlyTheirBytesAndContentType) {
    const std::string json = "{\"name\":\"Zoë €\",\"n\":1}";
    struct Case {
        std::string overrideMethod;
        std::string expectedMethod;
    };
    for (const Case& c : {Case{"", "PUT"}, Case{"PATCH", "PATCH"}}) {
        SCOPED_TRACE(c.expectedMethod);
        auto request = WebRequest::Put(server.Url("/echo"), json);
        if (!c.overrideMethod.empty()) {
            request->SetMethod(c.overrideMethod);
        }
        request->SetRequestHeader("Content-Type", "application/json");
        SendAndWait(request);
        EXPECT_EQ(request->result(), WebRequestResult::Success);

        auto seen = server.Requests().back();
        EXPECT_EQ(seen.method, c.expectedMethod);
        EXPECT_EQ(seen.headers.find("Content-Type")->second, "application/json");
        EXPECT_EQ(seen.headers.count("Content-Type"), 1u);
        EXPECT_EQ(seen.body, json);
    }
}

TEST_F(WebRequestTest, RawBodyCarriesItsContentTypeAndPutWithoutOneIsOctetStream) {
    auto raw = WebRequest::Put(server.Url("/echo"), "");
    raw->SetRawBody(std::string("a\0b", 3), "application/x-custom");
    SendAndWait(raw);
    auto plain = WebRequest::Put(server.Url("/echo"), "bytes");
    SendAndWait(plain);

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].body, std::string("a\0b", 3));
    EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/x-custom");
    EXPECT_EQ(seen[1].headers.find("Content-Type")->second, "application/octet-stream");
}

TEST_F(WebRequestTest, PostSendsFormTextAndMultipartSections) {
    auto form = WebRequest::Post(server.Url("/echo"), "a=1&b=x%20y%26z");
    SendAndWait(form);
    auto multipart =
        WebRequest::Post(server.Url("/echo"),
                         std::vector<MultipartFormSection>{
                             {"field", "value", "", ""}, {"upload", "file bytes", "log.txt", "text/plain"}});
    SendAndWait(multipart);

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].body, "a=1&b=x%20y%26z");
    EXPECT_EQ(seen[0].params.find("b")->second, "x y&z");

    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].headers.find("Content-Type")->second.rfind("multipart/form-data; boundary=", 0), 0u);
    ASSERT_EQ(seen[1].parts.count("field"), 1u);
    EXPECT_EQ(seen[1].parts["field"].content, "value");
    ASSERT_EQ(seen[1].parts.count("upload"), 1u);
    EXPECT_EQ(seen[1].parts["upload"].content, "file bytes");
    EXPECT_EQ(seen[1].parts["upload"].fileName, "log.txt");
    EXPECT_EQ(seen[1].parts["upload"].contentType, "text/plain");
}

TEST_F(WebRequestTest, ErrorStatusesAreProtocolErrorsWithTheirBody) {
    struct Case {
        int status;
        const char* error;
    };
    for (const Case& c :
         {Case{404, "HTTP/1.1 404 Not Found"}, Case{500, "HTTP/1.1 500 Internal Server Error"},
          Case{401, "HTTP/1.1 401 Unauthorized"}}) {
        SCOPED_TRACE(c.status);
        auto request = SendAndWait(WebRequest::Get(server.Url("/status/" + std::to_string(c.status))));
        EXPECT_EQ(request->result(), WebRequestResult::ProtocolError);
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->text(), "status " + std::to_string(c.status));
        EXPECT_EQ(request->error(), c.error);
    }
}

TEST_F(WebRequestTest, MethodsWithoutABodyAreSentAsNamed) {
    auto head = SendAndWait(WebRequest::Head(server.Url("/echo")));
    EXPECT_EQ(head->result(), WebRequestResult::Success);
    EXPECT_EQ(head->text(), "");
    auto removal = SendAndWait(WebRequest::Delete(server.Url("/echo")));
    EXPECT_EQ(removal->result(), WebRequestResult::Success);

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "HEAD");
    EXPECT_EQ(seen[1].method, "DELETE");
    EXPECT_EQ(seen[1].body, "");
}

TEST_F(WebRequestTest, AnUndecodableResponseIsADataProcessingError) {
    RawHttpServer raw("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 9\r\nConnection: "
                      "close\r\n\r\nnot gzip!");
    auto request = SendAndWait(WebRequest::Get(raw.Url("/")));
    EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(request->error(), "Failed to decode the response");
    // The status line came, but the answer did not: readers get neither.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->text(), "");
    EXPECT_TRUE(request->GetResponseHeaders().empty());
}

// A hostile server's reason phrase carries terminal escapes and a bell: the error text that reaches logs and
// crash reports has none of its control characters.
TEST_F(WebRequestTest, AReasonPhraseReachesTheErrorTextWithoutItsControlCharacters) {
    RawHttpServer raw("HTTP/1.1 404 Not\x1b[2J\x1b]0;owned\x07 Found\x9b\r\nContent-Length: 2\r\nConnection: "
                      "close\r\n\r\nno");
    auto request = SendAndWait(WebRequest::Get(raw.Url("/")));
    EXPECT_EQ(request->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request->error(), "HTTP/1.1 404 Not?[2J?]0;owned? Found\xEF\xBF\xBD");
}

// An announced length past the cap ends the transfer before its body is read; an unannounced body ends as
// it passes the cap.
TEST_F(WebRequestTest, ABodyPastTheCapEndsTheTransfer) {
    const std::string body(256 * 1024, 'x');
    HttpClient::SetMaxResponseBytes(64 * 1024);
    for (const std::string& answer : {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                          "\r\nConnection: close\r\n\r\n" + body,
                                      "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body}) {
        RawHttpServer raw(answer);
        auto request = SendAndWait(WebRequest::Get(raw.Url("/")));
        EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
        EXPECT_EQ(request->error(), "Response body too large");
        EXPECT_EQ(request->text(), "");
    }
    HttpClient::SetMaxResponseBytes(0);
}

// Each request states how much body it takes in, within the process-wide cap: the transfer stops there
// whether the length is announced, left to the connection's close or sent in chunks, and a body within
// both caps moves out whole.
TEST_F(WebRequestTest, ARequestsOwnCapStopsTheTransferWithinTheProcessCap) {
    const std::string body(256 * 1024, 'x');
    const std::string announced = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
    const std::string closeDelimited = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
    const std::string chunked = ChunkedAnswer(body, "text/plain");
    struct Case {
        const char* name;
        const std::string& answer;
        size_t processCap; // 0: the default
        size_t requestCap;
        bool taken;
    };
    const Case cases[] = {
        {"announced past the request's cap", announced, 0, 64 * 1024, false},
        {"close-delimited past the request's cap", closeDelimited, 0, 64 * 1024, false},
        {"chunked past the request's cap", chunked, 0, 64 * 1024, false},
        {"chunked one byte past the request's cap", chunked, 0, body.size() - 1, false},
        {"chunked at the request's cap", chunked, 0, body.size(), true},
        {"a request's cap above the process cap", chunked, 64 * 1024, 1024 * 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClient::SetMaxResponseBytes(c.processCap);
        RawHttpServer raw(c.answer);
        auto request = WebRequest::Get(raw.Url("/"));
        request->SetMaxResponseBytes(c.requestCap);
        SendAndWait(request);
        if (!c.taken) {
            EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
            EXPECT_EQ(request->error(), "Response body too large");
            EXPECT_EQ(request->text(), "");
            continue;
        }
        EXPECT_EQ(request->result(), WebRequestResult::Success);
        EXPECT_EQ(request->TakeText(), body);
        EXPECT_EQ(request->text(), "") << "moved out, not copied";
    }
    HttpClient::SetMaxResponseBytes(0);
}

// The cap counts the body as it is read, decoded: an encoded answer longer than its body (a small body
// gzipped) is taken whole at a cap of the body's size, and refused one byte below it.
TEST_F(WebRequestTest, AnEncodedBodyIsCappedAtItsDecodedSize) {
    // "ok" gzipped: 22 bytes announced for a body of 2.
    const std::string gzipped(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff\xcb\xcf\x06\x00\x47\xdd\xdc\x79\x02\x00\x00\x00", 22);
    const std::string answer =
        "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 22\r\nConnection: "
        "close\r\n\r\n" +
        gzipped;
    for (const size_t cap : {size_t{2}, size_t{1}}) {
        SCOPED_TRACE(cap);
        RawHttpServer raw(answer);
        auto request = WebRequest::Get(raw.Url("/"));
        request->SetMaxResponseBytes(cap);
        SendAndWait(request);
        if (cap == 2) {
            EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
            EXPECT_EQ(request->text(), "ok");
        } else {
            EXPECT_EQ(request->error(), "Response body too large");
        }
    }
}

TEST_F(WebRequestTest, RedirectIsReportedAsIsAndNotFollowed) {
    auto request = SendAndWait(WebRequest::Get(server.Url("/redirect")));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 302);
    EXPECT_EQ(request->GetResponseHeader("Location"), "/echo");
    EXPECT_EQ(server.Count(), 1u);
}

TEST_F(WebRequestTest, CookiesAreNotKeptBetweenRequests) {
    SendAndWait(WebRequest::Get(server.Url("/cookie")));
    SendAndWait(WebRequest::Get(server.Url("/echo")));
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].headers.count("Cookie"), 0u);
}

TEST_F(WebRequestTest, ConnectionRefusedIsAConnectionError) {
    std::string url = server.Url("/echo");
    server.Stop();
    auto request = SendAndWait(WebRequest::Get(url));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Cannot connect to destination host");
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(WebRequestTest, ServerThatNeverAnswersTimesOutAsConnectionError) {
    auto request = WebRequest::Get(server.Url("/hang"));
    request->SetTimeout(1);
    auto started = std::chrono::steady_clock::now();
    SendAndWait(request, 5);
    auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_EQ(HttpClient::InFlightCount(), 0u);
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtOnceAndRaisesCompletedOnce) {
    auto request = WebRequest::Get(server.Url("/hang"));
    int raised = 0;
    request->completed += [&raised] { ++raised; };
    request->SendWebRequest();
    ASSERT_TRUE(server.WaitForCount(1));
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), WebRequest::AbortedError);
    EXPECT_EQ(raised, 0); // raised from the queue, not inside Abort
    RunFrames(1);
    EXPECT_EQ(raised, 1);

    server.Release();
    EXPECT_TRUE(HttpClient::WaitUntilIdle(5));
    request->Abort(); // finished: nothing happens
    RunFrames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(request->error(), WebRequest::AbortedError);
}

TEST_F(WebRequestTest, ReleasingOrDisposingARequestInFlightStopsItsTransfer) {
    auto released = WebRequest::Get(server.Url("/hang"));
    released->SendWebRequest();
    auto disposed = WebRequest::Get(server.Url("/hang"));
    int raised = 0;
    disposed->completed += [&raised] { ++raised; };
    disposed->SendWebRequest();
    EXPECT_EQ(HttpClient::InFlightCount(), 2u);
    ASSERT_TRUE(server.WaitForCount(2));

    released.reset();
    disposed->Dispose();
    EXPECT_TRUE(HttpClient::WaitUntilIdle(5));
    RunFrames(2);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(disposed->isDisposed());
    EXPECT_THROW(disposed->SendWebRequest(), Platform::InvalidOperationException);
}

TEST_F(WebRequestTest, ResetForTestsEndsRequestsInFlightAsAborted) {
    auto request = WebRequest::Get(server.Url("/hang"));
    request->SendWebRequest();
    ASSERT_TRUE(server.WaitForCount(1));
    HttpClient::ResetForTests();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), WebRequest::AbortedError);
    EXPECT_EQ(HttpClient::InFlightCount(), 0u);
}

TEST_F(WebRequestTest, AuthorizationGoesOnlyToTrustedHosts) {
    struct Case {
        std::vector<std::string> trusted;
        std::string url;
        bool sent;
    };
    const std::string loopback = server.Url("/echo");
    const std::string byName = "http://localhost:" + std::to_string(server.Port()) + "/echo";
    const std::vector<Case> cases = {
        {{}, loopback, false},                  // an empty list trusts nobody
        {{"backend.example"}, loopback, false}, // another host
        {{"127.0.0.1"}, byName, false},         // the same machine under another name
        {{"127.0.0.1"}, loopback, true},        // the backend
        {{"LOCALHOST"}, byName, true},          // names compare without case
        {{"backend.example"},
         "http://backend.example/",
         false}, // trusted, but the token would travel in clear
    };
    size_t expectedSeen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpClient::SetTrustedHosts(c.trusted);
        auto request = WebRequest::Get(c.url);
        request->SetRequestHeader("Authorization", "Bearer secret-token");
        SendAndWait(request);
        if (c.sent) {
            ++expectedSeen;
            EXPECT_EQ(request->result(), WebRequestResult::Success);
            EXPECT_EQ(server.Requests().back().headers.find("Authorization")->second, "Bearer secret-token");
        } else {
            EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
            EXPECT_EQ(request->error(), WebRequest::AuthorizationRefusedError);
        }
        EXPECT_EQ(server.Count(), expectedSeen);
    }
    // Requests without the header go anywhere.
    HttpClient::SetTrustedHosts({});
    auto anonymous = SendAndWait(WebRequest::Get(byName));
    EXPECT_EQ(anonymous->result(), WebRequestResult::Success);
}

TEST_F(WebRequestTest, RefusalLogNamesTheHostButNeverTheTokenOrQuery) {
    auto request = WebRequest::Get(server.Url("/echo?secret=query-value"));
    request->SetRequestHeader("Authorization", "Bearer secret-token");
    SendAndWait(request);
    for (const auto& record : Log().Records()) {
        EXPECT_EQ(record.message.find("secret"), std::string::npos) << record.message;
    }
}

TEST_F(WebRequestTest, BadInputIsRefused) {
    WebRequest request(server.Url("/echo"), "GET");
    EXPECT_THROW(request.SetRequestHeader("X-Bad", "a\r\nInjected: 1"), Platform::ArgumentException);
    EXPECT_THROW(request.SetRequestHeader("Bad Name", "v"), Platform::ArgumentException);
    EXPECT_THROW(request.SetRequestHeader("Content-Length", "5"), Platform::ArgumentException);
    EXPECT_THROW(request.SetMethod("GET /other HTTP/1.1\r\n"), Platform::ArgumentException);

    struct Case {
        std::string url;
        const char* error;
    };
    for (const Case& c : {Case{"not a url", WebRequest::MalformedUrlError},
                          Case{server.Url("/echo\r\nX: 1"), WebRequest::MalformedUrlError},
                          Case{"ftp://127.0.0.1/file", WebRequest::UnsupportedProtocolError},
                          Case{"file:///etc/passwd", WebRequest::UnsupportedProtocolError}}) {
        SCOPED_TRACE(c.url);
        auto bad = SendAndWait(WebRequest::Get(c.url));
        EXPECT_EQ(bad->result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(bad->error(), c.error);
    }
    EXPECT_EQ(server.Count(), 0u);

    auto sent = WebRequest::Get(server.Url("/echo"));
    sent->SendWebRequest();
    EXPECT_THROW(sent->SendWebRequest(), Platform::InvalidOperationException);
    EXPECT_THROW(sent->SetRequestHeader("X-Late", "1"), Platform::InvalidOperationException);
    EXPECT_TRUE(WaitDone(*sent));
}

TEST(WebRequestResultNameTest, NamesAndNumbersAreTheReportedOnes) {
    EXPECT_STREQ(Platform::WebRequestResultName(WebRequestResult::InProgress), "InProgress");
    EXPECT_STREQ(Platform::WebRequestResultName(WebRequestResult::Success), "Success");
    EXPECT_STREQ(Platform::WebRequestResultName(WebRequestResult::ConnectionError), "ConnectionError");
    EXPECT_STREQ(Platform::WebRequestResultName(WebRequestResult::ProtocolError), "ProtocolError");
    EXPECT_STREQ(Platform::WebRequestResultName(WebRequestResult::DataProcessingError),
                 "DataProcessingError");
    EXPECT_EQ(static_cast<int>(WebRequestResult::DataProcessingError), 4);
    EXPECT_EQ(static_cast<int>(WebRequestResult::ConnectionError), 2);
}

} // namespace
} // namespace NetTests
