/*
 * Gives the networking tests a local HTTP server, a fixture that prepares the Networking
 * singleton, and a guard for event subscriptions. A test writes its routes on the server, hands
 * Networking a DTO made by Call(), pumps the loop and reads the results collected in successes and
 * errors.
 */
#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Networking/Networking.h"
#include "Core/Support/HeldHttpServer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Tasks/CancellationTokenSource.h"

#include "Platform/Backend/HttpLib.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace NetworkingTests {

using namespace Platform;
using namespace VIDazedize::Network;

// A plain HTTP server on 127.0.0.1 whose routes the tests write.
class LocalServer {
public:
    // Binding comes before the thread starts, so the port is known to Url() once the constructor
    // returns. If the bind fails the server never runs, and the check for a positive port keeps
    // the wait below from going on forever.
    LocalServer() {
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop before the listen begins is lost and the listen never ends: a test that makes no call
        // tears the server down at once.
        while (_port > 0 && !_server.is_running()) {
            std::this_thread::yield();
        }
    }
    // Stopping makes the listen return; the join then has to finish before _server is destroyed,
    // because the thread still uses it.
    ~LocalServer() {
        _server.stop();
        _thread.join();
    }
    httplib::Server& Routes() { return _server; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// Subscribes for the life of a test's frame: a subscriber capturing the frame must not outlive it.
class Subscription {
public:
    Subscription(Event<>& event, Event<>::Handler handler) : _event(event), _handler(std::move(handler)) {
        _event += _handler;
    }
    ~Subscription() { _event -= _handler; }
    // A copy would remove the handler a second time when it is destroyed.
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    Event<>& _event;
    Event<>::Handler _handler;
};

class NetworkingTest : public CoreTests::CoreTestFixture {
protected:
    // The reset comes before the token is set, so each test starts from a fresh singleton that
    // holds this token.
    void SetUp() override {
        CoreTestFixture::SetUp();
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        HttpClient::SetTrustedHosts({"127.0.0.1"});
        Net().ResetForTests();
        Net().SetJWTAuthorization("test-token");
    }
    // The singleton is reset while the server still runs, so no call is left when the server goes.
    void TearDown() override {
        Net().ResetForTests();
        HttpClient::ResetForTests();
        VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
        server.reset();
        CoreTestFixture::TearDown();
    }
    static Networking& Net() { return Networking::Instance(); }

    // The handlers capture the fixture, so a DTO must not be reported after the fixture is gone;
    // the reset in TearDown() sees to that.
    std::shared_ptr<APICallDto> Call(const std::string& path) {
        auto dto = std::make_shared<APICallDto>();
        dto->Url = server->Url(path);
        dto->OnSuccess = [this](const ApiSuccessResult& r) { successes.push_back(r); };
        dto->OnError = [this](const APIErrorResult& e) { errors.push_back(e); };
        return dto;
    }

    std::unique_ptr<LocalServer> server = std::make_unique<LocalServer>();
    std::vector<ApiSuccessResult> successes;
    std::vector<APIErrorResult> errors;
};

} // namespace NetworkingTests
