#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Backend {

class AccountRoutes;
class AnalyticsRoutes;
class CacheRoutes;
class ContentRoutes;
class LeagueRoutes;
class PaymentRoutes;
class PowerupRoutes;
class JourneyRoutes;
class CrmRoutes;
class DailyMissionRoutes;
class NotificationRoutes;
class PushGateway;
class SupportRoutes;
class ThemeRoutes;

// The route names the test hooks take.
struct BackendRoutes {
    // GET /be/appsetting/{platform}?grouped=true&lastchecked={date}&userVersion={version}
    static constexpr const char* AppSettings = "AppSettings";
    // POST /be/auth with {PlayfabToken, DeviceId, UserId, PlayfabId, AppVersion}: public.
    static constexpr const char* Authentication = "Authentication";
    // GET /be/zib/levelsettings?userVersion=&userStartTheme=&userCurrentLevel=[&lastLoadedLevel=][&pageSize=]
    // [&lastChecked=]: a page of the level set (LevelSettingsFixture says which levels).
    static constexpr const char* LevelSettings = "LevelSettings";
    // GET /be/zib/levelsettings/liveops?ids=a,b and /be/zib/puzzlesettings/stats?ids=p,q: the live-op levels
    // and the puzzle statistics of the comma-separated, percent-encoded ids (LiveOpLevelsFixture says which).
    static constexpr const char* LiveOpLevelSettings = "LiveOpLevelSettings";
    static constexpr const char* LiveOpPuzzleStats = "LiveOpPuzzleStats";
    // GET /be/rewards?userId=&platform=&wheelType=: the fixture's reward configuration (assets/backend/
    // rewards.json) for the token's user, whatever the query names.
    static constexpr const char* Rewards = "Rewards";
    // POST /be/rewards/claim?rewardType={name}: claims the token's user's timed reward of the fixture's
    // first row of that type, answering {rewardType, rewardAmount, currencyRewardType, secondsToUnlock}
    // from the row; the reward then stays locked for the row's seconds (409 when claimed before). 400 for
    // an unknown type name, 404 when the fixture has no such row.
    static constexpr const char* RewardClaim = "RewardClaim";
};

// How a route's answer breaks off mid-body: its status, headers and whole body go out, but the declared
// length is one byte more, and then the server stalls (the client times out) or closes the connection.
enum class BrokenAnswer { None, Stall, Reset };

struct BackendServerOptions {
    // Where the folder with the authority's certificate is made; empty: the system's temp folder.
    std::string certificateFolder;
    // The key the login service signs its session tickets with (LocalBackendLogin::TicketKey); the
    // authentication route verifies them with it. Empty: every login is refused.
    std::string sessionTicketKey = {};
    // Where the profiles, the daily missions and the CRM's grants, consumptions and displays are kept
    // between runs (made private to the user); empty: they live as long as the object.
    std::string stateFolder = {};
};

// The game backend stand-in: an HTTPS server on 127.0.0.1 with an ephemeral port, answering the game's
// endpoints from fixture data under assets/backend/. TLS uses a certificate made at start-up by a throwaway
// authority; clients trust it through CaBundlePath() (HttpClient::SetCaBundle).
//
// Like the real backend it wants a bearer token (from IssueToken) on every route but the public ones, and
// the user is the token's, never one named in the query. Every answer carries a "Date" header. Nothing is
// logged: no bodies, tokens or query strings.
//
// Login: the authentication route takes the login service's session ticket, verifies its signature with
// the service's key and takes the login account from it (never from the body's UserId), makes the backend
// user at the account's first login, and answers {jwt, userId, sessionId, userInfo}: a new bearer token,
// the user's backend id (24 lowercase hexadecimal digits, the same for the account on every start, derived
// from the account's id), a new session id and the user's profile, the fixture's (assets/backend/
// profile.json) with the user's name and public id filled in, and what the account routes kept for the
// user. Users live as long as the object; their profiles and missions as long as the state folder.
class BackendServer {
public:
    explicit BackendServer(BackendServerOptions options = {});
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;
    // Stops a running server.
    ~BackendServer();

    // Loads the fixtures, makes the certificates, binds an ephemeral port and returns once listening.
    // Throws IOException for a missing fixture, ArgumentException for a malformed level set,
    // InvalidOperationException when the certificate cannot be made or written, TLS or the socket fails, or
    // the server already runs; a failed start can be retried.
    void Start();
    // Releases held requests, stops listening and joins the server's threads. Nothing when not running.
    void Stop();
    bool IsRunning() const;

    // "https://127.0.0.1:PORT"; empty when not running.
    std::string BaseUrl() const;
    int Port() const;
    // "wss://127.0.0.1:PORT", the push gateway's address (its path is "/v1"); empty when not running.
    std::string PushGatewayAddress() const;
    // The CA bundle to trust for this server; empty when not running. Each start makes a new authority.
    std::string CaBundlePath() const;

    // A new bearer token for the user (also what the authentication route hands out). Throws
    // ArgumentException for an empty id.
    std::string IssueToken(std::string userId);
    // Replaces the options' ticket key; may be called while running.
    void SetSessionTicketKey(std::string key);
    // The backend users made so far (one per login account).
    int UserCount() const;
    // The backend user id the authentication route gives the login service's player.
    static std::string BackendUserIdFor(std::string_view loginPlayerId);
    void RevokeTokens();

    // --- test hooks (for tests only; never logged)
    // The app-settings answer body as it will be sent (the fixture until set).
    void SetAppSettingsResponse(std::string json);
    // The authentication route's body once a ticket checked out, sent as it is instead of the built one;
    // none: the built one again.
    void SetAuthenticationResponse(std::optional<std::string> json);
    // Answers the route with this status and a short JSON error body; 0 answers normally.
    void ForceStatus(std::string_view route, int status);
    // Answers the route 200 with a body that is not JSON.
    void ForceGarbage(std::string_view route, bool on);
    // Holds the route's requests unanswered until ReleaseHeldRequests, the hook is turned off, or Stop.
    void ForceNeverAnswer(std::string_view route, bool on);
    void ReleaseHeldRequests();
    // Answers the route 200 with an empty body.
    void ForceEmptyAnswer(std::string_view route, bool on);
    // Answers the route this much later (released early by Stop); zero answers at once.
    void ForceDelay(std::string_view route, std::chrono::milliseconds delay);
    // Breaks the route's answers off mid-body (see BrokenAnswer); a stalled answer is let go as a held one
    // is.
    void ForceBrokenAnswer(std::string_view route, BrokenAnswer how);
    // Appends this many spaces to the route's answer body (a JSON body still reads the same); 0: none.
    void ForcePadding(std::string_view route, size_t bytes);
    // The level set the level settings route pages through, in the fixture's form (the fixture until set);
    // throws ArgumentException for text not of that form.
    void SetLevelSettingsFixture(std::string_view json);
    // The level settings answer body as it will be sent, whatever the query (paging again when unset).
    void SetLevelSettingsResponse(std::optional<std::string> body);
    // The live-op levels and statistics, in LiveOpLevelsFixture's form (the fixture until set); throws
    // ArgumentException for text not of that form.
    void SetLiveOpLevelsFixture(std::string_view json);
    // How many requests reached the route (also refused ones), its last query string (raw, as sent) and the
    // user its last request's token named.
    int RequestCount(std::string_view route) const;
    std::string LastQueryString(std::string_view route) const;
    std::optional<std::string> LastUserId(std::string_view route) const;
    // Requests refused for want of a valid bearer token, on any route.
    int UnauthorizedCount() const;
    // The last request's body as it came (kept in memory for tests, never logged).
    std::string LastRequestBody(std::string_view route) const;
    // Makes a route public (no token needed) or not; ResetHooks restores what the route declares.
    void SetRoutePublic(std::string_view route, bool isPublic);
    // The time the "Date" header reports; none: the system clock.
    void SetServerTime(std::optional<std::chrono::system_clock::time_point> time);
    // Every hook off, counters cleared, the fixture answers again.
    void ResetHooks();
    // The analytics endpoints: their kept records and stacks and their own hooks.
    AnalyticsRoutes& Analytics();
    // The catalogue list and the two content buckets.
    ContentRoutes& Content();
    // The theme list endpoint and its own hook.
    ThemeRoutes& Themes();
    // The power-up configuration endpoint and its own hook.
    PowerupRoutes& Powerups();
    // The journey configuration endpoint and its own hook.
    JourneyRoutes& Journeys();
    // The CRM content list, its display, consume and payment routes and the grants a test issues.
    CrmRoutes& Crm();
    // The daily-mission state and claims, with their own hooks; every ad claim advances the video quest
    // and pushes its "DailyMissionProgress".
    DailyMissionRoutes& DailyMissions();
    // The league configurations and the opponents, with their own hooks.
    LeagueRoutes& Leagues();
    // The balances, the top-up list and the purchase validation, with the bank's ledger.
    PaymentRoutes& Payments();
    // The profile, start-up checklist, identifier and version routes and their own hooks.
    AccountRoutes& Accounts();
    // The keyed route of the server-data caches.
    CacheRoutes& Caches();
    // The push gateway (tokens are this server's) and its hooks.
    PushGateway& Gateway();
    // The push-id upload, the local-notification texts and the hook that pushes to a player.
    NotificationRoutes& Notifications();
    // The feedback, the support look-up and the ticket route.
    SupportRoutes& Support();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform::Backend
