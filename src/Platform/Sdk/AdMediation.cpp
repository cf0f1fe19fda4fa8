/*
 * Imitates an ad mediation SDK inside the process: loads and shows follow timers and queued
 * scripts, and their outcomes reach the game as events. Record notes a command and first lets
 * FollowLoop drop state left from an earlier loop. Outcomes go through Raise, which queues an
 * event in Shared; a thread-pool worker passes the queue on to the handler of the event's format.
 * InitializeSdk has to succeed before loads take effect, a load has to finish before ShowAd or
 * ShowBanner can succeed, and a full-screen ad is used up by its show.
 */
#include "Platform/Sdk/AdMediation.h"

#include "Platform/Console/Console.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/AdMediationOverlay.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Task.h"

#include <algorithm>
#include <utility>

namespace Platform {

namespace {

constexpr const char* SdkName = "AdMediation";
constexpr const char* NetworkName = "AppLovin Test";

const char* FormatName(AdFormat format) noexcept {
    switch (format) {
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::Banner:
        return "Banner";
    }
    return "?";
}

// Takes its parameters by value because they must live in the coroutine across the wait. With 0
// seconds it still waits for the next frame. alive is tested only after the wait: when the owner
// is gone by then, run and the raw this it captured are left alone.
Task<> RunAfter(double seconds, std::weak_ptr<bool> alive, std::function<void()> run) {
    try {
        if (seconds > 0) {
            auto wait = Delay(seconds, TimeBase::Realtime);
            co_await wait;
        } else {
            auto wait = NextFrame();
            co_await wait;
        }
    } catch (const OperationCanceledException&) {
        // The loop shut down: the SDK goes quiet.
        co_return;
    }
    if (alive.lock()) {
        run();
    }
}

} // namespace

const char* AdEventKindName(AdEventKind kind) noexcept {
    switch (kind) {
    case AdEventKind::Loaded:
        return "Loaded";
    case AdEventKind::LoadFailed:
        return "LoadFailed";
    case AdEventKind::Displayed:
        return "Displayed";
    case AdEventKind::DisplayFailed:
        return "DisplayFailed";
    case AdEventKind::Clicked:
        return "Clicked";
    case AdEventKind::Hidden:
        return "Hidden";
    case AdEventKind::ReceivedReward:
        return "ReceivedReward";
    case AdEventKind::RevenuePaid:
        return "RevenuePaid";
    case AdEventKind::Expanded:
        return "Expanded";
    case AdEventKind::Collapsed:
        return "Collapsed";
    }
    return "?";
}

std::string AdInfo::ToString() const {
    return "[AdInfo adUnitIdentifier: " + AdUnitIdentifier + ", networkName: " + NetworkName +
           ", placement: " + Placement + "]";
}

std::string AdErrorInfo::ToString() const {
    return "[ErrorInfo code: " + std::to_string(Code) + ", message: " + Message + "]";
}

// What the SDK thread reads: guarded, since the main thread changes it meanwhile.
struct LocalAdMediation::Shared {
    // Guards every field here and is released before a handler is called, so a handler may set
    // handlers itself without a deadlock.
    mutable std::mutex lock;
    std::map<AdFormat, AdEventHandler> handlers;
    AdSdkInitializedHandler initialized;
    std::string countryCode = "US";
    // Raised events not yet handed over; one worker at a time hands them over, oldest first.
    std::deque<AdEvent> pending;
    // True from the Raise that posts a worker until that worker finds the queue empty or the loop
    // ends.
    bool delivering = false;
};

std::shared_ptr<AdMediation> AdMediation::Current() {
    return SdkSlot<AdMediation, LocalAdMediation>::Get();
}

void AdMediation::SetCurrent(std::shared_ptr<AdMediation> sdk) {
    SdkSlot<AdMediation, LocalAdMediation>::Set(std::move(sdk));
}

void AdMediation::ResetForTests() {
    SetCurrent(nullptr);
}

LocalAdMediation::LocalAdMediation() : _shared(std::make_shared<Shared>()) {}

LocalAdMediation::~LocalAdMediation() = default;

void LocalAdMediation::FollowLoop() {
    const Application* loop = Application::TryCurrent();
    // A made overlay that has since gone counts as a new loop too, even when the pointer is the
    // same.
    if (loop == _loop && !(_overlayMade && _overlay.expired())) {
        return;
    }
    // Handlers, recorded calls, scripts and the country code survive this reset. So does
    // _showGeneration, so a timer from before cannot match a later show.
    _loop = loop;
    _overlayMade = false;
    _initialized = false;
    _initRequested = false;
    _units.clear();
    _showing.reset();
    _bannerId.clear();
    _bannerLoaded = false;
    _bannerShown = false;
    _overlay.reset();
}

void LocalAdMediation::Record(std::string call) {
    FollowLoop();
    JsonValue data = JsonValue::MakeObject();
    data.Append("call", call);
    // The event name is the first word: "LoadAd Rewarded u1" is written as LoadAd, and a call
    // without a space is its own name. The move into _calls comes last because both uses above
    // still read the text.
    SdkEventSink::Write(SdkName, call.substr(0, call.find(' ')), std::move(data));
    _calls.push_back(std::move(call));
}

// Compares the whole text with its arguments, so "LoadAd" alone does not count "LoadAd Rewarded
// u1".
int LocalAdMediation::CountCalls(const std::string& call) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

void LocalAdMediation::Raise(AdEvent event) {
    {
        std::lock_guard guard(_shared->lock);
        _shared->pending.push_back(std::move(event));
        // The running worker will take this event too; a second one could overtake it and break
        // the order.
        if (_shared->delivering) {
            return;
        }
        _shared->delivering = true;
    }
    // The SDK calls back on its one thread, in the order it raised the events: a displayed ad's reward
    // reaches the game before its hidden event.
    Application::Current().PostToThreadPool(
        [shared = _shared] {
            for (;;) {
                AdEvent next;
                AdEventHandler handler;
                {
                    std::lock_guard guard(shared->lock);
                    // Emptiness is tested and the flag cleared under one lock. Otherwise an event
                    // queued in between would see a worker still running and stay undelivered.
                    if (shared->pending.empty()) {
                        shared->delivering = false;
                        return;
                    }
                    next = std::move(shared->pending.front());
                    shared->pending.pop_front();
                    // Looked up at delivery, so a handler set after the event was raised can still
                    // receive it. An event of a format without a handler is dropped.
                    if (const auto found = shared->handlers.find(next.Format);
                        found != shared->handlers.end()) {
                        handler = found->second;
                    }
                }
                if (handler) {
                    // A handler that throws must not stop the events after it.
                    Console::RunLogged([&] { handler(next); });
                }
            }
        },
        [shared = _shared] {
            // The loop ended first: its events reach nobody, and the next loop's are delivered afresh.
            std::lock_guard guard(shared->lock);
            shared->pending.clear();
            shared->delivering = false;
        });
}

// Work scheduled here may capture this, since RunAfter drops it once _alive has expired.
void LocalAdMediation::Schedule(double seconds, std::function<void()> run) {
    RunAfter(seconds, _alive, std::move(run)).Forget();
}

void LocalAdMediation::SetSdkInitializedHandler(AdSdkInitializedHandler handler) {
    std::lock_guard guard(_shared->lock);
    _shared->initialized = std::move(handler);
}

void LocalAdMediation::SetHasUserConsent(bool consent) {
    Record(std::string("SetHasUserConsent ") + (consent ? "true" : "false"));
}

void LocalAdMediation::SetUserId(const std::string& userId) {
    Record("SetUserId " + userId);
}

bool LocalAdMediation::IsInitialized() const {
    return _initialized;
}

void LocalAdMediation::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) {
    std::string joined;
    for (const auto& id : ids) {
        joined += (joined.empty() ? "" : ",") + id;
    }
    Record("SetTestDeviceAdvertisingIdentifiers " + joined);
}

void LocalAdMediation::SetVerboseLogging(bool verbose) {
    Record(std::string("SetVerboseLogging ") + (verbose ? "true" : "false"));
}

void LocalAdMediation::InitializeSdk() {
    Record("InitializeSdk");
    // Each ask is answered once, a frame later; asked again after a start (a game restart), the SDK
    // answers again with the start it made.
    Schedule(0, [this] {
        // Only the first ask on a loop settles success or failure; later asks repeat that answer,
        // even if _initFails has changed.
        if (!_initRequested) {
            _initRequested = true;
            _initialized = !_initFails;
        }
        // A banner created before the start had its load turned down by LoadAd; it is asked for
        // again here.
        if (_initialized && !_bannerId.empty() && !_bannerLoaded) {
            LoadAd(AdFormat::Banner, _bannerId);
        }
        AdSdkConfiguration configuration;
        configuration.IsSuccessfullyInitialized = _initialized;
        // The configuration is copied into the job, and the country code is filled in there, so a
        // code set before the job runs is still reported.
        Application::Current().PostToThreadPool([shared = _shared, configuration]() mutable {
            AdSdkInitializedHandler handler;
            {
                std::lock_guard guard(shared->lock);
                handler = shared->initialized;
                configuration.CountryCode = shared->countryCode;
            }
            if (handler) {
                handler(configuration);
            }
        });
    });
}

void LocalAdMediation::SetEventHandler(AdFormat format, AdEventHandler handler) {
    std::lock_guard guard(_shared->lock);
    if (handler) {
        _shared->handlers[format] = std::move(handler);
    } else {
        _shared->handlers.erase(format);
    }
}

void LocalAdMediation::LoadAd(AdFormat format, const std::string& adUnitId) {
    Record(std::string("LoadAd ") + FormatName(format) + " " + adUnitId);
    auto& unit = _units[{format, adUnitId}];
    if (unit.loading || !_initialized) {
        // One load at a time per unit; before the start nothing loads (the SDK's own behaviour).
        return;
    }
    unit.loading = true;
    Schedule(LoadSeconds, [this, format, adUnitId] { FinishLoad(format, adUnitId); });
}

// Ends the load begun in LoadAd. Each finished load takes one script from the unit's queue; with
// none left a default LoadScript decides. A failed load leaves ready as it was, so an ad loaded
// earlier can still be shown.
void LocalAdMediation::FinishLoad(AdFormat format, const std::string& adUnitId) {
    auto& unit = _units[{format, adUnitId}];
    unit.loading = false;
    LoadScript script;
    if (auto& queue = _loadScripts[adUnitId]; !queue.empty()) {
        script = std::move(queue.front());
        queue.pop_front();
    }
    if (_alwaysFail[adUnitId]) {
        script.Fill = false;
    }
    AdEvent event;
    event.Format = format;
    event.AdUnitId = adUnitId;
    if (script.Fill) {
        unit.ready = true;
        event.Kind = AdEventKind::Loaded;
        event.Info = AdInfo{adUnitId, NetworkName, "", 0};
        if (format == AdFormat::Banner) {
            _bannerLoaded = true;
        }
    } else {
        event.Kind = AdEventKind::LoadFailed;
        event.Error = AdErrorInfo{204, script.Error, script.Waterfall};
    }
    Raise(std::move(event));
}

// Being const it cannot call FollowLoop, so it makes the same test and answers false for state of
// an earlier loop. It searches with find, so asking does not create a unit.
bool LocalAdMediation::IsAdReady(AdFormat format, const std::string& adUnitId) const {
    if (Application::TryCurrent() != _loop || (_overlayMade && _overlay.expired())) {
        return false;
    }
    const auto found = _units.find({format, adUnitId});
    return found != _units.end() && found->second.ready;
}

void LocalAdMediation::ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    Record(std::string("ShowAd ") + FormatName(format) + " " + adUnitId + " " + placement);
    auto& unit = _units[{format, adUnitId}];
    ShowScript script;
    if (auto& queue = _showScripts[adUnitId]; !queue.empty()) {
        script = std::move(queue.front());
        queue.pop_front();
    }
    const AdInfo info{adUnitId, NetworkName, placement, RevenuePerImpression};
    if (!unit.ready || _showing || script.Outcome == ShowOutcome::DisplayFailed) {
        AdEvent failed;
        failed.Format = format;
        failed.Kind = AdEventKind::DisplayFailed;
        failed.AdUnitId = adUnitId;
        failed.Info = info;
        failed.Error = AdErrorInfo{-23, unit.ready ? script.Error : "not ready", std::nullopt};
        // Set after the error above, which reads the old value. A scripted failure uses up the ad;
        // an ad refused only because another is showing stays ready for a later try.
        unit.ready = unit.ready && script.Outcome != ShowOutcome::DisplayFailed;
        Schedule(0, [this, failed] { Raise(failed); });
        return;
    }
    unit.ready = false;
    EnsureOverlay();
    // Lets the closing timer recognise its own show. If show 1 is closed by hand and show 2
    // starts, the timer of show 1 finds generation 2 and does nothing.
    const int generation = ++_showGeneration;
    _showing =
        Showing{format, adUnitId, placement, Application::Current().RealtimeSinceStartup() + WatchSeconds};
    AdEvent displayed{format, AdEventKind::Displayed, adUnitId, info, std::nullopt, "", 0};
    Raise(displayed);
    AdEvent revenue = displayed;
    revenue.Kind = AdEventKind::RevenuePaid;
    Raise(revenue);
    const bool rewarded = format == AdFormat::Rewarded;
    // Closes halfway through the watch time, so a rewarded ad raises Hidden without a reward. A
    // full watch raises Displayed, RevenuePaid, ReceivedReward and Hidden in that order.
    if (script.Outcome == ShowOutcome::ClosedEarly) {
        Schedule(WatchSeconds / 2, [this, generation, rewarded] {
            if (_showing && _showGeneration == generation) {
                EndShow(rewarded, false);
            }
        });
        return;
    }
    Schedule(WatchSeconds, [this, generation, rewarded] {
        if (_showing && _showGeneration == generation) {
            EndShow(rewarded, true);
        }
    });
}

// Needs _showing to be set, as it is read unchecked; the callers test it first. The copy is taken
// because the reset clears the original while the events still need its values.
void LocalAdMediation::EndShow(bool rewarded, bool watched) {
    const Showing showing = *_showing;
    _showing.reset();
    const AdInfo info{showing.AdUnitId, NetworkName, showing.Placement, RevenuePerImpression};
    if (rewarded && watched) {
        Raise(AdEvent{showing.Format, AdEventKind::ReceivedReward, showing.AdUnitId, info, std::nullopt,
                      "coins", 1});
    }
    Raise(AdEvent{showing.Format, AdEventKind::Hidden, showing.AdUnitId, info, std::nullopt, "", 0});
}

void LocalAdMediation::CloseShowingAd() {
    if (!_showing) {
        return;
    }
    // At or after EndsAt the ad counts as watched, even if the timer has not fired yet.
    const bool watched = Application::Current().RealtimeSinceStartup() >= _showing->EndsAt;
    EndShow(_showing->Format == AdFormat::Rewarded, watched);
}

void LocalAdMediation::Click(AdFormat format) {
    std::string id;
    std::string placement;
    if (format == AdFormat::Banner) {
        if (!_bannerShown) {
            return;
        }
        id = _bannerId;
    } else {
        if (!_showing) {
            return;
        }
        id = _showing->AdUnitId;
        placement = _showing->Placement;
    }
    Raise(AdEvent{format, AdEventKind::Clicked, id, AdInfo{id, NetworkName, placement, 0}, std::nullopt, "",
                  0});
}

void LocalAdMediation::EnsureOverlay() {
    if (!_overlay.expired() || !Application::TryCurrent()) {
        return;
    }
    // Tells an overlay that has gone from one never made, as the weak pointer looks expired in
    // both cases.
    _overlayMade = true;
    // The overlay's callbacks may outlive this object; they then return a default state or do
    // nothing.
    const std::weak_ptr<bool> alive = _alive;
    _overlay = AdMediationOverlay::Make(
        [this, alive] {
            AdMediationOverlay::State state;
            if (!alive.lock()) {
                return state;
            }
            state.banner = VisibleBanner();
            state.bannerHeight = BannerHeight;
            if (_showing) {
                state.fullScreen = true;
                state.placement = _showing->Placement;
                state.secondsLeft = _showing->EndsAt - Application::Current().RealtimeSinceStartup();
            }
            return state;
        },
        [this, alive] {
            if (alive.lock()) {
                CloseShowingAd();
            }
        });
}

void LocalAdMediation::CreateBanner(const std::string& adUnitId) {
    Record("CreateBanner " + adUnitId + " BottomCenter");
    EnsureOverlay();
    _bannerId = adUnitId;
    _bannerLoaded = false;
    _bannerShown = false;
    // A load still under way would make LoadAd return at once, so the flag is cleared first.
    _units[{AdFormat::Banner, adUnitId}].loading = false;
    // Before the start it loads once the SDK is up.
    LoadAd(AdFormat::Banner, adUnitId);
}

void LocalAdMediation::SetBannerBackgroundColor(const std::string& adUnitId, Color colour) {
    Record("SetBannerBackgroundColor " + adUnitId + " " + std::to_string(colour.r) + "," +
           std::to_string(colour.g) + "," + std::to_string(colour.b) + "," + std::to_string(colour.a));
}

void LocalAdMediation::ShowBanner(const std::string& adUnitId) {
    Record("ShowBanner " + adUnitId);
    // A call before the banner has loaded is not remembered; it has to be made again after Loaded.
    // An id other than the current one also leaves no banner shown.
    _bannerShown = adUnitId == _bannerId && _bannerLoaded;
    if (_bannerShown) {
        Raise(AdEvent{AdFormat::Banner, AdEventKind::RevenuePaid, adUnitId,
                      AdInfo{adUnitId, NetworkName, "", RevenuePerImpression}, std::nullopt, "", 0});
    }
}

void LocalAdMediation::DestroyBanner(const std::string& adUnitId) {
    Record("DestroyBanner " + adUnitId);
    if (adUnitId == _bannerId) {
        _bannerId.clear();
        _bannerLoaded = false;
        _bannerShown = false;
    }
}

std::optional<std::string> LocalAdMediation::VisibleBanner() const {
    if (_bannerShown && !_bannerId.empty()) {
        return _bannerId;
    }
    return std::nullopt;
}

float LocalAdMediation::GetAdaptiveBannerHeight(float /*width*/) const {
    // The width is ignored; the overlay is given the same height, so a layout built on this value
    // matches it.
    return BannerHeight;
}

void LocalAdMediation::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
    Console::Log("[AdMediation] mediation debugger: " + std::to_string(_units.size()) + " ad units known");
}

AdSdkConfiguration LocalAdMediation::GetSdkConfiguration() const {
    std::lock_guard guard(_shared->lock);
    return AdSdkConfiguration{_initialized, _shared->countryCode};
}

void LocalAdMediation::SetCountryCode(std::string code) {
    std::lock_guard guard(_shared->lock);
    _shared->countryCode = std::move(code);
}

} // namespace Platform
