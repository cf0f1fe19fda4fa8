#pragma once

#include "Platform/Runtime/Event.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// How a request ended. The names and numbers are reported as they stand.
enum class WebRequestResult {
    InProgress = 0,
    Success = 1,            // a response arrived, whatever its status
    ConnectionError = 2,    // no connection, DNS failure, time-out, reset, refused before sending, aborted
    ProtocolError = 3,      // the server answered 4xx or 5xx
    DataProcessingError = 4 // the response could not be taken in (undecodable, too large)
};

// "InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError".
const char* WebRequestResultName(WebRequestResult result) noexcept;

// One part of a multipart/form-data body.
struct MultipartFormSection {
    std::string name;
    std::string data;
    std::string fileName;    // empty for a plain field
    std::string contentType; // empty: none for a plain field, application/octet-stream for a file
};

// Header names compare without regard to case.
struct HeaderNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};
using HttpHeaders = std::map<std::string, std::string, HeaderNameLess>;

namespace NetDetail {
class Exchange;
void CompleteOnMainThread(const std::shared_ptr<Exchange>& exchange);
} // namespace NetDetail

// One HTTP request, created, sent and read on the main thread. SendWebRequest hands it to the HTTP worker and
// returns at once; completion is seen by polling isDone() or through `completed`, raised on the main thread
// (through the running Application's queue) once per request and then cleared.
//
// Bodies, header values and query strings are never logged here.
class WebRequest {
public:
    static constexpr const char* kHttpVerbGET = "GET";
    static constexpr const char* kHttpVerbHEAD = "HEAD";
    static constexpr const char* kHttpVerbPOST = "POST";
    static constexpr const char* kHttpVerbPUT = "PUT";
    static constexpr const char* kHttpVerbDELETE = "DELETE";

    // The error texts of the outcomes this layer decides itself.
    static constexpr const char* AbortedError = "Request aborted";
    static constexpr const char* AuthorizationRefusedError =
        "Authorization header refused for untrusted host";
    static constexpr const char* MalformedUrlError = "Malformed URL";
    static constexpr const char* UnsupportedProtocolError = "Unsupported Protocol";

    WebRequest();
    WebRequest(std::string url, std::string method);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    // Aborts a request still in flight.
    ~WebRequest();

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Head(std::string url);
    static std::shared_ptr<WebRequest> Delete(std::string url);
    // A POST of form-encoded text (already escaped: "a=1&b=x%20y").
    static std::shared_ptr<WebRequest> Post(std::string url, std::string formText);
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<MultipartFormSection> sections);
    // A PUT of UTF-8 text; the content type is application/octet-stream unless set.
    static std::shared_ptr<WebRequest> Put(std::string url, std::string bodyData);

    // --- the request (settable until sent)
    const std::string& method() const noexcept { return _method; }
    // Any method name (PATCH is sent with the body set); must be an HTTP token.
    void SetMethod(std::string method);
    const std::string& url() const noexcept { return _url; }
    void SetUrl(std::string url);
    // Seconds for the whole exchange; 0 (or less) waits without limit.
    int timeout() const noexcept { return _timeout; }
    void SetTimeout(int seconds);
    // Sets a header; headers go out in the order they were first set, a repeated name replaces the value.
    // Names must be HTTP tokens and values free of CR, LF and NUL (ArgumentException); Content-Length and
    // Transfer-Encoding belong to the transport and are refused.
    void SetRequestHeader(std::string name, std::string value);
    // The value set for a header; empty when none.
    std::string GetRequestHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& requestHeaders() const noexcept {
        return _requestHeaders;
    }
    // The body as given, with its content type (application/octet-stream when empty). A Content-Type request
    // header, when set, wins.
    void SetRawBody(std::string bytes, std::string contentType);
    // Form-encoded text, sent as application/x-www-form-urlencoded.
    void SetFormBody(std::string text);
    // A multipart/form-data body; the transport chooses the boundary.
    void SetMultipartBody(std::vector<MultipartFormSection> sections);
    // The most body bytes this request takes in: the transfer stops as soon as the body (or its announced
    // length) goes past it, and the request ends as DataProcessingError, "Response body too large". The
    // process-wide HttpClient::MaxResponseBytes() still holds: the smaller of the two counts. 0: that one.
    void SetMaxResponseBytes(size_t bytes);
    size_t maxResponseBytes() const noexcept { return _maxResponseBytes; }

    // --- sending
    // Starts the request and returns at once. A request is sent once (InvalidOperationException after that
    // or after Dispose). A malformed URL, a scheme other than http/https, or an Authorization header for a
    // host that is not trusted (HttpClient::SetTrustedHosts) ends it at once as ConnectionError, unsent.
    void SendWebRequest();
    // Stops a request in flight: it ends at once as ConnectionError, "Request aborted". Nothing otherwise.
    void Abort();
    // Aborts a request in flight, drops the response and the subscribers; the request cannot be sent again.
    void Dispose();

    // --- the outcome (main thread)
    bool isDone() const;
    WebRequestResult result() const;
    // The HTTP status; 0 while none arrived, and 0 for a request that failed in transport (time-out, reset,
    // TLS, body cap), whatever status line came first: such a request has no headers and no body either.
    long responseCode() const;
    // The header's value (case-insensitive name; repeated headers joined with ", "); empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    const HttpHeaders& GetResponseHeaders() const;
    // The response body.
    const std::string& text() const;
    // The response body moved out (text() is empty afterwards): for the one reader that keeps it.
    std::string TakeText();
    // Empty on Success; else what went wrong ("HTTP/1.1 404 Not Found", "Request timeout", ...).
    const std::string& error() const;
    bool isDisposed() const noexcept { return _disposed; }

    // Raised on the main thread when the request ends (also when aborted or refused), once; subscribers
    // added after that are not called.
    Event<> completed;

private:
    friend void NetDetail::CompleteOnMainThread(const std::shared_ptr<NetDetail::Exchange>& exchange);
    enum class Phase { Created, Sent, Done };
    enum class BodyKind { None, Raw, Multipart };

    void RequireNotSent() const;
    void Sync() const;
    void Finish(WebRequestResult result, std::string error) const;
    void PostCompletion();
    void RaiseCompleted();

    std::string _method = kHttpVerbGET;
    std::string _url;
    int _timeout = 0;
    std::vector<std::pair<std::string, std::string>> _requestHeaders;
    BodyKind _bodyKind = BodyKind::None;
    std::string _body;
    std::string _contentType;
    std::vector<MultipartFormSection> _sections;
    size_t _maxResponseBytes = 0;
    bool _disposed = false;
    bool _completedRaised = false;

    // The response side is taken over from the worker lazily, when first read after it arrived.
    mutable Phase _phase = Phase::Created;
    mutable WebRequestResult _result = WebRequestResult::InProgress;
    mutable long _responseCode = 0;
    mutable HttpHeaders _responseHeaders;
    mutable std::string _text;
    mutable std::string _error;
    std::shared_ptr<NetDetail::Exchange> _exchange;
};

} // namespace Platform
