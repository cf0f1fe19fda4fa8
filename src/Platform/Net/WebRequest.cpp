/*
 * Holds one HTTP request on the main thread while a worker carries it out. The setters fill in the
 * request, SendWebRequest packs it into an Exchange shared with the worker, and the outcome
 * getters call Sync, which takes the finished response out of that Exchange. The phase moves one
 * way, from Created to Sent to Done: the setters need Created, while Sync and Abort act only in
 * Sent. Outcomes decided here, such as a malformed URL or an abort, go through Finish and
 * PostCompletion instead. The Exchange points back through `owner`, which is cleared before the
 * request goes away.
 */
#include "Platform/Net/WebRequest.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Net/Http.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpExchange.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Platform {

namespace {
// Folds A to Z and leaves other bytes as they are, so the result does not depend on the locale as
// std::tolower would.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has, and would run past the end of a shorter b.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// RFC 9110 token characters: what a method or a header name may hold.
bool IsToken(std::string_view text) {
    // std::all_of is true for an empty range, so empty text has to be refused on its own.
    if (text.empty()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
    });
}

// A CR or LF would end the header line early and let the rest of the value be read as a further
// header. The length 3 is spelled out so that the NUL belongs to the searched set; a view made
// from the bare literal would stop before it.
bool IsHeaderValue(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}
} // namespace

// Folds case just as SameName does, so "Content-Type" and "content-type" are one map key: neither
// sorts before the other.
bool HeaderNameLess::operator()(std::string_view a, std::string_view b) const noexcept {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

const char* WebRequestResultName(WebRequestResult result) noexcept {
    switch (result) {
    case WebRequestResult::InProgress:
        return "InProgress";
    case WebRequestResult::Success:
        return "Success";
    case WebRequestResult::ConnectionError:
        return "ConnectionError";
    case WebRequestResult::ProtocolError:
        return "ProtocolError";
    case WebRequestResult::DataProcessingError:
        return "DataProcessingError";
    }
    // Reached by a value outside the enumeration, such as a cast number. Leaving out a default
    // label lets compilers warn when a new enumerator has no case.
    return "Unknown";
}

namespace NetDetail {

// A null owner means the request was destroyed or disposed while this work waited in the queue, so
// there is nobody left to tell.
void CompleteOnMainThread(const std::shared_ptr<Exchange>& exchange) {
    WebRequest* request = exchange->owner;
    if (!request) {
        return;
    }
    // Takes the response over before the phase is tested; for a request already ended by Finish it
    // changes nothing.
    request->Sync();
    if (request->_phase == WebRequest::Phase::Done) {
        request->RaiseCompleted();
    }
}

// The queued work holds the exchange weakly, so waiting in the queue does not keep it alive. Once
// locked, it stays alive for the whole call, even if a subscriber destroys the request.
std::function<void()> CompletionWork(std::weak_ptr<Exchange> exchange) {
    return [exchange = std::move(exchange)] {
        if (auto alive = exchange.lock()) {
            CompleteOnMainThread(alive);
        }
    };
}

} // namespace NetDetail

WebRequest::WebRequest() = default;

// Goes through the setters, so a method that is not a token throws from the constructor too.
WebRequest::WebRequest(std::string url, std::string method) {
    SetUrl(std::move(url));
    SetMethod(std::move(method));
}

// Only a request still in flight has to be cancelled. The owner is cleared in either case, because
// completion work may still be queued and would otherwise reach a destroyed request.
WebRequest::~WebRequest() {
    if (_exchange) {
        if (_phase == Phase::Sent) {
            _exchange->Abandon();
            HttpClient::Cancel(_exchange);
        }
        _exchange->owner = nullptr;
    }
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(std::move(url), kHttpVerbGET);
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::make_shared<WebRequest>(std::move(url), kHttpVerbHEAD);
}

std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) {
    return std::make_shared<WebRequest>(std::move(url), kHttpVerbDELETE);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string formText) {
    auto request = std::make_shared<WebRequest>(std::move(url), kHttpVerbPOST);
    request->SetFormBody(std::move(formText));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<MultipartFormSection> sections) {
    auto request = std::make_shared<WebRequest>(std::move(url), kHttpVerbPOST);
    request->SetMultipartBody(std::move(sections));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string bodyData) {
    auto request = std::make_shared<WebRequest>(std::move(url), kHttpVerbPUT);
    // The empty content type makes SetRawBody fall back to application/octet-stream.
    request->SetRawBody(std::move(bodyData), {});
    return request;
}

// Guards the setters and SendWebRequest. Disposal is tested first, so a request that was both sent
// and disposed reports the disposal.
void WebRequest::RequireNotSent() const {
    if (_disposed) {
        throw InvalidOperationException("The web request has been disposed.");
    }
    if (_phase != Phase::Created) {
        throw InvalidOperationException("The web request has already been sent.");
    }
}

void WebRequest::SetMethod(std::string method) {
    RequireNotSent();
    if (!IsToken(method)) {
        throw ArgumentException("An HTTP method must be a token.");
    }
    _method = std::move(method);
}

void WebRequest::SetUrl(std::string url) {
    RequireNotSent();
    _url = std::move(url);
}

void WebRequest::SetTimeout(int seconds) {
    RequireNotSent();
    // Negative values are stored as 0, so timeout() reads back 0 after SetTimeout(-5).
    _timeout = std::max(0, seconds);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    RequireNotSent();
    if (!IsToken(name)) {
        throw ArgumentException("A header name must be a token.");
    }
    if (!IsHeaderValue(value)) {
        throw ArgumentException("A header value cannot hold CR, LF or NUL.");
    }
    if (SameName(name, "Content-Length") || SameName(name, "Transfer-Encoding")) {
        throw ArgumentException("The transport sets " + name + " itself.");
    }
    // A repeated name keeps its first position and spelling and takes the new value: "X-Tag: 1"
    // followed by "x-tag: 2" leaves one entry, "X-Tag: 2".
    for (auto& [existing, existingValue] : _requestHeaders) {
        if (SameName(existing, name)) {
            existingValue = std::move(value);
            return;
        }
    }
    _requestHeaders.emplace_back(std::move(name), std::move(value));
}

// A header set to an empty value and one that was not set give the same result.
std::string WebRequest::GetRequestHeader(std::string_view name) const {
    for (const auto& [existing, value] : _requestHeaders) {
        if (SameName(existing, name)) {
            return value;
        }
    }
    return {};
}

void WebRequest::SetRawBody(std::string bytes, std::string contentType) {
    RequireNotSent();
    // Checked before anything is stored, so a refused call leaves the earlier body as it was.
    if (!IsHeaderValue(contentType)) {
        throw ArgumentException("A content type cannot hold CR, LF or NUL.");
    }
    _bodyKind = BodyKind::Raw;
    _body = std::move(bytes);
    _contentType = contentType.empty() ? "application/octet-stream" : std::move(contentType);
    // The last body set wins: raw bytes drop earlier sections, and SetMultipartBody drops earlier
    // bytes along with their content type.
    _sections.clear();
}

void WebRequest::SetFormBody(std::string text) {
    SetRawBody(std::move(text), "application/x-www-form-urlencoded");
}

void WebRequest::SetMultipartBody(std::vector<MultipartFormSection> sections) {
    RequireNotSent();
    // The sections are all checked before the first field changes, so one bad section leaves the
    // earlier body in place.
    for (const auto& section : sections) {
        if (!IsHeaderValue(section.name) || !IsHeaderValue(section.fileName) ||
            !IsHeaderValue(section.contentType)) {
            throw ArgumentException(
                "A multipart section's name, file name and type cannot hold CR, LF or NUL.");
        }
    }
    _bodyKind = BodyKind::Multipart;
    _sections = std::move(sections);
    _body.clear();
    _contentType.clear();
}

// The value is stored as given; SendWebRequest combines it with the process-wide limit. With that
// limit at 5000, 1000 gives 1000, 9000 gives 5000 and 0 gives 5000.
void WebRequest::SetMaxResponseBytes(size_t bytes) {
    RequireNotSent();
    _maxResponseBytes = bytes;
}

void WebRequest::SendWebRequest() {
    RequireNotSent();
    // Set before the checks below, so a request refused by one of them counts as sent and cannot
    // be tried again.
    _phase = Phase::Sent;
    HttpClient::AttachMainThread();

    NetDetail::OutgoingRequest outgoing;
    outgoing.method = _method;
    outgoing.url = _url;
    outgoing.headers = _requestHeaders;
    outgoing.body = _bodyKind == BodyKind::Raw         ? NetDetail::OutgoingRequest::Body::Raw
                    : _bodyKind == BodyKind::Multipart ? NetDetail::OutgoingRequest::Body::Multipart
                                                       : NetDetail::OutgoingRequest::Body::None;
    // A request is sent once, so the body moves to the worker instead of being copied.
    outgoing.bodyBytes = std::move(_body);
    outgoing.contentType = _contentType;
    outgoing.sections = std::move(_sections);
    outgoing.timeoutSeconds = _timeout;
    outgoing.caBundle = HttpClient::CaBundle();
    // The request's own cap within the process-wide one: the smaller of the two.
    outgoing.maxResponseBytes = _maxResponseBytes != 0
                                    ? std::min(_maxResponseBytes, HttpClient::MaxResponseBytes())
                                    : HttpClient::MaxResponseBytes();
    // Created before the URL is checked, because PostCompletion finds its way back to this request
    // through the exchange even when nothing reaches the worker.
    _exchange = std::make_shared<NetDetail::Exchange>(std::move(outgoing));
    _exchange->owner = this;

    // The refusals below return normally instead of throwing. isDone() is then already true when
    // SendWebRequest returns, while `completed` follows from the queue.
    auto parts = Http::ParseUrl(_url);
    if (!parts) {
        Finish(WebRequestResult::ConnectionError, MalformedUrlError);
        PostCompletion();
        return;
    }
    if (parts->scheme != "http" && parts->scheme != "https") {
        Finish(WebRequestResult::ConnectionError, UnsupportedProtocolError);
        PostCompletion();
        return;
    }
    if (parts->host.empty()) {
        Finish(WebRequestResult::ConnectionError, MalformedUrlError);
        PostCompletion();
        return;
    }
    // The bearer token goes to the backend only, and never in the clear over the network (plain http is
    // allowed to this machine's loopback, where the local backend runs).
    bool carriesAuthorization =
        std::any_of(_requestHeaders.begin(), _requestHeaders.end(),
                    [](const auto& header) { return SameName(header.first, "Authorization"); });
    if (carriesAuthorization && !HttpClient::MayCarryAuthorization(_url)) {
        // Logs the host rather than the URL, whose query string must stay out of the log.
        Console::LogWarning(std::string(AuthorizationRefusedError) + ": " + parts->host);
        Finish(WebRequestResult::ConnectionError, AuthorizationRefusedError);
        PostCompletion();
        return;
    }
    HttpClient::Submit(_exchange);
}

void WebRequest::Abort() {
    if (_phase != Phase::Sent) {
        return;
    }
    // A response that has already been delivered wins over the abort: it is taken over here and
    // its result stands.
    Sync();
    if (_phase == Phase::Done) {
        return;
    }
    // The exchange is abandoned and the worker told to cancel before the outcome is set. From then
    // on the phase is Done, so Sync ignores whatever the worker may still deliver.
    _exchange->Abandon();
    HttpClient::Cancel(_exchange);
    Finish(WebRequestResult::ConnectionError, AbortedError);
    PostCompletion();
}

void WebRequest::Dispose() {
    if (_disposed) {
        return;
    }
    // Must run before the exchange is released, since Abort uses it. The completion it posts
    // reaches nobody: the subscribers and the owner are cleared right after.
    Abort();
    _disposed = true;
    completed.Clear();
    if (_exchange) {
        _exchange->owner = nullptr;
        _exchange.reset();
    }
    _body.clear();
    _sections.clear();
    _responseHeaders.clear();
    _text.clear();
}

// Ends the request with an outcome decided on this side. It is const because it writes only
// mutable fields, like Sync, and it leaves headers and text untouched; they are still empty, as
// the phase was Sent until now.
void WebRequest::Finish(WebRequestResult result, std::string error) const {
    _result = result;
    _error = std::move(error);
    _responseCode = 0;
    _phase = Phase::Done;
}

// Does nothing before sending, while the worker is still busy, or once the outcome is known, so
// the getters can call it as often as they like.
void WebRequest::Sync() const {
    if (_phase != Phase::Sent || !_exchange || !_exchange->IsDelivered()) {
        return;
    }
    // The phase becomes Done only when data was really taken, so a Take that yields nothing leaves
    // the request in flight.
    if (auto data = _exchange->Take()) {
        _result = data->result;
        _responseCode = data->responseCode;
        _responseHeaders = std::move(data->headers);
        _text = std::move(data->body);
        _error = std::move(data->error);
        _phase = Phase::Done;
    }
}

void WebRequest::PostCompletion() {
    // Raised from the queue rather than here, so a subscriber added right after SendWebRequest or Abort
    // still hears it.
    if (auto* app = Application::TryCurrent()) {
        // Without a running Application nothing is queued, and the outcome is seen by polling
        // alone.
        auto work = NetDetail::CompletionWork(_exchange);
        app->PostToMainThread(work, work);
    }
}

// Completion work can arrive more than once for one request; the flag lets the first call through
// and turns the others away.
void WebRequest::RaiseCompleted() {
    if (_completedRaised) {
        return;
    }
    _completedRaised = true;
    // Taken out first: a subscriber may release the last reference to this request.
    auto subscribers = completed.GetInvocationList();
    completed.Clear();
    // The loop works on the local list and touches no member, since this request may be gone after
    // any call. Whether an owner was freed is asked just before each call, because an earlier
    // subscriber may have freed a later one's owner.
    for (const auto& subscriber : subscribers) {
        if (!subscriber.IsOwnerFreed()) {
            Console::RunLogged([&subscriber] { subscriber(); });
        }
    }
}

bool WebRequest::isDone() const {
    Sync();
    return _phase == Phase::Done;
}

WebRequestResult WebRequest::result() const {
    Sync();
    return _result;
}

long WebRequest::responseCode() const {
    Sync();
    return _responseCode;
}

// An absent header and one with an empty value both give an empty string.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
    Sync();
    auto it = _responseHeaders.find(name);
    return it == _responseHeaders.end() ? std::string() : it->second;
}

const HttpHeaders& WebRequest::GetResponseHeaders() const {
    Sync();
    return _responseHeaders;
}

// The reference is to this request's own field, so TakeText and Dispose empty what it refers to.
const std::string& WebRequest::text() const {
    Sync();
    return _text;
}

std::string WebRequest::TakeText() {
    Sync();
    // std::exchange leaves a definite empty string behind; a plain move would leave the content
    // unspecified.
    return std::exchange(_text, std::string());
}

const std::string& WebRequest::error() const {
    Sync();
    return _error;
}

} // namespace Platform
