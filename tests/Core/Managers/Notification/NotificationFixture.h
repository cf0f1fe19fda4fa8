#pragma once

#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Notification/NotificationManager.h"
#include "Core/Managers/Notification/NotificationService/LocalNotificationsService.h"
#include "Core/Managers/Notification/NotificationService/OneSignalNotificationService.h"
#include "Core/Managers/UserData/AccountFixture.h"
#include "Platform/Backend/NotificationRoutes.h"
#include "Platform/Sdk/LocalNotifications.h"
#include "Platform/Sdk/PushService.h"

#include <memory>
#include <string>
#include <vector>

namespace CoreTests {

using NotificationTestRecord = VIDazedize::Managers::LocalSession::PersistentUserDataDTO;

// The notification manager over the backend stand-in: the push and local-notification stand-ins of the
// test, both settings categories on the stand-in, the saved record and the current level answered over
// the bus, and every analytics event and trigger of interest recorded.
class NotificationFixture : public AccountFixture {
protected:
    using NotificationManager = VIDazedize::Managers::Notification::NotificationManager;

    void SetUp() override {
        AccountFixture::SetUp();
        // This state and the list of opened notifications belong to the classes, not to a manager,
        // so they would carry over from one test to the next in the same process.
        VIDazedize::Managers::Notification::LocalNotificationsService::ResetLastOpenedForTests();
        VIDazedize::Managers::Notification::OneSignalNotificationService::OpenedNotifications().clear();
        push = std::make_shared<Platform::LocalPushService>();
        Platform::PushService::SetCurrent(push);
        local = std::make_shared<Platform::DesktopLocalNotifications>(false);
        Platform::LocalNotifications::SetCurrent(local);
        localSettings = std::make_shared<VIDazedize::Settings::LocalNotificationsSettingsBase>();
        // The {0} stays in the address here and is filled in when a request is made.
        localSettings->GetLocalNotificationsEndpoint = server.BaseUrl() + "/dev/LocalNotificationSetting/{0}";
        pushSettings = std::make_shared<VIDazedize::Settings::PushNotificationsSettingsBase>();
        pushSettings->PostOneSignalIDEndpoint = server.BaseUrl() + "/dev/onesignalid?userId={0}";
        record = std::make_shared<NotificationTestRecord>();
        record->SessionCount = 1;
        using Events = VIDazedize::Events::CoreEvents;
        // The handlers capture the fixture and read the member at each request. A test can
        // therefore swap or null the settings, or change the level, without registering anything
        // again.
        Answer(Events::VIDazedizeAppSettings::Request_GetLocalNotificationsSettings,
               [this] { return Platform::Value(localSettings); });
        Answer(Events::VIDazedizeAppSettings::Request_GetPushNotificationsSettings,
               [this] { return Platform::Value(pushSettings); });
        Answer(Events::PersistentUserData::Request_GetPUDObject, [this] { return Platform::Value(record); });
        Answer(VIDazedize::Managers::Notification::OneSignalNotificationService::IsReplayModeActiveRequest,
               [this] { return Platform::Value(replay); });
        Answer(Events::Game::Request_CurrentGameLevel, [this] { return Platform::Value(level); });
        Count(Events::PersistentUserData::Trigger_SavePUDObject, saves);
        // Keeps the first argument alone, the event's name. An event without arguments, or whose
        // first one is not a string, is left out.
        Bus().AddEventListener(
            Events::Analytics::Trigger_AnalyticEvent,
            VIDazedize::Managers::EventListener(this, "analytics", [this](const Platform::ArgsPtr& args) {
                std::string name;
                if (args && args->Length() > 0 && args->Items().front().TryGet(name)) {
                    analytics.push_back(name);
                }
            }));
        // Answers are kept in order, so comparing the whole list also proves that no second answer
        // came.
        Bus().AddEventListener(
            Events::Notification::Trigger_NativePushNotificationsPermissionReceived,
            VIDazedize::Managers::EventListener(this, "permission", [this](const Platform::ArgsPtr& args) {
                bool granted = false;
                if (args && args->Length() > 0 && args->Items().front().TryGet(granted)) {
                    permissionAnswers.push_back(granted);
                }
            }));
    }

    void TearDown() override {
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        push->Drain();
        Platform::PushService::ResetForTests();
        Platform::LocalNotifications::ResetForTests();
        AccountFixture::TearDown();
    }

    // A new manager started; with `texts` it waits for the local-notification texts.
    void Start(bool texts = true) {
        // The old manager has to let go of its listeners first, or both would react to the same
        // triggers.
        if (manager) {
            manager->Dispose();
        }
        manager = std::make_shared<NotificationManager>();
        manager->StartInitializing();
        RunFrames(2);
        if (texts) {
            // The service may not exist yet in the first frames, hence the null check. A failed
            // ASSERT leaves Start alone, and the calling test goes on unless it checks for the
            // failure.
            ASSERT_TRUE(
                Pump([this] { return manager->LocalService() && manager->LocalService()->HasTexts(); }));
            Settle();
        }
    }

    // Lets the push SDK's thread and the HTTP layer finish, and their answers reach the main thread.
    void Settle() {
        // One round is not enough when a step sets off the next: a push answer can start an HTTP
        // request whose result is handled in a later frame and may call the push SDK again.
        for (int i = 0; i < 3; ++i) {
            push->Drain();
            ASSERT_TRUE(
                Pump([] { return !VIDazedize::Network::Networking::Instance().HasRequestsInProgress(); }));
            RunFrames(2);
        }
    }

    // Compares whole names, so an event whose name merely begins with the given one is not
    // counted.
    int AnalyticsCount(const std::string& name) const {
        int n = 0;
        for (const auto& a : analytics) {
            n += a == name ? 1 : 0;
        }
        return n;
    }

    Platform::Backend::NotificationRoutes& Notifications() { return server.Notifications(); }

    std::shared_ptr<Platform::LocalPushService> push;
    std::shared_ptr<Platform::DesktopLocalNotifications> local;
    // Null here, or in the push settings below, plays a category that is missing.
    std::shared_ptr<VIDazedize::Settings::LocalNotificationsSettingsBase> localSettings;
    std::shared_ptr<VIDazedize::Settings::PushNotificationsSettingsBase> pushSettings;
    // The manager gets this same object, so its changes to the notification entry show here
    // without a reload.
    std::shared_ptr<NotificationTestRecord> record;
    std::shared_ptr<NotificationManager> manager;
    std::vector<std::string> analytics;
    std::vector<bool> permissionAnswers;
    int level = 1;
    // Counts save triggers, and nothing is written by them here.
    int saves = 0;
    bool replay = false;
};

} // namespace CoreTests
