#pragma once

#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/Advertisements/AdService/AdBlockerService.h"
#include "Core/Managers/Advertisements/AdService/AdCloudService.h"
#include "Core/Managers/Advertisements/AdService/AdNetworkService.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/Advertisements/ShowInterstitialAdDTO.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Settings {
class AdSettingsBase;
class GeneralAppSettingsBase;
class InternetConnectionSettingsBase;
} // namespace VIDazedize::Settings

namespace Platform {
class BannerCloseButton;
} // namespace Platform

namespace VIDazedize::Managers::Authentication {
class User;
} // namespace VIDazedize::Managers::Authentication

namespace VIDazedize::Managers::Advertisements {

// The manager through which the game shows ads: it loads the ad unit records, maps them to placements,
// starts the ad network service and answers the bus (enabled, loaded, load, show, and the callbacks of the
// shown ad). It also runs the banner with its native close button, the removal of non-rewarded ads for the
// user, and the ad-block detection. Everything runs on the main thread.
//
// The two block keys are heard from construction on: a removal asked while the manager starts (a purchase
// delivered during start-up) is applied, and saved, once the saved user data is read.
class AdManager : public BaseManager {
public:
    // The class name of the native banner close-button plug-in.
    static constexpr const char* BannerCloseButtonPluginClass = "com.zib.ads.BannerCloseButton";

    AdManager();
    ~AdManager() override;

    int ErrorCode() const override;
    void RegisterEvents() override;
    void RemoveEventListeners() override;
    void DoUpdate() override;
    bool Dispose() override;

    bool AreAdsEnabled() const;
    std::shared_ptr<AdNetworkService> CurrentAdNetworkService() const;
    bool IsAdCurrentlyVisibleOrToBeShown() const noexcept { return _isAdCurrentlyVisibleOrToBeShown; }
    void SetIsAdCurrentlyVisibleOrToBeShown(bool value);
    bool AdBlockDetected() const noexcept { return _adBlockDetected; }
    bool BlockNonRewardAdsForUser() const noexcept { return _blockNonRewardAdsForUser; }
    const std::string& BannerAdUnitId() const noexcept { return _bannerAdUnitId; }

    // The requests' work, for callers on the main thread (and the bench).
    bool PrecheckShowInterstitialAd(const ShowInterstitialAdDTO& request, bool isShowing);
    bool AttemptToShowInterstitialAd(const std::shared_ptr<ShowInterstitialAdDTO>& request);
    bool IsInterstitialAdLoaded(const std::string& adUnitLocalId);
    std::shared_ptr<AdUnitDTO> GetAdUnitFromInternalID(const std::string& adUnitLocalId) const;

protected:
    void Initialize() override;

private:
    // [start-up]
    static Platform::Task<> InitializeAsync(std::weak_ptr<AdManager> weakSelf);
    void ReadSavedRemoval();
    void InitializeAdNetworkServices();
    bool PreAdLoadedChecks(bool isRewarded, bool force);
    void LoadClosePlugin();

    // [bus]
    void OnApplicationResumeFocus(const Platform::ArgsPtr& args);
    void OnUserAppStartupCompleted(const Platform::ArgsPtr& args);
    void OnLoadRewardedAd(const Platform::ArgsPtr& args);
    void OnShowRewardedAd(const Platform::ArgsPtr& args);
    void OnLoadInterstitialAd(const Platform::ArgsPtr& args);
    void OnBlockAdsForUser(const Platform::ArgsPtr& args);
    void OnBlockAdsForUserTimeDuration(const Platform::ArgsPtr& args);
    void OnShowMediationDebugger(const Platform::ArgsPtr& args);
    void OnCRMsFinishedProcessing(const Platform::ArgsPtr& args);
    void OnLobbyEntered(const Platform::ArgsPtr& args);
    void OnShowBannerCloseBtn(const Platform::ArgsPtr& args);
    void OnHideBannerCloseBtn(const Platform::ArgsPtr& args);
    void OnTempHideBannerCloseBtn(const Platform::ArgsPtr& args);
    void OnUnhideBannerCloseBtn(const Platform::ArgsPtr& args);
    void OnAllPopupsHaveLostFocus(const Platform::ArgsPtr& args);
    Platform::Value RequestAreAdsEnabled(const Platform::ArgsPtr& args);
    Platform::Value RequestIsRewardedAdLoaded(const Platform::ArgsPtr& args);
    Platform::Value RequestIsInterstitialAdLoaded(const Platform::ArgsPtr& args);
    Platform::Value RequestIsAdEnabledForPlacement(const Platform::ArgsPtr& args);
    Platform::Value RequestIsAdEnabledForID(const Platform::ArgsPtr& args);
    Platform::Value RequestAdInternalIdFromPlacement(const Platform::ArgsPtr& args);
    Platform::Value RequestAdRewardEndpointFromID(const Platform::ArgsPtr& args);
    Platform::Value RequestAdUnitFromID(const Platform::ArgsPtr& args);
    Platform::Value RequestAttemptToShowInterstitialAd(const Platform::ArgsPtr& args);
    Platform::Value RequestPrecheckShowInterstitialAd(const Platform::ArgsPtr& args);
    Platform::Value RequestPostDoubleBonusWheelRewardEndpointHandledError(const Platform::ArgsPtr& args);
    Platform::Value RequestDoubleBonusWheelRewardFactor(const Platform::ArgsPtr& args);
    Platform::Value RequestGetLobbySlotPayableWithAdsLockText(const Platform::ArgsPtr& args);
    Platform::Value RequestAdBlockDetected(const Platform::ArgsPtr& args);
    Platform::Value RequestAdBannerSize(const Platform::ArgsPtr& args);
    Platform::Value RequestInterstitialAdGuideEnabled(const Platform::ArgsPtr& args);
    Platform::Value RequestIsAdCurrentlyVisibleOrToBeShown(const Platform::ArgsPtr& args);
    bool IsAdEnabledForPlacementValue(const Platform::ArgsPtr& args,
                                      AdManagerPlacements::PlacementID& placement);
    // True, with the refusal logged, while a full-screen ad is asked for or on screen: a new show would
    // take over the pending request and the playing ad's reward would reach nobody.
    bool RefuseWhileAdShows(const std::string& adUnitLocalId) const;

    // [callbacks: AdManagerCallbacks.cpp]
    AdNetworkServiceConfig MakeServiceConfig();
    std::shared_ptr<AdUnitDTO> Resolve(const std::shared_ptr<AdUnitDTO>& current, const std::string& id,
                                       const std::string& placement, const char* handler, bool hasPlacement);
    void OnRewardedAdLoaded(const std::string& id);
    void OnInterstitialAdLoaded(const std::string& id);
    void OnRewardedAdLoadFailed(const std::string& id, const std::string& message);
    void OnInterstitialAdLoadFailed(const std::string& id, const std::string& message);
    void OnAdDisplayed(const std::string& id, const std::string& placement);
    void OnAdClicked(const std::string& id, const std::string& placement, AdPlacementType type);
    void OnAdDisplayFailed(const std::string& id, const std::string& placement, const std::string& message);
    void OnAdHidden(const std::string& id, const std::string& placement);
    void OnRewardedAdReceivedReward(const std::string& id, const std::string& placement);
    void OnAdRevenuePaid(const std::string& id, const std::string& placement, const RevenuePaidInfo& info,
                         AdPlacementType type);
    void DisplayedReport(const std::shared_ptr<AdUnitDTO>& record, AdPlacementType type);
    void PostClaim(const std::shared_ptr<AdUnitDTO>& record, const char* kind);
    void SendAdAnalytics(std::string_view name, const std::shared_ptr<AdUnitDTO>& record,
                         std::vector<std::pair<std::string, Platform::Value>> extra = {});
    void Breadcrumb(const std::string& text) const;

    // [banner, close button, removal and ad block: AdManagerBanner.cpp]
    void CreateBanner();
    void OnBannerAdLoaded(const std::string& id, const std::string& placement);
    void OnBannerAdLoadFailed(const std::string& id, const std::string& message);
    static Platform::Task<> ReportBannerDisplayed(std::weak_ptr<AdManager> weakSelf);
    void ShowCloseButton(bool remember);
    void HideCloseButton(bool forget);
    bool IsPopupShowingOrInQueue() const;
    void BlockAdsForUser(bool block);
    void BlockAdsForUserFor(bool block, Platform::TimeSpan duration);
    void NoteFirstSuccessfulLoad();
    void FirstLoadResultHook();
    static Platform::Task<> DelayedFirstCheck(std::weak_ptr<AdManager> weakSelf);
    static Platform::Task<> RunFirstCheck(std::weak_ptr<AdManager> weakSelf, const char* breadcrumb);
    static Platform::Task<> PeriodicCheck(std::weak_ptr<AdManager> weakSelf, bool skipInterval);
    void StartPeriodicCheck(bool skipInterval);

    std::shared_ptr<AdCloudService> _adCloudService;
    AdUnitList _adUnits;
    std::map<std::string, AdUnitList> _adUnitsByAdUnitId;
    std::vector<std::shared_ptr<AdNetworkService>> _adNetworkServices;
    AdNetworkServiceConfig _adNetworkServiceConfig;
    std::shared_ptr<Settings::AdSettingsBase> _adSettings;
    std::shared_ptr<Settings::GeneralAppSettingsBase> _generalAppSettings;
    std::shared_ptr<AdBlockerService> _adBlockerService;
    bool _blockNonRewardAdsForUser = false;
    bool _areServicesInitialized = false;
    std::shared_ptr<AdUnitDTO> _adUnitToShow;
    std::shared_ptr<AdUnitDTO> _displayedAdUnit;
    std::shared_ptr<ShowRewardedAdDTO> _showRewardedAdDTO;
    std::shared_ptr<ShowInterstitialAdDTO> _showInterstitialAdDTO;
    std::vector<std::string> _testDeviceAdvertisingIdentifiers;
    bool _logAdLoadFailuresAsErrors = true;
    std::shared_ptr<Authentication::User> _loggedUser;
    std::optional<AdManagerPlacements> _adPlacements;
    std::shared_ptr<AdUnitDTO> _bannerAdUnit;
    std::string _bannerAdUnitId;
    std::shared_ptr<Settings::InternetConnectionSettingsBase> _internetConnectionSettings;
    bool _adBlockDetected = false;
    bool _adBlockDetectedLobbyPopupShown = false;
    float _adBlockCheckTime = 0;
    bool _anyAdLoadedSuccessfully = false;
    bool _anyAdLoadedSuccessfullyOrFailed = false;
    bool _showBannerAd = false;
    // The banner was shown and not destroyed since; a screen that opens over it wants the close button.
    bool _bannerOnScreen = false;
    bool _isAdCurrentlyVisibleOrToBeShown = false;
    std::shared_ptr<Platform::BannerCloseButton> _pluginClass;

    // A removal heard before the saved user data was read: (block, duration), applied at start-up.
    struct EarlyBlock {
        bool block = false;
        std::optional<Platform::TimeSpan> duration;
    };
    std::vector<EarlyBlock> _earlyBlocks;
    bool _savedRemovalRead = false;
    std::vector<ListenerEventDTO> _blockListeners;
};

} // namespace VIDazedize::Managers::Advertisements
