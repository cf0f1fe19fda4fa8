/*
 * Keeps the texts of analytics events as compile-time string views, grouped in nested structs by
 * area, and lists them a second time in one flat array. Nothing runs here: a sender picks a
 * constant by area and name and passes on the text behind it. That text has its own area and
 * spelling, which often differ from the constant's, so a recorded name is best searched for as a
 * text. The array is kept by hand: the compiler rejects an entry that names no constant, but
 * cannot notice a constant that was left out.
 */
#pragma once

#include <string_view>

namespace VIDazedize::Events {

// The catalogue of analytics event names. They are not bus keys: a name travels as the first argument of
// CoreEvents::Analytics::Trigger_AnalyticEvent, optionally followed by a list of PropertyLog, and is what the
// analytics services record, so every text stays exactly as written, irregular forms included. The live-op
// features append LiveOpSuffix or JourneyLiveOpSuffix to some names.
struct CoreAnalyticEvents {
    // The area is in the first text twice, "AnalyticsEvent.Auth.Auth_NewUserRegistered". The
    // second text, "CoreEngine.Auth", is the one name in the catalogue that does not start with
    // "AnalyticsEvent.", so a check of that prefix over AllNames has to let it through.
    struct Auth {
        static constexpr std::string_view NewUserRegistered = "AnalyticsEvent.Auth.Auth_NewUserRegistered";
        // declared; nothing sends these
        static constexpr std::string_view Request_IsNewUser = "CoreEngine.Auth";
    };

    // The name for a balance change is not here but in General, as CurrencyUpdate; this holder has
    // the sync alone.
    struct Currency {
        static constexpr std::string_view SyncBalances = "AnalyticsEvent.Currency.SyncBalances";
    };

    // Shares its name with a holder of bus keys, CoreEvents::CRM. The types keep them apart: a
    // std::string_view here, an EventKey there.
    struct CRM {
        static constexpr std::string_view CRMAmendment = "AnalyticsEvent.CRM.CRMAmendment";
    };

    struct GDPR {
        // The text says "ConsentRequested", not the constant's CheckUsersConsent, so someone
        // reading the records will look for the former.
        static constexpr std::string_view CheckUsersConsent = "AnalyticsEvent.GDPR.ConsentRequested";
        static constexpr std::string_view ConsentStatus = "AnalyticsEvent.GDPR.ConsentStatus";
    };

    // Inside CoreAnalyticEvents the bare name Core means this struct and hides the namespace
    // VIDazedize::Core. The five texts repeat their constants' names exactly, which is not so in
    // the next holder.
    struct Core {
        static constexpr std::string_view InitializeManagers = "AnalyticsEvent.Core.InitializeManagers";
        static constexpr std::string_view GameStateExited = "AnalyticsEvent.Core.GameStateExited";
        static constexpr std::string_view GameStateEntered = "AnalyticsEvent.Core.GameStateEntered";
        static constexpr std::string_view AnalyticUserIdsDontMatch =
            "AnalyticsEvent.Core.AnalyticUserIdsDontMatch";
        static constexpr std::string_view OnInitializeComplete = "AnalyticsEvent.Core.OnInitializeComplete";
    };

    // Two spellings live side by side: words joined by underscores, as in "First_app_load", and
    // the constant's own form, as in "GameFinishedLoading". The capitals after an underscore vary
    // too, "Assets_Downloaded" against "Start_screen_loaded", so no rule turns a constant into its
    // text; copy the text as it stands.
    struct InitialAppLoad {
        // The first load and any load have a name each, "First_app_load" and "App_load". They
        // differ in more than a prefix, because the a of app is small in one and capital in the
        // other.
        static constexpr std::string_view FirstAppLoad = "AnalyticsEvent.InitialAppLoad.First_app_load";
        static constexpr std::string_view AppLoad = "AnalyticsEvent.InitialAppLoad.App_load";
        static constexpr std::string_view NewUserCreated = "AnalyticsEvent.InitialAppLoad.New_user_created";
        static constexpr std::string_view NewSessionStarted =
            "AnalyticsEvent.InitialAppLoad.New_session_started";
        static constexpr std::string_view AssetsDownloaded =
            "AnalyticsEvent.InitialAppLoad.Assets_Downloaded";
        static constexpr std::string_view StartScreenLoaded =
            "AnalyticsEvent.InitialAppLoad.Start_screen_loaded";
        // The plain reward is "Daily_Wheel_collected", the one for an ad is
        // "DailyWheelAdRewardCollected". The daily login pair below is split the same way, so a
        // search for "Daily_" finds the plain rewards and misses both ad rewards.
        static constexpr std::string_view DailyWheelCollected =
            "AnalyticsEvent.InitialAppLoad.Daily_Wheel_collected";
        static constexpr std::string_view DailyWheelAdRewardCollected =
            "AnalyticsEvent.InitialAppLoad.DailyWheelAdRewardCollected";
        static constexpr std::string_view DailyLoginRewardCollected =
            "AnalyticsEvent.InitialAppLoad.Daily_Login_Reward_collected";
        static constexpr std::string_view DailyLoginAdRewardCollected =
            "AnalyticsEvent.InitialAppLoad.DailyLoginAdRewardCollected";
        static constexpr std::string_view LobbyLoaded = "AnalyticsEvent.InitialAppLoad.Lobby_loaded";
        // This is the name for a native deep link; the names in the DeepLink holder further down
        // are others, with DeepLink as the area in their text.
        static constexpr std::string_view NativeDeepLink = "AnalyticsEvent.InitialAppLoad.Native_Deep_Link";
        static constexpr std::string_view GameFinishedLoading =
            "AnalyticsEvent.InitialAppLoad.GameFinishedLoading";
        static constexpr std::string_view UpdateAccepted = "AnalyticsEvent.InitialAppLoad.UpdateAccepted";
        // declared; nothing sends these
        static constexpr std::string_view TermsAndPrivacyAccepted =
            "AnalyticsEvent.InitialAppLoad.Terms_and_Privacy_accepted";
        static constexpr std::string_view GlobalAppTrackingTransparencyDeniedOrRestricted =
            "AnalyticsEvent.InitialAppLoad.Global_App_Tracking_Transparency_Denied_Or_Restricted";
        static constexpr std::string_view NewProfileCreated =
            "AnalyticsEvent.InitialAppLoad.New_Profile_Created";
    };

    struct LevelData {
        static constexpr std::string_view GetLevelSettingsRequestComplete =
            "AnalyticsEvent.LevelData.GetLevelSettingsRequestComplete";
    };

    // The texts have the area "Exchange", without Store, although the event part keeps the full
    // StoreExchange: "AnalyticsEvent.Exchange.StoreExchangeFailed".
    struct StoreExchange {
        static constexpr std::string_view StoreExchangeFailed = "AnalyticsEvent.Exchange.StoreExchangeFailed";
        static constexpr std::string_view StoreExchangeSuccess =
            "AnalyticsEvent.Exchange.StoreExchangeSuccess";
    };

    // None of the four texts uses the word transaction. The start is recorded as a click on a cash
    // product and the three endings as a deposit, so a purchase has to be followed across two
    // wordings in the records.
    struct Shop {
        static constexpr std::string_view TransactionStarted = "AnalyticsEvent.Shop.Cash_product_clicked";
        static constexpr std::string_view TransactionCompleted = "AnalyticsEvent.Shop.Deposit_Completed";
        static constexpr std::string_view TransactionFailed = "AnalyticsEvent.Shop.Deposit_Failed";
        // The text has one l, "Deposit_Canceled", and the constant has two.
        static constexpr std::string_view TransactionCancelled = "AnalyticsEvent.Shop.Deposit_Canceled";
    };

    // The support ticket is recorded under Profile, while the bus key that sends one is in
    // CoreEvents::CustomerSupport.
    struct Profile {
        static constexpr std::string_view SupportTicketSent = "AnalyticsEvent.Profile.Support_Ticket_Sent";
    };

    // Hides the namespace VIDazedize::Settings inside CoreAnalyticEvents; code added to this
    // struct would have to write that namespace in full.
    struct Settings {
        static constexpr std::string_view SettingsOpened = "AnalyticsEvent.Settings.Settings_opened";
    };

    // The first three texts use underscores, the last three repeat the constant's name.
    // ScreensUpdates has an s in both words, in constant and text alike.
    struct General {
        static constexpr std::string_view AppBackgrounded = "AnalyticsEvent.General.App_backgrounded";
        static constexpr std::string_view AppForegrounded = "AnalyticsEvent.General.App_foregrounded";
        // The text drops the last word of the constant and is just "Network_error".
        static constexpr std::string_view NetworkErrorRaised = "AnalyticsEvent.General.Network_error";
        static constexpr std::string_view CurrencyUpdate = "AnalyticsEvent.General.CurrencyUpdate";
        static constexpr std::string_view ScreensUpdates = "AnalyticsEvent.General.ScreensUpdates";
        static constexpr std::string_view ButtonClick = "AnalyticsEvent.General.ButtonClick";
    };

    struct RateUs {
        static constexpr std::string_view RateUsAction = "AnalyticsEvent.RateUs.RateUsAction";
    };

    // The plural is uneven and belongs to the texts: "AllowNotificationsPopupAction" but
    // "ShouldShowAllowNotificationPopup".
    struct Notifications {
        static constexpr std::string_view AllowNotificationsPopupAction =
            "AnalyticsEvent.Notifications.AllowNotificationsPopupAction";
        static constexpr std::string_view ShouldShowAllowNotificationPopup =
            "AnalyticsEvent.Notifications.ShouldShowAllowNotificationPopup";
        static constexpr std::string_view AcceptNotifications =
            "AnalyticsEvent.Notifications.AcceptNotifications";
        static constexpr std::string_view DeclineNotifications =
            "AnalyticsEvent.Notifications.DeclineNotifications";
        static constexpr std::string_view ScheduleLocalNotification =
            "AnalyticsEvent.Notifications.ScheduleLocalNotification";
        static constexpr std::string_view OpenedLocalNotification =
            "AnalyticsEvent.Notifications.OpenedLocalNotification";
        // The text names the push service's id, "OneSignalIdUpdate", where the constant speaks of
        // a changed subscription. No word is common to the two, so one cannot be found by
        // searching for the other.
        static constexpr std::string_view PushSubscriptionStateChanged =
            "AnalyticsEvent.Notifications.OneSignalIdUpdate";
    };

    struct DeepLink {
        static constexpr std::string_view DeepLinkAppsFlyer = "AnalyticsEvent.DeepLink.DeepLinkAppsFlyer";
        static constexpr std::string_view OnAppsFlyerConversionDataSuccess =
            "AnalyticsEvent.DeepLink.OnAppsFlyerConversionDataSuccess";
    };

    // The names go by ad kind, rewarded, banner and interstitial, but the kinds do not have the
    // same set: load, dismissal and reward names exist for rewarded ads alone. The bus keys for
    // ads look alike, yet "AnalyticsEvent.Advertisements.OnRewardedAdLoaded" is a record name and
    // "Advertisements.Trigger_OnRewardedAdLoaded" is a key.
    struct Advertisements {
        static constexpr std::string_view OnRewardedAdRevenuePaid =
            "AnalyticsEvent.Advertisements.OnRewardedAdRevenuePaid";
        static constexpr std::string_view OnBannerAdRevenuePaid =
            "AnalyticsEvent.Advertisements.OnBannerAdRevenuePaid";
        // Written Interstitial with both t's, unlike the displayed and clicked names below.
        static constexpr std::string_view OnInterstitialAdRevenuePaid =
            "AnalyticsEvent.Advertisements.OnInterstitialAdRevenuePaid";
        static constexpr std::string_view OnRewardedAdLoaded =
            "AnalyticsEvent.Advertisements.OnRewardedAdLoaded";
        static constexpr std::string_view OnRewardedAdLoadFailed =
            "AnalyticsEvent.Advertisements.OnRewardedAdLoadFailed";
        static constexpr std::string_view OnRewardedAdStartShow =
            "AnalyticsEvent.Advertisements.OnRewardedAdStartShow";
        static constexpr std::string_view OnRewardedAdDisplayFailed =
            "AnalyticsEvent.Advertisements.OnRewardedAdDisplayFailed";
        static constexpr std::string_view OnRewardedAdDisplayed =
            "AnalyticsEvent.Advertisements.OnRewardedAdDisplayed";
        // Written Intersitial, without the second t, in constant and text, and so is the clicked
        // name. A search for "Interstitial" over the records finds the revenue event and neither
        // of these.
        static constexpr std::string_view OnIntersitialAdDisplayed =
            "AnalyticsEvent.Advertisements.OnIntersitialAdDisplayed";
        static constexpr std::string_view OnBannerAdDisplayed =
            "AnalyticsEvent.Advertisements.OnBannerAdDisplayed";
        static constexpr std::string_view OnRewardedAdClicked =
            "AnalyticsEvent.Advertisements.OnRewardedAdClicked";
        static constexpr std::string_view OnIntersitialAdClicked =
            "AnalyticsEvent.Advertisements.OnIntersitialAdClicked";
        static constexpr std::string_view OnBannerAdClicked =
            "AnalyticsEvent.Advertisements.OnBannerAdClicked";
        static constexpr std::string_view OnRewardedAdHidden =
            "AnalyticsEvent.Advertisements.OnRewardedAdHidden";
        static constexpr std::string_view OnRewardedAdDismissed =
            "AnalyticsEvent.Advertisements.OnRewardedAdDismissed";
        static constexpr std::string_view OnRewardedAdReceivedReward =
            "AnalyticsEvent.Advertisements.OnRewardedAdReceivedReward";
        // Has no area segment: "AnalyticsEvent." is followed at once by the event. Code that takes
        // the second segment as the area would read the event name as one.
        static constexpr std::string_view NativeAdCloseBtnPressed = "AnalyticsEvent.NativeAdCloseBtnPressed";
    };

    struct League {
        static constexpr std::string_view LeagueJoined = "AnalyticsEvent.League.LeagueJoined";
        static constexpr std::string_view LeagueEnded = "AnalyticsEvent.League.LeagueEnded";
        static constexpr std::string_view LeaguePlayed = "AnalyticsEvent.League.LeaguePlayed";
    };

    // The area is in the event part as well, "AnalyticsEvent.Pachinko.PachinkoFTUE", and the prize
    // name ends in Earnt, as do two of the names in Journey.
    struct Pachinko {
        static constexpr std::string_view PachinkoFTUE = "AnalyticsEvent.Pachinko.PachinkoFTUE";
        static constexpr std::string_view PachinkoPrizeEarnt = "AnalyticsEvent.Pachinko.PachinkoPrizeEarnt";
    };

    struct Journey {
        static constexpr std::string_view JourneyEnded = "AnalyticsEvent.Journey.JourneyEnded";
        static constexpr std::string_view LevelRewardEarnt = "AnalyticsEvent.Journey.LevelRewardEarnt";
        static constexpr std::string_view GrandPrizeRewardEarnt =
            "AnalyticsEvent.Journey.GrandPrizeRewardEarnt";
    };

    // The underscore is part of the suffix, so nothing goes between: with LeagueJoined the result
    // would be "AnalyticsEvent.League.LeagueJoined_LiveOp". The joined text needs a string of its
    // own that outlives its use, because a string view owns no characters. Such joined names are
    // not in AllNames, so a check against that list has to cut the suffix off first.
    static constexpr std::string_view LiveOpSuffix = "_LiveOp";
    // Begins with an underscore for the same reason; with JourneyEnded it would give
    // "AnalyticsEvent.Journey.JourneyEnded_Journey".
    static constexpr std::string_view JourneyLiveOpSuffix = "_Journey";

    // Every event name above (not the suffixes), in declaration order, for checks over the whole catalogue.
    // A new name goes here too.
    static constexpr std::string_view AllNames[] = {
        Auth::NewUserRegistered,
        Auth::Request_IsNewUser,
        Currency::SyncBalances,
        CRM::CRMAmendment,
        GDPR::CheckUsersConsent,
        GDPR::ConsentStatus,
        Core::InitializeManagers,
        Core::GameStateExited,
        Core::GameStateEntered,
        Core::AnalyticUserIdsDontMatch,
        Core::OnInitializeComplete,
        InitialAppLoad::FirstAppLoad,
        InitialAppLoad::AppLoad,
        InitialAppLoad::NewUserCreated,
        InitialAppLoad::NewSessionStarted,
        InitialAppLoad::AssetsDownloaded,
        InitialAppLoad::StartScreenLoaded,
        InitialAppLoad::DailyWheelCollected,
        InitialAppLoad::DailyWheelAdRewardCollected,
        InitialAppLoad::DailyLoginRewardCollected,
        InitialAppLoad::DailyLoginAdRewardCollected,
        InitialAppLoad::LobbyLoaded,
        InitialAppLoad::NativeDeepLink,
        InitialAppLoad::GameFinishedLoading,
        InitialAppLoad::UpdateAccepted,
        InitialAppLoad::TermsAndPrivacyAccepted,
        InitialAppLoad::GlobalAppTrackingTransparencyDeniedOrRestricted,
        InitialAppLoad::NewProfileCreated,
        LevelData::GetLevelSettingsRequestComplete,
        StoreExchange::StoreExchangeFailed,
        StoreExchange::StoreExchangeSuccess,
        Shop::TransactionStarted,
        Shop::TransactionCompleted,
        Shop::TransactionFailed,
        Shop::TransactionCancelled,
        Profile::SupportTicketSent,
        Settings::SettingsOpened,
        General::AppBackgrounded,
        General::AppForegrounded,
        General::NetworkErrorRaised,
        General::CurrencyUpdate,
        General::ScreensUpdates,
        General::ButtonClick,
        RateUs::RateUsAction,
        Notifications::AllowNotificationsPopupAction,
        Notifications::ShouldShowAllowNotificationPopup,
        Notifications::AcceptNotifications,
        Notifications::DeclineNotifications,
        Notifications::ScheduleLocalNotification,
        Notifications::OpenedLocalNotification,
        Notifications::PushSubscriptionStateChanged,
        DeepLink::DeepLinkAppsFlyer,
        DeepLink::OnAppsFlyerConversionDataSuccess,
        Advertisements::OnRewardedAdRevenuePaid,
        Advertisements::OnBannerAdRevenuePaid,
        Advertisements::OnInterstitialAdRevenuePaid,
        Advertisements::OnRewardedAdLoaded,
        Advertisements::OnRewardedAdLoadFailed,
        Advertisements::OnRewardedAdStartShow,
        Advertisements::OnRewardedAdDisplayFailed,
        Advertisements::OnRewardedAdDisplayed,
        Advertisements::OnIntersitialAdDisplayed,
        Advertisements::OnBannerAdDisplayed,
        Advertisements::OnRewardedAdClicked,
        Advertisements::OnIntersitialAdClicked,
        Advertisements::OnBannerAdClicked,
        Advertisements::OnRewardedAdHidden,
        Advertisements::OnRewardedAdDismissed,
        Advertisements::OnRewardedAdReceivedReward,
        Advertisements::NativeAdCloseBtnPressed,
        League::LeagueJoined,
        League::LeagueEnded,
        League::LeaguePlayed,
        Pachinko::PachinkoFTUE,
        Pachinko::PachinkoPrizeEarnt,
        Journey::JourneyEnded,
        Journey::LevelRewardEarnt,
        Journey::GrandPrizeRewardEarnt,
    };
};

} // namespace VIDazedize::Events
