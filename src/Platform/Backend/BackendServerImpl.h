#pragma once

// The backend stand-in's inner state and the helpers its route files share. Only the BackendServer sources
// include it.

#include "Platform/Backend/AccountRoutes.h"
#include "Platform/Backend/AdRoutes.h"
#include "Platform/Backend/AnalyticsRoutes.h"
#include "Platform/Backend/BackendServer.h"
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

namespace ServerDetail {

inline constexpr const char* AppSettingsFixture = "backend/appsettings.json";
inline constexpr const char* LevelSettingsFixturePath = "backend/levelsettings.json";
inline constexpr const char* LiveOpLevelsFixturePath = "backend/liveoplevels.json";
inline constexpr const char* ProfileFixturePath = "backend/profile.json";
inline constexpr const char* RewardsFixturePath = "backend/rewards.json";
inline constexpr const char* JsonType = "application/json";
// A held request is let go after this even without a release, so a forgotten hook cannot hang a run.
inline constexpr auto MaxHold = std::chrono::seconds(60);
inline constexpr auto StartTimeout = std::chrono::seconds(10);
inline constexpr size_t MaxRequestBytes = 1u << 20;
// Each kept-alive client connection holds a thread while it waits, let go a second after its last answer.
// One player's calls go out a few at a time; the widest burst is analytics' 15 posts in parallel, beside
// which a held or slow route still finds a thread. 64 threads sat idle for the whole run.
inline constexpr int ServerThreads = 16;
inline constexpr int KeepAliveSeconds = 1;

// An HTTP date (RFC 1123) in the C locale.
std::string HttpDate(std::chrono::system_clock::time_point time);
std::string JsonMessage(std::string_view message);
void Answer(httplib::Response& res, int status, std::string_view message);
std::string QueryOf(const httplib::Request& req);
// The ids of a live-op query: its raw "ids" value split at the commas, each part decoded on its own, so an
// encoded comma stays inside its id.
std::vector<std::string> QueryIds(const httplib::Request& req);
std::optional<std::string> BearerToken(const httplib::Request& req);

struct RouteState {
    bool declaredPublic = false;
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

} // namespace ServerDetail

struct BackendServer::Impl {
    using RouteState = ServerDetail::RouteState;
    using RouteContext = ServerDetail::RouteContext;

    mutable std::mutex lock;
    std::condition_variable released;
    std::uint64_t releaseGeneration = 0;
    bool stopping = false;
    std::map<std::string, RouteState, std::less<>> routes;
    int unauthorized = 0;
    std::unordered_map<std::string, std::string> tokens;
    std::string appSettingsFixture;
    std::optional<std::string> appSettingsOverride;
    std::string rewardsFixture;
    // (user, reward type) -> when the timed reward unlocks again.
    std::map<std::pair<std::string, int>, std::chrono::system_clock::time_point> rewardUnlocks;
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
    PushGateway gateway{[this](const std::string& token) -> std::optional<std::string> {
        std::lock_guard guard(lock);
        auto found = tokens.find(token);
        return found == tokens.end() ? std::nullopt : std::optional<std::string>(found->second);
    }};

    BackendServerOptions options;
    std::unique_ptr<LocalCertificateAuthority> authority;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::atomic<bool> listenEnded{false};
    int port = 0;
    bool running = false;

    void SetDate(httplib::Response& res);
    // Wraps a route's handler in what every route does: counting, the token check, the test hooks.
    httplib::Server::Handler Route(std::string name, bool isPublic,
                                   std::function<void(const RouteContext&, httplib::Response&)> handler);
    // Sends the body from a provider that declares one byte more than it has.
    void BreakOff(const std::string& name, BrokenAnswer how, httplib::Response& res);
    // Waits while the route's hook holds, until a release, Stop or MaxHold.
    void HoldWhile(const std::string& name, bool (*holding)(const RouteState&));
    void Hold(const std::string& name);
    void Delay(std::chrono::milliseconds delay);
    void LevelSettings(const RouteContext& context, httplib::Response& res);
    std::shared_ptr<const LiveOpLevelsFixture> LiveOps();
    void AppSettings(const RouteContext& context, httplib::Response& res);
    std::string Issue(std::string userId);
    // The profile of the user, made from the fixture at the first login.
    nlohmann::json ProfileLocked(const std::string& userId);
    void Authenticate(const RouteContext& context, httplib::Response& res);
    void ClaimReward(const RouteContext& context, httplib::Response& res);
    void RegisterRoutes();
};

} // namespace Platform::Backend
