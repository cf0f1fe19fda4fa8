// The backend stand-in's life cycle (loading the fixtures, TLS, the listening thread, stop), its addresses
// and the hooks tests set on it. Its routing and its own routes have a file each beside it.
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/BackendServerImpl.h"

namespace Platform::Backend {

using namespace ServerDetail;

BackendServer::BackendServer(BackendServerOptions options) : _impl(std::make_unique<Impl>()) {
    _impl->ticketKey = options.sessionTicketKey;
    _impl->options = std::move(options);
}

BackendServer::~BackendServer() {
    Stop();
}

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
        impl.stopping = false;
    }
    impl.authority = std::make_unique<LocalCertificateAuthority>(impl.options.certificateFolder);
    impl.server = std::make_unique<httplib::SSLServer>(impl.authority->ServerCertificate(),
                                                       impl.authority->ServerKey());
    auto fail = [&impl](const char* message) {
        impl.server.reset();
        impl.authority.reset();
        throw InvalidOperationException(message);
    };
    if (!impl.server->is_valid()) {
        fail("The backend server could not set up TLS.");
    }
    impl.server->new_task_queue = [] { return new httplib::ThreadPool(ServerThreads); };
    impl.server->set_payload_max_length(MaxRequestBytes);
    impl.server->set_tcp_nodelay(true);
    impl.server->set_keep_alive_timeout(KeepAliveSeconds);
    impl.RegisterRoutes();
    int port = impl.server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        fail("The backend server could not bind a port on 127.0.0.1.");
    }
    impl.port = port;
    try {
        impl.gateway.Start(impl.authority->ServerCertificate(), impl.authority->ServerKey());
    } catch (const std::exception&) {
        impl.port = 0;
        fail("The backend server could not start its push gateway.");
    }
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
    while (!impl.server->is_running() && !impl.listenEnded && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!impl.server->is_running()) {
        impl.server->stop();
        impl.thread.join();
        impl.gateway.Stop();
        impl.port = 0;
        fail("The backend server did not start listening.");
    }
    impl.running = true;
}

void BackendServer::Stop() {
    Impl& impl = *_impl;
    if (!impl.running) {
        return;
    }
    {
        std::lock_guard guard(impl.lock);
        impl.stopping = true;
    }
    impl.released.notify_all();
    impl.gateway.Stop();
    impl.server->stop();
    impl.thread.join();
    impl.server.reset();
    impl.authority.reset();
    impl.port = 0;
    impl.running = false;
}

bool BackendServer::IsRunning() const {
    return _impl->running;
}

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
    return _impl->authority ? _impl->authority->CaBundlePath() : std::string();
}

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

int BackendServer::UserCount() const {
    std::lock_guard guard(_impl->lock);
    return static_cast<int>(_impl->users.size());
}

std::string BackendServer::BackendUserIdFor(std::string_view loginPlayerId) {
    return Crypto::Sha256Hex("zib-backend-user:" + std::string(loginPlayerId)).substr(0, 24);
}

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
    _impl->released.notify_all();
}

void BackendServer::ReleaseHeldRequests() {
    {
        std::lock_guard guard(_impl->lock);
        _impl->releaseGeneration += 1;
    }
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
    _impl->released.notify_all();
}

void BackendServer::ForcePadding(std::string_view route, size_t bytes) {
    std::lock_guard guard(_impl->lock);
    _impl->routes[std::string(route)].padding = bytes;
}

void BackendServer::SetLevelSettingsFixture(std::string_view json) {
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
    auto it = _impl->routes.find(route);
    return it == _impl->routes.end() ? 0 : it->second.count;
}

std::string BackendServer::LastQueryString(std::string_view route) const {
    std::lock_guard guard(_impl->lock);
    auto it = _impl->routes.find(route);
    return it == _impl->routes.end() ? std::string() : it->second.lastQuery;
}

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
    _impl->routes[std::string(route)].publicOverride = isPublic;
}

void BackendServer::SetServerTime(std::optional<std::chrono::system_clock::time_point> time) {
    std::lock_guard guard(_impl->lock);
    _impl->serverTime = time;
}

void BackendServer::ResetHooks() {
    _impl->accounts.Reset();
    _impl->caches.Reset();
    {
        std::lock_guard guard(_impl->lock);
        for (auto& [name, state] : _impl->routes) {
            RouteState fresh;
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
