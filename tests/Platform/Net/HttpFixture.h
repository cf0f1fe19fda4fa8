#pragma once

#include "Platform/Net/HttpClient.h"
#include "Platform/Net/WebRequest.h"
#include "Support/LoopFixture.h"

#include <chrono>

namespace NetTests {

// The manual-clock loop plus a fresh HTTP client per test.
class HttpFixture : public TestSupport::LoopFixture {
protected:
    void TearDown() override {
        Platform::HttpClient::ResetForTests();
        LoopFixture::TearDown();
    }

    // Runs frames, blocking in real time only while waiting for the worker to post back, until the request
    // is done. False when it is not done within `seconds`.
    bool WaitDone(const Platform::WebRequest& request, double seconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!request.isDone()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            App().WaitForMainThreadWork(0.2);
            RunFrames(1);
        }
        RunFrames(1); // the completion event
        return true;
    }

    std::shared_ptr<Platform::WebRequest> SendAndWait(std::shared_ptr<Platform::WebRequest> request,
                                                      double seconds = 10) {
        request->SendWebRequest();
        EXPECT_TRUE(WaitDone(*request, seconds)) << request->url();
        return request;
    }
};

} // namespace NetTests
