/*
 * Holds one HTTP call from building to disposal. The constructor turns the caller's DTO into an
 * engine request at once; a build that fails leaves no request and a text in _buildError, so
 * whoever creates or retries a call checks Request() before sending. A retry disposes the old
 * request and goes through the same build again, with the authorization value given at
 * construction. Abort reports to the DTO's OnError, while disposal is silent.
 */
#include "Core/Networking/APICall.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Net/Http.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Text.h"

#include <fmt/format.h>

namespace VIDazedize::Network {

std::string LoggableUrl(std::string_view url) {
    const auto query = url.find_first_of("?#");
    return std::string(url.substr(0, query));
}

APICall::APICall(std::shared_ptr<Network::APICallDto> dto, std::string defaultAuthorization)
    : _dto(std::move(dto)), _defaultAuthorization(std::move(defaultAuthorization)) {
    CreateEngineWebRequest();
    _retriesLeft = _dto->RetryAmount;
}

std::string APICall::LoggableUrl() const {
    return Network::LoggableUrl(_dto->Url);
}

// Gives 0 when there is no request, so after disposal the status can't be read any more.
HttpStatusCode APICall::StatusCode() const {
    return static_cast<HttpStatusCode>(_request ? _request->responseCode() : 0);
}

std::optional<std::string> APICall::Message() const {
    if (!_request) {
        return std::nullopt;
    }
    return _request->text();
}

// Drops the previous attempt and its error first, so that after a failed build Request() is null
// rather than the old, finished request.
void APICall::CreateEngineWebRequest() {
    _request.reset();
    _buildError.clear();
    // Only this attempt's URL is trimmed; the DTO keeps the caller's text, which Networking
    // compares when it counts calls to one URL.
    const std::string url(Platform::Text::Trim(_dto->Url, Platform::Text::LineWhiteSpace));
    if (!Core::GameGlobalsBase::IsEngineThread()) {
        _buildError = "The call to " + Network::LoggableUrl(url) + " was built off the main thread.";
        Platform::Console::LogError(_buildError);
        return;
    }
    try {
        _request = BuildRequest(url);
    } catch (const std::exception& e) {
        // A header from outside data with a line break in it, say: the call fails, the caller hears of it.
        _buildError = fmt::format("The call to {0} could not be built: {1}", Network::LoggableUrl(url),
                                  Platform::DescribeException(e));
        Platform::Console::LogError(_buildError);
    }
}

std::shared_ptr<Platform::WebRequest> APICall::BuildRequest(const std::string& url) const {
    std::shared_ptr<Platform::WebRequest> request;
    switch (_dto->Type) {
    case WebRequestType::GET:
        request = Platform::WebRequest::Get(url);
        break;
    case WebRequestType::POST:
        if (_dto->WWWForm) {
            request = Platform::WebRequest::Post(url, *_dto->WWWForm);
        } else if (_dto->UploadHandler.empty()) {
            // A POST without form or JSON still gets a body, the text "POST".
            request = Platform::WebRequest::Post(url, std::string("POST"));
        } else {
            // The JSON body set below replaces the form a plain POST would carry.
            request = std::make_shared<Platform::WebRequest>(url, Platform::WebRequest::kHttpVerbPOST);
        }
        break;
    // PUT and PATCH start with the text "POST" as their body; a filled UploadHandler sets the JSON
    // body further down. PATCH is built as a PUT and then renamed.
    case WebRequestType::PUT:
        request = Platform::WebRequest::Put(url, "POST");
        break;
    case WebRequestType::PATCH:
        request = Platform::WebRequest::Put(url, "POST");
        request->SetMethod("PATCH");
        break;
    }
    // The token (the bearer's or the caller's own) goes to the backend's hosts only; elsewhere the call
    // goes out without it rather than being refused by the transport.
    const bool mayCarryAuthorization = Platform::HttpClient::MayCarryAuthorization(url);
    bool withheld = false;
    // Header names are compared without case, so a caller's "authorization" is held back from a
    // foreign host just like "Authorization".
    for (const auto& [name, value] : _dto->RequestHeader) {
        if (!mayCarryAuthorization && Platform::Text::EqualsIgnoreCase(name, AuthorizationHeader)) {
            withheld = true;
            continue;
        }
        request->SetRequestHeader(name, value);
    }
    // With CustomAuthorization set and no such header in the list, the call goes out without one,
    // and no warning is logged.
    if (!_dto->CustomAuthorization) {
        if (mayCarryAuthorization) {
            request->SetRequestHeader(AuthorizationHeader, _defaultAuthorization);
        } else {
            withheld = true;
        }
    }
    if (withheld) {
        const auto parts = Platform::Http::ParseUrl(url);
        Platform::Console::LogWarning(fmt::format(
            "The call to host {0} goes out without its Authorization header: it is not a backend host.",
            parts ? parts->host : std::string("<invalid url>")));
    }
    if (!_dto->UploadHandler.empty()) {
        request->SetRawBody(_dto->UploadHandler, "application/json");
    }
    request->SetTimeout(_dto->TimeOutDuration);
    request->SetMaxResponseBytes(_dto->MaxResponseBytes);
    return request;
}

// Unforced, it does nothing once the retries are used up. Forced, it goes on counting below zero:
// from 0 to -1, and CanBeRetried stays false until ResetRetryCounter.
void APICall::SetToRetry(bool forceRetry) {
    if (_retriesLeft <= 0 && !forceRetry) {
        return;
    }
    --_retriesLeft;
    if (_request) {
        _request->Dispose();
    }
    CreateEngineWebRequest();
    // The new attempt starts with clear flags; otherwise Abort and DisposeAPICall would return
    // early and leave its request running.
    _aborted = false;
    _disposed = false;
}

void APICall::Abort() {
    if (_aborted || _disposed) {
        return;
    }
    // The flag marks only a request that was still running. CheckResponse skips calls that carry
    // it, since their abort is reported here.
    if (_request && !_request->isDone()) {
        _aborted = true;
        _request->Abort();
    }
    if (_dto->IsOwnerGone()) {
        return;
    }
    APIErrorResult error;
    error.Status = APIErrorResult::RequestStatus::Aborted;
    error.Dto = _dto;
    Dispatch("OnError", [&] { _dto->OnError(error); });
}

// Without a request nothing changes, so a call whose build failed keeps its BuildError and is not
// marked disposed.
void APICall::DisposeAPICall() {
    if (!_disposed && _request) {
        _disposed = true;
        _request->Dispose();
        _request.reset();
    }
}

void APICall::LogDispatchFailure(const char* eventName, const std::exception& error) const {
    Utils::CustomLogger::LogError(
        this,
        fmt::format("An exception occurred while dispatching the `{0}` event on apiCall {1}. Exception: {2}",
                    eventName, LoggableUrl(), Platform::DescribeException(error)));
}

} // namespace VIDazedize::Network
