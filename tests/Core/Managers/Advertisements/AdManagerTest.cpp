/*
 * Runs the ad manager against a local backend and a local mediation SDK, and checks what callers
 * on the event bus are told about placements, banners, shows, ad removal, ad blocking and reward
 * claims. The fixture answers the manager's requests from its fields and records the events it
 * sends, so a test changes a field, triggers an event, and then reads the record, the callbacks or
 * the backend's request counts. SDK and network results arrive later, so tests move the clock and
 * then run frames with WaitFor until the result is in. StartManager comes before WaitFor, which
 * updates the manager on each turn.
 */
#include "Core/Managers/Advertisements/AdManager.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/AdCooldownManager/AdCooldownManager.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventsManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Core/Settings/InternetConnectionSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/AdRoutes.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Sdk/AdMediation.h"
#include "Platform/Sdk/BannerCloseButton.h"
#include "Platform/Sdk/ConsentSdk.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <thread>

using namespace VIDazedize::Managers;
using namespace VIDazedize::Managers::Advertisements;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Utils::Extensions;
using Ads = VIDazedize::Events::CoreEvents::Advertisements;
using PlacementID = AdManagerPlacements::PlacementID;

namespace {

// The ad manager against the backend stand-in's ad unit fixture and the mediation stand-in, with the
// game's own main-thread check (the life-cycle manager); the other managers it asks are answered on the
// bus here.
class AdManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // Starting at noon leaves twelve hours before the date changes, so short clock steps stay
        // within the day the player record is created.
        DatesFollowTheLoop(Platform::DateTime(2026, 6, 1, 12, 0, 0));
        // The backend starts first, because the token below is issued by it and the echo address
        // needs its port.
        CoreTests::StartLocalBackend(server);
        // The test thread plays the engine thread; the life-cycle manager is built with the same
        // thread id, so both main-thread checks agree.
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        // A load takes half a second, so tests have to wait for one before they expect an ad to be
        // ready.
        sdk->LoadSeconds = 0.5;
        Platform::AdMediation::SetCurrent(sdk);
        lifecycle->StartInitializing();
        Platform::BannerCloseButton::SetLocalForTests(closeButton);
        settings = std::make_shared<VIDazedize::Settings::AdSettingsBase>();
        // Points the ad-block check at the local machine, so that by default no blocker is found;
        // the ad-block test swaps this address.
        settings->AdBlockerUrls = {"127.0.0.1"};
        internet->EchoServer = "127.0.0.1:" + std::to_string(server.Port());
        user->UserId = "player-1";
        record->CRDate = Platform::DateTime::UtcNow();
        // The answers below capture the fixture, not the objects, so a test can replace settings,
        // user or record with a new object or null and the next request sees it.
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetAdSettings,
               [this] { return Platform::Value(settings); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings,
               [this] { return Platform::Value(general); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetInternetConnectionSettings,
               [this] { return Platform::Value(internet); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings,
               [this] { return Platform::Value(debug); });
        Answer(CoreEvents::Authentication::Request_LoggedUser, [this] { return Platform::Value(user); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this] { return Platform::Value(record); });
        // Network time is the same clock the tests move, so removal end dates can be compared with
        // UtcNow.
        Answer(CoreEvents::Time::Request_NetworkTime,
               [] { return Platform::Value(Platform::DateTime::UtcNow()); });
        Answer(CoreEvents::Privacy::Request_GDPRConsentStatus,
               [] { return Platform::Value(Platform::ConsentStatus::Obtained); });
        Answer(CoreEvents::Game::Request_CurrentGameLevel, [this] { return Platform::Value(level); });
        Answer(CoreEvents::UI::Request_IsPopupShowingOrInQueue,
               [this] { return Platform::Value(popupShowing); });
        Listen(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
               [this](const Platform::ArgsPtr&) { ++saves; });
        // Keeps the id of each loaded unit in order, repeats included, so Loaded can count how
        // often a unit was announced.
        Listen(Ads::Trigger_OnRewardedAdLoaded, [this](const Platform::ArgsPtr& args) {
            loaded.push_back(Extensions::GetNextArgAndDispose<std::shared_ptr<AdUnitDTO>>(args)->Id);
        });
        // Stores the values and not just a count, so a test can check both what was announced and
        // how many times.
        Listen(Ads::Trigger_AdBlockDetectedChanged, [this](const Platform::ArgsPtr& args) {
            blockChanges.push_back(Extensions::GetNextArgAndDispose<bool>(args));
        });
        Listen(Ads::Trigger_BlockStatusChanged, [this](const Platform::ArgsPtr&) { ++blockStatusChanges; });
        Listen(Ads::Trigger_BannerAdDisplayed, [this](const Platform::ArgsPtr&) { ++bannerDisplayed; });
        Listen(CoreEvents::UI::Trigger_PushPopup, [this](const Platform::ArgsPtr& args) {
            pushed.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
        });
    }
    void TearDown() override {
        // The ad manager goes first, while the cooldown manager, the life-cycle manager, the SDK
        // and the backend it works with are still there. Either pointer may be null, as many tests
        // start no cooldown manager and some leave no ad manager behind.
        for (const auto& m : {std::static_pointer_cast<BaseManager>(manager),
                              std::static_pointer_cast<BaseManager>(cooldowns)}) {
            if (m) {
                m->Dispose();
            }
        }
        manager.reset();
        cooldowns.reset();
        lifecycle->Dispose();
        // The SDK and the close button were set through static calls and would outlive the
        // fixture, so they are put back before the next test.
        Platform::AdMediation::ResetForTests();
        Platform::BannerCloseButton::SetLocalForTests(nullptr);
        CoreTests::StopLocalBackend(server);
        CoreTestFixture::TearDown();
    }
    // Registers one answer for a request. The function is copied into the handler because the
    // parameter is gone once this returns, while requests come later.
    void Answer(EventKey key, std::function<Platform::Value()> answer) {
        Bus().SetRequestListener(key,
                                 RequestHandler(this, std::string(key.Text()),
                                                [answer](const Platform::ArgsPtr&) { return answer(); }));
    }
    void Listen(EventKey key, std::function<void(const Platform::ArgsPtr&)> listener) {
        Bus().AddEventListener(key, EventListener(this, std::string(key.Text()), std::move(listener)));
    }
    // Keeps a manager the test has already built, so a test can send it events before it
    // initialises. The cooldown manager is started only on request; without it, this fixture has
    // no answer to the cooldown question, and tests that check interstitials set IgnoreAdCooldown
    // instead.
    void StartManager(bool withCooldowns = false) {
        if (!manager) {
            manager = std::make_shared<AdManager>();
        }
        manager->StartInitializing();
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); })) << Log().Dump();
        if (withCooldowns) {
            cooldowns = std::make_shared<AdCooldown::AdCooldownManager>();
            cooldowns->StartInitializing();
            ASSERT_TRUE(Pump([this] { return cooldowns->IsInitialized(); })) << Log().Dump();
        }
    }
    // Frames until the SDK thread's events have come through, on the manual clock.
    bool WaitFor(const std::function<bool()>& done, int frames = 3000) {
        // The condition is tested before each turn, so one that already holds costs no frame. The
        // limit counts turns, not seconds, and the last call to done gives the result of the final
        // turn.
        for (int i = 0; i < frames && !done(); ++i) {
            App().WaitForMainThreadWork(0.002);
            RunFrames(1);
            manager->DoUpdate();
        }
        return done();
    }
    // Gives the backend's unit id, such as "ad-powerup". The SDK knows its units by other ids,
    // such as "max-rewarded-1", which the scripts below use. The answer is empty while ads are
    // off.
    std::string LocalId(PlacementID placement) {
        return Bus().Request<std::string>(Ads::Request_AdInternalIdFromPlacement, placement);
    }
    int Loaded(const std::string& id) const {
        return static_cast<int>(std::count(loaded.begin(), loaded.end(), id));
    }

    // Declared ahead of the other members, so it is created before them and destroyed after them.
    TestSupport::TempDataFolder folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<Platform::LocalAdMediation> sdk = std::make_shared<Platform::LocalAdMediation>();
    std::shared_ptr<Platform::LocalBannerCloseButton> closeButton =
        std::make_shared<Platform::LocalBannerCloseButton>();
    std::shared_ptr<VIDazedize::Settings::AdSettingsBase> settings;
    std::shared_ptr<VIDazedize::Settings::GeneralAppSettingsBase> general =
        std::make_shared<VIDazedize::Settings::GeneralAppSettingsBase>();
    std::shared_ptr<VIDazedize::Settings::InternetConnectionSettingsBase> internet =
        std::make_shared<VIDazedize::Settings::InternetConnectionSettingsBase>();
    std::shared_ptr<VIDazedize::Settings::DebugSettingsBase> debug =
        std::make_shared<VIDazedize::Settings::DebugSettingsBase>();
    std::shared_ptr<Authentication::User> user = std::make_shared<Authentication::User>();
    std::shared_ptr<LocalSession::PersistentUserDataDTO> record =
        std::make_shared<LocalSession::PersistentUserDataDTO>();
    std::shared_ptr<LifecycleEvents::LifecycleEventsManager> lifecycle =
        std::make_shared<LifecycleEvents::LifecycleEventsManager>(std::this_thread::get_id());
    std::shared_ptr<AdManager> manager;
    std::shared_ptr<AdCooldown::AdCooldownManager> cooldowns;
    int level = 10;
    bool popupShowing = false;
    int saves = 0;
    int blockStatusChanges = 0;
    int bannerDisplayed = 0;
    std::vector<std::string> loaded;
    std::vector<bool> blockChanges;
    std::vector<std::string> pushed;
};

TEST_F(AdManagerTest, PlacementAnswersAndTheBannerShowsWithItsCloseButton) {
    StartManager();
    EXPECT_TRUE(Bus().Request<bool>(Ads::Request_AreAdsEnabled));
    EXPECT_EQ("ad-powerup", LocalId(PlacementID::PowerupReward));
    EXPECT_TRUE(Bus().Request<bool>(Ads::Request_IsAdEnabledForPlacement, PlacementID::PowerupReward));
    EXPECT_TRUE(Bus().Request<bool>(Ads::Request_IsAdEnabledForID, std::string("ad-powerup")));
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_IsAdEnabledForID, std::string("nope")));
    EXPECT_EQ(std::optional<int>(2),
              Bus().Request<std::optional<int>>(Ads::Request_DoubleBonusWheelRewardFactor));
    // One fetch serves every placement question above; they are answered from the list loaded at
    // start-up.
    EXPECT_EQ(1, server.RequestCount(Platform::Backend::AdRoutes::AdUnits));
    EXPECT_EQ("platform=1", server.LastQueryString(Platform::Backend::AdRoutes::AdUnits));

    // The banner loads by itself and is shown; a screen then asks for the close button.
    ASSERT_TRUE(WaitFor([this] { return bannerDisplayed == 1; })) << Log().Dump();
    EXPECT_EQ(std::optional<std::string>("max-banner-1"), sdk->VisibleBanner());
    EXPECT_FLOAT_EQ(50, Bus().Request<float>(Ads::Request_AdBannerSize));
    Bus().Trigger(Ads::Trigger_ShowBannerCloseBtn);
    EXPECT_TRUE(closeButton->Visible());
    EXPECT_EQ(65, closeButton->Size());
    // Under a popup it hides, and comes back once every popup has lost focus.
    popupShowing = true;
    // The popup field is changed before the event, since the manager's popup question is answered
    // from it while the event is handled.
    Bus().Trigger(CoreEvents::UI::Trigger_OnPopupGainFocus, std::string("SomePopup"));
    EXPECT_FALSE(closeButton->Visible());
    popupShowing = false;
    Bus().Trigger(CoreEvents::UI::Trigger_AllPopupsHaveLostFocus);
    EXPECT_TRUE(closeButton->Visible());
    Bus().Trigger(Ads::Trigger_HideBannerCloseBtn);
    // After an explicit hide, the end of the popups must not bring the button back; it returns
    // only for a screen that still wants it.
    Bus().Trigger(CoreEvents::UI::Trigger_AllPopupsHaveLostFocus);
    EXPECT_FALSE(closeButton->Visible());
}

// The banner loads during start-up, before the first screen listens for its display: a screen that opens
// over it (and asks for the button again, as screens do when they open) still gets the close button; once
// ads are removed and the banner is gone, no screen brings it back.
TEST_F(AdManagerTest, AScreenOpeningOverTheBannerGetsTheCloseButtonItsDisplayAnnouncedEarlier) {
    StartManager();
    ASSERT_TRUE(WaitFor([this] { return bannerDisplayed == 1; })) << Log().Dump();
    EXPECT_FALSE(closeButton->Visible()) << "no screen asked yet";
    popupShowing = true;
    // No popup event is sent here, so the manager can learn of the popup only by asking the bus.
    Bus().Trigger(Ads::Trigger_UnhideBannerCloseBtn);
    EXPECT_FALSE(closeButton->Visible()) << "not under a popup";
    popupShowing = false;
    Bus().Trigger(CoreEvents::UI::Trigger_AllPopupsHaveLostFocus);
    EXPECT_TRUE(closeButton->Visible());

    Bus().Trigger(Ads::Trigger_BlockAdsForUser, true);
    // The button is hidden by now in any case; the check that counts comes after the next request
    // to unhide it, which has to fail for want of a banner.
    Bus().Trigger(Ads::Trigger_HideBannerCloseBtn);
    EXPECT_FALSE(closeButton->Visible());
    Bus().Trigger(Ads::Trigger_UnhideBannerCloseBtn);
    EXPECT_FALSE(closeButton->Visible()) << "the banner is gone";
}

TEST_F(AdManagerTest, RewardedAdOfASharedNetworkUnitRewardsTheSdksPlacementOnce) {
    StartManager();
    // This placement shares its network unit with PowerupReward, so the SDK's unit id alone cannot
    // tell which of the two was shown.
    const auto localId = LocalId(PlacementID::DailyLoginBonus);
    // Both placements of the network unit hear its load.
    ASSERT_TRUE(WaitFor([this] { return Loaded("ad-powerup") == 1 && Loaded("ad-dailylogin") == 1; }));
    ASSERT_TRUE(Bus().Request<bool>(Ads::Request_IsRewardedAdLoaded, localId, false));

    // The callbacks hold this list by reference, so it has to live until the last show has ended.
    std::vector<std::string> calls;
    auto request = std::make_shared<ShowRewardedAdDTO>();
    request->AdUnitLocalId = localId;
    request->OnRewardedAdReceivedReward = [&calls](const std::shared_ptr<AdUnitDTO>& unit) {
        calls.push_back("reward " + unit->Id);
    };
    request->OnRewardedAdDismissed = [&calls](const std::shared_ptr<AdUnitDTO>&) {
        calls.push_back("dismissed");
    };
    request->OnRewardedAdDisplayFailed = [&calls](const std::shared_ptr<AdUnitDTO>&) {
        calls.push_back("failed");
    };
    Bus().Trigger(Ads::Trigger_ShowRewardedAd, request);
    // True as soon as the show is asked for, before a frame has run and the SDK has put anything
    // on screen.
    EXPECT_TRUE(Bus().Request<bool>(Ads::Request_IsAdCurrentlyVisibleOrToBeShown));
    AdvanceSeconds(sdk->WatchSeconds + 0.1);
    ASSERT_TRUE(WaitFor([this] { return !manager->IsAdCurrentlyVisibleOrToBeShown(); }));
    // A watched ad reports its reward and no dismissal after it, and the unit passed is the one
    // requested, not the other one on the same network unit.
    EXPECT_EQ((std::vector<std::string>{"reward ad-dailylogin"}), calls);
    EXPECT_EQ(1, record->TRADW);
    EXPECT_EQ(1, record->D0RADW);
    // The claim is a network call that ends after the show, so it is waited for on its own.
    ASSERT_TRUE(WaitFor([this] { return server.RequestCount(Platform::Backend::AdRoutes::AdClaim) == 1; }));
    EXPECT_EQ("adUnitId=ad-dailylogin", server.LastQueryString(Platform::Backend::AdRoutes::AdClaim));

    // Closed early: dismissed, no reward.
    calls.clear();
    // A shown ad is used up; the unit has to load again before the same request can be shown a
    // second time.
    ASSERT_TRUE(WaitFor([this] { return sdk->IsAdReady(Platform::AdFormat::Rewarded, "max-rewarded-1"); }));
    // Scripts the outcome before the show is triggered, so that this show ends early instead of
    // paying the reward.
    sdk->ScriptShow("max-rewarded-1", {Platform::LocalAdMediation::ShowOutcome::ClosedEarly});
    Bus().Trigger(Ads::Trigger_ShowRewardedAd, request);
    AdvanceSeconds(sdk->WatchSeconds);
    ASSERT_TRUE(WaitFor([this] { return !manager->IsAdCurrentlyVisibleOrToBeShown(); }));
    EXPECT_EQ((std::vector<std::string>{"dismissed"}), calls);
    // The count stays at 1 from the first show; an ad closed early adds nothing.
    EXPECT_EQ(1, record->TRADW);
}

// While a full-screen ad is asked for or on screen, a new show is refused to its own caller, at once; the
// ad already on its way keeps its caller, which alone hears its outcome, once. Replacing the pending show
// instead told the first caller "display failed" while its ad played and gave the reward to nobody.
TEST_F(AdManagerTest, AShowWhileAnAdIsOnScreenIsRefusedToItsOwnCallerAndThePlayingAdPaysItsCallerOnce) {
    StartManager(true);
    ASSERT_TRUE(WaitFor([this] { return Loaded("ad-powerup") == 1; }));
    std::vector<std::string> calls;
    // Builds a new request per call, with the name copied into each callback, so the shared list
    // shows which caller heard which outcome.
    const auto rewarded = [this, &calls](const std::string& name) {
        auto request = std::make_shared<ShowRewardedAdDTO>();
        request->AdUnitLocalId = LocalId(PlacementID::PowerupReward);
        request->OnRewardedAdReceivedReward = [&calls, name](const std::shared_ptr<AdUnitDTO>&) {
            calls.push_back(name + " reward");
        };
        request->OnRewardedAdDismissed = [&calls, name](const std::shared_ptr<AdUnitDTO>&) {
            calls.push_back(name + " dismissed");
        };
        request->OnRewardedAdDisplayFailed = [&calls, name](const std::shared_ptr<AdUnitDTO>&) {
            calls.push_back(name + " failed");
        };
        return request;
    };
    auto interstitial = std::make_shared<ShowInterstitialAdDTO>();
    interstitial->AdUnitLocalId = LocalId(PlacementID::EndLevelInterstitial);
    interstitial->OnInterstitialAdCompleted = [&calls](const std::shared_ptr<AdUnitDTO>&) {
        calls.push_back("interstitial completed");
    };
    // Turns the cooldown off and waits for the interstitial to load, so the refusals below can
    // come only from the ad already on its way.
    debug->IgnoreAdCooldown = true;
    ASSERT_TRUE(WaitFor([&] { return manager->IsInterstitialAdLoaded(interstitial->AdUnitLocalId); }));

    Bus().Trigger(Ads::Trigger_ShowRewardedAd, rewarded("first"));
    // Asked for, then on screen: either way a second show is refused.
    for (int step = 0; step < 2; ++step) {
        // In the first pass no frame has run since the first request, so its ad is still pending;
        // by the second pass the clock and the frames have brought it on screen.
        Bus().Trigger(Ads::Trigger_ShowRewardedAd, rewarded("second"));
        EXPECT_FALSE(Bus().Request<bool>(Ads::Request_AttemptToShowInterstitialAd, interstitial));
        EXPECT_TRUE(Bus().Request<bool>(Ads::Request_IsAdCurrentlyVisibleOrToBeShown));
        AdvanceSeconds(0.5);
        // The condition is never true, so this simply runs 20 turns.
        WaitFor([] { return false; }, 20);
    }
    // One refusal per pass for the rewarded caller. The interstitial caller is refused through the
    // false return value, and its completion callback stays silent.
    EXPECT_EQ((std::vector<std::string>{"second failed", "second failed"}), calls);
    EXPECT_TRUE(Bus().Request<bool>(Ads::Request_IsAdCurrentlyVisibleOrToBeShown)) << "the first still shows";
    // The two passes took 1.0 s together, so a full watch time from here is sure to carry the
    // first ad past its end.
    AdvanceSeconds(sdk->WatchSeconds);
    ASSERT_TRUE(WaitFor([this] { return !manager->IsAdCurrentlyVisibleOrToBeShown(); }));
    EXPECT_EQ((std::vector<std::string>{"second failed", "second failed", "first reward"}), calls);
    EXPECT_EQ(1, record->TRADW);
}

TEST_F(AdManagerTest, ANotReadyShowFailsOnTheNextFrameAndItsCallerAloneHearsIt) {
    // Set before the manager starts, because loading begins by itself during start-up.
    sdk->ScriptAlwaysFail("max-rewarded-1", true);
    StartManager();
    std::vector<std::string> calls;
    auto first = std::make_shared<ShowRewardedAdDTO>();
    first->AdUnitLocalId = LocalId(PlacementID::PowerupReward);
    first->OnRewardedAdDisplayFailed = [&calls](const std::shared_ptr<AdUnitDTO>&) {
        calls.push_back("first failed");
    };
    // Copies the first request and changes only the failure callback, so both ask for the same
    // unit and differ just in who hears the result.
    auto second = std::make_shared<ShowRewardedAdDTO>(*first);
    second->OnRewardedAdDisplayFailed = [&calls](const std::shared_ptr<AdUnitDTO>&) {
        calls.push_back("second failed");
    };
    Bus().Trigger(Ads::Trigger_ShowRewardedAd, first);
    Bus().Trigger(Ads::Trigger_ShowRewardedAd, second);
    // The second caller is refused inside the trigger call itself, while the first has not been
    // told anything yet.
    EXPECT_EQ((std::vector<std::string>{"second failed"}), calls);
    ASSERT_TRUE(WaitFor([this] { return !manager->IsAdCurrentlyVisibleOrToBeShown(); }));
    EXPECT_EQ((std::vector<std::string>{"second failed", "first failed"}), calls);
    // Once that show has ended, a new one is taken.
    Bus().Trigger(Ads::Trigger_ShowRewardedAd, second);
    // The unit still cannot load, yet the request is accepted as pending; its failure would again
    // come on a later frame.
    EXPECT_TRUE(manager->IsAdCurrentlyVisibleOrToBeShown());
}

TEST_F(AdManagerTest, InterstitialsWaitForTheirGroupsCooldown) {
    StartManager(true);
    auto request = std::make_shared<ShowInterstitialAdDTO>();
    request->AdUnitLocalId = LocalId(PlacementID::EndLevelInterstitial);
    int completed = 0;
    request->OnInterstitialAdCompleted = [&completed](const std::shared_ptr<AdUnitDTO>&) { ++completed; };
    // Waits for the load first, so the refusals that follow come from the cooldown and not from a
    // missing ad.
    ASSERT_TRUE(WaitFor([&] { return manager->IsInterstitialAdLoaded(request->AdUnitLocalId); }));
    // The first question starts the group's cooldown; asking again changes nothing.
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_PrecheckShowInterstitialAd, request));
    AdvanceSeconds(300);
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_PrecheckShowInterstitialAd, request));
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_AttemptToShowInterstitialAd, request));
    // 300 s and 301 s make 601 s since the first question, just past the 600 s gap of level 10.
    AdvanceSeconds(301);
    // The precheck only asks. It does not use up the turn, so the attempt right after it still
    // succeeds.
    EXPECT_TRUE(Bus().Request<bool>(Ads::Request_PrecheckShowInterstitialAd, request));
    ASSERT_TRUE(Bus().Request<bool>(Ads::Request_AttemptToShowInterstitialAd, request));
    AdvanceSeconds(sdk->WatchSeconds + 0.1);
    ASSERT_TRUE(WaitFor([&] { return completed == 1; }));
    // The interstitial that reached the screen is claimed.
    ASSERT_TRUE(WaitFor([this] { return server.RequestCount(Platform::Backend::AdRoutes::AdClaim) == 1; }));
    EXPECT_EQ("adUnitId=ad-endlevel", server.LastQueryString(Platform::Backend::AdRoutes::AdClaim));
    // From level 22 the gap is 300 s, counted from 30 s after the show.
    level = 22;
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_PrecheckShowInterstitialAd, request));
    // 330 s is the 30 s after the show plus the 300 s gap. The show was made at level 10, whose
    // gap would need 630 s, so the gap follows the level at the time of the question.
    AdvanceSeconds(330);
    EXPECT_TRUE(Bus().Request<bool>(Ads::Request_PrecheckShowInterstitialAd, request));
    // With the debug switch the cooldown is not asked.
    debug->IgnoreAdCooldown = true;
    auto other = std::make_shared<ShowInterstitialAdDTO>();
    other->AdUnitLocalId = LocalId(PlacementID::GameplayQuitInterstitial);
    EXPECT_TRUE(Bus().Request<bool>(Ads::Request_PrecheckShowInterstitialAd, other));
}

TEST_F(AdManagerTest, RemovalHeardDuringStartUpIsKeptAndForGoodStaysForGood) {
    // Built by hand because the manager listens from its construction; StartManager then
    // initialises this same object.
    manager = std::make_shared<AdManager>();
    // Bought while the managers start: heard before the manager initialises.
    Bus().Trigger(Ads::Trigger_BlockAdsForUser, true);
    StartManager();
    EXPECT_TRUE(record->BNRAFU);
    // The maximum date, together with the flag, marks a removal without an end.
    EXPECT_EQ(Platform::DateTime::MaxValue, record->RAAD);
    EXPECT_TRUE(manager->BlockNonRewardAdsForUser());
    // Runs a fixed number of frames to give a banner time to appear, as there is no event to wait
    // for when none is shown.
    RunFrames(120);
    EXPECT_FALSE(sdk->VisibleBanner());
    EXPECT_EQ(0, bannerDisplayed);
    // Interstitials are refused unless forced; rewarded ads are not affected.
    auto request = std::make_shared<ShowInterstitialAdDTO>();
    request->AdUnitLocalId = LocalId(PlacementID::EndLevelInterstitial);
    debug->IgnoreAdCooldown = true;
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_PrecheckShowInterstitialAd, request));
    // Only the force flag changes between the two prechecks, so it alone gets past the removal.
    request->ForceCheck = true;
    EXPECT_TRUE(Bus().Request<bool>(Ads::Request_PrecheckShowInterstitialAd, request));

    // A later 5-day removal cannot shorten it.
    Bus().Trigger(Ads::Trigger_BlockAdsForUserTimeDuration, true, Platform::TimeSpan::FromDays(5));
    EXPECT_EQ(Platform::DateTime::MaxValue, record->RAAD);
    // Each of the two removal events is announced, even the second, which left the end date as it
    // was.
    EXPECT_EQ(2, blockStatusChanges);
}

// A removal bought while the managers start (or while ads are off) is saved and announced whatever the ad
// settings are: the queue of early removals was applied by a step the start-up skips when ads are off.
TEST_F(AdManagerTest, ARemovalIsSavedAndAnnouncedInEveryConfiguration) {
    struct Case {
        const char* name;
        std::function<void()> configure;
    };
    // Each case changes one thing after the loop has restored the defaults, so a failure points to
    // that one configuration.
    const Case cases[] = {
        {"ads on", [] {}},
        {"ads off", [this] { settings->IsEnabled = false; }},
        {"no ad settings", [this] { settings = nullptr; }},
        {"no logged-in user", [this] { user = nullptr; }},
        {"the ad units fail", [this] { server.ForceStatus(Platform::Backend::AdRoutes::AdUnits, 500); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings = std::make_shared<VIDazedize::Settings::AdSettingsBase>();
        settings->AdBlockerUrls = {"127.0.0.1"};
        user = std::make_shared<Authentication::User>();
        user->UserId = "player-1";
        server.ForceStatus(Platform::Backend::AdRoutes::AdUnits, 0);
        c.configure();
        // A new record per case, so a flag or date saved in the previous case cannot satisfy the
        // checks.
        record = std::make_shared<LocalSession::PersistentUserDataDTO>();
        record->CRDate = Platform::DateTime::UtcNow();
        blockStatusChanges = 0;
        manager = std::make_shared<AdManager>();
        // Heard before the manager starts, as a purchase replayed at start-up is.
        Bus().Trigger(Ads::Trigger_BlockAdsForUserTimeDuration, true, Platform::TimeSpan::FromDays(5));
        manager->StartInitializing();
        // Waits for the start-up task to end and not for IsInitialized, since a task that ends
        // without success is completed too, and some of these configurations leave the manager
        // without what it needs.
        ASSERT_TRUE(Pump([this] { return manager->ManagerInitialisationTask().IsCompleted(); }))
            << Log().Dump();
        EXPECT_TRUE(record->BNRAFU);
        // Compares only the dates, because the clock may have moved a little between the trigger
        // and this check.
        EXPECT_EQ(Platform::DateTime::UtcNow().AddDays(5).Date(), record->RAAD.Date());
        EXPECT_EQ(1, blockStatusChanges);
        // One heard later is saved too.
        Bus().Trigger(Ads::Trigger_BlockAdsForUser, true);
        EXPECT_EQ(Platform::DateTime::MaxValue, record->RAAD);
        EXPECT_EQ(2, blockStatusChanges);
        // Each manager is disposed before the next is built; otherwise the old one would hear the
        // next case's events too and the announcement counts would be off.
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(AdManagerTest, ATimedRemovalEndsAtTheFirstLobbyEntryAfterItsEnd) {
    StartManager();
    ASSERT_TRUE(WaitFor([this] { return bannerDisplayed == 1; }));
    Bus().Trigger(Ads::Trigger_BlockAdsForUserTimeDuration, true, Platform::TimeSpan::FromDays(5));
    EXPECT_TRUE(record->BNRAFU);
    EXPECT_FALSE(sdk->VisibleBanner());
    // Copies the end date before the shorter removal arrives, to prove that one day from now does
    // not replace five.
    const auto end = record->RAAD;
    // A shorter one only moves the end later, never earlier.
    Bus().Trigger(Ads::Trigger_BlockAdsForUserTimeDuration, true, Platform::TimeSpan::FromDays(1));
    EXPECT_EQ(end, record->RAAD);
    // The end is still five days away, so this lobby entry leaves the removal in place.
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyEntered);
    EXPECT_TRUE(record->BNRAFU);
    // Moves the end one second into the past instead of moving the clock by five days. Nothing
    // changes until the next lobby entry, which is where the end is checked.
    record->RAAD = Platform::DateTime::UtcNow().AddSeconds(-1);
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyEntered);
    EXPECT_FALSE(record->BNRAFU);
    // The maximum date is also the value left when no removal is active, so the date has meaning
    // only together with the flag.
    EXPECT_EQ(Platform::DateTime::MaxValue, record->RAAD);
    // The banner of this run comes back.
    ASSERT_TRUE(WaitFor([this] { return bannerDisplayed == 2; }));
}

TEST_F(AdManagerTest, AdBlockIsFoundAfterTheStartDelayAndClearedByALoad) {
    settings->AdBlockerUrls = {"0.0.0.0"};
    // Rewarded, interstitial and banner loads all have to fail here, because a single load that
    // fills clears the detection.
    sdk->ScriptAlwaysFail("max-rewarded-1", true);
    sdk->ScriptAlwaysFail("max-rewarded-2", true);
    sdk->ScriptAlwaysFail("max-rewarded-3", true);
    sdk->ScriptAlwaysFail("max-inter-1", true);
    sdk->ScriptAlwaysFail("max-inter-2", true);
    sdk->ScriptAlwaysFail("max-banner-1", true);
    settings->AdBlockerCheckStartDelay = -1; // the first failed load starts the check
    StartManager();
    ASSERT_TRUE(WaitFor([this] { return Bus().Request<bool>(Ads::Request_AdBlockDetected); }))
        << Log().Dump();
    EXPECT_TRUE(blockChanges.empty()); // the first check announces nothing
    // Two finished events follow, but the popup is pushed only once.
    Bus().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, std::string("LobbyEntered"), false);
    Bus().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, std::string("LevelComplete"), false);
    EXPECT_EQ((std::vector<std::string>{"AdBlockerDetectedPopup"}), pushed);
    // A load that fills clears it, announced once; checks then stop.
    sdk->ScriptAlwaysFail("max-rewarded-1", false);
    Bus().Trigger(Ads::Trigger_LoadRewardedAd, LocalId(PlacementID::PowerupReward), false);
    ASSERT_TRUE(WaitFor([this] { return !blockChanges.empty(); }, 20000));
    // The list holds just the clearing: the first finding was not announced, so no true comes
    // before this false.
    EXPECT_EQ((std::vector<bool>{false}), blockChanges);
    EXPECT_FALSE(manager->AdBlockDetected());
}

TEST_F(AdManagerTest, DisabledAdsAnswerNoAndStartNothing) {
    // Set before the start, since the manager reads it while initialising. It still counts as
    // initialised with ads off, which StartManager relies on.
    settings->IsEnabled = false;
    StartManager();
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_AreAdsEnabled));
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_IsAdEnabledForPlacement, PlacementID::PowerupReward));
    EXPECT_EQ("", LocalId(PlacementID::PowerupReward));
    // Passes the id as text, because the placement lookup gives an empty one while ads are off.
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_IsRewardedAdLoaded, std::string("ad-powerup"), false));
    // With ads off, start-up fetches no units from the backend and makes no call to the SDK.
    EXPECT_EQ(0, server.RequestCount(Platform::Backend::AdRoutes::AdUnits));
    EXPECT_TRUE(sdk->Calls().empty());
}

TEST_F(AdManagerTest, ClaimsOfOneUnitAllReachTheBackendWithTheIdEncoded) {
    // Uses the service on its own, without a manager, so the only claims counted are the three
    // sent here.
    auto cloud = std::make_shared<AdCloudService>(settings);
    // Without encoding, "a&b=1" would be read as the unit "a" followed by a second parameter b;
    // "%26" and "%3D" keep it one value.
    EXPECT_EQ(server.BaseUrl() + "/be/gamerewards/ad/claimgeneric?adUnitId=a%26b%3D1",
              cloud->ClaimUrl("a&b=1"));
    // All three are started before any is waited for, so they overlap, and the first two name the
    // same unit.
    auto first = cloud->PostShopAdWatched("ad-powerup", {});
    auto second = cloud->PostShopAdWatched("ad-powerup", {});
    auto third = cloud->PostShopAdWatched("a&b=1", {});
    ASSERT_TRUE(Pump([&] { return first.IsCompleted() && second.IsCompleted() && third.IsCompleted(); }));
    // None aborted the one before it.
    EXPECT_EQ(3, server.RequestCount(Platform::Backend::AdRoutes::AdClaim));
    EXPECT_EQ("adUnitId=a%26b%3D1", server.LastQueryString(Platform::Backend::AdRoutes::AdClaim));
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    // The success and the non-null result are asserted before the reward is read, so a failed
    // claim ends the test here instead of reaching through a null pointer.
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(first.Result());
    EXPECT_EQ(9, first.Result()->ShopAdReward->Remaining);
}

} // namespace
