#pragma once

#include "Core/Networking/APIErrorResult.h"
#include "Core/Networking/ApiSuccessResult.h"
#include "Core/Networking/WebRequestType.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Tasks/CancellationToken.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VIDazedize::Network {

class APICall;

// What a caller fills to make one HTTP call. The layer never copies it: the caller's object is the one the
// callbacks see.
class APICallDto {
public:
    static constexpr int DefaultTimeoutDuration = 15;
    static constexpr int DefaultMaxCallsAllowed = 1;
    static constexpr bool DefaultForceRequest = true;
    static constexpr int DefaultNumberOfRetries = 2;
    // The body a call takes in unless its caller states another: the backend's answers are small JSON.
    static constexpr size_t DefaultMaxResponseBytes = 4u * 1024u * 1024u;

    WebRequestType Type = WebRequestType::GET;
    std::string Url;
    // The JSON body; empty means none.
    std::string UploadHandler;
    // Extra request headers, set in this order.
    std::vector<std::pair<std::string, std::string>> RequestHeader;
    // A multipart body of a POST.
    std::optional<std::vector<Platform::MultipartFormSection>> WWWForm;
    // True: the layer adds no "Authorization" header.
    bool CustomAuthorization = false;
    // The result is the layer's own: a handler may move the body out of it (the awaitable form's does).
    std::function<void(ApiSuccessResult&)> OnSuccess = [](ApiSuccessResult&) {};
    std::function<void(const APIErrorResult&)> OnError = [](const APIErrorResult&) {};
    std::function<void()> OnRetryTriggered;
    int TimeOutDuration = DefaultTimeoutDuration;
    // The most body bytes the call takes in: the transfer stops there and the call fails as
    // DataProcessingError ("Response body too large"). The transport's process-wide cap still holds.
    size_t MaxResponseBytes = DefaultMaxResponseBytes;
    int MaxParallelCallsAllowed = DefaultMaxCallsAllowed;
    bool ForceRequest = DefaultForceRequest;
    int RetryAmount = DefaultNumberOfRetries;
    // Outcomes besides a connection error that count as retryable.
    std::vector<Platform::WebRequestResult> ErrorRequestResults;
    bool ShowRetryPopupOnFailure = false;
    // The caller's judgement whether a failed attempt is retryable; without it a call is never retried.
    std::function<bool(const APICall&)> CheckShowRetryPopupOnFailure;
    // The owner's life (a manager's cancellation token, say): once it is cancelled the call reports
    // nothing more, not even its abort, and is not retried. None: the call is reported whatever happens.
    Platform::CancellationToken OwnerToken;

    bool IsOwnerGone() const noexcept { return OwnerToken.IsCancellationRequested(); }
};

} // namespace VIDazedize::Network
