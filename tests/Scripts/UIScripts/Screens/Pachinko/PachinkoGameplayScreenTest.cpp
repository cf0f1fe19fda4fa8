/*
 * Drives the pachinko gameplay screen through its click handlers and simulated frames, then checks
 * balances, button states, popups, logs and bucket progress. A test first sets balances, the
 * record, the level or the settings in the fixture, because the screen's requests on the bus are
 * answered from those fields. It then opens a screen over a machine it has built, triggers a
 * release or a close, and advances time to either side of the moment it cares about. The screen
 * holds the bucket widgets and its board holds the zones that count balls, so both are read to see
 * that they agree.
 */
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreen.h"
#include "PachinkoScreenFixture.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoEventOverPopupDTO.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoLandingZone.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreenDTO.h"

#include <gtest/gtest.h>

namespace {

using PachinkoUiTests::CoreEvents;
using PachinkoUiTests::CurrencyType;
using PachinkoUiTests::Extensions;
using PachinkoUiTests::PachinkoGameMode;
using PachinkoUiTests::PachinkoScreenFixture;
using ZiBPlatform::UI::Screens::PachinkoGameplayScreen;
using ZiBPlatform::UI::Screens::PachinkoGameplayScreenDTO;
using Origin = PachinkoGameplayScreenDTO::PachinkoStartOrigin;

class PachinkoGameplayScreenTest : public PachinkoScreenFixture {
protected:
    // The base runs first so that the bus answers are in place. The templates must be registered
    // before Open, which instantiates the screen by its template key.
    void SetUp() override {
        PachinkoScreenFixture::SetUp();
        ZiBPlatform::CRM::Pachinko::PachinkoBoardLayout::RegisterTemplates();
        PachinkoGameplayScreen::RegisterTemplates();
    }

    // A null machine is allowed and is passed on in the DTO as it is, which is how the test of the
    // empty screen uses it. No frame is run here, so callers see the state that Initialize itself
    // leaves.
    std::shared_ptr<PachinkoGameplayScreen> Open(std::shared_ptr<PachinkoGameMode> machine,
                                                 Origin origin = Origin::Lobby) {
        auto screen = Make<PachinkoGameplayScreen>(PachinkoGameplayScreen::SilverTemplateKey);
        auto dto = std::make_shared<PachinkoGameplayScreenDTO>();
        dto->JourneyId = "journey";
        dto->ScreenName = PachinkoGameplayScreen::SilverTemplateKey;
        dto->StartOrigin = origin;
        dto->PachinkoGameMode = std::move(machine);
        // The cast makes the argument a pointer to the base DTO rather than to the concrete one,
        // while the object behind it stays a PachinkoGameplayScreenDTO.
        screen->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>(dto)));
        return screen;
    }
    // Machines built here all have the id "silver", so progress stored in record->PMD under that
    // id applies to whichever of them is opened next.
    std::shared_ptr<PachinkoGameMode> Silver(std::vector<int> needs) {
        return Machine("silver", CurrencyType::PachinkoBallsSilver, std::move(needs));
    }
    int Silvers() { return balances[CurrencyType::PachinkoBallsSilver].ToInt32(); }
    static bool Interactable(const std::shared_ptr<Platform::UI::Button>& button) {
        return button->IsInteractable();
    }
    // Runs frames until every ball has landed and no release is dropping batches.
    void LandEverything(PachinkoGameplayScreen& screen) {
        // A release drops its balls in batches, so the list of active balls can be empty while
        // more are still to come; hence the second condition. A failed ASSERT leaves only this
        // helper, and the calling test carries on.
        ASSERT_TRUE(RunUntil(
            [&] { return screen.Board()->ActiveBalls.empty() && screen.Board()->ReleasesUnderWay() == 0; },
            3000));
    }
};

// The small release costs what the cheapest bucket needs, wherever that bucket stands in the list.
// With 12 balls and needs of 10, 5, 25, 10, 25 it takes 5 and leaves 7, which still covers another
// 5.
TEST_F(PachinkoGameplayScreenTest, ReleaseButtonsFollowTheBalanceAndTheCheapestBucket) {
    struct Case {
        const char* name;
        int balance;
        std::vector<int> needs;
        bool all; // true: release-all, else release-minimum
        const char* caption;
        // The "before" pair holds right after opening, and the "after" pair once the short wait
        // that follows a release is over.
        bool minBefore;
        bool allBefore;
        int balanceAfter;
        bool minAfter;
        bool allAfter;
    };
    // These rows cover both sides of the limit. A balance equal to the cheapest need still allows
    // the small release (5 with 5), a balance below it allows only release-all (3 with 5), and
    // zero disables both.
    const Case cases[] = {
        {"12 with 5, 10, 25", 12, {10, 5, 25, 10, 25}, false, "5x", true, true, 7, true, true},
        {"3 with the cheapest at 5", 3, {5, 10, 25, 10, 5}, true, "5x", false, true, 0, false, false},
        {"10 with 5 leaves 5", 10, {5, 5, 5, 5, 5}, false, "5x", true, true, 5, true, true},
        {"5 with 5 leaves none", 5, {5, 10, 10, 10, 10}, false, "5x", true, true, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The balance has to be set before Open, since the captions and buttons are checked
        // straight afterwards without running a frame.
        balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(c.balance);
        auto screen = Open(Silver(c.needs));
        EXPECT_EQ(screen->_releaseMinBallsButtonLabel->text(), c.caption);
        EXPECT_EQ(screen->_currencyAmountLabel->text(), std::to_string(c.balance));
        EXPECT_EQ(Interactable(screen->_releaseMinBallsButton), c.minBefore);
        EXPECT_EQ(Interactable(screen->_releaseAllBallsButton), c.allBefore);

        // The handlers are called directly and not through the buttons, so the button states are
        // covered by the separate checks around this call.
        if (c.all) {
            screen->OnReleaseAllBallsButtonClick();
        } else {
            screen->OnReleaseMinBallsButtonClick();
        }
        // No frame has run since the click, so this shows that the balls are paid for at once and
        // not as they land.
        EXPECT_EQ(Silvers(), c.balanceAfter);
        EXPECT_FALSE(Interactable(screen->_releaseMinBallsButton)) << "both wait while the balls start";
        EXPECT_FALSE(Interactable(screen->_releaseAllBallsButton));
        EXPECT_FALSE(Interactable(screen->_closeButton));
        EXPECT_TRUE(screen->_sparkles->activeSelf());
        // The two steps bracket the wait: the small release is still disabled at 0.45 s, and at
        // 0.55 s both buttons must match the new balance.
        AdvanceSeconds(0.45);
        EXPECT_FALSE(Interactable(screen->_releaseMinBallsButton));
        AdvanceSeconds(0.1);
        EXPECT_EQ(Interactable(screen->_releaseMinBallsButton), c.minAfter);
        EXPECT_EQ(Interactable(screen->_releaseAllBallsButton), c.allAfter);
        LandEverything(*screen);
        int landed = 0;
        for (const auto& zone : screen->Board()->LandingZones()) {
            landed += zone->LandedBalls();
        }
        // For the first row this is 12 - 7 = 5 landings, summed over the zones because the draw
        // decides where each ball goes.
        EXPECT_EQ(landed, c.balance - c.balanceAfter) << "every released ball lands";
        // The next row reuses the same bus and balances, so this screen is destroyed and two
        // frames are run before another one opens.
        Platform::Destroy(screen->gameObjectPtr());
        RunFrames(2);
    }
}

// A record whose PFS is false starts the guidance. With 20 balls release-all would otherwise be
// offered, so its disabled state here comes from the guidance and not from the balance.
TEST_F(PachinkoGameplayScreenTest, GuidanceShowsItsMessageUntilTheFirstSmallRelease) {
    record->PFS = false;
    balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(20);
    auto screen = Open(Silver({5, 10, 25, 10, 5}));
    EXPECT_TRUE(screen->FtueActive());
    EXPECT_TRUE(screen->_ftueMessage->activeSelf());
    EXPECT_TRUE(Interactable(screen->_releaseMinBallsButton));
    EXPECT_FALSE(Interactable(screen->_releaseAllBallsButton)) << "release-all waits for the guidance";

    // The count is compared with its value just before the click, so a save made while the screen
    // was opening can't satisfy the check.
    const int savesBefore = saves;
    screen->OnReleaseMinBallsButtonClick();
    EXPECT_TRUE(record->PFS);
    EXPECT_GT(saves, savesBefore);
    EXPECT_FALSE(screen->_ftueMessage->activeSelf());
    AdvanceSeconds(0.6);
    EXPECT_TRUE(Interactable(screen->_releaseAllBallsButton));

    // PFS goes back to false so that the settings switch is the one thing left that can keep the
    // guidance from starting.
    record->PFS = false;
    settings->FtueEnabled = false;
    auto again = Open(Silver({5, 10, 25, 10, 5}));
    EXPECT_FALSE(again->FtueActive()) << "a switched-off guidance never starts";
}

TEST_F(PachinkoGameplayScreenTest, AFullBucketPaysAndStartsAgain) {
    auto machine = Silver({10, 25, 5, 25, 10});
    // Bucket 0 needs 10 balls, so a stored 9 leaves it one short. It is written before Open, as
    // the widget is expected to show it straight away.
    record->PMD[machine->Id].PP[0] = 9;
    auto screen = Open(machine);
    auto& view = *screen->LandingZones[0];
    EXPECT_EQ(view.ProgressText(), "9/10");

    // The board's zone is advanced directly, without a ball. The widget's label stays at 10/10 for
    // a while, although the progress behind it has already started again at 0.
    screen->Board()->LandingZones()[0]->IncrementProgress();
    EXPECT_EQ(view._progressText->text(), "10/10");
    EXPECT_EQ(view.Progress(), 0) << "the board reads 0 right after the paying ball";
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0], "AnalyticsEvent.Pachinko.PachinkoPrizeEarnt");
    // By 1.05 s the label has gone back to 0/10. The prize is ten times the need, so a need of 10
    // pays 100 coins.
    AdvanceSeconds(1.05);
    EXPECT_EQ(view._progressText->text(), "0/10");
    EXPECT_EQ(balances[CurrencyType::PlayMoneyCoins].ToInt32(), 100) << "the prize is credited";

    // Filled again in the same visit, it pays again.
    for (int i = 0; i < 10; ++i) {
        // Ten increments with no frame in between take the bucket from 0 to 10 and fill it once,
        // so the coins go from 100 to 200 and one more analytics event is sent.
        screen->Board()->LandingZones()[0]->IncrementProgress();
    }
    AdvanceSeconds(1.05);
    EXPECT_EQ(balances[CurrencyType::PlayMoneyCoins].ToInt32(), 200);
    EXPECT_EQ(analytics.size(), 2u);
}

// The full bucket was saved as started again half a second before its widget credited the prize, so a
// kill or a close in that half second lost it. It is credited as the bucket restarts: when the board stores
// the bucket's 0, the balance already holds the prize, and a screen closed at once keeps it, paid once.
TEST_F(PachinkoGameplayScreenTest, AFullBucketsPrizeIsInTheBalanceWhenItsRestartIsStored) {
    auto machine = Silver({10, 25, 5, 25, 10});
    // With a weight of 1 on bucket 0 and 0 on the others, the single ball can only be drawn for
    // bucket 0, where it turns the stored 9 into 10.
    for (auto& bucket : machine->PachinkoBuckets) {
        bucket.Weight = bucket.BucketIndex == 0 ? 1 : 0;
    }
    record->PMD[machine->Id].PP[0] = 9;
    balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(1);
    std::vector<int> coinsWhenStored;
    // The balance is sampled inside the trigger that stores the progress, so the sample shows
    // whether the credit came before the store. The wrong order would record 0 instead of 100.
    Listen(CoreEvents::Pachinko::Trigger_SetPachinkoLandingZoneProgress,
           [this, &coinsWhenStored](const Platform::ArgsPtr& args) {
               Extensions::Dispose(args);
               coinsWhenStored.push_back(balances[CurrencyType::PlayMoneyCoins].ToInt32());
           });
    auto screen = Open(machine);
    screen->OnReleaseAllBallsButtonClick();
    ASSERT_TRUE(RunUntil([&] { return !coinsWhenStored.empty(); }, 3000));
    EXPECT_EQ(std::vector<int>{100}, coinsWhenStored);
    EXPECT_EQ(0, screen->LandingZones[0]->Progress());
    // The screen is gone before the 1.05 s its label takes to restart. A second credit by the
    // widget would make the balance 200, and a credit left to the widget alone would be lost.
    Platform::Destroy(screen->gameObjectPtr());
    RunFrames(2);
    AdvanceSeconds(1.05);
    EXPECT_EQ(100, balances[CurrencyType::PlayMoneyCoins].ToInt32()) << "paid once";
}

// A release whose drawn buckets all lack a landing zone puts no ball in play: no landing ended it, and the
// screen stayed with its close button disabled. It ends all the same, and the next step is offered.
TEST_F(PachinkoGameplayScreenTest, AReleaseWhoseBallsAllLackAZoneStillEndsAndFreesTheCloseButton) {
    balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(12);
    auto machine = Silver({5, 10, 25, 10, 5});
    // The indexes 0 to 4 become 5 to 9, while the board has zones 0 to 4, so no drawn bucket has a
    // place to land.
    for (auto& bucket : machine->PachinkoBuckets) {
        bucket.BucketIndex += 5;
    }
    auto screen = Open(machine);
    screen->OnReleaseAllBallsButtonClick();
    EXPECT_FALSE(Interactable(screen->_closeButton));
    ASSERT_TRUE(RunUntil([&] { return Interactable(screen->_closeButton); }, 600)) << Log().Dump();
    EXPECT_FALSE(screen->_sparkles->activeSelf());
    // The release used up all the silver balls, so the next step is due. The default level is 2 of
    // 5, which leads to the event-over popup and not to the journey's.
    ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }, 600));
    EXPECT_EQ(popups, std::vector<std::string>{"PachinkoEventOverPopup"});
}

TEST_F(PachinkoGameplayScreenTest, ResetMachinesAndMissingBucketsStartFromZero) {
    auto reset = Silver({10, 25, 5, 25, 10});
    reset->GameModeType = TGDataAccess::Models::GameModeType::Reset;
    // A machine of type Reset must ignore this stored 7: bucket 1 needs 25 and has to read 0/25.
    record->PMD[reset->Id].PP[1] = 7;
    auto screen = Open(reset);
    EXPECT_EQ(screen->LandingZones[1]->ProgressText(), "0/25");

    // Zones 3 and 4 get no bucket from this machine and fall back to the screen's own values. The
    // fixture would pay 100 for a need of 10, so the 200 checked below can't have come from the
    // machine.
    auto three = Silver({10, 25, 5});
    auto short_ = Open(three);
    EXPECT_TRUE(Logged("pachinkoBuckets.Count = 3 < LandingZones.Count = 5"));
    EXPECT_EQ(short_->LandingZones[4]->ProgressText(), "0/10");
    EXPECT_EQ(short_->LandingZones[4]->Rewards().BonusAmount, Platform::Decimal(200));
    EXPECT_EQ(short_->LandingZones[4]->Rewards().BonusCurrencyType, CurrencyType::PlayMoneyCoins);
}

// The journey popup is expected only when the last level has been reached and gold balls remain.
// Levels still to play, or no gold balls, lead to the event-over popup.
TEST_F(PachinkoGameplayScreenTest, OutOfBallsOffersTheNextStepOnceEverythingHasLanded) {
    struct Case {
        const char* name;
        int gold;
        int journeyLevel;
        bool eventOver; // else the journey popup
    };
    const Case cases[] = {{"levels left", 0, 2, true},
                          {"journey done, gold left", 3, 5, false},
                          {"journey done, no balls", 0, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The journals outlive a single row, so they are emptied here. The list of pushed DTOs is
        // not, which is why the newest one is read from its end.
        popups.clear();
        journeyPopups.clear();
        level = c.journeyLevel;
        balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(12);
        balances[CurrencyType::PachinkoBallsGold] = Platform::Decimal(c.gold);
        auto screen = Open(Silver({5, 10, 25, 10, 5}));
        screen->OnReleaseAllBallsButtonClick();
        LandEverything(*screen);
        // The delay counts from the last landing, so everything must have landed first. At 1.45 s
        // nothing may have been shown yet.
        AdvanceSeconds(1.45);
        EXPECT_TRUE(popups.empty() && journeyPopups.empty()) << "nothing before 1.5 s";
        ASSERT_TRUE(RunUntil([&] { return !popups.empty() || !journeyPopups.empty(); }, 600));
        EXPECT_TRUE(Interactable(screen->_closeButton));
        if (c.eventOver) {
            EXPECT_EQ(popups, std::vector<std::string>{"PachinkoEventOverPopup"});
            auto dto = std::dynamic_pointer_cast<ZiBPlatform::CRM::Pachinko::PachinkoEventOverPopupDTO>(
                pushed.back());
            ASSERT_TRUE(dto);
            EXPECT_EQ(dto->JourneyId, "journey");
        } else {
            EXPECT_EQ(journeyPopups, std::vector<std::string>{"journey"});
        }
        Platform::Destroy(screen->gameObjectPtr());
        RunFrames(2);
    }
}

// Releasing 5 of 12 leaves 7 balls, so the player can go on and no next step is offered.
TEST_F(PachinkoGameplayScreenTest, BallsLeftAfterADropOnlyFreeTheCloseButton) {
    balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(12);
    auto screen = Open(Silver({5, 10, 25, 10, 5}));
    screen->OnReleaseMinBallsButtonClick();
    LandEverything(*screen);
    RunFrames(2);
    EXPECT_TRUE(Interactable(screen->_closeButton));
    EXPECT_FALSE(screen->_sparkles->activeSelf());
    // Ten seconds is longer than both the 1.5 s delay and the 6 s limit on waiting for fly-ups, so
    // a popup that was merely late would show up here.
    AdvanceSeconds(10);
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(journeyPopups.empty());
}

TEST_F(PachinkoGameplayScreenTest, SlowFlyUpsAreWaitedForAtMostSixSeconds) {
    // A fresh source that nobody completes replaces the one SetUp completed. The bus answer reads
    // the field at each request, so the screen gets a task that never finishes.
    particles = Platform::TaskCompletionSource<>();
    balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(3);
    auto screen = Open(Silver({5, 10, 25, 10, 5}));
    screen->OnReleaseAllBallsButtonClick();
    LandEverything(*screen);
    // The popup must not come while the fly-ups are still being waited for. After the limit it
    // comes anyway, and the log names the timeout as the cause.
    AdvanceSeconds(6.0);
    EXPECT_TRUE(popups.empty());
    ASSERT_TRUE(RunUntil([&] { return !popups.empty(); }, 600));
    EXPECT_TRUE(Logged("OnSimulationEnded - timeout waiting for particles to animate"));
}

// No frames are run after either click, so the way back is chosen and sent within the click
// itself. The close button is disabled at once, which keeps it from being pressed again.
TEST_F(PachinkoGameplayScreenTest, CloseLeadsBackWhereTheMachineWasOpenedFrom) {
    auto fromLevel = Open(Silver({5, 10, 25, 10, 5}), Origin::Gameplay);
    fromLevel->OnCloseButtonClick();
    EXPECT_EQ(journeyPopups, std::vector<std::string>{"journey"});
    EXPECT_EQ(lobbyReturns, 0);
    EXPECT_FALSE(Interactable(fromLevel->_closeButton));

    auto fromLobby = Open(Silver({5, 10, 25, 10, 5}), Origin::Lobby);
    fromLobby->OnCloseButtonClick();
    EXPECT_EQ(lobbyReturns, 1);
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Pachinko::Request_IsPachinkoGameplayScreenVisible));
}

TEST_F(PachinkoGameplayScreenTest, AScreenWithoutItsMachineOrSettingsStaysEmpty) {
    auto screen = Open(nullptr);
    EXPECT_TRUE(Logged("PachinkoGameplayScreen:Initialize - PachinkoGameMode is null"));
    EXPECT_FALSE(screen->Board());
    // The settings answer reads this field at each request, so the next screen gets a null
    // pointer. Its machine is valid, which leaves the settings as the only thing absent.
    settings.reset();
    auto noSettings = Open(Silver({5}));
    EXPECT_TRUE(Logged("PachinkoGameplayScreen:Initialize - PachinkoSettings is null"));
    EXPECT_FALSE(noSettings->Board());
}

} // namespace
