/*
 * Plays the bonus wheel in the running game and follows the player's balance from the tap to the
 * last credit. A bus event opens the popup, the tap on the free spin brings the rolled response,
 * the wheel turns to the index it names, and the reward is credited after the landing or when the
 * popup is closed early. A watched ad then pays the same amount once more. Each test first boots
 * into the lobby and then calls OpenAndSpin, whose response gives the currency and amount that the
 * balance checks use.
 */
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Sdk/AdMediation.h"
#include "Platform/UI/Button.h"
#include "RunnerGameFixture.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelPopup.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelSegmentHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::Rewards::DailyRewardsResponse;
using VIDazedize::UI::Managers::Popups::BonusWheelPopup;
using Wheel = VIDazedize::Events::CoreEvents::Rewards::BonusWheel;

namespace {

// Brings an angle into the range from 0 up to 360. fmod keeps the sign of its input, so -60 stays
// -60 and needs the added turn to become 300, while 420 becomes 60 directly.
float Normalised(float degrees) {
    float angle = std::fmod(degrees, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

// The runner's game in the lobby of a player past the wheel's unlock level (5 in the stand-in's reward
// table), with the double-up ad played by the mediation SDK's test mode, on the manual clock and a seeded
// generator.
class RunnerBonusWheelTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        // Seeded after the base set-up, so whatever that drew cannot shift the sequence the test
        // gets.
        Platform::RandomSource::SetSeed(20260101);
    }
    void TearDown() override {
        Platform::RandomSource::Reset();
        RunnerGameFixture::TearDown();
    }

    std::shared_ptr<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO> Record() {
        return SavedUserRecord();
    }
    Platform::Decimal Balance(CurrencyType type) {
        return Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, type);
    }
    // A player at level 6, in the lobby with the day's login reward claimed.
    void BootIntoTheLobby() {
        // A fatal assertion leaves just the function it stands in. The wrapper passes the stop on
        // here, and the tests wrap their call to this method for the same reason.
        ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(6));
        ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    }
    // Gives null for a popup that exists but is hidden as well as for none, so the tests can read
    // null as "closed".
    std::shared_ptr<BonusWheelPopup> Popup() {
        auto popup = App().ActiveScene().FindObjectOfType<BonusWheelPopup>();
        return popup && popup->gameObject().activeInHierarchy() ? popup : nullptr;
    }
    // Opens the wheel from the lobby and taps its free spin; the rolled spin.
    std::shared_ptr<DailyRewardsResponse> OpenAndSpin() {
        EXPECT_TRUE(Bus().Request<bool>(Wheel::Request_IsBonusWheelAvailableToSpin));
        Bus().Trigger(ZiBPlatform::Events::ZiBPlatformEvents::LobbyActions::Trigger_OpenBonusWheel);
        if (!RunUntil([this] { return Popup() != nullptr; })) {
            // An ASSERT macro returns without a value and would not compile in this function, so
            // the failure is added by hand and null tells the caller to stop.
            ADD_FAILURE() << "no wheel popup; last pushed: "
                          << Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedPopup) << "\n"
                          << Log().Dump();
            return nullptr;
        }
        auto popup = Popup();
        // Six segments make 60 degrees each, the step used by the landing check.
        EXPECT_EQ(6u, popup->_wheelSegmentHandler->InstancedTemplates().size());
        const auto tapped = TapOn(popup->_freeSpinButton->gameObject());
        // The tap returns the object it reached, so this shows that the button itself took it and
        // nothing lying over it.
        EXPECT_EQ(&popup->_freeSpinButton->gameObject(), tapped.get());
        // Can be null if the tap brought no roll, which is why callers assert on it first.
        return popup->Response();
    }
};

} // namespace

TEST_F(RunnerBonusWheelTest, TheFreeSpinLandsOnTheRolledSegmentCreditsTwoSecondsLaterAndTheDoubleUpOnceMore) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    const auto spin = OpenAndSpin();
    ASSERT_TRUE(spin) << Log().Dump();
    auto popup = Popup();
    auto handler = popup->_wheelSegmentHandler;
    EXPECT_FALSE(popup->CloseBtn()->interactable()) << "no closing while it spins";
    const CurrencyType currency = spin->RewardCurrency;
    const auto before = Balance(currency);
    // For the angle check that follows, an IndexWon of 2 expects 120 degrees. The 0.01 is added
    // before normalising and taken off afterwards, so for index 0 a rest at 359.996 reads as
    // -0.004 and stays within the tolerance instead of being a full turn away.
    ASSERT_TRUE(RunUntil([&] { return !handler->IsSpinning(); }, 2000));
    // Segment IndexWon of 6 comes to rest where segment 0 started.
    EXPECT_NEAR(Normalised(60.0f * static_cast<float>(spin->IndexWon)),
                Normalised(handler->transform().localEulerAngles().z + 0.01f) - 0.01f, 0.1f);
    // The two steps bracket the two-second delay: nothing is credited at 1.9 seconds, and the
    // reward has arrived by 2.1.
    App().AdvanceSeconds(1.9);
    EXPECT_EQ(before, Balance(currency)) << "credited only after the celebration";
    App().AdvanceSeconds(0.2);
    EXPECT_EQ(before + spin->RewardAmount, Balance(currency));
    EXPECT_FALSE(Record()->BWSIP.has_value()) << "the claimed spin leaves the record";

    // The double-up offer comes a second after the fly-up starts; its ad pays the same again, once.
    ASSERT_TRUE(RunUntil([&] { return popup->_doubleUpContainer->activeInHierarchy(); }, 600));
    const auto tapped = TapOn(popup->_doubleUpButton->gameObject());
    EXPECT_EQ(&popup->_doubleUpButton->gameObject(), tapped.get());
    auto mediation = Mediation();
    ASSERT_TRUE(mediation && mediation->ShowingAd()) << Log().Dump();
    EXPECT_EQ("DoubleWheelRewards", mediation->ShowingAd()->Placement);
    EXPECT_EQ(before + spin->RewardAmount, Balance(currency)) << "nothing before the ad is watched";
    ASSERT_TRUE(RunUntil([&] { return !mediation->ShowingAd().has_value(); }, 600));
    // The double's credit follows the backend's answer to the watched ad, in real time.
    EXPECT_TRUE(RunUntilAnswered(
        [&] { return Balance(currency) == before + spin->RewardAmount + spin->RewardAmount; }));
    ASSERT_TRUE(RunUntilAnswered([this] { return Popup() == nullptr; })) << "closed after the second fly-up";
    // Extra time after the close, so a third credit that came late would still be caught.
    App().AdvanceSeconds(3.0);
    EXPECT_EQ(before + spin->RewardAmount + spin->RewardAmount, Balance(currency));
}

TEST_F(RunnerBonusWheelTest, APopupClosedMidSpinCreditsTheRolledSpinOnce) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    const auto spin = OpenAndSpin();
    ASSERT_TRUE(spin) << Log().Dump();
    const auto before = Balance(spin->RewardCurrency);
    // Far enough in for the spin to be under way, but not finished; the assertion below confirms
    // it.
    App().AdvanceSeconds(1.0);
    auto popup = Popup();
    ASSERT_TRUE(popup->_wheelSegmentHandler->IsSpinning());
    // Closed through the bus because the close button does not react while the wheel spins.
    Bus().Trigger(CoreEvents::UI::Trigger_ClosePopup, popup->UniqueID());
    ASSERT_TRUE(RunUntil([this] { return Popup() == nullptr; }, 600));
    EXPECT_EQ(before + spin->RewardAmount, Balance(spin->RewardCurrency));
    // Time runs on so that a credit still timed from the wheel's landing would show up as a second
    // payment.
    App().AdvanceSeconds(8.0);
    EXPECT_EQ(before + spin->RewardAmount, Balance(spin->RewardCurrency)) << "credited once";
    EXPECT_FALSE(Record()->BWSIP.has_value());
}

// A restart asked while the double-up's ad shows waits for the ad to close; then the game starts again.
TEST_F(RunnerBonusWheelTest, ARestartAskedWhileTheDoubleUpsAdShowsWaitsForTheAdToClose) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    ASSERT_TRUE(OpenAndSpin()) << Log().Dump();
    auto popup = Popup();
    ASSERT_TRUE(RunUntil([&] { return popup->_doubleUpContainer->activeInHierarchy(); }, 2000));
    ASSERT_TRUE(TapOn(popup->_doubleUpButton->gameObject()));
    auto mediation = Mediation();
    ASSERT_TRUE(mediation && mediation->ShowingAd()) << Log().Dump();

    // Kept as a baseline, since the count already includes the first boot.
    const int starts = game->Report().starts;
    Restart();
    RunFrames(30);
    // Checked after the frames: had the ad ended during them, the two expectations below would
    // prove nothing about waiting.
    ASSERT_TRUE(mediation->ShowingAd().has_value()) << "the ad outlasts the frames run";
    EXPECT_EQ(starts, game->Report().starts) << "no restart while the ad shows";
    EXPECT_NE(nullptr, Popup()) << "the game goes on under the ad";

    ASSERT_TRUE(RunUntil([&] { return !mediation->ShowingAd().has_value(); }, 600));
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    EXPECT_EQ(starts + 1, game->Report().starts) << "one restart, once the ad closed";
}
