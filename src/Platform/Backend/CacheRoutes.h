#pragma once

#include "Platform/Backend/BackendRoute.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Platform::Backend {

// The backend stand-in's keyed JSON route for the server-data caches, owned by BackendServer:
//   GET /dev/cachedata?key={key}   the JSON a test set for the key (404 for a key with none)
// It wants the bearer token. Called from the server's threads; every member is thread-safe.
class CacheRoutes {
public:
    static constexpr const char* CacheData = "CacheData";

    void Register(httplib::Server& server, const RouteWrapper& wrap);

    // --- test hooks
    // The body answered for the key (none: 404 again).
    void SetEntry(const std::string& key, std::optional<std::string> json);
    // Requests that named the key (answered or not).
    int RequestCount(const std::string& key) const;
    void Reset();

private:
    mutable std::mutex _lock;
    std::map<std::string, std::string, std::less<>> _entries;
    std::map<std::string, int, std::less<>> _counts;
};

} // namespace Platform::Backend
