/*
 * Offers static methods only, with no logger object to create or pass around. Titled messages go
 * straight to the console, while web requests are published through an event whose subscribers
 * decide what to do with them.
 */
#pragma once

#include "Platform/Runtime/Event.h"

#include <string>

namespace VIDazedize::Utils {

// Request logs with coloured titles, offered for request tracing. All its lines are info records.
class Logger {
public:
    // RESPONSE and ERROR sit beside the HTTP methods, so one event signature can carry them all.
    enum class RequestType { GET = 0, POST = 1, DELETE = 2, PATCH = 3, PUT = 4, RESPONSE = 5, ERROR = 6 };
    enum class APIType { Management = 0, Client = 1, Database = 2, OSM = 3 };

    using WebrequestLogged =
        Platform::Event<RequestType, const std::string&, const std::string&, APIType, const std::string&>;
    // Returned by reference: a handler must be attached to the very event that LogWebrequest
    // invokes.
    static WebrequestLogged& OnWebrequestLogged();

    static void LogSuccess(const std::string& title, const std::string& content);
    static void LogWarning(const std::string& title, const std::string& content);
    static void LogError(const std::string& title, const std::string& content);
    static void LogInfo(const std::string& title, const std::string& content);
    static void LogWebrequest(RequestType type, const std::string& title, const std::string& url,
                              APIType apiType, const std::string& extra);
    static void InterpretHTTPError(long responseCode);
};

} // namespace VIDazedize::Utils
