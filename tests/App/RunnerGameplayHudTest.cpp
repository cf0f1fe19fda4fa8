// Level 1 of the runner's game played under its HUD by simulated touches only, through the UI hit test: the
// Hammer button opens the booster purchase popup at the backend's first price, too few coins open the shop
// over the popup, which stays, buying then takes the coins its balance shows and starts the hammer with the
// popup's correlation id, and the pause popup's retry restarts the puzzle. When the time runs out, bought
// time is animated before it is added, at a dearer price the second time, and retry restarts the level. A
// two-puzzle level solved by touches opens the difficulty popup before its second puzzle. The coin balance is
// answered by a small stand-in of the test's own until the currencies manager is registered with the engine.
#include "App/RunnerGame.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Input/Touchscreen.h"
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
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopupDTO.h"
#include "Scripts/UIScripts/Popups/DifficultyIncrease/DifficultyIncreasedPopup.h"
#include "Scripts/UIScripts/Popups/GameplayPausePopup.h"
#include "Scripts/UIScripts/Popups/ShopPopupDto.h"
#include "Scripts/UIScripts/Popups/TimeOverPopup.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"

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
    void SetUp() override {
        RunnerGameFixture::SetUp();
        Platform::Touchscreen::Reset();
    }
    void TearDown() override {
        Platform::Touchscreen::Reset();
        RunnerGameFixture::TearDown();
    }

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

    // The saved record of a player who has reached that level.
    static void StartAtLevel(int level) {
        Platform::Files::WriteAllText(
            Platform::Files::Combine(Platform::Files::persistentDataPath(), "SessionDataV3.json"),
            R"({"CurrentLevel":")" + std::to_string(level) + R"("})");
    }
    // The game started and its current level's first board ready under the gameplay screen.
    void BootIntoTheLevel() {
        game->LoadMainScene(App());
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        ASSERT_TRUE(Pump([this] { return Showing<GameplayScreen>() != nullptr && Board() != nullptr; },
                         RunnerTests::kBootDeadlineSeconds))
            << Log().Dump();
        auto board = Board();
        ASSERT_TRUE(RunUntil([&] { return board->IsReady(); }));
    }
    std::shared_ptr<ZiBPlatform::Gameplay::Gameboard> Board() {
        return App().ActiveScene().FindObjectOfType<ZiBPlatform::Gameplay::Gameboard>();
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
    EXPECT_TRUE(Showing<BoosterPurchasePopup>()) << "the booster popup stays under the shop";
    EXPECT_TRUE(All(ZibGameplayEvents::Boosters::Trigger_HammerStart).empty());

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

// Level 21's first board solved by touches with time left: the difficulty popup opens before the second.
TEST_F(RunnerGameplayHudTest, WithTimeLeftATwoPuzzleLevelOpensTheDifficultyPopupBeforeItsSecondPuzzle) {
    StartAtLevel(21);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    Record(CoreEvents::UI::Trigger_PushPopup);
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
}
