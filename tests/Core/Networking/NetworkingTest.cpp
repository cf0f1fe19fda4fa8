#include "Core/Networking/Networking.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Tasks/CancellationTokenSource.h"

#include "Platform/Backend/HttpLib.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Platform;
using namespace VIDazedize::Network;

namespace {

// A plain HTTP server on 127.0.0.1 whose routes the tests write.
class LocalServer {
public:
    LocalServer() {
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop before the listen begins is lost and the listen never ends: a test that makes no call
        // tears the server down at once.
        while (_port > 0 && !_server.is_running()) {
            std::this_thread::yield();
        }
    }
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
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    Event<>& _event;
    Event<>::Handler _handler;
};

class NetworkingTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        HttpClient::SetTrustedHosts({"127.0.0.1"});
        Net().ResetForTests();
        Net().SetJWTAuthorization("test-token");
    }
    void TearDown() override {
        Net().ResetForTests();
        HttpClient::ResetForTests();
        VIDazedize::Core::GameGlobalsBase::ResetEngineThreadForTests();
        server.reset();
        CoreTestFixture::TearDown();
    }
    static Networking& Net() { return Networking::Instance(); }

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

} // namespace

TEST_F(NetworkingTest, AGetCarriesTheBearerTokenAndReportsTheBodyAndTheServersTime) {
    ClockSource::SetCurrent(std::make_shared<FixedClockSource>(DateTime::UnixEpoch, TimeSpan::FromHours(2)));
    std::string authorization;
    server->Routes().Get("/data", [&](const httplib::Request& request, httplib::Response& response) {
        authorization = request.get_header_value("Authorization");
        response.set_header("Date", "Tue, 03 Jun 2025 10:15:00 GMT");
        response.set_content(R"({"ok":true})", "application/json");
    });
    DateTime serverTime;
    Net().RegisterMediator(nullptr, [&](DateTime time) { serverTime = time; });
    bool idle = false;
    Subscription onIdle(Net().AllRequestsCompleted, [&] { idle = true; });
    Net().GetWithURLAsync(Call("/data"));
    EXPECT_TRUE(Net().HasRequestsInProgress());
    ASSERT_TRUE(Pump([&] { return !successes.empty(); }));
    EXPECT_EQ("Bearer test-token", authorization);
    EXPECT_EQ(R"({"ok":true})", successes[0].Message);
    EXPECT_EQ(HttpStatusCode::OK, successes[0].StatusCode);
    EXPECT_EQ(DateTime(2025, 6, 3, 10, 15, 0, DateTimeKind::Utc), serverTime);
    EXPECT_EQ(DateTime(2025, 6, 3, 12, 15, 0, DateTimeKind::Local), successes[0].ResponseTime);
    EXPECT_TRUE(idle);
    EXPECT_FALSE(Net().HasRequestsInProgress());
    Net().RegisterMediator(nullptr, nullptr);
    ClockSource::Reset();
}

TEST_F(NetworkingTest, AnHttpErrorIsReportedOnceAsCompletedWithItsBody) {
    server->Routes().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content(R"({"Message":"nope"})", "application/json");
    });
    Net().GetWithURLAsync(Call("/missing"));
    ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(APIErrorResult::RequestStatus::Completed, errors[0].Status);
    EXPECT_EQ(HttpStatusCode::NotFound, errors[0].StatusCode);
    EXPECT_EQ(R"({"Message":"nope"})", errors[0].Message);
    EXPECT_EQ(WebRequestResult::ProtocolError, errors[0].RequestResult);
    EXPECT_TRUE(successes.empty());
}

TEST_F(NetworkingTest, ASecondCallToTheSameUrlAbortsTheFirstOrIsRefused) {
    std::atomic<int> hits{0};
    server->Routes().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.set_content("done", "text/plain");
    });
    Net().GetWithURLAsync(Call("/slow"));
    Net().GetWithURLAsync(Call("/slow"));
    ASSERT_TRUE(Pump([&] { return !successes.empty(); }));
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(APIErrorResult::RequestStatus::Aborted, errors[0].Status);
    EXPECT_EQ("", errors[0].Message);
    EXPECT_EQ(1u, successes.size());

    errors.clear();
    successes.clear();
    Net().GetWithURLAsync(Call("/slow"));
    auto refused = Call("/slow");
    refused->ForceRequest = false;
    Net().GetWithURLAsync(refused);
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ("Maximum URL calls allowed reached!(1): " + server->Url("/slow"), errors[0].Message);
    ASSERT_TRUE(Pump([&] { return !successes.empty(); }));
    EXPECT_EQ(1u, successes.size()) << "the first one completes";

    auto empty = Call("");
    empty->Url.clear();
    Net().GetWithURLAsync(empty);
    EXPECT_EQ("URL is empty or null", errors.back().Message);
    EXPECT_EQ(APIErrorResult::RequestStatus::InvalidRequest, errors.back().Status);
}

TEST_F(NetworkingTest, AConnectionErrorIsRetriedOnlyWhenTheCallerSaysSo) {
    auto unreachable = std::make_shared<APICallDto>();
    unreachable->Url = "http://127.0.0.1:1/refused";
    int retries = 0;
    unreachable->OnRetryTriggered = [&] { ++retries; };
    unreachable->OnError = [this](const APIErrorResult& e) { errors.push_back(e); };
    unreachable->CheckShowRetryPopupOnFailure = [](const APICall&) { return true; };
    Net().GetWithURLAsync(unreachable);
    ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
    EXPECT_EQ(2, retries) << "three attempts in all";
    EXPECT_EQ(WebRequestResult::ConnectionError, errors[0].RequestResult);

    errors.clear();
    retries = 0;
    unreachable->CheckShowRetryPopupOnFailure = nullptr;
    Net().GetWithURLAsync(unreachable);
    ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
    EXPECT_EQ(0, retries) << "no check, no retry";
}

TEST_F(NetworkingTest, OutOfFocusCallsWaitAndResultsAreHeldUntilFocusReturns) {
    server->Routes().Get("/later", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("later", "text/plain");
    });
    Net().OnFocusChanged(false);
    Net().GetWithURLAsync(Call("/later"));
    RunFrames(10);
    EXPECT_TRUE(successes.empty());
    Net().OnFocusChanged(true);
    ASSERT_TRUE(Pump([&] { return !successes.empty(); }));

    successes.clear();
    Net().GetWithURLAsync(Call("/later"));
    Net().OnFocusChanged(false);
    RunFrames(1);
    ASSERT_TRUE(Pump([] { return Net().FinishedCallsWaiting() == 1; })) << "the response arrives meanwhile";
    EXPECT_TRUE(successes.empty()) << "finished, but not reported out of focus";
    Net().OnFocusChanged(true);
    EXPECT_EQ(1u, successes.size());
}

TEST_F(NetworkingTest, TheAwaitableFormNeverFailsAndCarriesTheStatus) {
    server->Routes().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("gone", "text/plain");
    });
    auto task = Net().SendWebRequestAsyncTask(Call("/missing"));
    ASSERT_TRUE(Pump([&] { return task.IsCompleted(); }));
    EXPECT_EQ(HttpStatusCode::NotFound, task.Result().StatusCode);
    EXPECT_EQ("gone", task.Result().Message);
    EXPECT_EQ(1u, errors.size()) << "the caller's handler ran first";
}

TEST_F(NetworkingTest, TheModelFormReadsOnlyASuccessfulAnswer) {
    server->Routes().Get("/list", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("[1,2]", "application/json");
    });
    // An error body that happens to read as the model is still a failure.
    server->Routes().Get("/broken", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("[]", "application/json");
    });
    auto good = Net().GetWithURLAsyncTaskModel<std::vector<int>>(Call("/list"));
    auto bad = Net().GetWithURLAsyncTaskModel<std::vector<int>>(Call("/broken"));
    ASSERT_TRUE(Pump([&] { return good.IsCompleted() && bad.IsCompleted(); }));
    EXPECT_TRUE(good.Result().first);
    EXPECT_EQ((std::vector<int>{1, 2}), good.Result().second);
    EXPECT_FALSE(bad.Result().first);
}

TEST_F(NetworkingTest, ACallWhoseOwnerIsGoneReportsNothingMore) {
    server->Routes().Get("/data", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("late", "text/plain");
    });
    // Disposed with its call in flight: the restart's abort finds the owner gone.
    CancellationTokenSource aborted;
    auto inFlight = Call("/data");
    inFlight->OwnerToken = aborted.Token();
    Net().GetWithURLAsync(inFlight);
    aborted.Cancel();
    Net().Dispose();
    // Gone while its answer waited out of focus.
    CancellationTokenSource held;
    auto waiting = Call("/data");
    waiting->OwnerToken = held.Token();
    Net().OnFocusChanged(false);
    Net().GetWithURLAsync(waiting);
    held.Cancel();
    Net().OnFocusChanged(true);
    ASSERT_TRUE(Pump([] { return !Net().HasRequestsInProgress(); }));
    // Gone before handing it over.
    auto late = Call("/data");
    late->OwnerToken = held.Token();
    Net().GetWithURLAsync(late);
    EXPECT_FALSE(Net().HasRequestsInProgress());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(successes.empty());

    // The awaitable's token is its owner: its wait ends as a cancellation, with nothing logged as failed.
    CancellationTokenSource owner;
    auto task = Net().SendWebRequestAsyncTask(Call("/data"), owner.Token());
    owner.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    Net().Dispose();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(Log().Contains(LogType::Error, "Error request"));
}

TEST_F(NetworkingTest, TheResetForgetsItsListenersBeforeItsLastEvent) {
    int raised = 0;
    Net().AllRequestsCompleted += [&raised] { ++raised; };
    Net().Dispose();
    EXPECT_EQ(1, raised) << "the restart's dispose tells the listeners";
    Net().ResetForTests();
    EXPECT_EQ(1, raised) << "the reset does not";
    EXPECT_FALSE(Net().AllRequestsCompleted.HasSubscribers());
}

TEST_F(NetworkingTest, AListenerWhoseOwnerIsFreedIsNotCalled) {
    struct Listener : Object {
        explicit Listener(int& raised) : raised(raised) {}
        void OnAllRequestsCompleted() { ++raised; }
        int& raised;
    };
    int raised = 0;
    auto listener = std::make_shared<Listener>(raised);
    Net().AllRequestsCompleted += Event<>::Handler::Bind(listener.get(), &Listener::OnAllRequestsCompleted);
    Net().Dispose();
    EXPECT_EQ(1, raised);
    listener.reset();
    Net().Dispose();
    EXPECT_EQ(1, raised);
    EXPECT_FALSE(Net().AllRequestsCompleted.HasSubscribers()) << "and its entry is gone";
}
