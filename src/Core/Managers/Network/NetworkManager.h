#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/Network/InternetConnectionType.h"
#include "Core/Networking/APICall.h"
#include "Core/Networking/APIErrorResult.h"
#include "Core/Settings/InternetConnectionSettingsBase.h"
#include "Core/TalvirUtils/ReactiveProperty.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Managers::InternetConnection {

// The HTTP layer's mediator: every failed call comes here first. It sends the network-error analytics,
// holds the retryable failures behind one "ApiErrorWithLoaderPopup" and sends them again when the player
// taps its button, settling the popup each frame once the re-sent calls are over. It also answers the
// connection type, pings the echo server for connectivity checks and relays the server's time onto the bus.
//
// It depends on no manager: it registers with the layer when it initialises, before any manager that sends
// calls starts. Main thread only. A disposed manager hands failures straight to their callers, and its held
// calls are reported Aborted, so no caller waits for a retry that will never come.
class NetworkManager : public BaseManager {
public:
    // What "Networking.Trigger_PingInternetConnectivityEndpoint" carries: told whether the echo server
    // answered.
    using PingCallback = std::function<void(bool)>;

    // A ping unanswered for longer than this (on the loop's real-time clock) counts as unreachable.
    static constexpr double PingTimeoutMilliseconds = 15000;
    // The re-sent calls settle the popup at the earliest this long after the retry, in seconds.
    static constexpr float MinimumRetrySeconds = 1.0f;
    static constexpr int RetryPopupPriority = 100;

    int ErrorCode() const override { return ManagerErrorCodes::NetworkManager; }
    void DoUpdate() override;
    bool Dispose() override;

    // The layer's hooks.
    void OnApiFailed(const std::shared_ptr<Network::APICall>& call, const Network::APIErrorResult& error);
    void NetworkTimeReceived(Platform::DateTime time);

    // Re-sends the held failures, or closes the popup when none is held.
    void RetryFailedApis();

    const Settings::InternetConnectionSettingsBase& InternetConnectionSettings() const { return *_settings; }
    bool IsRetryPopupShown() const noexcept { return _retryPopupShown; }
    int RetryPopupId() const noexcept { return _retryPopupId; }
    size_t HeldFailures() const noexcept { return _failedApisToResolve.size(); }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    void IgnoreUrlWhenSendingFailedAnalytics(const Platform::ArgsPtr& args);
    void OnApiRetry(const Platform::ArgsPtr& args);
    void SetRequiresBackendConnection(const Platform::ArgsPtr& args);
    void PingInternetConnectivityEndpoint(const Platform::ArgsPtr& args);
    Platform::Value GetInternetConnectionType(const Platform::ArgsPtr& args);

    void SendNetworkErrorAnalytics(const Network::APICall& call, const Network::APIErrorResult& error);
    bool ShouldHold(const std::shared_ptr<Network::APICall>& call, const Network::APIErrorResult& error);
    void ShowRetryPopup();
    void CloseRetryPopup();

    static Platform::Task<> PingAsync(std::weak_ptr<NetworkManager> weakSelf, std::string echoServer,
                                      PingCallback callback, Platform::CancellationToken token);

    std::shared_ptr<Settings::InternetConnectionSettingsBase> _settings =
        std::make_shared<Settings::InternetConnectionSettingsBase>();
    std::unique_ptr<::ReactiveProperty<bool>> _internetConnectivityStatus;
    std::vector<std::string> _urlsToIgnoreForAnalytics;
    std::vector<std::shared_ptr<Network::APICall>> _failedApisToResolve;
    bool _retryPopupShown = false;
    bool _networkErrorMessagesAllowed = true;
    std::vector<std::shared_ptr<Network::APICall>> _apisBeingResolved;
    int _retryPopupId = -1;
    float _timeSpentRetrying = 0;
};

} // namespace VIDazedize::Managers::InternetConnection
