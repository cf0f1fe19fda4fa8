/*
 * Connects two notification services, one for pushes and one for local notifications, with the
 * event bus and the player's saved record. Bus events go down to the services, and the services
 * answer through the handlers attached in Initialize. The permission prompt is a chain:
 * ShouldShowNotificationPopup decides and records an offer, ShowNotificationAgreementPopup pushes
 * the popup and returns a task, and a cancel or the permission answer completes that task. A push
 * subscription id can be uploaded only for a logged-in user, so one that arrives earlier waits in
 * _pendingSubscriptionId for the login.
 */
#include "Core/Managers/Notification/NotificationManager.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserDataDTO.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Notification/NotificationService/OneSignalNotificationService.h"
#include "Core/Managers/Notification/OnesignalUpdateUserId.h"
#include "Core/Networking/APICallDto.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Storage/Prefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace VIDazedize::Managers::Notification {

using Analytics::PropertyLogList;
using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using LocalSession::PersistentUserDataDTO;
using Utils::CustomLogger;
using Utils::Extensions;

namespace {

using VIDazedize::Managers::Bus;

// Without properties the event carries its name alone, not an empty list, so listeners get one
// argument instead of two.
void SendAnalytics(std::string_view name, std::optional<PropertyLogList> properties = std::nullopt) {
    if (properties) {
        Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(name),
                      std::move(*properties));
    } else {
        Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(name));
    }
}

// Asks the bus for the record on each use instead of keeping a copy of the pointer, so callers
// work with the object that is current. The answer can be null, so test it before use.
std::shared_ptr<PersistentUserDataDTO> Record() {
    return Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

// The keys of a push's data, never their values: those may carry anything.
std::string DataKeys(const NotificationPayload& payload) {
    // The keys "a" and "b" give "[a, b]"; a payload without data gives "[]".
    std::string keys;
    if (payload.AdditionalData) {
        for (const auto& [key, value] : *payload.AdditionalData) {
            keys += (keys.empty() ? "" : ", ") + key;
        }
    }
    return "[" + keys + "]";
}

// Turns the prompt's Task<bool> into a task without a result: the waiter learns that the prompt is
// over, not how it ended. The task is taken by value, so the coroutine owns it while it waits.
Platform::Task<> AwaitPrompt(Platform::Task<bool> prompt) {
    co_await prompt;
}

} // namespace

// Reads as granted while no answer has been stored, because the default is 1.
bool NotificationManager::IOSPushNotificationPermission() {
    return Platform::Prefs::GetInt(_iOSPushNotificationPermissionKey, 1) != 0;
}

void NotificationManager::SetIOSPushNotificationPermission(bool granted) {
    Platform::Prefs::SetInt(_iOSPushNotificationPermissionKey, granted ? 1 : 0);
    Platform::Prefs::TrySave("The push permission answer");
}

// Names the bus requests that the data of a push may run. The list is empty, so
// OnNotificationOpened skips every key. A key added here lets a push run the request of that name
// with the push's own value as its argument, so that request must cope with whatever value
// arrives.
const std::vector<std::string_view>& NotificationManager::PushDataRequestAllowList() {
    static const std::vector<std::string_view> keys;
    return keys;
}

void NotificationManager::RegisterEvents() {
    using Self = NotificationManager;
    // Both helpers bind a member function to this manager. They differ in signature because a
    // listener returns nothing, while a request handler has to return a value.
    auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    auto request = [this](EventKey key, Platform::Value (Self::*method)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, method));
    };
    RegisterEventDTOs(
        {
            listener(CoreEvents::Notification::Trigger_ShowNotificationAgreementPopup, &Self::OnAllowPopup),
            listener(CoreEvents::Notification::Trigger_CancelPopupPushNotifications, &Self::OnCancelPopup),
            listener(CoreEvents::Notification::Trigger_CreateLocalNotification,
                     &Self::OnCreateLocalNotification),
            listener(CoreEvents::Notification::Trigger_RemoveLocalNotification,
                     &Self::OnRemoveLocalNotification),
            listener(CoreEvents::Authentication::Trigger_OnUserLoginSuccess, &Self::OnUserLoginSuccess),
            listener(CoreEvents::UserData::Trigger_UpdateUserData, &Self::OnChangeUserData),
            listener(CoreEvents::Gameplay::Trigger_LevelCompleted, &Self::OnLevelCompleted),
            listener(CoreEvents::LifecycleEvents::Trigger_OnApplicationFocus, &Self::OnApplicationFocus),
        },
        {
            request(CoreEvents::Notification::Request_ShouldShowNotificationPopup,
                    &Self::ShouldShowNotificationPopup),
            request(CoreEvents::Notification::Request_HasOpenNotifications, &Self::HasOpenNotifications),
            request(CoreEvents::Notification::Request_ShowNotificationAgreementPopup,
                    &Self::ShowNotificationAgreementPopup),
        });
}

void NotificationManager::Initialize() {
    try {
        _notificationOpened = false;
        _localNotificationsSettings =
            Bus().Request<std::shared_ptr<Settings::LocalNotificationsSettingsBase>>(
                CoreEvents::VIDazedizeAppSettings::Request_GetLocalNotificationsSettings);
        // Both settings objects must be there before any service is made; the codes 0 and 1 tell
        // which one was absent. Returning here leaves the service pointers null, which is why the
        // bus handlers test them.
        if (!_localNotificationsSettings) {
            OnInitializeError(0, ManagerErrorTypes::Settings);
            return;
        }
        _pushNotificationSettings = Bus().Request<std::shared_ptr<Settings::PushNotificationsSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetPushNotificationsSettings);
        if (!_pushNotificationSettings) {
            OnInitializeError(1, ManagerErrorTypes::Settings);
            return;
        }
        // The handlers are given to services that this manager owns or that reach into a
        // longer-lived SDK. A weak pointer avoids an ownership cycle in the first case and a call
        // into a destroyed manager in the second.
        std::weak_ptr<NotificationManager> weak =
            std::static_pointer_cast<NotificationManager>(shared_from_this());
        auto opened = [weak](const std::shared_ptr<Notification>& notification) {
            if (auto self = weak.lock()) {
                self->OnNotificationOpened(notification);
            }
        };
        auto permission = [weak](bool granted) {
            if (auto self = weak.lock()) {
                self->OnPermissionAnswer(granted);
            }
        };
        auto push = std::make_shared<OneSignalNotificationService>(Bus());
        push->Start();
        // Stored before the handlers are attached, because OnSubscription uses
        // _pushNotificationService without a null test and may run as soon as its handler is in
        // place.
        _pushNotificationService = push;
        _pushNotificationService->AssignEventListeners(opened, permission, [weak](const std::string& id) {
            if (auto self = weak.lock()) {
                self->OnSubscription(id);
            }
        });
        _localNotificationService = std::make_shared<LocalNotificationsService>(_localNotificationsSettings);
        _localNotificationService->Start();
        // The same opened and permission handlers serve both services, so either kind of
        // notification takes the same path from here. Only pushes have a subscription id, hence
        // the null third handler.
        _localNotificationService->AssignEventListeners(opened, permission, nullptr);
        _localNotificationService->RemoveLocalScheduledNotifications();
        OnInitializeComplete();
    } catch (...) {
        OnInitializeException("NotificationManager", std::current_exception());
    }
}

bool NotificationManager::Dispose() {
    // The push SDK outlives this manager: its handlers go with it, so a push reaches one manager only.
    if (_pushNotificationService) {
        _pushNotificationService->RemoveEventListeners();
    }
    // Tested because Dispose can follow an Initialize that stopped before this service was made.
    if (_localNotificationService) {
        _localNotificationService->RemoveEventListeners();
    }
    return BaseManager::Dispose();
}

// [SECTION] The prompt
// ---------------------------------------------------------------------------------------

Platform::Value NotificationManager::ShouldShowNotificationPopup(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    // Without a record or the settings the answer is no, and nothing is written.
    const auto record = Record();
    if (!record || !_pushNotificationSettings) {
        return Platform::Value(false);
    }
    const int level = Bus().Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
    const auto& settings = *_pushNotificationSettings;
    auto& entry = record->Notifications;
    const auto now = Platform::DateTime::UtcNow();
    const bool pending = entry.Status == NotificationsDTO::NotificationStatus::Pending;
    // A record never offered the prompt counts its last offer at the smallest level, so the first offer
    // depends on the first-time level alone; records saved before that default read their 0 the same way.
    const bool neverOffered = entry.LCS == 0 && entry.LCD == Platform::DateTime::MinValue && entry.LCL == 0;
    const long long lastLevel = neverOffered ? std::numeric_limits<int>::min() : entry.LCL;
    // Both level rules must hold. With a first-time level of 5 and a step of 10, the first offer
    // needs level 6; after an offer at level 6 the next needs more than 16, so level 17. For a
    // player never offered the prompt, the second test compares with -2147483648 + 10 and passes.
    // The sum is made in long long, so a high last level plus the step cannot overflow int.
    const bool levelsDue = level > settings.ShowPopupFirstTimeAfterLevel &&
                           static_cast<long long>(level) > lastLevel + settings.ShowPopupEveryXLevels;
    // An LCS of 0 counts as no earlier offer. With a setting of 3 and an LCS of 4, the rule holds
    // from session 7 on.
    const bool sessionsDue =
        entry.LCS == 0 || record->SessionCount - entry.LCS >= settings.NumberOfSessionsToReshowThePopup;
    // Only full days count: with a setting of 3, an offer made 2.9 days ago truncates to 2 and is
    // not enough. If the device clock was set back past the last offer, the difference is not
    // positive, and the prompt waits for any setting above 0.
    const bool daysDue = entry.LCD == Platform::DateTime::MinValue ||
                         std::trunc((now - entry.LCD).TotalDays()) >= settings.NumberOfDaysToReshowThePopup;
    if (!(pending && levelsDue && sessionsDue && daysDue)) {
        return Platform::Value(false);
    }
    // Answering yes also records the offer, whether or not the caller goes on to show the popup. A
    // second request at the same level then gets no, as long as the level step is not negative, so
    // send this request once per intended offer and not as a mere query.
    entry.LCL = level;
    entry.LCS = record->SessionCount;
    entry.LCD = now;
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    return Platform::Value(true);
}

Platform::Value NotificationManager::HasOpenNotifications(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    return Platform::Value(_notificationOpened);
}

Platform::Value NotificationManager::ShowNotificationAgreementPopup(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                  std::string("GameStartupFlow: Check Notification Permission"));
    // An earlier prompt still open ends now, unanswered: its waiter must not wait for ever.
    CompletePrompt(false);
    // The new source and its task exist before the popup is pushed, so an answer given while the
    // trigger runs still completes the task that the caller receives.
    _promptCompletionSource.emplace();
    auto task = _promptCompletionSource->Task();
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup,
                  std::string(Core::GameGlobalsBase::PopupNames::AllowNotificationsPopup));
    return Platform::Value(AwaitPrompt(std::move(task)));
}

// Does nothing when no prompt was ever opened. The source stays in place after it is completed, so
// a late cancel or a second answer comes here again and goes through TrySetResult.
void NotificationManager::CompletePrompt(bool result) {
    if (_promptCompletionSource) {
        _promptCompletionSource->TrySetResult(result);
    }
}

void NotificationManager::OnAllowPopup(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    SendAnalytics(CoreAnalyticEvents::Notifications::ShouldShowAllowNotificationPopup,
                  PropertyLogList{{"Showing", true}});
    // The prompt stays open here and is completed once the system's answer reaches
    // OnPermissionAnswer. The settings need no null test, since the service is created only after
    // Initialize has found them.
    if (_pushNotificationService) {
        _pushNotificationService->RequestIOSPermission(_pushNotificationSettings->PermissionTimeoutMS);
    }
}

void NotificationManager::OnCancelPopup(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    // A cancel ends the waiting but leaves the record's status untouched, so a Pending prompt can
    // be offered again once the level, session and day rules allow it.
    CompletePrompt(false);
}

// Stores the answer first, then tells the bus, and only then releases the waiter, so code that
// resumes after the prompt finds the preference already set.
void NotificationManager::OnPermissionAnswer(bool granted) {
    SetIOSPushNotificationPermission(granted);
    Bus().Trigger(CoreEvents::Notification::Trigger_NativePushNotificationsPermissionReceived, granted);
    Bus().Trigger(granted ? CoreEvents::Notification::Trigger_IOSPermissionGranted
                          : CoreEvents::Notification::Trigger_IOSPermissionDenied);
    SendAnalytics(granted ? CoreAnalyticEvents::Notifications::AcceptNotifications
                          : CoreAnalyticEvents::Notifications::DeclineNotifications);
    // Here true stands for answered, not for granted: a refusal also completes with true, and
    // AwaitPrompt drops the value. This comes before the record test, so an absent record cannot
    // leave the waiter hanging.
    CompletePrompt(true);
    const auto record = Record();
    if (!record) {
        CustomLogger::LogError(this,
                               "[NotificationManager] The session object or notification object is null.");
        return;
    }
    // Either status replaces Pending, after which ShouldShowNotificationPopup answers no.
    record->Notifications.Status = granted ? NotificationsDTO::NotificationStatus::Accepted
                                           : NotificationsDTO::NotificationStatus::Declined;
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

// [SECTION] Pushes
// -------------------------------------------------------------------------------------------

void NotificationManager::OnNotificationOpened(const std::shared_ptr<Notification>& notification) {
    if (!notification) {
        return;
    }
    const auto& payload = notification->Payload;
    CustomLogger::LogWarning(this, "[NotificationManager] OnNotificationOpened: " + payload.ID);
    if (!payload.AdditionalData || payload.AdditionalData->empty()) {
        CustomLogger::Log(this, "Additional data is empty or null");
    } else {
        CustomLogger::LogWarning(this, "[NotificationManager] ProcessPushNotificationAdditionalData: " +
                                           DataKeys(payload));
        const auto& allowed = PushDataRequestAllowList();
        for (const auto& [key, value] : *payload.AdditionalData) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                continue;
            }
            // The key names the request, and its value becomes the only argument.
            Bus().CallbackRequest(EventKey(key),
                                  std::make_shared<Platform::Args>(std::vector<Platform::Value>{value}));
        }
    }
    // Set before the trigger, so a listener that sends Request_HasOpenNotifications from its
    // handler already gets true. The flag is not cleared once the notification is handled;
    // Initialize is where it goes back to false.
    _notificationOpened = true;
    Bus().Trigger(CoreEvents::Notification::Trigger_OnNotificationOpened, notification);
}

// Links a push id with the player: the service gets the user and then the user name, and the
// backend gets the id. It runs when the service reports a subscription, and again from
// OnUserLoginSuccess for an id that came before the login. A newer id replaces one that is still
// waiting.
void NotificationManager::OnSubscription(const std::string& subscriptionId) {
    const auto user =
        Bus().Request<std::shared_ptr<Authentication::User>>(CoreEvents::Authentication::Request_LoggedUser);
    if (!user || !user->UserId || user->UserId->empty()) {
        // Uploaded at the login: an empty user id would file the id under nobody.
        _pendingSubscriptionId = subscriptionId;
        return;
    }
    _pendingSubscriptionId.reset();
    // The user is wrapped in Args by hand because the service method takes the argument form of a
    // bus event, as OnUserLoginSuccess passes it on.
    _pushNotificationService->RegisterCustomId(
        std::make_shared<Platform::Args>(std::vector<Platform::Value>{Platform::Value(user)}));
    auto data = std::make_shared<Authentication::UserDataDTO>();
    // A user whose info is not there yet still leads to a tag call, with the UserName that a new
    // DTO starts with.
    if (user->UserInfo && user->UserInfo->Value()) {
        data->UserName = user->UserInfo->Value()->UserName;
    }
    _pushNotificationService->AddUserNameTag(
        std::make_shared<Platform::Args>(std::vector<Platform::Value>{Platform::Value(data)}));
    UploadPushId(*user->UserId, subscriptionId);
}

// Puts the user id into the configured endpoint and sends the subscription id as a JSON body. The
// request is started without waiting and sets no callback on its DTO, so this manager does not
// learn whether it succeeded.
void NotificationManager::UploadPushId(const std::string& userId, const std::string& subscriptionId) {
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Url = Network::FormatEndpoint(_pushNotificationSettings->PostOneSignalIDEndpoint, {userId});
    dto->UploadHandler = Utils::JsonConvertCustom::SerializeObject(OnesignalUpdateUserId{subscriptionId},
                                                                   Platform::Formatting::Indented)
                             .value_or(std::string());
    Network::Networking::Instance().PutWithURLAsync(std::move(dto));
}

void NotificationManager::OnUserLoginSuccess(const Platform::ArgsPtr& args) {
    if (_pushNotificationService) {
        _pushNotificationService->RegisterCustomId(args);
    }
    // Takes up an id that arrived before the login. If Request_LoggedUser still yields no user id
    // at this moment, OnSubscription parks the id again and the next login makes another attempt.
    if (_pendingSubscriptionId) {
        // A copy: the upload clears what it was handed.
        const std::string subscriptionId = *_pendingSubscriptionId;
        OnSubscription(subscriptionId);
    }
}

void NotificationManager::OnChangeUserData(const Platform::ArgsPtr& args) {
    // While there is no push service, the event is dropped and not kept for later.
    if (_pushNotificationService) {
        _pushNotificationService->AddUserNameTag(args);
    }
}

void NotificationManager::OnLevelCompleted(const Platform::ArgsPtr& args) {
    if (_pushNotificationService) {
        _pushNotificationService->AddUserLevelTag(args);
    }
}

// [SECTION] Local notifications
// ------------------------------------------------------------------------------

void NotificationManager::OnCreateLocalNotification(const Platform::ArgsPtr& args) {
    // The service receives the args unopened, so reading them is left to it.
    if (_localNotificationService) {
        _localNotificationService->ScheduleCustomNotification(args);
    }
}

void NotificationManager::OnRemoveLocalNotification(const Platform::ArgsPtr& args) {
    if (_localNotificationService) {
        _localNotificationService->RemoveCustomNotification(args);
    }
}

void NotificationManager::OnApplicationFocus(const Platform::ArgsPtr& args) {
    // An error from reading the argument or from the service is logged here and does not travel on
    // into the bus that delivers the event.
    try {
        const bool focus = Extensions::GetNextArgAndDispose<bool>(args);
        if (_localNotificationService) {
            _localNotificationService->OnApplicationFocusChanged(focus);
        }
    } catch (const std::exception& e) {
        CustomLogger::LogException(this, e);
    }
}

} // namespace VIDazedize::Managers::Notification
