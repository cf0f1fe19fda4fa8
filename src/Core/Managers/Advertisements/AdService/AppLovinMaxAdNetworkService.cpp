/*
 * Drives the ad-mediation SDK for the ad manager and turns its events into the config's callbacks.
 * Create builds the service and starts the SDK; once the SDK reports success, one handler per ad
 * format is registered and the preloads are requested. From then on SDK events pass through Relay,
 * which brings them to the main thread, into the handler for their format, which logs, calls the
 * manager and, for full-screen ads, asks for the next load. Failed loads go through RetryLoad,
 * whose delayed calls share one cancellation source that Dispose cancels. Callbacks that run later
 * hold only weak handles, so a pending one does not keep the service alive.
 */
#include "Core/Managers/Advertisements/AdService/AppLovinMaxAdNetworkService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/TaskExtensions.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace VIDazedize::Managers::Advertisements {

using Platform::AdEvent;
using Platform::AdEventKind;
using Platform::AdFormat;

namespace {

// A plain C string, so code that joins it with + wraps it in std::string first, while fmt::format
// takes it as it is.
constexpr const char* LogPrefix = "[AppLovinMaxAdNetworkService] ";

// Keeps the first occurrence of each id and the order, so {a, b, a} becomes {a, b}. Without it a
// unit listed twice would be requested twice at start-up. The linear search is fine for short
// lists.
std::vector<std::string> WithoutRepeats(const std::vector<std::string>& ids) {
    std::vector<std::string> kept;
    for (const auto& id : ids) {
        if (std::find(kept.begin(), kept.end(), id) == kept.end()) {
            kept.push_back(id);
        }
    }
    return kept;
}

// Events may come without ad details; the empty string lets log lines and callbacks be built the
// same way in both cases.
std::string NetworkOf(const AdEvent& event) {
    return event.Info ? event.Info->NetworkName : std::string();
}

std::string PlacementOf(const AdEvent& event) {
    return event.Info ? event.Info->Placement : std::string();
}

// The handler's name in the SDK's terms, for the relay's error line.
std::string HandlerName(const AdEvent& event) {
    const bool interstitial = event.Format == AdFormat::Interstitial;
    const bool banner = event.Format == AdFormat::Banner;
    // A format that is neither interstitial nor banner counts as rewarded. The names are not fully
    // regular: a loaded interstitial gives "OnInterstitialLoadedEvent", a loaded rewarded ad
    // "OnRewardedAdLoadedEvent", and the cases below that test the format spell out the
    // exceptions.
    const std::string kind = interstitial ? "Interstitial" : banner ? "BannerAd" : "RewardedAd";
    switch (event.Kind) {
    case AdEventKind::Loaded:
        return "On" + kind + "LoadedEvent";
    case AdEventKind::LoadFailed:
        return "On" + kind + "LoadFailedEvent";
    case AdEventKind::Displayed:
        return "On" + kind + "DisplayedEvent";
    case AdEventKind::DisplayFailed:
        return interstitial ? "OnInterstitialAdFailedToDisplayEvent" : "OnRewardedAdFailedToDisplayEvent";
    case AdEventKind::Clicked:
        return "On" + kind + "ClickedEvent";
    case AdEventKind::Hidden:
        return interstitial ? "OnInterstitialHiddenEvent" : "OnRewardedAdDismissedEvent";
    case AdEventKind::ReceivedReward:
        return "OnRewardedAdReceivedRewardEvent";
    case AdEventKind::RevenuePaid:
        return interstitial ? "OnInterstitialAdRevenuePaidEvent" : "On" + kind + "RevenuePaidEvent";
    case AdEventKind::Expanded:
        return "OnBannerAdExpandedEvent";
    case AdEventKind::Collapsed:
        return "OnBannerAdCollapsedEvent";
    }
    // Reached only by a kind that has no case above; it keeps the error line readable.
    return "OnAdEvent";
}

} // namespace

// Construction takes two steps because weak_from_this gives an empty handle until a shared_ptr
// owns the object. Start and Relay both capture that handle, so calling Start from the constructor
// would produce callbacks that do nothing. The constructor is private, which also rules out
// std::make_shared here.
std::shared_ptr<AppLovinMaxAdNetworkService>
AppLovinMaxAdNetworkService::Create(AdNetworkServiceConfig serviceConfig,
                                    std::shared_ptr<Settings::AdSettingsBase> adSettings,
                                    const std::shared_ptr<Authentication::User>& loggedUser,
                                    const std::vector<std::string>& preloadRewardedAdUnitIds,
                                    const std::vector<std::string>& preloadInterstitialAdUnitIds,
                                    bool hasUserConsent, std::shared_ptr<Platform::AdMediation> sdk) {
    std::shared_ptr<AppLovinMaxAdNetworkService> service(new AppLovinMaxAdNetworkService(
        std::move(serviceConfig), std::move(adSettings), WithoutRepeats(preloadRewardedAdUnitIds),
        WithoutRepeats(preloadInterstitialAdUnitIds), hasUserConsent, std::move(sdk)));
    service->Start(loggedUser);
    return service;
}

// Only stores its arguments; whatever needs a weak handle to the service waits for Start.
AppLovinMaxAdNetworkService::AppLovinMaxAdNetworkService(
    AdNetworkServiceConfig serviceConfig, std::shared_ptr<Settings::AdSettingsBase> adSettings,
    std::vector<std::string> preloadRewardedAdUnitIds, std::vector<std::string> preloadInterstitialAdUnitIds,
    bool hasUserConsent, std::shared_ptr<Platform::AdMediation> sdk)
    : AdNetworkService(std::move(serviceConfig)), _adSettings(std::move(adSettings)),
      _preloadRewardedAdUnitIds(std::move(preloadRewardedAdUnitIds)),
      _preloadInterstitialAdUnitIds(std::move(preloadInterstitialAdUnitIds)), _hasUserConsent(hasUserConsent),
      _sdk(std::move(sdk)) {}

// A virtual call in a destructor resolves to this class's own Dispose, which detaches the handlers
// from the SDK, as the SDK object is shared and may outlive the service.
AppLovinMaxAdNetworkService::~AppLovinMaxAdNetworkService() {
    if (!IsDisposed()) {
        Dispose();
    }
}

// The order matters: the initialized handler is set before InitializeSdk so that the answer is not
// missed, and consent, user id and test devices are handed over before initialization begins.
void AppLovinMaxAdNetworkService::Start(const std::shared_ptr<Authentication::User>& loggedUser) {
    // Not switched: it only registers handlers and asks for loads, which the SDK takes on any thread;
    // the loads themselves are asked from the main thread.
    _sdk->SetSdkInitializedHandler(
        [weak = weak_from_this()](const Platform::AdSdkConfiguration& configuration) {
            // Posted even if the SDK calls back on the main thread, so OnMaxSdkInitialized does
            // not run inside InitializeSdk. The configuration is copied into the task, and the
            // service is checked again when the task runs, since it may have been disposed or
            // destroyed in between.
            Platform::Application::Current().PostToMainThread([weak, configuration] {
                if (const auto self = weak.lock(); self && !self->IsDisposed()) {
                    self->OnMaxSdkInitialized(configuration);
                }
            });
        });
    _sdk->SetHasUserConsent(_hasUserConsent);
    // A missing user and a user without an id both give the empty string.
    _sdk->SetUserId(loggedUser && loggedUser->UserId ? *loggedUser->UserId : std::string());
    // The test devices are set only ahead of initialization; with an SDK that an earlier service
    // already started, this step is skipped.
    if (!_serviceConfig.TestDeviceAdvertisingIdentifiers.empty() && !_sdk->IsInitialized()) {
        _sdk->SetTestDeviceAdvertisingIdentifiers(_serviceConfig.TestDeviceAdvertisingIdentifiers);
    }
    _sdk->SetVerboseLogging(false);
    _sdk->InitializeSdk();
}

// Wraps a member function as an SDK handler. The event is copied into the task, because the
// reference may be gone by the time a posted task runs. The weak handle is locked for the length
// of the step, so the service cannot be destroyed halfway even if a manager callback drops the
// last outside reference. Exceptions derived from std::exception end in the log instead of
// travelling on into the SDK or the main loop.
Platform::AdEventHandler
AppLovinMaxAdNetworkService::Relay(void (AppLovinMaxAdNetworkService::*step)(const AdEvent&)) {
    return [weak = weak_from_this(), step](const AdEvent& event) {
        auto run = [weak, step, event] {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            try {
                ((*self).*step)(event);
            } catch (const std::exception& e) {
                Utils::CustomLogger::LogError(self.get(),
                                              std::string(LogPrefix) + HandlerName(event) +
                                                  ". Exception: " + Platform::DescribeException(e));
            }
        };
        // With no application there is no main thread to deliver to, so the event is dropped.
        auto* app = Platform::Application::TryCurrent();
        if (!app) {
            return;
        }
        // On the main thread the step runs at once, inside the SDK's own call; from other threads
        // it is queued.
        if (app->IsMainThread()) {
            run();
        } else {
            app->PostToMainThread(std::move(run));
        }
    };
}

// On failure no event handlers are registered and nothing is preloaded. On success the handler of
// a format is registered before its preloads are requested, so that a quick load result finds its
// handler in place.
void AppLovinMaxAdNetworkService::OnMaxSdkInitialized(const Platform::AdSdkConfiguration& configuration) {
    if (!configuration.IsSuccessfullyInitialized) {
        Utils::CustomLogger::LogError(this,
                                      std::string(LogPrefix) + "AppLovin MAX SDK failed to initialize.");
        Breadcrumb("AppLovin MAX SDK failed to initialize.");
        return;
    }
    _sdk->SetEventHandler(AdFormat::Interstitial,
                          Relay(&AppLovinMaxAdNetworkService::OnInterstitialEventInternal));
    for (const auto& id : _preloadInterstitialAdUnitIds) {
        LoadInterstitialAd(id);
    }
    _sdk->SetEventHandler(AdFormat::Rewarded, Relay(&AppLovinMaxAdNetworkService::OnRewardedEventInternal));
    for (const auto& id : _preloadRewardedAdUnitIds) {
        InternalLoadRewardedAd(id);
    }
    _sdk->SetEventHandler(AdFormat::Banner, Relay(&AppLovinMaxAdNetworkService::OnBannerEventInternal));
}

// Sends the text as a crash-log message through the event manager. It does not depend on the
// setting that LogAdFailed reads, so these traces are left even with error logging off.
void AppLovinMaxAdNetworkService::Breadcrumb(const std::string& text) const {
    EventManager::Instance().Trigger(Events::CoreEvents::Crash::Trigger_SendLogMessage, text);
}

// Logs an error only when the ad settings exist and ask for it; without settings it stays silent.
// Callers report the failure to the manager separately, so the setting affects the log alone.
void AppLovinMaxAdNetworkService::LogAdFailed(const std::string& text) const {
    if (_adSettings && _adSettings->LogAdLoadFailuresAsErrors) {
        Utils::CustomLogger::LogError(this, text);
    }
}

std::string
AppLovinMaxAdNetworkService::GetErrorInfoMessage(const std::optional<Platform::AdErrorInfo>& errorInfo) {
    if (!errorInfo) {
        return "Error: ErrorInfo is null.";
    }
    // A missing waterfall text is written as "null", so the message then ends in "WaterfallInfo:
    // null.".
    return "Error: " + errorInfo->ToString() +
           ",\nWaterfallInfo: " + errorInfo->WaterfallInfo.value_or("null") + ".";
}

float AppLovinMaxAdNetworkService::RetryDelaySeconds(int attempt) noexcept {
    // Attempt 1 gives 2 s, attempt 3 gives 8 s, attempt 6 gives 64 s, and attempt 9 still gives 64
    // s because the exponent is capped.
    return static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

// Network and amount come from the event, with an empty name and 0 as fallbacks; the country comes
// from the SDK's configuration, as the event is not asked for it.
RevenuePaidInfo AppLovinMaxAdNetworkService::MakeRevenue(const AdEvent& event) const {
    return RevenuePaidInfo{NetworkOf(event), event.Info ? event.Info->Revenue : 0.0,
                           _sdk->GetSdkConfiguration().CountryCode};
}

// Counts the failure, reports it to log, crash trace and manager, then schedules one new load. The
// counter belongs to the kind of ad and not to the unit: if rewarded units A and B fail one after
// the other, A is retried after 2 s and B after 4 s.
void AppLovinMaxAdNetworkService::RetryLoad(bool rewarded, const std::string& adUnitId,
                                            const std::string& message) {
    int& attempt = rewarded ? _rewardedRetryAttempt : _interstitialRetryAttempt;
    // Raised before the delay is computed, so the first failure waits 2 s and not 1 s.
    ++attempt;
    const float delay = RetryDelaySeconds(attempt);
    if (rewarded) {
        LogAdFailed(std::string(LogPrefix) + "Rewarded ad " + adUnitId + " failed to load. " + message);
        Breadcrumb("OnRewardedAdLoadFailedEvent, " + adUnitId + ", " + message);
        if (_serviceConfig.OnRewardedAdLoadFailed) {
            _serviceConfig.OnRewardedAdLoadFailed(adUnitId, message);
        }
    } else {
        LogAdFailed(std::string(LogPrefix) + "Interstitial ad " + adUnitId + " failed to load. " + message);
        Breadcrumb("OnInterstitialLoadFailedEvent, " + adUnitId + ", " + message);
        if (_serviceConfig.OnInterstitialAdLoadFailed) {
            _serviceConfig.OnInterstitialAdLoadFailed(adUnitId, message);
        }
    }
    // Dispose empties the source. Testing it after the callback above also covers a manager that
    // disposes the service from within that callback: no retry is scheduled then.
    if (!_invokeDelayCancellationTokenSource) {
        return;
    }
    Utils::TaskExtensions::InvokeWithDelay(
        [weak = weak_from_this(), rewarded, adUnitId] {
            const auto self = weak.lock();
            // Checked again after the wait, in addition to the token, so that a disposed service
            // asks for no more loads.
            if (!self || self->IsDisposed()) {
                return;
            }
            // The rewarded retry takes the internal load, which skips the readiness check of
            // LoadRewardedAd.
            if (rewarded) {
                self->InternalLoadRewardedAd(adUnitId);
            } else {
                self->LoadInterstitialAd(adUnitId);
            }
        },
        delay, _invokeDelayCancellationTokenSource->Token());
}

// Handles interstitial events from the relay and the display failures made up by ReportNotReady.
// Closing and failing to display both end with a new load, so that the next show has an ad; that
// load follows the manager's callback.
void AppLovinMaxAdNetworkService::OnInterstitialEventInternal(const AdEvent& event) {
    const auto& id = event.AdUnitId;
    const auto& c = _serviceConfig;
    switch (event.Kind) {
    case AdEventKind::Loaded:
        Breadcrumb("OnInterstitialLoadedEvent, " + id + ", " + NetworkOf(event) + ", " + PlacementOf(event));
        // Any loaded interstitial ends the run of failures for the whole kind: after waits of 2, 4
        // and 8 s, the next failure waits 2 s again.
        _interstitialRetryAttempt = 0;
        if (c.OnInterstitialAdLoaded) {
            c.OnInterstitialAdLoaded(id);
        }
        break;
    case AdEventKind::LoadFailed:
        RetryLoad(false, id, GetErrorInfoMessage(event.Error));
        break;
    case AdEventKind::Displayed:
        Breadcrumb("OnInterstitialDisplayedEvent, " + id + ", " + NetworkOf(event) + ", " +
                   PlacementOf(event));
        if (c.OnInterstitialDisplayedEvent) {
            c.OnInterstitialDisplayedEvent(id, PlacementOf(event));
        }
        break;
    case AdEventKind::DisplayFailed: {
        const auto message = GetErrorInfoMessage(event.Error);
        LogAdFailed(fmt::format("{}Interstitial ad {} placement {} failed to display. {}. AdInfo: {}",
                                LogPrefix, id, PlacementOf(event), message,
                                event.Info ? event.Info->ToString() : "null"));
        Breadcrumb("OnInterstitialAdFailedToDisplayEvent, " + id + ", " + NetworkOf(event) + ", " + message);
        if (c.OnInterstitialAdFailedToDisplayEvent) {
            c.OnInterstitialAdFailedToDisplayEvent(id, PlacementOf(event), message);
        }
        // Requested at once, without back-off and without touching the retry counter; should this
        // load fail, its LoadFailed event starts the delayed retries.
        LoadInterstitialAd(id);
        break;
    }
    case AdEventKind::Clicked:
        Breadcrumb("OnInterstitialClickedEvent, " + id + ", " + NetworkOf(event) + ", " + PlacementOf(event));
        if (c.OnInterstitialClickedEvent) {
            c.OnInterstitialClickedEvent(id, PlacementOf(event));
        }
        break;
    case AdEventKind::Hidden:
        if (c.OnInterstitialHiddenEvent) {
            c.OnInterstitialHiddenEvent(id, PlacementOf(event));
        }
        Breadcrumb("OnInterstitialHiddenEvent, " + id + ", " + NetworkOf(event) + ", " + PlacementOf(event));
        LoadInterstitialAd(id);
        break;
    case AdEventKind::RevenuePaid:
        if (c.OnInterstitialAdRevenuePaid) {
            c.OnInterstitialAdRevenuePaid(id, PlacementOf(event), MakeRevenue(event));
        }
        break;
    // Kinds that have no callback for interstitials, such as ReceivedReward, are ignored.
    default:
        break;
    }
}

// The rewarded counterpart of the interstitial handler, with its own retry counter and one more
// kind, ReceivedReward. The reward and the closing of the ad are passed on as separate callbacks,
// and nothing here ties one to the other, so the manager must not rely on their order.
void AppLovinMaxAdNetworkService::OnRewardedEventInternal(const AdEvent& event) {
    const auto& id = event.AdUnitId;
    const auto& c = _serviceConfig;
    switch (event.Kind) {
    case AdEventKind::Loaded:
        Breadcrumb("OnRewardedAdLoadedEvent, " + id + ", " + NetworkOf(event) + ", " + PlacementOf(event));
        _rewardedRetryAttempt = 0;
        if (c.OnRewardedAdLoaded) {
            c.OnRewardedAdLoaded(id);
        }
        break;
    case AdEventKind::LoadFailed:
        RetryLoad(true, id, GetErrorInfoMessage(event.Error));
        break;
    case AdEventKind::DisplayFailed: {
        const auto message = GetErrorInfoMessage(event.Error);
        LogAdFailed(fmt::format("{}Rewarded ad {} placement {} failed to display. {} \nAdInfo: {}", LogPrefix,
                                id, PlacementOf(event), message,
                                event.Info ? event.Info->ToString() : "null"));
        Breadcrumb("OnRewardedAdFailedToDisplayEvent, " + id + ", " + NetworkOf(event) + ", " + message);
        if (c.OnRewardedAdDisplayFailed) {
            c.OnRewardedAdDisplayFailed(id, PlacementOf(event), message);
        }
        InternalLoadRewardedAd(id);
        break;
    }
    case AdEventKind::Displayed:
        Breadcrumb("OnRewardedAdDisplayedEvent, " + id + ", " + NetworkOf(event) + ", " + PlacementOf(event));
        if (c.OnRewardedAdDisplayed) {
            c.OnRewardedAdDisplayed(id, PlacementOf(event));
        }
        break;
    case AdEventKind::Clicked:
        Breadcrumb("OnRewardedAdClickedEvent, " + id + ", " + NetworkOf(event) + ", " + PlacementOf(event));
        if (c.OnRewardedAdClicked) {
            c.OnRewardedAdClicked(id, PlacementOf(event));
        }
        break;
    case AdEventKind::Hidden:
        Breadcrumb("OnRewardedAdDismissedEvent, " + id + ", " + NetworkOf(event) + ", " + PlacementOf(event));
        if (c.OnRewardedAdHidden) {
            c.OnRewardedAdHidden(id, PlacementOf(event));
        }
        // The ad just shown is used up, so the next one is requested directly.
        InternalLoadRewardedAd(id);
        break;
    case AdEventKind::ReceivedReward:
        Breadcrumb("OnRewardedAdReceivedRewardEvent, " + id + ", " + NetworkOf(event) + ", " +
                   PlacementOf(event));
        if (c.OnRewardedAdReceivedReward) {
            c.OnRewardedAdReceivedReward(id, PlacementOf(event));
        }
        break;
    case AdEventKind::RevenuePaid:
        if (c.OnRewardedAdRevenuePaid) {
            c.OnRewardedAdRevenuePaid(id, PlacementOf(event), MakeRevenue(event));
        }
        break;
    default:
        break;
    }
}

// Only forwards banner events. Unlike the full-screen kinds, a failed banner load neither touches
// a retry counter nor schedules a load from here, and no crash trace is sent. Kinds without a
// case, such as Expanded and Collapsed, are ignored.
void AppLovinMaxAdNetworkService::OnBannerEventInternal(const AdEvent& event) {
    const auto& id = event.AdUnitId;
    const auto& c = _serviceConfig;
    switch (event.Kind) {
    case AdEventKind::Loaded:
        if (c.OnBannerAdLoadedEvent) {
            c.OnBannerAdLoadedEvent(id, PlacementOf(event));
        }
        break;
    case AdEventKind::LoadFailed: {
        const auto message = GetErrorInfoMessage(event.Error);
        LogAdFailed(std::string(LogPrefix) + "OnBannerAdLoadFailedEvent adUnitId " + id + ". " + message);
        if (c.OnBannerAdLoadFailedEvent) {
            c.OnBannerAdLoadFailedEvent(id, message);
        }
        break;
    }
    case AdEventKind::Clicked:
        if (c.OnBannerAdClickedEvent) {
            c.OnBannerAdClickedEvent(id, PlacementOf(event));
        }
        break;
    case AdEventKind::RevenuePaid:
        if (c.OnBannerAdRevenuePaid) {
            c.OnBannerAdRevenuePaid(id, PlacementOf(event), MakeRevenue(event));
        }
        break;
    default:
        break;
    }
}

// Asks the SDK without checking readiness first, unlike LoadRewardedAd. Preloads, retries and
// reloads use this same method.
void AppLovinMaxAdNetworkService::LoadInterstitialAd(const std::string& adUnitId) {
    _sdk->LoadAd(AdFormat::Interstitial, adUnitId);
}

// The unconditional load, used for preloads, retries and reloads after an ad closed or failed to
// display; the manager's own requests enter through LoadRewardedAd.
void AppLovinMaxAdNetworkService::InternalLoadRewardedAd(const std::string& adUnitId) {
    _sdk->LoadAd(AdFormat::Rewarded, adUnitId);
}

// Does nothing when an ad is already waiting, in which case no new OnRewardedAdLoaded follows from
// this call. If the readiness check throws, the error is logged and the ad counts as not ready, so
// the load still goes ahead.
void AppLovinMaxAdNetworkService::LoadRewardedAd(const std::string& adUnitId) {
    try {
        if (_sdk->IsAdReady(AdFormat::Rewarded, adUnitId)) {
            return;
        }
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(
            this,
            fmt::format("{}An exception occurred while checking if the rewarded ad is ready. Rewarded ad {}. "
                        "Exception: {}",
                        LogPrefix, adUnitId, Platform::DescribeException(e)));
    }
    InternalLoadRewardedAd(adUnitId);
}

// Shows the ad only if it is ready; otherwise the caller still gets an answer, as a display
// failure through ReportNotReady.
void AppLovinMaxAdNetworkService::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    if (_sdk->IsAdReady(AdFormat::Rewarded, adUnitId)) {
        _sdk->ShowAd(AdFormat::Rewarded, adUnitId, placement);
        return;
    }
    ReportNotReady(AdFormat::Rewarded, adUnitId, placement);
}

void AppLovinMaxAdNetworkService::ShowInterstitialAd(const std::string& adUnitId,
                                                     const std::string& placement) {
    if (_sdk->IsAdReady(AdFormat::Interstitial, adUnitId)) {
        _sdk->ShowAd(AdFormat::Interstitial, adUnitId, placement);
        return;
    }
    ReportNotReady(AdFormat::Interstitial, adUnitId, placement);
}

// Builds the event a failed display would bring and feeds it to the normal handler, so log,
// callback and reload all follow. Example: ShowRewardedAd("u1", "shop") with nothing loaded leads
// to OnRewardedAdDisplayFailed("u1", "shop", message) and then a load request for "u1".
void AppLovinMaxAdNetworkService::ReportNotReady(AdFormat format, const std::string& adUnitId,
                                                 const std::string& placement) {
    // Nothing to show: a display failure on the next frame, so the caller waiting for a callback goes on and
    // the visible flag clears.
    AdEvent event;
    event.Format = format;
    event.Kind = AdEventKind::DisplayFailed;
    event.AdUnitId = adUnitId;
    // The placement is carried here because the handlers read it from Info; the network name stays
    // empty, as no network delivered an ad.
    event.Info = Platform::AdInfo{adUnitId, "", placement, 0};
    event.Error = Platform::AdErrorInfo{-1, "not ready", std::nullopt};
    // Posted rather than called directly, so the failure callback does not run inside the caller's
    // own Show call.
    Platform::Application::Current().PostToMainThread([weak = weak_from_this(), event] {
        const auto self = weak.lock();
        if (!self || self->IsDisposed()) {
            return;
        }
        if (event.Format == AdFormat::Rewarded) {
            self->OnRewardedEventInternal(event);
        } else {
            self->OnInterstitialEventInternal(event);
        }
    });
}

bool AppLovinMaxAdNetworkService::IsRewardedAdLoaded(const std::string& adUnitId) {
    return _sdk->IsAdReady(AdFormat::Rewarded, adUnitId);
}

bool AppLovinMaxAdNetworkService::IsInterstitialAdLoaded(const std::string& adUnitId) {
    return _sdk->IsAdReady(AdFormat::Interstitial, adUnitId);
}

// The banner is created before its colour is set, so the colour call has an existing banner to
// refer to.
void AppLovinMaxAdNetworkService::CreateAdBanner(const std::string& bannerAdUnitId,
                                                 Platform::Color bgColour) {
    _sdk->CreateBanner(bannerAdUnitId);
    _sdk->SetBannerBackgroundColor(bannerAdUnitId, bgColour);
}

void AppLovinMaxAdNetworkService::ShowBanner(const std::string& bannerAdUnitId) {
    _sdk->ShowBanner(bannerAdUnitId);
}

void AppLovinMaxAdNetworkService::DestroyBanner(const std::string& bannerAdUnitId) {
    _sdk->DestroyBanner(bannerAdUnitId);
}

// The unit id plays no part: the height is the SDK's adaptive one, the same for any id.
float AppLovinMaxAdNetworkService::GetBannerHeight(const std::string& /*bannerAdUnitId*/) {
    return _sdk->GetAdaptiveBannerHeight(-1);
}

void AppLovinMaxAdNetworkService::ShowMediationDebugger() {
    _sdk->ShowMediationDebugger();
}

// Sets the flag first, so tasks already queued that test IsDisposed do nothing. Then pending
// retries are cancelled and the source is emptied, which stops RetryLoad from scheduling more.
// Last, the handlers are removed from the shared SDK object. A second call finds no source and
// merely clears the handlers again.
void AppLovinMaxAdNetworkService::Dispose() {
    AdNetworkService::Dispose();
    if (_invokeDelayCancellationTokenSource) {
        _invokeDelayCancellationTokenSource->Cancel();
        _invokeDelayCancellationTokenSource.reset();
    }
    _sdk->SetSdkInitializedHandler({});
    _sdk->SetEventHandler(AdFormat::Interstitial, {});
    _sdk->SetEventHandler(AdFormat::Rewarded, {});
    _sdk->SetEventHandler(AdFormat::Banner, {});
}

} // namespace VIDazedize::Managers::Advertisements
