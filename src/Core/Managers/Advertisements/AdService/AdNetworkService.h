/*
 * Sets the contract between an ad manager and one ad network: the manager fills a config with
 * options and callbacks, passes it to a concrete service, and then calls that service only through
 * the abstract base. Load and show calls return nothing, so their outcome comes back later through
 * the config's callbacks, matched by ad unit id and, for most of them, by placement. The base
 * class itself keeps just the config and a disposed flag; the network work is left to the derived
 * class.
 */
#pragma once

#include "Platform/Runtime/Color.h"

#include <functional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Advertisements {

// The revenue of one paid impression.
struct RevenuePaidInfo {
    std::string NetworkName;
    // Stays 0 when the network's event carried no ad details, so a zero here can mean "unknown" as
    // well as "nothing earned".
    double Revenue = 0;
    std::string CountryCode;
};

// The options and callbacks a manager hands to an ad network service; the service only reads it, and a
// cleared callback is skipped. Every id is a network ad unit id; callbacks come on the main thread.
struct AdNetworkServiceConfig {
    using IdCallback = std::function<void(const std::string&)>;
    using IdErrorCallback = std::function<void(const std::string&, const std::string&)>;
    using PlacementCallback = std::function<void(const std::string&, const std::string&)>;
    using PlacementErrorCallback =
        std::function<void(const std::string&, const std::string&, const std::string&)>;
    using RevenueCallback =
        std::function<void(const std::string&, const std::string&, const RevenuePaidInfo&)>;

    // The AppLovin MAX service passes these on only when the list is not empty and the SDK has not
    // been initialized yet.
    std::vector<std::string> TestDeviceAdvertisingIdentifiers;
    bool LogAdLoadFailuresAsErrors = true;
    // The callbacks start as do-nothing lambdas, so a manager sets only those it needs. Assigning
    // nullptr empties the std::function, and calling an empty one throws std::bad_function_call,
    // which is why a service must test a callback before calling it.
    IdCallback OnRewardedAdLoaded = [](const std::string&) {};
    IdErrorCallback OnRewardedAdLoadFailed = [](const std::string&, const std::string&) {};
    // The three strings are the ad unit id, the placement and the error text, in that order. They
    // share one type, so the compiler will not notice a swap.
    PlacementErrorCallback OnRewardedAdDisplayFailed = [](const std::string&, const std::string&,
                                                          const std::string&) {};
    PlacementCallback OnRewardedAdDisplayed = [](const std::string&, const std::string&) {};
    PlacementCallback OnRewardedAdClicked = [](const std::string&, const std::string&) {};
    PlacementCallback OnRewardedAdHidden = [](const std::string&, const std::string&) {};
    // Reported apart from OnRewardedAdHidden: an ad that closes has not by that alone earned the
    // reward.
    PlacementCallback OnRewardedAdReceivedReward = [](const std::string&, const std::string&) {};
    RevenueCallback OnRewardedAdRevenuePaid = [](const std::string&, const std::string&,
                                                 const RevenuePaidInfo&) {};
    IdCallback OnInterstitialAdLoaded = [](const std::string&) {};
    IdErrorCallback OnInterstitialAdLoadFailed = [](const std::string&, const std::string&) {};
    PlacementCallback OnInterstitialDisplayedEvent = [](const std::string&, const std::string&) {};
    PlacementErrorCallback OnInterstitialAdFailedToDisplayEvent = [](const std::string&, const std::string&,
                                                                     const std::string&) {};
    PlacementCallback OnInterstitialClickedEvent = [](const std::string&, const std::string&) {};
    PlacementCallback OnInterstitialHiddenEvent = [](const std::string&, const std::string&) {};
    RevenueCallback OnInterstitialAdRevenuePaid = [](const std::string&, const std::string&,
                                                     const RevenuePaidInfo&) {};
    PlacementCallback OnBannerAdLoadedEvent = [](const std::string&, const std::string&) {};
    IdErrorCallback OnBannerAdLoadFailedEvent = [](const std::string&, const std::string&) {};
    RevenueCallback OnBannerAdRevenuePaid = [](const std::string&, const std::string&,
                                               const RevenuePaidInfo&) {};
    PlacementCallback OnBannerAdClickedEvent = [](const std::string&, const std::string&) {};
};

// Loads and shows ads for the ad manager without it knowing the network. Main thread only.
class AdNetworkService {
public:
    explicit AdNetworkService(AdNetworkServiceConfig serviceConfig)
        : _serviceConfig(std::move(serviceConfig)) {}
    virtual ~AdNetworkService() = default;

    // An override must call this base version, since nothing else sets the flag that IsDisposed
    // reports.
    virtual void Dispose() { _isDisposed = true; }
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnitId, const std::string& placement) = 0;
    virtual bool IsRewardedAdLoaded(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialAdLoaded(const std::string& adUnitId) = 0;
    virtual void CreateAdBanner(const std::string& bannerAdUnitId, Platform::Color bgColour) = 0;
    virtual void ShowBanner(const std::string& bannerAdUnitId) = 0;
    virtual void DestroyBanner(const std::string& bannerAdUnitId) = 0;
    virtual float GetBannerHeight(const std::string& bannerAdUnitId) = 0;
    virtual void ShowMediationDebugger() = 0;

    bool IsDisposed() const noexcept { return _isDisposed; }

protected:
    // Const, so the callbacks stay the same for the service's whole life; new ones need a new
    // service.
    const AdNetworkServiceConfig _serviceConfig;

private:
    bool _isDisposed = false;
};

} // namespace VIDazedize::Managers::Advertisements
