#pragma once

#include "Platform/Runtime/Value.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

// One push notification as the push SDK hands it over.
struct PushNotificationData {
    std::string NotificationId;
    std::string Title;
    std::string Body;
    std::string Subtitle;
    std::string LaunchURL;
    // None when the push carries no data.
    std::optional<std::map<std::string, Value>> AdditionalData;
    std::string LedColor;
};

struct PushSubscriptionState {
    std::string Id;
    bool OptedIn = false;
    std::string Token;
};

// The native permission status values.
enum class PushPermissionStatus {
    NotDetermined = 0,
    Denied = 1,
    Authorized = 2,
    Provisional = 3,
    Ephemeral = 4
};

// The handlers a service registers; each may be empty. The SDK calls them on its own thread.
struct PushHandlers {
    std::function<void(const std::string& clickJson)> Clicked;
    std::function<void(const PushNotificationData&)> WillShowInForeground;
    // None: the change carried no current state.
    std::function<void(const std::optional<PushSubscriptionState>&)> SubscriptionChanged;
};

// The push-notification SDK: consent flags, start, handlers, the external user id, tags and the permission.
//
// Threads: called on the main thread; every handler and answer comes on the SDK's own thread.
class PushService {
public:
    virtual ~PushService() = default;

    virtual void SetConsentRequired(bool required) = 0;
    virtual void SetConsentGiven(bool given) = 0;
    virtual void SetLogLevelVerbose() = 0;
    virtual void Initialize(const std::string& appId) = 0;
    // Answers a handle for RemoveHandlers.
    virtual std::uint64_t AddHandlers(PushHandlers handlers) = 0;
    virtual void RemoveHandlers(std::uint64_t handle) = 0;
    virtual void ClearAllNotifications() = 0;
    virtual void Login(const std::string& externalId) = 0;
    virtual bool HasUser() = 0;
    virtual void AddTag(const std::string& key, const std::string& value) = 0;
    // Asks the player; the answer (granted) comes on the SDK thread, or never when the dialog stays open.
    virtual void RequestPermission(bool fallbackToSettings, std::function<void(bool granted)> answer) = 0;
    virtual PushPermissionStatus NativePermission() = 0;

    // The service the game uses: the one set, else (made on first use) a LocalPushService.
    static std::shared_ptr<PushService> Current();
    static void SetCurrent(std::shared_ptr<PushService> service);
    static void ResetForTests();
};

// The stand-in. Its subscription id is stable per installation (kept in the device preferences); it is
// opted in unless a test says otherwise. What the backend stand-in pushes to its subscription (through
// PushRelay) reaches the foreground handlers on its SDK thread. It records its calls and writes each to
// the SDK event sink ("PushService"), never a tag's value or a push's texts.
class LocalPushService : public PushService, public std::enable_shared_from_this<LocalPushService> {
public:
    static constexpr const char* SinkName = "PushService";
    static constexpr const char* SubscriptionPrefsKey = "PushSubscriptionId";

    enum class PermissionScript { Granted, Refused, Unanswered };

    LocalPushService();
    ~LocalPushService() override;

    void SetConsentRequired(bool required) override;
    void SetConsentGiven(bool given) override;
    void SetLogLevelVerbose() override;
    void Initialize(const std::string& appId) override;
    std::uint64_t AddHandlers(PushHandlers handlers) override;
    void RemoveHandlers(std::uint64_t handle) override;
    void ClearAllNotifications() override;
    void Login(const std::string& externalId) override;
    bool HasUser() override;
    void AddTag(const std::string& key, const std::string& value) override;
    void RequestPermission(bool fallbackToSettings, std::function<void(bool granted)> answer) override;
    PushPermissionStatus NativePermission() override;

    // The installation's subscription id (made on first ask).
    std::string SubscriptionId();
    // Hands a push to the foreground handlers, on the SDK thread. Any thread.
    void Receive(PushNotificationData notification);
    // Waits until the SDK thread has run everything handed to it so far (tests).
    void Drain();

    // --- test hooks
    void ScriptPermission(PermissionScript script) { _permissionScript = script; }
    void ScriptOptedIn(bool optedIn) { _optedIn = optedIn; }
    // Answers a permission request left unanswered (the late answer); false when none is open.
    bool AnswerOpenPermissionRequest(bool granted);
    std::vector<std::string> Calls() const;
    std::optional<std::string> ExternalId() const;
    std::map<std::string, std::string> Tags() const;
    std::size_t HandlerCount() const;
    bool Initialized() const;

private:
    void Post(std::function<void()> work);
    void Run();
    void Record(const char* call);
    std::vector<PushHandlers> HandlersNow() const;

    mutable std::mutex _lock;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _queue;
    bool _busy = false;
    bool _stopping = false;
    std::vector<std::string> _calls;
    std::map<std::uint64_t, PushHandlers> _handlers;
    std::uint64_t _nextHandle = 1;
    std::optional<std::string> _externalId;
    std::map<std::string, std::string> _tags;
    std::string _subscriptionId;
    bool _initialized = false;
    bool _optedIn = true;
    PermissionScript _permissionScript = PermissionScript::Granted;
    PushPermissionStatus _native = PushPermissionStatus::NotDetermined;
    std::function<void(bool)> _openRequest;
    std::thread _thread;
};

// Where the backend stand-in's pushes meet the push SDK stand-ins of this process: each service registers
// its subscription id; a push to an id no service holds is dropped (answers false). Thread-safe.
class PushRelay {
public:
    static void Register(const std::string& subscriptionId, std::weak_ptr<LocalPushService> service);
    static void Unregister(const std::string& subscriptionId);
    static bool Deliver(const std::string& subscriptionId, PushNotificationData notification);
};

} // namespace Platform
