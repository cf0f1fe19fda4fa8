#pragma once

#include "../Net/HttpFixture.h"

#include "Platform/Backend/BackendServer.h"
#include "Platform/Net/WebRequest.h"

#include <memory>
#include <string>

namespace BackendTests {

// The backend stand-in started per test, its certificate trusted, with a token for "player-1".
class BackendRouteFixture : public NetTests::HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        backend.Start();
        Platform::HttpClient::SetCaBundle(backend.CaBundlePath());
        Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
        token = backend.IssueToken("player-1");
    }

    // A GET of the path and query on the stand-in, with the token or without.
    std::shared_ptr<Platform::WebRequest> GetPath(const std::string& pathAndQuery, bool withToken = true) {
        auto request = Platform::WebRequest::Get(backend.BaseUrl() + pathAndQuery);
        request->SetTimeout(10);
        if (withToken) {
            request->SetRequestHeader("Authorization", "Bearer " + token);
        }
        return SendAndWait(request, 15);
    }

    Platform::Backend::BackendServer backend;
    std::string token;
};

} // namespace BackendTests
