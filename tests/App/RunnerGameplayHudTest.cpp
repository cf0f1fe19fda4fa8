// Level 1 of the runner's game played under its HUD by simulated touches only, through the UI hit test: the
// Hammer button opens the booster purchase popup at the backend's first price, too few coins open the shop
// over the popup, which stays, buying then takes the coins its balance shows and starts the hammer with the
// popup's correlation id, and the pause popup's retry restarts the puzzle. The coin balance is answered by a
// small stand-in of the test's own until the currencies manager is registered with the engine.
#include "App/RunnerGame.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIInput.h"
#include "RunnerGameFixture.h"
#include "RunnerStart.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopupDTO.h"
#include "Scripts/UIScripts/Popups/GameplayPausePopup.h"
#include "Scripts/UIScripts/Popups/ShopPopupDto.h"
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
using ZiBPlatform::UI::Popups::GameplayPausePopup;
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

    // The screen point at the centre of the object's rectangle as the main camera shows it.
    static Platform::Vector2 ScreenCentre(const Platform::SceneObject& object) {
        Platform::UI::Canvas::ForceUpdateCanvases();
        auto corners = Platform::UI::RectTransform::Of(object)->GetWorldCorners();
        const Platform::Vector3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                                       corners[0].z};
        auto camera = Platform::Camera::main();
        const auto screen = camera ? camera->WorldToScreenPoint(centre) : centre;
        return {screen.x, screen.y};
    }
    // A finger's tap on the object once it is the top-most thing there (a popup may still be coming in);
    // the object that took the press, or none when it never came on top.
    std::shared_ptr<Platform::SceneObject> TapOn(const Platform::SceneObject& object) {
        const bool reached = RunUntil(
            [&object] {
                auto hits = Platform::UI::UIInput::RaycastAll(ScreenCentre(object));
                return !hits.empty() && hits.front().gameObject &&
                       (hits.front().gameObject.get() == &object ||
                        hits.front().gameObject->transform().IsChildOf(object.transform()));
            },
            120);
        if (!reached) {
            return nullptr;
        }
        auto hit = Platform::UI::UIInput::Tap(ScreenCentre(object));
        App().RunFrames(2);
        return hit;
    }

    template <class T>
    std::shared_ptr<T> Showing() {
        auto found = App().ActiveScene().FindObjectOfType<T>();
        return found && found->gameObject().activeInHierarchy() ? found : nullptr;
    }

    std::map<CurrencyType, Platform::Decimal> coins;
    std::vector<std::pair<std::string, Platform::ArgsPtr>> fired;
};

} // namespace

TEST_F(RunnerGameplayHudTest, TheHammerIsBoughtFromTheBackendsPriceAndThePauseRetriesThePuzzle) {
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    ASSERT_TRUE(Pump(
        [this] {
            return Showing<GameplayScreen>() != nullptr &&
                   App().ActiveScene().FindObjectOfType<ZiBPlatform::Gameplay::Gameboard>() != nullptr;
        },
        RunnerTests::kBootDeadlineSeconds))
        << Log().Dump();
    auto board = App().ActiveScene().FindObjectOfType<ZiBPlatform::Gameplay::Gameboard>();
    ASSERT_TRUE(board);
    ASSERT_TRUE(RunUntil([&] { return board->IsReady(); }));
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
