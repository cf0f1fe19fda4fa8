// Level 1 of the runner's game played under its HUD by simulated touches only, through the UI hit test: the
// Hammer button opens the booster purchase popup at the backend's first price, too few coins open the shop
// over the popup, listing the in-game coin offers, and the popup comes back when it closes; buying then takes
// the coins its balance shows and starts the hammer with the popup's correlation id, and the pause popup's
// retry restarts the puzzle. When the time runs out, bought time is animated before it is added, at a dearer
// price the second time, and retry restarts the level. A two-puzzle level solved by touches opens the
// difficulty popup before its second puzzle, and the boosters bought there follow the streak's into it.
// Remove Screw, bought twice at rising prices, ends on the tapped screw once the popups' dimmer has faded
// from the board. The coin balance is answered by a small stand-in of the test's own until the currencies
// manager is registered with the engine.
#include "App/RunnerGame.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Storage/Files.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIInput.h"
#include "RecordedPlay.h"
#include "RunnerGameFixture.h"
#include "RunnerStart.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/RecordedLevels.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupMapping.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopupDTO.h"
#include "Scripts/UIScripts/Popups/DifficultyIncrease/DifficultyIncreasedPopup.h"
#include "Scripts/UIScripts/Popups/GameplayPausePopup.h"
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOffer.h"
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOfferDTO.h"
#include "Scripts/UIScripts/Popups/ShopPopup.h"
#include "Scripts/UIScripts/Popups/ShopPopupDto.h"
#include "Scripts/UIScripts/Popups/TimeOverPopup.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenFTUE.h"
#include "Scripts/UIScripts/Shop/ShopSlots.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "UiTaps.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZibGameplayEvents;
using ZiBPlatform::UI::Popups::BoosterPurchasePopup;
using ZiBPlatform::UI::Popups::BoosterPurchasePopupDTO;
using ZiBPlatform::UI::Popups::DifficultyIncreasedPopup;
using ZiBPlatform::UI::Popups::GameplayPausePopup;
using ZiBPlatform::UI::Popups::TimeOverPopup;
using ZiBPlatform::UI::Screens::GameplayScreen;

namespace {

class RunnerGameplayHudTest : public RunnerTests::RunnerGameFixture {
protected:
    // The coins the currencies manager would hold: asked, set and announced.
    void StandInForTheCurrencies() {
        Bus().SetRequestListener(CoreEvents::Currencies::Request_CurrencyBalance,
                                 RequestHandler(this, "balance", [this](const Platform::ArgsPtr& args) {
                                     return Platform::Value(
                                         coins[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
                                 }));
        Bus().AddEventListener(CoreEvents::Currencies::Trigger_SetBalance,
                               EventListener(this, "set", [this](const Platform::ArgsPtr& args) {
                                   const auto type = Extensions::GetNextArg<CurrencyType>(args);
                                   coins[type] = Extensions::GetNextArgAndDispose<Platform::Decimal>(args);
                                   auto copy = std::make_shared<CurrencyBase>();
                                   copy->CurrencyType = type;
                                   copy->SetBalance(coins[type]);
                                   Bus().Trigger(CoreEvents::Currencies::Trigger_BalanceHasChanged, copy);
                               }));
    }
    void Record(VIDazedize::Managers::EventKey key) {
        const std::string name(key.Text());
        Bus().AddEventListener(key, EventListener(this, name, [this, name](const Platform::ArgsPtr& args) {
                                   fired.emplace_back(name, args);
                               }));
    }
    std::vector<Platform::ArgsPtr> All(VIDazedize::Managers::EventKey key) const {
        std::vector<Platform::ArgsPtr> found;
        for (const auto& [name, args] : fired) {
            if (name == key.Text()) {
                found.push_back(args);
            }
        }
        return found;
    }

    // A finger's tap on the board once no UI lies over that point: the popups' dimmer stays over the board
    // through its fade-out after a popup closes, and takes the taps meant for the board until it is gone.
    bool TapOnBoard(const Platform::Camera& camera, Platform::Vector3 world) {
        const auto screen = camera.WorldToScreenPoint(world);
        if (!RunUntil([&] { return Platform::UI::UIInput::RaycastAll({screen.x, screen.y}).empty(); }, 120)) {
            return false;
        }
        RunnerTests::TapAt(App(), camera, world);
        return true;
    }

    float BoardTime() { return Bus().Request<float>(ZibGameplayEvents::Request_BoardTime); }

    std::map<CurrencyType, Platform::Decimal> coins;
    std::vector<std::pair<std::string, Platform::ArgsPtr>> fired;
};

} // namespace

TEST_F(RunnerGameplayHudTest, TheHammerIsBoughtFromTheBackendsPriceAndThePauseRetriesThePuzzle) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    StandInForTheCurrencies();
    coins[CurrencyType::PlayMoneyCoins] = Platform::Decimal(25);
    for (auto key : {ZibGameplayEvents::Boosters::Trigger_HammerStart, CoreEvents::UI::Trigger_PushPopup,
                     CoreEvents::Gameplay::Trigger_RetryPuzzle}) {
        Record(key);
    }
    auto screen = Showing<GameplayScreen>();
    EXPECT_EQ("Level 1", screen->LevelText()->text());
    const std::string startTime = screen->TimerText()->text();
    App().AdvanceSeconds(2.0);
    EXPECT_NE(startTime, screen->TimerText()->text()) << "the countdown runs";

    // Too few coins: the shop opens over the popup, filtered to coins, and the popup stays.
    coins[CurrencyType::PlayMoneyCoins] = Platform::Decimal(5);
    ASSERT_TRUE(TapOn(screen->HammerButton()->gameObject()));
    auto popup = Showing<BoosterPurchasePopup>();
    ASSERT_TRUE(popup) << Log().Dump();
    EXPECT_EQ(Platform::Decimal(10), popup->GetCost()) << "the backend's first price";
    EXPECT_EQ("5", popup->Currency()->_currencyText->text());
    ASSERT_TRUE(TapOn(popup->BuyButton()->gameObject()));
    auto pushes = All(CoreEvents::UI::Trigger_PushPopup);
    ASSERT_EQ(2u, pushes.size());
    EXPECT_EQ("ShopPopup", Extensions::GetNextArg<std::string>(pushes.back()));
    auto shop = std::dynamic_pointer_cast<ZiBPlatform::UI::Popups::ShopPopupDto>(
        Extensions::GetNextArgAndDispose<std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO>>(
            pushes.back()));
    ASSERT_TRUE(shop);
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, shop->FilterType);
    EXPECT_FALSE(popup->IsDestroyed()) << "the booster popup stays, hidden under the shop";
    EXPECT_TRUE(All(ZibGameplayEvents::Boosters::Trigger_HammerStart).empty());

    // The shop lists the store's in-game coin offers under its title; closed, the booster popup is back.
    auto shopPopup = Showing<ZiBPlatform::UI::Popups::ShopPopup>();
    ASSERT_TRUE(shopPopup) << Log().Dump();
    EXPECT_EQ("Golden Screws", shopPopup->_shopTitle->text());
    ASSERT_TRUE(RunUntil([&] { return !shopPopup->Refreshing(); }, 10));
    std::vector<std::string> offers;
    for (const auto& slot : shopPopup->ShopItems()) {
        EXPECT_EQ(&shopPopup->_groupOnlyConsumableGroup->transform(), slot->transform().parent());
        offers.push_back(slot->TopUpOption()->Id);
    }
    EXPECT_EQ((std::vector<std::string>{"ingame-coins-bundle", "ingame-coins-small"}), offers)
        << "bundles first, then by price";
    ASSERT_TRUE(TapOn(shopPopup->CloseBtn()->gameObject()));
    ASSERT_TRUE(RunUntil([this] { return !Showing<ZiBPlatform::UI::Popups::ShopPopup>(); }, 120));
    ASSERT_TRUE(RunUntil([&] { return Showing<BoosterPurchasePopup>() == popup; }, 120))
        << "the booster popup comes back" << Log().Dump();

    // Topped up, the same popup sells it: the balance it shows drops and the hammer starts with the
    // popup's correlation id.
    coins[CurrencyType::PlayMoneyCoins] = Platform::Decimal(25);
    auto dto = std::dynamic_pointer_cast<BoosterPurchasePopupDTO>(popup->dto());
    ASSERT_TRUE(dto);
    ASSERT_TRUE(TapOn(popup->BuyButton()->gameObject()));
    EXPECT_EQ(Platform::Decimal(15), coins[CurrencyType::PlayMoneyCoins]);
    EXPECT_EQ("15", popup->Currency()->_currencyText->text());
    auto starts = All(ZibGameplayEvents::Boosters::Trigger_HammerStart);
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ(dto->CorrelationID, Extensions::GetNextArgAndDispose<std::string>(starts[0]));
    ASSERT_TRUE(RunUntil([this] { return Showing<BoosterPurchasePopup>() == nullptr; }, 120));
    EXPECT_TRUE(screen->HammerOverlay()->activeSelf()) << "the hammer is on";

    // Pause, then retry: the puzzle starts again (retry is limited to the puzzle by default).
    ASSERT_TRUE(TapOn(screen->PauseButton()->gameObject()));
    auto pause = Showing<GameplayPausePopup>();
    ASSERT_TRUE(pause) << Log().Dump();
    ASSERT_TRUE(TapOn(pause->RetryButton()->gameObject()));
    EXPECT_EQ(1u, All(CoreEvents::Gameplay::Trigger_RetryPuzzle).size());
}

TEST_F(RunnerGameplayHudTest, WhenTheTimeRunsOutBoughtTimeIsAnimatedThenAddedAndRetryRestartsTheLevel) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    StandInForTheCurrencies();
    coins[CurrencyType::PlayMoneyCoins] = Platform::Decimal(500);
    for (auto key :
         {ZibGameplayEvents::Boosters::Trigger_AddAdditionalTime, CoreEvents::Gameplay::Trigger_RetryGame}) {
        Record(key);
    }
    auto screen = Showing<GameplayScreen>();
    const float whole = BoardTime();

    // The countdown ends: the popup offers the configured seconds at the first price.
    ASSERT_TRUE(App().RunUntil([this] { return Showing<TimeOverPopup>() != nullptr; }, 20000))
        << Log().Dump();
    auto popup = Showing<TimeOverPopup>();
    EXPECT_EQ(Platform::Decimal(50), popup->MoreTimeCost());
    EXPECT_EQ("+30", popup->AddedSecondsText()->text());
    EXPECT_LT(BoardTime(), 0.1f);

    // Bought: the coins go, the added-time box plays over the timer, and only then are the seconds added.
    ASSERT_TRUE(TapOn(popup->BuyButton()->gameObject()));
    EXPECT_EQ(Platform::Decimal(450), coins[CurrencyType::PlayMoneyCoins]);
    EXPECT_TRUE(screen->TimeAddedOverlay()->activeSelf()) << "the added-time animation plays";
    EXPECT_EQ("+30", screen->TimeAddedText()->text());
    EXPECT_TRUE(All(ZibGameplayEvents::Boosters::Trigger_AddAdditionalTime).empty())
        << "the seconds wait for the animation";
    EXPECT_LT(BoardTime(), 0.1f);
    ASSERT_TRUE(RunUntil(
        [this] { return !All(ZibGameplayEvents::Boosters::Trigger_AddAdditionalTime).empty(); }, 300));
    EXPECT_NEAR(30.0f, BoardTime(), 0.1f);
    ASSERT_TRUE(RunUntil([&] { return !screen->TimeAddedOverlay()->activeSelf(); }, 120));
    EXPECT_TRUE(RunUntil([this] { return Showing<TimeOverPopup>() == nullptr; }, 120));
    App().AdvanceSeconds(2.0);
    EXPECT_LT(BoardTime(), 29.0f) << "the countdown goes on";
    EXPECT_GT(BoardTime(), 26.0f);

    // A second time-out in the same puzzle asks the next price; retry starts the level again.
    ASSERT_TRUE(App().RunUntil([this] { return Showing<TimeOverPopup>() != nullptr; }, 20000))
        << Log().Dump();
    popup = Showing<TimeOverPopup>();
    EXPECT_EQ(Platform::Decimal(100), popup->MoreTimeCost()) << "the next of the increasing costs";
    ASSERT_TRUE(TapOn(popup->RetryButton()->gameObject()));
    EXPECT_EQ(1u, All(CoreEvents::Gameplay::Trigger_RetryGame).size());
    ASSERT_TRUE(RunUntil([this] { return Showing<TimeOverPopup>() == nullptr; }, 120));
    ASSERT_TRUE(App().RunUntil([&] { return BoardTime() > whole - 1.0f; }, 2000))
        << "the level's whole time again" << BoardTime();
    const float restarted = BoardTime();
    EXPECT_TRUE(App().RunUntil([&] { return BoardTime() < restarted - 1.0f; }, 1800)) << "and counting down";
    EXPECT_EQ(Platform::Decimal(450), coins[CurrencyType::PlayMoneyCoins]);
}

// Level 21's first board solved by touches with time left: the difficulty popup opens before the second;
// a Lightning Zap bought there by touches reaches the second puzzle after the one the streak earned (the
// streak answered by the test until the level-streak rewards are registered).
TEST_F(RunnerGameplayHudTest, WithTimeLeftATwoPuzzleLevelOpensTheDifficultyPopupBeforeItsSecondPuzzle) {
    StartAtLevel(21);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    StandInForTheCurrencies();
    coins[CurrencyType::PlayMoneyCoins] = Platform::Decimal(500);
    using ZiBPlatform::Events::ZiBPlatformEvents;
    using ZiBPlatform::Managers::PowerupType;
    Bus().SetRequestListener(
        ZiBPlatformEvents::LevelRewards::AccumulatedPowerup::Request_AccumulatedPowerups,
        RequestHandler(this, "streak", [](const Platform::ArgsPtr&) {
            return Platform::Value(ZiBPlatform::Managers::PowerupMappingList{
                ZiBPlatform::Managers::PowerupMapping{PowerupType::LightningZap, "EarntStreak_1"}});
        }));
    Record(CoreEvents::UI::Trigger_PushPopup);
    Record(ZibGameplayEvents::Boosters::Trigger_LightingZapStart);
    auto board = Board();
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);
    const auto solution = GameplayTests::Solution(21);
    ASSERT_EQ(2u, solution.Boards.size());

    RunnerTests::PlayRecordedMoves(App(), *camera, *board, solution.Boards[0].Moves);
    ASSERT_TRUE(App().RunUntil([this] { return Showing<DifficultyIncreasedPopup>() != nullptr; }, 2000))
        << board->ActivePhysicsPieces.size() << " plates stayed" << Log().Dump();
    EXPECT_GT(BoardTime(), 0.0f);
    auto pushes = All(CoreEvents::UI::Trigger_PushPopup);
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ("DifficultyIncreasedPopup", Extensions::GetNextArg<std::string>(pushes.back()));

    // After its intro the popup sells the zap; closed, it hands the streak's zap and the bought one over.
    auto popup = Showing<DifficultyIncreasedPopup>();
    ASSERT_TRUE(App().RunUntil([&] { return popup->PowerUpsView()->activeInHierarchy(); }, 600));
    ASSERT_TRUE(TapOn(popup->BuyLightningZap()->gameObject()));
    ASSERT_EQ(1u, popup->PowerupsBought().size());
    const std::string bought = popup->PowerupsBought()[0].correlationID;
    EXPECT_LT(coins[CurrencyType::PlayMoneyCoins], Platform::Decimal(500)) << "the zap is paid";
    ASSERT_TRUE(popup->CloseBtn());
    ASSERT_TRUE(TapOn(popup->CloseBtn()->gameObject()));
    ASSERT_TRUE(App().RunUntil(
        [this] { return All(ZibGameplayEvents::Boosters::Trigger_LightingZapStart).size() >= 2; }, 1200))
        << Log().Dump();
    auto zaps = All(ZibGameplayEvents::Boosters::Trigger_LightingZapStart);
    ASSERT_EQ(2u, zaps.size());
    EXPECT_EQ("EarntStreak_1", Extensions::GetNextArgAndDispose<std::string>(zaps[0]));
    EXPECT_EQ(bought, Extensions::GetNextArgAndDispose<std::string>(zaps[1]));
    EXPECT_NE(board, Board()) << "they reach the second puzzle's board";
}

// Level 21 under its HUD: Remove Screw bought by touches takes a highlighted screw off the board with a tap
// and ends its mode; the second buy in the same puzzle costs the next of the increasing costs.
TEST_F(RunnerGameplayHudTest, ARemoveScrewBoughtByTouchesEndsOnTheTappedScrewAndTheSecondCostsMore) {
    StartAtLevel(21);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    StandInForTheCurrencies();
    coins[CurrencyType::PlayMoneyCoins] = Platform::Decimal(100);
    Record(ZibGameplayEvents::Boosters::Trigger_RemoveScrewEnd);
    auto screen = Showing<GameplayScreen>();
    auto board = Board();
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);

    const std::vector<Platform::Decimal> prices{Platform::Decimal(10), Platform::Decimal(20)};
    Platform::Decimal left(100);
    for (std::size_t buy = 0; buy < prices.size(); ++buy) {
        SCOPED_TRACE(buy + 1);
        ASSERT_TRUE(TapOn(screen->RemoveScrewButton()->gameObject())) << Log().Dump();
        auto popup = Showing<BoosterPurchasePopup>();
        ASSERT_TRUE(popup) << Log().Dump();
        EXPECT_EQ(prices[buy], popup->GetCost());
        ASSERT_TRUE(TapOn(popup->BuyButton()->gameObject()));
        left = left - prices[buy];
        EXPECT_EQ(left, coins[CurrencyType::PlayMoneyCoins]);
        ASSERT_TRUE(RunUntil([this] { return Showing<BoosterPurchasePopup>() == nullptr; }, 120));
        ASSERT_TRUE(Bus().Request<bool>(ZibGameplayEvents::Boosters::Request_IsRemoveScrewOn));

        std::shared_ptr<ZiBPlatform::Gameplay::Screw> target;
        for (const auto& screw : board->ActiveScrews) {
            if (screw->GetHighlight()) {
                target = screw;
                break;
            }
        }
        ASSERT_TRUE(target) << "the screws are highlighted";
        const std::size_t screwsBefore = board->ActiveScrews.size();
        ASSERT_TRUE(TapOnBoard(*camera, target->transform().position()));
        EXPECT_EQ(buy + 1, All(ZibGameplayEvents::Boosters::Trigger_RemoveScrewEnd).size()) << Log().Dump();
        EXPECT_FALSE(Bus().Request<bool>(ZibGameplayEvents::Boosters::Request_IsRemoveScrewOn));
        EXPECT_EQ(screwsBefore - 1, board->ActiveScrews.size());
        EXPECT_FALSE(target->gameObject().activeSelf()) << "the tapped screw is gone";
        for (const auto& screw : board->ActiveScrews) {
            EXPECT_FALSE(screw->GetHighlight());
        }
        App().RunFrames(30);
    }
}

// The first-time user's level runs under the tutorial screen: its first two moves, played by touches, walk
// its steps, and the tutorial's analytics go out in the order the moves make them.
TEST_F(RunnerGameplayHudTest, TheFirstLevelRunsUnderTheTutorialScreenThroughItsStepsWithTheirAnalytics) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    auto screen = Showing<ZiBPlatform::UI::Screens::GameplayScreenFTUE>();
    ASSERT_TRUE(screen) << "level 1 is the first-time user's";
    ASSERT_GE(screen->Steps().size(), 2u);
    EXPECT_TRUE(screen->Steps()[0]->activeSelf());
    EXPECT_EQ(0, screen->CurrentStepIndex());
    Record(CoreEvents::Analytics::Trigger_AnalyticEvent);
    auto board = Board();
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);
    const auto solution = GameplayTests::Solution(1);
    ASSERT_GE(solution.Boards.at(0).Moves.size(), 2u);
    std::vector<GameplayTests::RecordedMove> firstTwo(solution.Boards[0].Moves.begin(),
                                                      solution.Boards[0].Moves.begin() + 2);
    RunnerTests::PlayRecordedMoves(App(), *camera, *board, {firstTwo[0]});
    EXPECT_EQ(2, screen->CurrentStepIndex());
    EXPECT_FALSE(screen->Steps()[0]->activeSelf());
    EXPECT_FALSE(screen->Steps()[1]->activeSelf());
    App().RunFrames(50);
    RunnerTests::PlayRecordedMoves(App(), *camera, *board, {firstTwo[1]});
    EXPECT_EQ(3, screen->CurrentStepIndex());

    std::vector<std::string> tutorial;
    std::vector<std::string> firstTime;
    for (const auto& args : All(CoreEvents::Analytics::Trigger_AnalyticEvent)) {
        auto name = Extensions::GetNextArg<std::string>(args);
        const auto properties =
            args->Length() > 1
                ? Extensions::GetNextArg<VIDazedize::Managers::Analytics::PropertyLogList>(args)
                : VIDazedize::Managers::Analytics::PropertyLogList{};
        args->ReleaseCursor();
        if (name.starts_with("AnalyticsEvent.FTUE.")) {
            tutorial.push_back(name);
            const auto* property = VIDazedize::Managers::Analytics::FindProperty(properties, "FirstTime");
            firstTime.push_back(
                property ? VIDazedize::Managers::Analytics::PropertyValueText(property->PropertyValue)
                         : "missing");
        }
    }
    // The level's first start on this device: every step says so, the screen reading the start counter the
    // level's analytics count with.
    EXPECT_EQ(std::vector<std::string>(firstTime.size(), "True"), firstTime);
    EXPECT_FALSE(Log().Contains(Platform::LogType::Exception, "Trigger request type error")) << Log().Dump();
    const std::vector<std::string> expected{
        "AnalyticsEvent.FTUE.PressScrew",         "AnalyticsEvent.FTUE.FTUEStep1Completed",
        "AnalyticsEvent.FTUE.MoveToHole",         "AnalyticsEvent.FTUE.FTUEStep2Completed",
        "AnalyticsEvent.FTUE.PressScrew",         "AnalyticsEvent.FTUE.MoveToHole",
        "AnalyticsEvent.FTUE.FTUEStep3Completed",
    };
    EXPECT_EQ(expected, tutorial);
}

// The stand-in's remove-ads sequence is "topup-no-ads" for one counted run, then "topup-coins-medium".
TEST_F(RunnerGameplayHudTest,
       TheBoosterPopupOffersTheSequencesProductAndMovesOnOncePerRunInWhichItWasViewed) {
    StartAtLevel(21);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    const auto savedPosition = [this] {
        return Bus()
            .Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
                CoreEvents::PersistentUserData::Request_GetPUDObject)
            ->PSO;
    };
    // Opens the hammer's popup by touch, reads its offer, and closes it by touch.
    struct Shown {
        std::shared_ptr<ZiBPlatform::UI::Popups::PowerupPopupSalesOfferDTO> offer;
        std::string price, discountedPrice;
    };
    const auto offerInThePopup = [this]() -> Shown {
        auto screen = Showing<GameplayScreen>();
        if (!screen || !TapOn(screen->HammerButton()->gameObject())) {
            ADD_FAILURE() << "no hammer button to tap" << Log().Dump();
            return {};
        }
        auto popup = Showing<BoosterPurchasePopup>();
        if (!popup) {
            ADD_FAILURE() << "the booster popup did not open" << Log().Dump();
            return {};
        }
        const auto& offer = popup->SalesOffer();
        Shown shown;
        if (offer->gameObject().activeSelf()) {
            shown = {offer->LocalDto(), offer->_priceText->text(),
                     offer->_discountedPriceParent->activeSelf() ? offer->_discountedPriceText->text() : ""};
        }
        EXPECT_TRUE(TapOn(popup->CloseBtn()->gameObject()));
        EXPECT_TRUE(RunUntil([this] { return Showing<BoosterPurchasePopup>() == nullptr; }, 120));
        return shown;
    };

    // The first run that shows the offer counts as position 0, however often it is shown.
    for (int view = 0; view < 2; ++view) {
        SCOPED_TRACE(view);
        auto [offer, price, discountedPrice] = offerInThePopup();
        ASSERT_TRUE(offer && offer->TopUpOption);
        EXPECT_EQ("topup-no-ads", offer->TopUpOption->Id);
        EXPECT_EQ("$6.99", price);
        EXPECT_EQ("", discountedPrice);
        EXPECT_TRUE(offer->RemoveAdsBundle);
        EXPECT_FALSE(offer->DiscountedTopUpOption) << "the first of a sequence has nothing to compare with";
        EXPECT_EQ(0, savedPosition());
    }

    // The next run moves on to the second product, priced beside the first.
    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    Bus().Trigger(ZiBPlatform::Events::ZiBPlatformEvents::LobbyActions::Trigger_PlayCurrentLevel);
    ASSERT_TRUE(Pump([this] { return Showing<GameplayScreen>() != nullptr && Board() != nullptr; },
                     RunnerTests::kBootDeadlineSeconds))
        << Log().Dump();
    auto [offer, price, discountedPrice] = offerInThePopup();
    ASSERT_TRUE(offer && offer->TopUpOption);
    EXPECT_EQ("topup-coins-medium", offer->TopUpOption->Id);
    EXPECT_EQ("$9.99", price);
    EXPECT_EQ("$6.99", discountedPrice);
    EXPECT_FALSE(offer->RemoveAdsBundle);
    ASSERT_TRUE(offer->DiscountedTopUpOption);
    EXPECT_EQ("topup-no-ads", offer->DiscountedTopUpOption->Id);
    EXPECT_EQ(1, savedPosition());
}
