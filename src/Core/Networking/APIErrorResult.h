#pragma once

#include "Core/Networking/HttpStatusCode.h"
#include "Platform/Net/WebRequest.h"

#include <memory>
#include <string>

namespace VIDazedize::Network {

class APICallDto;

// A failed call: how it failed, the body or the layer's message, the status and the attempt's outcome.
class APIErrorResult {
public:
    enum class RequestStatus : int { InvalidRequest = 0, Completed = 1, Aborted = 2 };

    RequestStatus Status = RequestStatus::InvalidRequest;
    std::string Message;
    HttpStatusCode StatusCode = static_cast<HttpStatusCode>(0);
    // Absent for an invalid request and for a refusal at the per-URL limit.
    std::shared_ptr<APICallDto> Dto;
    Platform::WebRequestResult RequestResult = Platform::WebRequestResult::InProgress;
    // The engine's text for the failed attempt ("Request timeout", "HTTP/1.1 404 Not Found"); never the
    // body. Empty when there was no attempt.
    std::string Error;
};

// What went wrong, for a log line: the engine's or the layer's own text, never a body.
std::string DescribeFailure(const APIErrorResult& error);

} // namespace VIDazedize::Network
