#pragma once

#include "Core/Networking/APICallDto.h"
#include "Core/Networking/HttpStatusCode.h"
#include "Platform/Net/WebRequest.h"

#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Network {

// One call in flight: it owns the engine request of its current attempt, counts the retries left and can
// abort itself. Built and rebuilt on the main thread only.
class APICall {
public:
    static constexpr const char* AuthorizationHeader = "Authorization";

    APICall(std::shared_ptr<Network::APICallDto> dto, std::string defaultAuthorization);

    const std::shared_ptr<Network::APICallDto>& APICallDto() const noexcept { return _dto; }
    // The current attempt; absent after disposal or when building it was refused (off the main thread).
    const std::shared_ptr<Platform::WebRequest>& Request() const noexcept { return _request; }
    bool Aborted() const noexcept { return _aborted; }
    bool Disposed() const noexcept { return _disposed; }
    int RetriesLeft() const noexcept { return _retriesLeft; }
    HttpStatusCode StatusCode() const;
    // The body of the current attempt; none without a request.
    std::optional<std::string> Message() const;
    // Why the current attempt has no request (built off the main thread, a header that is not sendable);
    // empty when it has one or was disposed.
    const std::string& BuildError() const noexcept { return _buildError; }
    // The URL without its query, for log lines.
    std::string LoggableUrl() const;

    void ResetRetryCounter() noexcept { _retriesLeft = _dto->RetryAmount; }
    bool CanBeRetried() const noexcept { return _retriesLeft > 0; }
    // Uses one retry (also below zero when forced) and builds a new attempt.
    void SetToRetry(bool forceRetry);
    // Aborts a running attempt and reports Aborted to OnError, once; nothing is reported once the owner is
    // gone.
    void Abort();
    void DisposeAPICall();

    // Runs one of the DTO's callbacks; an exception is logged and never reaches the layer.
    template <class F>
    void Dispatch(const char* eventName, F&& callback) const;

private:
    void CreateEngineWebRequest();
    std::shared_ptr<Platform::WebRequest> BuildRequest(const std::string& url) const;
    void LogDispatchFailure(const char* eventName, const std::exception& error) const;

    std::shared_ptr<Network::APICallDto> _dto;
    std::string _defaultAuthorization;
    std::shared_ptr<Platform::WebRequest> _request;
    std::string _buildError;
    bool _aborted = false;
    bool _disposed = false;
    int _retriesLeft = 0;
};

template <class F>
void APICall::Dispatch(const char* eventName, F&& callback) const {
    try {
        callback();
    } catch (const std::exception& e) {
        LogDispatchFailure(eventName, e);
    }
}

// The URL without its query string: queries can carry ids and tokens.
std::string LoggableUrl(std::string_view url);

} // namespace VIDazedize::Network
