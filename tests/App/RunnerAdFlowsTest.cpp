// The ads of the runner's game end to end, by touches through the UI hit test, over the backend stand-in and
// the mediation SDK's test mode, on the manual clock: the banner's two close buttons, the booster popup's
// rewarded ad, the interstitials between levels with their guides and gaps, the back-off of a unit that
// keeps failing to load, the ad-block detection and the removal of ads.
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/AdRoutes.h"
#include "Platform/Backend/DailyMissionRoutes.h"
#include "Platform/Loop/Time.h"
#include "Platform/Net/NetworkReachability.h"
#include "Platform/Render/Camera.h"
#include "Platform/Sdk/AdMediation.h"
#include "Platform/Sdk/BannerCloseButton.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "RecordedPlay.h"
#include "RunnerGameFixture.h"
#include "Scripts/Gameplay/RecordedLevels.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/UIScripts/Leagues/NotJoined/LeagueNotJoinedPopup.h"
#include "Scripts/UIScripts/Modular/AdBannerCloseBtn.h"
#include "Scripts/UIScripts/Popups/AdBlockerDetectedPopup.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginPopup.h"
#include "Scripts/UIScripts/Popups/GameplayPausePopup.h"
#include "Scripts/UIScripts/Popups/InterstitialPopup.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::Advertisements::AdUnitDTO;
using VIDazedize::UI::Managers::Popups::AdBlockerDetectedPopup;
using VIDazedize::UI::Managers::Popups::InterstitialPopup;
using VIDazedize::UI::Managers::Popups::PopupBase;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::UI::Popups::BoosterPurchasePopup;
using ZiBPlatform::UI::Popups::DailyLoginPopup;
using ZiBPlatform::UI::Popups::LevelCompletePopup;
using ZiBPlatform::UI::Screens::GameplayScreen;
using ZiBPlatform::UI::Screens::LobbyScreen;
using Ads = VIDazedize::Events::CoreEvents::Advertisements;

class RunnerAdFlowsTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        Platform::BannerCloseButton::SetLocalForTests(closeButton);
    }
    void TearDown() override {
        RunnerGameFixture::TearDown();
        Platform::BannerCloseButton::SetLocalForTests(nullptr);
    }

    // The record ids an ad trigger carried.
    void RecordUnits(EventKey key, std::vector<std::string>& into) {
        recorded.emplace_back(key.Text());
        Bus().AddEventListener(
            key, EventListener(this, std::string(key.Text()), [&into](const Platform::ArgsPtr& args) {
                const auto unit = Extensions::GetNextArgAndDispose<std::shared_ptr<AdUnitDTO>>(args);
                into.push_back(unit ? unit->Id : "");
            }));
    }
    void Count(EventKey key, int& into) {
        recorded.emplace_back(key.Text());
        Bus().AddEventListener(
            key, EventListener(this, std::string(key.Text()), [&into](const Platform::ArgsPtr& args) {
                Extensions::Dispose(args);
                ++into;
            }));
    }

    static int Occurrences(const std::vector<std::string>& list, const std::string& value) {
        return static_cast<int>(std::count(list.begin(), list.end(), value));
    }

    std::shared_ptr<Platform::LocalBannerCloseButton> closeButton =
        std::make_shared<Platform::LocalBannerCloseButton>();
};

// ---- the banner's close buttons

// The lobby's banner brings both close buttons: the game's own, part of the screen, and the native one over
// the banner, which hides under a popup and returns after it. Either, touched, opens the remove-ads offer;
// the native one's press is reported to analytics as well.
TEST_F(RunnerAdFlowsTest, TheLobbysBannerBringsBothCloseButtonsAndEitherOpensTheRemoveAdsOffer) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(6));
    std::vector<std::string> offers;
    std::vector<std::string> analytics;
    Record(CoreEvents::CRM::Trigger_ShowCRMGenericPopup, offers);
    Record(CoreEvents::Analytics::Trigger_AnalyticEvent, analytics);
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    ASSERT_TRUE(RunUntilAnswered([&] { return mediation->VisibleBanner().has_value(); })) << Log().Dump();

    auto lobby = Showing<LobbyScreen>();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(lobby->_adBannerCloseBtn) << "the lobby's layout has the game's close button";
    EXPECT_TRUE(lobby->_adBannerCloseBtn->gameObject().activeInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return closeButton->Visible(); }, 600)) << "the native one over the banner";
    EXPECT_EQ(65, closeButton->Size());

    // A popup over the lobby hides the native button; once it is closed the button is back.
    ASSERT_TRUE(TapOn(lobby->_dailyLoginButton->gameObject()));
    std::shared_ptr<DailyLoginPopup> popup;
    ASSERT_TRUE(RunUntil([&] { return (popup = Showing<DailyLoginPopup>()) != nullptr; }, 600));
    EXPECT_FALSE(closeButton->Visible());
    ASSERT_TRUE(RunUntil([&] { return popup->CloseBtn()->IsInteractable(); }, 600));
    ASSERT_TRUE(TapOn(popup->CloseBtn()->gameObject()));
    ASSERT_TRUE(
        RunUntil([&] { return Showing<DailyLoginPopup>() == nullptr && closeButton->Visible(); }, 600));

    // A touch on the native button: the analytics event and the offer.
    ASSERT_TRUE(closeButton->Press());
    EXPECT_EQ(
        1, Occurrences(
               analytics,
               std::string(VIDazedize::Events::CoreAnalyticEvents::Advertisements::NativeAdCloseBtnPressed)));
    EXPECT_EQ((std::vector<std::string>{"RemoveAdsContent"}), offers);

    // A touch on the game's own button opens the same offer.
    ASSERT_TRUE(TapOn(lobby->_adBannerCloseBtn->CloseBtn()->gameObject()));
    EXPECT_EQ((std::vector<std::string>{"RemoveAdsContent", "RemoveAdsContent"}), offers);
}

// ---- the rewarded ad of the booster popup

// The Hammer's popup in a level offers the PowerupReward ad, whose network unit also serves the daily login
// bonus. While the unit finds no fill its button waits; the load it asked for reaches both placements.
// Closed early the ad rewards nothing and the popup stays; watched to the end it rewards once, on the record
// of the SDK's placement: the hammer starts, the watched count goes up by one and the backend has one claim.
TEST_F(RunnerAdFlowsTest, TheBoosterPopupsAdWaitsForItsLoadAndRewardsOnceWhenWatchedToTheEnd) {
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    const std::string unit = "max-rewarded-1";
    mediation->ScriptAlwaysFail(unit, true);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    std::vector<std::string> loaded;
    std::vector<std::string> rewarded;
    std::vector<std::string> dismissed;
    int hammers = 0;
    RecordUnits(Ads::Trigger_OnRewardedAdLoaded, loaded);
    RecordUnits(Ads::Trigger_OnRewardedAdReceivedReward, rewarded);
    RecordUnits(Ads::Trigger_OnRewardedAdDismissed, dismissed);
    Count(ZibGameplayEvents::Boosters::Trigger_HammerStart, hammers);

    auto screen = Showing<GameplayScreen>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->AdBannerCloseButton()) << "the gameplay screen's layout has the game's close button";
    EXPECT_TRUE(screen->AdBannerCloseButton()->gameObject().activeInHierarchy());

    ASSERT_TRUE(TapOn(screen->HammerButton()->gameObject()));
    auto popup = Showing<BoosterPurchasePopup>();
    ASSERT_TRUE(popup) << Log().Dump();
    EXPECT_EQ("ad-powerup", popup->AdUnitID()) << "the power-up's ad is the PowerupReward placement's record";
    ASSERT_TRUE(popup->WatchAdButton()->gameObject().activeInHierarchy());
    RunFrames(60);
    EXPECT_FALSE(popup->WatchAdButton()->IsInteractable()) << "no ad has loaded";
    EXPECT_TRUE(loaded.empty());

    // The unit fills again; the service's next retry loads it, and both placements hear it.
    mediation->ScriptAlwaysFail(unit, false);
    ASSERT_TRUE(RunUntilAnswered([&] { return popup->WatchAdButton()->IsInteractable(); })) << Log().Dump();
    EXPECT_EQ(1, Occurrences(loaded, "ad-powerup"));
    EXPECT_EQ(1, Occurrences(loaded, "ad-dailylogin"));

    const int watchedBefore = SavedUserRecord()->TRADW;
    const int claimsBefore = server.RequestCount(Platform::Backend::AdRoutes::AdClaim);

    // Closed early: dismissed, nothing granted, and the popup offers the ad again once the next one loads.
    mediation->ScriptShow(unit, {Platform::LocalAdMediation::ShowOutcome::ClosedEarly});
    ASSERT_TRUE(TapOn(popup->WatchAdButton()->gameObject()));
    ASSERT_TRUE(mediation->ShowingAd()) << Log().Dump();
    EXPECT_EQ("PowerupReward", mediation->ShowingAd()->Placement);
    EXPECT_EQ(unit, mediation->ShowingAd()->AdUnitId);
    ASSERT_TRUE(RunUntilAnswered([&] { return !dismissed.empty(); })) << Log().Dump();
    EXPECT_EQ((std::vector<std::string>{"ad-powerup"}), dismissed);
    RunFrames(30);
    EXPECT_TRUE(rewarded.empty());
    EXPECT_EQ(0, hammers);
    EXPECT_EQ(watchedBefore, SavedUserRecord()->TRADW);
    EXPECT_EQ(popup, Showing<BoosterPurchasePopup>()) << "the popup stays for another try";

    // Watched to the end: one reward, on the SDK placement's record.
    ASSERT_TRUE(RunUntilAnswered([&] {
        return mediation->IsAdReady(Platform::AdFormat::Rewarded, unit) &&
               popup->WatchAdButton()->IsInteractable();
    })) << Log().Dump();
    ASSERT_TRUE(TapOn(popup->WatchAdButton()->gameObject()));
    ASSERT_TRUE(mediation->ShowingAd()) << Log().Dump();
    EXPECT_EQ(0, hammers) << "nothing before the ad is watched";
    ASSERT_TRUE(RunUntilAnswered([&] { return !mediation->ShowingAd().has_value() && hammers > 0; }))
        << Log().Dump();
    ASSERT_TRUE(RunUntilAnswered(
        [&] { return server.RequestCount(Platform::Backend::AdRoutes::AdClaim) == claimsBefore + 1; }));
    RunFrames(30);
    EXPECT_EQ(1, hammers);
    EXPECT_EQ((std::vector<std::string>{"ad-powerup"}), rewarded);
    EXPECT_EQ((std::vector<std::string>{"ad-powerup"}), dismissed) << "a watched ad is not dismissed";
    EXPECT_EQ(watchedBefore + 1, SavedUserRecord()->TRADW);
    EXPECT_EQ(claimsBefore + 1, server.RequestCount(Platform::Backend::AdRoutes::AdClaim));
    EXPECT_EQ("adUnitId=ad-powerup", server.LastQueryString(Platform::Backend::AdRoutes::AdClaim));
    EXPECT_TRUE(RunUntil([this] { return Showing<BoosterPurchasePopup>() == nullptr; }, 120));
}

// A second tap on the watch button while its ad plays asked for another show: the first caller heard
// "display failed" although its ad played, the second failed "not ready", and the watched ad's reward
// reached nobody. The button takes no second tap, and the ad watched to the end starts the hammer once.
TEST_F(RunnerAdFlowsTest, TheBoosterPopupsWatchButtonTakesNoSecondTapAndItsAdRewardsOnce) {
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    std::vector<std::string> rewarded;
    int hammers = 0;
    RecordUnits(Ads::Trigger_OnRewardedAdReceivedReward, rewarded);
    Count(ZibGameplayEvents::Boosters::Trigger_HammerStart, hammers);
    auto screen = Showing<GameplayScreen>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(TapOn(screen->HammerButton()->gameObject()));
    auto popup = Showing<BoosterPurchasePopup>();
    ASSERT_TRUE(popup) << Log().Dump();
    ASSERT_TRUE(RunUntilAnswered([&] { return popup->WatchAdButton()->IsInteractable(); })) << Log().Dump();
    const int watchedBefore = SavedUserRecord()->TRADW;

    ASSERT_TRUE(TapOn(popup->WatchAdButton()->gameObject()));
    ASSERT_TRUE(mediation->ShowingAd()) << Log().Dump();
    EXPECT_FALSE(popup->WatchAdButton()->IsInteractable()) << "no second tap while its ad plays";
    // The unit reloads for the next show meanwhile; the button still waits for this ad's outcome.
    RunFrames(30);
    EXPECT_FALSE(popup->WatchAdButton()->IsInteractable());
    popup->WatchAdButton()->onClick().Invoke(); // a tap that got through all the same is not taken
    ASSERT_TRUE(mediation->ShowingAd());
    ASSERT_TRUE(RunUntilAnswered([&] { return !mediation->ShowingAd().has_value() && hammers > 0; }))
        << Log().Dump();
    RunFrames(30);
    EXPECT_EQ(1, hammers);
    EXPECT_EQ((std::vector<std::string>{"ad-powerup"}), rewarded);
    EXPECT_EQ(watchedBefore + 1, SavedUserRecord()->TRADW);
    EXPECT_TRUE(RunUntil([this] { return Showing<BoosterPurchasePopup>() == nullptr; }, 120));
}

// ---- interstitials between levels

class RunnerInterstitialTest : public RunnerAdFlowsTest {
protected:
    void SetUp() override {
        RunnerAdFlowsTest::SetUp();
        DatesFollowTheLoop();
        // No mission sets: the video quest's popup, which a claimed ad moves on, stays out of the level ends.
        server.DailyMissions().SetStateResponse(
            std::string(R"({"ActiveDailyMissionSets":[],"PastUncollectedDailyMissionSets":[]})"));
        // The stand-in may have served tests before: its record of calls goes on from theirs.
        shownBefore = Mediation()->CountCalls("ShowAd Interstitial max-inter-1 EndLevelInterstitial");
    }

    // From the level's start: the recorded moves, the level-complete popup's button, and the wait for the
    // next level's board, closing the interstitial guide when it comes.
    void WinTheLevel(int level) {
        SCOPED_TRACE(level);
        auto board = Board();
        ASSERT_TRUE(board);
        auto camera = Platform::Camera::main();
        ASSERT_TRUE(camera);
        RunnerTests::PlayRecordedMoves(App(), *camera, *board,
                                       GameplayTests::Solution(level).Boards[0].Moves);
        ASSERT_TRUE(FinishTheLevelCompletePopup()) << Log().Dump();
        // The guide, and what else the level's end offers, are closed as they come.
        const bool next = RunUntilAnswered([&] {
            for (const auto& popup : App().ActiveScene().FindObjectsOfType<PopupBase>()) {
                const std::string name = popup->gameObject().name();
                if (popup->gameObject().activeInHierarchy() &&
                    !std::dynamic_pointer_cast<LevelCompletePopup>(popup) && popup->CloseBtn() &&
                    popup->CloseBtn()->IsInteractable() && TapOn(popup->CloseBtn()->gameObject(), 2)) {
                    closed.push_back(name);
                    break;
                }
            }
            auto now = Board();
            return now && now != board && now->IsReady() && !Showing<LevelCompletePopup>();
        });
        ASSERT_TRUE(next) << Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup) << "\n"
                          << Log().Dump();
    }
    // The interstitials that reached the screen, by placement.
    int Shown(const std::string& placement) {
        return Mediation()->CountCalls("ShowAd Interstitial max-inter-1 " + placement) - shownBefore;
    }
    // Dates jump on by that much while the loop's own clock stands: a player's break between levels.
    void TakeABreakOf(double seconds) {
        DatesFollowTheLoop(Platform::DateTime::UtcNow().AddSeconds(seconds));
    }

    int shownBefore = 0;
    std::vector<std::string> closed;
};

// The first question of a run starts the end-of-level group's cooldown, so the first level end shows
// nothing. Once its 600 s have passed the next level end pushes the first guide, then the interstitial; a
// level end inside the gap shows nothing; after another gap the second guide comes, then the interstitial.
TEST_F(RunnerInterstitialTest, TheEndOfLevelInterstitialFollowsItsGuidesOnlyAfterEachGap) {
    StartAtLevel(6);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    KeepThePlayerOutOfTheWeeklyLeague();
    AnswerTheNotificationPromptBeforehand();
    std::vector<std::string> pushed;
    Record(CoreEvents::UI::Trigger_PushPopup, pushed);

    ASSERT_NO_FATAL_FAILURE(WinTheLevel(6));
    EXPECT_EQ(0, Shown("EndLevelInterstitial")) << "the run's first gap has only begun";
    EXPECT_EQ(0, Occurrences(pushed, "InterstitialStage1"));
    EXPECT_EQ(0, SavedUserRecord()->IPSC);

    TakeABreakOf(601);
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(7));
    EXPECT_EQ(1, Occurrences(pushed, "InterstitialStage1"));
    EXPECT_EQ(0, Occurrences(pushed, "InterstitialStage2"));
    EXPECT_EQ(1, Shown("EndLevelInterstitial")) << "after the guide";
    EXPECT_EQ(1, SavedUserRecord()->IPSC);

    // Within the gap that the show began.
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(8));
    EXPECT_EQ(1, Shown("EndLevelInterstitial"));
    EXPECT_EQ(0, Occurrences(pushed, "InterstitialStage2"));

    TakeABreakOf(631);
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(9));
    EXPECT_EQ(1, Occurrences(pushed, "InterstitialStage2"));
    EXPECT_EQ(2, Shown("EndLevelInterstitial"));
    EXPECT_EQ(2, SavedUserRecord()->IPSC);
}

// With the debug switch that ignores cooldowns, the very first level end of the run shows the guide and
// the interstitial.
TEST_F(RunnerInterstitialTest, WithTheCooldownIgnoredTheFirstLevelEndShowsTheInterstitial) {
    StartAtLevel(6);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    KeepThePlayerOutOfTheWeeklyLeague();
    AnswerTheNotificationPromptBeforehand();
    auto debug = Bus().Request<std::shared_ptr<VIDazedize::Settings::DebugSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings);
    ASSERT_TRUE(debug);
    debug->IgnoreAdCooldown = true;
    std::vector<std::string> pushed;
    Record(CoreEvents::UI::Trigger_PushPopup, pushed);
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(6));
    EXPECT_EQ(1, Occurrences(pushed, "InterstitialStage1"));
    EXPECT_EQ(1, Shown("EndLevelInterstitial"));
    debug->IgnoreAdCooldown = false;
}

// ---- the back-off of a failing unit

// A rewarded unit that never fills is retried 2, 4, 8, 16, 32, 64 and 64 s after each failure (plus the
// load's own half second); a successful rewarded load of another unit makes the next wait 2 s again.
TEST_F(RunnerAdFlowsTest, AFailingUnitIsRetriedWithGrowingWaitsAndASuccessResetsThem) {
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    const std::string unit = "max-rewarded-3";
    mediation->ScriptAlwaysFail(unit, true);
    // A first start, then the lobby's, where the daily login popup offers its bonus ad.
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    Restart();
    const std::string load = "LoadAd Rewarded " + unit;
    const int loadsBefore = mediation->CountCalls(load);
    const double loadSeconds = mediation->LoadSeconds;
    // When each load of the unit was asked, frame by frame; an ask while its load runs is dropped by the SDK.
    std::vector<double> at;
    int seen = loadsBefore;
    const auto follow = [&] {
        for (; seen < mediation->CountCalls(load); ++seen) {
            const double now = Platform::Time::realtimeSinceStartupAsDouble();
            if (at.empty() || now - at.back() >= loadSeconds) {
                at.push_back(now);
            }
        }
    };
    ASSERT_TRUE(RunUntilAnswered([&] {
        follow();
        return game->Report().bootstrapCompleted;
    })) << Log().Dump();
    std::shared_ptr<DailyLoginPopup> popup;
    ASSERT_TRUE(RunUntilAnswered([&] {
        follow();
        popup = Showing<DailyLoginPopup>();
        return popup && popup->AdButton()->IsInteractable();
    }));
    const double load0 = loadSeconds;
    ASSERT_TRUE(RunUntilAnswered(
        [&] {
            follow();
            return at.size() >= 11;
        },
        RunnerTests::kBootDeadlineSeconds * 2))
        << at.size();
    std::vector<double> waits;
    for (std::size_t i = 1; i < at.size(); ++i) {
        waits.push_back(at[i] - at[i - 1] - load0);
    }
    // What the first start left in flight, and the other units' preloads answering in any order, may add a
    // load or reset the count at first: the count is followed from its first 2 s wait before a 4 s one.
    // A failure reaches the main thread from the SDK's thread in real time, a few frames late on a busy
    // machine: each wait is known to a third of a second.
    constexpr double slack = 0.35;
    const auto near = [](double a, double b) { return a > b - slack && a < b + slack; };
    while (waits.size() > 1 && !(near(waits[0], 2) && near(waits[1], 4))) {
        waits.erase(waits.begin());
    }
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    ASSERT_GE(waits.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i], waits[i], slack) << i;
    }

    // The daily bonus ad, watched: its unit loads again after it closes, which resets the count.
    ASSERT_TRUE(TapOn(popup->AdButton()->gameObject()));
    ASSERT_TRUE(mediation->ShowingAd()) << Log().Dump();
    const std::size_t before = at.size();
    ASSERT_TRUE(RunUntilAnswered(
        [&] {
            follow();
            return !mediation->ShowingAd().has_value() &&
                   mediation->IsAdReady(Platform::AdFormat::Rewarded, "max-rewarded-1");
        },
        RunnerTests::kBootDeadlineSeconds * 2));
    // The wait running when the reset came is left as it was; the one after the next failure is 2 s.
    ASSERT_TRUE(RunUntilAnswered(
        [&] {
            follow();
            return at.size() >= before + 2;
        },
        RunnerTests::kBootDeadlineSeconds * 2));
    EXPECT_NEAR(2.0, at[before + 1] - at[before] - load0, slack);
}

// ---- ad-block detection

class RunnerAdBlockTest : public RunnerAdFlowsTest {
protected:
    // The stand-in's settings, with these hosts as the ad hosts the check probes.
    void ProbeAdHosts(const std::string& hosts) {
        auto settings =
            nlohmann::json::parse(Platform::PackagedAssets::ReadAllText("backend/appsettings.json"));
        for (auto& category : settings) {
            if (category.value("CategoryName", "") != "AdSettings") {
                continue;
            }
            for (auto& setting : category["AppSettings"]) {
                if (setting.value("Key", "") == "AdBlockerUrls") {
                    setting["Value"] = hosts;
                }
            }
        }
        server.SetAppSettingsResponse(settings.dump());
    }
};

// With the one ad host resolving to the null address, every load failing and the echo server answering,
// the check at the start delay finds blocking, silently; the lobby's first CRM processing brings the
// ad-block popup, and a later one does not bring it again. A load that fills later clears the flag,
// announced once.
TEST_F(RunnerAdBlockTest, BlockingFoundAtTheStartBringsItsPopupOnceAndALaterLoadClearsIt) {
    ProbeAdHosts("0.0.0.0");
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    for (const char* unit : {"max-banner-1", "max-rewarded-1", "max-rewarded-2", "max-rewarded-3",
                             "max-inter-1", "max-inter-2"}) {
        mediation->ScriptAlwaysFail(unit, true);
    }
    // Loads answer a minute late: only the check at the start delay can find the blocking.
    mediation->LoadSeconds = 60;
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(6));
    std::vector<bool> changes;
    Record(Ads::Trigger_AdBlockDetectedChanged, changes);
    ASSERT_TRUE(RunUntilAnswered([this] { return Bus().Request<bool>(Ads::Request_AdBlockDetected); }))
        << Log().Dump();
    EXPECT_TRUE(changes.empty()) << "the first check announces nothing";

    // The lobby's own popups first; its CRM processing ran at its entry, before or after the finding.
    int blockPopups = 0;
    const auto closeTheBlockPopup = [&] {
        auto popup = Showing<AdBlockerDetectedPopup>();
        if (popup && popup->CloseBtn() && popup->CloseBtn()->IsInteractable() &&
            TapOn(popup->CloseBtn()->gameObject())) {
            ++blockPopups;
        }
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            using ZiBPlatform::UI::Leagues::LeagueNotJoinedPopup;
            closeTheBlockPopup();
            if (Showing<DailyLoginPopup>()) {
                ClaimTheDaysLoginReward();
            } else if (Showing<LeagueNotJoinedPopup>()) {
                DeclineTheLeagueOffer();
            }
            return !Showing<AdBlockerDetectedPopup>() &&
                   !Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue);
        },
        60 * 60))
        << Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup);
    // A level end's CRM processing: the first one after the finding brings the popup; the next does not.
    for (int levelEnd = 0; levelEnd < 2; ++levelEnd) {
        Bus().Trigger(CoreEvents::CRM::CRMActions::Trigger_CRMAction, std::string("LevelComplete"));
        RunUntil(
            [&] {
                closeTheBlockPopup();
                return false;
            },
            180);
    }
    EXPECT_EQ(1, blockPopups) << "once in a run";
    EXPECT_FALSE(Showing<AdBlockerDetectedPopup>());

    // A unit fills: its load clears the flag, announced once.
    mediation->ScriptAlwaysFail("max-rewarded-1", false);
    ASSERT_TRUE(RunUntilAnswered([&] { return !changes.empty(); })) << Log().Dump();
    RunFrames(60);
    EXPECT_EQ((std::vector<bool>{false}), changes);
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_AdBlockDetected));
}

// Offline the checks conclude nothing: with the echo servers silent, a periodic check answers no blocking,
// and the change from what the start's check found is announced.
TEST_F(RunnerAdBlockTest, OfflineAPeriodicCheckConcludesNoBlocking) {
    ProbeAdHosts("0.0.0.0");
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    // No load answers within the test: the flag is the checks' alone.
    mediation->LoadSeconds = 600;
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(6));
    std::vector<bool> changes;
    Record(Ads::Trigger_AdBlockDetectedChanged, changes);
    ASSERT_TRUE(RunUntilAnswered([this] { return Bus().Request<bool>(Ads::Request_AdBlockDetected); }))
        << Log().Dump();
    Platform::Network::SetReachabilitySource([] { return Platform::NetworkReachability::NotReachable; });
    const bool announced = RunUntilAnswered([&] { return !changes.empty(); });
    // Back on the stand-in's network.
    Platform::Network::SetReachabilitySource(
        [] { return Platform::NetworkReachability::ReachableViaLocalAreaNetwork; });
    ASSERT_TRUE(announced) << Log().Dump();
    EXPECT_EQ((std::vector<bool>{false}), changes);
    EXPECT_FALSE(Bus().Request<bool>(Ads::Request_AdBlockDetected));
}

// ---- removal of non-rewarded ads

class RunnerAdRemovalTest : public RunnerAdFlowsTest {
protected:
    void SetUp() override {
        RunnerAdFlowsTest::SetUp();
        DatesFollowTheLoop();
        // Bought before, delivered as the managers start.
        Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_OnManagerInitializeStart,
                               EventListener(this, "removal", [this](const Platform::ArgsPtr& args) {
                                   const auto name = Extensions::GetNextArgAndDispose<std::string>(args);
                                   if ((name == "AdManager" || name.ends_with(".AdManager")) &&
                                       !unlockAtStartUp.empty()) {
                                       Unlock(std::exchange(unlockAtStartUp, std::string()));
                                   }
                               }));
    }
    void Unlock(const std::string& feature) {
        Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_FeatureUnlocked, feature, std::string());
    }
    // Play from the lobby, then the pause popup's main menu: a lobby entry.
    void RoundTripThroughALevel() {
        auto lobby = Showing<LobbyScreen>();
        ASSERT_TRUE(lobby);
        ASSERT_TRUE(TapOn(lobby->_playGameButton->gameObject()));
        ASSERT_TRUE(RunUntilAnswered([this] {
            auto board = Board();
            return board && board->IsReady() && Showing<GameplayScreen>();
        })) << Log().Dump();
        ASSERT_TRUE(TapOn(Showing<GameplayScreen>()->PauseButton()->gameObject()));
        using ZiBPlatform::UI::Popups::GameplayPausePopup;
        std::shared_ptr<GameplayPausePopup> pause;
        ASSERT_TRUE(RunUntil([&] { return (pause = Showing<GameplayPausePopup>()) != nullptr; }, 600));
        ASSERT_TRUE(TapOn(pause->MainMenuButton()->gameObject()));
        ASSERT_TRUE(RunUntilAnswered([this] {
            const auto& states = game->Report().statesEntered;
            return !states.empty() && states.back() == "LobbyState" && Showing<LobbyScreen>();
        })) << Log().Dump();
        // A new day's lobby offers its login reward again, and the leagues their offers: claimed, closed.
        ASSERT_TRUE(RunUntil(
            [this] {
                if (Showing<DailyLoginPopup>()) {
                    ClaimTheDaysLoginReward();
                } else {
                    for (const auto& popup : App().ActiveScene().FindObjectsOfType<PopupBase>()) {
                        if (popup->gameObject().activeInHierarchy() && popup->CloseBtn() &&
                            popup->CloseBtn()->IsInteractable() &&
                            TapOn(popup->CloseBtn()->gameObject(), 2)) {
                            break;
                        }
                    }
                }
                return !Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue);
            },
            60 * 30))
            << Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup);
        RunFrames(30);
    }
    std::string unlockAtStartUp;
};

// "NoForcedAds" delivered while the managers start removes the ads of the first start: saved, no banner
// created, the game's close button hidden. A later "NoForcedAds5Days" leaves the removal for good, and the
// next start keeps it.
TEST_F(RunnerAdRemovalTest, ARemovalDeliveredAtStartUpHoldsAndALaterFiveDayOneKeepsItForGood) {
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    const int bannersBefore = mediation->CountCalls("CreateBanner max-banner-1 BottomCenter");
    unlockAtStartUp = "NoForcedAds";
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    EXPECT_TRUE(unlockAtStartUp.empty()) << "delivered during start-up";
    auto record = SavedUserRecord();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->BNRAFU);
    EXPECT_EQ(Platform::DateTime::MaxValue, record->RAAD);
    RunFrames(120);
    EXPECT_EQ(bannersBefore, mediation->CountCalls("CreateBanner max-banner-1 BottomCenter")) << "no banner";
    EXPECT_FALSE(mediation->VisibleBanner());
    auto screen = Showing<GameplayScreen>();
    ASSERT_TRUE(screen && screen->AdBannerCloseButton());
    EXPECT_FALSE(screen->AdBannerCloseButton()->gameObject().activeSelf());

    Unlock("NoForcedAds5Days");
    EXPECT_TRUE(record->BNRAFU);
    EXPECT_EQ(Platform::DateTime::MaxValue, record->RAAD) << "a timed removal does not shorten one for good";

    // Six days on, the next start: still removed, from the saved record.
    DatesFollowTheLoop(Platform::DateTime::UtcNow().AddSeconds(6 * 86400.0));
    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    ASSERT_TRUE(RunUntil([this] { return Showing<LobbyScreen>() != nullptr; }, 1200)) << Log().Dump();
    RunFrames(120);
    EXPECT_TRUE(SavedUserRecord()->BNRAFU);
    EXPECT_EQ(bannersBefore, mediation->CountCalls("CreateBanner max-banner-1 BottomCenter"));
    EXPECT_FALSE(Showing<LobbyScreen>()->_adBannerCloseBtn->gameObject().activeSelf());
}

// A 5-day removal alone takes the lobby's banner away at once; it holds at a lobby entry before its end,
// and ends at the first one after it: the banner of this run comes back with the game's close button.
TEST_F(RunnerAdRemovalTest, AFiveDayRemovalEndsAtTheFirstLobbyEntryAfterItsEnd) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(6));
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    KeepThePlayerOutOfTheWeeklyLeague();
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    ASSERT_TRUE(RunUntilAnswered([&] { return mediation->VisibleBanner().has_value(); })) << Log().Dump();
    int changes = 0;
    Count(Ads::Trigger_BlockStatusChanged, changes);

    Unlock("NoForcedAds5Days");
    auto record = SavedUserRecord();
    EXPECT_TRUE(record->BNRAFU);
    EXPECT_EQ(Platform::DateTime::UtcNow().AddSeconds(5 * 86400.0).Ticks() / 10'000'000,
              record->RAAD.Ticks() / 10'000'000);
    EXPECT_FALSE(mediation->VisibleBanner()) << "destroyed at once";
    EXPECT_FALSE(Showing<LobbyScreen>()->_adBannerCloseBtn->gameObject().activeSelf());
    EXPECT_EQ(1, changes);

    DatesFollowTheLoop(Platform::DateTime::UtcNow().AddSeconds(4 * 86400.0));
    ASSERT_NO_FATAL_FAILURE(RoundTripThroughALevel());
    EXPECT_TRUE(SavedUserRecord()->BNRAFU) << "a day short of its end";
    EXPECT_FALSE(mediation->VisibleBanner());

    DatesFollowTheLoop(Platform::DateTime::UtcNow().AddSeconds(2 * 86400.0));
    ASSERT_NO_FATAL_FAILURE(RoundTripThroughALevel());
    EXPECT_FALSE(SavedUserRecord()->BNRAFU);
    EXPECT_EQ(Platform::DateTime::MaxValue, SavedUserRecord()->RAAD);
    EXPECT_EQ(2, changes);
    EXPECT_TRUE(RunUntilAnswered([&] { return mediation->VisibleBanner().has_value(); })) << "created again";
}

} // namespace
