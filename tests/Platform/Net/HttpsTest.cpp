#include "HttpFixture.h"

#include "Platform/Backend/BackendServer.h"

#include <gtest/gtest.h>

using Platform::HttpClient;
using Platform::WebRequest;
using Platform::WebRequestResult;
using Platform::Backend::BackendServer;

namespace NetTests {
namespace {

class HttpsTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        backend.Start();
    }
    std::string SettingsUrl() const { return backend.BaseUrl() + "/be/appsetting/Android?grouped=true"; }

    BackendServer backend;
};

TEST_F(HttpsTest, TheConfiguredAuthorityIsTrusted) {
    HttpClient::SetCaBundle(backend.CaBundlePath());
    auto request = SendAndWait(WebRequest::Get(SettingsUrl()));
    EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
    EXPECT_EQ(request->responseCode(), 200);

    auto byName = SendAndWait(WebRequest::Get("https://localhost:" + std::to_string(backend.Port()) +
                                              "/be/appsetting/Android?grouped=true"));
    EXPECT_EQ(byName->result(), WebRequestResult::Success) << byName->error();
}

TEST_F(HttpsTest, VerificationFailsWithoutTheServersAuthority) {
    BackendServer other;
    other.Start();
    struct Case {
        std::string caBundle;
        const char* what;
    };
    for (const Case& c : {Case{"", "system authorities"}, Case{other.CaBundlePath(), "another authority"}}) {
        SCOPED_TRACE(c.what);
        HttpClient::SetCaBundle(c.caBundle);
        auto request = SendAndWait(WebRequest::Get(SettingsUrl()));
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request->error(), "Unable to complete SSL connection");
        EXPECT_EQ(request->responseCode(), 0);
    }
    EXPECT_EQ(backend.RequestCount(Platform::Backend::BackendRoutes::AppSettings), 0);
}

} // namespace
} // namespace NetTests
