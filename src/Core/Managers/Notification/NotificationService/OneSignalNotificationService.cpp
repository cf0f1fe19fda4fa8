/*
 * Connects the push SDK to the game: SDK callbacks enter through the handlers registered in Start,
 * hop to the main thread in OnMainThread, and end in the callbacks set by AssignEventListeners or
 * in an analytics event. Foreground pushes that come before a callback exists wait in a
 * process-wide list and are handed over on assignment. A permission request is a race between the
 * SDK's answer and a timer, settled by a shared flag. RemoveEventListeners cancels _life, which
 * also drops work already queued, and nothing here renews it.
 */
#include "Core/Managers/Notification/NotificationService/OneSignalNotificationService.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserDataDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>

#include <utility>

namespace VIDazedize::Managers::Notification {

using Analytics::PropertyLogList;
using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;

OneSignalNotificationService::OneSignalNotificationService(EventManager& bus)
    : _bus(bus), _sdk(Platform::PushService::Current()) {}

// Also covers a service destroyed without an explicit RemoveEventListeners. After an earlier call
// _handlers is empty, so the SDK removal is skipped.
OneSignalNotificationService::~OneSignalNotificationService() {
    RemoveEventListeners();
}

std::vector<std::shared_ptr<Notification>>& OneSignalNotificationService::OpenedNotifications() {
    // Function-local, so it outlives the services: what one instance queued, the next can deliver
    // in AssignEventListeners.
    static std::vector<std::shared_ptr<Notification>> notifications;
    return notifications;
}

void OneSignalNotificationService::Start() {
    CustomLogger::Log(this, "[OneSignal] OneSignalNotificationService");
    _authRequestedAmount = Platform::Prefs::GetInt(RequestAmountPrefKey, 0);
    // The push SDK does not wait for the privacy consent.
    _sdk->SetConsentRequired(false);
    _sdk->SetConsentGiven(true);
    _sdk->SetLogLevelVerbose();
    // The handlers hold weak references, so they do not keep the service alive, and a callback
    // after its destruction does nothing. weak_from_this is empty unless a shared_ptr already owns
    // the object.
    std::weak_ptr<OneSignalNotificationService> weak = weak_from_this();
    Platform::PushHandlers handlers;
    handlers.Clicked = [weak](const std::string& clickJson) {
        if (auto self = weak.lock()) {
            self->OnMainThread([empty = clickJson.empty()](OneSignalNotificationService& s) {
                // The click's content is the player's: only whether there was one.
                CustomLogger::Log(&s, empty ? "[OneSignal] NotificationClicked: Result is null"
                                            : "[OneSignal] NotificationClicked: Result received");
            });
        }
    };
    handlers.WillShowInForeground = [weak](const Platform::PushNotificationData& push) {
        if (auto self = weak.lock()) {
            self->OnMainThread([push](OneSignalNotificationService& s) { s.NotificationWillShow(push); });
        }
    };
    handlers.SubscriptionChanged = [weak](const std::optional<Platform::PushSubscriptionState>& state) {
        if (auto self = weak.lock()) {
            self->OnMainThread([state](OneSignalNotificationService& s) { s.SubscriptionChanged(state); });
        }
    };
    // Registered before Initialize so that events raised during SDK start-up already have a
    // receiver. RemoveEventListeners needs the returned id later.
    _handlers = _sdk->AddHandlers(std::move(handlers));
    _sdk->Initialize(Settings::CoreSettings::GameGlobals().OneSignalAppID());
    _sdk->ClearAllNotifications();
}

void OneSignalNotificationService::OnMainThread(std::function<void(OneSignalNotificationService&)> work) {
    // Both checks run when the work executes, not when it is queued: work posted before
    // RemoveEventListeners but reached after it is skipped. The locked pointer keeps the service
    // alive while the work runs.
    std::function<void()> action = [weak = weak_from_this(), token = _life.Token(), work = std::move(work)] {
        auto self = weak.lock();
        if (self && !token.IsCancellationRequested()) {
            work(*self);
        }
    };
    // Without the lifecycle manager the work still reaches the main thread, through the loop's own queue.
    if (!_bus.Request<int>(CoreEvents::LifecycleEvents::Request_RunOnceOnMainThread, action)) {
        Platform::Application::Current().PostToMainThread(std::move(action));
    }
}

void OneSignalNotificationService::AssignEventListeners(OpenedCallback opened, PermissionCallback permission,
                                                        SubscriptionCallback subscription) {
    CustomLogger::Log(this, "[OneSignal] AssignEventListeners");
    _onNotificationOpened = std::move(opened);
    _onIOSPermissionResponse = std::move(permission);
    _onSubscription = std::move(subscription);
    // Emptying the shared list before the loop means a callback that leads to new queueing cannot
    // invalidate the iteration, and a later assignment does not deliver the same notifications
    // again.
    auto queued = std::exchange(OpenedNotifications(), {});
    for (const auto& notification : queued) {
        if (_onNotificationOpened) {
            _onNotificationOpened(notification);
        }
    }
}

void OneSignalNotificationService::RemoveEventListeners() {
    // Cancelling ends a pending PermissionTimeout without an answer and turns queued main-thread
    // work into no-ops.
    _life.Cancel();
    if (_handlers) {
        _sdk->RemoveHandlers(*_handlers);
        _handlers.reset();
    }
    _onNotificationOpened = nullptr;
    _onIOSPermissionResponse = nullptr;
    _onSubscription = nullptr;
}

std::shared_ptr<Notification>
OneSignalNotificationService::FromPush(const Platform::PushNotificationData& push) {
    auto notification = std::make_shared<Notification>();
    auto& payload = notification->Payload;
    payload.ID = push.NotificationId;
    payload.Title = push.Title;
    payload.Body = push.Body;
    payload.Subtitle = push.Subtitle;
    payload.LaunchURL = push.LaunchURL;
    payload.AdditionalData = push.AdditionalData;
    payload.ledColor = push.LedColor;
    return notification;
}

void OneSignalNotificationService::NotificationWillShow(const Platform::PushNotificationData& push) {
    auto notification = FromPush(push);
    if (_onNotificationOpened) {
        _onNotificationOpened(notification);
    } else {
        OpenedNotifications().push_back(std::move(notification));
    }
}

void OneSignalNotificationService::SubscriptionChanged(
    const std::optional<Platform::PushSubscriptionState>& state) {
    if (!state) {
        return;
    }
    CustomLogger::Log(this, fmt::format("[OneSignal] e.State.Current.OptedIn  {0}", state->OptedIn));
    bool status = false;
    // The id is reported only for an opted-in subscription that has one, while the analytics
    // status also needs a push token. With Id "abc", opted in and no token, the callback receives
    // "abc" but the event says false.
    if (!state->Id.empty() && state->OptedIn) {
        if (_onSubscription) {
            _onSubscription(state->Id);
        }
        status = !state->Token.empty();
    }
    _bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                 std::string(CoreAnalyticEvents::Notifications::PushSubscriptionStateChanged),
                 PropertyLogList{{"SubscriptionStatus", status}});
}

bool OneSignalNotificationService::GetHasRequestedNotificationPermission() {
    const auto native = _sdk->NativePermission();
    CustomLogger::Log(this, fmt::format("[OneSignal] PermissionNative _authRequestedAmount: {0} -  {1}",
                                        _authRequestedAmount, static_cast<int>(native)));
    // Either sign is enough: with a count of 0, an Authorized native status still returns true.
    return _authRequestedAmount > 0 || native == Platform::PushPermissionStatus::Authorized;
}

void OneSignalNotificationService::RequestIOSPermission(int timeoutMs) {
    try {
        // Shared by the SDK callback and the timer, so it lives until the later of the two is
        // finished. The flag is a plain bool without locking, so both sides must touch it on the
        // main thread.
        auto race = std::make_shared<PermissionRace>();
        std::weak_ptr<OneSignalNotificationService> weak = weak_from_this();
        _sdk->RequestPermission(true, [weak, race](bool granted) {
            if (auto self = weak.lock()) {
                self->OnMainThread([race, granted](OneSignalNotificationService& s) {
                    s.PermissionAnswered(race, granted);
                });
            }
        });
        PermissionTimeout(weak, race, timeoutMs, _life.Token()).Forget();
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("RequestIOSPermission exception: {0}", e.what()));
    }
}

void OneSignalNotificationService::PermissionAnswered(const std::shared_ptr<PermissionRace>& race,
                                                      bool granted) {
    if (race->done) {
        // The time-out answered already: the late answer is dropped.
        return;
    }
    race->done = true;
    // Only an answer that beats the timer is counted. The count is stored before the callback
    // runs, so the callback already sees it, and Start reads it back on the next launch.
    _authRequestedAmount += 1;
    Platform::Prefs::SetInt(RequestAmountPrefKey, _authRequestedAmount);
    Platform::Prefs::TrySave("The push permission request count");
    if (_onIOSPermissionResponse) {
        _onIOSPermissionResponse(granted);
    }
}

// Static with by-value parameters: the coroutine frame keeps its own copies while suspended and
// does not extend the service's life.
Platform::Task<>
OneSignalNotificationService::PermissionTimeout(std::weak_ptr<OneSignalNotificationService> weakSelf,
                                                std::shared_ptr<PermissionRace> race, int timeoutMs,
                                                Platform::CancellationToken token) {
    try {
        // Milliseconds become fractional seconds: 2500 / 1000.0 gives 2.5, where integer division
        // would give 2.
        co_await Platform::Delay(timeoutMs / 1000.0, Platform::TimeBase::Unscaled, token);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    auto self = weakSelf.lock();
    // An answer does not cancel the delay, so the timer still wakes up after one and has to stop
    // here.
    if (!self || race->done) {
        co_return;
    }
    race->done = true;
    CustomLogger::LogError(self.get(), "Onesignal RequestPermissionAsync Timeout after 5 seconds!");
    if (self->_onIOSPermissionResponse) {
        self->_onIOSPermissionResponse(false);
    }
}

void OneSignalNotificationService::RegisterCustomId(const Platform::ArgsPtr& args) {
    const auto user = Extensions::GetNextArgAndDispose<std::shared_ptr<Authentication::User>>(args);
    // A null user, an unset id and an empty id all skip the login, leaving the SDK's current
    // identity as it is.
    if (user && user->UserId && !user->UserId->empty()) {
        _sdk->Login(*user->UserId);
    }
}

void OneSignalNotificationService::AddUserNameTag(const Platform::ArgsPtr& args) {
    const auto data = Extensions::GetNextArgAndDispose<std::shared_ptr<Authentication::UserDataDTO>>(args);
    if (data && _sdk->HasUser()) {
        _sdk->AddTag("user_name", data->UserName.value_or(std::string()));
    }
}

void OneSignalNotificationService::AddUserLevelTag(const Platform::ArgsPtr& args) {
    try {
        // The leading bool is read only to step past it to the level. Both reads precede the early
        // returns, so the arguments are disposed on those paths too.
        Extensions::GetNextArg<bool>(args);
        const int level = Extensions::GetNextArgAndDispose<int>(args);
        const auto record = _bus.Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
        if (!record) {
            return;
        }
        if (_bus.Request<bool>(IsReplayModeActiveRequest)) {
            return;
        }
        _sdk->AddTag("user_level", std::to_string(level));
    } catch (const std::exception& e) {
        CustomLogger::LogException(this, e);
    }
}

} // namespace VIDazedize::Managers::Notification
