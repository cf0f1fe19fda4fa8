/*
 * Plays the gameplay screen's skip-level and out-of-moves offers from the bus event that opens
 * each one to the reward that ends it. SetUp answers the screen's ad and powerup requests and
 * records the triggers the tests look for. A test taps the offer's button, takes the ad request
 * back out with LastAd and then calls its callbacks itself, in the ad manager's place. Since each
 * offer slides in, time is advanced before the tap.
 */
#include "GameplayScreenFixture.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"

namespace GameplayScreenTests {

// The screen's two rewarded-ad offers, over the ad keys the ad manager would answer.
class GameplayScreenOffersTest : public GameplayScreenTest {
protected:
    void SetUp() override {
        GameplayScreenTest::SetUp();
        Answer(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
               [] { return Platform::Value(std::string("unit-skip")); });
        // Captures this instead of a fixed value, so the answer follows adLoaded as it stands at
        // each request. A test can open an offer with no ad loaded and switch the flag later.
        Answer(CoreEvents::Advertisements::Request_IsRewardedAdLoaded,
               [this] { return Platform::Value(adLoaded); });
        auto config = std::make_shared<ZiBPlatform::Managers::PowerupConfigDTO>();
        config->PowerupType = PowerupType::RemoveScrew;
        config->AdUnitId = "unit-screw";
        config->CurrencyType = VIDazedize::Managers::Currencies::CurrencyType::PlayMoneyCoins;
        config->IncrementalCosts =
            std::vector<Platform::Decimal>{Platform::Decimal(10), Platform::Decimal(20)};
        Answer(ZiBPlatformEvents::Powerups::Request_PowerupData,
               [config] { return Platform::Value(config); });
        // LastAd finds a request only in fired, so the keys have to be recorded before the screen
        // triggers them.
        for (auto key : {CoreEvents::Advertisements::Trigger_ShowRewardedAd,
                         CoreEvents::Advertisements::Trigger_LoadRewardedAd,
                         CoreEvents::Gameplay::Trigger_ForceLevelComplete,
                         ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart,
                         CoreEvents::Analytics::Trigger_AnalyticEvent}) {
            Record(key);
        }
    }
    // Searches from the newest entry back, so it returns the latest ad request, or null when none
    // was recorded. It reads the argument with the disposing getter, so each test calls it once
    // and keeps the pointer.
    std::shared_ptr<VIDazedize::Managers::Advertisements::ShowRewardedAdDTO> LastAd() {
        for (auto it = fired.rbegin(); it != fired.rend(); ++it) {
            if (it->key == CoreEvents::Advertisements::Trigger_ShowRewardedAd.Text()) {
                return Extensions::GetNextArgAndDispose<
                    std::shared_ptr<VIDazedize::Managers::Advertisements::ShowRewardedAdDTO>>(it->args);
            }
        }
        return nullptr;
    }
    bool adLoaded = false;
};

TEST_F(GameplayScreenOffersTest, TheSkipLevelOfferWaitsForItsAdAndCompletesTheLevelOnTheReward) {
    auto screen = Open(Dto());
    ASSERT_TRUE(screen);
    RunFrames(2);
    // adLoaded is still false, so the offer stays hidden, asks for one load and notes in
    // ShowSkipLevelAdOnAdLoaded that it is waiting.
    Bus().Trigger(ZibGameplayEvents::Trigger_ShowSkipLevelAd);
    EXPECT_TRUE(screen->ShowSkipLevelAdOnAdLoaded());
    EXPECT_EQ(1, Count(CoreEvents::Advertisements::Trigger_LoadRewardedAd));
    Bus().Trigger(ZibGameplayEvents::Trigger_ShowSkipLevelAd);
    EXPECT_EQ(1, Count(CoreEvents::Advertisements::Trigger_LoadRewardedAd))
        << "a second offer while waiting is ignored";
    EXPECT_FALSE(screen->SkipLevelAdVisuals()->activeSelf());

    // News of some other ad unit must not end the wait. Only "unit-skip", the id answered for the
    // placement, brings the offer up.
    auto other = std::make_shared<VIDazedize::Managers::Advertisements::AdUnitDTO>();
    other->Id = "unit-other";
    Bus().Trigger(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded, other);
    EXPECT_FALSE(screen->SkipLevelAdVisuals()->activeSelf());
    auto unit = std::make_shared<VIDazedize::Managers::Advertisements::AdUnitDTO>();
    unit->Id = "unit-skip";
    Bus().Trigger(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded, unit);
    EXPECT_TRUE(screen->SkipLevelAdVisuals()->activeSelf());
    EXPECT_FALSE(screen->ShowSkipLevelAdOnAdLoaded());
    // It slides in, then takes the tap.
    AdvanceSeconds(1.0);
    RunFrames(2);
    adLoaded = true;
    ASSERT_TRUE(Tap(screen->SkipLevelAdButton()->gameObject()));
    EXPECT_FALSE(screen->SkipLevelAdButton()->interactable());
    auto ad = LastAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ("unit-skip", ad->AdUnitLocalId);
    // Dismissal only hands the button back. The level is completed by the reward callback alone,
    // which is why the count is still 0 between the two calls.
    ad->OnRewardedAdDismissed(unit);
    EXPECT_TRUE(screen->SkipLevelAdButton()->interactable()) << "dismissed: it may be tried again";
    EXPECT_EQ(0, Count(CoreEvents::Gameplay::Trigger_ForceLevelComplete));
    ad->OnRewardedAdReceivedReward(unit);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_ForceLevelComplete));
}

TEST_F(GameplayScreenOffersTest, TheOutOfMovesOfferGivesOneRemoveScrewForAnAd) {
    // One use is already counted, so the next price is the second of the incremental costs: 20,
    // not 10. The analytics check below relies on it.
    usage = 1;
    auto screen = Open(Dto(9));
    ASSERT_TRUE(screen);
    RunFrames(2);
    Bus().Trigger(ZibGameplayEvents::Trigger_OutOfMovesChanged, true);
    EXPECT_TRUE(screen->OutOfMovesVisuals()->activeSelf());
    AdvanceSeconds(1.0);
    RunFrames(2);
    ASSERT_TRUE(Tap(screen->OutOfMovesBoosterButton()->gameObject()));
    auto ad = LastAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ("unit-screw", ad->AdUnitLocalId);
    EXPECT_FALSE(ad->ForceCheck);
    auto unit = std::make_shared<VIDazedize::Managers::Advertisements::AdUnitDTO>();
    // Neither a failed display nor a dismissal grants the booster or closes the offer; the reward
    // then arrives through the same request object.
    ad->OnRewardedAdDisplayFailed(unit);
    ad->OnRewardedAdDismissed(unit);
    EXPECT_EQ(0, Count(ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart));
    EXPECT_TRUE(screen->OutOfMovesVisuals()->activeSelf()) << "the offer stays";
    ad->OnRewardedAdReceivedReward(unit);
    ASSERT_EQ(1, Count(ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart));
    // The event name must be read before the property list, as each read moves on to the next
    // argument. Index 0 holds the level 9 from Dto(9), index 8 the price 20 and index 10 the
    // powerup's name.
    for (const auto& f : fired) {
        if (f.key == CoreEvents::Analytics::Trigger_AnalyticEvent.Text()) {
            EXPECT_EQ("AnalyticsEvent.GamePlay.PowerupBought", Extensions::GetNextArg<std::string>(f.args));
            auto properties =
                Extensions::GetNextArgAndDispose<VIDazedize::Managers::Analytics::PropertyLogList>(f.args);
            ASSERT_EQ(11u, properties.size());
            EXPECT_EQ(9, *properties[0].PropertyValue.Peek<int>());
            EXPECT_EQ(Platform::Decimal(20), *properties[8].PropertyValue.Peek<Platform::Decimal>());
            EXPECT_EQ("RemoveScrew", *properties[10].PropertyValue.Peek<std::string>());
        }
    }
    // The visuals are still up until their exit has played, so half a second passes before the
    // check.
    Bus().Trigger(ZibGameplayEvents::Trigger_OutOfMovesChanged, false);
    AdvanceSeconds(0.5);
    RunFrames(3);
    EXPECT_FALSE(screen->OutOfMovesVisuals()->activeSelf());
}

} // namespace GameplayScreenTests
