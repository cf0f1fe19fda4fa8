/*
 * Exercises BonusWheelManager over the event bus: when the wheel unlocks, which segment a roll
 * picks, and how often a win is paid. The fixture answers the manager's requests from its own
 * members and fixes the random draw, so each roll has a known result. A roll stores the spin and
 * its level in the record, a claim pays the spin and clears it, and a spin left over from an
 * earlier run is paid once loading completes. Balances and a log of events, both hooked up before
 * the manager starts, show what it did.
 */
#include "Scripts/PlatformCore/Managers/Rewards/BonusWheelManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Rewards/RewardsTestBus.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <gtest/gtest.h>

#include <climits>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Advertisements::AdUnitDTO;
using VIDazedize::Managers::Advertisements::ShowRewardedAdDTO;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::Rewards::DailyRewardsResponse;
using VIDazedize::Managers::Rewards::RewardSettings;
using VIDazedize::Settings::RewardsSettingsBase;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::BonusWheelManager;
using ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO;
using Wheel = VIDazedize::Events::CoreEvents::Rewards::BonusWheel;
using Pair = TGDataAccess::Models::Tuple<Decimal, int>;

namespace {

// A started manager over test answers for the user, settings, record, game level, wheel table and ads.
class BonusWheelManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        settings = std::make_shared<RewardsSettingsBase>();
        user = std::make_shared<Auth::User>();
        user->UserId = "u1";
        record = std::make_shared<ZiBPersistentUserDataDTO>();
        wheel = std::make_shared<RewardSettings>();
        wheel->FirstUnlockAfterLevel = 3;
        wheel->RecurringUnlockAfterLevels = 5;
        // Each pair is an amount and its weight. Four equal weights give each segment 25 of the
        // 100 draws: 0 to 24 win 100, 25 to 49 win 250, 50 to 74 win 5, and 75 to 99 win 40.
        wheel->roulettePossibleRewards =
            std::vector<Pair>{{Decimal(100), 1}, {Decimal(250), 1}, {Decimal(5), 1}, {Decimal(40), 1}};
        // Currencies belong to segments by index. Two entries for four segments leave indexes 2
        // and 3 without a currency of their own.
        wheel->roulettePossibleRewardsCurrency =
            std::vector<CurrencyType>{CurrencyType::PlayMoneyCoins, CurrencyType::TicketsMajor};
        // Each answer looks at the member when the request arrives, so resetting a pointer in a
        // test makes the next request come back empty.
        Answer(CoreEvents::Authentication::Request_LoggedUser,
               [this] { return user ? Value(user) : Value(); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings,
               [this] { return settings ? Value(settings) : Value(); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject, [this] { return Value(record); });
        Answer(CoreEvents::Game::Request_CurrentGameLevel, [this] { return Value(level); });
        Answer(ZiBPlatformEvents::Game::Request_GetReplayModeStateChanged, [this] { return Value(replay); });
        Answer(Wheel::Request_BonusWheelRewards, [this] { return wheel ? Value(wheel) : Value(); });
        Answer(CoreEvents::Advertisements::Request_IsAdEnabledForPlacement, [this] { return Value(adsOn); });
        Answer(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
               [] { return Value(std::string("wheel-double")); });
        Answer(CoreEvents::Advertisements::Request_IsRewardedAdLoaded, [this] { return Value(adLoaded); });
        Bus().AddEventListener(
            CoreEvents::Advertisements::Trigger_ShowRewardedAd,
            EventListener(this, "show", [this](const ArgsPtr& args) {
                // Keeps the latest show request, so a test can call its callbacks in the place of
                // the ads layer.
                shown = Extensions::GetNextArgAndDispose<std::shared_ptr<ShowRewardedAdDTO>>(args);
            }));
        balances.Attach();
        // The Count and Last checks in the tests use keys from this list. A test that checks
        // another event must add its key here, or the log has nothing to report on it.
        for (auto key : {CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                         Wheel::Trigger_BonusWheelWasSpun, Wheel::Trigger_CompleteDoubleUpRewardFromAd,
                         Wheel::Trigger_RefreshBonusWheelPopupDoubleUpRewardAd,
                         CoreEvents::Advertisements::Trigger_LoadRewardedAd,
                         CoreEvents::Analytics::Trigger_AnalyticEvent}) {
            log.Listen(key);
        }
    }
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    template <class F>
    void Answer(EventKey key, F answer) {
        Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()),
                                                     [answer](const ArgsPtr&) { return answer(); }));
    }

    void Start(int drawn = 0) {
        manager = std::make_shared<BonusWheelManager>();
        // The draw is replaced by a constant before start-up, so the result of a roll follows from
        // the weights alone. The default 0 picks the first segment with a weight above zero.
        manager->SetDraw([drawn] { return drawn; });
        manager->StartInitializing();
        ASSERT_TRUE(manager->IsInitialized());
    }
    int Required() { return Bus().Request<int>(Wheel::Request_BonusWheelLevelsRequiredToUnlock); }
    int UnlockAmount() { return Bus().Request<int>(Wheel::Request_BonusWheelLevelUnlockAmount); }
    bool Available() { return Bus().Request<bool>(Wheel::Request_IsBonusWheelAvailableToSpin); }
    std::shared_ptr<DailyRewardsResponse> Roll() {
        return Bus().Request<std::shared_ptr<DailyRewardsResponse>>(Wheel::Request_ClaimDailyWheelReward);
    }

    // The wheel's analytics events in order (the manager base sends its own too).
    std::vector<std::string> WheelAnalytics() const {
        std::vector<std::string> names;
        for (const auto& [key, args] : log.seen) {
            // The log holds all events it listens to in one sequence, so the others are skipped
            // before the first argument is read as an event name.
            if (key != CoreEvents::Analytics::Trigger_AnalyticEvent.Text()) {
                continue;
            }
            const auto name = Extensions::GetNextArgAndDispose<std::string>(args);
            // Matches both names the wheel sends, the one for a normal claim and the one for a
            // double-up, and leaves out the manager base's events.
            if (name.find("Wheel") != std::string::npos) {
                names.push_back(name);
            }
        }
        return names;
    }

    std::shared_ptr<RewardsSettingsBase> settings;
    std::shared_ptr<Auth::User> user;
    std::shared_ptr<ZiBPersistentUserDataDTO> record;
    std::shared_ptr<RewardSettings> wheel;
    std::shared_ptr<BonusWheelManager> manager;
    std::shared_ptr<ShowRewardedAdDTO> shown;
    CoreTests::CurrencyBalances balances;
    CoreTests::TriggerLog log;
    int level = 1;
    bool replay = false;
    bool adsOn = false;
    bool adLoaded = false;
};

} // namespace

TEST(BonusWheelWeightedIndex, ChanceIsTheWeightsShareInStepsOfOnePercent) {
    struct Case {
        std::vector<int> weights;
        int drawn;
        int expected;
    };
    // With weights 0, 5 and 5 the shares are 0, 50 and 50 percent, so draws 0 to 49 give index 1
    // and 50 to 99 give index 2. A draw on a boundary belongs to the next segment, as 25 does with
    // four equal weights. Without any positive weight the result is -1.
    const Case cases[] = {
        {{1, 99}, 0, 0},
        {{1, 99}, 1, 1},
        {{1, 99}, 99, 1},
        {{0, 5, 5}, 0, 1},
        {{0, 5, 5}, 49, 1},
        {{0, 5, 5}, 50, 2},
        {{0, 5, 5}, 99, 2},
        {{3}, 99, 0},
        {{}, 0, -1},
        {{0, 0}, 50, -1},
        {{1, 1, 1, 1}, 25, 1},
        {{1, 1, 1, 1}, 75, 3},
        // Server weights whose sum leaves the int range: summed in 64 bits, each holds half.
        {{INT_MAX, INT_MAX}, 10, 0},
        {{INT_MAX, INT_MAX}, 60, 1},
        {{INT_MAX, 1, INT_MAX}, 99, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, BonusWheelManager::WeightedIndex(c.weights, c.drawn))
            << "weights of " << c.weights.size() << ", drawn " << c.drawn;
    }
}

TEST_F(BonusWheelManagerTest, UnlockCountsFollowTheLastRollLevel) {
    struct Case {
        int bwcal;
        int level;
        int required;
        int amount;
    };
    // Never rolled: the first threshold; after a roll at 10: the recurring one, never below 0.
    const Case cases[] = {{0, 1, 2, 3},   {0, 3, 0, 3},   {0, 7, 0, 3},  {10, 10, 5, 5},
                          {10, 14, 1, 5}, {10, 15, 0, 5}, {10, 40, 0, 5}};
    Start();
    for (const auto& c : cases) {
        // One manager serves every case: the counts must be worked out from the record and the
        // level at each request, not kept from start-up. With a last roll at 10 and level 14, 4 of
        // the 5 levels are done and 1 remains.
        record->BWCAL = c.bwcal;
        level = c.level;
        EXPECT_EQ(c.required, Required()) << c.bwcal << " at " << c.level;
        EXPECT_EQ(c.amount, UnlockAmount()) << c.bwcal << " at " << c.level;
        // The wheel can be spun exactly when no levels remain.
        EXPECT_EQ(c.required == 0, Available()) << c.bwcal << " at " << c.level;
    }
}

TEST_F(BonusWheelManagerTest, DisabledOrWithoutTableTheWheelNeverUnlocksAndRollsNothing) {
    Start();
    // Level 20 is far beyond the first threshold of 3, so only the switch or the missing table can
    // keep the wheel locked.
    level = 20;
    settings->IsBonusWheelRewardEnabled = false;
    EXPECT_EQ(BonusWheelManager::NeverUnlocks, Required());
    EXPECT_FALSE(Available());
    EXPECT_EQ(nullptr, Roll());
    settings->IsBonusWheelRewardEnabled = true;
    wheel.reset();
    EXPECT_EQ(BonusWheelManager::NeverUnlocks, Required());
    EXPECT_EQ(0, UnlockAmount());
    EXPECT_FALSE(Available());
    EXPECT_EQ(nullptr, Roll());
    // The refused rolls must leave no trace: a stored level would make the player wait for the
    // recurring threshold without having had a spin.
    EXPECT_EQ(0, record->BWCAL);
    EXPECT_EQ(0, log.Count(Wheel::Trigger_BonusWheelWasSpun));
}

TEST_F(BonusWheelManagerTest, ARollLocksTheWheelAndKeepsTheSpinInTheRecordUntilItsClaim) {
    // Draw 30 lies in the second quarter, which is index 1: 250 in the second currency.
    Start(30);
    level = 4;
    const auto spin = Roll();
    ASSERT_NE(nullptr, spin);
    EXPECT_EQ(1, spin->IndexWon);
    EXPECT_EQ(Decimal(250), spin->RewardAmount);
    EXPECT_EQ(CurrencyType::TicketsMajor, spin->RewardCurrency);
    EXPECT_EQ(4, record->BWCAL);
    ASSERT_TRUE(record->BWSIP.has_value());
    EXPECT_EQ(1, record->BWSIP->IndexWon);
    EXPECT_EQ(1, log.Count(Wheel::Trigger_BonusWheelWasSpun));
    EXPECT_GE(log.Count(CoreEvents::PersistentUserData::Trigger_SavePUDObject), 1);
    // The roll stored level 4 and the level is still 4, so the full recurring count of 5 remains
    // and the next roll is refused.
    EXPECT_EQ(5, Required());
    EXPECT_EQ(nullptr, Roll()) << "locked again";

    Bus().Trigger(Wheel::Trigger_BonusWheelClaimReward);
    EXPECT_EQ(Decimal(250), balances.Of(CurrencyType::TicketsMajor));
    EXPECT_EQ(std::vector<CurrencyType>{CurrencyType::TicketsMajor}, balances.disabled);
    // Clearing the spin from the record is what keeps the start-up payment from paying it again in
    // the next run.
    EXPECT_FALSE(record->BWSIP.has_value());
    // A second normal claim pays nothing; the double-up pays the same once more, once.
    Bus().Trigger(Wheel::Trigger_BonusWheelClaimReward);
    Bus().Trigger(Wheel::Trigger_DoubleUpBonusWheelClaimReward);
    Bus().Trigger(Wheel::Trigger_DoubleUpBonusWheelClaimReward);
    // The claim and the double-up pay 250 each. The repeats add nothing, although the double-up
    // comes after the record was cleared, so the manager has to remember the win by itself.
    EXPECT_EQ(Decimal(500), balances.Of(CurrencyType::TicketsMajor));
    EXPECT_EQ((std::vector<std::string>{"AnalyticsEvent.InitialAppLoad.Daily_Wheel_collected",
                                        "AnalyticsEvent.InitialAppLoad.DailyWheelAdRewardCollected"}),
              WheelAnalytics());
}

TEST_F(BonusWheelManagerTest, ASegmentWithoutItsOwnCurrencyPaysCoins) {
    // Index 2 lies beyond the currency list, index 0 names None.
    wheel->roulettePossibleRewardsCurrency = std::vector<CurrencyType>{CurrencyType::None};
    // Draw 10 wins index 0, whose currency is None, and draw 60 wins index 2, which has no entry.
    // Both must fall back to coins.
    for (const int drawn : {10, 60}) {
        // The roll of the pass before stored level 3. Without this reset the wheel would be locked
        // for 5 more levels and the second roll would return null.
        record->BWCAL = 0;
        level = 3;
        Start(drawn);
        const auto spin = Roll();
        ASSERT_NE(nullptr, spin);
        EXPECT_EQ(CurrencyType::PlayMoneyCoins, spin->RewardCurrency) << spin->IndexWon;
        // Each pass starts a manager of its own, so the old one is disposed before Start replaces
        // it.
        manager->Dispose();
    }
    wheel->roulettePossibleRewardsCurrency.reset();
    record->BWCAL = 0;
    Start(99);
    ASSERT_NE(nullptr, Roll());
    Bus().Trigger(Wheel::Trigger_BonusWheelClaimReward);
    // Draw 99 wins index 3, worth 40. The two spins of the loop were never claimed, so a higher
    // balance would mean that one of them had been paid as well.
    EXPECT_EQ(Decimal(40), balances.Of(CurrencyType::PlayMoneyCoins));
    EXPECT_EQ(Decimal(0), balances.Of(CurrencyType::None));
}

TEST_F(BonusWheelManagerTest, ARollWithNoSegmentLeavesTheWheelAvailable) {
    Start();
    level = 3;
    // An empty table and one with only zero weights both give index -1. The roll must then store
    // neither a level nor a spin, or the player would lose the turn without a win.
    for (auto pairs : {std::vector<Pair>{}, std::vector<Pair>{{Decimal(5), 0}, {Decimal(9), 0}}}) {
        wheel->roulettePossibleRewards = pairs;
        EXPECT_EQ(nullptr, Roll());
        EXPECT_EQ(0, record->BWCAL);
        EXPECT_FALSE(record->BWSIP.has_value());
        EXPECT_TRUE(Available());
    }
    EXPECT_EQ(0, log.Count(Wheel::Trigger_BonusWheelWasSpun));
}

TEST_F(BonusWheelManagerTest, ClaimsWithoutASpinPayNothing) {
    Start();
    Bus().Trigger(Wheel::Trigger_BonusWheelClaimReward);
    Bus().Trigger(Wheel::Trigger_DoubleUpBonusWheelClaimReward);
    EXPECT_EQ(0, balances.changes);
}

TEST_F(BonusWheelManagerTest, ASpinSavedByAnEndedGamePaysOnceWhenLoadingCompletes) {
    DailyRewardsResponse saved;
    saved.IndexWon = 3;
    saved.RewardAmount = Decimal(40);
    saved.RewardCurrency = CurrencyType::PlayMoneyCoins;
    // Placed in the record before Start, as if an earlier run had rolled and ended before the
    // claim.
    record->BWSIP = saved;
    Start();
    EXPECT_EQ(0, balances.changes) << "the currencies manager may not be live yet";
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
    // The second event finds the record already cleared, so it must not pay again.
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
    EXPECT_EQ(Decimal(40), balances.Of(CurrencyType::PlayMoneyCoins));
    EXPECT_EQ(1, balances.changes);
    EXPECT_TRUE(balances.disabled.empty()) << "no fly-up follows at start-up";
    EXPECT_FALSE(record->BWSIP.has_value());
    EXPECT_EQ(std::vector<std::string>{"AnalyticsEvent.InitialAppLoad.Daily_Wheel_collected"},
              WheelAnalytics());
}

TEST_F(BonusWheelManagerTest, ReplayModeChangesRestartTheCountAtTheCurrentLevel) {
    // Set before Start, because the manager asks for the replay mode while it starts.
    replay = true;
    level = 12;
    Start();
    EXPECT_EQ(12, record->BWCAL) << "replay mode active at start";
    level = 30;
    // Leaving and entering replay mode act alike: both store the current level, from which the
    // recurring count of 5 then starts again.
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_ReplayModeStateChanged, false);
    EXPECT_EQ(30, record->BWCAL);
    level = 31;
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_ReplayModeStateChanged, true);
    EXPECT_EQ(31, record->BWCAL);
}

TEST_F(BonusWheelManagerTest, DoubleUpAdIsShownOnlyWhenLoadedAndReportsItsOutcome) {
    adsOn = true;
    Start();
    EXPECT_TRUE(Bus().Request<bool>(Wheel::Request_IsDoubleWheelRewardsAdAvailable));
    // Availability and loading are separate answers: the placement is enabled here, but no ad is
    // loaded yet.
    EXPECT_FALSE(Bus().Request<bool>(Wheel::Request_IsDoubleWheelRewardsAdAvailableAndLoaded));
    Bus().Trigger(Wheel::Trigger_RefreshDoubleRewardAvailableAd);
    ASSERT_EQ(1, log.Count(CoreEvents::Advertisements::Trigger_LoadRewardedAd));
    EXPECT_EQ("wheel-double", Extensions::GetNextArg<std::string>(
                                  log.Last(CoreEvents::Advertisements::Trigger_LoadRewardedAd)));
    // With nothing loaded no ad is requested. The outcome false is sent at once, so whoever waits
    // for the end of the ad still gets an answer.
    Bus().Trigger(Wheel::Trigger_StartToWatchDoubleUpRewardAd);
    EXPECT_EQ(nullptr, shown);
    ASSERT_EQ(1, log.Count(Wheel::Trigger_CompleteDoubleUpRewardFromAd));
    EXPECT_FALSE(Extensions::GetNextArg<bool>(log.Last(Wheel::Trigger_CompleteDoubleUpRewardFromAd)));

    adLoaded = true;
    auto other = std::make_shared<AdUnitDTO>();
    other->Id = "someone-else";
    // Loaded events arrive for every ad unit. Only the one whose ID matches the wheel's placement
    // may refresh the popup.
    Bus().Trigger(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded, other);
    EXPECT_EQ(0, log.Count(Wheel::Trigger_RefreshBonusWheelPopupDoubleUpRewardAd));
    auto mine = std::make_shared<AdUnitDTO>();
    mine->Id = "wheel-double";
    Bus().Trigger(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded, mine);
    EXPECT_EQ(1, log.Count(Wheel::Trigger_RefreshBonusWheelPopupDoubleUpRewardAd));
    Bus().Trigger(Wheel::Trigger_RefreshDoubleRewardAvailableAd);
    EXPECT_EQ(1, log.Count(CoreEvents::Advertisements::Trigger_LoadRewardedAd)) << "already loaded";

    Bus().Trigger(Wheel::Trigger_StartToWatchDoubleUpRewardAd);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ("wheel-double", shown->AdUnitLocalId);
    shown->OnRewardedAdReceivedReward(mine);
    EXPECT_TRUE(Extensions::GetNextArg<bool>(log.Last(Wheel::Trigger_CompleteDoubleUpRewardFromAd)));
    // A dismissal reports false even after a reward has reported true, so a listener to this event
    // can receive both for one ad and must not take the last one as the whole story.
    shown->OnRewardedAdDismissed(mine);
    EXPECT_FALSE(Extensions::GetNextArg<bool>(log.Last(Wheel::Trigger_CompleteDoubleUpRewardFromAd)));
    EXPECT_EQ(0, balances.changes) << "the manager credits only on the popup's claim";
}

TEST_F(BonusWheelManagerTest, WithoutUserOrSettingsStartUpFailsAsAUserError) {
    user.reset();
    // Built by hand because Start asserts success. With no logged-in user the manager must end
    // start-up uninitialized.
    manager = std::make_shared<BonusWheelManager>();
    manager->StartInitializing();
    EXPECT_FALSE(manager->IsInitialized());
}
