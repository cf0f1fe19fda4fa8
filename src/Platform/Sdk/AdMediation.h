#pragma once

#include "Platform/Runtime/Color.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class Application;

enum class AdFormat { Interstitial, Rewarded, Banner };
enum class AdEventKind {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    ReceivedReward,
    RevenuePaid,
    Expanded,
    Collapsed
};
const char* AdEventKindName(AdEventKind kind) noexcept;

// What the SDK says of a served ad.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;
    std::string ToString() const;
};

// What the SDK says of a failure; the waterfall text may be absent.
struct AdErrorInfo {
    int Code = 0;
    std::string Message;
    std::optional<std::string> WaterfallInfo;
    std::string ToString() const;
};

struct AdSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    std::string CountryCode;
};

// One SDK event. Load events carry no placement; failures carry `Error` (display failures also `Info`).
struct AdEvent {
    AdFormat Format = AdFormat::Interstitial;
    AdEventKind Kind = AdEventKind::Loaded;
    std::string AdUnitId;
    std::optional<AdInfo> Info;
    std::optional<AdErrorInfo> Error;
    std::string RewardLabel;
    int RewardAmount = 0;
};

using AdEventHandler = std::function<void(const AdEvent&)>;
using AdSdkInitializedHandler = std::function<void(const AdSdkConfiguration&)>;

// The ad-mediation SDK: start with consent and user id, load, ask readiness of and show full-screen ads,
// the banner, and the mediation debugger.
//
// Threads: called on the main thread. The ready handler and every ad event come on an SDK thread, after
// the call that caused them has returned, the events one at a time in the order they were raised (a
// watched ad's reward before its hidden event); a caller moves them to the main thread before they touch
// its state. Handlers may be registered and removed at any time; an event raised after its handler was
// removed reaches nobody.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void SetSdkInitializedHandler(AdSdkInitializedHandler handler) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    virtual void InitializeSdk() = 0;
    // One handler per format; an empty one removes it.
    virtual void SetEventHandler(AdFormat format, AdEventHandler handler) = 0;

    virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement) = 0;

    // The banner sits at the bottom centre of the screen.
    virtual void CreateBanner(const std::string& adUnitId) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color colour) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    // For `width` -1, the full screen width.
    virtual float GetAdaptiveBannerHeight(float width) const = 0;

    virtual void ShowMediationDebugger() = 0;
    virtual AdSdkConfiguration GetSdkConfiguration() const = 0;

    // The SDK the game uses: the one set, else (made on first use) a LocalAdMediation.
    static std::shared_ptr<AdMediation> Current();
    static void SetCurrent(std::shared_ptr<AdMediation> sdk);
    static void ResetForTests();
};

// The stand-in in the SDK's test mode. It starts a frame after it is asked (or fails, as scripted), loads
// each ad after LoadSeconds (filled unless a failure is scripted for the unit), and plays a shown ad on
// the loop's real-time clock: displayed and a revenue event, then after WatchSeconds a rewarded ad's
// reward and the hidden event; a scripted early close hides it without the reward, and a scripted
// display failure raises that instead. A show with no ready ad is a display failure ("not ready") on the
// next frame. The banner loads like an ad and is drawn as a strip at the bottom centre while shown. Every
// call is recorded and written to the SDK event sink.
class AdMediationOverlay;

class LocalAdMediation : public AdMediation {
public:
    struct LoadScript {
        bool Fill = true;
        std::string Error = "No fill";
        std::optional<std::string> Waterfall;
    };
    enum class ShowOutcome { Complete, ClosedEarly, DisplayFailed };
    struct ShowScript {
        ShowOutcome Outcome = ShowOutcome::Complete;
        std::string Error = "Display failed";
    };
    // The full-screen ad on screen, for a window to draw.
    struct Showing {
        AdFormat Format = AdFormat::Interstitial;
        std::string AdUnitId;
        std::string Placement;
        double EndsAt = 0;
    };

    LocalAdMediation();
    ~LocalAdMediation() override;

    void SetSdkInitializedHandler(AdSdkInitializedHandler handler) override;
    void SetHasUserConsent(bool consent) override;
    void SetUserId(const std::string& userId) override;
    bool IsInitialized() const override;
    void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) override;
    void SetVerboseLogging(bool verbose) override;
    void InitializeSdk() override;
    void SetEventHandler(AdFormat format, AdEventHandler handler) override;
    void LoadAd(AdFormat format, const std::string& adUnitId) override;
    bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
    void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement) override;
    void CreateBanner(const std::string& adUnitId) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color colour) override;
    void ShowBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    float GetAdaptiveBannerHeight(float width) const override;
    void ShowMediationDebugger() override;
    AdSdkConfiguration GetSdkConfiguration() const override;

    // --- test and window hooks (main thread)
    double LoadSeconds = 0.5;
    double WatchSeconds = 5;
    double RevenuePerImpression = 0.002;
    float BannerHeight = 50;
    void ScriptInitFailure() { _initFails = true; }
    void SetCountryCode(std::string code);
    // Used by the next loads of the unit, in order; once used up, loads fill.
    void ScriptLoad(const std::string& adUnitId, LoadScript script) {
        _loadScripts[adUnitId].push_back(std::move(script));
    }
    // Every later load of the unit fails (or fills again).
    void ScriptAlwaysFail(const std::string& adUnitId, bool fail) { _alwaysFail[adUnitId] = fail; }
    void ScriptShow(const std::string& adUnitId, ShowScript script) {
        _showScripts[adUnitId].push_back(std::move(script));
    }
    // Closes the ad on screen now (the window's close area): without a reward when not yet watched.
    void CloseShowingAd();
    // Clicks the ad on screen, or the banner.
    void Click(AdFormat format);
    std::optional<Showing> ShowingAd() const { return _showing; }
    // The banner on screen, when one is shown.
    std::optional<std::string> VisibleBanner() const;
    // The overlay that shows the banner and full-screen ads, once one was needed.
    std::shared_ptr<AdMediationOverlay> Overlay() const { return _overlay.lock(); }
    // Calls by name and argument ("LoadAd Rewarded rw"), in order.
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    int CountCalls(const std::string& call) const;

private:
    struct Shared;
    struct Unit {
        bool loading = false;
        bool ready = false;
    };

    void Record(std::string call);
    void Raise(AdEvent event);
    void Schedule(double seconds, std::function<void()> run);
    void FinishLoad(AdFormat format, const std::string& adUnitId);
    void EndShow(bool rewarded, bool watched);
    void EnsureOverlay();
    // A new loop (a new process run, or the next test) starts the SDK afresh: nothing of the last one's
    // ads survives it.
    void FollowLoop();

    std::shared_ptr<Shared> _shared;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _initFails = false;
    bool _initialized = false;
    bool _initRequested = false;
    std::map<std::pair<AdFormat, std::string>, Unit> _units;
    std::map<std::string, std::deque<LoadScript>> _loadScripts;
    std::map<std::string, bool> _alwaysFail;
    std::map<std::string, std::deque<ShowScript>> _showScripts;
    std::optional<Showing> _showing;
    int _showGeneration = 0;
    std::string _bannerId;
    bool _bannerLoaded = false;
    bool _bannerShown = false;
    std::vector<std::string> _calls;
    std::weak_ptr<AdMediationOverlay> _overlay;
    const Application* _loop = nullptr;
    // The overlay lives in the loop's scene: once made, its end marks the end of that loop.
    bool _overlayMade = false;
};

} // namespace Platform
