/*
 * Keeps one JSON text per user and a bounded queue of received event stacks behind _lock, while
 * appends to the events file are serialised by _fileLock. Register passes the handlers through the
 * server's wrapper, which supplies the user its token check found. Records are read and written
 * only when the id in the request equals that user. An event stack goes to memory first and to the
 * file afterwards, with _lock released in between. The test hooks read and change the same state
 * from other threads.
 */
#include "Platform/Backend/AnalyticsRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/RotatedLineFile.h"

#include <nlohmann/json.hpp>

namespace Platform::Backend {

namespace {

constexpr const char* JsonType = "application/json";
constexpr std::string_view UserRecordPath = "/dev/analyticsUser/";

// The message goes into the JSON unescaped, so callers must pass text without quotes, backslashes
// or control characters.
void Answer(httplib::Response& res, int status, std::string_view message) {
    res.status = status;
    res.set_content("{\"Message\":\"" + std::string(message) + "\"}", JsonType);
}

// The id of a record read: the raw path after the prefix, decoded once (so an encoded '/' stays in it).
std::string RecordId(const httplib::Request& req) {
    // Without a query, find gives npos and substr keeps the whole target.
    // "/dev/analyticsUser/a%2Fb?x=1" becomes "/dev/analyticsUser/a%2Fb" here and "a/b" at the end.
    std::string raw = req.target.substr(0, req.target.find('?'));
    // The size check keeps substr from throwing on a target shorter than the prefix; such a target
    // gives an empty id.
    raw = raw.size() > UserRecordPath.size() ? raw.substr(UserRecordPath.size()) : std::string();
    // The false leaves a '+' as it is instead of turning it into a space.
    return httplib::detail::decode_url(raw, false);
}

} // namespace

void AnalyticsRoutes::Register(httplib::Server& server, const RouteWrapper& wrap) {
    server.Get(R"(/dev/analyticsUser/(.+))",
               wrap(UserRecordRead, false,
                    [this](const httplib::Request& req, const std::optional<std::string>& userId,
                           httplib::Response& res) { ReadUserRecord(req, userId, res); }));
    server.Post("/dev/analyticsUser",
                wrap(UserRecordCreate, false,
                     [this](const httplib::Request& req, const std::optional<std::string>& userId,
                            httplib::Response& res) { CreateUserRecord(req, userId, res); }));
    server.Post("/dev/analyticsEvent",
                wrap(EventStack, false,
                     [this](const httplib::Request& req, const std::optional<std::string>& userId,
                            httplib::Response& res) { ReceiveEventStack(req, userId, res); }));
}

void AnalyticsRoutes::ReadUserRecord(const httplib::Request& req, const std::optional<std::string>& userId,
                                     httplib::Response& res) {
    // The user can be missing when a test has made the route public, so it is tested before it is
    // dereferenced.
    if (!userId || RecordId(req) != *userId) {
        Answer(res, 403, "The record is not the token's user's.");
        return;
    }
    std::string body = "null";
    {
        std::lock_guard guard(_lock);
        auto found = _records.find(*userId);
        if (found != _records.end()) {
            body = found->second;
        }
    }
    res.status = 200;
    res.set_content(std::move(body), JsonType);
}

void AnalyticsRoutes::CreateUserRecord(const httplib::Request& req, const std::optional<std::string>& userId,
                                       httplib::Response& res) {
    // The false makes parse return a discarded value instead of throwing; that is not an object
    // either, so broken JSON also ends in the 400.
    const nlohmann::json record = nlohmann::json::parse(req.body, nullptr, false);
    if (!record.is_object()) {
        Answer(res, 400, "The body is not a JSON object.");
        return;
    }
    auto id = record.find("_id");
    if (id == record.end() || !id->is_string() || !userId || id->get<std::string>() != *userId) {
        Answer(res, 403, "The record is not the token's user's.");
        return;
    }
    {
        std::lock_guard guard(_lock);
        // The text is kept as received, not written out again from the parsed value, so a later
        // read returns the same bytes. An earlier record of the user is replaced.
        _records[*userId] = req.body;
    }
    res.status = 200;
    res.set_content(req.body, JsonType);
}

void AnalyticsRoutes::ReceiveEventStack(const httplib::Request& req, const std::optional<std::string>& userId,
                                        httplib::Response& res) {
    bool refusing = false;
    {
        std::lock_guard guard(_lock);
        refusing = _refusingEvents;
    }
    if (refusing) {
        // Headers go out, then the connection closes short of the declared body.
        res.status = 200;
        res.set_content_provider(1, JsonType, [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    nlohmann::json stack = nlohmann::json::parse(req.body, nullptr, false);
    if (!stack.is_array()) {
        Answer(res, 400, "The body is not a JSON array.");
        return;
    }
    {
        std::lock_guard guard(_lock);
        _stacks.push_back(req.body);
        _keptBytes += req.body.size();
        // The newest stack stays even when it alone is over the limit. With 700 KB kept and 500 KB
        // arriving, the sum of 1200 KB passes 1024 KB, so the older one goes and 500 KB remain.
        while (_keptBytes > MaxKeptBytes && _stacks.size() > 1) {
            _keptBytes -= _stacks.front().size();
            _stacks.pop_front();
        }
    }
    nlohmann::json line{
        {"time", RotatedLineFile::UtcNowText()}, {"user", userId.value_or("")}, {"events", std::move(stack)}};
    // dump escapes line breaks inside strings, so a stack takes exactly one line of the file.
    AppendToFile(line.dump() + "\n");
    res.status = 200;
    res.set_content("{\"Message\":\"Received\"}", JsonType);
}

void AnalyticsRoutes::AppendToFile(const std::string& line) {
    std::string folder;
    {
        std::lock_guard guard(_lock);
        // The folder is copied so that _lock is free during the disk write; the two locks are not
        // held together.
        folder = _eventsFolder;
    }
    if (folder.empty()) {
        folder = Files::persistentDataPath();
    }
    std::lock_guard guard(_fileLock);
    RotatedLineFile::Append(folder, EventsFileName, OlderEventsFileName, line, RotateBytes);
}

std::vector<std::string> AnalyticsRoutes::EventStacks() const {
    std::lock_guard guard(_lock);
    return {_stacks.begin(), _stacks.end()};
}

std::optional<std::string> AnalyticsRoutes::UserRecord(const std::string& userId) const {
    std::lock_guard guard(_lock);
    auto found = _records.find(userId);
    return found == _records.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void AnalyticsRoutes::SetUserRecord(const std::string& userId, std::string json) {
    std::lock_guard guard(_lock);
    _records[userId] = std::move(json);
}

void AnalyticsRoutes::SetRefusingEvents(bool on) {
    std::lock_guard guard(_lock);
    _refusingEvents = on;
}

void AnalyticsRoutes::SetEventsFolder(std::string folder) {
    std::lock_guard guard(_lock);
    _eventsFolder = std::move(folder);
}

// The events folder is left as set.
void AnalyticsRoutes::Reset() {
    std::lock_guard guard(_lock);
    _records.clear();
    _stacks.clear();
    _keptBytes = 0;
    _refusingEvents = false;
}

} // namespace Platform::Backend
