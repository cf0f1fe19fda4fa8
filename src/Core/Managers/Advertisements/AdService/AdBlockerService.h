#pragma once

#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace VIDazedize::Settings {
class AdSettingsBase;
class InternetConnectionSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::Managers::Advertisements {

// Tells whether ads are blocked at the name level: once the device is known to be online (an echo server
// or the backend host answers a ping), blocking is reported when none of the configured ad hosts answers.
// Offline, nothing is concluded. Holds no state; checks may overlap. Started on the main thread.
class AdBlockerService {
public:
    static constexpr int PingTimeoutMs = 5000;
    static constexpr int EchoAttempts = 3;
    static constexpr int EchoRetryDelayMs = 1000;

    // (host, token, time-out in ms) -> (answered, what happened); the HTTP layer's host ping by default.
    using Pinger = std::function<Platform::Task<std::pair<bool, std::string>>(
        std::string, Platform::CancellationToken, int)>;

    AdBlockerService(std::shared_ptr<Settings::AdSettingsBase> adSettings,
                     std::shared_ptr<Settings::InternetConnectionSettingsBase> internetConnectionSettings);
    // With another ping and backend host (tests).
    AdBlockerService(std::shared_ptr<Settings::AdSettingsBase> adSettings,
                     std::shared_ptr<Settings::InternetConnectionSettingsBase> internetConnectionSettings,
                     Pinger ping, std::string backendHost);

    Platform::Task<bool> CheckAdBlock(Platform::CancellationToken token);
    Platform::Task<bool> CheckInternetConnection(Platform::CancellationToken token);
    Platform::Task<std::pair<bool, std::string>> CheckEchoServerAsync(std::string echoServer,
                                                                      Platform::CancellationToken token,
                                                                      int maxRetries, int retryDelay);

private:
    Pinger _ping;
    std::optional<std::string> _backendHost;
    std::shared_ptr<Settings::AdSettingsBase> _adSettings;
    std::shared_ptr<Settings::InternetConnectionSettingsBase> _internetConnectionSettings;
};

} // namespace VIDazedize::Managers::Advertisements
