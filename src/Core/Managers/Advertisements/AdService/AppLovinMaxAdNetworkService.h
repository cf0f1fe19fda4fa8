#pragma once

#include "Core/Managers/Advertisements/AdService/AdNetworkService.h"
#include "Platform/Sdk/AdMediation.h"
#include "Platform/Tasks/CancellationTokenSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Settings {
class AdSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::Managers::Authentication {
class User;
} // namespace VIDazedize::Managers::Authentication

namespace VIDazedize::Managers::Advertisements {

// The ad network service over the ad-mediation SDK. It starts the SDK with the consent and user id,
// preloads the given units once the SDK is ready, relays each SDK event to the config on the main thread,
// reloads an ad once it closed or failed to display, and retries failed loads after 2, 4, 8 ... 64 s (a
// counter per kind, reset by any success of that kind). Made with Create (the relay holds a weak handle);
// main thread only.
class AppLovinMaxAdNetworkService : public AdNetworkService,
                                    public std::enable_shared_from_this<AppLovinMaxAdNetworkService> {
public:
    static std::shared_ptr<AppLovinMaxAdNetworkService>
    Create(AdNetworkServiceConfig serviceConfig, std::shared_ptr<Settings::AdSettingsBase> adSettings,
           const std::shared_ptr<Authentication::User>& loggedUser,
           const std::vector<std::string>& preloadRewardedAdUnitIds,
           const std::vector<std::string>& preloadInterstitialAdUnitIds, bool hasUserConsent,
           std::shared_ptr<Platform::AdMediation> sdk = Platform::AdMediation::Current());
    ~AppLovinMaxAdNetworkService() override;

    void Dispose() override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    void LoadInterstitialAd(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
    void ShowInterstitialAd(const std::string& adUnitId, const std::string& placement) override;
    bool IsRewardedAdLoaded(const std::string& adUnitId) override;
    bool IsInterstitialAdLoaded(const std::string& adUnitId) override;
    void CreateAdBanner(const std::string& bannerAdUnitId, Platform::Color bgColour) override;
    void ShowBanner(const std::string& bannerAdUnitId) override;
    void DestroyBanner(const std::string& bannerAdUnitId) override;
    float GetBannerHeight(const std::string& bannerAdUnitId) override;
    void ShowMediationDebugger() override;

    // "Error: ErrorInfo is null." or the error and waterfall texts.
    static std::string GetErrorInfoMessage(const std::optional<Platform::AdErrorInfo>& errorInfo);
    // The back-off for the n-th failure in a row: 2^min(6, n) seconds.
    static float RetryDelaySeconds(int attempt) noexcept;
    int RewardedRetryAttempt() const noexcept { return _rewardedRetryAttempt; }
    int InterstitialRetryAttempt() const noexcept { return _interstitialRetryAttempt; }

private:
    AppLovinMaxAdNetworkService(AdNetworkServiceConfig serviceConfig,
                                std::shared_ptr<Settings::AdSettingsBase> adSettings,
                                std::vector<std::string> preloadRewardedAdUnitIds,
                                std::vector<std::string> preloadInterstitialAdUnitIds, bool hasUserConsent,
                                std::shared_ptr<Platform::AdMediation> sdk);
    void Start(const std::shared_ptr<Authentication::User>& loggedUser);
    void OnMaxSdkInitialized(const Platform::AdSdkConfiguration& configuration);
    void InternalLoadRewardedAd(const std::string& adUnitId);
    // On the main thread.
    void OnInterstitialEventInternal(const Platform::AdEvent& event);
    void OnRewardedEventInternal(const Platform::AdEvent& event);
    void OnBannerEventInternal(const Platform::AdEvent& event);
    void ReportNotReady(Platform::AdFormat format, const std::string& adUnitId, const std::string& placement);
    void RetryLoad(bool rewarded, const std::string& adUnitId, const std::string& message);
    void LogAdFailed(const std::string& text) const;
    void Breadcrumb(const std::string& text) const;
    RevenuePaidInfo MakeRevenue(const Platform::AdEvent& event) const;
    Platform::AdEventHandler Relay(void (AppLovinMaxAdNetworkService::*step)(const Platform::AdEvent&));

    std::shared_ptr<Settings::AdSettingsBase> _adSettings;
    std::vector<std::string> _preloadRewardedAdUnitIds;
    std::vector<std::string> _preloadInterstitialAdUnitIds;
    bool _hasUserConsent = false;
    int _rewardedRetryAttempt = 0;
    int _interstitialRetryAttempt = 0;
    std::optional<Platform::CancellationTokenSource> _invokeDelayCancellationTokenSource{std::in_place};
    std::shared_ptr<Platform::AdMediation> _sdk;
};

} // namespace VIDazedize::Managers::Advertisements
