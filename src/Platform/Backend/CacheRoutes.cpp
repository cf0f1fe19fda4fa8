/*
 * Answers a keyed lookup from a map that tests fill through SetEntry, and counts the requests for
 * each key. One mutex covers both maps, since the server's threads read them while a test may be
 * writing.
 */
#include "Platform/Backend/CacheRoutes.h"

#include "Platform/Backend/HttpLib.h"

namespace Platform::Backend {

void CacheRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Get(
        "/dev/cachedata",
        wrap(CacheData, false,
             [this](const httplib::Request& req, const std::optional<std::string>&, httplib::Response& res) {
                 const std::string key = req.get_param_value("key");
                 std::lock_guard guard(_lock);
                 // Counted before the lookup, so requests that end in a 404 are included.
                 _counts[key] += 1;
                 auto found = _entries.find(key);
                 if (found == _entries.end()) {
                     res.status = 404;
                     res.set_content(R"({"Message":"No data for the key."})", "application/json");
                     return;
                 }
                 res.status = 200;
                 res.set_content(found->second, "application/json");
             }));
}

void CacheRoutes::SetEntry(const std::string& key, std::optional<std::string> json) {
    std::lock_guard guard(_lock);
    if (json) {
        _entries[key] = std::move(*json);
    } else {
        _entries.erase(key);
    }
}

int CacheRoutes::RequestCount(const std::string& key) const {
    std::lock_guard guard(_lock);
    // Looked up with find, so asking about a key never requested adds no entry.
    auto found = _counts.find(key);
    return found == _counts.end() ? 0 : found->second;
}

// Drops entries and counts together; the registered route stays and answers 404 again.
void CacheRoutes::Reset() {
    std::lock_guard guard(_lock);
    _entries.clear();
    _counts.clear();
}

} // namespace Platform::Backend
