// The journey's medallion, popup and silver machine in the runner's game over its backend stand-in, by
// touches on the manual clock with a fixed seed.
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "References.h"
#include "RunnerGameFixture.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoCRMPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoEventOverPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyMedallion.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoLandingZone.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreen.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using ZiBPlatform::CRM::Pachinko::PachinkoCRMPopup;
using ZiBPlatform::CRM::Pachinko::PachinkoEventOverPopup;
using ZiBPlatform::CRM::Pachinko::PachinkoJourneyMedallion;
using ZiBPlatform::UI::CRM::CrmMedallionContainer;
using ZiBPlatform::UI::Screens::PachinkoGameplayScreen;

class RunnerPachinkoTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        Platform::RandomSource::SetSeed(42);
        ZiBPlatform::Gameplay::BoardArt::RegisterAll();
        // The stand-in's journey popup and medallion alone.
        const auto fixture = Platform::JsonValue::Parse(
            Platform::PackagedAssets::ReadAllText(Platform::Backend::CrmRoutes::FixturePath));
        auto list = Platform::JsonValue::MakeArray();
        for (std::size_t i = 0; i < fixture.Size(); ++i) {
            const auto& id = fixture[i].FindExact("Id")->AsString();
            if (id == "crm-journey-wonderland" || id == "crm-journey-medallion") {
                list.Add(fixture[i]);
            }
        }
        server.Crm().SetResponse(list.Dump());
        KeepThePlayerOutOfTheWeeklyLeague();
    }
    void TearDown() override {
        ZiBPlatform::Gameplay::BoardArt::UnregisterAll();
        Platform::RandomSource::Reset();
        RunnerGameFixture::TearDown();
    }

    int Balance(CurrencyType currency) {
        return Bus()
            .Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency)
            .ToInt32();
    }

    // The lobby of a returning player, its login reward claimed, and the journey medallion in it.
    std::shared_ptr<PachinkoJourneyMedallion> TheLobbysJourneyMedallion() {
        if (!EnterTheLobbyOnASecondStart() || !ClaimTheDaysLoginReward()) {
            return nullptr;
        }
        std::shared_ptr<PachinkoJourneyMedallion> medallion;
        RunUntil(
            [&] {
                auto container = App().ActiveScene().FindObjectOfType<CrmMedallionContainer>();
                medallion = container ? std::dynamic_pointer_cast<PachinkoJourneyMedallion>(
                                            container->BannerFor("JourneyWonderlandMedallion"))
                                      : nullptr;
                return medallion && medallion->gameObject().activeInHierarchy();
            },
            600);
        return medallion;
    }

    std::shared_ptr<PachinkoCRMPopup> OpenTheJourneyPopup(const PachinkoJourneyMedallion& medallion) {
        if (!TapOn(medallion.gameObject())) {
            return nullptr;
        }
        std::shared_ptr<PachinkoCRMPopup> popup;
        RunUntil(
            [&] {
                popup = Showing<PachinkoCRMPopup>();
                return popup && popup->IsInitialised() && popup->_pachinkoLBtn->IsInteractable();
            },
            600);
        return popup;
    }

    std::shared_ptr<PachinkoGameplayScreen> TheSilverMachine() {
        std::shared_ptr<PachinkoGameplayScreen> screen;
        RunUntil(
            [&] {
                screen = Showing<PachinkoGameplayScreen>();
                return screen && screen->Board() && screen->_releaseMinBallsButton->IsInteractable();
            },
            600);
        return screen;
    }

    int Landed(const PachinkoGameplayScreen& screen) {
        int landed = 0;
        for (const auto& zone : screen.Board()->LandingZones()) {
            landed += zone->LandedBalls();
        }
        return landed;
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

    // Out of balls with levels left: the out-of-balls popup, after the pause for the last fly-ups.
    ASSERT_TRUE(RunUntil([&] { return Showing<PachinkoEventOverPopup>() != nullptr; }, 900)) << Log().Dump();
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
    ASSERT_TRUE(TapOn(screen->_releaseMinBallsButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return screen->_releaseAllBallsButton->IsInteractable(); }, 120));
    ASSERT_TRUE(TapOn(screen->_releaseAllBallsButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Showing<PachinkoEventOverPopup>() != nullptr; }, 2400)) << Log().Dump();
    ASSERT_EQ(Landed(*screen), 20);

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
