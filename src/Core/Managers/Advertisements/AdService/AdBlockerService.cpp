/*
 * Separates unreachable ad hosts from a missing connection by pinging in stages. CheckAdBlock
 * first awaits CheckInternetConnection, which tries the echo server and then the backend through
 * CheckEchoServerAsync, and it goes on to the ad hosts once either has answered. All pings run
 * through _ping, which the chosen constructor sets.
 */
#include "Core/Managers/Advertisements/AdService/AdBlockerService.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/InternetConnectionSettingsBase.h"
#include "Core/TalvirUtils/TaskExtensions.h"
#include "Platform/Runtime/Exceptions.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::Advertisements {

namespace {

// Host and token are taken by value so that the coroutine's frame owns them while it is suspended.
Platform::Task<std::pair<bool, std::string>> NetworkPing(std::string host, Platform::CancellationToken token,
                                                         int timeoutMs) {
    auto ping = Network::Networking::Instance().PingHostAsync(std::move(host), std::move(token), timeoutMs);
    co_return co_await ping;
}

} // namespace

// _backendHost stays unset here, which makes CheckInternetConnection read the backend address from
// the game globals at check time.
AdBlockerService::AdBlockerService(
    std::shared_ptr<Settings::AdSettingsBase> adSettings,
    std::shared_ptr<Settings::InternetConnectionSettingsBase> internetConnectionSettings)
    : _ping(NetworkPing), _adSettings(std::move(adSettings)),
      _internetConnectionSettings(std::move(internetConnectionSettings)) {}

AdBlockerService::AdBlockerService(
    std::shared_ptr<Settings::AdSettingsBase> adSettings,
    std::shared_ptr<Settings::InternetConnectionSettingsBase> internetConnectionSettings, Pinger ping,
    std::string backendHost)
    : _ping(std::move(ping)), _backendHost(std::move(backendHost)), _adSettings(std::move(adSettings)),
      _internetConnectionSettings(std::move(internetConnectionSettings)) {}

Platform::Task<bool> AdBlockerService::CheckAdBlock(Platform::CancellationToken token) {
    // Without this exit an empty host list would skip the loop below and leave blocked at true.
    if (!_adSettings || _adSettings->AdBlockerUrls.empty()) {
        co_return false;
    }
    auto online = CheckInternetConnection(token);
    if (!co_await online) {
        // Offline nothing is concluded.
        co_return false;
    }
    bool blocked = true;
    // A copy, because the loop suspends at each ping and the settings' list could change
    // meanwhile.
    const auto hosts = _adSettings->AdBlockerUrls;
    for (const auto& host : hosts) {
        if (token.IsCancellationRequested()) {
            break;
        }
        auto ping = _ping(host, token, PingTimeoutMs);
        const auto answer = co_await ping;
        // One answer settles it: if the second of three hosts answers, the third is not pinged and
        // the result is false.
        if (answer.first) {
            blocked = false;
            break;
        }
    }
    co_return blocked;
}

// The backend is tried after all echo attempts have failed. With pings that use their full
// time-out, each stage takes 3 x 5000 + 2 x 1000 = 17000 ms, so being offline can take about 34
// seconds to establish.
Platform::Task<bool> AdBlockerService::CheckInternetConnection(Platform::CancellationToken token) {
    const std::string echo =
        _internetConnectionSettings ? _internetConnectionSettings->EchoServer : std::string();
    auto first = CheckEchoServerAsync(echo, token, EchoAttempts, EchoRetryDelayMs);
    if ((co_await first).first) {
        co_return true;
    }
    const std::string backend =
        _backendHost ? *_backendHost : Settings::CoreSettings::GameGlobals().BaseServerURL();
    auto second = CheckEchoServerAsync(backend, token, EchoAttempts, EchoRetryDelayMs);
    co_return (co_await second).first;
}

// maxRetries counts all pings, the first included; zero or less gives false without pinging.
Platform::Task<std::pair<bool, std::string>>
AdBlockerService::CheckEchoServerAsync(std::string echoServer, Platform::CancellationToken token,
                                       int maxRetries, int retryDelay) {
    for (int attempt = 1; attempt <= maxRetries; ++attempt) {
        auto ping = _ping(echoServer, token, PingTimeoutMs);
        if ((co_await ping).first) {
            co_return std::pair<bool, std::string>(true, "Ping to echo server succeeded.");
        }
        // Waits lie between attempts, so three attempts have two waits and the last failure
        // returns at once.
        if (attempt < maxRetries) {
            auto wait = Utils::TaskExtensions::Wait(retryDelay, token);
            if (!co_await wait) {
                // Neither caller in this class catches this, so a wait cut short reaches whoever
                // awaits the check as an exception, not as false.
                throw Platform::OperationCanceledException();
            }
        }
    }
    co_return std::pair<bool, std::string>(
        false, fmt::format("Failed to ping echo server {0} after {1} attempts.", echoServer, maxRetries));
}

} // namespace VIDazedize::Managers::Advertisements
