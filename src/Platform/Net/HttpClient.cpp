#include "Platform/Net/HttpClient.h"

#include "Platform/Loop/Application.h"
#include "Platform/Net/Http.h"
#include "Platform/Net/HttpExchange.h"
#include "Platform/Runtime/Utf8Checks.h"
#include "Platform/Tasks/Awaitables.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <pthread.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace Platform {

namespace {

using NetDetail::Exchange;
using NetDetail::OutgoingRequest;
using NetDetail::ResponseData;

// The longest the worker sleeps when curl has nothing due and nothing is in flight; a submit wakes it at
// once.
constexpr int IdlePollMilliseconds = 1000;
// While requests are in flight, and for ReadyLinger after the last one, the worker looks at its queues this
// often by itself, so submits then need no wake-up (a system call and a thread switch on the submitter's
// side): calls come in bursts.
constexpr int ReadyPollMilliseconds = 1;
constexpr auto ReadyLinger = std::chrono::milliseconds(100);

ResponseData Aborted() {
    ResponseData data;
    data.result = WebRequestResult::ConnectionError;
    data.error = WebRequest::AbortedError;
    return data;
}

// One request inside the worker. Owned by the worker thread from add to removal.
struct Transfer {
    std::shared_ptr<Exchange> exchange;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string body;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::string statusLine;
    bool tooLarge = false;
    bool sentAgainOnFreshConnection = false;

    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_mime_free(mime);
        curl_slist_free_all(headers);
    }
};

std::string_view TrimLine(std::string_view text) {
    while (!text.empty() &&
           (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t total = size * count;
    std::string_view line = TrimLine(std::string_view(data, total));
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response head (after a 100 Continue, say) replaces what came before.
        transfer->statusLine = std::string(line);
        transfer->responseHeaders.clear();
        return total;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return total;
    }
    transfer->responseHeaders.emplace_back(std::string(TrimLine(line.substr(0, colon))),
                                           std::string(TrimLine(line.substr(colon + 1))));
    return total;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t total = size * count;
    if (transfer->body.size() + total > transfer->exchange->outgoing.maxResponseBytes) {
        transfer->tooLarge = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, total);
    return total;
}

bool SameName(std::string_view a, std::string_view b) {
    return !HeaderNameLess{}(a, b) && !HeaderNameLess{}(b, a);
}

bool HasHeader(const OutgoingRequest& outgoing, std::string_view name) {
    return std::any_of(outgoing.headers.begin(), outgoing.headers.end(),
                       [name](const auto& header) { return SameName(header.first, name); });
}

curl_slist* Append(curl_slist* list, const std::string& line) {
    curl_slist* next = curl_slist_append(list, line.c_str());
    if (!next) {
        throw std::bad_alloc();
    }
    return next;
}

// Sets the easy handle up for the request. Throws std::bad_alloc when curl cannot allocate.
void Configure(Transfer& transfer) {
    const OutgoingRequest& outgoing = transfer.exchange->outgoing;
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_URL, outgoing.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L); // curl's "on" (1 has meant the same since 7.66)
    if (!outgoing.caBundle.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, outgoing.caBundle.c_str());
    }
    // This machine's loopback never goes through a proxy from the environment.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    // An announced length past the cap ends the transfer before any of the body is read; the body callback
    // stops one that runs past it without announcing. The announced length counts the encoded bytes, which
    // for a small or incompressible body run a little past the decoded ones (deflate's bound is about one
    // part in a thousand plus a header): that much leeway keeps such a body within its cap, which the body
    // callback holds exactly.
    const size_t cap = outgoing.maxResponseBytes;
    const size_t announced = cap > SIZE_MAX / 2 ? cap : cap + cap / 1024 + 1024;
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::min<size_t>(announced, INT64_MAX)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (outgoing.timeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, outgoing.timeoutSeconds * 1000L);
    }

    for (const auto& [name, value] : outgoing.headers) {
        // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
        transfer.headers = Append(transfer.headers, value.empty() ? name + ";" : name + ": " + value);
    }
    const std::string& method = outgoing.method;
    bool customMethod = method != WebRequest::kHttpVerbPOST;
    if (method == WebRequest::kHttpVerbHEAD) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        customMethod = false;
    } else if (outgoing.body == OutgoingRequest::Body::Multipart) {
        transfer.mime = curl_mime_init(easy);
        if (!transfer.mime) {
            throw std::bad_alloc();
        }
        for (const auto& section : outgoing.sections) {
            curl_mimepart* part = curl_mime_addpart(transfer.mime);
            if (!part) {
                throw std::bad_alloc();
            }
            curl_mime_name(part, section.name.c_str());
            curl_mime_data(part, section.data.data(), section.data.size());
            if (!section.fileName.empty()) {
                curl_mime_filename(part, section.fileName.c_str());
            }
            std::string type = section.contentType;
            if (type.empty() && !section.fileName.empty()) {
                type = "application/octet-stream";
            }
            if (!type.empty()) {
                curl_mime_type(part, type.c_str());
            }
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
    } else if (outgoing.body == OutgoingRequest::Body::Raw || method == WebRequest::kHttpVerbPUT ||
               method == "PATCH" || method == WebRequest::kHttpVerbPOST) {
        // The body stays in the exchange, which outlives the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(outgoing.bodyBytes.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, outgoing.bodyBytes.data());
        if (!HasHeader(outgoing, "Content-Type")) {
            // No body given: no type either (curl would claim a form otherwise).
            transfer.headers = Append(transfer.headers, outgoing.contentType.empty()
                                                            ? std::string("Content-Type:")
                                                            : "Content-Type: " + outgoing.contentType);
        }
    } else if (method == WebRequest::kHttpVerbGET) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        customMethod = false;
    }
    if (customMethod) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    // The whole body goes at once; a 100-continue round trip only adds latency here.
    transfer.headers = Append(transfer.headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
}

// The failure text of a transfer that did not complete; the body and the status of such a transfer are
// dropped by the caller.
std::string TransportFailure(const Transfer& transfer, CURLcode code, WebRequestResult& result) {
    result = WebRequestResult::ConnectionError;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return "Request timeout";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return "Cannot resolve destination host";
    case CURLE_COULDNT_CONNECT:
        return "Cannot connect to destination host";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_USE_SSL_FAILED:
        return "Unable to complete SSL connection";
    case CURLE_GOT_NOTHING:
        return "Received no data in response";
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return "Failed to receive data";
    case CURLE_SEND_ERROR:
        return "Failed to send data";
    case CURLE_URL_MALFORMAT:
        return WebRequest::MalformedUrlError;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return WebRequest::UnsupportedProtocolError;
    case CURLE_WRITE_ERROR:
        result = WebRequestResult::DataProcessingError;
        return transfer.tooLarge ? "Response body too large" : "Failed to store the response";
    case CURLE_FILESIZE_EXCEEDED:
        result = WebRequestResult::DataProcessingError;
        return "Response body too large";
    case CURLE_BAD_CONTENT_ENCODING:
        result = WebRequestResult::DataProcessingError;
        return "Failed to decode the response";
    default:
        return curl_easy_strerror(code);
    }
}

// A kept-alive connection that the server reset just after curl found it alive fails the request's first
// write (a broken pipe), which curl does not send again itself, though it does for a reset met later. The
// server cannot have read a whole request, so it goes once more on a new connection, as browsers do.
bool BrokeOnAStaleConnection(const Transfer& transfer, CURLcode code) {
    if (transfer.sentAgainOnFreshConnection || code != CURLE_SEND_ERROR) {
        return false;
    }
    long connects = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_NUM_CONNECTS, &connects);
    return connects == 0 && transfer.statusLine.empty() && transfer.body.empty();
}

ResponseData Outcome(Transfer& transfer, CURLcode code) {
    ResponseData data;
    if (code != CURLE_OK) {
        // Whatever status line and part of a body arrived before the transfer broke off is not an answer:
        // its readers get no status, no headers and no body.
        data.error = TransportFailure(transfer, code, data.result);
        return data;
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    data.responseCode = status;
    for (auto& [name, value] : transfer.responseHeaders) {
        auto [it, added] = data.headers.emplace(name, value);
        if (!added) {
            it->second += ", " + value;
        }
    }
    data.body = std::move(transfer.body);
    if (status >= 400) {
        data.result = WebRequestResult::ProtocolError;
        // The reason phrase is the server's own text: no control characters go on into logs and reports.
        data.error = transfer.statusLine.empty() ? "HTTP/1.1 " + std::to_string(status)
                                                 : Text::ForLog(transfer.statusLine);
        return data;
    }
    data.result = WebRequestResult::Success;
    return data;
}

void DeliverAndPost(const std::shared_ptr<Exchange>& exchange, ResponseData data) {
    if (exchange->Deliver(std::move(data))) {
        HttpClient::PostToMainThread(NetDetail::CompletionWork(exchange));
    }
}

void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The worker thread and its multi handle.
class Worker {
public:
    Worker() {
        EnsureCurl();
        _multi = curl_multi_init();
        if (!_multi) {
            throw std::bad_alloc();
        }
        // Cheaper to signal than curl's own wake-up socket pair; curl's serves when there is none.
        _wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        _thread = std::thread([this] { Run(); });
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    ~Worker() {
        {
            std::lock_guard lock(_lock);
            _stopping = true;
        }
        Signal();
        _thread.join();
        curl_multi_cleanup(_multi);
        if (_wakeFd >= 0) {
            ::close(_wakeFd);
        }
    }

    void Submit(std::shared_ptr<Exchange> exchange) {
        {
            std::lock_guard lock(_lock);
            _toAdd.push_back(std::move(exchange));
            ++_inFlight;
        }
        Wake();
    }

    void Cancel(std::shared_ptr<Exchange> exchange) {
        {
            std::lock_guard lock(_lock);
            _toCancel.push_back(std::move(exchange));
        }
        Wake();
    }

    size_t InFlight() const {
        std::lock_guard lock(_lock);
        return _inFlight;
    }

    bool WaitUntilIdle(double timeoutSeconds) const {
        std::unique_lock lock(_lock);
        return _idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                              [this] { return _inFlight == 0; });
    }

private:
    void Run() {
        // A peer that closes early makes a write raise SIGPIPE; here it only fails the write.
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &blocked, nullptr);

        for (;;) {
            std::vector<std::shared_ptr<Exchange>> adds;
            std::vector<std::shared_ptr<Exchange>> cancels;
            bool stopping = false;
            {
                std::lock_guard lock(_lock);
                adds.swap(_toAdd);
                cancels.swap(_toCancel);
                stopping = _stopping;
            }
            for (auto& exchange : adds) {
                Add(std::move(exchange));
            }
            for (auto& exchange : cancels) {
                Remove(exchange.get());
            }
            if (stopping) {
                break;
            }
            int running = 0;
            curl_multi_perform(_multi, &running);
            Collect();
            Sleep();
        }
        // Whatever is still in flight ends as aborted.
        std::vector<std::shared_ptr<Exchange>> left;
        for (auto& [key, transfer] : _transfers) {
            left.push_back(transfer->exchange);
            curl_multi_remove_handle(_multi, transfer->easy);
        }
        _transfers.clear();
        {
            std::lock_guard lock(_lock);
            for (auto& exchange : _toAdd) {
                left.push_back(std::move(exchange));
            }
            _toAdd.clear();
            _toCancel.clear();
            _inFlight = 0;
        }
        _idle.notify_all();
        for (auto& exchange : left) {
            DeliverAndPost(exchange, Aborted());
        }
    }

    // Wakes the worker when it sleeps or is about to; a worker at work, or a ready one (which looks at its
    // queues every ReadyPollMilliseconds), needs no signal.
    void Wake() {
        if (_sleeping.exchange(false)) {
            Signal();
        }
    }

    void Signal() {
        if (_wakeFd < 0) {
            curl_multi_wakeup(_multi);
            return;
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(_wakeFd, &one, sizeof one);
    }

    // Waits for curl's sockets, a wake-up or the poll's end. Once nothing has been in flight for
    // ReadyLinger it is marked asleep before the queues are looked at, so a submit either is seen here or
    // sees the mark and signals (the lock orders the two).
    void Sleep() {
        const auto now = std::chrono::steady_clock::now();
        if (!_transfers.empty()) {
            _lastBusy = now;
        }
        const bool idle = now - _lastBusy > ReadyLinger;
        if (idle) {
            _sleeping.store(true);
        }
        bool pending = false;
        {
            std::lock_guard lock(_lock);
            pending = !_toAdd.empty() || !_toCancel.empty() || _stopping;
        }
        if (!pending) {
            curl_waitfd wake{};
            wake.fd = _wakeFd;
            wake.events = CURL_WAIT_POLLIN;
            curl_multi_poll(_multi, _wakeFd >= 0 ? &wake : nullptr, _wakeFd >= 0 ? 1u : 0u,
                            idle ? IdlePollMilliseconds : ReadyPollMilliseconds, nullptr);
            if (_wakeFd >= 0 && (wake.revents & CURL_WAIT_POLLIN) != 0) {
                std::uint64_t count = 0;
                [[maybe_unused]] const auto read = ::read(_wakeFd, &count, sizeof count);
            }
        }
        _sleeping.store(false);
    }

    void Finished() {
        std::lock_guard lock(_lock);
        if (_inFlight > 0 && --_inFlight == 0) {
            _idle.notify_all();
        }
    }

    void Add(std::shared_ptr<Exchange> exchange) {
        if (exchange->IsAbandoned()) {
            Finished();
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->exchange = exchange;
        transfer->easy = curl_easy_init();
        bool ready = transfer->easy != nullptr;
        if (ready) {
            try {
                Configure(*transfer);
            } catch (const std::bad_alloc&) {
                ready = false;
            }
        }
        if (!ready || curl_multi_add_handle(_multi, transfer->easy) != CURLM_OK) {
            ResponseData data;
            data.result = WebRequestResult::ConnectionError;
            data.error = "Out of memory";
            DeliverAndPost(exchange, std::move(data));
            Finished();
            return;
        }
        _transfers.emplace(exchange.get(), std::move(transfer));
    }

    void Remove(Exchange* exchange) {
        auto it = _transfers.find(exchange);
        if (it == _transfers.end()) {
            return; // already finished
        }
        curl_multi_remove_handle(_multi, it->second->easy);
        _transfers.erase(it);
        Finished();
    }

    bool SendAgainOnFreshConnection(Transfer& transfer) {
        curl_multi_remove_handle(_multi, transfer.easy);
        transfer.sentAgainOnFreshConnection = true;
        transfer.responseHeaders.clear();
        curl_easy_setopt(transfer.easy, CURLOPT_FRESH_CONNECT, 1L);
        return curl_multi_add_handle(_multi, transfer.easy) == CURLM_OK;
    }

    void Collect() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            CURLcode code = message->data.result;
            auto it = _transfers.find(transfer->exchange.get());
            if (it == _transfers.end()) {
                continue;
            }
            if (BrokeOnAStaleConnection(*transfer, code) && !transfer->exchange->IsAbandoned() &&
                SendAgainOnFreshConnection(*transfer)) {
                continue;
            }
            ResponseData data = Outcome(*transfer, code);
            std::shared_ptr<Exchange> exchange = transfer->exchange;
            curl_multi_remove_handle(_multi, transfer->easy);
            _transfers.erase(it);
            Finished();
            DeliverAndPost(exchange, std::move(data));
        }
    }

    CURLM* _multi = nullptr;
    int _wakeFd = -1;
    std::atomic<bool> _sleeping{false};
    // Worker thread only: when a request was last in flight.
    std::chrono::steady_clock::time_point _lastBusy{};
    mutable std::mutex _lock;
    mutable std::condition_variable _idle;
    std::vector<std::shared_ptr<Exchange>> _toAdd;
    std::vector<std::shared_ptr<Exchange>> _toCancel;
    size_t _inFlight = 0;
    bool _stopping = false;
    std::thread _thread;
    // Worker thread only.
    std::unordered_map<Exchange*, std::unique_ptr<Transfer>> _transfers;
};

// Everything process-wide, in one object so the worker stops before the rest is torn down at exit.
struct Globals {
    std::mutex settingsLock;
    std::string caBundle;
    std::vector<std::string> trustedHosts;
    // Advanced after every change of the trusted hosts: the verdicts kept for them are then stale.
    std::atomic<std::uint64_t> trustedHostsGeneration{0};
    size_t maxResponseBytes = HttpClient::DefaultMaxResponseBytes;

    std::mutex linkLock;
    Application* app = nullptr;

    std::mutex workerLock;
    std::unique_ptr<Worker> worker;

    ~Globals() { worker.reset(); }
};

Globals& G() {
    static Globals globals;
    return globals;
}

// Runs until the application shuts down (which cancels every frame wait), then stops posting to it.
Task<> WatchApplication(Application* app) {
    try {
        auto forever = WaitUntil([] { return false; });
        co_await forever;
    } catch (...) {
    }
    auto& g = G();
    std::lock_guard lock(g.linkLock);
    if (g.app == app) {
        g.app = nullptr;
    }
}

} // namespace

void HttpClient::SetCaBundle(std::string path) {
    auto& g = G();
    std::lock_guard lock(g.settingsLock);
    g.caBundle = std::move(path);
}

std::string HttpClient::CaBundle() {
    auto& g = G();
    std::lock_guard lock(g.settingsLock);
    return g.caBundle;
}

void HttpClient::SetMaxResponseBytes(size_t bytes) {
    auto& g = G();
    std::lock_guard lock(g.settingsLock);
    g.maxResponseBytes = bytes == 0 ? DefaultMaxResponseBytes : bytes;
}

size_t HttpClient::MaxResponseBytes() {
    auto& g = G();
    std::lock_guard lock(g.settingsLock);
    return g.maxResponseBytes;
}

void HttpClient::SetTrustedHosts(std::vector<std::string> hosts) {
    for (auto& host : hosts) {
        host = Http::NormalizeHost(host);
    }
    hosts.erase(std::remove(hosts.begin(), hosts.end(), std::string()), hosts.end());
    auto& g = G();
    std::lock_guard lock(g.settingsLock);
    g.trustedHosts = std::move(hosts);
    g.trustedHostsGeneration.fetch_add(1);
}

std::vector<std::string> HttpClient::TrustedHosts() {
    auto& g = G();
    std::lock_guard lock(g.settingsLock);
    return g.trustedHosts;
}

bool HttpClient::IsTrustedHost(std::string_view host) {
    std::string normalized = Http::NormalizeHost(host);
    if (normalized.empty()) {
        return false;
    }
    auto& g = G();
    std::lock_guard lock(g.settingsLock);
    return std::find(g.trustedHosts.begin(), g.trustedHosts.end(), normalized) != g.trustedHosts.end();
}

bool HttpClient::MayCarryAuthorization(std::string_view url) {
    // Every call asks this of its URL more than once: each thread keeps its last verdict while the trusted
    // hosts stay as they were.
    struct Verdict {
        std::string url;
        std::uint64_t generation = 0;
        bool allowed = false;
        bool known = false;
    };
    thread_local Verdict last;
    const std::uint64_t generation = G().trustedHostsGeneration.load();
    if (last.known && last.generation == generation && last.url == url) {
        return last.allowed;
    }
    auto parts = Http::ParseUrl(url);
    const bool allowed = parts && (parts->scheme == "http" || parts->scheme == "https") &&
                         IsTrustedHost(parts->host) &&
                         (parts->scheme == "https" || Http::IsLoopbackHost(parts->host));
    last.url.assign(url);
    last.generation = generation;
    last.allowed = allowed;
    last.known = true;
    return allowed;
}

size_t HttpClient::InFlightCount() {
    auto& g = G();
    std::lock_guard lock(g.workerLock);
    return g.worker ? g.worker->InFlight() : 0;
}

bool HttpClient::WaitUntilIdle(double timeoutSeconds) {
    auto& g = G();
    std::unique_lock lock(g.workerLock);
    if (!g.worker) {
        return true;
    }
    return g.worker->WaitUntilIdle(timeoutSeconds);
}

void HttpClient::Shutdown() {
    auto& g = G();
    std::unique_ptr<Worker> worker;
    {
        std::lock_guard lock(g.workerLock);
        worker = std::move(g.worker);
    }
    worker.reset(); // joins outside the lock: the worker's last deliveries post to the main thread
}

void HttpClient::ResetForTests() {
    Shutdown();
    auto& g = G();
    std::lock_guard lock(g.settingsLock);
    g.caBundle.clear();
    g.trustedHosts.clear();
    g.trustedHostsGeneration.fetch_add(1);
    g.maxResponseBytes = DefaultMaxResponseBytes;
}

void HttpClient::Submit(std::shared_ptr<NetDetail::Exchange> exchange) {
    auto& g = G();
    std::lock_guard lock(g.workerLock);
    if (!g.worker) {
        g.worker = std::make_unique<Worker>();
    }
    g.worker->Submit(std::move(exchange));
}

void HttpClient::Cancel(const std::shared_ptr<NetDetail::Exchange>& exchange) {
    auto& g = G();
    std::lock_guard lock(g.workerLock);
    if (g.worker) {
        g.worker->Cancel(exchange);
    }
}

void HttpClient::AttachMainThread() {
    auto* app = Application::TryCurrent();
    if (!app || !app->IsMainThread() || app->IsShuttingDown()) {
        return;
    }
    auto& g = G();
    {
        std::lock_guard lock(g.linkLock);
        if (g.app == app) {
            return;
        }
        g.app = app;
    }
    WatchApplication(app).Forget();
}

bool HttpClient::PostToMainThread(std::function<void()> work) {
    auto& g = G();
    // Held while posting: the application cannot finish shutting down in between (its watcher waits here).
    std::lock_guard lock(g.linkLock);
    if (!g.app) {
        return false;
    }
    auto mainThread = g.app->MainThreadId();
    // A refused post calls its cancel on this thread; then the outcome simply waits to be polled.
    auto cancel = [work, mainThread] {
        if (std::this_thread::get_id() == mainThread) {
            work();
        }
    };
    g.app->PostToMainThread(std::move(work), std::move(cancel));
    return true;
}

} // namespace Platform
