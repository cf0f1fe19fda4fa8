// The backend stand-in's own routes (app settings, login, level settings, live-op levels, rewards) and the
// registration of every route file's routes.
#include "Platform/Backend/BackendServerImpl.h"
#include "Platform/Runtime/TextCase.h"

namespace Platform::Backend {

using namespace ServerDetail;

// The page comes from the override fixture when one is set, else from the default one. A scripted
// response is checked before the query is read, so it is answered with 200 even for a query that
// would get a 400.
void BackendServer::Impl::LevelSettings(const RouteContext& context, httplib::Response& res) {
    std::shared_ptr<const LevelSettingsFixture> levels;
    std::optional<std::string> response;
    {
        // The lock covers only the copying. The shared_ptr copy keeps the chosen fixture alive
        // while Page runs without the lock, even if the override is replaced meanwhile.
        std::lock_guard guard(lock);
        levels = levelSettingsOverride ? levelSettingsOverride : levelSettingsFixture;
        response = levelSettingsResponse;
    }
    if (response) {
        res.status = 200;
        res.set_content(std::move(*response), JsonType);
        return;
    }
    std::string error;
    auto query = LevelSettingsFixture::ReadQuery(
        [&](std::string_view name) -> std::optional<std::string> {
            const std::string key(name);
            // get_param_value gives an empty string for a missing parameter, so has_param is asked
            // first to keep "absent" apart from "present but empty".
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

// Returns a shared pointer and not a reference, so the fixture outlives the guard: the live-op
// routes call Levels and PuzzleStats on it after the lock is gone.
std::shared_ptr<const LiveOpLevelsFixture> BackendServer::Impl::LiveOps() {
    std::lock_guard guard(lock);
    return liveOpOverride ? liveOpOverride : liveOpFixture;
}

// The platform is the path segment captured by the route's pattern and is compared with its case:
// "/be/appsetting/Android" is served, "/be/appsetting/android" gets a 404.
void BackendServer::Impl::AppSettings(const RouteContext& context, httplib::Response& res) {
    std::string platform = context.request.matches[1].str();
    if (platform != "Android" && platform != "iOS") {
        Answer(res, 404, "Unknown platform.");
        return;
    }
    // A missing parameter reads as an empty string, so leaving out "grouped" is refused just like
    // "grouped=false".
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

// Records a new token for the user, which is how Route later finds the user of a request. It takes
// the lock itself, so the caller must not hold it. A second login adds a token and leaves the
// earlier one in place.
std::string BackendServer::Impl::Issue(std::string userId) {
    std::string token = Crypto::RandomHex(32);
    std::lock_guard guard(lock);
    tokens[token] = std::move(userId);
    return token;
}

// The caller must hold the lock, as users is read and written here. The first call for a user
// builds the profile from the fixture and stores it; later calls return the stored one, so a
// changed fixture does not reach users already known. The result is a copy.
nlohmann::json BackendServer::Impl::ProfileLocked(const std::string& userId) {
    auto found = users.find(userId);
    if (found != users.end()) {
        return found->second;
    }
    // The first eight characters of the user id in upper case: an id starting "a1b2c3d4-" gives
    // the name "PlayerA1B2C3D4" and the public id "ZIB-A1B2C3D4". A shorter id is used whole.
    const std::string tag = Text::ToUpperAscii(std::string_view(userId).substr(0, 8));
    nlohmann::json profile = profileFixture;
    // A name or public id given by the fixture is kept; only a missing or null one is generated.
    // Two users would otherwise share the fixture's value only where it sets one.
    if (!profile.contains("UserName") || profile["UserName"].is_null()) {
        profile["UserName"] = "Player" + tag;
    }
    if (!profile.contains("PublicId") || profile["PublicId"].is_null()) {
        profile["PublicId"] = "ZIB-" + tag;
    }
    users.emplace(userId, profile);
    return profile;
}

void BackendServer::Impl::Authenticate(const RouteContext& context, httplib::Response& res) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so ends in the 400 below.
    nlohmann::json body = nlohmann::json::parse(context.request.body, nullptr, false);
    if (!body.is_object()) {
        Answer(res, 400, "The body is not a JSON object.");
        return;
    }
    auto ticket = body.find("PlayfabToken");
    if (ticket == body.end() || !ticket->is_string() || ticket->get_ref<const std::string&>().empty()) {
        Answer(res, 400, "A session ticket is required.");
        return;
    }
    std::string key;
    {
        // The key is copied out so that the ticket is verified without holding the lock.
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
    // A missing or null "PlayfabId" is accepted. The is_string test must stay in front of the get
    // calls, which throw on another JSON type.
    if (named != body.end() && !named->is_null() &&
        (!named->is_string() || (named->get<std::string>() != player->PlayFabId &&
                                 named->get<std::string>() != player->TitlePlayerAccountId))) {
        Answer(res, 401, "The session ticket is not the named player's.");
        return;
    }
    // The scripted answer is used only after the ticket has passed, so a bad ticket still gets its
    // 401. This path skips Issue and ProfileLocked: a token inside the scripted text is not
    // recorded here.
    std::optional<std::string> scripted;
    {
        std::lock_guard guard(lock);
        scripted = authenticationOverride;
    }
    if (scripted) {
        res.status = 200;
        res.set_content(std::move(*scripted), JsonType);
        return;
    }
    // Always derived from the verified ticket's PlayFabId, so the user is the same whichever of
    // the two ids the body named, or if it named none.
    const std::string userId = BackendServer::BackendUserIdFor(player->PlayFabId);
    nlohmann::json profile;
    {
        std::lock_guard guard(lock);
        profile = ProfileLocked(userId);
    }
    // Works on the copy that ProfileLocked returned, so the profile stored in users stays as it
    // was. The lock is already released here and Issue below can take it.
    accounts.ApplyTo(userId, profile);
    nlohmann::json answer{{"jwt", Issue(userId)},
                          {"userId", userId},
                          {"sessionId", Crypto::RandomHex(16)},
                          {"userInfo", std::move(profile)}};
    res.status = 200;
    res.set_content(answer.dump(), JsonType);
}

// Finds the settings row for the type, refuses a claim made before the user's unlock time, then
// sets the next unlock time and answers with the row's amounts. One guard spans the check and the
// update, so of two simultaneous claims the second sees the first one's unlock time.
void BackendServer::Impl::ClaimReward(const RouteContext& context, httplib::Response& res) {
    static const std::map<std::string, int, std::less<>> rewardTypes{
        {"ShortTerm", 0},           {"LongTerm", 1}, {"Daily", 2},     {"DailyLogin", 3},
        {"DailyWheelBonusCash", 4}, {"ShopAd", 5},   {"LevelChest", 6}};
    const auto type = rewardTypes.find(context.request.get_param_value("rewardType"));
    if (type == rewardTypes.end()) {
        Answer(res, 400, "Unknown reward type.");
        return;
    }
    std::lock_guard guard(lock);
    // This value must live until the answer is built, because row points into it. It is const, and
    // operator[] on a const object needs an existing key, hence the contains test first.
    const nlohmann::json rewards = nlohmann::json::parse(rewardsFixture, nullptr, false);
    const nlohmann::json* row = nullptr;
    if (rewards.is_object() && rewards.contains("rewardSettings") && rewards["rewardSettings"].is_array()) {
        for (const auto& entry : rewards["rewardSettings"]) {
            // The default of -1 equals none of the codes 0 to 6, so a row without a type is passed
            // over. The first matching row wins.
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
    // The same clock as the Date header: a set serverTime replaces the system time, so moving it
    // forward unlocks rewards without waiting.
    const auto now = serverTime.value_or(std::chrono::system_clock::now());
    const auto key = std::make_pair(*context.userId, type->second);
    // Unlock times are kept per user and reward type, so a claimed "Daily" blocks neither "ShopAd"
    // nor another user. With no earlier claim there is no entry and the claim passes.
    if (auto unlock = rewardUnlocks.find(key); unlock != rewardUnlocks.end() && now < unlock->second) {
        Answer(res, 409, "The reward is not unlocked yet.");
        return;
    }
    // With 60 seconds and a claim at 12:00:00, a claim at 12:00:59 gets a 409 and one at 12:01:00
    // passes, as the comparison is strict. A row without the field gives 0, so the next claim
    // passes at once.
    const int seconds = row->value("secondsToUnlock", 0);
    rewardUnlocks[key] = now + std::chrono::seconds(seconds);
    const nlohmann::json answer{{"rewardType", type->second},
                                {"rewardAmount", row->value("timedRewardAmount", 0)},
                                {"currencyRewardType", row->value("CurrencyType", 0)},
                                {"secondsToUnlock", seconds}};
    res.status = 200;
    res.set_content(answer.dump(), JsonType);
}

// httplib tries the patterns in the order they were registered, so a specific path must come
// before a pattern that also matches it. The handlers capture this, so the Impl has to outlive the
// server's handling of requests.
void BackendServer::Impl::RegisterRoutes() {
    // Lets the route classes go through Route without knowing RouteContext: it unpacks the context
    // into the request, user id and response their handlers take.
    const auto wrap = [this](std::string name, bool isPublic, Backend::RouteHandler handler) {
        return Route(std::move(name), isPublic,
                     [handler = std::move(handler)](const RouteContext& context, httplib::Response& res) {
                         handler(context.request, context.userId, res);
                     });
    };
    // First: "/be/appsetting/adUnits" would otherwise read as the settings of a platform "adUnits".
    ads.Register(*server, wrap);
    ads.SetOnClaim([this](const std::string& userId) {
        // A claim that yields no progress pushes nothing to the user.
        if (auto progress = dailyMissions.AdWatched(userId)) {
            // The channel carries the message's JSON as a text value.
            gateway.Push(userId, "DailyMissionProgress", nlohmann::json(*progress).dump());
        }
    });
    dailyMissions.Register(*server, wrap);
    // Settings are downloaded before login, so this route is public.
    server->Get(
        R"(/be/appsetting/([^/?]+))",
        Route(BackendRoutes::AppSettings, true,
              [this](const RouteContext& context, httplib::Response& res) { AppSettings(context, res); }));

    // Login comes before any token, so this route is public.
    server->Post("/be/auth", Route(BackendRoutes::Authentication, true,
                                   [this](const RouteContext& context, httplib::Response& res) {
                                       Authenticate(context, res);
                                   }));
    // A plain path must match the whole request path, so this route does not swallow
    // "/be/zib/levelsettings/liveops".
    server->Get("/be/zib/levelsettings", Route(BackendRoutes::LevelSettings, false,
                                               [this](const RouteContext& context, httplib::Response& res) {
                                                   LevelSettings(context, res);
                                               }));

    server->Get("/be/zib/levelsettings/liveops",
                Route(BackendRoutes::LiveOpLevelSettings, false,
                      [this](const RouteContext& context, httplib::Response& res) {
                          res.status = 200;
                          // The pointer returned by LiveOps lives until the end of this statement,
                          // which keeps the fixture valid while Levels builds its text.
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

    // httplib calls this for error statuses, both for paths no route matched and for errors a
    // route answered itself. The former never passed through Route and still need the date; the
    // latter keep their own body.
    server->set_error_handler([this](const httplib::Request&, httplib::Response& res) {
        SetDate(res);
        if (res.body.empty()) {
            res.set_content(JsonMessage(res.status == 404 ? "Not found." : "Request failed."), JsonType);
        }
    });
    // Reached when a handler throws, for example on a JSON value of an unexpected type. Unwinding
    // has released the handler's guards by then, so SetDate can take the lock. The exception's
    // text is not sent.
    server->set_exception_handler(
        [this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            SetDate(res);
            Answer(res, 500, "An error has occurred.");
        });
}

} // namespace Platform::Backend
