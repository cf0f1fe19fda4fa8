#pragma once

#include "Core/Managers/Analytics/AnalyticsService/AnalyticsService.h"
#include "Core/Managers/Analytics/AnalyticsUserData.h"
#include "Core/Managers/Analytics/FailedLogStackQueue.h"
#include "Core/Managers/Analytics/NativeDeepLinkParameters.h"
#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/AnalyticsSettingsBase.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/Task.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Platform {
class AnalyticsSdk;
class SocialSdk;
} // namespace Platform

namespace VIDazedize::Network {
class APIErrorResult;
}

namespace VIDazedize::Managers::Authentication {
class User;
}

namespace VIDazedize::Managers::Analytics {

// The single receiver of "Loading.Analytics.Trigger_AnalyticEvent": each event becomes an AnalyticsDTO
// (name, screen, the one user record, UTC time, balances) handed to every service in creation order. It
// listens from construction; events raised before it is live wait in a bounded queue and are handled, in
// order, right after its own completion. It keeps the analytics user record on the backend and posts the
// backend service's stacks, keeping failed ones worth a retry in one bounded queue posted merged every
// RetryDelaySeconds.
//
// Main thread only. Work that resumes after Dispose does nothing.
class AnalyticsManager : public BaseManager {
public:
    // Events kept before start-up; the oldest go first beyond it.
    static constexpr std::size_t MaxQueuedEvents = 10000;
    static constexpr double RetryDelaySeconds = 30;
    // The most of an answer to a posted event stack that is taken in.
    static constexpr std::size_t MaxStackAnswerBytes = 64 * 1024;
    // The longest id taken over from the backend's record.
    static constexpr std::size_t MaxBackendIdLength = 256;

    // The outside SDKs the services use; the platform's current ones unless given.
    explicit AnalyticsManager(std::shared_ptr<Platform::AnalyticsSdk> analyticsSdk = {},
                              std::shared_ptr<Platform::SocialSdk> socialSdk = {});

    int ErrorCode() const override { return ManagerErrorCodes::Analytics; }
    // Flushes and disposes the services after the base dispose.
    bool Dispose() override;

    // Listens to each analytics name not yet registered: a trigger of it is handled as that event, its
    // arguments taken as those after the name.
    void RegisterAnalyticEvents(const std::vector<std::string>& names);

    const std::shared_ptr<AnalyticsUserData>& UserData() const noexcept { return _userData; }
    const std::vector<std::shared_ptr<AnalyticsServiceBase>>& Services() const noexcept { return _services; }
    std::size_t QueuedEventCount() const noexcept { return _queuedEvents.size(); }
    const FailedLogStackQueue& FailedStacks() const noexcept { return _failedStacks; }

    // The record an event is handed to the services in: the screen ("DEFAULT_SCREEN" without an answer),
    // the shared user record with the current connection type, the time now and every balance.
    AnalyticsDTO CreateAnalyticsDTO(const std::string& name);

    // The record's URL: the endpoint with "{0}" replaced by the percent-encoded id.
    static std::string UserRecordUrl(const std::string& endpoint, const std::string& id);

protected:
    void Initialize() override;
    // The base completion, then the queued events.
    void OnInitializeComplete() override;

private:
    using Arguments = std::span<const Platform::Value>;

    void OnAnalyticEvent(const Platform::ArgsPtr& args);
    void OnSetABTestData(const Platform::ArgsPtr& args);
    void Receive(const Platform::ArgsPtr& args);
    void HandleRaw(const Platform::ArgsPtr& args);
    void HandleEvent(const std::string& name, Arguments remaining);
    void FlushQueuedEvents();
    void CreateServices(const std::shared_ptr<Authentication::User>& user);
    void OnConversionData(const std::map<std::string, Platform::Value>& data);
    void OnAttributionDeepLink(const NativeDeepLinkParameters& parameters);

    void OnAnalyticsLogStackSend(std::string json, std::string url);
    void OnLogStackSendFailed(const Network::APIErrorResult& error, std::uint64_t sent);
    void ScheduleRetry();
    static Platform::Task<> RetryFailedStacks(std::weak_ptr<BaseManager> weakSelf);
    static Platform::Task<> GetUserData(std::weak_ptr<BaseManager> weakSelf);
    static Platform::Task<> CreateUserDataToServer(std::weak_ptr<BaseManager> weakSelf);

    std::shared_ptr<Platform::AnalyticsSdk> _analyticsSdk;
    std::shared_ptr<Platform::SocialSdk> _socialSdk;
    std::set<std::string, std::less<>> _registeredAnalyticEvents;
    std::deque<Platform::ArgsPtr> _queuedEvents;
    std::size_t _droppedQueuedEvents = 0;
    std::shared_ptr<AnalyticsUserData> _userData;
    std::vector<std::shared_ptr<AnalyticsServiceBase>> _services;
    std::shared_ptr<Settings::AnalyticsSettingsBase> _analyticsSettings;
    std::shared_ptr<Settings::GeneralAppSettingsBase> _generalAppSettings;
    FailedLogStackQueue _failedStacks;
    std::uint64_t _stacksSent = 0; // posts so far: the failed ones are retried in this order
    bool _retryScheduled = false;
    // The last deep link the attribution SDK found.
    NativeDeepLinkParameters _deepLinkParameters;
};

} // namespace VIDazedize::Managers::Analytics
