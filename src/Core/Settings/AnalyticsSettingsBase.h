/*
 * Holds the analytics switches, endpoints, keys and event thresholds, each with a built-in value
 * that applies before any server setting is read. Addresses and credentials are copied from the
 * build configuration whenever an object is constructed, while the other defaults are literals.
 * The constructor taking the server settings starts from the same defaults and then reads its
 * category over them.
 */
#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>
#include <vector>

namespace VIDazedize::Settings {

// Analytics, attribution and play sessions ("AnalyticsSettings"). The app token, hash key and attribution
// key are credentials.
class AnalyticsSettingsBase : public ManagerSettingsBase {
public:
    bool IsAnalyticsEnabled = true;
    bool IsInternalAnalyticsEnabled = true;
    bool IsRireAnalyticsEnabled = true;
    bool IsFacebookAnalyticsEnabled = true;
    bool IsAppFlyerEnabled = true;
    bool IsFirebaseEnabled = true;
    int SendLogStackAtSize = 1;
    // Minutes in the background after which a new play session starts.
    int NewSessionTimer = 15;
    bool EnableSessionTimer = true;
    // The "{0}" is left in the stored text as a placeholder for the code that sends the request to
    // fill in; the POST address below has none.
    std::string GETAnalyticsUserEndpoint =
        BuildConfiguration::Current().AnalyticsServiceAddress + "/dev/analyticsUser/{0}";
    std::string POSTAnalyticsUserEndpoint =
        BuildConfiguration::Current().AnalyticsServiceAddress + "/dev/analyticsUser";
    std::string POSTInternalAnalyticsServiceEndpoint =
        BuildConfiguration::Current().AnalyticsServiceAddress + "/dev/analyticsEvent";
    // This is a copy taken at construction, so a later change to the build configuration does not
    // reach an object that already exists.
    std::string RIREAnalyticsAppToken = BuildConfiguration::Current().AnalyticsAppToken;
    std::string RIREAnalyticsHashKey = BuildConfiguration::Current().AnalyticsHashKey;
    std::string DADUZEZIAnalyticsEndpoint = BuildConfiguration::Current().AnalyticsEventCollectionAddress;
    std::string AppsFlyerAnalyticsDevKey = BuildConfiguration::Current().AttributionDevKey;
    std::string AppsFlyerAnalyticsAppID = BuildConfiguration::Current().AttributionAppId;
    bool RetryFailedPostLogs = true;
    std::string AppsFlyerDerivavLvlReachedEventPrefix = "reached_level_";
    std::vector<int> AppsFlyerDerivavLvlReachedLevelsToSend = {5, 10, 15, 20, 25, 50, 100, 150, 200};
    std::string AppsFlyerRewardedAdsWatchedEventPrefix = "rewarded_ads_watched_";
    std::vector<int> AppsFlyerRewardedAdsWatchedEventCountsToSend = {5, 10, 20, 25, 50, 100, 150, 200};
    std::string AppsFlyerD0RewardedAdsWatchedEventPrefix = "D0_rewarded_ads_watched_";
    std::vector<int> AppsFlyerD0RewardedAdsWatchedEventCountsToSend = {5, 10};

    AnalyticsSettingsBase() = default;
    explicit AnalyticsSettingsBase(const ServerAppSettings& serverAppSettings);

    // The server constructor uses this text as its lookup key, so it has to stay equal to the
    // category name the server sends. The view points at a string literal and therefore never
    // dangles.
    std::string_view _categoryName() const override { return "AnalyticsSettings"; }
};

} // namespace VIDazedize::Settings
