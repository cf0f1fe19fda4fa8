/*
 * Turns server-supplied texts into scheduled Android notifications and reports to analytics the
 * ones the player opens. RemoveLocalScheduledNotifications has to run first, since it starts the
 * fetch that fills _localNotificationSettings, and Schedule drops requests until those texts are
 * there. Schedule puts a fresh GUID into the intent data, and ReportOpened reads it back when the
 * notification is opened, so both analytics events carry the same ID. Opened intents come in
 * through Start at launch and OnApplicationFocusChanged later, and both pass through HandleOpened,
 * which filters repeats. _life ends the fetch and keeps late results out.
 */
#include "Core/Managers/Notification/NotificationService/LocalNotificationsService.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Networking/APICallDto.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"

#include <fmt/format.h>

#include <utility>

namespace VIDazedize::Managers::Notification {

using Analytics::PropertyLogList;
using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;

// Static, so a service created later in the same process does not report an intent that an earlier
// one has already handled.
int LocalNotificationsService::_lastNotificationD = -1;

namespace {

void Breadcrumb(std::string text) {
    EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::move(text));
}

// The Id must equal the channel passed to SendNotification in Schedule. Private visibility lets
// Android hide the content on a secure lock screen. Once a channel exists on a device, Android
// does not let the app raise its importance, so a change here may not reach existing installs
// under the same ChannelId.
Platform::LocalNotificationChannel DefaultChannel() {
    Platform::LocalNotificationChannel channel;
    channel.Id = LocalNotificationsService::ChannelId;
    channel.Name = "Default Channel";
    channel.Description = "Generic notifications";
    channel.Importance = Platform::LocalNotificationImportance::High;
    channel.Visibility = Platform::LockScreenVisibility::Private;
    return channel;
}

} // namespace

LocalNotificationsService::LocalNotificationsService(
    std::shared_ptr<Settings::LocalNotificationsSettingsBase> settings)
    : _settings(std::move(settings)) {}

LocalNotificationsService::~LocalNotificationsService() {
    _life.Cancel();
}

// Kept out of the constructor because HandleOpened calls weak_from_this, which is empty until a
// shared_ptr owns the object. ReportOpened would then find the pointer expired and send nothing.
void LocalNotificationsService::Start() {
    try {
        if (auto intent = Platform::LocalNotifications::Current()->GetLastNotificationIntent()) {
            CustomLogger::Log(this, "Notification Opened: " + std::to_string(intent->Id));
            HandleOpened(*intent, true);
        }
    } catch (const std::exception& e) {
        CustomLogger::LogError(this,
                               "Checking the launch notification failed: " + Platform::DescribeException(e));
    }
}

void LocalNotificationsService::ResetLastOpenedForTests() {
    _lastNotificationD = -1;
}

std::string LocalNotificationsService::LocalNotificationCompleteEndpoint() const {
    return Network::FormatEndpoint(_settings->GetLocalNotificationsEndpoint, {"Android"});
}

void LocalNotificationsService::AssignEventListeners(OpenedCallback opened, PermissionCallback permission,
                                                     SubscriptionCallback /*subscription*/) {
    _onNotificationOpened = std::move(opened);
    _onIOSPermissionResponse = std::move(permission);
}

// Cancelling _life also stops the texts from changing: a ReadTexts still under way drops its
// result, and nothing here renews the source afterwards.
void LocalNotificationsService::RemoveEventListeners() {
    _onNotificationOpened = nullptr;
    _onIOSPermissionResponse = nullptr;
    _life.Cancel();
}

void LocalNotificationsService::RemoveLocalScheduledNotifications() {
    Platform::LocalNotifications::Current()->CancelAllScheduledNotifications();
    // The remembered ids were just cancelled, so they must go too, or a later Schedule would
    // cancel by a stale id. The texts already loaded stay in use until the new ones arrive.
    _scheduledIds.clear();
    FetchTexts();
}

void LocalNotificationsService::FetchTexts() {
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Type = Network::WebRequestType::GET;
    dto->Url = LocalNotificationCompleteEndpoint();
    dto->OwnerToken = _life.Token();
    // Holds only a weak pointer, so a pending request does not keep the service alive.
    dto->OnSuccess = [weak = weak_from_this()](const Network::ApiSuccessResult& result) {
        try {
            ReadTexts(weak, result.Message).Forget();
        } catch (const std::exception& e) {
            CustomLogger::LogError(typeid(LocalNotificationsService),
                                   fmt::format("OnLocalNotificationsReceived exception: {0}", e.what()));
        }
    };
    Network::Networking::Instance().SendWebRequest(std::move(dto));
}

std::optional<std::vector<LocalNotificationSetting>>
LocalNotificationsService::ParseTexts(const std::string& body) {
    try {
        return Utils::JsonConvertCustom::DeserializeObject<
            std::optional<std::vector<LocalNotificationSetting>>>(body);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Static, with its parameters taken by value: the coroutine frame owns them, so they outlive the
// caller while the parse is suspended.
Platform::Task<> LocalNotificationsService::ReadTexts(std::weak_ptr<LocalNotificationsService> weakSelf,
                                                      std::string body) {
    auto read =
        Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<std::vector<LocalNotificationSetting>>(
            std::move(body));
    auto result = co_await read;
    auto self = weakSelf.lock();
    // Checked after the await because the service may have been destroyed or its listeners removed
    // meanwhile. A failed parse also ends here, which keeps the earlier texts instead of clearing
    // them.
    if (!self || self->_life.IsCancellationRequested() || !result.first) {
        co_return;
    }
    self->_localNotificationSettings = std::move(result.second);
}

// The pointer refers into _localNotificationSettings and dangles once ReadTexts replaces the list,
// so callers copy what they need and do not store it.
const LocalNotificationSetting* LocalNotificationsService::FindSetting(const std::string& name) const {
    if (!_localNotificationSettings) {
        return nullptr;
    }
    for (const auto& setting : *_localNotificationSettings) {
        if (setting.Name == name) {
            return &setting;
        }
    }
    return nullptr;
}

std::string LocalNotificationsService::FormatText(const std::string& text, const std::string& argument) {
    if (argument.empty()) {
        return text;
    }
    // Literal: a text from the server is never a format string.
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find("{0}", start);
        if (at == std::string::npos) {
            out.append(text, start, std::string::npos);
            return out;
        }
        out.append(text, start, at - start);
        out += argument;
        // Continues after the placeholder in the source text, so a "{0}" inside the argument is
        // not expanded again. With "Hi {0}!" and "Ann", at is 3, "Hi " and "Ann" are appended,
        // start becomes 6, and the last pass adds "!".
        start = at + 3;
    }
}

void LocalNotificationsService::ScheduleCustomNotification(const Platform::ArgsPtr& args) {
    try {
        // The arguments are consumed in order, so the sender must pass the name, the fire time and
        // then the text argument. A failed read is logged and schedules nothing.
        const auto name = Extensions::GetNextArg<std::string>(args);
        const auto fireTime = Extensions::GetNextArg<Platform::DateTime>(args);
        const auto argument = Extensions::GetNextArgAndDispose<std::string>(args);
        Schedule(name, fireTime, argument);
    } catch (const std::exception& e) {
        CustomLogger::LogException(this, e);
    }
}

void LocalNotificationsService::Schedule(const std::string& name, Platform::DateTime fireTime,
                                         const std::string& argument) {
    if (!_localNotificationSettings) {
        CustomLogger::LogError(this, "_localNotificationSettings is null");
        return;
    }
    const auto* setting = FindSetting(name);
    if (!setting) {
        CustomLogger::LogError(this, "notificationSettings is null");
        return;
    }
    Platform::LocalNotificationRequest request;
    request.Title = setting->Title;
    request.Text = setting->Text;
    if (!argument.empty()) {
        if (request.Title.find("{0}") != std::string::npos) {
            request.Title = FormatText(request.Title, argument);
        }
        if (request.Text.find("{0}") != std::string::npos) {
            request.Text = FormatText(request.Text, argument);
        }
    }
    request.FireTime = fireTime;
    auto& notifications = *Platform::LocalNotifications::Current();
    // Read only for the breadcrumb below; a denied permission does not stop the scheduling.
    const auto permission = notifications.UserPermissionToPost();
    // Must come before SendNotification, since Android does not show a notification whose channel
    // does not exist.
    notifications.RegisterNotificationChannel(DefaultChannel());
    const std::string guid = Platform::Guid::NewGuid().ToString();
    std::map<std::string, std::string> intentData{{"ID", guid}};
    // If this fails the notification is still scheduled, but without the GUID, so its opened event
    // will have an empty ID.
    if (auto text = Utils::JsonConvertCustom::SerializeObject(intentData)) {
        request.IntentData = *text;
    } else {
        CustomLogger::LogError(this, "ScheduleCustomNotification intentData serialization exception: {0}");
    }
    // The league removes and then creates its reminders: one per name stays scheduled.
    if (const auto earlier = _scheduledIds.find(name); earlier != _scheduledIds.end()) {
        notifications.CancelScheduledNotification(earlier->second);
        // Erased before sending, so that if SendNotification throws, the map does not keep an id
        // that is already cancelled.
        _scheduledIds.erase(earlier);
    }
    const int id = notifications.SendNotification(request, ChannelId);
    _scheduledIds[name] = id;
    EventManager::Instance().Trigger(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(CoreAnalyticEvents::Notifications::ScheduleLocalNotification),
        PropertyLogList{{"notificationName", name}, {"formatString", argument}, {"ID", guid}});
    Breadcrumb(fmt::format("ScheduleCustomNotification {0}. Response {1}. permission status {2}", name, id,
                           Platform::NotificationPermissionStatusName(permission)));
}

void LocalNotificationsService::RemoveCustomNotification(const Platform::ArgsPtr& args) {
    try {
        const auto name = Extensions::GetNextArgAndDispose<std::string>(args);
        FindSetting(name);
        // A name without an entry is ignored. That includes one scheduled in an earlier run, since
        // the ids live only in memory.
        if (const auto scheduled = _scheduledIds.find(name); scheduled != _scheduledIds.end()) {
            Platform::LocalNotifications::Current()->CancelScheduledNotification(scheduled->second);
            _scheduledIds.erase(scheduled);
        }
    } catch (const std::exception& e) {
        CustomLogger::LogException(this, e);
    }
}

void LocalNotificationsService::OnApplicationFocusChanged(bool hasFocus) {
    if (!hasFocus) {
        return;
    }
    try {
        if (auto intent = Platform::LocalNotifications::Current()->GetLastNotificationIntent()) {
            CustomLogger::Log(this, "Notification Opened from Background: " + std::to_string(intent->Id));
            HandleOpened(*intent, false);
        }
    } catch (const std::exception& e) {
        CustomLogger::LogException(this, e);
    }
}

void LocalNotificationsService::HandleOpened(const Platform::LocalNotificationIntent& intent, bool launched) {
    // The same intent can be seen by both checks. If the launch intent has Id 5, Start reports it
    // as launched; a focus change that still finds 5 stops here, while a 6 is reported as opened
    // from the background.
    if (intent.Id == _lastNotificationD) {
        return;
    }
    // Set before the report starts, because ReportOpened can suspend and another focus change in
    // between would report the intent twice.
    _lastNotificationD = intent.Id;
    ReportOpened(weak_from_this(), intent, launched).Forget();
}

// Takes the intent by value because the callers' copy is a local that is gone by the time the
// parse resumes.
Platform::Task<> LocalNotificationsService::ReportOpened(std::weak_ptr<LocalNotificationsService> weakSelf,
                                                         Platform::LocalNotificationIntent intent,
                                                         bool launched) {
    auto notification = std::make_shared<Notification>();
    notification->Payload.Title = intent.Title;
    notification->Payload.Body = intent.Text;
    if (!intent.IntentData.empty()) {
        auto read = Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<
            std::map<std::string, Platform::Value>>(intent.IntentData);
        auto result = co_await read;
        if (result.first) {
            notification->Payload.AdditionalData = std::move(result.second);
            const auto id = notification->Payload.AdditionalData->find("ID");
            std::string text;
            // Only an "ID" that reads as a string is taken; otherwise Payload.ID stays empty and
            // the event is still sent.
            if (id != notification->Payload.AdditionalData->end() && id->second.TryGet(text)) {
                notification->Payload.ID = text;
            }
        } else {
            // Unreadable data does not end the report, as the opening itself still counts.
            CustomLogger::LogError(typeid(LocalNotificationsService),
                                   "The notification's intent data is not a JSON object.");
        }
    }
    // The service may have gone during the parse, and then neither the event nor the breadcrumb is
    // sent.
    if (weakSelf.expired()) {
        co_return;
    }
    EventManager::Instance().Trigger(
        CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(CoreAnalyticEvents::Notifications::OpenedLocalNotification),
        PropertyLogList{{"ID", notification->Payload.ID}, {"FromAppClosed", launched}});
    // The id, not the title: a notification's texts stay out of the logs.
    Breadcrumb("HandleAndroidNotificationOpened " + std::to_string(intent.Id) + ".");
}

} // namespace VIDazedize::Managers::Notification
