/*
 * Exercises the rewarded and interstitial ad service against a scripted local ad SDK, checking
 * what it asks of the SDK and what it reports back. A test scripts the SDK first and then calls
 * Make, because the service starts and preloads from there. The config callbacks append one string
 * per event to _events, so tests compare counts or the full order. SDK events need frames to reach
 * those callbacks, which WaitFor runs, while retry waits are crossed with AdvanceSeconds.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Managers/Advertisements/AdService/AppLovinMaxAdNetworkService.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Platform/Sdk/AdMediation.h"

#include <gtest/gtest.h>

#include <thread>

using namespace VIDazedize::Managers::Advertisements;
using Platform::AdErrorInfo;
using Platform::AdFormat;
using Platform::LocalAdMediation;

namespace {

class AdNetworkServiceTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        _sdk = std::make_shared<LocalAdMediation>();
        _sdk->LoadSeconds = 0.25;
        _settings = std::make_shared<VIDazedize::Settings::AdSettingsBase>();
        _user = std::make_shared<VIDazedize::Managers::Authentication::User>();
        _user->UserId = "user-1";
    }
    // The service goes first because its callbacks hold a raw pointer to this fixture. A test may
    // already have disposed it, so a second Dispose has to be accepted. The null check covers a
    // test that ends before Make.
    void TearDown() override {
        if (_service) {
            _service->Dispose();
        }
        _service.reset();
        CoreTestFixture::TearDown();
    }

    // Both unit lists are handed on as given, duplicates included, so removing repeats is left to
    // the service. The SDK's script has to be in place before this call.
    void Make(std::vector<std::string> rewarded, std::vector<std::string> interstitial) {
        AdNetworkServiceConfig config;
        config.TestDeviceAdvertisingIdentifiers = {"dev-1"};
        config.OnRewardedAdLoaded = [this](const std::string& id) {
            _events.push_back("loaded " + id);
            // Once false it stays false, so a single callback off the main thread is enough to
            // fail the check. It starts true, which says nothing until a load has arrived; the
            // test therefore waits for the loads first.
            _loadedOnMain = _loadedOnMain && App().IsMainThread();
        };
        config.OnRewardedAdLoadFailed = [this](const std::string& id, const std::string&) {
            _events.push_back("failed " + id);
        };
        // Writes the same text as a rewarded failure, so only the unit id tells the two apart in
        // _events.
        config.OnInterstitialAdLoadFailed = [this](const std::string& id, const std::string&) {
            _events.push_back("failed " + id);
        };
        config.OnRewardedAdDisplayFailed = [this](const std::string& id, const std::string& placement,
                                                  const std::string& message) {
            _events.push_back("displayFailed " + id + " " + placement + " " + message);
        };
        config.OnRewardedAdDisplayed = [this](const std::string& id, const std::string& placement) {
            _events.push_back("displayed " + id + " " + placement);
        };
        config.OnRewardedAdReceivedReward = [this](const std::string& id, const std::string& placement) {
            _events.push_back("reward " + id + " " + placement);
        };
        config.OnRewardedAdHidden = [this](const std::string& id, const std::string& placement) {
            _events.push_back("hidden " + id + " " + placement);
        };
        // Records the country code in place of the placement, giving for example "revenue rw DE".
        config.OnRewardedAdRevenuePaid = [this](const std::string& id, const std::string&,
                                                const RevenuePaidInfo& info) {
            _events.push_back("revenue " + id + " " + info.CountryCode);
        };
        _service = AppLovinMaxAdNetworkService::Create(std::move(config), _settings, _user, rewarded,
                                                       interstitial, true, _sdk);
    }

    // Runs frames until the SDK thread's events have reached the main thread.
    bool WaitFor(const std::function<bool()>& done) {
        // The round limit turns an event that does not come into a false result instead of a hang.
        // The condition is read once more after the loop, so one met in the last round still
        // counts.
        for (int i = 0; i < 2000 && !done(); ++i) {
            App().WaitForMainThreadWork(0.002);
            RunFrames(1);
        }
        return done();
    }
    // Matches the whole string, so "loaded rw" does not count "loaded rw2".
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(_events.begin(), _events.end(), event));
    }

    std::shared_ptr<LocalAdMediation> _sdk;
    std::shared_ptr<VIDazedize::Settings::AdSettingsBase> _settings;
    std::shared_ptr<VIDazedize::Managers::Authentication::User> _user;
    std::shared_ptr<AppLovinMaxAdNetworkService> _service;
    std::vector<std::string> _events;
    bool _loadedOnMain = true;
};

TEST_F(AdNetworkServiceTest, StartsWithConsentAndPreloadsEachUnitOnceOnTheMainThread) {
    // "rw" is listed twice, yet one load of it is expected below.
    Make({"rw", "rw", "rw2"}, {"iu"});
    EXPECT_EQ(1, _sdk->CountCalls("SetHasUserConsent true"));
    EXPECT_EQ(1, _sdk->CountCalls("SetUserId user-1"));
    EXPECT_EQ(1, _sdk->CountCalls("SetTestDeviceAdvertisingIdentifiers dev-1"));
    // Consent, user id and test devices are already set when Make returns, while no load has been
    // asked yet. The loads follow once frames have run, so those values are in place before the
    // first ad request.
    EXPECT_EQ(0, _sdk->CountCalls("LoadAd Rewarded rw"));
    ASSERT_TRUE(WaitFor([this] { return Count("loaded rw") == 1 && Count("loaded rw2") == 1; }));
    EXPECT_EQ(1, _sdk->CountCalls("LoadAd Rewarded rw"));
    EXPECT_EQ(1, _sdk->CountCalls("LoadAd Interstitial iu"));
    EXPECT_TRUE(_loadedOnMain);
    EXPECT_TRUE(_service->IsRewardedAdLoaded("rw"));
    // A ready rewarded ad is not asked again; an interstitial always is.
    _service->LoadRewardedAd("rw");
    EXPECT_EQ(1, _sdk->CountCalls("LoadAd Rewarded rw"));
    _service->LoadInterstitialAd("iu");
    EXPECT_EQ(2, _sdk->CountCalls("LoadAd Interstitial iu"));
}

TEST_F(AdNetworkServiceTest, FailedLoadsBackOffAndOneSuccessResetsTheWait) {
    _sdk->ScriptAlwaysFail("rw", true);
    Make({"rw"}, {});
    // The wait doubles with each failure in a row and is capped: 2 s after the first, 64 s after
    // the sixth, and still 64 s after the seventh.
    const double delays[] = {2, 4, 8, 16, 32, 64, 64};
    // The preload made at start-up is the first load; each retry adds one.
    int loads = 1;
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(WaitFor([&] { return Count("failed rw") == i + 1; })) << i;
        ASSERT_EQ(loads, _sdk->CountCalls("LoadAd Rewarded rw"));
        // Stops 0.1 s short of the retry and then steps 0.2 s, so the first retry must fall
        // between 1.9 s and 2.1 s after the failure is seen.
        AdvanceSeconds(delays[i] - 0.1);
        EXPECT_EQ(loads, _sdk->CountCalls("LoadAd Rewarded rw")) << "too early after failure " << i + 1;
        AdvanceSeconds(0.2);
        EXPECT_EQ(++loads, _sdk->CountCalls("LoadAd Rewarded rw")) << "not retried after failure " << i + 1;
    }
    EXPECT_EQ(7, _service->RewardedRetryAttempt());
    // The next load fills: the counter goes back, so a later failure waits 2 s again.
    _sdk->ScriptAlwaysFail("rw", false);
    ASSERT_TRUE(WaitFor([this] { return Count("loaded rw") == 1; }));
    EXPECT_EQ(0, _service->RewardedRetryAttempt());
    EXPECT_FLOAT_EQ(2, AppLovinMaxAdNetworkService::RetryDelaySeconds(1));
    // Without the cap, doubling up to attempt 40 would give a wait of about a million million
    // seconds.
    EXPECT_FLOAT_EQ(64, AppLovinMaxAdNetworkService::RetryDelaySeconds(40));
}

// The reload would be due 2 s after the failure. Moving 5 s on passes that point, so a count still
// at 1, the preload, shows that Dispose cancelled it.
TEST_F(AdNetworkServiceTest, DisposeCancelsAWaitingReload) {
    _sdk->ScriptAlwaysFail("rw", true);
    Make({"rw"}, {});
    ASSERT_TRUE(WaitFor([this] { return Count("failed rw") == 1; }));
    _service->Dispose();
    AdvanceSeconds(5);
    EXPECT_EQ(1, _sdk->CountCalls("LoadAd Rewarded rw"));
}

TEST_F(AdNetworkServiceTest, RewardedShowRelaysRewardThenHiddenAndReloads) {
    _sdk->SetCountryCode("DE");
    Make({"rw"}, {});
    ASSERT_TRUE(WaitFor([this] { return Count("loaded rw") == 1; }));
    _service->ShowRewardedAd("rw", "PowerupReward");
    // The displayed and revenue events come on the SDK's thread, and reach the main thread in its order.
    ASSERT_TRUE(
        WaitFor([this] { return Count("revenue rw DE") == 1 && Count("displayed rw PowerupReward") == 1; }));
    // The reward and the hidden event come only after the watch time has passed, so the clock is
    // moved on by exactly that much.
    AdvanceSeconds(_sdk->WatchSeconds);
    ASSERT_TRUE(WaitFor([this] { return Count("hidden rw PowerupReward") == 1; }));
    // Comparing the complete list also rules out extra or repeated events. The outer parentheses
    // keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"loaded rw", "displayed rw PowerupReward", "revenue rw DE",
                                        "reward rw PowerupReward", "hidden rw PowerupReward"}),
              _events);
    // The reload is asked from the hidden event's handler.
    ASSERT_TRUE(WaitFor([this] { return _sdk->CountCalls("LoadAd Rewarded rw") == 2; }));

    // Nothing ready: a display failure on the next frame, and a new load.
    _service->ShowRewardedAd("rw", "PowerupReward");
    // Still zero straight after the call: the failure is not reported from inside ShowRewardedAd,
    // so the caller's next statements run before its callback does.
    EXPECT_EQ(0, Count("displayFailed rw PowerupReward Error: [ErrorInfo code: -1, message: not ready],\n"
                       "WaterfallInfo: null."));
    ASSERT_TRUE(WaitFor([this] {
        return Count("displayFailed rw PowerupReward Error: [ErrorInfo code: -1, message: not ready],\n"
                     "WaterfallInfo: null.") == 1;
    }));
}

TEST_F(AdNetworkServiceTest, ErrorTextsAndTheLogSwitch) {
    EXPECT_EQ("Error: ErrorInfo is null.", AppLovinMaxAdNetworkService::GetErrorInfoMessage(std::nullopt));
    EXPECT_EQ("Error: [ErrorInfo code: 204, message: No fill],\nWaterfallInfo: w1.",
              AppLovinMaxAdNetworkService::GetErrorInfoMessage(AdErrorInfo{204, "No fill", "w1"}));

    // Switched off before Make, so the setting is already in force when the scripted load fails.
    _settings->LogAdLoadFailuresAsErrors = false;
    _sdk->ScriptLoad("rw", {false, "No fill", std::nullopt});
    Make({"rw"}, {});
    // The failure still reaches the callback with the switch off; only the error line is left out.
    // Waiting for it first makes the log check below meaningful.
    ASSERT_TRUE(WaitFor([this] { return Count("failed rw") == 1; }));
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "failed to load"));
}

TEST_F(AdNetworkServiceTest, AnSdkThatDoesNotStartStaysInert) {
    _sdk->ScriptInitFailure();
    Make({"rw"}, {});
    ASSERT_TRUE(WaitFor([this] {
        return Log().Contains(Platform::LogType::Error, "AppLovin MAX SDK failed to initialize.");
    }));
    // Gives a load that was wrongly asked after the failed start time to show up before the zero
    // checks.
    RunFrames(60);
    EXPECT_EQ(0, _sdk->CountCalls("LoadAd Rewarded rw"));
    EXPECT_TRUE(_events.empty());
}

} // namespace
