/*
 * Checks what a caller of Networking sees when a transfer breaks, grows past its size cap or ends
 * in an HTTP error. Each test shapes the answer of the backend's level settings route, or of a raw
 * server for chunked bodies, sends a call and pumps the loop until its task completes. A broken
 * transfer must give an error without status or body, even if the part that arrived would parse. A
 * real HTTP error keeps its body for the caller, while the log gets only the length.
 */
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Networking/Networking.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/RawHttpServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace Platform;
using namespace VIDazedize::Network;
using Platform::Backend::BackendRoutes;
using Platform::Backend::BackendServer;
using Platform::Backend::BrokenAnswer;

namespace {

// The level settings route of the backend stand-in, answering a page of three levels.
class BrokenTransferTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        Networking::Instance().ResetForTests();
        backend.Start();
        HttpClient::SetCaBundle(backend.CaBundlePath());
        HttpClient::SetTrustedHosts({"127.0.0.1"});
        Networking::Instance().SetJWTAuthorization(backend.IssueToken("player"));
        backend.SetLevelSettingsResponse("[1,2,3]");
    }
    // Calls are ended first, then the client's settings go, and the server they talk to stops
    // after that.
    void TearDown() override {
        Networking::Instance().ResetForTests();
        HttpClient::ResetForTests();
        backend.Stop();
        VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
        CoreTestFixture::TearDown();
    }

    BackendServer backend;
};

TEST_F(BrokenTransferTest, ABrokenTransferHasNoStatusAndNoBodyForItsReaders) {
    struct Case {
        const char* name;
        BrokenAnswer broken;
        // Bytes added behind the page.
        size_t padding;
        // Given to HttpClient for the row. The first two rows pass 0 and must fail for their own
        // reason, not for their size.
        size_t cap;
        const char* error;
        WebRequestResult result;
    };
    const Case cases[] = {
        {"time-out mid-body", BrokenAnswer::Stall, 0, 0, "Request timeout",
         WebRequestResult::ConnectionError},
        {"reset mid-body", BrokenAnswer::Reset, 0, 0, "Failed to receive data",
         WebRequestResult::ConnectionError},
        // The page comes first, so what arrived below the cap would still read as the page.
        {"body over the cap", BrokenAnswer::None, 256 * 1024, 64 * 1024, "Response body too large",
         WebRequestResult::DataProcessingError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.ForceBrokenAnswer(BackendRoutes::LevelSettings, c.broken);
        backend.ForcePadding(BackendRoutes::LevelSettings, c.padding);
        HttpClient::SetMaxResponseBytes(c.cap);
        // The log is checked per row, and the phrase with its "0 bytes" would be found again if an
        // earlier row had left it.
        Log().Clear();
        std::vector<APIErrorResult> errors;
        auto dto = std::make_shared<APICallDto>();
        dto->Url =
            backend.BaseUrl() + "/be/zib/levelsettings?userVersion=1&userStartTheme=A&userCurrentLevel=1";
        // The stalled row ends only through this time-out, so it is kept short.
        dto->TimeOutDuration = 1;
        dto->OnError = [&errors](const APIErrorResult& error) { errors.push_back(error); };
        auto page = Networking::Instance().GetWithURLAsyncTaskModel<std::vector<int>>(dto);
        ASSERT_TRUE(Pump([&] { return page.IsCompleted(); }));

        // The task completes instead of failing; the flag is false and the list is empty, so
        // nothing of the partial body was parsed.
        EXPECT_FALSE(page.Result().first);
        EXPECT_TRUE(page.Result().second.empty());
        ASSERT_EQ(1u, errors.size());
        EXPECT_EQ(static_cast<HttpStatusCode>(0), errors[0].StatusCode);
        EXPECT_TRUE(errors[0].Message.empty()) << errors[0].Message.size() << " bytes";
        EXPECT_EQ(c.error, errors[0].Error);
        EXPECT_EQ(c.result, errors[0].RequestResult);
        EXPECT_TRUE(Log().Contains(LogType::Error, std::string(c.error) + " (0 bytes of body)"));
        backend.ResetHooks();
        // Set again after the reset, so the next row finds the page whatever the reset cleared.
        backend.SetLevelSettingsResponse("[1,2,3]");
    }
}

// A body of `size` bytes that reads as [1,2,3], sent in chunks: no length is announced.
std::string ChunkedPage(size_t size) {
    std::string body = "[1,2,3]";
    // Blanks after a JSON value are valid, so the longer body still parses as the same list. A
    // size below 7 would cut the page itself.
    body.resize(size, ' ');
    return NetTests::ChunkedAnswer(body);
}

// Each call takes in at most its own cap (4 MiB unless it says otherwise): the transfer stops there, also for
// a body that announces no length or stalls short of its end, and a call that states a larger cap gets a
// body the default refuses.
TEST_F(BrokenTransferTest, ACallTakesInNoMoreThanItsOwnCap) {
    // The length of the page, taken off the wanted body size to get the padding: a body of 4194305
    // bytes needs 4194298 bytes of padding.
    constexpr size_t page = 7; // "[1,2,3]"
    constexpr size_t fourMiB = APICallDto::DefaultMaxResponseBytes;
    struct Case {
        const char* name;
        size_t cap; // 0: the default
        size_t bodySize;
        bool chunked;
        BrokenAnswer broken;
        bool taken;
    };
    // The cap itself is still allowed: with 64 KiB, a chunked page of 65536 bytes is taken and one
    // of 65537 is refused. The two rows with 4 MiB and one byte differ only in the cap the call
    // states.
    const Case cases[] = {
        {"the default cap, a page at it", 0, fourMiB, false, BrokenAnswer::None, true},
        {"the default cap, a page one byte past it", 0, fourMiB + 1, false, BrokenAnswer::None, false},
        {"a larger cap, the same page", 2 * fourMiB, fourMiB + 1, false, BrokenAnswer::None, true},
        {"a smaller cap, a page stalling past it", 64 * 1024, 256 * 1024, false, BrokenAnswer::Stall, false},
        {"a chunked page at the cap", 64 * 1024, 64 * 1024, true, BrokenAnswer::None, true},
        {"a chunked page one byte past the cap", 64 * 1024, 64 * 1024 + 1, true, BrokenAnswer::None, false},
        {"a chunked page past the default cap", 0, fourMiB + 1, true, BrokenAnswer::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the branch, so the raw server lives until the read has completed.
        std::unique_ptr<NetTests::RawHttpServer> raw;
        auto dto = std::make_shared<APICallDto>();
        if (c.chunked) {
            raw = std::make_unique<NetTests::RawHttpServer>(ChunkedPage(c.bodySize));
            dto->Url = raw->Url("/page");
        } else {
            backend.ForceBrokenAnswer(BackendRoutes::LevelSettings, c.broken);
            backend.ForcePadding(BackendRoutes::LevelSettings, c.bodySize - page);
            dto->Url =
                backend.BaseUrl() + "/be/zib/levelsettings?userVersion=1&userStartTheme=A&userCurrentLevel=1";
        }
        // Long enough that only the cap can end the stalling page in time.
        dto->TimeOutDuration = 600;
        // A row with 0 leaves the field untouched, so it tests the DTO's own default.
        if (c.cap != 0) {
            dto->MaxResponseBytes = c.cap;
        }
        std::vector<APIErrorResult> errors;
        dto->OnError = [&errors](const APIErrorResult& error) { errors.push_back(error); };
        auto read = Networking::Instance().GetWithURLAsyncTaskModel<std::vector<int>>(dto);
        // Pump's limit of 60 lies far below the call's time-out of 600, so a stalling page that
        // the cap did not end would fail here.
        ASSERT_TRUE(Pump([&] { return read.IsCompleted(); }, 60));
        if (c.taken) {
            EXPECT_TRUE(errors.empty());
            EXPECT_TRUE(read.Result().first);
            EXPECT_EQ((std::vector<int>{1, 2, 3}), read.Result().second);
        } else {
            EXPECT_FALSE(read.Result().first);
            ASSERT_EQ(1u, errors.size());
            // The stalling row must give this error too, not a time-out: the cap is passed before
            // the stall.
            EXPECT_EQ("Response body too large", errors[0].Error);
            EXPECT_EQ(WebRequestResult::DataProcessingError, errors[0].RequestResult);
        }
        backend.ResetHooks();
        backend.SetLevelSettingsResponse("[1,2,3]");
    }
}

TEST_F(BrokenTransferTest, AnErrorAnswerKeepsItsBodyButTheLogOnlyItsLength) {
    backend.ForceStatus(BackendRoutes::LevelSettings, 404);
    auto dto = std::make_shared<APICallDto>();
    dto->Url = backend.BaseUrl() + "/be/zib/levelsettings?userVersion=1&userStartTheme=A&userCurrentLevel=1";
    auto result = Networking::Instance().SendWebRequestAsyncTask(dto);
    ASSERT_TRUE(Pump([&] { return result.IsCompleted(); }));
    EXPECT_EQ(HttpStatusCode::NotFound, result.Result().StatusCode);
    const std::string body = result.Result().Message;
    EXPECT_NE(std::string::npos, body.find("Forced failure"));
    // The expected length is taken from the message the caller got, which also shows that the log
    // counts the same body.
    EXPECT_TRUE(Log().Contains(LogType::Error,
                               "HTTP/1.1 404 Not Found (" + std::to_string(body.size()) + " bytes of body)"));
    EXPECT_FALSE(Log().Contains(LogType::Error, "Forced failure"));
}

} // namespace
