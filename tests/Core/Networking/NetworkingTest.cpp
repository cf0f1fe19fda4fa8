/*
 * Checks the Networking singleton from the hand-over of a call to its report: tokens, time from
 * the Date header, retries, limits per URL, focus, owners that go away, threads and disposal. A
 * call handed over counts as in progress until it is reported through its DTO's handlers, its task
 * or a registered mediator. Most tests pump the loop in between; where a result is checked without
 * pumping, the report has to come at once. Handlers, mediators and listeners capture the tests'
 * locals, so they are removed before those locals end.
 */
#include "Core/Networking/Networking.h"
#include "NetworkingFixture.h"

namespace NetworkingTests {

TEST_F(NetworkingTest, AGetCarriesTheBearerTokenAndReportsTheBodyAndTheServersTime) {
    // The local zone is set two hours ahead of UTC, so that the server's 10:15 and the reported
    // local 12:15 can be told apart.
    ClockSource::SetCurrent(std::make_shared<FixedClockSource>(DateTime::UnixEpoch, TimeSpan::FromHours(2)));
    std::string authorization;
    server->Routes().Get("/data", [&](const httplib::Request& request, httplib::Response& response) {
        authorization = request.get_header_value("Authorization");
        response.set_header("Date", "Tue, 03 Jun 2025 10:15:00 GMT");
        response.set_content(R"({"ok":true})", "application/json");
    });
    DateTime serverTime;
    // The second callback gets the server's time in UTC; the first, for failures, is not needed
    // here.
    Net().RegisterMediator(nullptr, [&](DateTime time) { serverTime = time; });
    bool idle = false;
    // Declared after the flag it writes, so it unsubscribes before the flag goes out of scope.
    Subscription onIdle(Net().AllRequestsCompleted, [&] { idle = true; });
    Net().GetWithURLAsync(Call("/data"));
    // The call counts from the moment it is handed over, before any frame has run.
    EXPECT_TRUE(Net().HasRequestsInProgress());
    ASSERT_TRUE(Pump([&] { return !successes.empty(); }));
    EXPECT_EQ("Bearer test-token", authorization);
    EXPECT_EQ(R"({"ok":true})", successes[0].Message);
    EXPECT_EQ(HttpStatusCode::OK, successes[0].StatusCode);
    EXPECT_EQ(DateTime(2025, 6, 3, 10, 15, 0, DateTimeKind::Utc), serverTime);
    // The same moment as serverTime, turned into local time: 10:15 plus two hours.
    EXPECT_EQ(DateTime(2025, 6, 3, 12, 15, 0, DateTimeKind::Local), successes[0].ResponseTime);
    EXPECT_TRUE(idle);
    EXPECT_FALSE(Net().HasRequestsInProgress());
    // The callback refers to a local of this test, so it is taken out before the test ends.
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
    // The exchange itself went through, so the status is Completed; only the result,
    // ProtocolError, marks the 404 as a failure.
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
    // No frame runs between the two calls. The DTO forces by default, so the second one aborts the
    // first to stay within the limit of one call per URL.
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
    // Without force the new call gives way instead: it is reported at once, and the one under way
    // goes on.
    refused->ForceRequest = false;
    Net().GetWithURLAsync(refused);
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ("Maximum URL calls allowed reached!(1): " + server->Url("/slow"), errors[0].Message);
    ASSERT_TRUE(Pump([&] { return !successes.empty(); }));
    EXPECT_EQ(1u, successes.size()) << "the first one completes";

    auto empty = Call("");
    // Call("") still yields the server's base address, so the URL has to be cleared by hand to be
    // empty.
    empty->Url.clear();
    Net().GetWithURLAsync(empty);
    EXPECT_EQ("URL is empty or null", errors.back().Message);
    EXPECT_EQ(APIErrorResult::RequestStatus::InvalidRequest, errors.back().Status);
}

TEST_F(NetworkingTest, AConnectionErrorIsRetriedOnlyWhenTheCallerSaysSo) {
    auto unreachable = std::make_shared<APICallDto>();
    // Nothing is expected to listen on port 1, so the connection is refused at once and no HTTP
    // status ever arrives.
    unreachable->Url = "http://127.0.0.1:1/refused";
    int retries = 0;
    unreachable->OnRetryTriggered = [&] { ++retries; };
    unreachable->OnError = [this](const APIErrorResult& e) { errors.push_back(e); };
    // This check is asked before a failed attempt is sent again. Without one, as in the second
    // half, the first failure is final.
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
    // These frames give a call that was wrongly started out of focus time to show up in successes.
    RunFrames(10);
    EXPECT_TRUE(successes.empty());
    Net().OnFocusChanged(true);
    ASSERT_TRUE(Pump([&] { return !successes.empty(); }));

    successes.clear();
    // This one starts in focus and loses it before its answer is reported, unlike the first, which
    // was handed over out of focus.
    Net().GetWithURLAsync(Call("/later"));
    // The loop itself goes to the background too: the polling goes on there.
    App().SetFocus(false);
    Net().OnFocusChanged(false);
    RunFrames(1);
    ASSERT_TRUE(Pump([] { return Net().FinishedCallsWaiting() == 1; })) << "the response arrives meanwhile";
    EXPECT_TRUE(successes.empty()) << "finished, but not reported out of focus";
    App().SetFocus(true);
    Net().OnFocusChanged(true);
    // No frame is pumped here: the return of the focus reports the waiting result within the call
    // itself.
    EXPECT_EQ(1u, successes.size());
}

// An HTTP error does not make the task fail. It completes with the status and body, and the DTO's
// own error handler is still called.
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
    // The two calls run side by side. Their URLs differ, so the limit per URL does not touch them.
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
    // The token is cancelled before the dispose, which would otherwise report this call as
    // aborted.
    aborted.Cancel();
    Net().Dispose();
    // Gone while its answer waited out of focus.
    CancellationTokenSource held;
    auto waiting = Call("/data");
    waiting->OwnerToken = held.Token();
    Net().OnFocusChanged(false);
    Net().GetWithURLAsync(waiting);
    // The call was held back out of focus and its owner goes before the focus returns, so it must
    // vanish from the count without a report.
    held.Cancel();
    Net().OnFocusChanged(true);
    ASSERT_TRUE(Pump([] { return !Net().HasRequestsInProgress(); }));
    // Gone before handing it over.
    auto late = Call("/data");
    // This token is already cancelled, so the call is dropped at the hand-over and never counts as
    // in progress.
    late->OwnerToken = held.Token();
    Net().GetWithURLAsync(late);
    EXPECT_FALSE(Net().HasRequestsInProgress());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(successes.empty());

    // The awaitable's token is its owner: its wait ends as a cancellation, with nothing logged as failed.
    CancellationTokenSource owner;
    // Here the token is given to the method and not set on the DTO. The cancellation ends the task
    // at once, before the call itself is over.
    auto task = Net().SendWebRequestAsyncTask(Call("/data"), owner.Token());
    owner.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    // Disposing ends whatever is still running, and that must not reach the DTO's handlers either.
    Net().Dispose();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(Log().Contains(LogType::Error, "Error request"));
}

TEST_F(NetworkingTest, TheResetForgetsItsListenersBeforeItsLastEvent) {
    int raised = 0;
    // Nothing in the test takes this handler off again; the reset does, and it must do so before
    // raising the event, or the count would become 2.
    Net().AllRequestsCompleted += [&raised] { ++raised; };
    Net().Dispose();
    EXPECT_EQ(1, raised) << "the restart's dispose tells the listeners";
    Net().ResetForTests();
    EXPECT_EQ(1, raised) << "the reset does not";
    EXPECT_FALSE(Net().AllRequestsCompleted.HasSubscribers());
}

TEST_F(NetworkingTest, AListenerWhoseOwnerIsFreedIsNotCalled) {
    // Deriving from Object is what lets the event find out that the bound listener has been freed.
    struct Listener : Object {
        explicit Listener(int& raised) : raised(raised) {}
        void OnAllRequestsCompleted() { ++raised; }
        int& raised;
    };
    int raised = 0;
    auto listener = std::make_shared<Listener>(raised);
    // Bind gets a plain pointer and does not keep the listener alive, so listener.reset() really
    // frees it.
    Net().AllRequestsCompleted += Event<>::Handler::Bind(listener.get(), &Listener::OnAllRequestsCompleted);
    Net().Dispose();
    EXPECT_EQ(1, raised);
    listener.reset();
    // The dispose raises the event again; the entry of the freed listener is skipped and removed,
    // where a plain call would use freed memory.
    Net().Dispose();
    EXPECT_EQ(1, raised);
    EXPECT_FALSE(Net().AllRequestsCompleted.HasSubscribers()) << "and its entry is gone";
}

namespace {

// The network-error manager's part as the layer sees it: failed calls reach it and it reports them on.
struct TestMediator {
    std::vector<APIErrorResult> failures;
    std::vector<DateTime> serverTimes;

    // Both callbacks capture this object, so it must stay where it is until its destructor takes
    // them out again.
    void Register() {
        Networking::Instance().RegisterMediator(
            [this](const std::shared_ptr<APICall>& call, const APIErrorResult& error) {
                failures.push_back(error);
                // With a mediator registered, the caller hears of a failure only through this
                // line: the tests below count one error per failed call. The DTO must have an
                // OnError handler.
                call->APICallDto()->OnError(error);
            },
            [this](DateTime time) { serverTimes.push_back(time); });
    }
    ~TestMediator() { Networking::Instance().RegisterMediator(nullptr, nullptr); }
};

} // namespace

TEST_F(NetworkingTest, TheServersTimeComesFromAnExactDateHeaderElseFromTheDevice) {
    // Far from the date in the header, so that the two sources cannot be mixed up.
    const DateTime deviceNow(2026, 2, 1, 8, 0, 0, DateTimeKind::Utc);
    ClockSource::SetCurrent(std::make_shared<FixedClockSource>(deviceNow));
    struct Case {
        const char* header;
        DateTime expected;
    };
    // Only the exact form with a day of two digits is read. "3 Jun" instead of "03 Jun", an ISO
    // time and a missing header all fall back to the device's time.
    const Case cases[] = {
        {"Tue, 03 Jun 2025 10:15:00 GMT", DateTime(2025, 6, 3, 10, 15, 0, DateTimeKind::Utc)},
        {"Tue, 3 Jun 2025 10:15:00 GMT", deviceNow},
        {"2025-06-03T10:15:00Z", deviceNow},
        {"", deviceNow},
    };
    TestMediator mediator;
    mediator.Register();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        Log().Clear();
        mediator.serverTimes.clear();
        successes.clear();
        const std::string header = c.header;
        // The row's index makes a path of its own, because the routes of earlier rows stay on the
        // server.
        const std::string path = "/dated/" + std::to_string(&c - cases);
        // The handler runs on the server's side, so it gets its own copy of the header.
        server->Routes().Get(path, [header](const httplib::Request&, httplib::Response& response) {
            if (!header.empty()) {
                response.set_header("Date", header);
            }
            response.set_content("ok", "text/plain");
        });
        Net().GetWithURLAsync(Call(path));
        ASSERT_TRUE(Pump([&] { return !successes.empty(); }));
        ASSERT_EQ(1u, mediator.serverTimes.size());
        EXPECT_EQ(c.expected, mediator.serverTimes[0]);
        EXPECT_EQ(DateTimeKind::Utc, mediator.serverTimes[0].Kind());
        // Both sides are true for the row whose header is read and false for the others: falling
        // back is always logged as an error, also when the header is missing.
        EXPECT_EQ(c.expected != deviceNow, !Log().Contains(LogType::Error, "couldn't parse response Time"));
    }
    ClockSource::Reset();
}

TEST_F(NetworkingTest, A404GoesThroughTheMediatorAndTheAwaitableCarriesIt) {
    const std::string record =
        R"({"Message":"no such level","StatusCode":404,"Code":7,"CodeName":"NotFound"})";
    struct Case {
        const char* name;
        std::string body;
        // True when the log must say that the body could not be read as an error record.
        bool unreadable;
    };
    // Plain text is not tried as a record, so nothing is logged for it. Text that starts as JSON
    // but is not the record is logged: the list has the wrong shape, and the last body lacks its
    // closing brace.
    const Case cases[] = {
        {"the backend's error record", record, false},
        {"not JSON at all", "Not Found", false},
        {"JSON that is not the record", "[1,2]", true},
        {"broken JSON", R"({"Message":"secret-text")", true},
    };
    TestMediator mediator;
    mediator.Register();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log().Clear();
        errors.clear();
        mediator.failures.clear();
        const std::string body = c.body;
        const std::string path = "/missing/" + std::to_string(&c - cases);
        server->Routes().Get(path, [body](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content(body, "application/json");
        });
        Net().GetWithURLAsync(Call(path));
        ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
        // The failure passes the mediator once and is handed on once; a second report from the
        // layer itself would make errors hold two.
        ASSERT_EQ(1u, mediator.failures.size());
        ASSERT_EQ(1u, errors.size());
        EXPECT_EQ(APIErrorResult::RequestStatus::Completed, errors[0].Status);
        EXPECT_EQ(HttpStatusCode::NotFound, errors[0].StatusCode);
        EXPECT_EQ(body, errors[0].Message);
        EXPECT_EQ(WebRequestResult::ProtocolError, errors[0].RequestResult);

        // The same path is called again through the awaitable, whose result has to carry the
        // status and body although the mediator stands in between.
        errors.clear();
        auto task = Net().SendWebRequestAsyncTask(Call(path));
        ASSERT_TRUE(Pump([&] { return task.IsCompleted(); }));
        EXPECT_EQ(HttpStatusCode::NotFound, task.Result().StatusCode);
        EXPECT_EQ(body, task.Result().Message);
        // Only the length is logged, such as "(5 bytes)" for [1,2]; the text of the body must stay
        // out.
        EXPECT_EQ(
            c.unreadable,
            Log().Contains(LogType::Error, "Failed to deserialize ResponseErrorDTO from error message: (" +
                                               std::to_string(body.size()) + " bytes)"));
        EXPECT_FALSE(Log().Contains(LogType::Error, "secret-text"));
    }
}

TEST_F(NetworkingTest, TheBackendsErrorRecordIsReadFromAnErrorBody) {
    // The blank and the newline in front are skipped, so the text still counts as JSON.
    auto read = Networking::ReadResponseError(
        " \n{\"Message\":\"no such level\",\"StatusCode\":404,\"Code\":7,\"CodeName\":\"NotFound\"}");
    ASSERT_TRUE(read);
    EXPECT_EQ("no such level", read->Message);
    EXPECT_EQ(404, read->StatusCode);
    EXPECT_EQ(7, read->Code);
    EXPECT_EQ("NotFound", read->CodeName);
    // Text that is not JSON gives an empty result and no exception.
    EXPECT_FALSE(Networking::ReadResponseError("Not Found"));
    // Blanks before a value are valid JSON, so only the size can refuse this body: the blanks
    // alone fill the limit, and the rest goes over it.
    EXPECT_FALSE(Networking::ReadResponseError(
        "{\"Message\":" + std::string(Networking::MaxResponseErrorBytes, ' ') + "\"x\"}"));
}

TEST_F(NetworkingTest, APostIsTrueForEvery2xxAnswer) {
    struct Case {
        int status;
        bool success;
    };
    // The line is drawn at the 2xx range and not at 200. The 302 carries no Location to follow and
    // counts as a failure.
    for (const Case c : {Case{200, true}, Case{201, true}, Case{202, true}, Case{204, true}, Case{302, false},
                         Case{404, false}, Case{500, false}}) {
        SCOPED_TRACE(c.status);
        // One path per status, so each row gets a route of its own.
        const std::string path = "/post/" + std::to_string(c.status);
        server->Routes().Post(path, [c](const httplib::Request&, httplib::Response& response) {
            response.status = c.status;
            response.set_content("{}", "application/json");
        });
        auto task = Net().PostWithURLAsyncTask(Call(path));
        ASSERT_TRUE(Pump([&] { return task.IsCompleted(); }));
        EXPECT_EQ(c.success, task.Result());
    }
}

TEST_F(NetworkingTest, TheModelFormsNeverTakeAnErrorBodyForTheModel) {
    struct Case {
        int status;
        std::string body;
        std::vector<int> model;
    };
    // The bodies of the 500 and the 404 would parse as lists, so only the status can keep them
    // out. The last two rows have a good status but no readable body, and give an empty list as
    // well.
    const Case cases[] = {
        {200, "[1,2]", {1, 2}}, {201, "[3]", {3}}, {500, "[1,2]", {}},
        {404, "[4]", {}},       {200, "", {}},     {200, "not json", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        const auto answer = [c](const httplib::Request&, httplib::Response& response) {
            response.status = c.status;
            response.set_content(c.body, "application/json");
        };
        const std::string path = "/model/" + std::to_string(&c - cases);
        server->Routes().Get(path, answer);
        server->Routes().Post(path, answer);
        auto get = Call(path);
        auto post = Call(path);
        // The GET and the POST go to the same URL at the same time. With the default limit of one,
        // the second would abort the first.
        get->MaxParallelCallsAllowed = post->MaxParallelCallsAllowed = 2;
        auto got = Net().GetWithURLAsyncTaskModel<std::vector<int>>(get);
        auto posted = Net().PostWithURLAsyncTaskModel<std::vector<int>>(post);
        ASSERT_TRUE(Pump([&] { return got.IsCompleted() && posted.IsCompleted(); }));
        // No successful row has an empty list, so a model that is not empty doubles as the
        // expected flag.
        EXPECT_EQ(!c.model.empty(), got.Result().first);
        EXPECT_EQ(c.model, got.Result().second);
        // The POST form returns the model alone, so a failure shows only as an empty list.
        EXPECT_EQ(c.model, posted.Result());
    }
}

TEST_F(NetworkingTest, TheTypedEntryPointsSendTheirMethodAndBody) {
    struct Seen {
        std::string method;
        std::string contentType;
        std::string body;
    };
    std::vector<Seen> seen;
    // Runs on the server's side and stores the request before it answers; the test reads the list
    // only after the answer has been reported.
    const auto record = [&seen](const httplib::Request& request, httplib::Response& response) {
        seen.push_back({request.method, request.get_header_value("Content-Type"), request.body});
        response.set_content("ok", "text/plain");
    };
    server->Routes().Post("/m", record);
    server->Routes().Put("/m", record);
    server->Routes().Patch("/m", record);
    using Entry = void (Networking::*)(std::shared_ptr<APICallDto>);
    struct Case {
        // Pointing to the method lets one loop drive the POST, PUT and PATCH entry points.
        Entry entry;
        std::string json;
        Seen expected;
    };
    // The name holds a letter of two bytes in UTF-8, so the comparison also shows that the body
    // arrives byte for byte.
    const std::string json = "{\"name\":\"Zo\xC3\xAB\"}";
    // Without JSON a placeholder goes out, the text POST even for a PUT, and the content type
    // depends on the method. With JSON the body replaces the placeholder and the type is
    // application/json.
    const Case cases[] = {
        {&Networking::PostWithURLAsync, "", {"POST", "application/x-www-form-urlencoded", "POST"}},
        {&Networking::PostWithURLAsync, json, {"POST", "application/json", json}},
        {&Networking::PutWithURLAsync, "", {"PUT", "application/octet-stream", "POST"}},
        {&Networking::PatchWithURLAsync, json, {"PATCH", "application/json", json}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.method + " " + c.json);
        seen.clear();
        successes.clear();
        auto dto = Call("/m");
        dto->UploadHandler = c.json;
        (Net().*c.entry)(dto);
        ASSERT_TRUE(Pump([&] { return !successes.empty(); }));
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(c.expected.method, seen[0].method);
        EXPECT_EQ(c.expected.contentType, seen[0].contentType);
        EXPECT_EQ(c.expected.body, seen[0].body);
    }
}

TEST_F(NetworkingTest, ACallThatCannotBeBuiltIsReportedAsInvalid) {
    auto dto = Call("/data");
    dto->RequestHeader = {{"X-Name", "a\r\nInjected: 1"}};
    // The line break in the value makes the request impossible to build. That must reach the error
    // handler within this call, not as an exception.
    EXPECT_NO_THROW(Net().GetWithURLAsync(dto));
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(APIErrorResult::RequestStatus::InvalidRequest, errors[0].Status);
    EXPECT_NE(std::string::npos, errors[0].Message.find("could not be built"));
    // A call that never got a request must not stay in the count, or the layer would never become
    // idle.
    EXPECT_FALSE(Net().HasRequestsInProgress());
}

TEST_F(NetworkingTest, TheTokenGoesOnlyToTheBackendsHostsAndElsewhereTheCallGoesOutWithoutIt) {
    std::vector<std::string> authorizations;
    server->Routes().Get("/open", [&](const httplib::Request& request, httplib::Response& response) {
        // The marker tells a request without the header from one whose header is empty.
        authorizations.push_back(
            request.has_header("Authorization") ? request.get_header_value("Authorization") : "<none>");
        response.set_content("ok", "text/plain");
    });
    struct Case {
        std::vector<std::string> backendHosts;
        std::string expected;
    };
    // The server is the same in each row; only the list of trusted hosts changes. An empty list
    // trusts nobody, so the token stays behind there too.
    for (const auto& c : {Case{{"127.0.0.1"}, "Bearer test-token"}, Case{{"backend.example"}, "<none>"},
                          Case{{}, "<none>"}}) {
        SCOPED_TRACE(c.expected);
        Log().Clear();
        authorizations.clear();
        successes.clear();
        HttpClient::SetTrustedHosts(c.backendHosts);
        Net().GetWithURLAsync(Call("/open"));
        // Waiting for either outcome lets an unexpected error show itself at once instead of
        // running into Pump's limit.
        ASSERT_TRUE(Pump([&] { return !successes.empty() || !errors.empty(); }));
        EXPECT_TRUE(errors.empty());
        // Comparing the whole list also proves that the server was reached exactly once.
        EXPECT_EQ(std::vector<std::string>{c.expected}, authorizations);
        const bool withheld = c.expected == "<none>";
        EXPECT_EQ(withheld, Log().Contains(LogType::Warning, "host 127.0.0.1 goes out without"));
        // The records of every level are searched, not only the warnings.
        for (const auto& line : Log().Records()) {
            EXPECT_EQ(std::string::npos, line.message.find("test-token")) << line.message;
        }
    }
}

TEST_F(NetworkingTest, ThePerUrlLimitAbortsOrRefusesOnlyCallsToTheSameUrl) {
    // One route serves all the paths of the table; it answers with its path.
    server->Routes().Get(R"(/limit/(\w+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.path, "text/plain");
    });
    struct Case {
        const char* name;
        int limit;
        bool force;
        std::vector<std::string> paths;
        size_t aborted;
        size_t refused;
    };
    // With a limit of 2, the third call to /limit/a is the one too many: forced, it aborts one and
    // two are answered; not forced, it is refused itself. Paths are compared with their case, so
    // /limit/a and /limit/A are different URLs.
    const Case cases[] = {
        {"forced, limit 1", 1, true, {"/limit/a", "/limit/a"}, 1, 0},
        {"refused, limit 1", 1, false, {"/limit/a", "/limit/a"}, 0, 1},
        {"forced, limit 2", 2, true, {"/limit/a", "/limit/a", "/limit/a"}, 1, 0},
        {"refused, limit 2", 2, false, {"/limit/a", "/limit/a", "/limit/a"}, 0, 1},
        {"other URLs do not count", 1, false, {"/limit/a", "/limit/b", "/limit/A"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        successes.clear();
        int idle = 0;
        // Lives for one row only, so the next row counts its own events.
        Subscription onIdle(Net().AllRequestsCompleted, [&idle] { ++idle; });
        for (const auto& path : c.paths) {
            auto dto = Call(path);
            dto->MaxParallelCallsAllowed = c.limit;
            dto->ForceRequest = c.force;
            Net().GetWithURLAsync(dto);
        }
        // Calls that are neither aborted nor refused must succeed: 3 calls with 1 aborted leave 2.
        const size_t answered = c.paths.size() - c.aborted - c.refused;
        ASSERT_TRUE(Pump([&] { return successes.size() == answered; }));
        size_t aborted = 0;
        size_t refused = 0;
        for (const auto& error : errors) {
            EXPECT_EQ(APIErrorResult::RequestStatus::Aborted, error.Status);
            // Both kinds carry the status Aborted. An aborted call has no message but its DTO, a
            // refused one has a message but no DTO.
            if (error.Message.empty()) {
                ++aborted;
                EXPECT_TRUE(error.Dto);
            } else {
                ++refused;
                // The rows that refuse use one path throughout, so the first path names the
                // refused URL.
                EXPECT_EQ(fmt::format("Maximum URL calls allowed reached!({0}): {1}", c.limit,
                                      server->Url(c.paths[0])),
                          error.Message);
                EXPECT_FALSE(error.Dto);
            }
        }
        EXPECT_EQ(c.aborted, aborted);
        EXPECT_EQ(c.refused, refused);
        EXPECT_FALSE(Net().HasRequestsInProgress());
        EXPECT_EQ(1, idle) << "told once, when the last one is reported";
    }
}

TEST_F(NetworkingTest, OnlyACallerWithARetryCheckHasItsFailedAttemptsSentAgain) {
    // Counted on the server's thread and read on the test's.
    std::atomic<int> hits{0};
    server->Routes().Get("/fail", [&hits](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.status = 500;
        response.set_content("boom", "text/plain");
    });
    const std::string refused = "http://127.0.0.1:1/refused";
    struct Case {
        const char* name;
        std::string url;
        // Empty means that no check is set at all, which is not the same as a check that says no,
        // though neither allows a retry.
        std::optional<bool> check;
        int retryAmount;
        // A connection error may be retried with this list empty; an answer such as a 500 only if
        // its result is listed here.
        std::vector<WebRequestResult> retryable;
        int retries;
    };
    // The amount counts the repeats and not the attempts: 1 with a listed 500 means two requests
    // at the server. A check that says yes does not help when the amount is 0 or the result is not
    // listed.
    const Case cases[] = {
        {"connection error, check says yes", refused, true, 2, {}, 2},
        {"connection error, check says no", refused, false, 2, {}, 0},
        {"connection error, no check", refused, std::nullopt, 2, {}, 0},
        {"connection error, no retries", refused, true, 0, {}, 0},
        {"a 500 not listed", server->Url("/fail"), true, 2, {}, 0},
        {"a 500 listed", server->Url("/fail"), true, 1, {WebRequestResult::ProtocolError}, 1},
    };
    TestMediator mediator;
    mediator.Register();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        mediator.failures.clear();
        hits = 0;
        // Taken for its two handlers; the URL is replaced right after.
        auto dto = Call("");
        dto->Url = c.url;
        dto->RetryAmount = c.retryAmount;
        dto->ErrorRequestResults = c.retryable;
        int retries = 0;
        dto->OnRetryTriggered = [&retries] { ++retries; };
        int checked = 0;
        if (c.check) {
            dto->CheckShowRetryPopupOnFailure = [&checked, answer = *c.check](const APICall&) {
                ++checked;
                return answer;
            };
        }
        Net().GetWithURLAsync(dto);
        ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
        ASSERT_EQ(1u, errors.size()) << "reported once, after the last attempt";
        EXPECT_EQ(c.retries, retries);
        // The mediator hears only of the last attempt; the ones that are sent again stay hidden
        // from it.
        EXPECT_EQ(1u, mediator.failures.size());
        // Nobody counts at the refusing port, so hits are compared only for the rows that reach
        // the server.
        if (c.url != refused) {
            EXPECT_EQ(c.retries + 1, hits.load());
        }
    }
}

TEST_F(NetworkingTest, CallsHandedOverOnAnyThreadAreReportedOnceOnTheMainThread) {
    server->Routes().Get(R"(/from/(\w+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.path, "text/plain");
    });
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> reported;
    // Atomic because a handler on the wrong thread would be the one to count here.
    std::atomic<int> offMain{0};
    const auto call = [&](const std::string& path) {
        auto dto = std::make_shared<APICallDto>();
        dto->Url = server->Url(path);
        dto->OnSuccess = [&, mainThread](const ApiSuccessResult& result) {
            if (std::this_thread::get_id() != mainThread) {
                ++offMain;
            }
            reported.push_back(result.Message);
        };
        return dto;
    };
    int idle = 0;
    Subscription onIdle(Net().AllRequestsCompleted, [&idle] { ++idle; });
    Net().GetWithURLAsync(call("/from/main"));
    // The DTO is made here, on the main thread, and moves into the task with its capture; only the
    // hand-over happens on the pool.
    App().PostToThreadPool([dto = call("/from/pool")] { Networking::Instance().GetWithURLAsync(dto); });
    std::thread([dto = call("/from/thread")] { Networking::Instance().GetWithURLAsync(dto); }).join();
    // Three results alone would not show that the layer has finished with its calls, so both are
    // waited for.
    ASSERT_TRUE(Pump([&] { return reported.size() >= 3 && !Net().HasRequestsInProgress(); }));
    // A few more frames would bring a second report to light.
    RunFrames(5);
    // The three calls may finish in any order.
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ((std::vector<std::string>{"/from/main", "/from/pool", "/from/thread"}), reported);
    EXPECT_EQ(0, offMain.load());
    // The layer may become idle between two calls or only after the last, so the number of events
    // depends on timing.
    EXPECT_GE(idle, 1);
    EXPECT_FALSE(Log().Contains(LogType::Error, "off the main thread"));
}

TEST_F(NetworkingTest, ACallHandedOverJustBeforeTheLoopStopsIsReportedAborted) {
    std::vector<std::thread::id> threads;
    auto dto = Call("/never");
    dto->OnError = [this, &threads](const APIErrorResult& error) {
        threads.push_back(std::this_thread::get_id());
        errors.push_back(error);
    };
    // The thread has ended but no frame has run since, so the call is still waiting for the loop
    // to take it over.
    std::thread([dto] { Networking::Instance().GetWithURLAsync(dto); }).join();
    // Stopping must report the waiting call instead of losing it, and on the thread that stops the
    // loop, not on the one that handed it over.
    App().Shutdown();
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(APIErrorResult::RequestStatus::Aborted, errors[0].Status);
    EXPECT_EQ(std::this_thread::get_id(), threads[0]);
}

TEST_F(NetworkingTest, DisposingAbortsHeldAndRunningCallsAndDropsFinishedOnes) {
    CoreTests::HeldHttpServer held;
    // The handlers overwrite the empty message of an abort with the call's name, so the test can
    // tell which calls were aborted.
    const auto dto = [this](const std::string& url, const char* name) {
        auto call = std::make_shared<APICallDto>();
        call->Url = url;
        call->OnSuccess = [this, name](const ApiSuccessResult&) {
            successes.push_back({});
            (void)name;
        };
        call->OnError = [this, name](const APIErrorResult& error) {
            errors.push_back(error);
            errors.back().Message = name;
        };
        return call;
    };
    Net().GetWithURLAsync(dto(held.Url("/held"), "running"));
    Net().GetWithURLAsync(dto(held.Url("/answer"), "finished"));
    // Makes sure the first call has reached the server and counts as running.
    ASSERT_TRUE(held.WaitForHeld(1));
    Net().OnFocusChanged(false);
    // Out of focus a finished call is kept unreported, which gives the second state.
    ASSERT_TRUE(Pump([] { return Net().FinishedCallsWaiting() == 1; }));
    // Handed over out of focus, this one is held back. It shares its URL with the finished call
    // and still does not abort it.
    Net().GetWithURLAsync(dto(held.Url("/answer"), "held"));
    int idle = 0;
    Subscription onIdle(Net().AllRequestsCompleted, [&idle] { ++idle; });
    // The focus is still away, yet the aborts are reported within this call.
    Net().DisposeApiCalls();
    std::vector<std::string> aborted;
    for (const auto& error : errors) {
        EXPECT_EQ(APIErrorResult::RequestStatus::Aborted, error.Status);
        aborted.push_back(error.Message);
    }
    std::sort(aborted.begin(), aborted.end());
    // The finished call is missing here: it is neither aborted nor reported as a success.
    EXPECT_EQ((std::vector<std::string>{"held", "running"}), aborted);
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(1, idle);
    EXPECT_FALSE(Net().HasRequestsInProgress());
    // The return of the focus is what would report a waiting result, so this is where a call that
    // was not dropped would appear.
    Net().OnFocusChanged(true);
    RunFrames(3);
    EXPECT_TRUE(successes.empty()) << "the finished one was dropped unreported";
}

} // namespace NetworkingTests
