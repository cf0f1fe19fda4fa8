#pragma once

#include "Core/Networking/HttpStatusCode.h"
#include "Platform/Runtime/DateTime.h"

#include <string>

namespace VIDazedize::Network {

// A successful call's body, status and the server's time (local time of the device).
class ApiSuccessResult {
public:
    Platform::DateTime ResponseTime;
    std::string Message;
    HttpStatusCode StatusCode = static_cast<HttpStatusCode>(0);
};

} // namespace VIDazedize::Network
