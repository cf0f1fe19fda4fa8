/*
 * Fills the ad settings from one category of the server's settings, once, at construction. The
 * constructor looks the category up by name, then reads it key by key into the members. The ad
 * blocker addresses take a second step: they arrive as one text, which is kept as received and
 * also split into a list by ParseAdBlockerUrls.
 */
#include "Core/Settings/AdSettingsBase.h"
#include "Platform/Runtime/TextCase.h"

#include <algorithm>

namespace VIDazedize::Settings {

AdSettingsBase::AdSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    // Without a usable category nothing below runs, so every member keeps its default value.
    if (CheckNullDictionary(settings)) {
        return;
    }
    // The key differs from the member's name here, so renaming one must not change the other.
    CheckValidSetting(settings, "IsAdEnabled", IsEnabled);
    CheckValidSetting<std::string>(settings, "AppLovinMaxSdkKey", AppLovinMaxSdkKey);
    CheckValidSetting<std::string>(settings, "TestDeviceAdvertisingIdentifiers",
                                   TestDeviceAdvertisingIdentifiers);
    CheckValidSetting<std::string>(settings, "GetAdUnitsEndpoint", GetAdUnitsEndpoint);
    CheckValidSetting<std::string>(settings, "GetAdUnitsPlatformEndpoint", GetAdUnitsPlatformEndpoint);
    CheckValidSetting<std::string>(settings, "PostFindAdsGameEndpoint", PostFindAdsGameEndpoint);
    CheckValidSetting<std::string>(settings, "PostDoubleBonusWheelRewardEndpointHandledError",
                                   PostDoubleBonusWheelRewardEndpointHandledError);
    CheckValidSetting(settings, "DoubleBonusWheelRewardFactor", DoubleBonusWheelRewardFactor);
    CheckValidSetting<std::string>(settings, "LobbySlotPayableWithAdsLockText",
                                   LobbySlotPayableWithAdsLockText);
    CheckValidSetting(settings, "IsAdGemEnabled", IsAdGemEnabled);
    CheckValidSetting(settings, "AdGemSlotPositionOnShop", AdGemSlotPositionOnShop);
    CheckValidSetting<std::string>(settings, "AdGemOfferWallEndpoint", AdGemOfferWallEndpoint);
    CheckValidSetting(settings, "ShopAdSlotPositionOnShop", ShopAdSlotPositionOnShop);
    CheckValidSetting<std::string>(settings, "PostDoubleBonusWheelRewardEndpoint",
                                   PostDoubleBonusWheelRewardEndpoint);
    CheckValidSetting<std::string>(settings, "PostShopAdClaimGenericEndpoint",
                                   PostShopAdClaimGenericEndpoint);
    CheckValidSetting<std::string>(settings, "PostGameWinningMultiplierEndpoint",
                                   PostGameWinningMultiplierEndpoint);
    CheckValidSetting<std::string>(settings, "AdCooldownGroups", AdCooldownGroups);
    CheckValidSetting(settings, "LogAdLoadFailuresAsErrors", LogAdLoadFailuresAsErrors);
    CheckValidSetting(settings, "MockAdBlockDetected", MockAdBlockDetected);
    // Read into a local first, so that both address members change only when the check accepts the
    // key.
    std::string urls;
    if (CheckValidSetting(settings, "AdBlockerUrls", &urls)) {
        AdBlockerUrlsListString = urls;
        // Blank text would parse to a list holding one empty string, so it is not parsed and
        // AdBlockerUrls stays as it was.
        if (!Platform::Text::IsBlank(urls, Platform::Text::LineWhiteSpace)) {
            AdBlockerUrls = ParseAdBlockerUrls(urls);
        }
    }
    // The server key ends in "v2" though the member does not; the lookup depends on that exact
    // spelling.
    CheckValidSetting(settings, "BannerCloseBtnEnabledv2", BannerCloseBtnEnabled);
    CheckValidSetting(settings, "AdBlockerCheckInterval", AdBlockerCheckInterval);
    CheckValidSetting(settings, "AdBlockerCheckStartDelay", AdBlockerCheckStartDelay);
    CheckValidSetting(settings, "AppsFlyerLogCustomAdRevenue", AppsFlyerLogCustomAdRevenue);
    CheckValidSetting(settings, "AppsFlyerExplicitlyLogAdRevenue", AppsFlyerExplicitlyLogAdRevenue);
    CheckValidSetting(settings, "InterstitialAdGuideEnabled", InterstitialAdGuideEnabled);
    CheckValidSetting(settings, "BannerCloseBtnSize", BannerCloseBtnSize);
    CheckValidSetting(settings, "BannerCloseBtnX", BannerCloseBtnX);
    CheckValidSetting(settings, "BannerCloseBtnY", BannerCloseBtnY);
}

// Turns "{a.com, b.com}" into "a.com" and "b.com". Order and duplicates are kept, and so are empty
// pieces: "a.com," gives "a.com" and an empty string.
std::vector<std::string> AdSettingsBase::ParseAdBlockerUrls(std::string_view text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    // Braces and white space are dropped wherever they stand, not just at the ends, so "a b.com"
    // becomes "ab.com". Quotes are left in.
    for (const char c : text) {
        if (c != '{' && c != '}' && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            cleaned.push_back(c);
        }
    }
    std::vector<std::string> hosts;
    std::size_t start = 0;
    while (true) {
        const auto comma = cleaned.find(',', start);
        // For "a.com,b.com" the first comma is at 5, so five characters are taken and start
        // becomes 6; no comma follows, so npos takes the rest.
        hosts.push_back(
            cleaned.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return hosts;
}

} // namespace VIDazedize::Settings
