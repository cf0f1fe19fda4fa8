// What every route of the backend stand-in goes through: the token check, the request's record, the
// date header and the tests' hooks (forced answers, holds, delays, broken bodies).
#include "Platform/Backend/BackendServerImpl.h"
#include "Platform/Runtime/Text.h"

namespace Platform::Backend {

namespace ServerDetail {

// Formats the time in UTC for the Date header. The epoch gives tm_wday 4, tm_mon 0 and tm_year 70,
// so "Thu, 01 Jan 1970 00:00:00 GMT".
std::string HttpDate(std::chrono::system_clock::time_point time) {
    // Built by hand: strftime's day and month names follow the locale.
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string JsonMessage(std::string_view message) {
    // Only fixed texts of this file come here, so no escaping is needed.
    return "{\"Message\":\"" + std::string(message) + "\"}";
}

void Answer(httplib::Response& res, int status, std::string_view message) {
    res.status = status;
    res.set_content(JsonMessage(message), JsonType);
}

// The raw query, still percent-encoded: "/a?x=1" gives "x=1", and a target without a question mark
// gives an empty string.
std::string QueryOf(const httplib::Request& req) {
    auto mark = req.target.find('?');
    return mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
}

// Collects ids from repeated parameters and from comma lists, in order and with duplicates kept:
// "ids=1,2&x=5&ids=,3" gives 1, 2, 3. Empty items are dropped.
std::vector<std::string> QueryIds(const httplib::Request& req) {
    std::vector<std::string> ids;
    const std::string query = QueryOf(req);
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        end = end == std::string::npos ? query.size() : end;
        std::string_view pair(query.data() + start, end - start);
        if (pair.substr(0, 4) == "ids=") {
            std::string_view value = pair.substr(4);
            size_t from = 0;
            while (from <= value.size()) {
                size_t comma = value.find(',', from);
                comma = comma == std::string_view::npos ? value.size() : comma;
                if (comma > from) {
                    // Decoded only after the split, so an encoded comma (%2C) stays inside its id.
                    // The false leaves a plus sign as it is.
                    ids.push_back(
                        httplib::detail::decode_url(std::string(value.substr(from, comma - from)), false));
                }
                from = comma + 1;
            }
        }
        start = end + 1;
    }
    return ids;
}

std::optional<std::string> BearerToken(const httplib::Request& req) {
    if (!req.has_header("Authorization")) {
        return std::nullopt;
    }
    std::string value = req.get_header_value("Authorization");
    constexpr std::string_view scheme = "bearer ";
    // The scheme with its space is seven characters, so a header holding nothing after it counts
    // as no token. The scheme is matched in any case; the token keeps its own.
    if (value.size() <= scheme.size()) {
        return std::nullopt;
    }
    if (!Text::EqualsIgnoreCase(std::string_view(value).substr(0, scheme.size()), scheme)) {
        return std::nullopt;
    }
    return value.substr(scheme.size());
}

} // namespace ServerDetail

using namespace ServerDetail;

// Leaves an existing date alone, so the error handler can call it again for an answer that already
// went through Route. It takes the lock, so the caller must not hold it.
void BackendServer::Impl::SetDate(httplib::Response& res) {
    if (res.has_header("Date")) {
        return;
    }
    std::chrono::system_clock::time_point now;
    {
        std::lock_guard guard(lock);
        now = serverTime.value_or(std::chrono::system_clock::now());
    }
    res.set_header("Date", HttpDate(now));
}

// Registers the route's state under the name and returns the handler httplib calls. Routes
// registered under one name share one state: the two content buckets are counted and forced
// together.
httplib::Server::Handler
BackendServer::Impl::Route(std::string name, bool isPublic,
                           std::function<void(const RouteContext&, httplib::Response&)> handler) {
    {
        std::lock_guard guard(lock);
        routes[name].declaredPublic = isPublic;
    }
    return [this, name = std::move(name), handler = std::move(handler)](const httplib::Request& req,
                                                                        httplib::Response& res) {
        std::optional<std::string> userId;
        RouteState hooks;
        {
            // The request is recorded before the token check, so refused ones count as well. The
            // hooks are copied under the same guard, so the steps below see one consistent state
            // and handlers can take the lock themselves.
            std::lock_guard guard(lock);
            if (auto token = BearerToken(req)) {
                auto found = tokens.find(*token);
                if (found != tokens.end()) {
                    userId = found->second;
                }
            }
            RouteState& state = routes[name];
            state.count += 1;
            state.lastQuery = QueryOf(req);
            state.lastBody = req.body;
            state.lastUser = userId;
            hooks = state;
        }
        SetDate(res);
        // A public route ignores a token it cannot use, as an anonymous endpoint would.
        if (!hooks.publicOverride.value_or(hooks.declaredPublic) && !userId) {
            {
                std::lock_guard guard(lock);
                unauthorized += 1;
            }
            res.set_header("WWW-Authenticate", "Bearer");
            Answer(res, 401, "Authorization has been denied for this request.");
            return;
        }
        // The order of the hooks decides how they combine. A held request ends here with a 503; a
        // delay is followed by whichever later hook is set, so a delay with a forced status waits
        // and then fails.
        if (hooks.neverAnswer) {
            Hold(name);
            Answer(res, 503, "Released");
            return;
        }
        if (hooks.delay.count() > 0) {
            Delay(hooks.delay);
        }
        if (hooks.emptyAnswer) {
            res.status = 200;
            return;
        }
        if (hooks.forcedStatus != 0) {
            Answer(res, hooks.forcedStatus, "Forced failure");
            return;
        }
        if (hooks.garbage) {
            res.status = 200;
            res.set_content("<html>{\"CategoryName\": [garbage", JsonType);
            return;
        }
        // Padding and breaking come after the handler because they alter its finished answer. The
        // spaces follow the JSON, which still parses, and count as part of the body that BreakOff
        // sends.
        handler(RouteContext{req, std::move(userId)}, res);
        if (hooks.padding > 0) {
            res.body.append(hooks.padding, ' ');
        }
        if (hooks.broken != BrokenAnswer::None) {
            BreakOff(name, hooks.broken, res);
        }
    };
}

// Sends the whole body but declares one byte more: for 100 bytes the length is 101, so the client
// keeps waiting for a byte that never comes, until the connection closes.
void BackendServer::Impl::BreakOff(const std::string& name, BrokenAnswer how, httplib::Response& res) {
    // Shared ownership, because httplib calls the provider after this method has returned.
    auto body = std::make_shared<const std::string>(std::move(res.body));
    res.body.clear();
    std::string type = res.get_header_value("Content-Type");
    // set_content_provider adds its own Content-Type, and the old one would otherwise stay beside
    // it.
    res.headers.erase("Content-Type");
    res.set_content_provider(
        body->size() + 1, type.empty() ? JsonType : type,
        [this, name, how, body](size_t offset, size_t, httplib::DataSink& sink) {
            // httplib calls again with the advanced offset until the declared length is reached;
            // the call after the last real byte falls through to the stall or the close.
            if (offset < body->size()) {
                return sink.write(body->data() + offset, body->size() - offset);
            }
            if (how == BrokenAnswer::Stall) {
                HoldWhile(name, [](const RouteState& state) { return state.broken == BrokenAnswer::Stall; });
            }
            return false; // closes the connection short of the declared length
        });
}

// Blocks the request's thread until the hook is lifted, the generation changes, the route's state
// is gone, the server stops or MaxHold passes. It reads the live state, not Route's copy, so a
// hook lifted in between ends the wait at once. Whoever changes these values must notify released.
void BackendServer::Impl::HoldWhile(const std::string& name, bool (*holding)(const RouteState&)) {
    std::unique_lock guard(lock);
    // Remembered before waiting, so a release counts even if the hook has been set again by the
    // time this thread wakes.
    auto generation = releaseGeneration;
    released.wait_for(guard, MaxHold, [&] {
        auto it = routes.find(name);
        return stopping || releaseGeneration != generation || it == routes.end() || !holding(it->second);
    });
}

void BackendServer::Impl::Hold(const std::string& name) {
    HoldWhile(name, [](const RouteState& state) { return state.neverAnswer; });
}

// Cut to MaxHold. Only stopping ends it early; a release that wakes the thread lets it go on
// waiting.
void BackendServer::Impl::Delay(std::chrono::milliseconds delay) {
    std::unique_lock guard(lock);
    released.wait_for(guard, std::min<std::chrono::milliseconds>(delay, MaxHold), [&] { return stopping; });
}

} // namespace Platform::Backend
