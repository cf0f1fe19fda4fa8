#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

namespace NetDetail {
class Exchange;
}

// The process-wide HTTP transport: one worker thread running a libcurl multi handle. Requests reach it
// through a queue; outcomes go back to the main thread. A sleeping worker is woken by a submit; while calls
// are in flight, and for a short while after, it looks at the queue every millisecond by itself, so the
// calls of a burst cost their submitter no wake-up. The worker starts with the first request and stops at
// process end (or ResetForTests).
//
// Always: TLS peer and host verification on, no redirects followed (a 3xx is the answer), no cookies kept,
// only http and https.
class HttpClient {
public:
    // A response body larger than this ends the request as DataProcessingError rather than being held; a
    // request may state a smaller cap of its own (WebRequest::SetMaxResponseBytes).
    static constexpr size_t DefaultMaxResponseBytes = 64u * 1024u * 1024u;

    // The CA bundle file trusted for TLS; empty: the system's. Takes effect for requests sent afterwards.
    static void SetCaBundle(std::string path);
    static std::string CaBundle();

    // The hosts an Authorization header may be sent to (the backend). Empty: none. Compared without regard
    // to case; IPv6 hosts without brackets.
    static void SetTrustedHosts(std::vector<std::string> hosts);
    static std::vector<std::string> TrustedHosts();
    static bool IsTrustedHost(std::string_view host);
    // Whether a request to the URL may carry an Authorization header: an http or https URL of a trusted host,
    // over TLS unless the host is this machine's loopback (where the local backend runs).
    static bool MayCarryAuthorization(std::string_view url);

    // The body cap for requests sent afterwards (tests lower it rather than send 64 MB); 0: the default.
    static void SetMaxResponseBytes(size_t bytes);
    static size_t MaxResponseBytes();

    // Requests handed to the worker and not finished yet.
    static size_t InFlightCount();
    // Blocks until nothing is in flight or the time is up (shutdown paths and tests); true when idle.
    static bool WaitUntilIdle(double timeoutSeconds);

    // Stops the worker; requests in flight end as aborted. The next request starts a new worker.
    static void Shutdown();
    // Shutdown, then the CA bundle and the trusted hosts back to none and the body cap to the default.
    static void ResetForTests();

    // --- used by WebRequest
    static void Submit(std::shared_ptr<NetDetail::Exchange> exchange);
    static void Cancel(const std::shared_ptr<NetDetail::Exchange>& exchange);
    // Makes the running Application (if any) the one outcomes are posted to; main thread.
    static void AttachMainThread();
    // Runs `work` on the attached Application's main thread; false when none is attached (any thread).
    static bool PostToMainThread(std::function<void()> work);
};

} // namespace Platform
