#pragma once

#include "Core/Managers/Notification/NotificationService/NotificationService.h"
#include "Platform/Sdk/PushService.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace VIDazedize::Managers {
class EventManager;
}

namespace VIDazedize::Managers::Notification {

// The push notifications over the push SDK: starts it, asks the notification permission with a time-out,
// reports the subscription id, identifies and tags the player, and hands foreground pushes to the manager.
// The SDK calls back on its own thread; every callback is moved to the main thread first. Its SDK handlers
// are removed by RemoveEventListeners (the manager's dispose), so after a restart a push reaches one
// manager. Main thread only.
class OneSignalNotificationService : public NotificationService,
                                     public std::enable_shared_from_this<OneSignalNotificationService> {
public:
    static constexpr const char* RequestAmountPrefKey = "OneSignalAuthRequest";
    // The game's answer whether replay mode is on (the flag lives in the game's saved record).
    static constexpr const char* IsReplayModeActiveRequest = "PlatformEvents.User.Request_IsReplayModeActive";

    explicit OneSignalNotificationService(EventManager& bus);
    ~OneSignalNotificationService() override;
    // Starts the SDK (needs the object shared): call right after making it.
    void Start();

    bool IsFirstTimeRequestingPermission() override { return _authRequestedAmount == 0; }
    void AssignEventListeners(OpenedCallback opened, PermissionCallback permission,
                              SubscriptionCallback subscription) override;
    void RemoveEventListeners() override;
    bool GetHasRequestedNotificationPermission() override;
    void RequestIOSPermission(int timeoutMs) override;
    void RegisterCustomId(const Platform::ArgsPtr& args) override;
    void AddUserNameTag(const Platform::ArgsPtr& args) override;
    void AddUserLevelTag(const Platform::ArgsPtr& args) override;

    int AuthRequestedAmount() const noexcept { return _authRequestedAmount; }
    // Notifications that arrived before the callbacks were assigned (one list per process).
    static std::vector<std::shared_ptr<Notification>>& OpenedNotifications();
    // A push's payload as the manager receives it.
    static std::shared_ptr<Notification> FromPush(const Platform::PushNotificationData& push);

private:
    struct PermissionRace {
        bool done = false;
    };

    void OnMainThread(std::function<void(OneSignalNotificationService&)> work);
    void NotificationWillShow(const Platform::PushNotificationData& push);
    void SubscriptionChanged(const std::optional<Platform::PushSubscriptionState>& state);
    void PermissionAnswered(const std::shared_ptr<PermissionRace>& race, bool granted);
    static Platform::Task<> PermissionTimeout(std::weak_ptr<OneSignalNotificationService> weakSelf,
                                              std::shared_ptr<PermissionRace> race, int timeoutMs,
                                              Platform::CancellationToken token);

    EventManager& _bus;
    std::shared_ptr<Platform::PushService> _sdk;
    std::optional<std::uint64_t> _handlers;
    int _authRequestedAmount = 0;
    Platform::CancellationTokenSource _life;
};

} // namespace VIDazedize::Managers::Notification
