#pragma once

#include "Core/Managers/Analytics/AnalyticsService/AnalyticsService.h"
#include "Core/Managers/Analytics/NativeDeepLinkParameters.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/Settings/AnalyticsSettingsBase.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Platform/Scene/Component.h"
#include "Platform/Sdk/AttributionSdk.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VIDazedize::Managers::Analytics {

// Starts the install-attribution SDK with the player's id once tracking is settled, turns level, rewarded-ad
// milestone, ad revenue, ad view and click and purchase events into the SDK's in-app events, and passes
// the SDK's conversion data and deep links to the analytics manager. Main thread only; the SDK's callbacks
// come on the main thread.
class AppsFlyerService : public AnalyticsServiceBase, public IAnalyticsServiceWithATTrackingStatus {
public:
    enum class AppsFlyerEventTypes : int {
        None = 0,
        LevelUp = 1,
        RewardedAdReceivedReward = 2,
        RewardedAdRevenuePaid = 3,
        AdViewed = 4,
        AdClicked = 5,
        Purchase = 6
    };

    struct AFInAppEventsCustom {
        static constexpr const char* AD_REVENUE = "custom_ads_revenue";
        static constexpr const char* NETWORK_NAME = "custom_network_name";
        static constexpr const char* PLACEMENT = "custom_placement";
        // The blank is part of the name the SDK receives.
        static constexpr const char* af_adrev_ad_type = "af_adrev_ad_type ";
    };

    // The SDK's identifier for the ad-mediation SDK.
    static constexpr const char* MediationNetworkAppLovinMax = "applovinmax";

    enum class DeepLinkStatus { FOUND, NOT_FOUND, ERROR };
    struct DeepLinkResult {
        DeepLinkStatus Status = DeepLinkStatus::NOT_FOUND;
        // Each value's string form; null stays none.
        std::map<std::string, std::optional<std::string>> DeepLink;
        bool IsDeferred = false;
    };

    using ConversionDataCallback = std::function<void(const std::map<std::string, Platform::Value>&)>;
    using DeepLinkCallback = std::function<void(const NativeDeepLinkParameters&)>;

    // The callback object, a component on a scene object of its own named after it: what the SDK
    // delivers as text messages, turned into the service's calls. It lives as long as the service, which
    // destroys it at Dispose.
    class AppsFlyerComponentObject : public Platform::Component {
    public:
        static constexpr const char* ObjectName = "AppsFlyerComponentObject";
        std::string TypeName() const override { return ObjectName; }
        void SetService(AppsFlyerService* service) noexcept { _service = service; }
        void onConversionDataSuccess(const std::string& text);
        void onConversionDataFail(const std::string& text);
        void onAppOpenAttribution(const std::string& text);
        void onAppOpenAttributionFailure(const std::string& text);
        void inAppResponseReceived(const std::string& text);
        void requestResponseReceived(const std::string& text);
        void onDeepLinking(const std::string& text);

    private:
        void ResponseReceived(const char* tag, const std::string& text);
        AppsFlyerService* _service = nullptr;
    };

    AppsFlyerService(std::shared_ptr<Authentication::User> user,
                     std::shared_ptr<Settings::AnalyticsSettingsBase> analyticsSettings,
                     std::shared_ptr<Settings::GeneralAppSettingsBase> generalAppSettings,
                     ConversionDataCallback onConversionData, DeepLinkCallback onDeepLink,
                     std::shared_ptr<Platform::AttributionSdk> sdk = {});
    ~AppsFlyerService() override;

    void RequestAuthorizationTrackingComplete(bool isDataTrackingAuthorized) override;
    void OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) override;
    void Dispose() override;

    // The device's attribution id (for the outside event service).
    std::string GetAttributionId() const;
    // The first type, in table order, whose names hold the event name.
    static AppsFlyerEventTypes GetEventType(std::string_view eventName);
    // The SDK's deep-link result text: {"status", "deepLink", "isDeferred"}. Throws FormatException.
    static DeepLinkResult ParseDeepLinkResult(const std::string& text);
    // A deep-link result's parameters as text (null values stay null), as the manager receives them.
    static NativeDeepLinkParameters DeepLinkParameters(const DeepLinkResult& result);
    // The revenue text in the invariant culture; throws FormatException for anything else.
    static double ParseRevenue(const std::string& text);

    // Null once disposed.
    AppsFlyerComponentObject* CallbackObject() const noexcept;

private:
    void Record(const AnalyticsDTO& dto, AppsFlyerEventTypes type, Arguments args);
    void OnConversionData(const std::map<std::string, Platform::Value>& data);
    void OnDeepLink(const DeepLinkResult& result);

    std::shared_ptr<Authentication::User> _user;
    std::shared_ptr<Settings::AnalyticsSettingsBase> _analyticsSettings;
    std::shared_ptr<Settings::GeneralAppSettingsBase> _generalAppSettings;
    std::shared_ptr<Settings::AdSettingsBase> _adSettings;
    std::shared_ptr<Platform::AttributionSdk> _sdk;
    std::shared_ptr<Platform::SceneObject> _callbackSceneObject;
    std::shared_ptr<AppsFlyerComponentObject> _callbackObject;
    // Shared with the SDK's callbacks, which may come after the service went.
    std::shared_ptr<AppsFlyerService*> _alive;
    ConversionDataCallback _onConversionData;
    DeepLinkCallback _onDeepLink;
    bool _initialised = false;
};

} // namespace VIDazedize::Managers::Analytics
