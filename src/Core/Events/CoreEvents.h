/*
 * Gives compile-time names to the texts by which callers and handlers meet on the event bus. Each
 * constant is an EventKey built from a literal. Code passes it to the EventManager either to
 * trigger, where nothing comes back, or to request, where a typed answer does, as SendUserIdButton
 * does for the debug settings; the constant's prefix, where it has one, tells which is meant.
 * Nothing here runs or registers a handler. The array at the end lists the same constants as plain
 * string views, and the compiler cannot notice a constant left out of it.
 */
#pragma once

#include "Core/Managers/EventManager/EventKey.h"

#include <string_view>

namespace VIDazedize::Events {

// The catalogue of bus keys: every key the framework triggers or requests on the EventManager is declared
// here once, grouped by area in nested holders, so code writes
// CoreEvents::Assets::Request_LoadAssetByKeyCallback and never the text. The texts are fixed, not only the
// names: server data (CRM buttons, push entries) carries them too, and firers and handlers agree on them
// exactly as written, so the irregular ones (a doubled "Trigger_", a stray or dropped letter, a missing kind
// prefix, "Recieved", odd case) must never be "fixed". Keys compare exactly, case included. A constant's name
// differs from its key's last segment on purpose where it does. Keys nothing fires or answers yet are
// declared all the same.
struct CoreEvents {
    // The texts start with "Loading.LoadingManager."; the holder's name is no part of that prefix.
    // To get from a logged key to its constant, search this header for the whole text and read the
    // constant above it.
    struct Bootstrap {
        static constexpr VIDazedize::Managers::EventKey Trigger_LoadingBarCompleted =
            "Loading.LoadingManager.Trigger_LoadingBarCompleted";
        static constexpr VIDazedize::Managers::EventKey Trigger_LoadingPercentageChanged =
            "Loading.LoadingManager.Trigger_LoadingPercentageChanged";
        static constexpr VIDazedize::Managers::EventKey Trigger_SplashScreenFinishedShowing =
            "Loading.LoadingManager.Trigger_SplashScreenFinishedShowing";
        static constexpr VIDazedize::Managers::EventKey Trigger_BootstrapComplete =
            "Loading.LoadingManager.Trigger_BootstrapComplete";
    };

    // Two segments, area and action, where Bootstrap has three. Over the catalogue the number runs
    // from one ("Request_ScoreForLevel") to four
    // ("CRM.CRMManager.ChainOffers.Trigger_CollectChainOffer"), so code that splits a key at its
    // dots cannot expect the action at a fixed place; it is the last segment.
    struct ABTest {
        static constexpr VIDazedize::Managers::EventKey Request_FindABValue = "ABTest.Request_FindABValue";
    };

    // These texts also start with "Loading.", followed by "Analytics." A filter on "Loading."
    // alone therefore mixes them with the Bootstrap keys and with two of the banner keys in
    // Advertisements.
    struct Analytics {
        // A listener on this key has to read the first argument to tell one analytics event from
        // another, since the key is the same for them. The argument, say
        // CoreAnalyticEvents::League::LeagueJoined, is not itself a key. Take care with name
        // completion: Trigger_RireAnalyticEvent below is another key, and handlers of this one do
        // not hear it.
        static constexpr VIDazedize::Managers::EventKey Trigger_AnalyticEvent =
            "Loading.Analytics.Trigger_AnalyticEvent";
        // Kept with the analytics keys in both name and text. The ABTest holder has just the
        // request for a value, so the two sides of the subject are in different holders.
        static constexpr VIDazedize::Managers::EventKey Trigger_SetABTestData =
            "Loading.Analytics.Trigger_SetABTestData";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_RireAnalyticEvent =
            "Loading.Analytics.Trigger_RireAnalyticEvent";
    };

    // Requests without exception: this holder has nothing to trigger. The asker names the type it
    // expects, as in Request<std::shared_ptr<Settings::DebugSettingsBase>>, and the key does not
    // carry that type, so the compiler cannot tell whether the type fits the key. All the texts
    // but one start with "VIDazedizeAppSettings.VIDazedizeAppSettingsManager."
    struct VIDazedizeAppSettings {
        static constexpr VIDazedize::Managers::EventKey Request_GetAllSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetAllSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetLevelDataSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetLevelDataSettings";
        // The text is "Request_GetVersioControlSettings", without the n of Version, while the
        // constant has it. Server data or a test that writes the key out by hand must leave the n
        // out too.
        static constexpr VIDazedize::Managers::EventKey Request_GetVersionControlSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetVersioControlSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetPaymentsSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetPaymentsSettings";
        // Ends in SettingsBase, as does Request_GetDeviceRangeSettingsBase at the end of the
        // holder. The ending is in the text too, so "Request_GetLocationSettings" would be a
        // different key that nothing here declares.
        static constexpr VIDazedize::Managers::EventKey Request_GetLocationSettingsBase =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetLocationSettingsBase";
        static constexpr VIDazedize::Managers::EventKey Request_GetAnalyticsSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetAnalyticsSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetCrashMonitoringSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetCrashMonitoringSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetAssetsManagerSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetAssetsManagerSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetRewardsSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetRewardsSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetCurrencySettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetCurrencySettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetMatchmakingSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetMatchmakingSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetURLSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetURLSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetUserDataSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetUserDataSettings";
        // Asks for the settings object of the area. A single value is asked for with another key,
        // ABTest::Request_FindABValue.
        static constexpr VIDazedize::Managers::EventKey Request_GetABSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetABSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetWebSocketSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetWebSocketSettings";
        // Local and push notifications have a settings key each, and the texts differ in that one
        // word. The bus keys of both kinds are together in the Notification holder.
        static constexpr VIDazedize::Managers::EventKey Request_GetLocalNotificationsSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetLocalNotificationsSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetPushNotificationsSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetPushNotificationsSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetAuthenticationSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetAuthenticationSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetPopupsSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetPopupsSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetCustomerSupportSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetCustomerSupportSettings";
        // This key and the two after it end in AppSettings where their neighbours end in Settings;
        // the longer ending is in constant and text alike.
        static constexpr VIDazedize::Managers::EventKey Request_GetGeneralAppSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetGeneralAppSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetPlatformSessionAppSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetPlatformSessionAppSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetFTUEAppSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetFTUEAppSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetInternetConnectionSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetInternetConnectionSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetCRMSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetCRMSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetRateUsSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetRateUsSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetLeaguesSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetLeaguesSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetEventSystemInputSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetEventSystemInputSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetDailyMissionSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetDailyMissionSettings";
        // Differs from its neighbours twice: the first segment is "BingoAppSettings" and the last
        // is "Request_GetBingoAppSettings", where the constant says GameRoom. A filter on the
        // usual prefix misses this key, and a search of the texts for GameRoom finds nothing.
        static constexpr VIDazedize::Managers::EventKey Request_GetGameRoomSettings =
            "BingoAppSettings.VIDazedizeAppSettingsManager.Request_GetBingoAppSettings";
        // SendUserIdButton asks with this key at the moment of sending and keeps no copy, so it
        // works with the settings as they are then. It takes a null answer as a refusal and makes
        // no call, so a handler with no settings to give can answer null there.
        static constexpr VIDazedize::Managers::EventKey Request_GetDebugSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetDebugSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetJourneySettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetJourneySettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetPachinkoSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetPachinkoSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetAdSettings =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetAdSettings";
        static constexpr VIDazedize::Managers::EventKey Request_GetDeviceRangeSettingsBase =
            "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetDeviceRangeSettingsBase";
    };

    // Here the nesting of the structs is mirrored by the texts, "Websocket.Messages." and
    // "Websocket.TopUp.", and a key directly in the holder has two segments.
    struct Websocket {
        struct Messages {
            // Neither the constant nor the text has a kind prefix, so the name does not show
            // whether it is to be triggered or requested. Look at the code that already uses the
            // key before adding a caller or a handler. The key after it has the Request_ prefix.
            static constexpr VIDazedize::Managers::EventKey RefreshCRMContent =
                "Websocket.Messages.RefreshCRMContent";
            static constexpr VIDazedize::Managers::EventKey Request_OnDailyMissionProgressEvent =
                "Websocket.Messages.Request_OnDailyMissionProgressEvent";
        };

        // Trigger_OnTopUpSuccess exists in three holders with three texts:
        // "Websocket.TopUp.OnTopUpSuccess", "DeepLink.DeepLinkManager.Trigger_TopUpSuccess" and
        // "Payments.TopUp.Trigger_OnTopUpSuccess". The bus sees no link between them, so a handler
        // on one is deaf to the others. The one in Payments is the one not marked as idle.
        struct TopUp {
            // declared; nothing fires or answers these
            static constexpr VIDazedize::Managers::EventKey Trigger_OnTopUpSuccess =
                "Websocket.TopUp.OnTopUpSuccess";
            // The text is "Websocket.TopUp.OnTopUpFailed", without the constant's Trigger_, just
            // like the success key before it.
            static constexpr VIDazedize::Managers::EventKey Trigger_OnTopUpFailed =
                "Websocket.TopUp.OnTopUpFailed";
        };

        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Request_PendingXPGainedInfo =
            "Websocket.Request_PendingXPGainedInfo";
    };

    // These are questions put to the bus. The records about the same subject are in
    // CoreAnalyticEvents::GDPR, whose texts have GDPR as their area, while here the area is
    // "Privacy." and GDPR is part of the action.
    struct Privacy {
        static constexpr VIDazedize::Managers::EventKey Request_GDPRConsentStatus =
            "Privacy.Request_GDPRConsentStatus";
        static constexpr VIDazedize::Managers::EventKey Request_GDPRTimeTaken =
            "Privacy.Request_GDPRTimeTaken";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Request_AuthorizationTrackingStatus =
            "Privacy.Request_AuthorizationTrackingStatus";
    };

    // The texts start with "AssetManager.", in the singular, and have no further segment before
    // the action. Loading takes four keys, for a plain or a sprite asset and by callback or async.
    // The word Async in a text does not tell the two styles apart, so choose by the constant's
    // name.
    struct Assets {
        // Loading is a request and brings an answer; releasing is a trigger and brings none, so
        // the caller cannot learn from this key how the release went.
        static constexpr VIDazedize::Managers::EventKey Trigger_ReleaseAsset =
            "AssetManager.Trigger_ReleaseAsset";
        // This is the callback form although its text says Async: "Request_LoadAssetAsyncByKey".
        // The async form below is "Request_LoadAssetByKeyAsync". Both hold the same words in a
        // different order, which is easily overlooked in a log.
        static constexpr VIDazedize::Managers::EventKey Request_LoadAssetByKeyCallback =
            "AssetManager.Request_LoadAssetAsyncByKey";
        static constexpr VIDazedize::Managers::EventKey Request_LoadAssetByKeyAsync =
            "AssetManager.Request_LoadAssetByKeyAsync";
        // Follows the plain asset's pattern: the callback form has Async in the middle of its
        // text, "Request_LoadSpriteAssetAsyncByKey".
        static constexpr VIDazedize::Managers::EventKey Request_LoadSpriteAssetByKeyCallback =
            "AssetManager.Request_LoadSpriteAssetAsyncByKey";
        // Leaves that pattern: the text has Await in front, "Request_AwaitLoadSpriteAssetByKey",
        // and no Async. Putting Sprite into the plain asset's text gives
        // "Request_LoadSpriteAssetByKeyAsync", which is this constant's name but not a key.
        static constexpr VIDazedize::Managers::EventKey Request_LoadSpriteAssetByKeyAsync =
            "AssetManager.Request_AwaitLoadSpriteAssetByKey";
        static constexpr VIDazedize::Managers::EventKey Request_IsAssetAvailable =
            "AssetManager.Request_IsAssetAvailable";
        // The names go in pairs from here on: a Trigger_On...Changed and a Request_Get... for the
        // same value, five pairs in all. The trigger reaches those who listen when the value
        // changes; code that starts later can ask for the value instead of waiting for the next
        // change.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnDownloadProgressPercentageChanged =
            "AssetManager.Trigger_OnDownloadProgressPercentageChanged";
        static constexpr VIDazedize::Managers::EventKey Request_GetDownloadProgressPercentage =
            "AssetManager.Request_GetDownloadProgressPercentage";
        // The text is shorter than the constant, "Trigger_OnAssetsDownloadedChanged". Its partner,
        // "Request_GetAssetsFinishedDownloading", and the delayed variant keep the long wording,
        // so a search of logged keys for "FinishedDownloading" finds those and not this one.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnAssetsFinishedDownloadingChanged =
            "AssetManager.Trigger_OnAssetsDownloadedChanged";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnDelayedAssetsFinishedDownloadingChanged =
            "AssetManager.Trigger_OnDelayedAssetsFinishedDownloadingChanged";
        static constexpr VIDazedize::Managers::EventKey Request_GetAssetsFinishedDownloading =
            "AssetManager.Request_GetAssetsFinishedDownloading";
        static constexpr VIDazedize::Managers::EventKey Request_GetDelayedAssetsFinishedDownloading =
            "AssetManager.Request_GetDelayedAssetsFinishedDownloading";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnAssetsFinishedPreloadingChanged =
            "AssetManager.Trigger_OnAssetsFinishedPreloadingChanged";
        // Finished downloading, finished preloading and service status are three separate notices.
        // A listener that needs more than one of these states has to add itself to each key.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnAssetsServiceStatusChanged =
            "AssetManager.Trigger_OnAssetsServiceStatusChanged";
        static constexpr VIDazedize::Managers::EventKey Request_GetAssetsFinishedPreloading =
            "AssetManager.Request_GetAssetsFinishedPreloading";
        static constexpr VIDazedize::Managers::EventKey Request_GetAssetsServiceStatus =
            "AssetManager.Request_GetAssetsServiceStatus";
    };

    // Two keys have DeviceRange in their name: this one, and
    // VIDazedizeAppSettings::Request_GetDeviceRangeSettingsBase, which asks for the settings.
    struct DeviceRange {
        static constexpr VIDazedize::Managers::EventKey Request_GetDeviceRange =
            "DeviceRange.DeviceRangeManager.Request_GetDeviceRange";
    };

    // The connectivity status can be asked for and listened to. The ping key is a trigger, so
    // whoever fires it gets no result from the call itself and has to turn to the status keys.
    struct Networking {
        static constexpr VIDazedize::Managers::EventKey Request_GetInternetConnectivityStatus =
            "Networking.Request_GetInternetConnectivityStatus";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnInternetConnectivityStatusChanged =
            "Networking.Trigger_OnInternetConnectivityStatusChanged";
        static constexpr VIDazedize::Managers::EventKey Trigger_PingInternetConnectivityEndpoint =
            "Networking.Trigger_PingInternetConnectivityEndpoint";
        // Asks for the type of connection; whether there is one at all is the business of
        // Request_GetInternetConnectivityStatus. No changed key for the type is declared here, so
        // code that depends on it has to ask again.
        static constexpr VIDazedize::Managers::EventKey Request_GetInternetConnectionType =
            "Networking.Request_GetInternetConnectionType";
        static constexpr VIDazedize::Managers::EventKey Trigger_IgnoreUrlWhenSendingFailedAnalytics =
            "Networking.Trigger_IgnoreUrlWhenSendingFailedAnalytics";
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowApiErrorPopupRetryButton =
            "Networking.Trigger_ShowApiErrorPopupRetryButton";
        static constexpr VIDazedize::Managers::EventKey Trigger_ApiRetry = "Networking.Trigger_ApiRetry";
        // Name and text say different things: the text is
        // "Networking.Trigger_SetRequiresBackendConnection". Read the handler for the sense of its
        // argument before firing the key, because the two wordings could be taken in opposite
        // ways.
        static constexpr VIDazedize::Managers::EventKey Trigger_SetIfNetworkMessagesAreAllowed =
            "Networking.Trigger_SetRequiresBackendConnection";
    };

    // The text has the area "User.", and no other key of the catalogue has that as its first
    // segment. Filtering logged keys by "Crash" does not find it.
    struct Crash {
        static constexpr VIDazedize::Managers::EventKey Trigger_SendLogMessage =
            "User.Trigger_SendLogMessage";
    };

    // Two families share this holder: "Authentication.AuthenticationManager." for signing in and
    // out and the logged user, and "Authentication.User." for user info, session and FTUE. The
    // constants do not show the split, so a filter on one of the prefixes covers just a part of
    // the holder.
    struct Authentication {
        // Each way of logging in has a trigger of its own, and a trigger gives nothing back. Code
        // that has to go on after a login listens for Trigger_OnUserLoginSuccess, and adds that
        // listener before it fires, or a quick success would pass unheard.
        static constexpr VIDazedize::Managers::EventKey Trigger_LoginAsGuest =
            "Authentication.AuthenticationManager.Trigger_LoginAsGuest";
        static constexpr VIDazedize::Managers::EventKey Trigger_SignOut =
            "Authentication.AuthenticationManager.Trigger_SignOut";
        static constexpr VIDazedize::Managers::EventKey Trigger_LoginWithFacebook =
            "Authentication.AuthenticationManager.Trigger_LoginWithFacebook";
        static constexpr VIDazedize::Managers::EventKey Trigger_LoginWithCredentials =
            "Authentication.AuthenticationManager.Trigger_LoginWithCredentials";
        static constexpr VIDazedize::Managers::EventKey Trigger_LoginWithRememberMe =
            "Authentication.AuthenticationManager.Trigger_LoginWithRememberMe";
        static constexpr VIDazedize::Managers::EventKey Trigger_SignupAccount =
            "Authentication.AuthenticationManager.Trigger_SignupAccount";
        static constexpr VIDazedize::Managers::EventKey Trigger_RememberMeUpdate =
            "Authentication.AuthenticationManager.Trigger_RememberMeUpdate";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnUserLoginSuccess =
            "Authentication.AuthenticationManager.Trigger_OnUserLoginSuccess";
        // This text is the beginning of the next one, "Request_LoggedUserID". Keys match as a
        // whole, so a request for one does not reach the handler of the other, though a text
        // search for the shorter finds both.
        static constexpr VIDazedize::Managers::EventKey Request_LoggedUser =
            "Authentication.AuthenticationManager.Request_LoggedUser";
        static constexpr VIDazedize::Managers::EventKey Request_LoggedUserID =
            "Authentication.AuthenticationManager.Request_LoggedUserID";
        // The notice that goes with Request_GetUserInfo: one reports a change, the other gives the
        // present value. From here up to the FTUE key the second segment is "User".
        static constexpr VIDazedize::Managers::EventKey Trigger_OnUserInfoUpdated =
            "Authentication.User.Trigger_OnUserInfoUpdated";
        static constexpr VIDazedize::Managers::EventKey Request_GetUserInfo =
            "Authentication.User.Request_GetUserInfo";
        // There is a second key for a session id, Session::Request_GetCurrentSessionID with the
        // text "Gameplay.Request_GetCurrentSessionID". They are separate questions with separate
        // handlers, and nothing here promises equal answers.
        static constexpr VIDazedize::Managers::EventKey Request_GetSessionId =
            "Authentication.User.Request_GetSessionId";
        static constexpr VIDazedize::Managers::EventKey Request_GetIsFirstSession =
            "Authentication.User.Request_GetIsFirstSession";
        // The text is "Request_GetFTUEState", the constant speaks of a start count. From the text
        // alone one would expect a state; take the answer's type from an existing call, because
        // the request names it there.
        static constexpr VIDazedize::Managers::EventKey Request_GetFTUEStartCount =
            "Authentication.User.Request_GetFTUEState";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_OnRequestError =
            "Authentication.AuthenticationManager.Trigger_OnRequestError";
    };

    // The area is spread out: the settings are asked for with
    // VIDazedizeAppSettings::Request_GetCustomerSupportSettings, and the record that a ticket was
    // sent is in CoreAnalyticEvents::Profile.
    struct CustomerSupport {
        static constexpr VIDazedize::Managers::EventKey Trigger_SendSupportTicket =
            "CustomerSupport.CustomerSupportManager.Trigger_SendSupportTicket";
    };

    // An update is a trigger whose outcome comes back on one of two other keys, success or failed.
    // Code that has to know the outcome listens to both, and does so before it fires the update.
    struct UserData {
        // The text is "Trigger_ChangeUserData", while both outcome keys have UpdateUserData in
        // theirs. In a log of keys a search for "UpdateUserData" thus shows the outcomes without
        // the trigger that led to them.
        static constexpr VIDazedize::Managers::EventKey Trigger_UpdateUserData =
            "UserData.UserDataManager.Trigger_ChangeUserData";
        // Counted among the user data keys in holder and text, so it is not found with the UI or
        // Gameplay keys.
        static constexpr VIDazedize::Managers::EventKey Trigger_PlayNowClicked =
            "UserData.UserDataManager.Trigger_PlayNowClicked";
        static constexpr VIDazedize::Managers::EventKey Trigger_UpdateUserInfoLevel =
            "UserData.UserDataManager.Trigger_UpdateUserInfoLevel";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnUpdateUserDataSuccess =
            "UserData.UserDataManager.Trigger_OnUpdateUserDataSuccess";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnUpdateUserDataFailed =
            "UserData.UserDataManager.Trigger_OnUpdateUserDataFailed";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_UserXPLevelUpdated =
            "UserData.UserDataManager.Trigger_UserXPLevelUpdated";
        static constexpr VIDazedize::Managers::EventKey Trigger_RegisterUser =
            "UserData.UserDataManager.Trigger_RegisterUser";
    };

    // Singular here and in the texts, "Notification.NotificationManager."; the analytics catalogue
    // calls its holder Notifications.
    struct Notification {
        // The text, "Trigger_AllowPopupPushNotifications", forms a pair with the cancel key that
        // follows. The constant instead resembles Request_ShowNotificationAgreementPopup further
        // down, which is another key with a text equal to its name. Choose by whether an answer is
        // needed: this one gives none.
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowNotificationAgreementPopup =
            "Notification.NotificationManager.Trigger_AllowPopupPushNotifications";
        static constexpr VIDazedize::Managers::EventKey Trigger_CancelPopupPushNotifications =
            "Notification.NotificationManager.Trigger_CancelPopupPushNotifications";
        static constexpr VIDazedize::Managers::EventKey Trigger_NativePushNotificationsPermissionReceived =
            "Notification.NotificationManager.Trigger_NativePushNotificationsPermissionReceived";
        // Granted and denied are two keys, not one key with a flag. Code that waits for the
        // player's decision on iOS listens to both; with the first alone it would never hear of a
        // refusal.
        static constexpr VIDazedize::Managers::EventKey Trigger_IOSPermissionGranted =
            "Notification.NotificationManager.Trigger_IOSPermissionGranted";
        static constexpr VIDazedize::Managers::EventKey Trigger_IOSPermissionDenied =
            "Notification.NotificationManager.Trigger_IOSPermissionDenied";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnNotificationOpened =
            "Notification.NotificationManager.Trigger_OnNotificationOpened";
        // Creating and removing a local notification are triggers, so neither tells the caller
        // whether it worked.
        static constexpr VIDazedize::Managers::EventKey Trigger_CreateLocalNotification =
            "Notification.NotificationManager.Trigger_CreateLocalNotification";
        static constexpr VIDazedize::Managers::EventKey Trigger_RemoveLocalNotification =
            "Notification.NotificationManager.Trigger_RemoveLocalNotification";
        static constexpr VIDazedize::Managers::EventKey Request_HasOpenNotifications =
            "Notification.NotificationManager.Request_HasOpenNotifications";
        // One word, Should, tells this from the next key. By their names the first asks whether
        // the popup is due and the second asks for it to be shown. Both are of type EventKey, so
        // taking the wrong one compiles.
        static constexpr VIDazedize::Managers::EventKey Request_ShouldShowNotificationPopup =
            "Notification.NotificationManager.Request_ShouldShowNotificationPopup";
        static constexpr VIDazedize::Managers::EventKey Request_ShowNotificationAgreementPopup =
            "Notification.NotificationManager.Request_ShowNotificationAgreementPopup";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Request_HasRequiredNotifications =
            "Notification.NotificationManager.Request_HasRequiredNotifications";
    };

    // The second segment usually names a manager: ScreensManager, PopupsManager, ToastsManager or
    // UIElementsManager. It is no dependable way to sort the keys, because two focus keys have a
    // manager that does not go with their element and one key has no manager segment at all.
    struct UI {
        // ScreenContext stands in the place where the other keys of the area have a manager:
        // "UI.ScreenContext."
        struct ScreenContext {
            static constexpr VIDazedize::Managers::EventKey Trigger_ScreenContextHasChanged =
                "UI.ScreenContext.Trigger_ScreenContextHasChanged";
            // The text ends in "TRequest_CurrentScreenContextd": a T before the prefix and a d at
            // the end. The constant has the d but not the T. A check that the last segment starts
            // with "Request_" does not recognise this key as a request.
            static constexpr VIDazedize::Managers::EventKey Request_CurrentScreenContextd =
                "UI.ScreenContext.TRequest_CurrentScreenContextd";
        };

        // This text and the next start at "ScreensManager.", without the "UI." of the other keys
        // in this holder. A filter on "UI." catches the push of a popup or a toast,
        // "UI.PopupsManager.Trigger_PushPopup" and "UI.ToastsManager.Trigger_PushToast", but not
        // the push of a screen.
        static constexpr VIDazedize::Managers::EventKey Trigger_PushScreen =
            "ScreensManager.Trigger_PushScreen";
        static constexpr VIDazedize::Managers::EventKey Trigger_ClearCurrentScreenAndPush =
            "ScreensManager.Trigger_ClearCurrentScreenAndPush";
        // Popups have a push and a close key. For screens and toasts this holder has a push but no
        // close, so there is no matching key to look for.
        static constexpr VIDazedize::Managers::EventKey Trigger_PushPopup =
            "UI.PopupsManager.Trigger_PushPopup";
        static constexpr VIDazedize::Managers::EventKey Trigger_ClosePopup =
            "UI.PopupsManager.Trigger_ClosePopup";
        static constexpr VIDazedize::Managers::EventKey Trigger_PushToast =
            "UI.ToastsManager.Trigger_PushToast";
        // Ids and elements have separate keys: this one and Request_GetLastPushedScreen. The
        // shorter text is the beginning of the longer, yet they are two questions, and the type
        // named in the request has to follow the key that was chosen.
        static constexpr VIDazedize::Managers::EventKey Request_GetLastPushedScreenID =
            "UI.ScreensManager.Request_GetLastPushedScreenID";
        static constexpr VIDazedize::Managers::EventKey Request_GetCurrentFocusedScreenID =
            "UI.ScreensManager.Request_GetCurrentFocusedScreenID";
        static constexpr VIDazedize::Managers::EventKey Request_GetLastPushedScreen =
            "UI.ScreensManager.Request_GetLastPushedScreen";
        static constexpr VIDazedize::Managers::EventKey Request_GetLastPushedPopup =
            "UI.PopupsManager.Request_GetLastPushedPopup";
        static constexpr VIDazedize::Managers::EventKey Request_GetLastPushedToast =
            "UI.ToastsManager.Request_GetLastPushedToast";
        // The text has "UI.ScreensManager." although it asks about a toast; the other toast keys
        // have "UI.ToastsManager." Looking for the handler by the manager in the text would lead
        // to the wrong place.
        static constexpr VIDazedize::Managers::EventKey Request_GetCurrentFocusedToastID =
            "UI.ScreensManager.Request_GetCurrentFocusedToastID";
        // The name covers waiting popups as well as a visible one, so a yes does not mean that the
        // popup is on screen now.
        static constexpr VIDazedize::Managers::EventKey Request_IsPopupShowingOrInQueue =
            "UI.PopupsManager.Request_IsPopupShowingOrInQueue";
        static constexpr VIDazedize::Managers::EventKey Trigger_ClearPopupManager =
            "UI.PopupsManager.Trigger_ClearPopupManager";
        // The asking half of a pair; Trigger_OnUIStateChanged below is the notice. Code that needs
        // the state from the start asks once and then listens.
        static constexpr VIDazedize::Managers::EventKey Request_GetUIState =
            "UI.UIElementsManager.Request_GetUIState";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnUIStateChanged =
            "UI.UIElementsManager.Trigger_OnUIStateChanged";
        // Screens and toasts have a key for the time they were last enabled; this holder has none
        // for popups.
        static constexpr VIDazedize::Managers::EventKey Request_GetScreenLastEnabledTime =
            "UI.ScreensManager.Request_GetScreenLastEnabledTime";
        static constexpr VIDazedize::Managers::EventKey Request_GetToastLastEnabledTime =
            "UI.ToastsManager.Request_GetToastLastEnabledTime";
        // This key and the two after it read like commands but have the Request_ prefix, so they
        // are sent as requests and the caller gets an answer. Each covers one kind of element;
        // clearing all three kinds takes three requests.
        static constexpr VIDazedize::Managers::EventKey Request_DestroyInactiveScreens =
            "UI.ScreensManager.Request_DestroyInactiveScreens";
        static constexpr VIDazedize::Managers::EventKey Request_DestroyInactivePopups =
            "UI.PopupsManager.Request_DestroyInactivePopups";
        static constexpr VIDazedize::Managers::EventKey Request_DestroyInactiveToasts =
            "UI.ToastsManager.Request_DestroyInactiveToasts";
        // The texts of this key and the next have no prefix:
        // "UI.UIElementsManager.OnUIElementGainFocus". The focus keys for screens, popups and
        // toasts below do keep "Trigger_" in theirs.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnUIElementGainFocus =
            "UI.UIElementsManager.OnUIElementGainFocus";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnUIElementLostFocus =
            "UI.UIElementsManager.OnUIElementLostFocus";
        // The wording of the focus keys is uneven on purpose of the text: Gain in the present,
        // Lost in the past. Written by analogy, "GainedFocus" or "LoseFocus" gives a key that
        // nothing listens to.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnScreenGainFocus =
            "UI.ScreensManager.Trigger_OnScreenGainFocus";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnScreenLostFocus =
            "UI.ScreensManager.Trigger_OnScreenLostFocus";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnPopupGainFocus =
            "UI.PopupsManager.Trigger_OnPopupGainFocus";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnPopupLostFocus =
            "UI.PopupsManager.Trigger_OnPopupLostFocus";
        // Trigger_OnPopupLostFocus speaks of one popup, this key of all of them. Toasts have the
        // same two levels, screens have the single one alone. Code that waits for a free screen
        // wants this key, as one popup may give way to the next.
        static constexpr VIDazedize::Managers::EventKey Trigger_AllPopupsHaveLostFocus =
            "UI.PopupsManager.Trigger_AllPopupsHaveLostFocus";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnToastGainFocus =
            "UI.ToastsManager.Trigger_OnToastGainFocus";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnToastLostFocus =
            "UI.ToastsManager.Trigger_OnToastLostFocus";
        static constexpr VIDazedize::Managers::EventKey Trigger_AllToastsHaveLostFocus =
            "UI.ToastsManager.Trigger_AllToastsHaveLostFocus";
        static constexpr VIDazedize::Managers::EventKey Trigger_RefreshBlocker =
            "UI.PopupsManager.Trigger_RefreshBlocker";
        // Current and target colour are asked for separately. During a change of colour they may
        // differ, so choose the target for the end state and the current one for what is seen at
        // that moment.
        static constexpr VIDazedize::Managers::EventKey Request_CurrentBlockerColor =
            "UI.PopupsManager.Request_CurrentBlockerColor";
        static constexpr VIDazedize::Managers::EventKey Request_TargetBlockerColor =
            "UI.PopupsManager.Request_TargetBlockerColor";
        static constexpr VIDazedize::Managers::EventKey Request_IsBlockerShowing =
            "UI.PopupsManager.Request_IsBlockerShowing";
        // Stands directly under "UI.", the one key of the holder with no segment between the area
        // and the action.
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowBalanceHeader =
            "UI.Trigger_ShowBalanceHeader";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_PushPopupOnLobby =
            "UI.PopupsManager.Trigger_PushPopupOnLobby";
        // Like the toast key above, this has "UI.ScreensManager." in its text, not
        // "UI.PopupsManager."
        static constexpr VIDazedize::Managers::EventKey Request_GetCurrentFocusedPopupID =
            "UI.ScreensManager.Request_GetCurrentFocusedPopupID";
        static constexpr VIDazedize::Managers::EventKey Request_GetLastPushedUIElement =
            "UI.UIElementsManager.Request_GetLastPushedUIElement";
    };

    // Spelt in full in both segments here, whereas the text of the settings key for this area is
    // "Request_GetVersioControlSettings". A search of the texts for "VersionControl" finds these
    // two and not that one.
    struct VersionControl {
        static constexpr VIDazedize::Managers::EventKey Trigger_OnVersionCheckUpdated =
            "VersionControl.VersionControlManager.Trigger_OnVersionCheckUpdated";
        static constexpr VIDazedize::Managers::EventKey Request_GetVersionCheck =
            "VersionControl.VersionControlManager.Request_GetVersionCheck";
    };

    struct DeepLink {
        // Asks for the deep link as a whole; the next key, whose text continues this one, asks for
        // the data under one key. Handlers are matched on the full text, so each needs its own.
        static constexpr VIDazedize::Managers::EventKey Request_GetDeepLink =
            "DeepLink.DeepLinkManager.Request_GetDeepLink";
        static constexpr VIDazedize::Managers::EventKey Request_GetDeepLinkDataForKey =
            "DeepLink.DeepLinkManager.Request_GetDeepLinkDataForKey";
        static constexpr VIDazedize::Managers::EventKey Trigger_FBTargetURL =
            "DeepLink.DeepLinkManager.Trigger_FBTargetURL";
        // Listeners on this key do not hear Trigger_OnAppsFlyerNativeDeepLink, although that text
        // begins with this one. Code interested in both kinds has to listen twice.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnAppsFlyer =
            "DeepLink.DeepLinkManager.Trigger_OnAppsFlyer";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnAppsFlyerNativeDeepLink =
            "DeepLink.DeepLinkManager.Trigger_OnAppsFlyerNativeDeepLink";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_DeepLink =
            "DeepLink.DeepLinkManager.Trigger_DeepLink";
        // The text has no On, "Trigger_TopUpSuccess", and neither has the cancel key,
        // "Trigger_TopUpCanceled". This holder pairs success with canceled, where Websocket and
        // Payments pair it with failed.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnTopUpSuccess =
            "DeepLink.DeepLinkManager.Trigger_TopUpSuccess";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnTopUpCanceled =
            "DeepLink.DeepLinkManager.Trigger_TopUpCanceled";
    };

    // Daily login, bonus wheel and level chest have nested holders of their own. The keys directly
    // in Rewards stand under the note that nothing uses them, so for live behaviour look into the
    // nested ones.
    struct Rewards {
        // The first two texts start with "Rewards.RewardsManager.", the rest with
        // "Rewards.DailyLogin." A filter on the second prefix misses the streak and the claim.
        struct DailyLogin {
            // The text leaves out the constant's Users: "Request_DailyRewardStreak".
            static constexpr VIDazedize::Managers::EventKey Request_UsersDailyRewardStreak =
                "Rewards.RewardsManager.Request_DailyRewardStreak";
            // Claiming the daily reward is a request, so the caller gets an answer. Claiming the
            // reward for an ad, Trigger_AttemptToClaimDailyAdReward below, is a trigger and gives
            // none. Code written for one cannot simply be pointed at the other, as it would wait
            // for an answer that does not come.
            static constexpr VIDazedize::Managers::EventKey Request_AttemptToClaimDailyReward =
                "Rewards.RewardsManager.Request_AttemptToClaimDailyReward";
            // The next key differs by the letters Ad alone. One asks about the reward itself, the
            // other about the ad that goes with it.
            static constexpr VIDazedize::Managers::EventKey Request_IsDailyRewardAvailableToday =
                "Rewards.DailyLogin.Request_IsDailyRewardAvailableToday";
            static constexpr VIDazedize::Managers::EventKey Request_IsDailyRewardAdAvailableToday =
                "Rewards.DailyLogin.Request_IsDailyRewardAdAvailableToday";
            static constexpr VIDazedize::Managers::EventKey Request_DailyLoginRewards =
                "Rewards.DailyLogin.Request_DailyLoginRewards";
            static constexpr VIDazedize::Managers::EventKey Trigger_DailyRewardClaimed =
                "Rewards.DailyLogin.Trigger_DailyRewardClaimed";
            static constexpr VIDazedize::Managers::EventKey Trigger_AttemptToClaimDailyAdReward =
                "Rewards.DailyLogin.Trigger_AttemptToClaimDailyAdReward";
            static constexpr VIDazedize::Managers::EventKey Trigger_BonusRewardFromAd =
                "Rewards.DailyLogin.Trigger_BonusRewardFromAd";
            // Refreshing the popup and refreshing its available ads are two keys. A handler that
            // should react to both has to be added to both, though the second text continues the
            // first.
            static constexpr VIDazedize::Managers::EventKey Trigger_RefreshDailyLoginPopup =
                "Rewards.DailyLogin.Trigger_RefreshDailyLoginPopup";
            static constexpr VIDazedize::Managers::EventKey Trigger_RefreshDailyLoginPopupAvailableAds =
                "Rewards.DailyLogin.Trigger_RefreshDailyLoginPopupAvailableAds";
        };

        // Regular: each text is "Rewards.BonusWheel." followed by the constant's name. The wheel
        // goes by several wordings, DailyWheel, BonusWheel and DoubleWheel, so search the texts
        // for "Wheel" to see the keys together.
        struct BonusWheel {
            // Easily confused with Trigger_BonusWheelClaimReward below. This one is a request and
            // answers its caller, the other is a trigger and does not.
            static constexpr VIDazedize::Managers::EventKey Request_ClaimDailyWheelReward =
                "Rewards.BonusWheel.Request_ClaimDailyWheelReward";
            // Two keys deal with unlocking the wheel, this one and
            // Request_BonusWheelLevelUnlockAmount. The names do not settle whether a number is a
            // total or what is still to go, so look at the answering code before showing either to
            // the player.
            static constexpr VIDazedize::Managers::EventKey Request_BonusWheelLevelsRequiredToUnlock =
                "Rewards.BonusWheel.Request_BonusWheelLevelsRequiredToUnlock";
            static constexpr VIDazedize::Managers::EventKey Request_BonusWheelLevelUnlockAmount =
                "Rewards.BonusWheel.Request_BonusWheelLevelUnlockAmount";
            static constexpr VIDazedize::Managers::EventKey Request_IsBonusWheelAvailableToSpin =
                "Rewards.BonusWheel.Request_IsBonusWheelAvailableToSpin";
            static constexpr VIDazedize::Managers::EventKey Trigger_BonusWheelWasSpun =
                "Rewards.BonusWheel.Trigger_BonusWheelWasSpun";
            static constexpr VIDazedize::Managers::EventKey Trigger_BonusWheelClaimReward =
                "Rewards.BonusWheel.Trigger_BonusWheelClaimReward";
            static constexpr VIDazedize::Managers::EventKey Request_BonusWheelRewards =
                "Rewards.BonusWheel.Request_BonusWheelRewards";
            static constexpr VIDazedize::Managers::EventKey Trigger_RefreshDoubleRewardAvailableAd =
                "Rewards.BonusWheel.Trigger_RefreshDoubleRewardAvailableAd";
            static constexpr VIDazedize::Managers::EventKey Trigger_RefreshBonusWheelPopupDoubleUpRewardAd =
                "Rewards.BonusWheel.Trigger_RefreshBonusWheelPopupDoubleUpRewardAd";
            // By their names this key and the next two follow the doubling of a reward: the ad
            // starts, the ad completes, the doubled reward is claimed. They are separate triggers,
            // so a listener must not count on the second because it heard the first; an ad can be
            // broken off.
            static constexpr VIDazedize::Managers::EventKey Trigger_StartToWatchDoubleUpRewardAd =
                "Rewards.BonusWheel.Trigger_StartToWatchDoubleUpRewardAd";
            static constexpr VIDazedize::Managers::EventKey Trigger_CompleteDoubleUpRewardFromAd =
                "Rewards.BonusWheel.Trigger_CompleteDoubleUpRewardFromAd";
            static constexpr VIDazedize::Managers::EventKey Trigger_DoubleUpBonusWheelClaimReward =
                "Rewards.BonusWheel.Trigger_DoubleUpBonusWheelClaimReward";
            // The next key asks for more, an ad that is loaded as well. A yes to this one
            // therefore does not mean that an ad can be shown at once.
            static constexpr VIDazedize::Managers::EventKey Request_IsDoubleWheelRewardsAdAvailable =
                "Rewards.BonusWheel.Request_IsDoubleWheelRewardsAdAvailable";
            static constexpr VIDazedize::Managers::EventKey Request_IsDoubleWheelRewardsAdAvailableAndLoaded =
                "Rewards.BonusWheel.Request_IsDoubleWheelRewardsAdAvailableAndLoaded";
        };

        // Has a holder of its own, but the text is under "Rewards.DailyLogin.", so a log filtered
        // for daily login shows the chest's request too.
        struct LevelChest {
            static constexpr VIDazedize::Managers::EventKey Request_LevelChestRewards =
                "Rewards.DailyLogin.Request_LevelChestRewards";
        };

        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_RefreshRewardsConditions =
            "Rewards.RewardsManager.Trigger_RefreshRewardsConditions";
        static constexpr VIDazedize::Managers::EventKey Trigger_RefreshRewardsConditionsCompleted =
            "Rewards.RewardsManager.Trigger_RefreshRewardsConditionsCompleted";
        static constexpr VIDazedize::Managers::EventKey Trigger_ClaimReward =
            "Rewards.RewardsManager.Trigger_ClaimReward";
        // Successful and failed claims have a key each; there is no single key that reports the
        // end of a claim whatever its outcome.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnClaimSuccessful =
            "Rewards.RewardsManager.Trigger_OnClaimSuccessful";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnClaimFailed =
            "Rewards.RewardsManager.Trigger_OnClaimFailed";
        static constexpr VIDazedize::Managers::EventKey Request_GetRewards =
            "Rewards.RewardsManager.Request_GetRewards";
        static constexpr VIDazedize::Managers::EventKey Request_IsTimedRewardAvailable =
            "Rewards.RewardsManager.Request_IsTimedRewardAvailable";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnRewardsRefreshed =
            "Rewards.RewardsManager.Trigger_OnRewardsRefreshed";
        // The text has no prefix: "Rewards.RewardsManager.GetAvailableRewardsCount". The same
        // holds for the next key, "Rewards.RewardsManager.OnUpdateAvailableRewardsCount". The
        // constants have theirs, so the kind can be read from the constant but not from the text.
        static constexpr VIDazedize::Managers::EventKey Request_GetAvailableRewardsCount =
            "Rewards.RewardsManager.GetAvailableRewardsCount";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnUpdateAvailableRewardsCount =
            "Rewards.RewardsManager.OnUpdateAvailableRewardsCount";
        static constexpr VIDazedize::Managers::EventKey Trigger_AwardDoubleReward =
            "Rewards.RewardsManager.Trigger_AwardDoubleReward";
    };

    // The text belongs to the currency area, "Currency.CurrencyTarget.", and shares its first
    // segment with the keys of Currencies; the second segment tells them apart.
    struct ParticleTargets {
        static constexpr VIDazedize::Managers::EventKey Trigger_CurrencyTargetDisabled =
            "Currency.CurrencyTarget.Trigger_CurrencyTargetDisabled";
    };

    // The holder is plural, the texts are singular: "Currency.CurrencyManager."
    struct Currencies {
        // Setting and incrementing have a key each, and they take different numbers. From a
        // balance of 100 to 150, setting needs 150 and incrementing needs 50.
        static constexpr VIDazedize::Managers::EventKey Trigger_SetBalance =
            "Currency.CurrencyManager.Trigger_SetBalance";
        static constexpr VIDazedize::Managers::EventKey Trigger_IncrementBalance =
            "Currency.CurrencyManager.Trigger_IncrementBalance";
        // The text is "Trigger_BalanceChanged", without the constant's Has.
        static constexpr VIDazedize::Managers::EventKey Trigger_BalanceHasChanged =
            "Currency.CurrencyManager.Trigger_BalanceChanged";
        // The automatic update can be switched off for one currency or, with the next key, for
        // all. Switching on has one key, Trigger_EnabledAutoBalanceUpdate, and this holder has
        // none for all at once, so code that switches everything off has to think of the way back.
        static constexpr VIDazedize::Managers::EventKey Trigger_DisableAutoBalanceUpdate =
            "Currency.CurrencyManager.Trigger_DisableAutoBalanceUpdate";
        static constexpr VIDazedize::Managers::EventKey Trigger_DisableAllAutoBalanceUpdate =
            "Currency.CurrencyManager.Trigger_DisableAllAutoBalanceUpdate";
        // Written Enabled, with a d, in constant and text, beside Disable in the two keys before.
        // "Trigger_EnableAutoBalanceUpdate" is not a key.
        static constexpr VIDazedize::Managers::EventKey Trigger_EnabledAutoBalanceUpdate =
            "Currency.CurrencyManager.Trigger_EnabledAutoBalanceUpdate";
        // The f is small in the text, "Trigger_forceUIUpdate". As case counts in the comparison,
        // the constant's own spelling would not match.
        static constexpr VIDazedize::Managers::EventKey Trigger_ForceUIUpdate =
            "Currency.CurrencyManager.Trigger_forceUIUpdate";
        static constexpr VIDazedize::Managers::EventKey Request_CurrencyBalance =
            "Currency.CurrencyManager.Request_CurrencyBalance";
        static constexpr VIDazedize::Managers::EventKey Request_AllCurrencyBalances =
            "Currency.CurrencyManager.Request_AllCurrencyBalances";
        // A request where the name could pass for a command: the caller sends it as a question and
        // gets an answer back.
        static constexpr VIDazedize::Managers::EventKey Request_LoadLocalCurrencyData =
            "Currency.CurrencyManager.Request_LoadLocalCurrencyData";
    };

    // Entering and leaving are two keys and not one with a flag, so code that keeps track of
    // whether the player is in the lobby needs both. The texts repeat the constants' names.
    struct GameLobby {
        static constexpr VIDazedize::Managers::EventKey Trigger_LobbyEntered =
            "GameLobby.GameLobbyManager.Trigger_LobbyEntered";
        static constexpr VIDazedize::Managers::EventKey Trigger_LobbyExited =
            "GameLobby.GameLobbyManager.Trigger_LobbyExited";
        static constexpr VIDazedize::Managers::EventKey Trigger_LobbyPing =
            "GameLobby.GameLobbyManager.Trigger_LobbyPing";
    };

    // Has the name of the engine class in VIDazedize::Core. Inside CoreEvents the bare name means
    // this struct; in the namespace Core it means the class, so there the key has to be written
    // with CoreEvents in front. In the first idle key the constant says CoreEngine where the text
    // says Game: "Trigger_OnLoadGameSuccess".
    struct REDeduvaduVidaVovore {
        // Do not expect the game to be restarted when this trigger returns: the engine may first
        // wait for an ad to end and then, for at most 5 s, for HTTP calls, and it pauses twice for
        // 0.03 s before the scene loads. The bus is emptied on the way, so handlers added before
        // the restart are gone and the new scene's objects have to add theirs.
        static constexpr VIDazedize::Managers::EventKey Trigger_RestartGame =
            "REDeduvaduVidaVovore.Trigger_RestartGame";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_OnLoadCoreEngineSuccess =
            "REDeduvaduVidaVovore.Trigger_OnLoadGameSuccess";
        // Loading and disposing have separate keys here, but both are among the idle ones. The
        // working way to do the two together is Trigger_RestartGame.
        static constexpr VIDazedize::Managers::EventKey Trigger_LoadGame =
            "REDeduvaduVidaVovore.Trigger_LoadGame";
        static constexpr VIDazedize::Managers::EventKey Trigger_DisposeGame =
            "REDeduvaduVidaVovore.Trigger_DisposeGame";
    };

    // These are about the start of managers and the core platform. The restart is not here but in
    // the holder before, though the same engine carries it out.
    struct CoreEngine {
        static constexpr VIDazedize::Managers::EventKey Trigger_CorePlatformRunning =
            "CoreEngine.Trigger_CorePlatformRunning";
        // By the names, a manager's start is followed by either Trigger_OnManagerInitialized or
        // Trigger_ManagerFailed. Code that counts starts against ends has to listen to the failure
        // as well, or a failed manager would look like one that is still starting.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnManagerInitializeStart =
            "CoreEngine.Trigger_OnManagerInitializeStart";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnManagerInitialized =
            "CoreEngine.Trigger_OnManagerInitialized";
        static constexpr VIDazedize::Managers::EventKey Trigger_ManagerFailed =
            "CoreEngine.Trigger_ManagerFailed";
        // The question that belongs to Trigger_CorePlatformRunning. The root engine declares a
        // handler of this name and holds a flag that is set when the engine is placed in the scene
        // and not written at run time.
        static constexpr VIDazedize::Managers::EventKey Request_IsCorePlatformRunning =
            "CoreEngine.Request_IsCorePlatformRunning";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Request_IsManagerInitialized =
            "CoreEngine.Request_IsManagerInitialized";
    };

    // Names and texts put the words in a different order: AudioPlay is "Trigger_PlayAudio" and
    // AudioStop is "Trigger_StopAudio".
    struct Audio {
        static constexpr VIDazedize::Managers::EventKey Trigger_AudioPlay =
            "Audio.AudioManager.Trigger_PlayAudio";
        // The stop key to use is for music. The general one, Trigger_AudioStop, is among the idle
        // keys, so firing it to silence a sound does nothing.
        static constexpr VIDazedize::Managers::EventKey Trigger_StopMusic =
            "Audio.AudioManager.Trigger_StopMusic";
        // The text leaves out Set and is "Trigger_AudioVolume". It then differs from
        // "Request_AudioVolume" in the prefix alone, so a tool that strips the prefixes would take
        // the two for one key.
        static constexpr VIDazedize::Managers::EventKey Trigger_SetAudioVolume =
            "Audio.AudioManager.Trigger_AudioVolume";
        // Setting a volume and saving the volume settings are separate, so a slider can fire the
        // first with each movement and this one once at the end.
        static constexpr VIDazedize::Managers::EventKey Trigger_SaveVolumeSettings =
            "Audio.AudioManager.Trigger_SaveVolumeSettings";
        static constexpr VIDazedize::Managers::EventKey Request_AudioVolume =
            "Audio.AudioManager.Request_AudioVolume";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_AudioStop =
            "Audio.AudioManager.Trigger_StopAudio";
    };

    // The texts are under "Audio.Haptic.", so a filter on "Audio." catches vibration together with
    // sound.
    struct Haptic {
        static constexpr VIDazedize::Managers::EventKey Trigger_HapticFeedback =
            "Audio.Haptic.Trigger_HapticFeedback";
        static constexpr VIDazedize::Managers::EventKey Trigger_HapticConstantFeedback =
            "Audio.Haptic.Trigger_HapticConstantFeedback";
    };

    // The texts repeat the constants' names after "LifecycleEvents.LifecycleEventsManager.", so
    // the logged form and the name in code agree.
    struct LifecycleEvents {
        static constexpr VIDazedize::Managers::EventKey Request_RunOnceOnMainThread =
            "LifecycleEvents.LifecycleEventsManager.Request_RunOnceOnMainThread";
        // Pause, focus, resumed focus and quit are separate keys. On phones the system can end a
        // paused app without a quit, so a handler that saves the player's state on quit alone may
        // come too late; pause is the moment to use.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnApplicationPause =
            "LifecycleEvents.LifecycleEventsManager.Trigger_OnApplicationPause";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnApplicationFocus =
            "LifecycleEvents.LifecycleEventsManager.Trigger_OnApplicationFocus";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnApplicationResumeFocus =
            "LifecycleEvents.LifecycleEventsManager.Trigger_OnApplicationResumeFocus";
        // The asking form of the focus notices, for code that was not listening at the last
        // change.
        static constexpr VIDazedize::Managers::EventKey Request_IsAppInFocus =
            "LifecycleEvents.LifecycleEventsManager.Request_IsAppInFocus";
        static constexpr VIDazedize::Managers::EventKey Request_MainThreadCheck =
            "LifecycleEvents.LifecycleEventsManager.Request_MainThreadCheck";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnApplicationQuit =
            "LifecycleEvents.LifecycleEventsManager.Trigger_OnApplicationQuit";
    };

    // The texts have two shapes: "Payments.TopUp." for keys of the nested holders, with the chain
    // offer as the exception, and "Payments." followed at once by the action for those directly in
    // this holder.
    struct Payments {
        struct Exchange {
            // The text is under "Payments.TopUp." and not under an exchange area, so the text
            // alone does not lead back to this holder.
            static constexpr VIDazedize::Managers::EventKey Request_ProcessStoreExchange =
                "Payments.TopUp.Request_ProcessStoreExchange";
        };

        struct TopUp {
            // Written Topup, with a small u, in constant and text, where the other keys of this
            // holder have TopUp. The unusual form has to be kept when the key is written into
            // server data.
            static constexpr VIDazedize::Managers::EventKey Trigger_TryToStartTopupFromID =
                "Payments.TopUp.Trigger_TryToStartTopupFromID";
            // Success and failure are the two outcomes with a key here; a cancelled purchase has
            // none in this holder. Code that shows a waiting state during a purchase has to find
            // out how a cancel reaches it.
            static constexpr VIDazedize::Managers::EventKey Trigger_OnTopUpSuccess =
                "Payments.TopUp.Trigger_OnTopUpSuccess";
            static constexpr VIDazedize::Managers::EventKey Trigger_OnTopUpFailed =
                "Payments.TopUp.Trigger_OnTopUpFailed";
            // CRM has a constant of the same name with the text "CRM.Trigger_StartMakingTopUp". A
            // handler added for one does not hear the other.
            static constexpr VIDazedize::Managers::EventKey Trigger_StartMakingTopUp =
                "Payments.TopUp.Trigger_StartMakingTopUp";
            static constexpr VIDazedize::Managers::EventKey Request_GetTopUpOptions =
                "Payments.TopUp.Request_GetTopUpOptions";
            static constexpr VIDazedize::Managers::EventKey Request_GetLocalizedInAppPurchasePrice =
                "Payments.TopUp.Request_GetLocalizedInAppPurchasePrice";
            static constexpr VIDazedize::Managers::EventKey Request_HasBeenPurchased =
                "Payments.TopUp.Request_HasBeenPurchased";
            // A notice without an answer. To learn later whether something is owned, use the
            // requests beside it, Request_HasBeenPurchased or Request_HasRemoveAdsFeature.
            static constexpr VIDazedize::Managers::EventKey Trigger_FeatureUnlocked =
                "Payments.TopUp.Trigger_FeatureUnlocked";
            static constexpr VIDazedize::Managers::EventKey Request_HasRemoveAdsFeature =
                "Payments.TopUp.Request_HasRemoveAdsFeature";
            // declared; nothing fires or answers these
            static constexpr VIDazedize::Managers::EventKey Request_GetIsInAppPurchaseEnabled =
                "Payments.TopUp.Request_GetIsInAppPurchaseEnabled";
            static constexpr VIDazedize::Managers::EventKey Request_GetIsApplePayAvailable =
                "Payments.TopUp.Request_GetIsApplePayAvailable";
            static constexpr VIDazedize::Managers::EventKey Trigger_OnFirstTopUpSuccess =
                "Payments.TopUp.Trigger_OnFirstTopUpSuccess";
            static constexpr VIDazedize::Managers::EventKey Trigger_OnWebviewClosed =
                "Payments.TopUp.Trigger_OnWebviewClosed";
        };

        // CRM has a holder and a constant of the same names. The texts are
        // "Payments.PaymentsManager.Trigger_CollectChainOffer" and
        // "CRM.CRMManager.ChainOffers.Trigger_CollectChainOffer", so ChainOffers appears as a
        // segment in the second alone.
        struct ChainOffers {
            // declared; nothing fires or answers these
            static constexpr VIDazedize::Managers::EventKey Trigger_CollectChainOffer =
                "Payments.PaymentsManager.Trigger_CollectChainOffer";
        };

        // The text is "Payments.Trigger_OpenShop", without Screen. The next key's text begins with
        // the same letters, so a search for this one also shows
        // "Payments.Trigger_OpenShopExchangeFromCRM".
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenShopScreen = "Payments.Trigger_OpenShop";
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenShopExchangeFromCRM =
            "Payments.Trigger_OpenShopExchangeFromCRM";
        static constexpr VIDazedize::Managers::EventKey Trigger_RestorePurchases =
            "Payments.Trigger_RestorePurchases";
    };

    // Three of the texts have the prefix twice, the others once. Code that cuts "Trigger_" off a
    // single time is left with "Trigger_RateUsPlayerChoice" for one of them, which still looks
    // like a complete action.
    struct RateUs {
        static constexpr VIDazedize::Managers::EventKey Trigger_RateUsClosed = "RateUs.Trigger_RateUsClosed";
        static constexpr VIDazedize::Managers::EventKey Trigger_FlowResumed = "RateUs.Trigger_FlowResumed";
        static constexpr VIDazedize::Managers::EventKey Trigger_RateUsPlayerChoice =
            "RateUs.Trigger_Trigger_RateUsPlayerChoice";
        // Besides the doubled prefix the text has RateUs before the action,
        // "Trigger_Trigger_RateUsSendFeedback"; the constant leaves both out.
        static constexpr VIDazedize::Managers::EventKey Trigger_SendFeedback =
            "RateUs.Trigger_Trigger_RateUsSendFeedback";
        // LiveopLeague and Journey each have a Trigger_CrmPopupClosed, with Crm in mixed case. The
        // three texts differ, so the closing of a CRM popup is reported per flow and a listener
        // has to choose the flow it belongs to.
        static constexpr VIDazedize::Managers::EventKey Trigger_CRMPopupClosed =
            "RateUs.Trigger_Trigger_RateUsCRMPopupClosed";
        // An attempt may come to nothing, and as a request this key can tell the caller so. Flow
        // that continues after the popup should look at the answer before it waits for
        // Trigger_RateUsClosed.
        static constexpr VIDazedize::Managers::EventKey Request_AttemptToShowRateUsPopup =
            "RateUs.Request_AttemptToShowRateUsPopup";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_AppRated = "RateUs.Trigger_AppRated";
    };

    struct SceneObjects {
        // Inside SceneObjects the name Platform means this struct and hides the Platform namespace
        // that other files use for components and tasks. The texts turn the nesting round and
        // start with "Platform.SceneObjects."
        struct Platform {
            // declared; nothing fires or answers these
            static constexpr VIDazedize::Managers::EventKey Request_InstantiateSceneObject =
                "Platform.SceneObjects.Request_InstantiateSceneObject";
            static constexpr VIDazedize::Managers::EventKey Request_GetSceneObject =
                "Platform.SceneObjects.Request_GetSceneObject";
            static constexpr VIDazedize::Managers::EventKey Request_DestroySceneObject =
                "Platform.SceneObjects.Request_DestroySceneObject";
            static constexpr VIDazedize::Managers::EventKey Trigger_InstantiateCurrencyParticles =
                "Platform.SceneObjects.Trigger_InstantiateCurrencyParticles";
            // One letter tells this key from the one before: Instantiate reads as the order,
            // Instantiated as the report that it was done.
            static constexpr VIDazedize::Managers::EventKey Trigger_InstantiatedCurrencyParticles =
                "Platform.SceneObjects.Trigger_InstantiatedCurrencyParticles";
            // The Label holder (the currency-particles label table) comes with the resource types.
        };
    };

    // Both texts start with "Gameplay.", as do those of the Gameplay holder further down. From the
    // text alone one cannot tell which holder a key is in, and a new key in either must not repeat
    // an action of the other.
    struct Session {
        static constexpr VIDazedize::Managers::EventKey Request_GetCurrentSessionID =
            "Gameplay.Request_GetCurrentSessionID";
        // There is no Get after the prefix, unlike the key before. Both forms are common in the
        // catalogue, so look the name up instead of adding a Get by habit.
        static constexpr VIDazedize::Managers::EventKey Request_TimeInSession =
            "Gameplay.Request_TimeInSession";
    };

    // The texts start with "ClientSession."; neither the words of this holder's name nor a manager
    // appear in them.
    struct PersistentUserData {
        // Saving is a trigger and reading is a request. The saver therefore hears nothing about a
        // write that failed.
        static constexpr VIDazedize::Managers::EventKey Trigger_SavePUDObject =
            "ClientSession.Trigger_SavePUDObject";
        static constexpr VIDazedize::Managers::EventKey Request_GetPUDObject =
            "ClientSession.Request_GetPUDObject";
        // Where the constant says ZibPersistent the text says Passport:
        // "Trigger_SavePassportObject". The reading key is changed in the same way,
        // "Request_GetPassportObject", so the pair still belongs together in both forms.
        static constexpr VIDazedize::Managers::EventKey Trigger_SaveZibPersistentObject =
            "ClientSession.Trigger_SavePassportObject";
        static constexpr VIDazedize::Managers::EventKey Request_GetZibPersistentObject =
            "ClientSession.Request_GetPassportObject";
        static constexpr VIDazedize::Managers::EventKey Request_GetChainOfferObject =
            "ClientSession.Request_GetChainOfferObject";
        // The constant says Trigger_, the text says "Request_SetChainOfferObject". A tool that
        // sorts logged keys into triggers and requests by their text puts this one on the wrong
        // side.
        static constexpr VIDazedize::Managers::EventKey Trigger_SetChainOfferObject =
            "ClientSession.Request_SetChainOfferObject";
    };

    // Two prefixes are in use for the keys directly in this holder, "CRM.CRMManager." and plain
    // "CRM.", and the nested action keys have a third, "CRMActions." A filter has to allow for all
    // of them.
    struct CRM {
        struct ChainOffers {
            // declared; nothing fires or answers these
            static constexpr VIDazedize::Managers::EventKey Trigger_CollectChainOffer =
                "CRM.CRMManager.ChainOffers.Trigger_CollectChainOffer";
        };

        // The first segment is "CRMActions.", so these texts do not start with "CRM." including
        // the dot.
        struct CRMActions {
            // Gives the caller no result. The variant with a callback, whose text continues this
            // one, is among the idle keys and is no way to get one.
            static constexpr VIDazedize::Managers::EventKey Trigger_CRMAction =
                "CRMActions.Trigger_CRMAction";
            // declared; nothing fires or answers these
            static constexpr VIDazedize::Managers::EventKey Trigger_CRMActionWithCallback =
                "CRMActions.Trigger_CRMActionWithCallback";
            static constexpr VIDazedize::Managers::EventKey Trigger_ResumeGameStartFlow =
                "CRMActions.Trigger_ResumeGameStartFlow";
            static constexpr VIDazedize::Managers::EventKey Trigger_StartGameWithCRMAd =
                "CRMActions.Trigger_StartGameWithCRMAd";
        };

        // Cache updated, data received and data renewed are three notices about CRM content. The
        // names do not fix their order or whether one brings about another, so look at where each
        // is fired before choosing which to listen to.
        static constexpr VIDazedize::Managers::EventKey Trigger_CRMContentDataCacheUpdated =
            "CRM.CRMManager.Trigger_CRMContentDataCacheUpdated";
        // Written Recieved in constant and text, as in Time::Trigger_TimeRecievedFromServer. A
        // search for the usual spelling finds neither.
        static constexpr VIDazedize::Managers::EventKey Trigger_CRMDataRecieved =
            "CRM.CRMManager.Trigger_CRMDataRecieved";
        static constexpr VIDazedize::Managers::EventKey Trigger_GoToTopUpOption =
            "CRM.CRMManager.Trigger_GoToTopUpOption";
        static constexpr VIDazedize::Managers::EventKey Request_GetCRMContentData =
            "CRM.CRMManager.Request_GetCRMContentData";
        static constexpr VIDazedize::Managers::EventKey Request_GetTemplate =
            "CRM.CRMManager.Request_GetTemplate";
        // Three keys show a CRM popup: this one, one by entity id and one by template type. The
        // last one's text continues this one, but they are separate keys that may take different
        // arguments.
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowCRMGenericPopup =
            "CRM.CRMManager.Trigger_ShowCRMGenericPopup";
        // As a trigger it cannot tell the caller that no popup has the given id.
        // Trigger_NoCRMPopupWithEntityIDFound further down is, by its name, the notice for that
        // case, so a flow that waits for the popup to close should listen to it too.
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowLiveOpCRMPopupWithEntityID =
            "CRM.CRMManager.Trigger_ShowLiveOpCRMPopupWithEntityID";
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowCRMGenericPopupWithTemplateType =
            "CRM.CRMManager.Trigger_ShowCRMGenericPopupWithTemplateType";
        // Popups and banners report their showing on separate keys, so counting views of CRM
        // content takes a listener on each.
        static constexpr VIDazedize::Managers::EventKey Trigger_CRMPopupShown =
            "CRM.CRMManager.Trigger_CRMPopupShown";
        static constexpr VIDazedize::Managers::EventKey Trigger_CRMBannerShown =
            "CRM.CRMManager.Trigger_CRMBannerShown";
        static constexpr VIDazedize::Managers::EventKey Trigger_CRMContentDataRenewed =
            "CRM.CRMManager.Trigger_CRMContentDataRenewed";
        static constexpr VIDazedize::Managers::EventKey Request_UserCRMConsumed =
            "CRM.CRMManager.Request_UserCRMConsumed";
        // Crm is in mixed case in this key and the next, in constant and text; the rest of the
        // holder writes CRM.
        static constexpr VIDazedize::Managers::EventKey Trigger_InjectNewCrmData =
            "CRM.CRMManager.Trigger_InjectNewCrmData";
        static constexpr VIDazedize::Managers::EventKey Trigger_InjectLocalCrmData =
            "CRM.CRMManager.Trigger_InjectLocalCrmData";
        static constexpr VIDazedize::Managers::EventKey Request_DoCloseChainOfferPopupsOnCompletion =
            "CRM.CRMManager.Request_DoCloseChainOfferPopupsOnCompletion";
        // The date and the session of the last showing are separate requests, so a limit per day
        // and a limit per session can be checked independently of each other.
        static constexpr VIDazedize::Managers::EventKey Request_LastShownDateForCRM =
            "CRM.CRMManager.Request_LastShownDateForCRM";
        static constexpr VIDazedize::Managers::EventKey Request_LastShownSessionForCRM =
            "CRM.CRMManager.Request_LastShownSessionForCRM";
        // From here the manager segment is gone: "CRM." is followed by the action. The next key's
        // text is the beginning of this one, without OnLobby, and a listener on that one does not
        // hear this one.
        static constexpr VIDazedize::Managers::EventKey Trigger_CRMsFinishedProcessingOnLobby =
            "CRM.Trigger_CRMsFinishedProcessingOnLobby";
        static constexpr VIDazedize::Managers::EventKey Trigger_CRMsFinishedProcessing =
            "CRM.Trigger_CRMsFinishedProcessing";
        static constexpr VIDazedize::Managers::EventKey Trigger_NoCRMPopupWithEntityIDFound =
            "CRM.Trigger_NoCRMPopupWithEntityIDFound";
        // The other key of this name is Payments::TopUp::Trigger_StartMakingTopUp; both can be
        // found under a search for the constant, so check the holder when reading a call.
        static constexpr VIDazedize::Managers::EventKey Trigger_StartMakingTopUp =
            "CRM.Trigger_StartMakingTopUp";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_GoToAccountAuthorisationWithReward =
            "CRM.CRMManager.Trigger_GoToAccountAuthorisationWithReward";
        static constexpr VIDazedize::Managers::EventKey Trigger_CacheInvalidated =
            "CRM.CRMManager.Trigger_CacheInvalidated";
        // The constant has Trigger_, the text has "Request_RenewCRMContentData". Its notice above,
        // "Trigger_CRMContentDataRenewed", has the same prefix in both forms.
        static constexpr VIDazedize::Managers::EventKey Trigger_RenewCRMContentData =
            "CRM.CRMManager.Request_RenewCRMContentData";
        // Switching the blocker on and off are two keys with no flag between them, and both are
        // among the idle ones.
        static constexpr VIDazedize::Managers::EventKey Trigger_EnableCRMEffectsBlocker =
            "CRM.CRMManager.Trigger_EnableCRMEffectsBlocker";
        static constexpr VIDazedize::Managers::EventKey Trigger_DisableCRMEffectsBlocker =
            "CRM.CRMManager.Trigger_DisableCRMEffectsBlocker";
        static constexpr VIDazedize::Managers::EventKey Trigger_CRMEvent = "CRM.Trigger_CRMEvent";
    };

    // The texts call the area "Tracking.TrackingManager."; the words of the holder's name are not
    // in them. One key reports that a content id was updated, the other asks for the views of one.
    struct ShortTermMetrics {
        static constexpr VIDazedize::Managers::EventKey Trigger_CRMContentIDUpdated =
            "Tracking.TrackingManager.Trigger_CRMContentIDUpdated";
        static constexpr VIDazedize::Managers::EventKey Request_CRMContentIDViews =
            "Tracking.TrackingManager.Request_CRMContentIDViews";
    };

    // The manager's name is itself the first segment, with no area in front:
    // "PlatformStartManager."
    struct PlatformStartManager {
        static constexpr VIDazedize::Managers::EventKey Trigger_UserAcknowledgedAppTrackingStepCompleted =
            "PlatformStartManager.Trigger_UserAcknowledgedAppTrackingStepCompleted";
        // The text is "Trigger_OnUserAppStartupCompleted". Beware of the idle key below,
        // Trigger_UserAppStartupCompleted, whose text is the same but for On: a handler added to
        // that one compiles and is never called.
        static constexpr VIDazedize::Managers::EventKey Trigger_AgreementsCompleted =
            "PlatformStartManager.Trigger_OnUserAppStartupCompleted";
        // POST is in capitals in constant and text, and the capitals count in the comparison.
        static constexpr VIDazedize::Managers::EventKey Trigger_POSTUserAppStartupFlags =
            "PlatformStartManager.Trigger_POSTUserAppStartupFlags";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_UserAppStartupCompleted =
            "PlatformStartManager.Trigger_UserAppStartupCompleted";
        // The step keys from here to the end of the holder are idle. For the progress of the
        // agreements use the completed keys at the top.
        static constexpr VIDazedize::Managers::EventKey Trigger_UserTermsAgreementStep =
            "PlatformStartManager.Trigger_UserTermsAgreementStep";
        static constexpr VIDazedize::Managers::EventKey Trigger_UserAppTrackingStep =
            "PlatformStartManager.Trigger_UserAppTrackingStep";
        static constexpr VIDazedize::Managers::EventKey Trigger_UserFirstSetupStep =
            "PlatformStartManager.Trigger_UserFirstSetupStep";
    };

    // Regular: each text is "DailyMission." followed by the constant's name. Progress that comes
    // over the socket has its key elsewhere,
    // Websocket::Messages::Request_OnDailyMissionProgressEvent.
    struct DailyMission {
        static constexpr VIDazedize::Managers::EventKey Request_GetActiveDailyMissionSet =
            "DailyMission.Request_GetActiveDailyMissionSet";
        // Takes the id of the set to look for, as its name says; the key before asks for the
        // active set without one. The texts differ by FromId, with a small d.
        static constexpr VIDazedize::Managers::EventKey Request_GetActiveDailyMissionSetFromId =
            "DailyMission.Request_GetActiveDailyMissionSetFromId";
        // Open has two senses in this holder: here it describes the popup that is asked for, in
        // Trigger_OpenDailyMissionPopup it is the order to open one.
        // Trigger_OnDailyMissionPopupOpen, in turn, is the notice that one was opened.
        static constexpr VIDazedize::Managers::EventKey Request_GetOpenDailyMissionPopup =
            "DailyMission.Request_GetOpenDailyMissionPopup";
        static constexpr VIDazedize::Managers::EventKey Request_GetIsDailyMissionCRMContentValid =
            "DailyMission.Request_GetIsDailyMissionCRMContentValid";
        static constexpr VIDazedize::Managers::EventKey Request_GetFilterStateMissionCRMContent =
            "DailyMission.Request_GetFilterStateMissionCRMContent";
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenDailyMissionPopup =
            "DailyMission.Trigger_OpenDailyMissionPopup";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnDailyMissionLoaded =
            "DailyMission.Trigger_OnDailyMissionLoaded";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnDailyMissionSetStateUpdated =
            "DailyMission.Trigger_OnDailyMissionSetStateUpdated";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnDailyMissionPopupOpen =
            "DailyMission.Trigger_OnDailyMissionPopupOpen";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnDailyMissionPopupClose =
            "DailyMission.Trigger_OnDailyMissionPopupClose";
        // The set and its single missions are collected with different keys. Both are triggers, so
        // neither tells the caller what was collected.
        static constexpr VIDazedize::Managers::EventKey Trigger_CollectDailyMissionSet =
            "DailyMission.Trigger_CollectDailyMissionSet";
        static constexpr VIDazedize::Managers::EventKey Trigger_CollectAllSingleDailyMissionSet =
            "DailyMission.Trigger_CollectAllSingleDailyMissionSet";
    };

    // Many names look like those in CoreAnalyticEvents::Advertisements, but these address handlers
    // while those label records. The types differ as well, EventKey here and std::string_view
    // there, which helps to keep a record name from being used unnoticed where a key is meant.
    struct Advertisements {
        // The c of close is small in the text, "Trigger_ShowBannercloseBtn", and also in the hide
        // key that follows. The temporary hide and the unhide key have a capital C, so the four
        // cannot be written out by one pattern.
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowBannerCloseBtn =
            "Advertisements.Trigger_ShowBannercloseBtn";
        static constexpr VIDazedize::Managers::EventKey Trigger_HideBannerCloseBtn =
            "Advertisements.Trigger_HideBannercloseBtn";
        // Its opposite by name is Trigger_UnhideBannerCloseBtn further down, whose text starts
        // with "Loading.Advertisements." and not with "Advertisements."
        static constexpr VIDazedize::Managers::EventKey Trigger_TempHideBannerCloseBtn =
            "Advertisements.Trigger_TempHideBannerCloseBtn";
        static constexpr VIDazedize::Managers::EventKey Trigger_BlockStatusChanged =
            "Advertisements.Trigger_BlockStatusChanged";
        // Blocks without a stated time; the next key, whose text continues this one, has a
        // duration in its name. Each needs its own handler.
        static constexpr VIDazedize::Managers::EventKey Trigger_BlockAdsForUser =
            "Advertisements.Trigger_BlockAdsForUser";
        static constexpr VIDazedize::Managers::EventKey Trigger_BlockAdsForUserTimeDuration =
            "Advertisements.Trigger_BlockAdsForUserTimeDuration";
        // Asks about ads in general. Request_IsAdEnabledForPlacement and Request_IsAdEnabledForID
        // ask about a single placement or id, so a yes here need not hold for a given placement.
        static constexpr VIDazedize::Managers::EventKey Request_AreAdsEnabled =
            "Advertisements.Request_AreAdsEnabled";
        // Loading and showing a rewarded ad are separate triggers that answer nothing. Hence this
        // question before showing one, and the Trigger_OnRewardedAd... notices for what became of
        // it.
        static constexpr VIDazedize::Managers::EventKey Request_IsRewardedAdLoaded =
            "Advertisements.Request_IsRewardedAdLoaded";
        static constexpr VIDazedize::Managers::EventKey Trigger_LoadRewardedAd =
            "Advertisements.Trigger_LoadRewardedAd";
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowRewardedAd =
            "Advertisements.Trigger_ShowRewardedAd";
        // Interstitial ads have a loaded and a dismissed notice here. Rewarded ads have more:
        // display failed, reward received and hidden besides those two.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnInterstitialAdLoaded =
            "Advertisements.Trigger_OnInterstitialAdLoaded";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnRewardedAdLoaded =
            "Advertisements.Trigger_OnRewardedAdLoaded";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnRewardedAdDisplayFailed =
            "Advertisements.Trigger_OnRewardedAdDisplayFailed";
        // The reward and the end of the ad are reported separately. Dismissal alone does not show
        // that the player earned anything, so a reward is to be tied to this key; do not rely on
        // which of the two comes first, as nothing here fixes it.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnRewardedAdReceivedReward =
            "Advertisements.Trigger_OnRewardedAdReceivedReward";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnRewardedAdDismissed =
            "Advertisements.Trigger_OnRewardedAdDismissed";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnInterstitialAdDismissed =
            "Advertisements.Trigger_OnInterstitialAdDismissed";
        // A rewarded ad has both a dismissed and a hidden notice. Reacting to each as the end of
        // the ad could run the same step twice if both are fired.
        static constexpr VIDazedize::Managers::EventKey Trigger_OnRewardedAdHidden =
            "Advertisements.Trigger_OnRewardedAdHidden";
        static constexpr VIDazedize::Managers::EventKey Request_IsAdEnabledForPlacement =
            "Advertisements.Request_IsAdEnabledForPlacement";
        static constexpr VIDazedize::Managers::EventKey Request_IsAdEnabledForID =
            "Advertisements.Request_IsAdEnabledForID";
        // By the names a placement leads to an internal id, and the id leads to the ad unit or the
        // reward endpoint through the next two keys. The direct way, Request_AdUnitFromPlacement,
        // is among the idle keys, so go through the id.
        static constexpr VIDazedize::Managers::EventKey Request_AdInternalIdFromPlacement =
            "Advertisements.Request_AdInternalIdFromPlacement";
        static constexpr VIDazedize::Managers::EventKey Request_AdUnitFromID =
            "Advertisements.Request_AdUnitFromID";
        static constexpr VIDazedize::Managers::EventKey Request_AdRewardEndpointFromID =
            "Advertisements.Request_AdRewardEndpointFromID";
        // Without HandledError at its end this would be
        // Request_PostDoubleBonusWheelRewardEndpoint, which is declared below as idle. The two
        // long names are alike up to that point, so read them to the end.
        static constexpr VIDazedize::Managers::EventKey
            Request_PostDoubleBonusWheelRewardEndpointHandledError =
                "Advertisements.Request_PostDoubleBonusWheelRewardEndpointHandledError";
        static constexpr VIDazedize::Managers::EventKey Request_DoubleBonusWheelRewardFactor =
            "Advertisements.Request_DoubleBonusWheelRewardFactor";
        static constexpr VIDazedize::Managers::EventKey Request_GetLobbySlotPayableWithAdsLockText =
            "Advertisements.Request_GetLobbySlotPayableWithAdsLockText";
        static constexpr VIDazedize::Managers::EventKey Request_AdBannerSize =
            "Advertisements.Request_AdBannerSize";
        // The asking half of a pair; Trigger_AdBlockDetectedChanged is the notice that follows a
        // change.
        static constexpr VIDazedize::Managers::EventKey Request_AdBlockDetected =
            "Advertisements.Request_AdBlockDetected";
        static constexpr VIDazedize::Managers::EventKey Trigger_AdBlockDetectedChanged =
            "Advertisements.Trigger_AdBlockDetectedChanged";
        static constexpr VIDazedize::Managers::EventKey Trigger_LoadInterstitialAd =
            "Advertisements.Trigger_LoadInterstitialAd";
        // By the names this request tries to show the ad, while Request_PrecheckShowInterstitialAd
        // just asks beforehand. Use the precheck where nothing must appear yet, for example to
        // decide on a button.
        static constexpr VIDazedize::Managers::EventKey Request_AttemptToShowInterstitialAd =
            "Advertisements.Request_AttemptToShowInterstitialAd";
        static constexpr VIDazedize::Managers::EventKey Request_PrecheckShowInterstitialAd =
            "Advertisements.Request_PrecheckShowInterstitialAd";
        static constexpr VIDazedize::Managers::EventKey Request_IsInterstitialAdLoaded =
            "Advertisements.Request_IsInterstitialAdLoaded";
        // Being loaded and being in cooldown are separate questions, so a loaded ad may still have
        // to wait.
        static constexpr VIDazedize::Managers::EventKey Request_IsAdInCooldown =
            "Advertisements.Request_IsAdInCooldown";
        static constexpr VIDazedize::Managers::EventKey Trigger_ShowMediationDebugger =
            "Advertisements.Trigger_ShowMediationDebugger";
        static constexpr VIDazedize::Managers::EventKey Request_InterstitialAdGuideEnabled =
            "Advertisements.Request_InterstitialAdGuideEnabled";
        // This text and the next start with "Loading.Advertisements."; the rest of the holder
        // starts with "Advertisements." A filter on the beginning of the text misses these two.
        static constexpr VIDazedize::Managers::EventKey Trigger_BannerAdDisplayed =
            "Loading.Advertisements.Trigger_BannerAdDisplayed";
        static constexpr VIDazedize::Managers::EventKey Trigger_UnhideBannerCloseBtn =
            "Loading.Advertisements.Trigger_UnhideBannerCloseBtn";
        // The root engine has a handler for this change: a restart asked while an ad is visible or
        // about to show goes on when the ad is gone. Whoever fires the key has to do so at the end
        // of an ad as well as at the start. The 5 s limit of the restart is for the HTTP calls,
        // not for the ad.
        static constexpr VIDazedize::Managers::EventKey Trigger_AdCurrentlyVisibleOrToBeShownChanged =
            "Advertisements.Trigger_AdCurrentlyVisibleOrToBeShownChanged";
        // Gives the present state behind the notice above. Visible and about to be shown count as
        // one, so a yes does not mean that an ad is already on screen.
        static constexpr VIDazedize::Managers::EventKey Request_IsAdCurrentlyVisibleOrToBeShown =
            "Advertisements.Request_IsAdCurrentlyVisibleOrToBeShown";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_ShopAdWatched =
            "Advertisements.Trigger_ShopAdWatched";
        static constexpr VIDazedize::Managers::EventKey Request_AdUnitFromPlacement =
            "Advertisements.Request_AdUnitFromPlacement";
        static constexpr VIDazedize::Managers::EventKey Request_PostGameWinningMultiplierEndpoint =
            "Advertisements.Request_PostGameWinningMultiplierEndpoint";
        static constexpr VIDazedize::Managers::EventKey Request_PostDoubleBonusWheelRewardEndpoint =
            "Advertisements.Request_PostDoubleBonusWheelRewardEndpoint";
    };

    // Measurements go by kind of value: timer, count and bool each have a key, of which the bool
    // one is idle.
    struct HealthMonitor {
        static constexpr VIDazedize::Managers::EventKey Trigger_HealthMonitorTimerEvent =
            "HealthMonitor.Trigger_HealthMonitorTimerEvent";
        static constexpr VIDazedize::Managers::EventKey Trigger_HealthMonitorCountEvent =
            "HealthMonitor.Trigger_HealthMonitorCountEvent";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_HealthMonitorBoolEvent =
            "HealthMonitor.Trigger_HealthMonitorBoolEvent";
        static constexpr VIDazedize::Managers::EventKey Request_GetManagersStatus =
            "HealthMonitor.Request_GetManagersStatus";
    };

    // Game, level and puzzle each have their own keys, for example Trigger_NextGame,
    // Trigger_LevelCompleted and Trigger_PuzzleCompleted, so check which unit is meant before
    // listening.
    struct Gameplay {
        static constexpr VIDazedize::Managers::EventKey Trigger_GameQuit = "Gameplay.Trigger_GameQuit";
        static constexpr VIDazedize::Managers::EventKey Trigger_NextGame = "Gameplay.Trigger_NextGame";
        // The text is "Gameplay.LevelEndedPopupClosed", without the Trigger_ of the constant.
        static constexpr VIDazedize::Managers::EventKey Trigger_LevelEndedPopupClosed =
            "Gameplay.LevelEndedPopupClosed";
        static constexpr VIDazedize::Managers::EventKey Trigger_PuzzleStarted =
            "Gameplay.Trigger_PuzzleStarted";
        static constexpr VIDazedize::Managers::EventKey Trigger_PuzzleCompleted =
            "Gameplay.Trigger_PuzzleCompleted";
        // Trigger_LevelCompleted is in three holders: here, in LiveopLeague and in Journey, with
        // the texts "Gameplay.", "LiveopLeague." and "PlatformEvents.Journey." before the same
        // action. Completing a level in one kind of play is not heard by listeners of another
        // unless that key is fired too.
        static constexpr VIDazedize::Managers::EventKey Trigger_LevelCompleted =
            "Gameplay.Trigger_LevelCompleted";
        static constexpr VIDazedize::Managers::EventKey Trigger_MoveToNextLevel =
            "Gameplay.Trigger_MoveToNextLevel";
        // Retried in this key and in Trigger_PuzzleRetried reads as a notice, Retry in
        // Trigger_RetryGame and Trigger_RetryPuzzle as an order. The verb form is all that
        // separates the two puzzle keys, so look at it twice.
        static constexpr VIDazedize::Managers::EventKey Trigger_LevelRetried =
            "Gameplay.Trigger_LevelRetried";
        static constexpr VIDazedize::Managers::EventKey Trigger_PuzzleRetried =
            "Gameplay.Trigger_PuzzleRetried";
        static constexpr VIDazedize::Managers::EventKey Trigger_RetryGame = "Gameplay.Trigger_RetryGame";
        static constexpr VIDazedize::Managers::EventKey Trigger_RetryPuzzle = "Gameplay.Trigger_RetryPuzzle";
        // Forcing an end has keys of its own, for a puzzle and for a level. They say Complete,
        // while the notices say Completed.
        static constexpr VIDazedize::Managers::EventKey Trigger_ForcePuzzleComplete =
            "Gameplay.Trigger_ForcePuzzleComplete";
        static constexpr VIDazedize::Managers::EventKey Trigger_ForceLevelComplete =
            "Gameplay.Trigger_ForceLevelComplete";
        static constexpr VIDazedize::Managers::EventKey Request_IsLevelEditorMode =
            "Gameplay.Request_IsLevelEditorMode";
        static constexpr VIDazedize::Managers::EventKey Request_IsFTUEPuzzle =
            "Gameplay.Request_IsFTUEPuzzle";
        static constexpr VIDazedize::Managers::EventKey Request_IsGameInProgress =
            "Gameplay.Request_IsGameInProgress";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_OnGameInitialized =
            "Gameplay.Trigger_OnGameInitialized";
        static constexpr VIDazedize::Managers::EventKey Trigger_OnGameStarted =
            "Gameplay.Trigger_OnGameStarted";
        // The text is "Trigger_OnGameEnded"; the constant leaves out On, though its two neighbours
        // above keep it.
        static constexpr VIDazedize::Managers::EventKey Trigger_GameEnded = "Gameplay.Trigger_OnGameEnded";
        static constexpr VIDazedize::Managers::EventKey Request_IsGameInitialized =
            "Gameplay.Request_IsGameInitialized";
    };

    // Not to be confused with Platform::Time, the local clock by which SendUserIdButton measures
    // the gaps between presses. The keys here are about time that comes from the network.
    struct Time {
        // Spelt Recieved in constant and text, as the CRM data key is. Code that needs the time
        // now can ask with Request_NetworkTime instead of waiting for this notice.
        static constexpr VIDazedize::Managers::EventKey Trigger_TimeRecievedFromServer =
            "Time.Trigger_TimeRecievedFromServer";
        static constexpr VIDazedize::Managers::EventKey Request_NetworkTime = "Time.Request_NetworkTime";
    };

    // The first segment "League." is shared with a good part of the WeeklyLeague keys, so a filter
    // on it shows both holders. An action added here has to differ from those there.
    struct League {
        static constexpr VIDazedize::Managers::EventKey Request_Leagues = "League.Request_Leagues";
        static constexpr VIDazedize::Managers::EventKey Request_AdditionalLeaderboardInfoForUser =
            "League.Request_AdditionalLeaderboardInfoForUser";
    };

    // Two ways of writing the word meet in one text: "LiveopLevels.Request_LiveOpLevelData", with
    // a small o in the area and a capital one in the action.
    struct LiveopLevels {
        // LiveopLeague declares a constant of the same name among its idle keys. The two texts
        // differ in the area, and this is the one to use.
        static constexpr VIDazedize::Managers::EventKey Request_LiveOpLevelData =
            "LiveopLevels.Request_LiveOpLevelData";
    };

    // The area has a small o, "LiveopLeague.", and so has the action of Request_ClaimLiveopPrize;
    // the other actions that contain the word write LiveOp.
    struct LiveopLeague {
        static constexpr VIDazedize::Managers::EventKey Request_NextLevelIDForLeague =
            "LiveopLeague.Request_NextLevelIDForLeague";
        // The weekly league has a medallion key too, with the text
        // "League.Trigger_MedallionPressed". The actions are equal and the area alone separates
        // them.
        static constexpr VIDazedize::Managers::EventKey Trigger_MedallionPressed =
            "LiveopLeague.Trigger_MedallionPressed";
        static constexpr VIDazedize::Managers::EventKey Trigger_LevelCompleted =
            "LiveopLeague.Trigger_LevelCompleted";
        static constexpr VIDazedize::Managers::EventKey Trigger_CrmPopupClosed =
            "LiveopLeague.Trigger_CrmPopupClosed";
        static constexpr VIDazedize::Managers::EventKey Request_LiveOpLeague =
            "LiveopLeague.Request_LiveOpLeague";
        // Journey has a Request_LiveOpLevels of its own,
        // "PlatformEvents.Journey.Request_LiveOpLevels". Each is a question to its own feature.
        static constexpr VIDazedize::Managers::EventKey Request_LiveOpLevels =
            "LiveopLeague.Request_LiveOpLevels";
        static constexpr VIDazedize::Managers::EventKey Request_LiveOpPuzzleStats =
            "LiveopLeague.Request_LiveOpPuzzleStats";
        // Asks for the group; the key for a single level's data in this holder is idle, and the
        // working one is in LiveopLevels.
        static constexpr VIDazedize::Managers::EventKey Request_LiveOpLevelDataGroup =
            "LiveopLeague.Request_LiveOpLevelDataGroup";
        static constexpr VIDazedize::Managers::EventKey Request_LiveOpCompletionProgress =
            "LiveopLeague.Request_LiveOpCompletionProgress";
        // Claiming is a request, so the claimer can learn the outcome from the answer and needs no
        // separate notice. Journey's claims are built the same way.
        static constexpr VIDazedize::Managers::EventKey Request_ClaimLiveopPrize =
            "LiveopLeague.Request_ClaimLiveopPrize";
        static constexpr VIDazedize::Managers::EventKey Request_LiveOpUserPreState =
            "LiveopLeague.Request_LiveOpUserPreState";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_AttemptToJoinLOLeague =
            "LiveopLeague.Trigger_AttemptToJoinLOLeague";
        static constexpr VIDazedize::Managers::EventKey Request_LiveOpLevelData =
            "LiveopLeague.Request_LiveOpLevelData";
    };

    // A rule holds for nearly all of these: leave Weekly out of the constant and the action of the
    // text remains. Trigger_WeeklyInfoPressed thus becomes "Trigger_InfoPressed". What stands in
    // front varies: "League." for some keys and nothing at all for others.
    struct WeeklyLeague {
        // The exception to both: the constant has no Weekly to leave out, and this text alone has
        // the area "WeeklyLeague."
        static constexpr VIDazedize::Managers::EventKey Request_UnlockLevelAsString =
            "WeeklyLeague.Request_UnlockLevelAsString";
        static constexpr VIDazedize::Managers::EventKey Trigger_WeeklyMedallionPressed =
            "League.Trigger_MedallionPressed";
        static constexpr VIDazedize::Managers::EventKey Trigger_WeeklyInfoPressed =
            "League.Trigger_InfoPressed";
        // A trigger, so the attempt itself brings no answer. Trigger_WeeklyLeagueJoined is the
        // notice of success, and this holder has no key for a failed attempt. Whether an attempt
        // makes sense can be asked first with Request_CanUserJoinWeeklyLeague.
        static constexpr VIDazedize::Managers::EventKey Trigger_AttemptToJoinWeeklyLeague =
            "League.Trigger_AttemptToJoinLeague";
        static constexpr VIDazedize::Managers::EventKey Trigger_WeeklyLeagueJoined =
            "League.Trigger_LeagueJoined";
        static constexpr VIDazedize::Managers::EventKey Trigger_WatchWeeklyLeagueMultiplierAd =
            "League.Trigger_WatchLeagueMultiplierAd";
        static constexpr VIDazedize::Managers::EventKey Trigger_WeeklyLeagueAdMultiplierChanged =
            "League.Trigger_LeagueAdMultiplierChanged";
        static constexpr VIDazedize::Managers::EventKey Request_CanUserJoinWeeklyLeague =
            "League.Request_CanUserJoinLeague";
        static constexpr VIDazedize::Managers::EventKey Request_HasWeeklyLeagueEnded =
            "League.Request_HasLeagueEnded";
        static constexpr VIDazedize::Managers::EventKey Request_IsUserInWeeklyLeague =
            "League.Request_IsUserInLeague";
        static constexpr VIDazedize::Managers::EventKey Request_CurrentWeeklyLeague =
            "League.Request_CurrentLeague";
        // From here to Request_IsWeeklyAdMultiplierEndTime, eleven keys, the texts have no area:
        // this one is just "Request_ClaimRewardAndEndLeague". The action alone has to keep such a
        // key distinct, so no other key without an area may use the same words.
        static constexpr VIDazedize::Managers::EventKey Request_ClaimRewardAndEndWeeklyLeague =
            "Request_ClaimRewardAndEndLeague";
        static constexpr VIDazedize::Managers::EventKey Trigger_WeeklyLeagueFlowCompleted =
            "Trigger_LeagueFlowCompleted";
        static constexpr VIDazedize::Managers::EventKey Trigger_CloseWeeklyLeagueEndedPopup =
            "Trigger_CloseLeagueEndedPopup";
        // Ends the league without the claim that Request_ClaimRewardAndEndWeeklyLeague has in its
        // name, and as a trigger it gives no answer.
        static constexpr VIDazedize::Managers::EventKey Trigger_EndCurrentWeeklyLeague =
            "Trigger_EndCurrentLeague";
        static constexpr VIDazedize::Managers::EventKey Request_WeeklyLeaguePointsIcon =
            "Request_LeaguePointsIcon";
        static constexpr VIDazedize::Managers::EventKey Request_WeeklyPlayersTrackedScore =
            "Request_PlayersTrackedScore";
        // The text is "Request_ScoreForLevel". Nothing in it points to a league, weekly or other,
        // so in a log it can be recognised through this catalogue alone.
        static constexpr VIDazedize::Managers::EventKey Request_WeeklyScoreForLevel = "Request_ScoreForLevel";
        static constexpr VIDazedize::Managers::EventKey Request_WeeklyMultiplierForLevel =
            "Request_MultiplierForLevel";
        static constexpr VIDazedize::Managers::EventKey Request_WeeklyLevelTypeDescriptorForLevel =
            "Request_LevelTypeDescriptorForLevel";
        static constexpr VIDazedize::Managers::EventKey Request_IsWeeklyAdMultiplierActive =
            "Request_IsAdMultiplierActive";
        // The Is suggests a yes or no, the rest of the name a time. Take the type from the
        // answering code; Request_IsWeeklyAdMultiplierActive before it is the plain yes or no.
        static constexpr VIDazedize::Managers::EventKey Request_IsWeeklyAdMultiplierEndTime =
            "Request_IsAdMultiplierEndTime";
        // "League." is back in front from this key to the end of the holder.
        static constexpr VIDazedize::Managers::EventKey Trigger_ClearGameStartedWithWeeklyLeagueMultiplier =
            "League.Trigger_ClearGameStartedWithLeagueMultiplier";
        static constexpr VIDazedize::Managers::EventKey Trigger_WeeklyLeagueMultiplierPressed =
            "League.Trigger_LeagueMultiplierPressed";
        // The a of at is small in the text, "Request_LeagueMultiplierActiveatGameStart", and
        // capital in the constant. By its name it asks about the moment the game started, which
        // can differ from whether the multiplier is active now.
        static constexpr VIDazedize::Managers::EventKey Request_WeeklyLeagueMultiplierActiveAtGameStart =
            "League.Request_LeagueMultiplierActiveatGameStart";
    };

    // The first segment "PlatformEvents." is common to this holder and the three after it, and no
    // other holder has it; the feature comes second.
    struct Journey {
        static constexpr VIDazedize::Managers::EventKey Request_JourneyFromID =
            "PlatformEvents.Journey.Request_JourneyFromID";
        static constexpr VIDazedize::Managers::EventKey Request_LiveOpLevels =
            "PlatformEvents.Journey.Request_LiveOpLevels";
        static constexpr VIDazedize::Managers::EventKey Trigger_LevelCompleted =
            "PlatformEvents.Journey.Trigger_LevelCompleted";
        static constexpr VIDazedize::Managers::EventKey Trigger_CrmPopupClosed =
            "PlatformEvents.Journey.Trigger_CrmPopupClosed";
        // The ordinary prize and the jackpot prize are claimed with separate requests.
        // Request_IsPrizeReadyToClaim below allows a check beforehand, so that a claim is not
        // tried in vain.
        static constexpr VIDazedize::Managers::EventKey Request_ClaimPrize =
            "PlatformEvents.Journey.Request_ClaimPrize";
        static constexpr VIDazedize::Managers::EventKey Request_ClaimJackpotPrize =
            "PlatformEvents.Journey.Request_ClaimJackpotPrize";
        static constexpr VIDazedize::Managers::EventKey Request_IsPrizeReadyToClaim =
            "PlatformEvents.Journey.Request_IsPrizeReadyToClaim";
        // The j is small in the text, "Request_CurrentjourneyLevel". Request_JourneyFromID at the
        // top of the holder has it as a capital.
        static constexpr VIDazedize::Managers::EventKey Request_CurrentJourneyLevel =
            "PlatformEvents.Journey.Request_CurrentjourneyLevel";
    };

    // The analytics names for the same feature are in CoreAnalyticEvents::Pachinko; these keys
    // drive the feature and those record what happened in it.
    struct Pachinko {
        static constexpr VIDazedize::Managers::EventKey Trigger_InjectMachineConfig =
            "PlatformEvents.Pachinko.Trigger_InjectMachineConfig";
        // The key to start a machine. Trigger_OpenPachinkoMachineScreen at the end of the holder
        // sounds similar but is idle.
        static constexpr VIDazedize::Managers::EventKey Trigger_PlayPachinkoMachine =
            "PlatformEvents.Pachinko.Trigger_PlayPachinkoMachine";
        static constexpr VIDazedize::Managers::EventKey Request_GameConfigFromID =
            "PlatformEvents.Pachinko.Request_GameConfigFromID";
        static constexpr VIDazedize::Managers::EventKey Trigger_SetPachinkoLandingZoneProgress =
            "PlatformEvents.Pachinko.Trigger_SetPachinkoLandingZoneProgress";
        static constexpr VIDazedize::Managers::EventKey Trigger_SimulationEnded =
            "PlatformEvents.Pachinko.Trigger_SimulationEnded";
        static constexpr VIDazedize::Managers::EventKey Trigger_StartPachinkoFTUE =
            "PlatformEvents.Pachinko.Trigger_StartPachinkoFTUE";
        static constexpr VIDazedize::Managers::EventKey Request_IsPachinkoGameplayScreenVisible =
            "PlatformEvents.Pachinko.Request_IsPachinkoGameplayScreenVisible";
        // The text has no prefix: "PlatformEvents.Pachinko.ReturnToLobby". The other actions in
        // this holder keep theirs.
        static constexpr VIDazedize::Managers::EventKey Trigger_ReturnToLobby =
            "PlatformEvents.Pachinko.ReturnToLobby";
        // declared; nothing fires or answers these
        static constexpr VIDazedize::Managers::EventKey Trigger_OpenPachinkoMachineScreen =
            "PlatformEvents.Pachinko.Trigger_OpenPachinkoMachineScreen";
    };

    // Not the Gameplay holder: these texts start with "PlatformEvents.Game.", those with
    // "Gameplay."
    struct Game {
        static constexpr VIDazedize::Managers::EventKey Request_CurrentGameLevel =
            "PlatformEvents.Game.Request_CurrentGameLevel";
        static constexpr VIDazedize::Managers::EventKey Request_CheckCurrentGameState =
            "PlatformEvents.Game.Request_CheckCurrentGameState";
        static constexpr VIDazedize::Managers::EventKey Trigger_StartFullTest =
            "PlatformEvents.Game.Trigger_StartFullTest";
    };

    // The last holder, so its key is also the last entry of AllKeys, which follows the order of
    // declaration. A holder added after this one goes to the end of that list; one added further
    // up goes to the same place there.
    struct Firebase {
        static constexpr VIDazedize::Managers::EventKey Request_CrashlyticsSceneObject =
            "PlatformEvents.Firebase.Request_CrashlyticsSceneObject";
    };

    // Every key above, in declaration order, for checks over the whole catalogue. A new key goes here too.
    static constexpr std::string_view AllKeys[] = {
        Bootstrap::Trigger_LoadingBarCompleted,
        Bootstrap::Trigger_LoadingPercentageChanged,
        Bootstrap::Trigger_SplashScreenFinishedShowing,
        Bootstrap::Trigger_BootstrapComplete,
        ABTest::Request_FindABValue,
        Analytics::Trigger_AnalyticEvent,
        Analytics::Trigger_SetABTestData,
        Analytics::Trigger_RireAnalyticEvent,
        VIDazedizeAppSettings::Request_GetAllSettings,
        VIDazedizeAppSettings::Request_GetLevelDataSettings,
        VIDazedizeAppSettings::Request_GetVersionControlSettings,
        VIDazedizeAppSettings::Request_GetPaymentsSettings,
        VIDazedizeAppSettings::Request_GetLocationSettingsBase,
        VIDazedizeAppSettings::Request_GetAnalyticsSettings,
        VIDazedizeAppSettings::Request_GetCrashMonitoringSettings,
        VIDazedizeAppSettings::Request_GetAssetsManagerSettings,
        VIDazedizeAppSettings::Request_GetRewardsSettings,
        VIDazedizeAppSettings::Request_GetCurrencySettings,
        VIDazedizeAppSettings::Request_GetMatchmakingSettings,
        VIDazedizeAppSettings::Request_GetURLSettings,
        VIDazedizeAppSettings::Request_GetUserDataSettings,
        VIDazedizeAppSettings::Request_GetABSettings,
        VIDazedizeAppSettings::Request_GetWebSocketSettings,
        VIDazedizeAppSettings::Request_GetLocalNotificationsSettings,
        VIDazedizeAppSettings::Request_GetPushNotificationsSettings,
        VIDazedizeAppSettings::Request_GetAuthenticationSettings,
        VIDazedizeAppSettings::Request_GetPopupsSettings,
        VIDazedizeAppSettings::Request_GetCustomerSupportSettings,
        VIDazedizeAppSettings::Request_GetGeneralAppSettings,
        VIDazedizeAppSettings::Request_GetPlatformSessionAppSettings,
        VIDazedizeAppSettings::Request_GetFTUEAppSettings,
        VIDazedizeAppSettings::Request_GetInternetConnectionSettings,
        VIDazedizeAppSettings::Request_GetCRMSettings,
        VIDazedizeAppSettings::Request_GetRateUsSettings,
        VIDazedizeAppSettings::Request_GetLeaguesSettings,
        VIDazedizeAppSettings::Request_GetEventSystemInputSettings,
        VIDazedizeAppSettings::Request_GetDailyMissionSettings,
        VIDazedizeAppSettings::Request_GetGameRoomSettings,
        VIDazedizeAppSettings::Request_GetDebugSettings,
        VIDazedizeAppSettings::Request_GetJourneySettings,
        VIDazedizeAppSettings::Request_GetPachinkoSettings,
        VIDazedizeAppSettings::Request_GetAdSettings,
        VIDazedizeAppSettings::Request_GetDeviceRangeSettingsBase,
        Websocket::Messages::RefreshCRMContent,
        Websocket::Messages::Request_OnDailyMissionProgressEvent,
        Websocket::TopUp::Trigger_OnTopUpSuccess,
        Websocket::TopUp::Trigger_OnTopUpFailed,
        Websocket::Request_PendingXPGainedInfo,
        Privacy::Request_GDPRConsentStatus,
        Privacy::Request_GDPRTimeTaken,
        Privacy::Request_AuthorizationTrackingStatus,
        Assets::Trigger_ReleaseAsset,
        Assets::Request_LoadAssetByKeyCallback,
        Assets::Request_LoadAssetByKeyAsync,
        Assets::Request_LoadSpriteAssetByKeyCallback,
        Assets::Request_LoadSpriteAssetByKeyAsync,
        Assets::Request_IsAssetAvailable,
        Assets::Trigger_OnDownloadProgressPercentageChanged,
        Assets::Request_GetDownloadProgressPercentage,
        Assets::Trigger_OnAssetsFinishedDownloadingChanged,
        Assets::Trigger_OnDelayedAssetsFinishedDownloadingChanged,
        Assets::Request_GetAssetsFinishedDownloading,
        Assets::Request_GetDelayedAssetsFinishedDownloading,
        Assets::Trigger_OnAssetsFinishedPreloadingChanged,
        Assets::Trigger_OnAssetsServiceStatusChanged,
        Assets::Request_GetAssetsFinishedPreloading,
        Assets::Request_GetAssetsServiceStatus,
        DeviceRange::Request_GetDeviceRange,
        Networking::Request_GetInternetConnectivityStatus,
        Networking::Trigger_OnInternetConnectivityStatusChanged,
        Networking::Trigger_PingInternetConnectivityEndpoint,
        Networking::Request_GetInternetConnectionType,
        Networking::Trigger_IgnoreUrlWhenSendingFailedAnalytics,
        Networking::Trigger_ShowApiErrorPopupRetryButton,
        Networking::Trigger_ApiRetry,
        Networking::Trigger_SetIfNetworkMessagesAreAllowed,
        Crash::Trigger_SendLogMessage,
        Authentication::Trigger_LoginAsGuest,
        Authentication::Trigger_SignOut,
        Authentication::Trigger_LoginWithFacebook,
        Authentication::Trigger_LoginWithCredentials,
        Authentication::Trigger_LoginWithRememberMe,
        Authentication::Trigger_SignupAccount,
        Authentication::Trigger_RememberMeUpdate,
        Authentication::Trigger_OnUserLoginSuccess,
        Authentication::Request_LoggedUser,
        Authentication::Request_LoggedUserID,
        Authentication::Trigger_OnUserInfoUpdated,
        Authentication::Request_GetUserInfo,
        Authentication::Request_GetSessionId,
        Authentication::Request_GetIsFirstSession,
        Authentication::Request_GetFTUEStartCount,
        Authentication::Trigger_OnRequestError,
        CustomerSupport::Trigger_SendSupportTicket,
        UserData::Trigger_UpdateUserData,
        UserData::Trigger_PlayNowClicked,
        UserData::Trigger_UpdateUserInfoLevel,
        UserData::Trigger_OnUpdateUserDataSuccess,
        UserData::Trigger_OnUpdateUserDataFailed,
        UserData::Trigger_UserXPLevelUpdated,
        UserData::Trigger_RegisterUser,
        Notification::Trigger_ShowNotificationAgreementPopup,
        Notification::Trigger_CancelPopupPushNotifications,
        Notification::Trigger_NativePushNotificationsPermissionReceived,
        Notification::Trigger_IOSPermissionGranted,
        Notification::Trigger_IOSPermissionDenied,
        Notification::Trigger_OnNotificationOpened,
        Notification::Trigger_CreateLocalNotification,
        Notification::Trigger_RemoveLocalNotification,
        Notification::Request_HasOpenNotifications,
        Notification::Request_ShouldShowNotificationPopup,
        Notification::Request_ShowNotificationAgreementPopup,
        Notification::Request_HasRequiredNotifications,
        UI::ScreenContext::Trigger_ScreenContextHasChanged,
        UI::ScreenContext::Request_CurrentScreenContextd,
        UI::Trigger_PushScreen,
        UI::Trigger_ClearCurrentScreenAndPush,
        UI::Trigger_PushPopup,
        UI::Trigger_ClosePopup,
        UI::Trigger_PushToast,
        UI::Request_GetLastPushedScreenID,
        UI::Request_GetCurrentFocusedScreenID,
        UI::Request_GetLastPushedScreen,
        UI::Request_GetLastPushedPopup,
        UI::Request_GetLastPushedToast,
        UI::Request_GetCurrentFocusedToastID,
        UI::Request_IsPopupShowingOrInQueue,
        UI::Trigger_ClearPopupManager,
        UI::Request_GetUIState,
        UI::Trigger_OnUIStateChanged,
        UI::Request_GetScreenLastEnabledTime,
        UI::Request_GetToastLastEnabledTime,
        UI::Request_DestroyInactiveScreens,
        UI::Request_DestroyInactivePopups,
        UI::Request_DestroyInactiveToasts,
        UI::Trigger_OnUIElementGainFocus,
        UI::Trigger_OnUIElementLostFocus,
        UI::Trigger_OnScreenGainFocus,
        UI::Trigger_OnScreenLostFocus,
        UI::Trigger_OnPopupGainFocus,
        UI::Trigger_OnPopupLostFocus,
        UI::Trigger_AllPopupsHaveLostFocus,
        UI::Trigger_OnToastGainFocus,
        UI::Trigger_OnToastLostFocus,
        UI::Trigger_AllToastsHaveLostFocus,
        UI::Trigger_RefreshBlocker,
        UI::Request_CurrentBlockerColor,
        UI::Request_TargetBlockerColor,
        UI::Request_IsBlockerShowing,
        UI::Trigger_ShowBalanceHeader,
        UI::Trigger_PushPopupOnLobby,
        UI::Request_GetCurrentFocusedPopupID,
        UI::Request_GetLastPushedUIElement,
        VersionControl::Trigger_OnVersionCheckUpdated,
        VersionControl::Request_GetVersionCheck,
        DeepLink::Request_GetDeepLink,
        DeepLink::Request_GetDeepLinkDataForKey,
        DeepLink::Trigger_FBTargetURL,
        DeepLink::Trigger_OnAppsFlyer,
        DeepLink::Trigger_OnAppsFlyerNativeDeepLink,
        DeepLink::Trigger_DeepLink,
        DeepLink::Trigger_OnTopUpSuccess,
        DeepLink::Trigger_OnTopUpCanceled,
        Rewards::DailyLogin::Request_UsersDailyRewardStreak,
        Rewards::DailyLogin::Request_AttemptToClaimDailyReward,
        Rewards::DailyLogin::Request_IsDailyRewardAvailableToday,
        Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday,
        Rewards::DailyLogin::Request_DailyLoginRewards,
        Rewards::DailyLogin::Trigger_DailyRewardClaimed,
        Rewards::DailyLogin::Trigger_AttemptToClaimDailyAdReward,
        Rewards::DailyLogin::Trigger_BonusRewardFromAd,
        Rewards::DailyLogin::Trigger_RefreshDailyLoginPopup,
        Rewards::DailyLogin::Trigger_RefreshDailyLoginPopupAvailableAds,
        Rewards::BonusWheel::Request_ClaimDailyWheelReward,
        Rewards::BonusWheel::Request_BonusWheelLevelsRequiredToUnlock,
        Rewards::BonusWheel::Request_BonusWheelLevelUnlockAmount,
        Rewards::BonusWheel::Request_IsBonusWheelAvailableToSpin,
        Rewards::BonusWheel::Trigger_BonusWheelWasSpun,
        Rewards::BonusWheel::Trigger_BonusWheelClaimReward,
        Rewards::BonusWheel::Request_BonusWheelRewards,
        Rewards::BonusWheel::Trigger_RefreshDoubleRewardAvailableAd,
        Rewards::BonusWheel::Trigger_RefreshBonusWheelPopupDoubleUpRewardAd,
        Rewards::BonusWheel::Trigger_StartToWatchDoubleUpRewardAd,
        Rewards::BonusWheel::Trigger_CompleteDoubleUpRewardFromAd,
        Rewards::BonusWheel::Trigger_DoubleUpBonusWheelClaimReward,
        Rewards::BonusWheel::Request_IsDoubleWheelRewardsAdAvailable,
        Rewards::BonusWheel::Request_IsDoubleWheelRewardsAdAvailableAndLoaded,
        Rewards::LevelChest::Request_LevelChestRewards,
        Rewards::Trigger_RefreshRewardsConditions,
        Rewards::Trigger_RefreshRewardsConditionsCompleted,
        Rewards::Trigger_ClaimReward,
        Rewards::Trigger_OnClaimSuccessful,
        Rewards::Trigger_OnClaimFailed,
        Rewards::Request_GetRewards,
        Rewards::Request_IsTimedRewardAvailable,
        Rewards::Trigger_OnRewardsRefreshed,
        Rewards::Request_GetAvailableRewardsCount,
        Rewards::Trigger_OnUpdateAvailableRewardsCount,
        Rewards::Trigger_AwardDoubleReward,
        ParticleTargets::Trigger_CurrencyTargetDisabled,
        Currencies::Trigger_SetBalance,
        Currencies::Trigger_IncrementBalance,
        Currencies::Trigger_BalanceHasChanged,
        Currencies::Trigger_DisableAutoBalanceUpdate,
        Currencies::Trigger_DisableAllAutoBalanceUpdate,
        Currencies::Trigger_EnabledAutoBalanceUpdate,
        Currencies::Trigger_ForceUIUpdate,
        Currencies::Request_CurrencyBalance,
        Currencies::Request_AllCurrencyBalances,
        Currencies::Request_LoadLocalCurrencyData,
        GameLobby::Trigger_LobbyEntered,
        GameLobby::Trigger_LobbyExited,
        GameLobby::Trigger_LobbyPing,
        REDeduvaduVidaVovore::Trigger_RestartGame,
        REDeduvaduVidaVovore::Trigger_OnLoadCoreEngineSuccess,
        REDeduvaduVidaVovore::Trigger_LoadGame,
        REDeduvaduVidaVovore::Trigger_DisposeGame,
        CoreEngine::Trigger_CorePlatformRunning,
        CoreEngine::Trigger_OnManagerInitializeStart,
        CoreEngine::Trigger_OnManagerInitialized,
        CoreEngine::Trigger_ManagerFailed,
        CoreEngine::Request_IsCorePlatformRunning,
        CoreEngine::Request_IsManagerInitialized,
        Audio::Trigger_AudioPlay,
        Audio::Trigger_StopMusic,
        Audio::Trigger_SetAudioVolume,
        Audio::Trigger_SaveVolumeSettings,
        Audio::Request_AudioVolume,
        Audio::Trigger_AudioStop,
        Haptic::Trigger_HapticFeedback,
        Haptic::Trigger_HapticConstantFeedback,
        LifecycleEvents::Request_RunOnceOnMainThread,
        LifecycleEvents::Trigger_OnApplicationPause,
        LifecycleEvents::Trigger_OnApplicationFocus,
        LifecycleEvents::Trigger_OnApplicationResumeFocus,
        LifecycleEvents::Request_IsAppInFocus,
        LifecycleEvents::Request_MainThreadCheck,
        LifecycleEvents::Trigger_OnApplicationQuit,
        Payments::Exchange::Request_ProcessStoreExchange,
        Payments::TopUp::Trigger_TryToStartTopupFromID,
        Payments::TopUp::Trigger_OnTopUpSuccess,
        Payments::TopUp::Trigger_OnTopUpFailed,
        Payments::TopUp::Trigger_StartMakingTopUp,
        Payments::TopUp::Request_GetTopUpOptions,
        Payments::TopUp::Request_GetLocalizedInAppPurchasePrice,
        Payments::TopUp::Request_HasBeenPurchased,
        Payments::TopUp::Trigger_FeatureUnlocked,
        Payments::TopUp::Request_HasRemoveAdsFeature,
        Payments::TopUp::Request_GetIsInAppPurchaseEnabled,
        Payments::TopUp::Request_GetIsApplePayAvailable,
        Payments::TopUp::Trigger_OnFirstTopUpSuccess,
        Payments::TopUp::Trigger_OnWebviewClosed,
        Payments::ChainOffers::Trigger_CollectChainOffer,
        Payments::Trigger_OpenShopScreen,
        Payments::Trigger_OpenShopExchangeFromCRM,
        Payments::Trigger_RestorePurchases,
        RateUs::Trigger_RateUsClosed,
        RateUs::Trigger_FlowResumed,
        RateUs::Trigger_RateUsPlayerChoice,
        RateUs::Trigger_SendFeedback,
        RateUs::Trigger_CRMPopupClosed,
        RateUs::Request_AttemptToShowRateUsPopup,
        RateUs::Trigger_AppRated,
        SceneObjects::Platform::Request_InstantiateSceneObject,
        SceneObjects::Platform::Request_GetSceneObject,
        SceneObjects::Platform::Request_DestroySceneObject,
        SceneObjects::Platform::Trigger_InstantiateCurrencyParticles,
        SceneObjects::Platform::Trigger_InstantiatedCurrencyParticles,
        Session::Request_GetCurrentSessionID,
        Session::Request_TimeInSession,
        PersistentUserData::Trigger_SavePUDObject,
        PersistentUserData::Request_GetPUDObject,
        PersistentUserData::Trigger_SaveZibPersistentObject,
        PersistentUserData::Request_GetZibPersistentObject,
        PersistentUserData::Request_GetChainOfferObject,
        PersistentUserData::Trigger_SetChainOfferObject,
        CRM::ChainOffers::Trigger_CollectChainOffer,
        CRM::CRMActions::Trigger_CRMAction,
        CRM::CRMActions::Trigger_CRMActionWithCallback,
        CRM::CRMActions::Trigger_ResumeGameStartFlow,
        CRM::CRMActions::Trigger_StartGameWithCRMAd,
        CRM::Trigger_CRMContentDataCacheUpdated,
        CRM::Trigger_CRMDataRecieved,
        CRM::Trigger_GoToTopUpOption,
        CRM::Request_GetCRMContentData,
        CRM::Request_GetTemplate,
        CRM::Trigger_ShowCRMGenericPopup,
        CRM::Trigger_ShowLiveOpCRMPopupWithEntityID,
        CRM::Trigger_ShowCRMGenericPopupWithTemplateType,
        CRM::Trigger_CRMPopupShown,
        CRM::Trigger_CRMBannerShown,
        CRM::Trigger_CRMContentDataRenewed,
        CRM::Request_UserCRMConsumed,
        CRM::Trigger_InjectNewCrmData,
        CRM::Trigger_InjectLocalCrmData,
        CRM::Request_DoCloseChainOfferPopupsOnCompletion,
        CRM::Request_LastShownDateForCRM,
        CRM::Request_LastShownSessionForCRM,
        CRM::Trigger_CRMsFinishedProcessingOnLobby,
        CRM::Trigger_CRMsFinishedProcessing,
        CRM::Trigger_NoCRMPopupWithEntityIDFound,
        CRM::Trigger_StartMakingTopUp,
        CRM::Trigger_GoToAccountAuthorisationWithReward,
        CRM::Trigger_CacheInvalidated,
        CRM::Trigger_RenewCRMContentData,
        CRM::Trigger_EnableCRMEffectsBlocker,
        CRM::Trigger_DisableCRMEffectsBlocker,
        CRM::Trigger_CRMEvent,
        ShortTermMetrics::Trigger_CRMContentIDUpdated,
        ShortTermMetrics::Request_CRMContentIDViews,
        PlatformStartManager::Trigger_UserAcknowledgedAppTrackingStepCompleted,
        PlatformStartManager::Trigger_AgreementsCompleted,
        PlatformStartManager::Trigger_POSTUserAppStartupFlags,
        PlatformStartManager::Trigger_UserAppStartupCompleted,
        PlatformStartManager::Trigger_UserTermsAgreementStep,
        PlatformStartManager::Trigger_UserAppTrackingStep,
        PlatformStartManager::Trigger_UserFirstSetupStep,
        DailyMission::Request_GetActiveDailyMissionSet,
        DailyMission::Request_GetActiveDailyMissionSetFromId,
        DailyMission::Request_GetOpenDailyMissionPopup,
        DailyMission::Request_GetIsDailyMissionCRMContentValid,
        DailyMission::Request_GetFilterStateMissionCRMContent,
        DailyMission::Trigger_OpenDailyMissionPopup,
        DailyMission::Trigger_OnDailyMissionLoaded,
        DailyMission::Trigger_OnDailyMissionSetStateUpdated,
        DailyMission::Trigger_OnDailyMissionPopupOpen,
        DailyMission::Trigger_OnDailyMissionPopupClose,
        DailyMission::Trigger_CollectDailyMissionSet,
        DailyMission::Trigger_CollectAllSingleDailyMissionSet,
        Advertisements::Trigger_ShowBannerCloseBtn,
        Advertisements::Trigger_HideBannerCloseBtn,
        Advertisements::Trigger_TempHideBannerCloseBtn,
        Advertisements::Trigger_BlockStatusChanged,
        Advertisements::Trigger_BlockAdsForUser,
        Advertisements::Trigger_BlockAdsForUserTimeDuration,
        Advertisements::Request_AreAdsEnabled,
        Advertisements::Request_IsRewardedAdLoaded,
        Advertisements::Trigger_LoadRewardedAd,
        Advertisements::Trigger_ShowRewardedAd,
        Advertisements::Trigger_OnInterstitialAdLoaded,
        Advertisements::Trigger_OnRewardedAdLoaded,
        Advertisements::Trigger_OnRewardedAdDisplayFailed,
        Advertisements::Trigger_OnRewardedAdReceivedReward,
        Advertisements::Trigger_OnRewardedAdDismissed,
        Advertisements::Trigger_OnInterstitialAdDismissed,
        Advertisements::Trigger_OnRewardedAdHidden,
        Advertisements::Request_IsAdEnabledForPlacement,
        Advertisements::Request_IsAdEnabledForID,
        Advertisements::Request_AdInternalIdFromPlacement,
        Advertisements::Request_AdUnitFromID,
        Advertisements::Request_AdRewardEndpointFromID,
        Advertisements::Request_PostDoubleBonusWheelRewardEndpointHandledError,
        Advertisements::Request_DoubleBonusWheelRewardFactor,
        Advertisements::Request_GetLobbySlotPayableWithAdsLockText,
        Advertisements::Request_AdBannerSize,
        Advertisements::Request_AdBlockDetected,
        Advertisements::Trigger_AdBlockDetectedChanged,
        Advertisements::Trigger_LoadInterstitialAd,
        Advertisements::Request_AttemptToShowInterstitialAd,
        Advertisements::Request_PrecheckShowInterstitialAd,
        Advertisements::Request_IsInterstitialAdLoaded,
        Advertisements::Request_IsAdInCooldown,
        Advertisements::Trigger_ShowMediationDebugger,
        Advertisements::Request_InterstitialAdGuideEnabled,
        Advertisements::Trigger_BannerAdDisplayed,
        Advertisements::Trigger_UnhideBannerCloseBtn,
        Advertisements::Trigger_AdCurrentlyVisibleOrToBeShownChanged,
        Advertisements::Request_IsAdCurrentlyVisibleOrToBeShown,
        Advertisements::Trigger_ShopAdWatched,
        Advertisements::Request_AdUnitFromPlacement,
        Advertisements::Request_PostGameWinningMultiplierEndpoint,
        Advertisements::Request_PostDoubleBonusWheelRewardEndpoint,
        HealthMonitor::Trigger_HealthMonitorTimerEvent,
        HealthMonitor::Trigger_HealthMonitorCountEvent,
        HealthMonitor::Trigger_HealthMonitorBoolEvent,
        HealthMonitor::Request_GetManagersStatus,
        Gameplay::Trigger_GameQuit,
        Gameplay::Trigger_NextGame,
        Gameplay::Trigger_LevelEndedPopupClosed,
        Gameplay::Trigger_PuzzleStarted,
        Gameplay::Trigger_PuzzleCompleted,
        Gameplay::Trigger_LevelCompleted,
        Gameplay::Trigger_MoveToNextLevel,
        Gameplay::Trigger_LevelRetried,
        Gameplay::Trigger_PuzzleRetried,
        Gameplay::Trigger_RetryGame,
        Gameplay::Trigger_RetryPuzzle,
        Gameplay::Trigger_ForcePuzzleComplete,
        Gameplay::Trigger_ForceLevelComplete,
        Gameplay::Request_IsLevelEditorMode,
        Gameplay::Request_IsFTUEPuzzle,
        Gameplay::Request_IsGameInProgress,
        Gameplay::Trigger_OnGameInitialized,
        Gameplay::Trigger_OnGameStarted,
        Gameplay::Trigger_GameEnded,
        Gameplay::Request_IsGameInitialized,
        Time::Trigger_TimeRecievedFromServer,
        Time::Request_NetworkTime,
        League::Request_Leagues,
        League::Request_AdditionalLeaderboardInfoForUser,
        LiveopLevels::Request_LiveOpLevelData,
        LiveopLeague::Request_NextLevelIDForLeague,
        LiveopLeague::Trigger_MedallionPressed,
        LiveopLeague::Trigger_LevelCompleted,
        LiveopLeague::Trigger_CrmPopupClosed,
        LiveopLeague::Request_LiveOpLeague,
        LiveopLeague::Request_LiveOpLevels,
        LiveopLeague::Request_LiveOpPuzzleStats,
        LiveopLeague::Request_LiveOpLevelDataGroup,
        LiveopLeague::Request_LiveOpCompletionProgress,
        LiveopLeague::Request_ClaimLiveopPrize,
        LiveopLeague::Request_LiveOpUserPreState,
        LiveopLeague::Trigger_AttemptToJoinLOLeague,
        LiveopLeague::Request_LiveOpLevelData,
        WeeklyLeague::Request_UnlockLevelAsString,
        WeeklyLeague::Trigger_WeeklyMedallionPressed,
        WeeklyLeague::Trigger_WeeklyInfoPressed,
        WeeklyLeague::Trigger_AttemptToJoinWeeklyLeague,
        WeeklyLeague::Trigger_WeeklyLeagueJoined,
        WeeklyLeague::Trigger_WatchWeeklyLeagueMultiplierAd,
        WeeklyLeague::Trigger_WeeklyLeagueAdMultiplierChanged,
        WeeklyLeague::Request_CanUserJoinWeeklyLeague,
        WeeklyLeague::Request_HasWeeklyLeagueEnded,
        WeeklyLeague::Request_IsUserInWeeklyLeague,
        WeeklyLeague::Request_CurrentWeeklyLeague,
        WeeklyLeague::Request_ClaimRewardAndEndWeeklyLeague,
        WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted,
        WeeklyLeague::Trigger_CloseWeeklyLeagueEndedPopup,
        WeeklyLeague::Trigger_EndCurrentWeeklyLeague,
        WeeklyLeague::Request_WeeklyLeaguePointsIcon,
        WeeklyLeague::Request_WeeklyPlayersTrackedScore,
        WeeklyLeague::Request_WeeklyScoreForLevel,
        WeeklyLeague::Request_WeeklyMultiplierForLevel,
        WeeklyLeague::Request_WeeklyLevelTypeDescriptorForLevel,
        WeeklyLeague::Request_IsWeeklyAdMultiplierActive,
        WeeklyLeague::Request_IsWeeklyAdMultiplierEndTime,
        WeeklyLeague::Trigger_ClearGameStartedWithWeeklyLeagueMultiplier,
        WeeklyLeague::Trigger_WeeklyLeagueMultiplierPressed,
        WeeklyLeague::Request_WeeklyLeagueMultiplierActiveAtGameStart,
        Journey::Request_JourneyFromID,
        Journey::Request_LiveOpLevels,
        Journey::Trigger_LevelCompleted,
        Journey::Trigger_CrmPopupClosed,
        Journey::Request_ClaimPrize,
        Journey::Request_ClaimJackpotPrize,
        Journey::Request_IsPrizeReadyToClaim,
        Journey::Request_CurrentJourneyLevel,
        Pachinko::Trigger_InjectMachineConfig,
        Pachinko::Trigger_PlayPachinkoMachine,
        Pachinko::Request_GameConfigFromID,
        Pachinko::Trigger_SetPachinkoLandingZoneProgress,
        Pachinko::Trigger_SimulationEnded,
        Pachinko::Trigger_StartPachinkoFTUE,
        Pachinko::Request_IsPachinkoGameplayScreenVisible,
        Pachinko::Trigger_ReturnToLobby,
        Pachinko::Trigger_OpenPachinkoMachineScreen,
        Game::Request_CurrentGameLevel,
        Game::Request_CheckCurrentGameState,
        Game::Trigger_StartFullTest,
        Firebase::Request_CrashlyticsSceneObject,
    };
};

} // namespace VIDazedize::Events
