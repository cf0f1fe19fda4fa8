#pragma once

// Internal to Platform/Net: what the main thread and the HTTP worker share about one request.

#include "Platform/Net/HttpClient.h"
#include "Platform/Net/WebRequest.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::NetDetail {

// The request as sent; fixed once handed to the worker.
struct OutgoingRequest {
    enum class Body { None, Raw, Multipart };
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    Body body = Body::None;
    std::string bodyBytes;
    std::string contentType;
    std::vector<MultipartFormSection> sections;
    long timeoutSeconds = 0;
    std::string caBundle;
    size_t maxResponseBytes = HttpClient::DefaultMaxResponseBytes;
};

struct ResponseData {
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    HttpHeaders headers;
    std::string body;
    std::string error;
};

class Exchange {
public:
    explicit Exchange(OutgoingRequest outgoingRequest) : outgoing(std::move(outgoingRequest)) {}

    const OutgoingRequest outgoing;
    // The request this exchange belongs to; read and cleared on the main thread only.
    WebRequest* owner = nullptr;

    // Worker side: stores the outcome; false when nobody wants it any more.
    bool Deliver(ResponseData data) {
        std::lock_guard lock(_lock);
        if (_abandoned || _pending) {
            return false;
        }
        _pending = std::move(data);
        _delivered.store(true, std::memory_order_release);
        return true;
    }
    // Main side.
    bool IsDelivered() const noexcept { return _delivered.load(std::memory_order_acquire); }
    std::optional<ResponseData> Take() {
        std::lock_guard lock(_lock);
        auto out = std::move(_pending);
        _pending.reset();
        return out;
    }
    void Abandon() {
        std::lock_guard lock(_lock);
        _abandoned = true;
        _pending.reset();
    }
    bool IsAbandoned() const {
        std::lock_guard lock(_lock);
        return _abandoned;
    }

private:
    mutable std::mutex _lock;
    std::optional<ResponseData> _pending;
    bool _abandoned = false;
    std::atomic<bool> _delivered{false};
};

// The main-thread work that takes over a delivered outcome and raises `completed`.
std::function<void()> CompletionWork(std::weak_ptr<Exchange> exchange);

} // namespace Platform::NetDetail
