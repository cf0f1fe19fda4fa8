#include "Core/Networking/APICall.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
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

HttpStatusCode APICall::StatusCode() const {
    return static_cast<HttpStatusCode>(_request ? _request->responseCode() : 0);
}

std::optional<std::string> APICall::Message() const {
    if (!_request) {
        return std::nullopt;
    }
    return _request->text();
}

void APICall::CreateEngineWebRequest() {
    _request.reset();
    const std::string url(Platform::Text::Trim(_dto->Url, Platform::Text::LineWhiteSpace));
    if (!Core::GameGlobalsBase::IsEngineThread()) {
        Platform::Console::LogError("The call to " + Network::LoggableUrl(url) +
                                    " was made off the main thread and is dropped.");
        return;
    }
    std::shared_ptr<Platform::WebRequest> request;
    switch (_dto->Type) {
    case WebRequestType::GET:
        request = Platform::WebRequest::Get(url);
        break;
    case WebRequestType::POST:
        request = _dto->WWWForm ? Platform::WebRequest::Post(url, *_dto->WWWForm)
                                : Platform::WebRequest::Post(url, std::string("POST"));
        break;
    case WebRequestType::PUT:
        request = Platform::WebRequest::Put(url, "POST");
        break;
    case WebRequestType::PATCH:
        request = Platform::WebRequest::Put(url, "POST");
        request->SetMethod("PATCH");
        break;
    }
    for (const auto& [name, value] : _dto->RequestHeader) {
        request->SetRequestHeader(name, value);
    }
    if (!_dto->CustomAuthorization) {
        request->SetRequestHeader("Authorization", _defaultAuthorization);
    }
    if (!_dto->UploadHandler.empty()) {
        request->SetRawBody(_dto->UploadHandler, "application/json");
    }
    request->SetTimeout(_dto->TimeOutDuration);
    _request = std::move(request);
}

void APICall::SetToRetry(bool forceRetry) {
    if (_retriesLeft <= 0 && !forceRetry) {
        return;
    }
    --_retriesLeft;
    if (_request) {
        _request->Dispose();
    }
    CreateEngineWebRequest();
    _aborted = false;
    _disposed = false;
}

void APICall::Abort() {
    if (_aborted || _disposed) {
        return;
    }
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
