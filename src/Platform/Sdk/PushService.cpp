/*
 * Simulates a push service whose callbacks arrive on a worker thread, and relays notifications to
 * it by subscription id. Public methods record the call, change state under _lock and Post any
 * callback; Run executes the queue in order, outside the lock. PushRelay maps ids to weak
 * references: Deliver finds the live service, and Receive queues the notification for the
 * handlers. Initialize must run before a service can be reached this way.
 */
#include "Platform/Sdk/PushService.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Crypto.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"
#include "Platform/Storage/Prefs.h"

#include <utility>

namespace Platform {

namespace {

// Never destroyed: a service held until exit unregisters itself after the other statics are gone.
std::mutex& RelayLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::map<std::string, std::weak_ptr<LocalPushService>>& RelayServices() {
    static auto* services = new std::map<std::string, std::weak_ptr<LocalPushService>>;
    return *services;
}

// The SDK's ids read as GUIDs.
std::string NewSubscriptionId() {
    // The pieces use 32 hex digits, split 8-4-4-4-12: 00112233445566778899aabbccddeeff becomes
    // 00112233-4455-6677-8899-aabbccddeeff.
    const std::string hex = Crypto::RandomHex(16);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20, 12);
}

} // namespace

std::shared_ptr<PushService> PushService::Current() {
    return SdkSlot<PushService, LocalPushService>::Get();
}

void PushService::SetCurrent(std::shared_ptr<PushService> service) {
    SdkSlot<PushService, LocalPushService>::Set(std::move(service));
}

void PushService::ResetForTests() {
    SetCurrent(nullptr);
}

LocalPushService::LocalPushService() : _thread([this] { Run(); }) {}

// Stops and joins the worker before unregistering, so no callback is using the object by then.
// Work still queued is discarded. The id is empty, and nothing is unregistered, if it was never
// asked for.
LocalPushService::~LocalPushService() {
    {
        std::lock_guard guard(_lock);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
    if (!_subscriptionId.empty()) {
        PushRelay::Unregister(_subscriptionId);
    }
}

// Takes _lock itself, so callers use it before opening their own locked section.
void LocalPushService::Record(const char* call) {
    std::lock_guard guard(_lock);
    _calls.emplace_back(call);
}

void LocalPushService::Post(std::function<void()> work) {
    {
        std::lock_guard guard(_lock);
        _queue.push_back(std::move(work));
    }
    _wake.notify_all();
}

void LocalPushService::Run() {
    std::unique_lock lock(_lock);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // Checked before the queue, so stopping does not wait for the remaining work.
        if (_stopping) {
            return;
        }
        auto work = std::move(_queue.front());
        _queue.pop_front();
        // Set in the same locked section as the pop; otherwise Drain could see an empty queue and
        // return before this work has run.
        _busy = true;
        // The work calls back into methods that take _lock, such as HandlersNow, and runs handlers
        // of unknown length.
        lock.unlock();
        work();
        lock.lock();
        _busy = false;
        if (_queue.empty()) {
            _idle.notify_all();
        }
    }
}

// Waits until the queue is empty and the last item has finished. Call it from another thread than
// the worker: a callback that drains would be waiting for itself.
void LocalPushService::Drain() {
    std::unique_lock lock(_lock);
    _idle.wait(lock, [this] { return _stopping || (_queue.empty() && !_busy); });
}

// Copies the handlers so they can be called without the lock and may add or remove handlers
// themselves. One removed after the copy can still be called in that round.
std::vector<PushHandlers> LocalPushService::HandlersNow() const {
    std::lock_guard guard(_lock);
    std::vector<PushHandlers> handlers;
    for (const auto& [handle, h] : _handlers) {
        handlers.push_back(h);
    }
    return handlers;
}

void LocalPushService::SetConsentRequired(bool required) {
    Record("SetConsentRequired");
    JsonValue data = JsonValue::MakeObject();
    data.Append("required", required);
    SdkEventSink::Write(SinkName, "SetConsentRequired", std::move(data));
}

void LocalPushService::SetConsentGiven(bool given) {
    Record("SetConsentGiven");
    JsonValue data = JsonValue::MakeObject();
    data.Append("given", given);
    SdkEventSink::Write(SinkName, "SetConsentGiven", std::move(data));
}

void LocalPushService::SetLogLevelVerbose() {
    Record("SetLogLevelVerbose");
}

// Looks in memory, then in the prefs, and only then makes a new id, which is saved at once so
// later runs find it. The lock is held throughout, so two threads cannot create different ids.
std::string LocalPushService::SubscriptionId() {
    std::lock_guard guard(_lock);
    if (_subscriptionId.empty()) {
        _subscriptionId = Prefs::GetString(SubscriptionPrefsKey);
        if (_subscriptionId.empty()) {
            _subscriptionId = NewSubscriptionId();
            Prefs::SetString(SubscriptionPrefsKey, _subscriptionId);
            Prefs::TrySave("The push subscription id");
        }
    }
    return _subscriptionId;
}

void LocalPushService::Initialize(const std::string& appId) {
    Record("Initialize");
    const std::string id = SubscriptionId();
    // The relay gets a weak reference and does not keep the service alive. The service must be
    // owned by a shared_ptr, or the reference is empty and Deliver finds nothing.
    PushRelay::Register(id, weak_from_this());
    {
        std::lock_guard guard(_lock);
        _initialized = true;
    }
    JsonValue data = JsonValue::MakeObject();
    data.Append("appId", appId);
    data.Append("subscriptionId", id);
    SdkEventSink::Write(SinkName, "Initialize", std::move(data));
    // The SDK reports its subscription once it has it, as a change.
    Post([this, id] {
        PushSubscriptionState state;
        {
            std::lock_guard guard(_lock);
            // Read when the work runs, not when it was posted. The token is empty while opted out.
            state = PushSubscriptionState{id, _optedIn, _optedIn ? "token-" + id : std::string()};
        }
        for (const auto& handlers : HandlersNow()) {
            if (handlers.SubscriptionChanged) {
                handlers.SubscriptionChanged(state);
            }
        }
    });
}

std::uint64_t LocalPushService::AddHandlers(PushHandlers handlers) {
    Record("AddHandlers");
    std::lock_guard guard(_lock);
    // Handles count upwards and are not reused after a removal.
    const auto handle = _nextHandle++;
    _handlers.emplace(handle, std::move(handlers));
    return handle;
}

void LocalPushService::RemoveHandlers(std::uint64_t handle) {
    Record("RemoveHandlers");
    std::lock_guard guard(_lock);
    _handlers.erase(handle);
}

void LocalPushService::ClearAllNotifications() {
    Record("ClearAllNotifications");
    SdkEventSink::Write(SinkName, "ClearAllNotifications");
}

void LocalPushService::Login(const std::string& externalId) {
    Record("Login");
    {
        std::lock_guard guard(_lock);
        _externalId = externalId;
    }
    JsonValue data = JsonValue::MakeObject();
    data.Append("externalId", externalId);
    SdkEventSink::Write(SinkName, "Login", std::move(data));
}

bool LocalPushService::HasUser() {
    std::lock_guard guard(_lock);
    // Tests whether Login was called, not what it passed: an empty external id also counts as a
    // user.
    return _externalId.has_value();
}

void LocalPushService::AddTag(const std::string& key, const std::string& value) {
    Record("AddTag");
    {
        std::lock_guard guard(_lock);
        _tags[key] = value;
    }
    // A tag may be the player's name: the key only.
    JsonValue data = JsonValue::MakeObject();
    data.Append("key", key);
    SdkEventSink::Write(SinkName, "AddTag", std::move(data));
}

// Follows the scripted outcome. Granted or Denied updates the native status and queues the answer;
// Unanswered stores the callback for AnswerOpenPermissionRequest and leaves the status alone.
void LocalPushService::RequestPermission(bool fallbackToSettings, std::function<void(bool granted)> answer) {
    Record("RequestPermission");
    JsonValue data = JsonValue::MakeObject();
    data.Append("fallbackToSettings", fallbackToSettings);
    SdkEventSink::Write(SinkName, "RequestPermission", std::move(data));
    PermissionScript script;
    {
        std::lock_guard guard(_lock);
        script = _permissionScript;
        if (script == PermissionScript::Unanswered) {
            _openRequest = std::move(answer);
            return;
        }
        // Set before the answer is queued, so a callback that reads NativePermission sees the new
        // status.
        _native = script == PermissionScript::Granted ? PushPermissionStatus::Authorized
                                                      : PushPermissionStatus::Denied;
    }
    Post([answer = std::move(answer), granted = script == PermissionScript::Granted] {
        if (answer) {
            answer(granted);
        }
    });
}

bool LocalPushService::AnswerOpenPermissionRequest(bool granted) {
    std::function<void(bool)> answer;
    {
        std::lock_guard guard(_lock);
        if (!_openRequest) {
            return false;
        }
        // Emptying the stored callback makes each request answerable once; a second call returns
        // false.
        answer = std::exchange(_openRequest, nullptr);
        _native = granted ? PushPermissionStatus::Authorized : PushPermissionStatus::Denied;
    }
    Post([answer = std::move(answer), granted] { answer(granted); });
    return true;
}

PushPermissionStatus LocalPushService::NativePermission() {
    std::lock_guard guard(_lock);
    return _native;
}

void LocalPushService::Receive(PushNotificationData notification) {
    // The push's texts and data are the player's: the id only.
    JsonValue data = JsonValue::MakeObject();
    // The id must be read before the notification is moved into the queued work below.
    data.Append("notificationId", notification.NotificationId);
    SdkEventSink::Write(SinkName, "Receive", std::move(data));
    Post([this, notification = std::move(notification)] {
        for (const auto& handlers : HandlersNow()) {
            if (handlers.WillShowInForeground) {
                handlers.WillShowInForeground(notification);
            }
        }
    });
}

std::vector<std::string> LocalPushService::Calls() const {
    std::lock_guard guard(_lock);
    return _calls;
}

std::optional<std::string> LocalPushService::ExternalId() const {
    std::lock_guard guard(_lock);
    return _externalId;
}

std::map<std::string, std::string> LocalPushService::Tags() const {
    std::lock_guard guard(_lock);
    return _tags;
}

std::size_t LocalPushService::HandlerCount() const {
    std::lock_guard guard(_lock);
    return _handlers.size();
}

bool LocalPushService::Initialized() const {
    std::lock_guard guard(_lock);
    return _initialized;
}

void PushRelay::Register(const std::string& subscriptionId, std::weak_ptr<LocalPushService> service) {
    std::lock_guard guard(RelayLock());
    RelayServices()[subscriptionId] = std::move(service);
}

void PushRelay::Unregister(const std::string& subscriptionId) {
    std::lock_guard guard(RelayLock());
    auto found = RelayServices().find(subscriptionId);
    // Removes only a dead entry. If a newer service has registered under the same saved id, its
    // reference is live and stays.
    if (found != RelayServices().end() && found->second.expired()) {
        RelayServices().erase(found);
    }
}

bool PushRelay::Deliver(const std::string& subscriptionId, PushNotificationData notification) {
    // Declared outside the locked block: if this turns out to be the last reference, the service's
    // destructor calls Unregister, which needs the relay lock.
    std::shared_ptr<LocalPushService> service;
    {
        std::lock_guard guard(RelayLock());
        const auto found = RelayServices().find(subscriptionId);
        if (found != RelayServices().end()) {
            service = found->second.lock();
        }
    }
    if (!service) {
        return false;
    }
    service->Receive(std::move(notification));
    // True means the notification was handed over; the handlers run later on the worker, if there
    // are any.
    return true;
}

} // namespace Platform
