#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Settings {

// The ad subsystem's category ("AdSettings"): switches, endpoints, intervals and sizes. Backend paths are
// on the build's backend host; the server may replace each whole URL.
class AdSettingsBase : public ManagerSettingsBase {
public:
    bool IsEnabled = true;
    // A credential, never logged; none is built in (the SDK stand-in needs none).
    std::string AppLovinMaxSdkKey;
    std::string TestDeviceAdvertisingIdentifiers;
    std::string GetAdUnitsEndpoint =
        BuildConfiguration::Current().BackendBaseAddress + "/be/appsetting/adUnits";
    std::string GetAdUnitsPlatformEndpoint =
        BuildConfiguration::Current().BackendBaseAddress + "/be/appsetting/adUnits?platform={0}";
    std::string PostFindAdsGameEndpoint =
        BuildConfiguration::Current().BackendBaseAddress + "/be/mm/findAdsGame/{0}";
    std::string PostDoubleBonusWheelRewardEndpointHandledError = "Could not double roulette winnings";
    int DoubleBonusWheelRewardFactor = 2;
    std::string LobbySlotPayableWithAdsLockText;
    bool IsAdGemEnabled = true;
    int AdGemSlotPositionOnShop = 2;
    std::string AdGemOfferWallEndpoint;
    int ShopAdSlotPositionOnShop = 1;
    std::string PostDoubleBonusWheelRewardEndpoint =
        BuildConfiguration::Current().BackendBaseAddress +
        "/be/gamerewards/rouletteDouble?transactionId={0}&adUnitId={1}";
    std::string PostShopAdClaimGenericEndpoint =
        BuildConfiguration::Current().BackendBaseAddress + "/be/gamerewards/ad/claimgeneric?adUnitId={0}";
    std::string PostGameWinningMultiplierEndpoint =
        "be/gamerewards/multiplyWinnings?transactionId={0}&adUnitId={1}";
    // The interstitial cooldown groups, as JSON (read by the cooldown manager).
    std::string AdCooldownGroups{DefaultAdCooldownGroups};
    bool LogAdLoadFailuresAsErrors = true;
    bool MockAdBlockDetected = false;
    // The server's "AdBlockerUrls" text, when it sent one.
    std::optional<std::string> AdBlockerUrlsListString;
    bool BannerCloseBtnEnabled = true;
    float AdBlockerCheckInterval = 30;
    float AdBlockerCheckStartDelay = 5;
    bool AppsFlyerLogCustomAdRevenue = true;
    bool AppsFlyerExplicitlyLogAdRevenue = true;
    // Guide popups before interstitials; answered by "Advertisements.Request_InterstitialAdGuideEnabled".
    bool InterstitialAdGuideEnabled = true;
    int BannerCloseBtnSize = 65;
    int BannerCloseBtnX = 70;
    int BannerCloseBtnY = 38;
    // The hosts the ad-block check probes.
    std::vector<std::string> AdBlockerUrls{std::string(DefaultAdBlockerHost)};

    AdSettingsBase() = default;
    explicit AdSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "AdSettings"; }

    // The "AdBlockerUrls" text as a host list: blanks and braces removed, split at commas (empty pieces
    // kept, so "a,,b" is three entries).
    static std::vector<std::string> ParseAdBlockerUrls(std::string_view text);

    // A host of the ad network's ad-serving domain.
    static constexpr std::string_view DefaultAdBlockerHost = "ms4.applovin.com";
    static constexpr std::string_view DefaultAdCooldownGroups =
        R"({"AdCooldowns":[)"
        R"({"GroupPlacements":["EndLevelInterstitial"],"StartInCooldown":true,)"
        R"("Cooldowns":[{"Level":0,"Time":600},{"Level":21,"Time":300},{"Level":41,"Time":180}]},)"
        R"({"GroupPlacements":["GameplayRetriedInterstitial","GameplayQuitInterstitial"],"StartInCooldown":true,)"
        R"("Cooldowns":[{"Level":0,"Time":600},{"Level":21,"Time":300},{"Level":41,"Time":180}]}]})";
};

} // namespace VIDazedize::Settings
