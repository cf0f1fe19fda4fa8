/*
 * Sends HTTP calls and reports their outcome on the main thread. A call moves through three lists:
 * held while the app is out of focus, in progress once sent, and waiting to be reported once
 * finished. One background task polls the calls in progress and stops when none are left. Reports
 * go out only in focus, to the DTO's handlers or, for failed requests, to the registered mediator
 * callback; a retry puts the call back in progress. When all three lists are empty,
 * AllRequestsCompleted is raised. The awaitable forms wrap the DTO's handlers around this path;
 * pinging a host is separate from it.
 */
#include "Core/Networking/Networking.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/Dns.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Net/Ping.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Sdk/BackgroundTasks.h"
#include "Platform/Sdk/UrlOpener.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <algorithm>
#include <arpa/inet.h>
#include <fmt/format.h>

namespace VIDazedize::Network {

// What went wrong, for a log line: the engine's or the layer's own text, never a body.
std::string DescribeFailure(const APIErrorResult& error) {
    // The engine's text wins. Without it a completed call is described by its number alone, such
    // as "HTTP 404", because its Message holds the response body.
    if (!error.Error.empty()) {
        return error.Error;
    }
    switch (error.Status) {
    case APIErrorResult::RequestStatus::Completed:
        return fmt::format("HTTP {0}", static_cast<int>(error.StatusCode));
    case APIErrorResult::RequestStatus::Aborted:
        return error.Message.empty() ? std::string("Aborted") : error.Message;
    case APIErrorResult::RequestStatus::InvalidRequest:
        return error.Message;
    }
    return {};
}

namespace {

void LogError(const std::string& text) {
    Utils::CustomLogger::LogError(typeid(Networking), text);
}

// The server's time from the "date" header, UTC; the device's own when it is missing or malformed.
Platform::DateTime ServerTime(const Platform::WebRequest& request) {
    const std::string header = request.GetResponseHeader("date");
    try {
        // The two styles read the text as UTC and keep it so: 10:00:00 GMT stays 10:00 whatever
        // the device's time zone. Text in another form throws and ends in the fallback below.
        return Platform::DateTime::ParseExact(header, "ddd, dd MMM yyyy HH:mm:ss 'GMT'",
                                              Platform::DateTimeStyles::AssumeUniversal |
                                                  Platform::DateTimeStyles::AdjustToUniversal);
    } catch (const std::exception& e) {
        LogError(fmt::format("couldn't parse response Time {0}", Platform::DescribeException(e)));
        return Platform::DateTime::UtcNow();
    }
}

// Reports a call that was never made to its caller; a throwing handler is logged.
void ReportRefusal(const APICallDto& dto, const APIErrorResult& error) {
    try {
        dto.OnError(error);
    } catch (const std::exception& e) {
        LogError(fmt::format(
            "An exception occurred while dispatching the `{0}` event on apiCall {1}. Exception: {2}",
            "OnError", LoggableUrl(dto.Url), Platform::DescribeException(e)));
    }
}

// A call whose request could not be built was never made.
APIErrorResult BuildFailure(const APICall& call) {
    // The status code stays 0 and Dto stays empty, so a handler can't rely on either for a call
    // that was never sent.
    APIErrorResult error;
    error.Status = APIErrorResult::RequestStatus::InvalidRequest;
    error.Message = call.BuildError();
    return error;
}

// Used when a call posted from another thread is dropped by a loop that shuts down: its caller
// still hears of an end, unless the owner has gone.
void ReportAborted(const APICallDto& dto) {
    if (dto.IsOwnerGone()) {
        return;
    }
    APIErrorResult error;
    error.Status = APIErrorResult::RequestStatus::Aborted;
    ReportRefusal(dto, error);
}

} // namespace

// Without a running application it answers false, so the caller goes on in the thread it is in.
bool Networking::IsOffMainThread() {
    auto* app = Platform::Application::TryCurrent();
    return app && !app->IsMainThread();
}

// True means the work was handed to the main thread and the caller must return at once; going on
// would touch the call lists from the wrong thread. False means nothing was posted and the caller
// does the work itself.
bool Networking::PostFromOtherThread(std::function<void()> run, const std::shared_ptr<APICallDto>& dto) {
    auto* app = Platform::Application::TryCurrent();
    if (!app || app->IsMainThread()) {
        return false;
    }
    // A loop that shuts down before the post runs ends the call as the restart ends those in flight.
    app->PostToMainThread(std::move(run), [dto] { ReportAborted(*dto); });
    return true;
}

// The four verb methods write the type into the caller's own DTO and pass it on; a type set there
// before is overwritten.
void Networking::GetWithURLAsync(std::shared_ptr<APICallDto> dto) {
    dto->Type = WebRequestType::GET;
    SendWebRequest(std::move(dto));
}

void Networking::PostWithURLAsync(std::shared_ptr<APICallDto> dto) {
    dto->Type = WebRequestType::POST;
    SendWebRequest(std::move(dto));
}

void Networking::PutWithURLAsync(std::shared_ptr<APICallDto> dto) {
    dto->Type = WebRequestType::PUT;
    SendWebRequest(std::move(dto));
}

void Networking::PatchWithURLAsync(std::shared_ptr<APICallDto> dto) {
    dto->Type = WebRequestType::PATCH;
    SendWebRequest(std::move(dto));
}

// Every path that refuses a call reports it to OnError, except a null DTO or an owner already
// gone. A refusal is reported before this method returns, so a caller's handlers must be in place
// before it is called.
void Networking::SendWebRequest(std::shared_ptr<APICallDto> dto) {
    if (!dto) {
        return;
    }
    // Checked first: the main thread's calls need no posting closure.
    if (IsOffMainThread() && PostFromOtherThread([dto] { Instance().SendWebRequest(dto); }, dto)) {
        return;
    }
    if (dto->IsOwnerGone()) {
        return; // nobody is left to hear of it
    }
    if (dto->Url.empty()) {
        APIErrorResult error;
        error.Status = APIErrorResult::RequestStatus::InvalidRequest;
        error.Message = "URL is empty or null";
        ReportRefusal(*dto, error);
        return;
    }
    // Counts sent calls whose URL is equal character for character, query included. Calls held for
    // focus or waiting to be reported don't count.
    const int running = static_cast<int>(
        std::count_if(_callsInProgress.begin(), _callsInProgress.end(),
                      [&](const auto& call) { return call->APICallDto()->Url == dto->Url; }));
    // With the defaults, a limit of 1 and ForceRequest true, a second call to the same URL aborts
    // the first and takes its place. With ForceRequest false the second one is refused instead.
    if (running >= dto->MaxParallelCallsAllowed) {
        if (!dto->ForceRequest) {
            APIErrorResult error;
            error.Status = APIErrorResult::RequestStatus::Aborted;
            error.Message = fmt::format("Maximum URL calls allowed reached!({0}): {1}",
                                        dto->MaxParallelCallsAllowed, dto->Url);
            ReportRefusal(*dto, error);
            return;
        }
        // New calls are appended and the polling keeps their order, so the first match is the one
        // sent longest ago.
        auto first = std::find_if(_callsInProgress.begin(), _callsInProgress.end(),
                                  [&](const auto& call) { return call->APICallDto()->Url == dto->Url; });
        // Not raised as idle: this call takes the aborted one's place.
        AbortApiCallInProgress(*first, false);
    }
    // The authorization is read once, here. Retries of this call use the same value, even if the
    // layer's token has changed since.
    auto call = std::make_shared<APICall>(dto, GetJWTAuthorization());
    if (!call->Request()) {
        ReportRefusal(*dto, BuildFailure(*call));
        // The call aborted above raised no idle event because this one was to follow it. As this
        // one is not sent, the event has to come from here.
        if (!HasRequestsInProgress()) {
            RaiseAllRequestsCompleted();
        }
        return;
    }
    // Out of focus the call is already built but not sent; OnFocusChanged sends it later.
    if (_inFocus) {
        SendApiCall(call);
    } else {
        _callsToSend.push_back(std::move(call));
    }
}

// The call joins the list before StartTask runs, because StartTask starts nothing while the list
// is empty.
void Networking::SendApiCall(const std::shared_ptr<APICall>& call) {
    if (!call || !call->Request()) {
        return;
    }
    if (std::find(_callsInProgress.begin(), _callsInProgress.end(), call) != _callsInProgress.end()) {
        LogError(call->LoggableUrl() + " already exists in the _apiCallsInProgress list.");
    } else {
        _callsInProgress.push_back(call);
    }
    call->Request()->SendWebRequest();
    StartTask();
}

// One task serves all calls, so it does nothing while one is running; it can be called after each
// send.
void Networking::StartTask() {
    if (_runningTaskId || _callsInProgress.empty()) {
        return;
    }
    _runningTaskId =
        Platform::BackgroundTasks::StartTask(DefaultTaskCheckMS, [this](int) { OnTaskInvoke(); });
}

// The id is cleared even if stopping throws. If it stayed, StartTask would take the task for
// running and later calls would never be polled.
void Networking::StopTask() {
    if (_runningTaskId) {
        try {
            Platform::BackgroundTasks::StopTask(*_runningTaskId);
        } catch (const std::exception&) {
            // The plug-in's own failure to stop changes nothing for the layer.
        }
        _runningTaskId.reset();
    }
}

void Networking::OnTaskInvoke() {
    // One pass that keeps the order of both lists; a tick that finds nothing finished allocates nothing.
    size_t kept = 0;
    // Finished calls move to _callsToExecute and the others close up towards the front. With A
    // done, B running, C done and D running, B goes to slot 0 and D to slot 1, kept ends at 2, and
    // the list is cut to B and D.
    for (size_t i = 0; i < _callsInProgress.size(); ++i) {
        auto& call = _callsInProgress[i];
        const auto& request = call->Request();
        if (request && request->isDone()) {
            _callsToExecute.push_back(std::move(call));
        } else {
            if (kept != i) {
                _callsInProgress[kept] = std::move(call);
            }
            ++kept;
        }
    }
    _callsInProgress.resize(kept);
    // Stopped before the reports below: a handler that sends a new call then gets a fresh task
    // through SendApiCall.
    if (_callsInProgress.empty()) {
        StopTask();
    }
    // Polling goes on without focus, but the finished calls wait in _callsToExecute until focus
    // returns.
    if (_inFocus) {
        CheckApiCallsToExecute();
    }
}

void Networking::CheckApiCallsToExecute() {
    if (_callsToExecute.empty()) {
        return;
    }
    // Taken out first: a report may send new calls, which must not land in the list being walked.
    auto calls = std::move(_callsToExecute);
    _callsToExecute.clear();
    for (const auto& call : calls) {
        // Stays true if the check throws, so the failed call is still disposed. False means the
        // call goes on, usually as a retry with a new request, which disposal would destroy.
        bool done = true;
        try {
            done = CheckResponse(call);
        } catch (const std::exception& e) {
            LogError(
                fmt::format("Caught exception while checking response: {0}", Platform::DescribeException(e)));
        }
        if (done) {
            call->DisposeAPICall();
        }
    }
    // Checked once, after the whole batch, so calls that the handlers have just sent hold the
    // event back.
    if (!HasRequestsInProgress()) {
        RaiseAllRequestsCompleted();
    }
}

// Returns true when the call is over and may be disposed, false when it goes on. Aborted calls
// have had their report from Abort, and a call whose owner is gone gets none.
bool Networking::CheckResponse(const std::shared_ptr<APICall>& call) {
    if (call->Aborted() || call->APICallDto()->IsOwnerGone()) {
        return true;
    }
    const auto& request = call->Request();
    if (request && !request->isDone()) {
        LogError(fmt::format("{0}: Is still in progress, could not check response.", call->LoggableUrl()));
        return false;
    }
    if (request && request->result() == Platform::WebRequestResult::Success) {
        return HandleSuccessfulResponse(call);
    }
    return HandleFailedResponse(call);
}

bool Networking::HandleSuccessfulResponse(const std::shared_ptr<APICall>& call) {
    const auto& request = *call->Request();
    const Platform::DateTime serverTime = ServerTime(request);
    // The mediator gets a time for each answer that arrives here, whatever its status code. It is
    // the device's own clock when the header could not be read.
    if (_networkTimeReceived) {
        _networkTimeReceived(serverTime);
    }
    const long code = request.responseCode();
    // An answer outside 200 to 299, a 304 for example, counts as failed although the transfer
    // worked. This is decided before the body is moved out below, since the failure path still
    // reads it.
    if (code < 200 || code > 299) {
        return HandleFailedResponse(call);
    }
    ApiSuccessResult result;
    result.ResponseTime = serverTime.ToLocalTime();
    // Moved, not copied: the call is done with its request once this reports.
    result.Message = call->Request()->TakeText();
    result.StatusCode = static_cast<HttpStatusCode>(code);
    call->Dispatch("OnSuccess", [&] { call->APICallDto()->OnSuccess(result); });
    return true;
}

// Either starts a retry and returns false, or reports the failure and returns true.
bool Networking::HandleFailedResponse(const std::shared_ptr<APICall>& call) {
    if (!call) {
        LogError("HandleFailedResponse: apiCall is null. This should not happen.");
        return true;
    }
    if (!call->Request()) {
        LogError("HandleFailedResponse: apiCall.Request is null. This should not happen.");
        return true;
    }
    if (!call->APICallDto()) {
        LogError("HandleFailedResponse: apiCall.APICallDto is null. This should not happen.");
        return true;
    }
    const auto& request = *call->Request();
    const auto& dto = *call->APICallDto();
    if (request.responseCode() == 500) {
        LogError(fmt::format("{0} - {1}: {2} \n {3} ",
                             HttpStatusCodeName(HttpStatusCode::InternalServerError), request.method(),
                             call->LoggableUrl(), request.error()));
    }
    const auto outcome = request.result();
    // A connection error is retryable by itself; other outcomes only if the caller listed them in
    // ErrorRequestResults.
    const bool retryableOutcome = outcome == Platform::WebRequestResult::ConnectionError ||
                                  std::find(dto.ErrorRequestResults.begin(), dto.ErrorRequestResults.end(),
                                            outcome) != dto.ErrorRequestResults.end();
    // The caller's check comes last, so it is asked only while retries are left and the outcome
    // allows one. With the default of 2 retries, a call that keeps failing makes three attempts
    // before its failure is reported.
    if (call->CanBeRetried() && retryableOutcome && dto.CheckShowRetryPopupOnFailure &&
        dto.CheckShowRetryPopupOnFailure(*call)) {
        RetryApiCall(call);
        return false;
    }
    // Needed for the mediator's callback, which is called directly; OnError goes through Dispatch,
    // which catches for itself.
    try {
        RaiseNetworkError(call);
    } catch (const std::exception& e) {
        LogError(fmt::format(
            "An exception occurred while dispatching the `{0}` event on apiCall {1}. Exception: {2}",
            "OnError", call->LoggableUrl(), Platform::DescribeException(e)));
    }
    return true;
}

void Networking::RaiseNetworkError(const std::shared_ptr<APICall>& call) {
    const auto& request = *call->Request();
    APIErrorResult error;
    error.Status = APIErrorResult::RequestStatus::Completed;
    // Copied, not moved: the mediator's retry check still reads the call's body (APICall::Message), and an
    // error body is bounded by the call's cap like any other.
    error.Message = request.text();
    error.StatusCode = static_cast<HttpStatusCode>(request.responseCode());
    error.Dto = call->APICallDto();
    error.RequestResult = request.result();
    error.Error = request.error();
    // The mediator takes the failure over and OnError is not raised here. The call is disposed
    // soon after the callback returns, so anything needed from its request must be read inside it.
    // Answers that arrived with a bad status but a Success result skip the mediator.
    if (error.RequestResult != Platform::WebRequestResult::Success && _onApiFailed) {
        _onApiFailed(call, error);
        return;
    }
    call->Dispatch("OnError", [&] { call->APICallDto()->OnError(error); });
}

void Networking::RetryApiCall(const std::shared_ptr<APICall>& call) {
    if (!call) {
        return;
    }
    if (PostFromOtherThread([call] { Instance().RetryApiCall(call); }, call->APICallDto())) {
        return;
    }
    // Forced, so a retry asked for from outside works even with the counter at 0.
    // HandleFailedResponse checks the counter itself before it comes here.
    call->SetToRetry(true);
    // The rebuild can fail as the first build can. The call then ends with OnError and is not put
    // back in progress.
    if (!call->Request()) {
        const APIErrorResult error = BuildFailure(*call);
        call->Dispatch("OnError", [&] { call->APICallDto()->OnError(error); });
        return;
    }
    if (call->APICallDto()->OnRetryTriggered) {
        call->Dispatch("OnRetryTriggered", [&] { call->APICallDto()->OnRetryTriggered(); });
    }
    // Sent at once, even out of focus; only new calls are held.
    SendApiCall(call);
}

void Networking::AbortApiCallInProgress(const std::shared_ptr<APICall>& call, bool raiseWhenIdle) {
    auto keep = call; // the reference may point into the list it is removed from
    // Abort must come before disposal: on a disposed call it returns early and the caller would
    // never hear of the abort. Its OnError handler may send new calls and so change the list,
    // which is why the call is removed by value afterwards and not by a position found earlier.
    keep->Abort();
    keep->DisposeAPICall();
    std::erase(_callsInProgress, keep);
    if (raiseWhenIdle && !HasRequestsInProgress()) {
        RaiseAllRequestsCompleted();
    }
}

void Networking::OnFocusChanged(bool focus) {
    if (focus == _inFocus) {
        return;
    }
    // Set before the reports below, so that calls sent by their handlers go out directly and don't
    // join the held ones.
    _inFocus = focus;
    if (!focus) {
        return;
    }
    CheckApiCallsToExecute();
    // Taken out first, so the loop walks a list that nothing else can change.
    auto held = std::move(_callsToSend);
    _callsToSend.clear();
    for (const auto& call : held) {
        SendApiCall(call);
    }
    StartTask();
}

bool Networking::HasRequestsInProgress() const {
    return !_callsToSend.empty() || !_callsInProgress.empty() || !_callsToExecute.empty();
}

// There is one pair of callbacks, and a new registration replaces it. With an empty failure
// callback, failures go straight to the DTO's OnError.
void Networking::RegisterMediator(FailureCallback onApiFailed, ServerTimeCallback networkTimeReceived) {
    _onApiFailed = std::move(onApiFailed);
    _networkTimeReceived = std::move(networkTimeReceived);
}

// Each handler runs on its own inside RunLogged, so one that throws doesn't keep the later ones
// from being called.
void Networking::RaiseAllRequestsCompleted() {
    for (const auto& handler : AllRequestsCompleted.GetInvocationList()) {
        // An earlier subscriber may have freed this one's owner.
        if (!handler.IsOwnerFreed()) {
            Platform::Console::RunLogged([&] { handler(); });
        }
    }
}

// The lists are emptied before the first abort, because an OnError handler may send a new call.
// That call lands in the fresh lists and is not aborted here.
void Networking::DisposeApiCalls() {
    auto held = std::move(_callsToSend);
    auto running = std::move(_callsInProgress);
    auto waiting = std::move(_callsToExecute);
    _callsToSend.clear();
    _callsInProgress.clear();
    _callsToExecute.clear();
    for (const auto& call : held) {
        call->Abort();
        call->DisposeAPICall();
    }
    for (const auto& call : running) {
        call->Abort();
        call->DisposeAPICall();
    }
    // These calls have finished but were not reported yet. They are dropped without OnSuccess or
    // OnError.
    for (const auto& call : waiting) {
        call->DisposeAPICall();
    }
    RaiseAllRequestsCompleted();
}

void Networking::Dispose() {
    _onApiFailed = nullptr;
    _networkTimeReceived = nullptr;
    RequestIndex = 0;
    // Stopped before the calls are aborted: a call sent by one of their handlers then starts a
    // task of its own, which a later stop would take away again.
    StopTask();
    DisposeApiCalls();
}

void Networking::OpenUrl(const std::string& url) {
    if (url.empty()) {
        return;
    }
    Platform::UrlOpener::Open(url);
}

namespace {

bool IsIpAddress(const std::string& host) {
    in6_addr scratch{};
    return inet_pton(AF_INET, host.c_str(), &scratch) == 1 ||
           inet_pton(AF_INET6, host.c_str(), &scratch) == 1;
}

} // namespace

// The outcome comes back as a flag and a text for the reader. A cancelled token also gives a false
// answer; only a cancellation during the lookup is thrown.
Platform::Task<std::pair<bool, std::string>>
Networking::PingHostAsync(std::string host, Platform::CancellationToken token, int timeoutMs) {
    using Answer = std::pair<bool, std::string>;
    if (host.empty()) {
        co_return Answer(false, "Host is null or empty.");
    }
    if (Platform::Network::internetReachability() == Platform::NetworkReachability::NotReachable) {
        co_return Answer(false, "No internet connection allowed.");
    }
    // "host:port" names the port the connect round trip goes to (the runner's echo server is the stand-in).
    const Platform::PingEndpoint endpoint = Platform::ParsePingEndpoint(host);
    std::string address;
    // A literal address skips the lookup. For a name, only the first address found is tried.
    if (IsIpAddress(endpoint.address)) {
        address = endpoint.address;
    } else {
        std::optional<Answer> failed;
        try {
            auto lookup = Platform::Dns::GetHostAddressesAsync(endpoint.address);
            auto addresses = co_await lookup;
            if (addresses.empty()) {
                failed = Answer(false, "Unable to resolve host.");
            } else {
                address = addresses.front();
            }
        } catch (const Platform::OperationCanceledException&) {
            throw; // the loop shuts down: a cancellation, not a failed ping
        } catch (const std::exception& e) {
            failed = Answer(false, std::string("Ping exception: ") + e.what());
        }
        if (failed) {
            co_return *failed;
        }
    }
    if (address == "0.0.0.0") {
        co_return Answer(false, "Resolved IP is 0.0.0.0, indicating an invalid or unreachable host.");
    }
    std::unique_ptr<Platform::Ping> ping;
    try {
        // The limit is at least one millisecond: 1500 gives 1.5 seconds, while 0 or a negative
        // value gives 0.001.
        ping = std::make_unique<Platform::Ping>(address, endpoint.port, std::max(timeoutMs, 1) / 1000.0);
    } catch (const std::exception& e) {
        co_return Answer(false, fmt::format("Ping exception: {0}", Platform::DescribeException(e)));
    }
    // Taken after the lookup, so time spent resolving the name doesn't count towards the timeout.
    const double started = Platform::Time::realtimeSinceStartupAsDouble();
    for (;;) {
        // Looked at before the token and the clock, so a ping that has finished is reported as
        // such even if the time ran out in the same frame. A negative time marks a failed ping.
        if (ping->isDone()) {
            const int time = ping->time();
            if (time >= 0) {
                co_return Answer(true, fmt::format("Ping successful: {0} ms.", time));
            }
            co_return Answer(false, fmt::format("Ping failed. {0} ms.", time));
        }
        if (token.IsCancellationRequested()) {
            co_return Answer(false, "Ping operation was cancelled.");
        }
        if ((Platform::Time::realtimeSinceStartupAsDouble() - started) * 1000.0 > timeoutMs) {
            co_return Answer(false, "Ping timed out.");
        }
        auto frame = Platform::NextFrame();
        co_await frame;
    }
}

void Networking::ResetForTests() {
    // Cleared first: the dispose below raises the event one last time, and a listener left by a finished
    // test may point at a frame that is gone.
    AllRequestsCompleted.Clear();
    Dispose();
    _authorization = "Bearer ";
    _inFocus = true;
}

Platform::Task<ApiSuccessResult> Networking::SendWebRequestAsyncTask(std::shared_ptr<APICallDto> dto,
                                                                     Platform::CancellationToken token) {
    auto send = SendWebRequestAsyncTaskShared(std::move(dto), std::move(token));
    std::shared_ptr<ApiSuccessResult> result = co_await send;
    // This coroutine hands the pointer to nobody else, so the body can be moved out of it instead
    // of copied.
    co_return std::move(*result);
}

// A failed call doesn't throw: it yields a result with the error's status code and message. Only
// cancellation ends the wait with an exception.
Platform::Task<std::shared_ptr<ApiSuccessResult>>
Networking::SendWebRequestAsyncTaskShared(std::shared_ptr<APICallDto> dto,
                                          Platform::CancellationToken token) {
    // The result travels as a pointer: a task's awaiters copy what they read, and a body may be megabytes.
    Platform::TaskCompletionSource<std::shared_ptr<ApiSuccessResult>> completion;
    // A DTO without an owner takes the token as its owner, so cancelling it ends the wait at once.
    // A DTO with its own owner keeps that one.
    if (!dto->OwnerToken.CanBeCanceled()) {
        dto->OwnerToken = token;
    }
    // An owner that goes is told nothing more by the layer, so its wait ends here, as a cancellation.
    Platform::CancellationTokenRegistration ownerGone =
        dto->OwnerToken.Register([completion]() mutable { completion.TrySetCanceled(); });
    // The caller's handlers run first; one that throws must not leave the awaitable pending.
    auto onSuccess = std::move(dto->OnSuccess);
    auto onError = std::move(dto->OnError);
    dto->OnSuccess = [onSuccess, completion](ApiSuccessResult& result) mutable {
        if (onSuccess) {
            Platform::Console::RunLogged([&] { onSuccess(result); });
        }
        // Set after the caller's handler, so the awaiter gets what the handler left in the result.
        // If the owner has already cancelled the wait, the Try form changes nothing.
        completion.TrySetResult(std::make_shared<ApiSuccessResult>(std::move(result)));
    };
    // Type and URL are copied for the handler below. Capturing the DTO's pointer there would make
    // the DTO own itself through its handler, and it would never be freed.
    const WebRequestType type = dto->Type;
    const std::string url = LoggableUrl(dto->Url);
    dto->OnError = [onError, completion, type, url](const APIErrorResult& error) mutable {
        if (onError) {
            Platform::Console::RunLogged([&] { onError(error); });
        }
        // The body may carry anything: only its length is logged.
        const size_t bodyLength =
            error.Status == APIErrorResult::RequestStatus::Completed ? error.Message.size() : 0;
        LogError(fmt::format("Error request {0} - {1} failed with message: {2} ({3} bytes of body).",
                             WebRequestTypeName(type), url, DescribeFailure(error), bodyLength));
        // Read and dropped: the caller tells failure by the status and reads the body itself.
        if (error.Status == APIErrorResult::RequestStatus::Completed) {
            ReadResponseError(error.Message);
        }
        // The failure travels as an ordinary result: a 404 gives that code with the server's body,
        // a refused call gives 0 with the layer's message.
        auto result = std::make_shared<ApiSuccessResult>();
        result->StatusCode = error.StatusCode;
        result->Message = error.Message;
        completion.TrySetResult(std::move(result));
    };
    // Sent only after both handlers are in place, because a refusal is reported inside this call.
    // The await below then finds its result ready.
    SendWebRequest(std::move(dto));
    auto wait = completion.Task();
    std::shared_ptr<ApiSuccessResult> result = co_await wait;
    // Matters when the DTO had its own owner: the caller's token did not end the wait then, and
    // its cancellation is noticed only here, after the call has ended.
    token.ThrowIfCancellationRequested();
    co_return result;
}

Platform::Task<bool> Networking::PostWithURLAsyncTask(std::shared_ptr<APICallDto> dto,
                                                      Platform::CancellationToken token) {
    dto->Type = WebRequestType::POST;
    auto send = SendWebRequestAsyncTask(std::move(dto), std::move(token));
    ApiSuccessResult result = co_await send;
    // True only for 200 to 299. A call that was refused or got no answer has status 0 and gives
    // false, and the body is dropped either way.
    co_return IsSuccessStatus(result.StatusCode);
}

bool Networking::IsSuccessStatus(HttpStatusCode code) noexcept {
    const int status = static_cast<int>(code);
    return status >= 200 && status <= 299;
}

std::optional<Networking::ResponseErrorDTO> Networking::ReadResponseError(std::string_view body) {
    const std::string_view trimmed = Platform::Text::Trim(body);
    // A body that doesn't start like JSON, an HTML error page for example, or an empty one gives
    // no result and no log line.
    if (trimmed.empty() || (trimmed.front() != '{' && trimmed.front() != '[')) {
        return std::nullopt;
    }
    // The body is outside data: its length is logged, never its text.
    const auto failed = [&body] {
        LogError(fmt::format("Failed to deserialize ResponseErrorDTO from error message: ({0} bytes)",
                             body.size()));
        return std::nullopt;
    };
    // Checked before parsing, so a body over the limit costs no parse; it is logged like one that
    // can't be read.
    if (trimmed.size() > MaxResponseErrorBytes) {
        return failed();
    }
    try {
        return Platform::JsonSerializer::Deserialize<ResponseErrorDTO>(trimmed);
    } catch (const std::exception&) {
        return failed();
    }
}

} // namespace VIDazedize::Network
