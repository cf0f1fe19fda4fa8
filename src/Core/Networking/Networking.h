#pragma once

#include "Core/Networking/APICall.h"
#include "Core/Networking/APICallDto.h"
#include "Core/Networking/APIErrorResult.h"
#include "Core/Networking/ApiSuccessResult.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Core/TalvirUtils/SimpleSingletonBase.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VIDazedize::Network {

// The process-wide HTTP layer: every backend call goes through it. It enforces a per-URL limit on calls
// in flight, adds the bearer token, holds new calls while the application is out of focus, polls the calls
// in flight every 50 ms, reports the server's time, decides whether a failed attempt is retried, and reports
// each call once to its caller, on the main thread.
class Networking : public Utils::SimpleSingletonBase<Networking> {
    friend class Utils::SimpleSingletonBase<Networking>;
    friend struct NetworkingProbe;

public:
    static constexpr int DefaultTaskCheckMS = 50;
    // An error body larger than this is not read as the backend's error record.
    static constexpr size_t MaxResponseErrorBytes = 64 * 1024;

    // The backend's error record, sent as the body of an error answer.
    struct ResponseErrorDTO {
        std::string Message;
        int StatusCode = 0;
        int Code = 0;
        std::string CodeName;

        JSON_FIELDS(ResponseErrorDTO, Message, StatusCode, Code, CodeName)
    };

    using FailureCallback = std::function<void(const std::shared_ptr<APICall>&, const APIErrorResult&)>;
    using ServerTimeCallback = std::function<void(Platform::DateTime)>;

    Platform::Event<> AllRequestsCompleted;
    int RequestIndex = 0;

    // --- callback form. A call handed over on another thread is posted to the main thread and sent from
    // there (reported Aborted if the loop shuts down first).
    void SendWebRequest(std::shared_ptr<APICallDto> dto);
    void GetWithURLAsync(std::shared_ptr<APICallDto> dto);
    void PostWithURLAsync(std::shared_ptr<APICallDto> dto);
    void PutWithURLAsync(std::shared_ptr<APICallDto> dto);
    void PatchWithURLAsync(std::shared_ptr<APICallDto> dto);

    // --- awaitable form: never fails for an HTTP or network error; callers read the status code. A token
    // given is the call's owner (APICallDto::OwnerToken) unless the DTO names one: once it is cancelled the
    // awaitable ends as cancelled at once and the call reports nothing.
    Platform::Task<ApiSuccessResult> SendWebRequestAsyncTask(std::shared_ptr<APICallDto> dto,
                                                             Platform::CancellationToken token = {});
    // The same, the result shared rather than copied to the awaiter: for bodies worth not copying.
    Platform::Task<std::shared_ptr<ApiSuccessResult>>
    SendWebRequestAsyncTaskShared(std::shared_ptr<APICallDto> dto, Platform::CancellationToken token = {});
    Platform::Task<bool> PostWithURLAsyncTask(std::shared_ptr<APICallDto> dto,
                                              Platform::CancellationToken token = {});
    // (true, the body read as T off the main thread), or (false, T's empty value) for an empty body, a body
    // that is not a T, or a failed call: an error status's body is the server's error text, never the model,
    // even when it happens to read as one.
    template <class T>
    Platform::Task<std::pair<bool, T>>
    GetWithURLAsyncTaskModel(std::shared_ptr<APICallDto> dto, Platform::CancellationToken token = {},
                             std::optional<Platform::JsonSerializerSettings> settings = {}) {
        dto->Type = WebRequestType::GET;
        auto send = SendWebRequestAsyncTaskShared(std::move(dto), std::move(token));
        std::shared_ptr<ApiSuccessResult> result = co_await send;
        if (result->Message.empty() || !IsSuccessStatus(result->StatusCode)) {
            co_return std::pair<bool, T>(false, T{});
        }
        auto read = Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<T>(std::move(result->Message),
                                                                                   {}, std::move(settings));
        co_return co_await read;
    }

    // (the body read as T off the main thread), or T's empty value for an empty body, a body that is not a
    // T, or a failed call (as above, an error body is never the model).
    template <class T>
    Platform::Task<T> PostWithURLAsyncTaskModel(std::shared_ptr<APICallDto> dto,
                                                Platform::CancellationToken token = {}) {
        dto->Type = WebRequestType::POST;
        auto send = SendWebRequestAsyncTaskShared(std::move(dto), std::move(token));
        std::shared_ptr<ApiSuccessResult> result = co_await send;
        if (result->Message.empty() || !IsSuccessStatus(result->StatusCode)) {
            co_return T{};
        }
        auto read = Utils::JsonConvertCustom::DeserializeObjectAsync<T>(std::move(result->Message));
        co_return co_await read;
    }

    static bool IsSuccessStatus(HttpStatusCode code) noexcept;
    // The backend's error record from an error body that, trimmed, begins with "{" or "["; none otherwise,
    // and none (logged with the body's length only) when such a body does not read as the record.
    static std::optional<ResponseErrorDTO> ReadResponseError(std::string_view body);

    // (reachable, what happened) for a host name or address, pinged from the main thread and polled once a
    // frame. A cancelled token or more than `timeoutMs` ends the wait with its message.
    Platform::Task<std::pair<bool, std::string>>
    PingHostAsync(std::string host, Platform::CancellationToken token = {}, int timeoutMs = 5000);

    // Opens an http or https address with the desktop's opener (Platform::UrlOpener); an empty one opens
    // nothing and any other is refused with a log line.
    static void OpenUrl(const std::string& url);

    // --- the token and the mediator
    void SetJWTAuthorization(std::string_view jwt) { _authorization = "Bearer " + std::string(jwt); }
    // "Bearer " and the token; kept whole, since every call carries it.
    const std::string& GetJWTAuthorization() const noexcept { return _authorization; }
    // The network-error manager's hooks: failed calls and the server time.
    void RegisterMediator(FailureCallback onApiFailed, ServerTimeCallback networkTimeReceived);
    // Sends a call again (the retry popup's way back in): one retry used, a new request built.
    void RetryApiCall(const std::shared_ptr<APICall>& call);

    // Told on every focus change: out of focus new calls are held and finished ones wait for dispatch.
    void OnFocusChanged(bool focus);
    bool IsInFocus() const noexcept { return _inFocus; }
    bool HasRequestsInProgress() const;
    // Finished calls waiting for dispatch (out of focus, they wait here until focus returns).
    size_t FinishedCallsWaiting() const noexcept { return _callsToExecute.size(); }

    void StopTask();
    // Aborts every held and running call (each reports Aborted) and drops those waiting for dispatch.
    void DisposeApiCalls();
    // The restart's reset: no mediator, index 0, no task, no calls.
    void Dispose();

    // For tests: forgets everything, the token and the focus state too.
    void ResetForTests();

private:
    Networking() = default;

    static bool IsOffMainThread();
    // True when called off the main thread of a running loop: `run` is then posted there.
    static bool PostFromOtherThread(std::function<void()> run, const std::shared_ptr<APICallDto>& dto);
    void SendApiCall(const std::shared_ptr<APICall>& call);
    void StartTask();
    void OnTaskInvoke();
    void CheckApiCallsToExecute();
    bool CheckResponse(const std::shared_ptr<APICall>& call);
    bool HandleSuccessfulResponse(const std::shared_ptr<APICall>& call);
    bool HandleFailedResponse(const std::shared_ptr<APICall>& call);
    void RaiseNetworkError(const std::shared_ptr<APICall>& call);
    void AbortApiCallInProgress(const std::shared_ptr<APICall>& call, bool raiseWhenIdle = true);
    void RaiseAllRequestsCompleted();

    std::vector<std::shared_ptr<APICall>> _callsToSend;
    std::vector<std::shared_ptr<APICall>> _callsInProgress;
    std::vector<std::shared_ptr<APICall>> _callsToExecute;
    FailureCallback _onApiFailed;
    ServerTimeCallback _networkTimeReceived;
    std::string _authorization = "Bearer ";
    std::optional<int> _runningTaskId;
    bool _inFocus = true;
};

} // namespace VIDazedize::Network
