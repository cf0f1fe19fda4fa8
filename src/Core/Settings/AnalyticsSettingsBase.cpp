/*
 * Fills the analytics settings from the server's category table. The header's default member
 * values are in place before the constructor body runs, and each line of the body then pairs a
 * server key with the member it feeds. The reader follows the member's type: ReadParse for
 * switches and numbers, ReadText for strings, ReadJsonStyle for the integer lists. When the null
 * check on the table succeeds, no reader runs and the object equals a default-constructed one.
 */
#include "Core/Settings/AnalyticsSettingsBase.h"

namespace VIDazedize::Settings {

AnalyticsSettingsBase::AnalyticsSettingsBase(const ServerAppSettings& serverAppSettings) {
    // A virtual call made during construction resolves to this class's own version, so the
    // category looked up here is "AnalyticsSettings" even if a derived class overrides the name.
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadParse(settings, "IsAnalyticsEnabled", IsAnalyticsEnabled);
    ReadParse(settings, "IsInternalAnalyticsEnabled", IsInternalAnalyticsEnabled);
    ReadParse(settings, "IsRireAnalyticsEnabled", IsRireAnalyticsEnabled);
    ReadParse(settings, "IsFacebookAnalyticsEnabled", IsFacebookAnalyticsEnabled);
    ReadParse(settings, "IsAppFlyerEnabled", IsAppFlyerEnabled);
    ReadParse(settings, "IsFirebaseEnabled", IsFirebaseEnabled);
    ReadParse(settings, "SendLogStackAtSize", SendLogStackAtSize);
    ReadParse(settings, "NewSessionTimer", NewSessionTimer);
    ReadParse(settings, "EnableSessionTimer", EnableSessionTimer);
    ReadText(settings, "GETAnalyticsUserEndpoint", GETAnalyticsUserEndpoint);
    ReadText(settings, "POSTAnalyticsUserEndpoint", POSTAnalyticsUserEndpoint);
    ReadText(settings, "POSTInternalAnalyticsServiceEndpoint", POSTInternalAnalyticsServiceEndpoint);
    // This key, the hash key and the AppsFlyer dev key are also in AppSettingsBase's credential
    // list, which keeps them out of the settings file. Renaming one here without changing that
    // list would let its value be written to disk.
    ReadText(settings, "RIREAnalyticsAppToken", RIREAnalyticsAppToken);
    ReadText(settings, "RIREAnalyticsHashKey", RIREAnalyticsHashKey);
    ReadText(settings, "DADUZEZIAnalyticsEndpoint", DADUZEZIAnalyticsEndpoint);
    ReadText(settings, "AppsFlyerAnalyticsDevKey", AppsFlyerAnalyticsDevKey);
    ReadText(settings, "AppsFlyerAnalyticsAppID", AppsFlyerAnalyticsAppID);
    ReadParse(settings, "RetryFailedPostLogs", RetryFailedPostLogs);
    // The server's key has no "Event" in it, unlike the member's name, so the two cannot be
    // brought into line on this side alone.
    ReadText(settings, "AppsFlyerDerivavLvlReachedPrefix", AppsFlyerDerivavLvlReachedEventPrefix);
    ReadJsonStyle(settings, "AppsFlyerDerivavLvlReachedLevelsToSend", AppsFlyerDerivavLvlReachedLevelsToSend);
    ReadText(settings, "AppsFlyerRewardedAdsWatchedEventPrefix", AppsFlyerRewardedAdsWatchedEventPrefix);
    ReadJsonStyle(settings, "AppsFlyerRewardedAdsWatchedEventCountsToSend",
                  AppsFlyerRewardedAdsWatchedEventCountsToSend);
    ReadText(settings, "AppsFlyerD0RewardedAdsWatchedEventPrefix", AppsFlyerD0RewardedAdsWatchedEventPrefix);
    ReadJsonStyle(settings, "AppsFlyerD0RewardedAdsWatchedEventCountsToSend",
                  AppsFlyerD0RewardedAdsWatchedEventCountsToSend);
}

} // namespace VIDazedize::Settings
