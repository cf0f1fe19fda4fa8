#pragma once

#include "Platform/Backend/BackendRoute.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Backend {

// The backend stand-in's analytics endpoints, owned by BackendServer (its routes take the server's usual
// hooks by these names):
//   GET  /dev/analyticsUser/{id}  the token's user's record, "null" when none is kept; another id: 403.
//   POST /dev/analyticsUser       stores the body's record ({"_id": the token's user, ...}); another: 403.
//   POST /dev/analyticsEvent      an event stack (a JSON array): kept, and appended as one line
//                                 {"time", "user", "events"} to EventsFileName in the events folder,
//                                 which becomes OlderEventsFileName once it would pass RotateBytes.
// Nothing is logged. Called from the server's threads; every member is thread-safe.
class AnalyticsRoutes {
public:
    static constexpr const char* UserRecordRead = "AnalyticsUserRead";
    static constexpr const char* UserRecordCreate = "AnalyticsUserCreate";
    static constexpr const char* EventStack = "AnalyticsEvent";
    static constexpr const char* EventsFileName = "backend-analytics-events.jsonl";
    static constexpr const char* OlderEventsFileName = "backend-analytics-events.1.jsonl";
    static constexpr std::size_t RotateBytes = 1024 * 1024;
    // The stacks kept in memory for tests, the oldest dropped beyond it.
    static constexpr std::size_t MaxKeptBytes = 1024 * 1024;

    // The shared route types (BackendRoute.h), under the names the other route files know them by.
    using Handler = RouteRequestHandler;
    using RouteHandler = Backend::RouteHandler;
    using RouteWrapper = Backend::RouteWrapper;

    void Register(httplib::Server& server, const RouteWrapper& wrap);

    // --- test hooks
    // Event stacks as received (the body texts), oldest first.
    std::vector<std::string> EventStacks() const;
    // The user's kept record as stored, or none.
    std::optional<std::string> UserRecord(const std::string& userId) const;
    void SetUserRecord(const std::string& userId, std::string json);
    // While on, the event route keeps nothing and breaks every connection off before its answer, as a
    // backend that is down: the client sees a connection error.
    void SetRefusingEvents(bool on);
    // Where the events file goes; empty (the default): the persistent-data folder at each write.
    void SetEventsFolder(std::string folder);
    // Records, stacks and switches cleared (the file stays).
    void Reset();

private:
    void ReadUserRecord(const httplib::Request& req, const std::optional<std::string>& userId,
                        httplib::Response& res);
    void CreateUserRecord(const httplib::Request& req, const std::optional<std::string>& userId,
                          httplib::Response& res);
    void ReceiveEventStack(const httplib::Request& req, const std::optional<std::string>& userId,
                           httplib::Response& res);
    void AppendToFile(const std::string& line);

    mutable std::mutex _lock;
    std::map<std::string, std::string, std::less<>> _records;
    std::deque<std::string> _stacks;
    std::size_t _keptBytes = 0;
    bool _refusingEvents = false;
    std::string _eventsFolder;
    std::mutex _fileLock;
};

} // namespace Platform::Backend
