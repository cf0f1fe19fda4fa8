// The journey's medallion, popup and silver machine in the runner's game over its backend stand-in, by
// touches on the manual clock with a fixed seed.
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "References.h"
#include "RunnerJourneyFixture.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoCRMPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoEventOverPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyMedallion.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoLandingZone.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreen.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreenDTO.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using ZiBPlatform::CRM::Pachinko::PachinkoCRMPopup;
using ZiBPlatform::CRM::Pachinko::PachinkoEventOverPopup;
using ZiBPlatform::CRM::Pachinko::PachinkoJourneyMedallion;
using ZiBPlatform::UI::CRM::CrmMedallionContainer;
using ZiBPlatform::UI::Screens::PachinkoGameplayScreen;

// The bucket view of that bucket on the screen.
std::shared_ptr<ZiBPlatform::CRM::Pachinko::PachinkoLandingZone> ViewOf(const PachinkoGameplayScreen& screen,
                                                                        int bucketIndex) {
    for (const auto& view : screen.LandingZones) {
        if (view->BucketIndex() == bucketIndex) {
            return view;
        }
    }
    return nullptr;
}

// The board's zone that counts into that bucket view.
const ZiBPlatform::CRM::Pachinko::PachinkoGameplayLandingZone* ZoneOf(const PachinkoGameplayScreen& screen,
                                                                      int bucketIndex) {
    for (const auto& zone : screen.Board()->LandingZones()) {
        if (zone->BucketIndex() == bucketIndex) {
            return zone.get();
        }
    }
    return nullptr;
}

class RunnerPachinkoTest : public RunnerTests::RunnerJourneyFixture {
protected:
    // Past the guidance, ten silver balls and the silver machine's 10-ball bucket 0 one ball short: the
    // machine opened from the journey popup, or null when it did not open.
    std::shared_ptr<PachinkoGameplayScreen> TheSilverMachineOneBallShortOfBucketZero() {
        auto medallion = TheLobbysJourneyMedallion();
        if (!medallion) {
            return nullptr;
        }
        auto record = SavedUserRecord();
        record->PFS = true;
        record->PMD[SilverMachineId].PP[0] = 9;
        SetBalance(CurrencyType::PachinkoBallsSilver, 10);
        auto popup = OpenTheJourneyPopup(*medallion);
        if (!popup || popup->FtueActive() || !TapOn(popup->_pachinkoLBtn->gameObject())) {
            return nullptr;
        }
        return TheSilverMachine();
    }
    // Drops balls until one lands in bucket 0, as the seeded draw makes one do; false when none did.
    bool DropUntilBucketZeroFills(PachinkoGameplayScreen& screen) {
        const auto* zone = ZoneOf(screen, 0);
        if (!zone || !TapOn(screen._releaseMinBallsButton->gameObject()) ||
            !RunUntil(
                [&] { return screen._releaseAllBallsButton->IsInteractable() || zone->LandedBalls() > 0; },
                1200)) {
            return false;
        }
        if (zone->LandedBalls() == 0 && !TapOn(screen._releaseAllBallsButton->gameObject())) {
            return false;
        }
        return RunUntil([&] { return zone->LandedBalls() > 0; }, 1800);
    }
};

TEST_F(RunnerPachinkoTest, TheMedallionLeadsThroughTheGuidanceIntoTheSilverMachineMidRelease) {
    auto medallion = TheLobbysJourneyMedallion();
    ASSERT_TRUE(medallion) << Log().Dump();
    EXPECT_FLOAT_EQ(medallion->_progressFill->fillAmount(), 0.125f) << "a started journey shows an eighth";
    EXPECT_FALSE(medallion->_completedState->activeSelf());

    auto popup = OpenTheJourneyPopup(*medallion);
    ASSERT_TRUE(popup) << Log().Dump();
    EXPECT_EQ(popup->_progressText->text(), "0/5");
    EXPECT_TRUE(popup->FtueActive());
    EXPECT_EQ(Balance(CurrencyType::PachinkoBallsSilver), 20) << "four times the cheapest bucket's 5";
    EXPECT_FALSE(popup->_pachinkoRBtn->IsInteractable()) << "only the left machine is offered";

    ASSERT_TRUE(TapOn(popup->_pachinkoLBtn->gameObject()));
    auto screen = TheSilverMachine();
    ASSERT_TRUE(screen) << Log().Dump();
    EXPECT_EQ(screen->_releaseMinBallsButtonLabel->text(), "5x");
    EXPECT_TRUE(screen->FtueActive());
    EXPECT_FALSE(screen->_releaseAllBallsButton->IsInteractable());

    ASSERT_TRUE(TapOn(screen->_releaseMinBallsButton->gameObject()));
    EXPECT_EQ(Balance(CurrencyType::PachinkoBallsSilver), 15);
    EXPECT_FALSE(screen->FtueActive());
    EXPECT_TRUE(SavedUserRecord()->PFS);
    ASSERT_TRUE(RunUntil([&] { return screen->Board()->ActiveBalls.size() == 5; }, 30));
    RunFrames(20);
    Platform::SceneDrawer drawer;
    RunnerTests::ExpectMatchesReference(
        drawer.Draw(App().ActiveScene(), RunnerTests::kPictureWidth, RunnerTests::kPictureHeight),
        "PachinkoSilverMidRelease");

    ASSERT_TRUE(RunUntil([&] { return screen->Board()->ActiveBalls.empty(); }, 1200));
    EXPECT_EQ(Landed(*screen), 5);
    // Release-all: the remaining 15 in batches of 5, half a second apart.
    ASSERT_TRUE(RunUntil([&] { return screen->_releaseAllBallsButton->IsInteractable(); }, 120));
    ASSERT_TRUE(TapOn(screen->_releaseAllBallsButton->gameObject()));
    EXPECT_EQ(Balance(CurrencyType::PachinkoBallsSilver), 0);
    RunFrames(2);
    EXPECT_EQ(screen->Board()->ActiveBalls.size() + static_cast<size_t>(Landed(*screen)), 10u);
    App().AdvanceSeconds(0.55);
    EXPECT_EQ(screen->Board()->ActiveBalls.size() + static_cast<size_t>(Landed(*screen)), 15u);
    ASSERT_TRUE(
        RunUntil([&] { return screen->Board()->ActiveBalls.empty() && Landed(*screen) == 20; }, 1800));
    const float lastLanded = Platform::Time::time();

    // Out of balls with levels left: the out-of-balls popup, after the pause for the last fly-ups.
    ASSERT_TRUE(RunUntil([&] { return Showing<PachinkoEventOverPopup>() != nullptr; }, 900)) << Log().Dump();
    EXPECT_GE(Platform::Time::time() - lastLanded, 1.5f) << "half a second, the fly-ups, then a second more";
    auto over = Showing<PachinkoEventOverPopup>();
    EXPECT_TRUE(over->_outOfBallsContainer->activeSelf());
}

// Twenty balls into the Accumulative silver machine: full buckets pay, the rest is kept over a restart.
TEST_F(RunnerPachinkoTest, TheSilverMachinesBucketsPayWhenFullAndKeepTheirBallsOverARestart) {
    auto medallion = TheLobbysJourneyMedallion();
    ASSERT_TRUE(medallion) << Log().Dump();
    auto popup = OpenTheJourneyPopup(*medallion);
    ASSERT_TRUE(popup) << Log().Dump();
    // An earlier visit left four balls in the 5-ball bucket.
    const std::map<int, int> earlier{{2, 4}};
    SavedUserRecord()->PMD["journey-wonderland-silver"].PP[2] = 4;
    ASSERT_TRUE(TapOn(popup->_pachinkoLBtn->gameObject()));
    auto screen = TheSilverMachine();
    ASSERT_TRUE(screen) << Log().Dump();
    EXPECT_EQ(screen->LandingZones[2]->ProgressText(), "4/5");
    const int coinsBefore = Balance(CurrencyType::PlayMoneyCoins);
    BallWatch watch;
    ASSERT_TRUE(TapOn(screen->_releaseMinBallsButton->gameObject()));
    ASSERT_TRUE(RunWatching(
        watch, *screen, [&] { return screen->_releaseAllBallsButton->IsInteractable(); }, 120));
    ASSERT_TRUE(TapOn(screen->_releaseAllBallsButton->gameObject()));
    ASSERT_TRUE(RunWatching(
        watch, *screen, [&] { return Showing<PachinkoEventOverPopup>() != nullptr; }, 2400))
        << Log().Dump();
    ASSERT_EQ(Landed(*screen), 20);
    watch.ExpectEachLandedInItsDrawnZone(*screen->Board(), 20);

    // Each view holds its zone's balls past its last payment; the record keeps the same by bucket.
    int paid = 0;
    const auto record = SavedUserRecord();
    ASSERT_TRUE(record->PMD.count("journey-wonderland-silver"));
    const auto& saved = record->PMD.at("journey-wonderland-silver").PP;
    for (size_t i = 0; i < screen->LandingZones.size(); ++i) {
        const auto& view = *screen->LandingZones[i];
        const auto kept = earlier.find(view.BucketIndex());
        const int landed =
            screen->Board()->LandingZones()[i]->LandedBalls() + (kept == earlier.end() ? 0 : kept->second);
        SCOPED_TRACE(i);
        EXPECT_EQ(view.Progress(), landed % view.Target());
        EXPECT_EQ(view.ProgressText(),
                  std::to_string(landed % view.Target()) + "/" + std::to_string(view.Target()));
        if (landed > 0) {
            ASSERT_TRUE(saved.count(view.BucketIndex()));
            EXPECT_EQ(saved.at(view.BucketIndex()), view.Progress());
        }
        paid += landed / view.Target() * view.Rewards().BonusAmount.ToInt32();
    }
    EXPECT_GT(paid, 0) << "the 5-ball bucket fills";
    EXPECT_EQ(Balance(CurrencyType::PlayMoneyCoins), coinsBefore + paid);

    std::map<int, int> before(saved.begin(), saved.end());
    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    ASSERT_TRUE(RunUntil([this] {
        const auto& states = game->Report().statesEntered;
        return !states.empty() && states.back() == "LobbyState";
    })) << Log().Dump();
    Bus().Trigger(CoreEvents::Currencies::Trigger_SetBalance, CurrencyType::PachinkoBallsSilver,
                  Platform::Decimal(5));
    std::shared_ptr<PachinkoJourneyMedallion> again;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto container = App().ActiveScene().FindObjectOfType<CrmMedallionContainer>();
            again = container ? std::dynamic_pointer_cast<PachinkoJourneyMedallion>(
                                    container->BannerFor("JourneyWonderlandMedallion"))
                              : nullptr;
            return again && again->gameObject().activeInHierarchy();
        },
        600));
    auto reopened = OpenTheJourneyPopup(*again);
    ASSERT_TRUE(reopened) << Log().Dump();
    EXPECT_FALSE(reopened->FtueActive()) << "the guidance ran once";
    ASSERT_TRUE(TapOn(reopened->_pachinkoLBtn->gameObject()));
    auto machine = TheSilverMachine();
    ASSERT_TRUE(machine) << Log().Dump();
    for (const auto& view : machine->LandingZones) {
        const auto found = before.find(view->BucketIndex());
        EXPECT_EQ(view->Progress(), found == before.end() ? 0 : found->second) << view->BucketIndex();
    }
}

// A won journey level, as the level flow reports it: the journey manager opens the popup, which pays the
// level's prize with real fly-ups half a second in and then shows the next level's prize.
TEST_F(RunnerPachinkoTest, AWonJourneyLevelsPrizeFliesInThroughTheJourneyPopup) {
    ASSERT_TRUE(TheLobbysJourneyMedallion()) << Log().Dump();
    SavedUserRecord()->PFS = true; // past the guidance
    const int silverBefore = Balance(CurrencyType::PachinkoBallsSilver);
    Bus().Trigger(CoreEvents::Journey::Trigger_LevelCompleted, std::string("journey-wonderland"),
                  std::string("lo-journey-001"));
    std::shared_ptr<PachinkoCRMPopup> popup;
    ASSERT_TRUE(RunUntil(
        [&] {
            popup = Showing<PachinkoCRMPopup>();
            return popup && popup->IsInitialised();
        },
        600))
        << Log().Dump();
    EXPECT_EQ(popup->_progressText->text(), "1/5");
    EXPECT_EQ(popup->NextLevelID(), "lo-journey-002");
    ASSERT_TRUE(RunUntil([&] { return popup->_playBtn->IsInteractable(); }, 600)) << Log().Dump();
    // Level 1's 10 silver balls.
    EXPECT_EQ(Balance(CurrencyType::PachinkoBallsSilver), silverBefore + 10);
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Journey::Request_IsPrizeReadyToClaim,
                                     std::string("journey-wonderland")));
    App().AdvanceSeconds(1.0);
    bool showsLevelTwo = false;
    for (const auto& group : popup->_nextRewards->_rewardGroups) {
        auto container = group.Container.lock();
        if (container && container->activeSelf() && group.Currency == CurrencyType::PlayMoneyCoins) {
            showsLevelTwo = group.Amount.lock()->text() == "100 coins";
        }
    }
    EXPECT_TRUE(showsLevelTwo) << "level 2 pays 10 silver and 100 coins";
}

} // namespace

// Past the guidance, a 10-ball bucket one ball short: the ball that fills it pays its 100 coins with a
// fly-up, the count shows the full bucket and reads 0/10 a second later.
TEST_F(RunnerPachinkoTest, TheBallThatFillsABucketPaysWithAFlyUpAndTheBucketReadsZeroASecondLater) {
    auto screen = TheSilverMachineOneBallShortOfBucketZero();
    ASSERT_TRUE(screen) << Log().Dump();
    auto view = ViewOf(*screen, 0);
    const auto* zone = ZoneOf(*screen, 0);
    ASSERT_TRUE(view && zone);
    EXPECT_EQ("9/10", view->_progressText->text());
    const int coinsBefore = Balance(CurrencyType::PlayMoneyCoins);

    ASSERT_TRUE(DropUntilBucketZeroFills(*screen)) << "the seeded draw fills bucket 0";
    const float filled = Platform::Time::time();
    const int landedAtPayment = zone->LandedBalls();
    EXPECT_EQ(0, view->Progress());
    EXPECT_EQ("10/10", view->_progressText->text()) << "the full count stays up a moment";
    EXPECT_EQ(0, SavedUserRecord()->PMD.at(SilverMachineId).PP.at(0)) << "saved as started again";
    EXPECT_EQ(coinsBefore + 100, Balance(CurrencyType::PlayMoneyCoins)) << "credited with that restart";
    // Its coins fly up half a second in.
    ASSERT_TRUE(RunUntil(
        [&] {
            return Balance(CurrencyType::PlayMoneyCoins) == coinsBefore + 100 &&
                   FlyUpsOf(CurrencyType::PlayMoneyCoins) > 0;
        },
        60))
        << Log().Dump();
    EXPECT_GE(Platform::Time::time() - filled, 0.45f);

    App().AdvanceSeconds(filled + 0.9f - Platform::Time::time());
    if (zone->LandedBalls() == landedAtPayment) {
        EXPECT_EQ("10/10", view->_progressText->text());
    }
    App().AdvanceSeconds(0.15);
    if (zone->LandedBalls() == landedAtPayment) {
        EXPECT_EQ("0/10", view->_progressText->text());
    } else {
        EXPECT_EQ(view->ProgressText(), view->_progressText->text());
    }
}

// Past the guidance and with gold balls only, the popup offers the right machine: the gold one, a Reset
// machine, starts every bucket at 0 whatever an earlier record says; its balls land in their drawn buckets,
// full buckets pay, and its buckets are not kept.
TEST_F(RunnerPachinkoTest, TheGoldMachineStartsAtZeroItsBallsLandInTheirDrawnBucketsAndFullBucketsPay) {
    auto medallion = TheLobbysJourneyMedallion();
    ASSERT_TRUE(medallion) << Log().Dump();
    auto record = SavedUserRecord();
    record->PFS = true;
    record->PMD[GoldMachineId].PP[0] = 4;
    const auto earlier = record->PMD[GoldMachineId].PP;
    SetBalance(CurrencyType::PachinkoBallsSilver, 0);
    SetBalance(CurrencyType::PachinkoBallsGold, 25);
    auto popup = OpenTheJourneyPopup(*medallion);
    ASSERT_TRUE(popup) << Log().Dump();
    EXPECT_FALSE(popup->FtueActive());
    EXPECT_FALSE(popup->_pachinkoLBtn->IsInteractable()) << "no silver balls";
    ASSERT_TRUE(popup->_pachinkoRBtn->IsInteractable());
    ASSERT_TRUE(TapOn(popup->_pachinkoRBtn->gameObject()));
    auto screen = TheMachine();
    ASSERT_TRUE(screen) << Log().Dump();
    ASSERT_TRUE(screen->ScreenDTO() && screen->ScreenDTO()->PachinkoGameMode);
    EXPECT_EQ(GoldMachineId, screen->ScreenDTO()->PachinkoGameMode->Id);
    EXPECT_EQ("5x", screen->_releaseMinBallsButtonLabel->text());
    for (const auto& view : screen->LandingZones) {
        EXPECT_EQ(0, view->Progress()) << "bucket " << view->BucketIndex();
    }
    const int coinsBefore = Balance(CurrencyType::PlayMoneyCoins);

    BallWatch watch;
    ASSERT_TRUE(TapOn(screen->_releaseMinBallsButton->gameObject()));
    EXPECT_EQ(20, Balance(CurrencyType::PachinkoBallsGold));
    ASSERT_TRUE(RunWatching(
        watch, *screen, [&] { return screen->_releaseAllBallsButton->IsInteractable(); }, 120));
    ASSERT_TRUE(TapOn(screen->_releaseAllBallsButton->gameObject()));
    EXPECT_EQ(0, Balance(CurrencyType::PachinkoBallsGold));
    ASSERT_TRUE(RunWatching(
        watch, *screen, [&] { return screen->Board()->ActiveBalls.empty() && Landed(*screen) == 25; }, 2400))
        << Log().Dump();
    watch.ExpectEachLandedInItsDrawnZone(*screen->Board(), 25);
    // The last payment credits half a second after its ball, with its fly-up.
    ASSERT_TRUE(RunUntil(
        [this] { return Showing<ZiBPlatform::CRM::Pachinko::PachinkoEventOverPopup>() != nullptr; }, 900))
        << Log().Dump();

    int paid = 0;
    for (size_t i = 0; i < screen->LandingZones.size(); ++i) {
        const auto& view = *screen->LandingZones[i];
        const int landed = screen->Board()->LandingZones()[i]->LandedBalls();
        EXPECT_EQ(landed % view.Target(), view.Progress()) << "bucket " << view.BucketIndex();
        paid += landed / view.Target() * view.Rewards().BonusAmount.ToInt32();
    }
    EXPECT_GT(paid, 0) << "a 5-ball bucket fills";
    EXPECT_EQ(coinsBefore + paid, Balance(CurrencyType::PlayMoneyCoins));
    EXPECT_EQ(earlier, SavedUserRecord()->PMD.at(GoldMachineId).PP) << "a Reset machine keeps nothing";
}

// Every bucket one ball short and balls left after the release: the close button takes touches as soon as
// the last ball lands, and closing the machine at once still pays every bucket its balls filled.
TEST_F(RunnerPachinkoTest, ClosingTheMachineRightAfterTheLastBallStillPaysTheBucketsItFilled) {
    auto medallion = TheLobbysJourneyMedallion();
    ASSERT_TRUE(medallion) << Log().Dump();
    auto record = SavedUserRecord();
    record->PFS = true;
    record->PMD[SilverMachineId].PP = {{0, 9}, {1, 24}, {2, 4}, {3, 24}, {4, 9}};
    SetBalance(CurrencyType::PachinkoBallsSilver, 10);
    auto popup = OpenTheJourneyPopup(*medallion);
    ASSERT_TRUE(popup) << Log().Dump();
    ASSERT_TRUE(TapOn(popup->_pachinkoLBtn->gameObject()));
    auto screen = TheSilverMachine();
    ASSERT_TRUE(screen) << Log().Dump();
    const int coinsBefore = Balance(CurrencyType::PlayMoneyCoins);
    ASSERT_TRUE(TapOn(screen->_releaseMinBallsButton->gameObject()));
    ASSERT_TRUE(RunUntil(
        [&] {
            return screen->Board()->ActiveBalls.empty() && Landed(*screen) == 5 &&
                   screen->_closeButton->IsInteractable();
        },
        1800))
        << Log().Dump();
    int due = 0;
    for (size_t i = 0; i < screen->LandingZones.size(); ++i) {
        if (screen->Board()->LandingZones()[i]->LandedBalls() > 0) {
            due += screen->LandingZones[i]->Rewards().BonusAmount.ToInt32();
        }
    }
    ASSERT_GT(due, 0);
    ASSERT_TRUE(TapOn(screen->_closeButton->gameObject()));
    ASSERT_TRUE(RunUntil([this] { return Showing<PachinkoGameplayScreen>() == nullptr; }, 600))
        << Log().Dump();
    App().AdvanceSeconds(2.0);
    EXPECT_EQ(coinsBefore + due, Balance(CurrencyType::PlayMoneyCoins)) << "the filled buckets' prizes";
}

// A full bucket was saved as started again half a second before its widget credited the prize: a kill in
// that half second lost it. The prize is credited with the restart, so the record on disk never holds
// the restarted bucket without its prize.
TEST_F(RunnerPachinkoTest, TheRecordOnDiskHoldsAFullBucketsPrizeFromTheSaveThatRestartsTheBucket) {
    auto screen = TheSilverMachineOneBallShortOfBucketZero();
    ASSERT_TRUE(screen) << Log().Dump();
    const int coinsBefore = Balance(CurrencyType::PlayMoneyCoins);
    // What a kill would leave: the record as last written, a JSON object of each field's JSON text.
    using Record = ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO;
    const auto field = [](const Platform::JsonValue& file, const char* name) {
        const auto* text = file.FindExact(name);
        return text ? text->AsString() : std::string();
    };
    std::optional<int> bucketOnDisk;
    int coinsOnDisk = 0;
    const auto readTheDisk = [&] {
        const auto file = Platform::JsonValue::Parse(Platform::Files::ReadAllText(
            Platform::Files::Combine(Platform::Files::persistentDataPath(), "SessionDataV3.json")));
        const auto machines =
            Platform::JsonSerializer::DeserializeValue<decltype(Record::PMD)>(field(file, "PMD"));
        const auto machine = machines.find(SilverMachineId);
        bucketOnDisk.reset();
        if (machine != machines.end() && machine->second.PP.count(0) != 0) {
            bucketOnDisk = machine->second.PP.at(0);
        }
        coinsOnDisk = 0;
        for (const auto& currency : Platform::JsonSerializer::DeserializeValue<decltype(Record::Currencies)>(
                 field(file, "Currencies"))) {
            if (currency.CurrencyType == CurrencyType::PlayMoneyCoins) {
                coinsOnDisk = currency.Balance().ToInt32();
            }
        }
    };

    ASSERT_TRUE(DropUntilBucketZeroFills(*screen)) << "the seeded draw fills bucket 0";
    // The first written record with the bucket at 0 already holds its 100 coins.
    ASSERT_TRUE(RunUntilAnswered(
        [&] {
            readTheDisk();
            return bucketOnDisk == 0;
        },
        10.0))
        << Log().Dump();
    EXPECT_EQ(coinsBefore + 100, coinsOnDisk);
}
