#include "Platform/Backend/BackendServer.h"

#include "Platform/Backend/AccountRoutes.h"
#include "Platform/Backend/AdRoutes.h"
#include "Platform/Backend/AnalyticsRoutes.h"
#include "Platform/Backend/CacheRoutes.h"
#include "Platform/Backend/ContentRoutes.h"
#include "Platform/Backend/CrmRoutes.h"
#include "Platform/Backend/DailyMissionRoutes.h"
#include "Platform/Backend/HttpLib.h"
#include "Platform/Backend/JourneyRoutes.h"
#include "Platform/Backend/LeagueRoutes.h"
#include "Platform/Backend/LevelSettingsFixture.h"
#include "Platform/Backend/LiveOpLevelsFixture.h"
#include "Platform/Backend/LocalCertificateAuthority.h"
#include "Platform/Backend/NotificationRoutes.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Platform/Backend/PowerupRoutes.h"
#include "Platform/Backend/PushGateway.h"
#include "Platform/Backend/SupportRoutes.h"
#include "Platform/Backend/ThemeRoutes.h"
#include "Platform/Runtime/Crypto.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/BackendLogin.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <map>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform::Backend {

namespace {

constexpr const char* AppSettingsFixture = "backend/appsettings.json";
constexpr const char* LevelSettingsFixturePath = "backend/levelsettings.json";
constexpr const char* LiveOpLevelsFixturePath = "backend/liveoplevels.json";
constexpr const char* ProfileFixturePath = "backend/profile.json";
constexpr const char* RewardsFixturePath = "backend/rewards.json";
constexpr const char* JsonType = "application/json";
// A held request is let go after this even without a release, so a forgotten hook cannot hang a run.
constexpr auto MaxHold = std::chrono::seconds(60);
constexpr auto StartTimeout = std::chrono::seconds(10);
// 1 << 20 is 1,048,576 bytes; the library refuses a larger request body before a handler sees it.
constexpr size_t MaxRequestBytes = 1u << 20;
// Each kept-alive client connection holds a thread while it waits, let go a second after its last answer.
// One player's calls go out a few at a time (the start-up's manager calls, an analytics post, a held or
// slow route beside them); a connection beyond these waits at most that second for a thread. 64 threads
// sat idle for the whole run.
constexpr int ServerThreads = 8;
constexpr int KeepAliveSeconds = 1;

// Writes the time in the form the HTTP Date header needs, in UTC and whole seconds. The epoch, for
// example, has tm_wday 4, tm_mon 0 and tm_year 70, and gives "Thu, 01 Jan 1970 00:00:00 GMT".
std::string HttpDate(std::chrono::system_clock::time_point time) {
    // Built by hand: strftime's day and month names follow the locale.
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // gmtime_r fills the caller's own tm, where gmtime would share one between the server's
    // threads.
    gmtime_r(&seconds, &utc);
    // A date with a four-digit year takes 29 characters and the terminator, so 40 leave room.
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

// Returns the query still percent-encoded, which QueryIds depends on to tell an encoded comma from
// a separating one. A target without '?' gives an empty text.
std::string QueryOf(const httplib::Request& req) {
    auto mark = req.target.find('?');
    return mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
}

// The ids of a live-op query: its raw "ids" value split at the commas, each part decoded on its own, so an
// encoded comma stays inside its id.
std::vector<std::string> QueryIds(const httplib::Request& req) {
    std::vector<std::string> ids;
    const std::string query = QueryOf(req);
    size_t start = 0;
    // For "ids=a%2Cb,c&x=1" the first pair ends at 11 and is split into "a,b" and "c"; the next
    // starts at 12 and is passed over. The <= lets the last pair through, and start then lands one
    // past the size, which ends the loop.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        end = end == std::string::npos ? query.size() : end;
        std::string_view pair(query.data() + start, end - start);
        // The '=' is part of the test, so a longer name such as "idsx" does not match. A repeated
        // "ids" parameter adds its ids after the earlier ones.
        if (pair.substr(0, 4) == "ids=") {
            std::string_view value = pair.substr(4);
            size_t from = 0;
            while (from <= value.size()) {
                size_t comma = value.find(',', from);
                comma = comma == std::string_view::npos ? value.size() : comma;
                // Empty parts are skipped, so "a,,b" gives two ids and an empty value gives none.
                if (comma > from) {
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

// Returns what follows the scheme, whose letter case does not matter: "Bearer abc" and "BEARER
// abc" both give "abc". Another scheme, or nothing after it, counts as no token. The token is not
// looked up here; Route does that.
std::optional<std::string> BearerToken(const httplib::Request& req) {
    if (!req.has_header("Authorization")) {
        return std::nullopt;
    }
    std::string value = req.get_header_value("Authorization");
    constexpr std::string_view scheme = "bearer ";
    if (value.size() <= scheme.size()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < scheme.size(); ++i) {
        // tolower is undefined for negative values, which a plain char from the header can hold;
        // hence the cast.
        if (std::tolower(static_cast<unsigned char>(value[i])) != scheme[i]) {
            return std::nullopt;
        }
    }
    return value.substr(scheme.size());
}

// What is known of one route: the details of its last request and the hooks a test has set on it.
// The default values mean that no hook is active. Route copies the whole state under the lock for
// each request, so a new hook belongs here to be picked up and to be cleared by ResetHooks.
struct RouteState {
    bool declaredPublic = false;
    // Unset leaves declaredPublic in force. Set, it wins either way, so a test can open a private
    // route or make a public one ask for a token.
    std::optional<bool> publicOverride;
    int count = 0;
    std::string lastQuery;
    std::string lastBody;
    std::optional<std::string> lastUser;
    int forcedStatus = 0;
    bool garbage = false;
    bool neverAnswer = false;
    bool emptyAnswer = false;
    std::chrono::milliseconds delay{0};
    BrokenAnswer broken = BrokenAnswer::None;
    size_t padding = 0;
};

// What a route's handler gets: the request and the user its token names (none on a public route called
// without one).
struct RouteContext {
    const httplib::Request& request;
    std::optional<std::string> userId;
};

} // namespace

// The lock guards the state used by both the server's threads and the test hooks: routes, tokens,
// users, fixtures, overrides and unlock times. The server, thread, port and running flag are not
// under it; Start and Stop change them, so those two and the methods reading these fields must not
// run at the same time. The mutex is not recursive, so nothing that takes it may be called while
// it is held.
struct BackendServer::Impl {
    mutable std::mutex lock;
    // Waited on with lock. Whoever changes stopping, releaseGeneration or a hook that holds
    // requests must notify it, or the waiters sleep on until MaxHold.
    std::condition_variable released;
    // A counter rather than a flag: a release ends the waits begun before it, while a request
    // arriving later remembers the new number and waits again.
    std::uint64_t releaseGeneration = 0;
    bool stopping = false;
    std::map<std::string, RouteState, std::less<>> routes;
    int unauthorized = 0;
    // Bearer token to backend user id. Entries outlast Stop and a new Start; RevokeTokens is what
    // removes them.
    std::unordered_map<std::string, std::string> tokens;
    std::string appSettingsFixture;
    std::optional<std::string> appSettingsOverride;
    std::string rewardsFixture;
    // (user, reward type) -> when the timed reward unlocks again.
    std::map<std::pair<std::string, int>, std::chrono::system_clock::time_point> rewardUnlocks;
    // When set, it stands in for the system clock in the Date header and in the reward unlock
    // times, and it does not advance by itself.
    std::optional<std::chrono::system_clock::time_point> serverTime;
    std::string ticketKey;
    // Backend user id -> profile, made at the user's first login.
    std::map<std::string, nlohmann::json> users;
    nlohmann::json profileFixture;
    std::optional<std::string> authenticationOverride;
    std::shared_ptr<const LevelSettingsFixture> levelSettingsFixture;
    std::shared_ptr<const LevelSettingsFixture> levelSettingsOverride;
    std::optional<std::string> levelSettingsResponse;
    std::shared_ptr<const LiveOpLevelsFixture> liveOpFixture;
    std::shared_ptr<const LiveOpLevelsFixture> liveOpOverride;
    AnalyticsRoutes analytics;
    ContentRoutes content;
    ThemeRoutes themes;
    PowerupRoutes powerups;
    JourneyRoutes journeys;
    AdRoutes ads;
    CrmRoutes crm;
    DailyMissionRoutes dailyMissions;
    LeagueRoutes leagues;
    PaymentRoutes payments;
    AccountRoutes accounts;
    CacheRoutes caches;
    NotificationRoutes notifications;
    SupportRoutes support;
    // The gateway resolves tokens through this callback, which takes lock, so a gateway call that
    // may reach it must not be made with lock held. The member stands after lock and tokens and is
    // therefore destroyed before them.
    PushGateway gateway{[this](const std::string& token) -> std::optional<std::string> {
        std::lock_guard guard(lock);
        auto found = tokens.find(token);
        return found == tokens.end() ? std::nullopt : std::optional<std::string>(found->second);
    }};

    BackendServerOptions options;
    std::unique_ptr<LocalCertificateAuthority> authority;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    // Set by the listening thread when listening returns, so that Start can give up at once
    // instead of waiting out StartTimeout. Atomic because the two threads share it without the
    // lock.
    std::atomic<bool> listenEnded{false};
    int port = 0;
    bool running = false;

    // A Date already present is kept, since the error handler calls this again for answers that
    // Route has dated.
    void SetDate(httplib::Response& res) {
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

    // Wraps a route's handler in what every route does: counting, the token check, the test hooks.
    httplib::Server::Handler Route(std::string name, bool isPublic,
                                   std::function<void(const RouteContext&, httplib::Response&)> handler) {
        {
            std::lock_guard guard(lock);
            // Only this field is written, so hooks set on the route before Start survive its
            // registration.
            routes[name].declaredPublic = isPublic;
        }
        return [this, name = std::move(name), handler = std::move(handler)](const httplib::Request& req,
                                                                            httplib::Response& res) {
            std::optional<std::string> userId;
            RouteState hooks;
            {
                std::lock_guard guard(lock);
                // The token is looked up for public routes too, so a logged-in caller is still
                // recorded and handed to the handler.
                if (auto token = BearerToken(req)) {
                    auto found = tokens.find(*token);
                    if (found != tokens.end()) {
                        userId = found->second;
                    }
                }
                RouteState& state = routes[name];
                // Counted before the token check and the hooks, so requests that end in a 401 or a
                // forced failure show in RequestCount and the last-request methods as well.
                state.count += 1;
                state.lastQuery = QueryOf(req);
                state.lastBody = req.body;
                state.lastUser = userId;
                // The copy lets the waits, the handler and the answer run without the lock. A hook
                // changed meanwhile counts from the next request on, except that HoldWhile looks
                // at the live state again.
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
            // The hooks apply in a fixed order and the first that answers ends the request. A held
            // request gets a 503 once let go and does not reach its handler. A delay only
            // postpones, so it combines with the hooks after it.
            if (hooks.neverAnswer) {
                Hold(name);
                Answer(res, 503, "Released");
                return;
            }
            if (hooks.delay.count() > 0) {
                Delay(hooks.delay);
            }
            // No body and no content type, unlike the other forced answers.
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
                // Labelled as JSON with status 200 but not parseable, so a client gets past its
                // status check and fails in its parser.
                res.set_content("<html>{\"CategoryName\": [garbage", JsonType);
                return;
            }
            handler(RouteContext{req, std::move(userId)}, res);
            // Spaces after a JSON value are legal, so the answer still parses and is only larger.
            // This has to come before BreakOff, which moves the body away.
            if (hooks.padding > 0) {
                res.body.append(hooks.padding, ' ');
            }
            if (hooks.broken != BrokenAnswer::None) {
                BreakOff(name, hooks.broken, res);
            }
        };
    }

    // Sends the body from a provider that declares one byte more than it has.
    void BreakOff(const std::string& name, BrokenAnswer how, httplib::Response& res) {
        // The provider runs after the handler has returned, so the body is moved into shared
        // ownership that the callback's copies keep alive.
        auto body = std::make_shared<const std::string>(std::move(res.body));
        res.body.clear();
        std::string type = res.get_header_value("Content-Type");
        // Response headers can hold a name twice, so the old type is taken out before
        // set_content_provider adds it again.
        res.headers.erase("Content-Type");
        res.set_content_provider(body->size() + 1, type.empty() ? JsonType : type,
                                 [this, name, how, body](size_t offset, size_t, httplib::DataSink& sink) {
                                     // The offset counts the bytes already sent. A 10-byte body is
                                     // declared as 11: the call at offset 0 writes all 10, and the
                                     // call at offset 10 ends the connection one byte short.
                                     if (offset < body->size()) {
                                         return sink.write(body->data() + offset, body->size() - offset);
                                     }
                                     if (how == BrokenAnswer::Stall) {
                                         // With the whole body sent, the client is left waiting
                                         // for the missing byte. The connection is closed in the
                                         // end as well, once the hook changes, a release comes,
                                         // the server stops or MaxHold has passed.
                                         HoldWhile(name, [](const RouteState& state) {
                                             return state.broken == BrokenAnswer::Stall;
                                         });
                                     }
                                     return false; // closes the connection short of the declared length
                                 });
    }

    // Waits while the route's hook holds, until a release, Stop or MaxHold.
    void HoldWhile(const std::string& name, bool (*holding)(const RouteState&)) {
        std::unique_lock guard(lock);
        // Read under the lock before the wait begins. If it is 3 here, ReleaseHeldRequests makes
        // it 4 and ends this wait, while a request arriving afterwards starts from 4.
        auto generation = releaseGeneration;
        // wait_for gives up the lock while it sleeps, so other requests and the hook setters go
        // on. The route is looked up again at each wake-up to see its current hooks. The holding
        // function runs with the lock held and must not take it. A waiting request occupies one of
        // the ServerThreads.
        released.wait_for(guard, MaxHold, [&] {
            auto it = routes.find(name);
            return stopping || releaseGeneration != generation || it == routes.end() || !holding(it->second);
        });
    }

    void Hold(const std::string& name) {
        HoldWhile(name, [](const RouteState& state) { return state.neverAnswer; });
    }

    void Delay(std::chrono::milliseconds delay) {
        std::unique_lock guard(lock);
        // Only stopping ends a delay early; a release wakes the thread, but the predicate stays
        // false and it sleeps on. A delay of 90 seconds is cut to MaxHold, 60 seconds.
        released.wait_for(guard, std::min<std::chrono::milliseconds>(delay, MaxHold),
                          [&] { return stopping; });
    }

    // Answers one page of level settings for the request's query. The shared pointer is copied
    // under the lock, so the page is built without it and the fixture stays alive even if a test
    // swaps it meanwhile.
    void LevelSettings(const RouteContext& context, httplib::Response& res) {
        std::shared_ptr<const LevelSettingsFixture> levels;
        std::optional<std::string> response;
        {
            std::lock_guard guard(lock);
            levels = levelSettingsOverride ? levelSettingsOverride : levelSettingsFixture;
            response = levelSettingsResponse;
        }
        // A scripted body goes out before the query is read, so even an invalid query gets it with
        // status 200.
        if (response) {
            res.status = 200;
            res.set_content(std::move(*response), JsonType);
            return;
        }
        std::string error;
        auto query = LevelSettingsFixture::ReadQuery(
            [&](std::string_view name) -> std::optional<std::string> {
                const std::string key(name);
                // get_param_value returns an empty text for a missing parameter, so this check is
                // what tells "absent" from "given but empty".
                if (!context.request.has_param(key)) {
                    return std::nullopt;
                }
                return context.request.get_param_value(key);
            },
            error);
        if (!query) {
            Answer(res, 400, "The query is not valid.");
            return;
        }
        res.status = 200;
        res.set_content(levels->Page(*query), JsonType);
    }

    // Hands out shared ownership, so a fixture replaced during an answer lives until that answer
    // is done.
    std::shared_ptr<const LiveOpLevelsFixture> LiveOps() {
        std::lock_guard guard(lock);
        return liveOpOverride ? liveOpOverride : liveOpFixture;
    }

    void AppSettings(const RouteContext& context, httplib::Response& res) {
        // The platform is the part of the path captured by the route's pattern. The comparison is
        // case-sensitive, so "android" gets the 404.
        std::string platform = context.request.matches[1].str();
        if (platform != "Android" && platform != "iOS") {
            Answer(res, 404, "Unknown platform.");
            return;
        }
        // A missing parameter reads as an empty text and is refused like any other value than
        // "true".
        if (context.request.get_param_value("grouped") != "true") {
            Answer(res, 400, "Only grouped app settings are served.");
            return;
        }
        std::string body;
        {
            std::lock_guard guard(lock);
            body = appSettingsOverride.value_or(appSettingsFixture);
        }
        res.status = 200;
        res.set_content(std::move(body), JsonType);
    }

    // Takes the lock itself, so it must not be called with the lock held. Each call adds a new
    // token; earlier tokens of the same user stay valid.
    std::string Issue(std::string userId) {
        std::string token = Crypto::RandomHex(32);
        std::lock_guard guard(lock);
        tokens[token] = std::move(userId);
        return token;
    }

    // The profile of the user, made from the fixture at the first login.
    nlohmann::json ProfileLocked(const std::string& userId) {
        // The caller must hold the lock; this method does not take it. What it returns is a copy,
        // so changes made to it do not reach the kept profile.
        auto found = users.find(userId);
        if (found != users.end()) {
            return found->second;
        }
        // The first eight characters of the id, in capitals: an id starting "3fa09b1c" gives the
        // user name "Player3FA09B1C" and the public id "ZIB-3FA09B1C". They are used only where
        // the fixture has no value or null; a value in the fixture is shared by all users.
        std::string tag = userId.substr(0, 8);
        for (char& c : tag) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        nlohmann::json profile = profileFixture;
        if (!profile.contains("UserName") || profile["UserName"].is_null()) {
            profile["UserName"] = "Player" + tag;
        }
        if (!profile.contains("PublicId") || profile["PublicId"].is_null()) {
            profile["PublicId"] = "ZIB-" + tag;
        }
        users.emplace(userId, profile);
        return profile;
    }

    // Logs a player in: the ticket is verified, the player id is mapped to a backend user id, the
    // profile is found or made, and a new bearer token is issued. Each check that fails answers at
    // once, so a refused login leaves neither a user nor a token behind.
    void Authenticate(const RouteContext& context, httplib::Response& res) {
        nlohmann::json body = nlohmann::json::parse(context.request.body, nullptr, false);
        if (!body.is_object()) {
            Answer(res, 400, "The body is not a JSON object.");
            return;
        }
        auto ticket = body.find("PlayfabToken");
        // The type has to be tested before get_ref, which throws when the value is not a string.
        if (ticket == body.end() || !ticket->is_string() || ticket->get_ref<const std::string&>().empty()) {
            Answer(res, 400, "A session ticket is required.");
            return;
        }
        std::string key;
        {
            std::lock_guard guard(lock);
            key = ticketKey;
        }
        const std::optional<BackendAccountInfo> player =
            BackendLogin::VerifySessionTicket(key, ticket->get_ref<const std::string&>());
        if (!player) {
            res.set_header("WWW-Authenticate", "Bearer");
            Answer(res, 401, "The session ticket is not valid.");
            return;
        }
        // The ticket decides who logs in; a named player (by either of its ids) must be the ticket's.
        auto named = body.find("PlayfabId");
        // A missing or null id passes, since the ticket already tells who the player is. A value
        // that is not a string is refused like a wrong id.
        if (named != body.end() && !named->is_null() &&
            (!named->is_string() || (named->get<std::string>() != player->PlayFabId &&
                                     named->get<std::string>() != player->TitlePlayerAccountId))) {
            Answer(res, 401, "The session ticket is not the named player's.");
            return;
        }
        std::optional<std::string> scripted;
        {
            std::lock_guard guard(lock);
            scripted = authenticationOverride;
        }
        // The scripted answer replaces only a successful login: the ticket must still pass the
        // checks above. No profile is made and no token is issued, so any token in the scripted
        // text is known to the server only if IssueToken made it.
        if (scripted) {
            res.status = 200;
            res.set_content(std::move(*scripted), JsonType);
            return;
        }
        const std::string userId = BackendServer::BackendUserIdFor(player->PlayFabId);
        nlohmann::json profile;
        {
            std::lock_guard guard(lock);
            profile = ProfileLocked(userId);
        }
        // Runs after the lock is released and on this request's copy of the profile, so the entry
        // in users stays as ProfileLocked made it.
        accounts.ApplyTo(userId, profile);
        // Issue takes the lock, which is why the answer is built outside the block above.
        nlohmann::json answer{{"jwt", Issue(userId)},
                              {"userId", userId},
                              {"sessionId", Crypto::RandomHex(16)},
                              {"userInfo", std::move(profile)}};
        res.status = 200;
        res.set_content(answer.dump(), JsonType);
    }

    // Grants a timed reward and starts its next waiting time. The type's name is turned into its
    // number, the fixture's row for that number gives the amounts, and the unlock time is kept per
    // user and type, so one player's claim does not delay another's.
    void ClaimReward(const RouteContext& context, httplib::Response& res) {
        // The request names the type while the fixture's rows and the answer use its number:
        // "Daily" looks for a row with rewardType 2.
        static const std::map<std::string, int, std::less<>> rewardTypes{
            {"ShortTerm", 0},           {"LongTerm", 1}, {"Daily", 2},     {"DailyLogin", 3},
            {"DailyWheelBonusCash", 4}, {"ShopAd", 5},   {"LevelChest", 6}};
        const auto type = rewardTypes.find(context.request.get_param_value("rewardType"));
        if (type == rewardTypes.end()) {
            Answer(res, 400, "Unknown reward type.");
            return;
        }
        // Held to the end, so checking the unlock time and setting the next one are a single step;
        // two claims arriving together cannot both be granted.
        std::lock_guard guard(lock);
        const nlohmann::json rewards = nlohmann::json::parse(rewardsFixture, nullptr, false);
        const nlohmann::json* row = nullptr;
        if (rewards.is_object() && rewards.contains("rewardSettings") &&
            rewards["rewardSettings"].is_array()) {
            for (const auto& entry : rewards["rewardSettings"]) {
                // A row without a type reads as -1, which matches none of the numbers 0 to 6. The
                // first matching row is used.
                if (entry.is_object() && entry.value("rewardType", -1) == type->second) {
                    row = &entry;
                    break;
                }
            }
        }
        if (row == nullptr) {
            Answer(res, 404, "No reward of that type.");
            return;
        }
        const auto now = serverTime.value_or(std::chrono::system_clock::now());
        const auto key = std::make_pair(*context.userId, type->second);
        // With 3600 seconds to unlock and a claim at 12:00:00, a claim at 12:59:59 gets the 409
        // and one at 13:00:00 passes, since only times before the unlock are refused. A refused
        // claim does not move the unlock time.
        if (auto unlock = rewardUnlocks.find(key); unlock != rewardUnlocks.end() && now < unlock->second) {
            Answer(res, 409, "The reward is not unlocked yet.");
            return;
        }
        // A row without this value gives 0, so the reward can be claimed again at once.
        const int seconds = row->value("secondsToUnlock", 0);
        rewardUnlocks[key] = now + std::chrono::seconds(seconds);
        const nlohmann::json answer{{"rewardType", type->second},
                                    {"rewardAmount", row->value("timedRewardAmount", 0)},
                                    {"currencyRewardType", row->value("CurrencyType", 0)},
                                    {"secondsToUnlock", seconds}};
        res.status = 200;
        res.set_content(answer.dump(), JsonType);
    }

    void RegisterRoutes() {
        // Turns the handlers of the route files, which take request, user and response separately,
        // into the form Route expects, so they get the same counting, token check and hooks as the
        // routes below.
        const auto wrap = [this](std::string name, bool isPublic, Backend::RouteHandler handler) {
            return Route(std::move(name), isPublic,
                         [handler = std::move(handler)](const RouteContext& context, httplib::Response& res) {
                             handler(context.request, context.userId, res);
                         });
        };
        // First: "/be/appsetting/adUnits" would otherwise read as the settings of a platform "adUnits".
        ads.Register(*server, wrap);
        // Links three parts: a counted ad claim goes to the daily missions, and if that yields
        // progress, it is pushed to the same user. A claim without progress sends nothing.
        ads.SetOnClaim([this](const std::string& userId) {
            if (auto progress = dailyMissions.AdWatched(userId)) {
                // The channel carries the message's JSON as a text value.
                gateway.Push(userId, "DailyMissionProgress", nlohmann::json(*progress).dump());
            }
        });
        dailyMissions.Register(*server, wrap);
        // Settings are downloaded before login, so this route is public.
        server->Get(R"(/be/appsetting/([^/?]+))",
                    Route(BackendRoutes::AppSettings, true,
                          [this](const RouteContext& context, httplib::Response& res) {
                              AppSettings(context, res);
                          }));

        // Login comes before any token, so this route is public.
        server->Post("/be/auth", Route(BackendRoutes::Authentication, true,
                                       [this](const RouteContext& context, httplib::Response& res) {
                                           Authenticate(context, res);
                                       }));
        server->Get("/be/zib/levelsettings",
                    Route(BackendRoutes::LevelSettings, false,
                          [this](const RouteContext& context, httplib::Response& res) {
                              LevelSettings(context, res);
                          }));

        // A pattern has to match the whole path, so the shorter "/be/zib/levelsettings" above does
        // not take these requests.
        server->Get("/be/zib/levelsettings/liveops",
                    Route(BackendRoutes::LiveOpLevelSettings, false,
                          [this](const RouteContext& context, httplib::Response& res) {
                              res.status = 200;
                              res.set_content(LiveOps()->Levels(QueryIds(context.request)), JsonType);
                          }));
        server->Get("/be/zib/puzzlesettings/stats",
                    Route(BackendRoutes::LiveOpPuzzleStats, false,
                          [this](const RouteContext& context, httplib::Response& res) {
                              res.status = 200;
                              res.set_content(LiveOps()->PuzzleStats(QueryIds(context.request)), JsonType);
                          }));

        server->Get("/be/rewards", Route(BackendRoutes::Rewards, false,
                                         [this](const RouteContext& context, httplib::Response& res) {
                                             const std::string platform =
                                                 context.request.get_param_value("platform");
                                             if (platform != "Android" && platform != "iOS") {
                                                 Answer(res, 400, "Unknown platform.");
                                                 return;
                                             }
                                             // Covers the copy of the fixture into the response,
                                             // as Start may replace the text under the same lock.
                                             std::lock_guard guard(lock);
                                             res.status = 200;
                                             res.set_content(rewardsFixture, JsonType);
                                         }));

        server->Post("/be/rewards/claim", Route(BackendRoutes::RewardClaim, false,
                                                [this](const RouteContext& context, httplib::Response& res) {
                                                    ClaimReward(context, res);
                                                }));

        analytics.Register(*server, wrap);
        content.Register(*server, wrap);
        themes.Register(*server, wrap);
        powerups.Register(*server, wrap);
        journeys.Register(*server, wrap);
        crm.Register(*server, wrap);
        leagues.Register(*server, wrap);
        payments.Register(*server, wrap);
        accounts.Register(*server, wrap);
        caches.Register(*server, wrap);
        notifications.Register(*server, wrap);
        support.Register(*server, wrap);

        // Also reached by paths no route matches. Those never pass through Route, so they are not
        // counted and get their Date here. A body written by Answer is not empty and stays as it
        // is.
        server->set_error_handler([this](const httplib::Request&, httplib::Response& res) {
            SetDate(res);
            if (res.body.empty()) {
                res.set_content(JsonMessage(res.status == 404 ? "Not found." : "Request failed."), JsonType);
            }
        });
        // Turns an exception from a handler into a 500. Padding and broken answers do not apply
        // then, because Route is left before it gets to them.
        server->set_exception_handler(
            [this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
                SetDate(res);
                Answer(res, 500, "An error has occurred.");
            });
    }
};

BackendServer::BackendServer(BackendServerOptions options) : _impl(std::make_unique<Impl>()) {
    // Copied before the next line moves the options away. The copy is the one SetSessionTicketKey
    // changes.
    _impl->ticketKey = options.sessionTicketKey;
    _impl->options = std::move(options);
}

// Destroying a std::thread that is still joinable ends the process, so a running server has to be
// stopped first.
BackendServer::~BackendServer() {
    Stop();
}

// Brings the server up and returns once it is listening. Fixtures are loaded first, so a failing
// load throws before there is a certificate, port or thread to undo. The running flag is set last,
// and until then Stop does nothing; each later failure therefore has to clean up here.
void BackendServer::Start() {
    Impl& impl = *_impl;
    if (impl.running) {
        throw InvalidOperationException("The backend server is already running.");
    }
    std::string fixture = PackagedAssets::ReadAllText(AppSettingsFixture);
    nlohmann::json profile =
        nlohmann::json::parse(PackagedAssets::ReadAllText(ProfileFixturePath), nullptr, false);
    if (!profile.is_object()) {
        throw ArgumentException("The profile fixture is not a JSON object.");
    }
    impl.themes.Load();
    impl.powerups.Load();
    impl.journeys.Load();
    impl.ads.Load();
    impl.crm.Load();
    impl.dailyMissions.Load();
    impl.leagues.Load();
    impl.payments.Load();
    impl.notifications.Load();
    // What a real backend keeps in its database between runs: the profiles, the missions and the CRM's.
    impl.accounts.KeepStateIn(impl.options.stateFolder);
    impl.crm.KeepStateIn(impl.options.stateFolder);
    impl.dailyMissions.KeepStateIn(impl.options.stateFolder);
    std::string rewards = PackagedAssets::ReadAllText(RewardsFixturePath);
    // The themes rework the level text before it is parsed, so this has to follow themes.Load
    // above.
    auto levelSettings = std::make_shared<const LevelSettingsFixture>(LevelSettingsFixture::Parse(
        impl.themes.WithStartThemeLevels(PackagedAssets::ReadAllText(LevelSettingsFixturePath))));
    auto liveOps = std::make_shared<const LiveOpLevelsFixture>(
        LiveOpLevelsFixture::Parse(PackagedAssets::ReadAllText(LiveOpLevelsFixturePath)));
    {
        std::lock_guard guard(impl.lock);
        impl.appSettingsFixture = std::move(fixture);
        impl.rewardsFixture = std::move(rewards);
        impl.levelSettingsFixture = std::move(levelSettings);
        impl.liveOpFixture = std::move(liveOps);
        impl.profileFixture = std::move(profile);
        // An earlier Stop leaves this true; without the reset, held and delayed requests would be
        // let go at once after a restart.
        impl.stopping = false;
    }
    // Made before the server, which takes its certificate and key from it. The push gateway below
    // is given the same pair.
    impl.authority = std::make_unique<LocalCertificateAuthority>(impl.options.certificateFolder);
    impl.server = std::make_unique<httplib::SSLServer>(impl.authority->ServerCertificate(),
                                                       impl.authority->ServerKey());
    // Drops the half-made server, then the authority it was built from, and throws. It does not
    // stop the gateway or join the thread, so a caller past those steps must do that first.
    auto fail = [&impl](const char* message) {
        impl.server.reset();
        impl.authority.reset();
        throw InvalidOperationException(message);
    };
    if (!impl.server->is_valid()) {
        fail("The backend server could not set up TLS.");
    }
    // The library owns the returned pool and deletes it when listening ends.
    impl.server->new_task_queue = [] { return new httplib::ThreadPool(ServerThreads); };
    impl.server->set_payload_max_length(MaxRequestBytes);
    // Sends small answers at once instead of letting TCP hold them back to fill a packet.
    impl.server->set_tcp_nodelay(true);
    impl.server->set_keep_alive_timeout(KeepAliveSeconds);
    impl.RegisterRoutes();
    // The system picks a free port, so servers running side by side do not collide. The port is
    // known before listening begins.
    int port = impl.server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        fail("The backend server could not bind a port on 127.0.0.1.");
    }
    impl.port = port;
    try {
        impl.gateway.Start(impl.authority->ServerCertificate(), impl.authority->ServerKey());
    } catch (const std::exception&) {
        // Port returns this field without looking at the running flag, so it must go back to 0.
        impl.port = 0;
        fail("The backend server could not start its push gateway.");
    }
    // Must come before the thread starts, because the thread may set it to true straight away.
    impl.listenEnded = false;
    impl.thread = std::thread([&impl] {
        // Threads made by the server inherit this: a client that hangs up only fails the server's write.
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
        impl.server->listen_after_bind();
        impl.listenEnded = true;
    });
    // The server offers no ready signal; it is listening once it reports running.
    auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    // Ends when the server runs, when listening has already failed, or after StartTimeout. The
    // steady clock keeps changes of the system time out of the limit.
    while (!impl.server->is_running() && !impl.listenEnded && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!impl.server->is_running()) {
        impl.server->stop();
        // The thread uses impl.server, so it has to be finished before fail destroys the server.
        impl.thread.join();
        impl.gateway.Stop();
        impl.port = 0;
        fail("The backend server did not start listening.");
    }
    impl.running = true;
}

// Does nothing when the server is not running, so a repeated call and the destructor are fine.
// Tokens, users, counters and hooks stay in Impl, so the object can be started again with them.
void BackendServer::Stop() {
    Impl& impl = *_impl;
    if (!impl.running) {
        return;
    }
    {
        std::lock_guard guard(impl.lock);
        // Set and announced before the server is stopped: a held handler keeps its pool thread
        // busy, and the join below could otherwise wait up to MaxHold for it.
        impl.stopping = true;
    }
    impl.released.notify_all();
    impl.gateway.Stop();
    impl.server->stop();
    impl.thread.join();
    // Only after the join, since the listening thread works on this object until it ends.
    impl.server.reset();
    impl.authority.reset();
    impl.port = 0;
    impl.running = false;
}

bool BackendServer::IsRunning() const {
    return _impl->running;
}

// Empty while the server is stopped. The port can differ after each Start, so callers should ask
// again rather than keep the address.
std::string BackendServer::BaseUrl() const {
    return _impl->running ? "https://127.0.0.1:" + std::to_string(_impl->port) : std::string();
}

int BackendServer::Port() const {
    return _impl->port;
}

std::string BackendServer::PushGatewayAddress() const {
    return _impl->running ? "wss://127.0.0.1:" + std::to_string(_impl->gateway.Port()) : std::string();
}

PushGateway& BackendServer::Gateway() {
    return _impl->gateway;
}

NotificationRoutes& BackendServer::Notifications() {
    return _impl->notifications;
}

SupportRoutes& BackendServer::Support() {
    return _impl->support;
}

std::string BackendServer::CaBundlePath() const {
    // The authority exists only from Start to Stop, so outside that time the path is empty.
    return _impl->authority ? _impl->authority->CaBundlePath() : std::string();
}

// Gives a token without a login: no ticket is checked and no profile is made, so UserCount does
// not change.
std::string BackendServer::IssueToken(std::string userId) {
    if (userId.empty()) {
        throw ArgumentException("A token needs a user id.");
    }
    return _impl->Issue(std::move(userId));
}

void BackendServer::SetSessionTicketKey(std::string key) {
    std::lock_guard guard(_impl->lock);
    _impl->ticketKey = std::move(key);
}

int BackendServer::UnauthorizedCount() const {
    std::lock_guard guard(_impl->lock);
    return _impl->unauthorized;
}

// Counts the users given a profile by a login. Users who only hold a token from IssueToken, or who
// logged in while the answer was scripted, are not among them.
int BackendServer::UserCount() const {
    std::lock_guard guard(_impl->lock);
    return static_cast<int>(_impl->users.size());
}

// Hashes a fixed prefix with the player id and keeps the first 24 of the 64 hex digits. The same
// player gets the same id in every run without any table, so changing the prefix or the length
// would cut users off from state stored under their old ids.
std::string BackendServer::BackendUserIdFor(std::string_view loginPlayerId) {
    return Crypto::Sha256Hex("zib-backend-user:" + std::string(loginPlayerId)).substr(0, 24);
}

// Clients holding a token get a 401 on private routes until they log in again; the profiles stay.
void BackendServer::RevokeTokens() {
    std::lock_guard guard(_impl->lock);
    _impl->tokens.clear();
}

void BackendServer::SetAppSettingsResponse(std::string json) {
    std::lock_guard guard(_impl->lock);
    _impl->appSettingsOverride = std::move(json);
}

void BackendServer::SetAuthenticationResponse(std::optional<std::string> json) {
    std::lock_guard guard(_impl->lock);
    _impl->authenticationOverride = std::move(json);
}

// The entry is made if the route is not registered yet, so hooks can be set before Start. A name
// no route uses is accepted and has no effect. A status of 0 turns the hook off.
void BackendServer::ForceStatus(std::string_view route, int status) {
    std::lock_guard guard(_impl->lock);
    _impl->routes[std::string(route)].forcedStatus = status;
}

void BackendServer::ForceGarbage(std::string_view route, bool on) {
    std::lock_guard guard(_impl->lock);
    _impl->routes[std::string(route)].garbage = on;
}

void BackendServer::ForceNeverAnswer(std::string_view route, bool on) {
    {
        std::lock_guard guard(_impl->lock);
        _impl->routes[std::string(route)].neverAnswer = on;
    }
    // Turning the hook off does not wake anyone by itself; the held requests have to be notified
    // to see it. Done after the lock is released, so they can take it at once.
    _impl->released.notify_all();
}

// Lets go of the requests waiting now. The hooks stay on, so the next request to such a route is
// held again.
void BackendServer::ReleaseHeldRequests() {
    {
        std::lock_guard guard(_impl->lock);
        _impl->releaseGeneration += 1;
    }
    // A release also drops the themes' scripted response and resets the payment routes, so a test
    // needing either afterwards has to set it again.
    _impl->themes.SetResponse(std::nullopt);
    _impl->payments.Reset();
    _impl->released.notify_all();
}

void BackendServer::ForceEmptyAnswer(std::string_view route, bool on) {
    std::lock_guard guard(_impl->lock);
    _impl->routes[std::string(route)].emptyAnswer = on;
}

void BackendServer::ForceDelay(std::string_view route, std::chrono::milliseconds delay) {
    std::lock_guard guard(_impl->lock);
    _impl->routes[std::string(route)].delay = delay;
}

void BackendServer::ForceBrokenAnswer(std::string_view route, BrokenAnswer how) {
    {
        std::lock_guard guard(_impl->lock);
        _impl->routes[std::string(route)].broken = how;
    }
    // Wakes stalled answers, which close their connections once the route's hook is no longer
    // Stall.
    _impl->released.notify_all();
}

void BackendServer::ForcePadding(std::string_view route, size_t bytes) {
    std::lock_guard guard(_impl->lock);
    _impl->routes[std::string(route)].padding = bytes;
}

void BackendServer::SetLevelSettingsFixture(std::string_view json) {
    // Parsed before the lock is taken, so a text that makes Parse throw leaves the current levels
    // in place.
    auto levels = std::make_shared<const LevelSettingsFixture>(LevelSettingsFixture::Parse(json));
    std::lock_guard guard(_impl->lock);
    _impl->levelSettingsOverride = std::move(levels);
}

void BackendServer::SetLevelSettingsResponse(std::optional<std::string> body) {
    std::lock_guard guard(_impl->lock);
    _impl->levelSettingsResponse = std::move(body);
}

void BackendServer::SetLiveOpLevelsFixture(std::string_view json) {
    auto liveOps = std::make_shared<const LiveOpLevelsFixture>(LiveOpLevelsFixture::Parse(json));
    std::lock_guard guard(_impl->lock);
    _impl->liveOpOverride = std::move(liveOps);
}

int BackendServer::RequestCount(std::string_view route) const {
    std::lock_guard guard(_impl->lock);
    // find rather than operator[], so asking about an unknown route does not create it; it simply
    // counts 0.
    auto it = _impl->routes.find(route);
    return it == _impl->routes.end() ? 0 : it->second.count;
}

std::string BackendServer::LastQueryString(std::string_view route) const {
    std::lock_guard guard(_impl->lock);
    auto it = _impl->routes.find(route);
    return it == _impl->routes.end() ? std::string() : it->second.lastQuery;
}

// None both for a route not yet called and for a last request whose token was missing or unknown.
std::optional<std::string> BackendServer::LastUserId(std::string_view route) const {
    std::lock_guard guard(_impl->lock);
    auto it = _impl->routes.find(route);
    return it == _impl->routes.end() ? std::nullopt : it->second.lastUser;
}

std::string BackendServer::LastRequestBody(std::string_view route) const {
    std::lock_guard guard(_impl->lock);
    auto it = _impl->routes.find(route);
    return it == _impl->routes.end() ? std::string() : it->second.lastBody;
}

void BackendServer::SetRoutePublic(std::string_view route, bool isPublic) {
    std::lock_guard guard(_impl->lock);
    // Stays in force until ResetHooks; setting the route's declared value gives the same behaviour
    // but does not clear the override.
    _impl->routes[std::string(route)].publicOverride = isPublic;
}

void BackendServer::SetServerTime(std::optional<std::chrono::system_clock::time_point> time) {
    std::lock_guard guard(_impl->lock);
    _impl->serverTime = time;
}

// Returns the test hooks and counters to their defaults and lets held requests go. Tokens,
// profiles, reward unlock times and the ticket key stay, so a logged-in client can go on.
void BackendServer::ResetHooks() {
    _impl->accounts.Reset();
    _impl->caches.Reset();
    {
        std::lock_guard guard(_impl->lock);
        for (auto& [name, state] : _impl->routes) {
            RouteState fresh;
            // Must be carried over, because it is written only when the routes are registered;
            // without it the login route would start asking for a token.
            fresh.declaredPublic = state.declaredPublic;
            state = fresh;
        }
        _impl->appSettingsOverride.reset();
        _impl->authenticationOverride.reset();
        _impl->levelSettingsOverride.reset();
        _impl->levelSettingsResponse.reset();
        _impl->liveOpOverride.reset();
        _impl->serverTime.reset();
        _impl->unauthorized = 0;
        // Ends the waits already begun; the notify at the end wakes the threads so that they
        // notice.
        _impl->releaseGeneration += 1;
    }
    _impl->themes.SetResponse(std::nullopt);
    _impl->powerups.SetResponse(std::nullopt);
    _impl->journeys.SetResponse(std::nullopt);
    _impl->ads.Reset();
    _impl->crm.Reset();
    _impl->dailyMissions.Reset();
    _impl->notifications.Reset();
    _impl->support.Reset();
    _impl->leagues.SetConfigsResponse(std::nullopt);
    _impl->leagues.SetOpponents(std::nullopt);
    _impl->released.notify_all();
}

// This and the accessors below return references into Impl. They can be used before Start and
// after Stop, but not beyond the life of the BackendServer.
ContentRoutes& BackendServer::Content() {
    return _impl->content;
}

AnalyticsRoutes& BackendServer::Analytics() {
    return _impl->analytics;
}

ThemeRoutes& BackendServer::Themes() {
    return _impl->themes;
}

PowerupRoutes& BackendServer::Powerups() {
    return _impl->powerups;
}

JourneyRoutes& BackendServer::Journeys() {
    return _impl->journeys;
}

CrmRoutes& BackendServer::Crm() {
    return _impl->crm;
}

LeagueRoutes& BackendServer::Leagues() {
    return _impl->leagues;
}

DailyMissionRoutes& BackendServer::DailyMissions() {
    return _impl->dailyMissions;
}

PaymentRoutes& BackendServer::Payments() {
    return _impl->payments;
}

AccountRoutes& BackendServer::Accounts() {
    return _impl->accounts;
}

CacheRoutes& BackendServer::Caches() {
    return _impl->caches;
}

} // namespace Platform::Backend
