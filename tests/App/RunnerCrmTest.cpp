// The CRM end to end on the manual clock against the stand-in's fixture list, by touches through the UI hit
// test: the lobby's popups after a lobby entry, the amendment's claim, the sale banner and the offer popup
// it opens, whose purchase reports the payment; a won level's popups before the next level.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/TopUpService/InAppDetailedStoreListener.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/CrmRoutes.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Sdk/DeepLinks.h"
#include "Platform/Sdk/Store.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "RecordedPlay.h"
#include "References.h"
#include "RunnerGameFixture.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/Gameplay/RecordedLevels.h"
#include "Scripts/UIScripts/CRM/BEAmendmentCRM.h"
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"
#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"
#include "Scripts/UIScripts/CRM/GenericShopIAPCRM.h"
#include "Scripts/UIScripts/Popups/DailyMission/DailyMissionsPopup.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"

#include <any>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::CRM::CRMContentDTO;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::Extensions;
using namespace ZiBPlatform::UI::CRM;

class RunnerCrmTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        server.Crm().SetResponse(std::nullopt);
        // The store in test mode, its receipts checked by the stand-in's bank.
        VIDazedize::Payments::InAppDetailedStoreListener::ResetForTests();
        store = std::make_shared<Platform::LocalStore>(folder->File("store/ledger.json"),
                                                       "receipt-key-of-the-test");
        Platform::Store::SetCurrent(store);
        server.Payments().SetReceiptKey(store->ReceiptKey());
    }
    void TearDown() override {
        RunnerGameFixture::TearDown();
        VIDazedize::Payments::InAppDetailedStoreListener::ResetForTests();
        Platform::Store::ResetForTests();
        Platform::DeepLinks::SetCurrent(nullptr);
    }
    // The popups shown, from now on (a start's reset of the bus ends earlier listeners).
    void Listen() {
        Bus().AddEventListener(CoreEvents::CRM::Trigger_CRMPopupShown,
                               EventListener(this, "shown", [this](const Platform::ArgsPtr& args) {
                                   auto item =
                                       Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentDTO>>(args);
                                   shown.push_back(item ? item->Id : std::string());
                               }));
    }

    // The showing CRM popup of that content, once it is in focus.
    template <class T = GenericCRMPopUp>
    std::shared_ptr<T> ShowingPopupOf(const std::string& id) {
        std::shared_ptr<T> found;
        RunUntil(
            [&] {
                for (const auto& popup : App().ActiveScene().FindObjectsOfType<T>()) {
                    if (!Gone(popup) && popup->IsInitialised() && popup->Content() &&
                        popup->Content()->Id == id) {
                        found = popup;
                        return true;
                    }
                }
                return false;
            },
            900);
        return found;
    }
    static bool Gone(const std::shared_ptr<GenericCRMPopUp>& popup) {
        auto object = popup->gameObjectPtr();
        return !object || object->IsDestroyed() || !object->activeInHierarchy();
    }
    bool CloseByTouch(const std::shared_ptr<GenericCRMPopUp>& popup) {
        return popup && RunUntil([&] { return popup->CloseBtn()->IsInteractable(); }, 300) &&
               TapOn(popup->CloseBtn()->gameObject()) && RunUntil([&] { return Gone(popup); }, 600);
    }

    // The daily-missions popup the manager pushes for the ended set once the CRM's popups are through,
    // closed by its button; false when it never came or never went.
    bool CloseTheDailyMissionsPopup() {
        using ZiBPlatform::UI::Popups::DailyMissionsPopup;
        std::shared_ptr<DailyMissionsPopup> popup;
        if (!RunUntilAnswered([&] {
                popup = Showing<DailyMissionsPopup>();
                return popup && popup->IsInitialised() && popup->CloseBtn() &&
                       popup->CloseBtn()->IsInteractable();
            })) {
            return false;
        }
        return TapOn(popup->CloseBtn()->gameObject()) &&
               RunUntil([this] { return Showing<DailyMissionsPopup>() == nullptr; }, 600);
    }

    std::shared_ptr<Platform::LocalStore> store;
    std::vector<std::string> shown;
};

TEST_F(RunnerCrmTest, TheLobbysPopupsComeInPriorityOrderTheAmendmentCreditsOnceAndTheBannerSellsTheOffer) {
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    Listen();
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();

    // The amendment (80) first: its claim goes through the backend and credits 250 coins once.
    auto amendment = ShowingPopupOf<BEAmendmentCRM>("crm-amendment-coins");
    ASSERT_TRUE(amendment) << Log().Dump();
    const auto before = Coins();
    ASSERT_TRUE(TapOn(amendment->_ctaButton->gameObject()));
    ASSERT_TRUE(RunUntilAnswered([&] { return Gone(amendment); })) << Log().Dump();
    EXPECT_EQ(before + Platform::Decimal(250), Coins());
    EXPECT_EQ(1, server.Crm().Consumes());

    // Then the welcome (40) and the news (20), each closed by a touch.
    ASSERT_TRUE(CloseByTouch(ShowingPopupOf("crm-lobby-welcome"))) << Log().Dump();
    ASSERT_TRUE(CloseByTouch(ShowingPopupOf("crm-lobby-news"))) << Log().Dump();
    EXPECT_EQ((std::vector<std::string>{"crm-amendment-coins", "crm-lobby-welcome", "crm-lobby-news"}),
              shown);
    EXPECT_EQ(before + Platform::Decimal(250), Coins()) << "credited once";
    // The ended daily-mission set's prize waits after them; the player closes it.
    ASSERT_TRUE(CloseTheDailyMissionsPopup()) << Log().Dump();

    // The sale banner from the state its filters chose for a player below level 5, counting down.
    auto container = App().ActiveScene().FindObjectOfType<CrmMedallionContainer>();
    ASSERT_TRUE(container);
    std::shared_ptr<CRMBannerBase> banner;
    ASSERT_TRUE(RunUntilAnswered([&] { return (banner = container->BannerFor("CoinSale")) != nullptr; }));
    EXPECT_EQ("Early", banner->Content()->Content->CRMState);
    EXPECT_EQ("CRMSalesBannerEarly", banner->Content()->Content->PrefabAddress);
    EXPECT_FALSE(banner->_timerText->text().empty());
    EXPECT_FALSE(banner->IsDealEndedSet());

    // Its touch opens the "RemoveAdsContent" offer with the store's prices; buying one reports the payment
    // and fetches the list again.
    const int listFetches = server.RequestCount(Platform::Backend::CrmRoutes::CrmContent);
    ASSERT_TRUE(TapOn(banner->gameObject()));
    auto offer = ShowingPopupOf<GenericShopIAPCRM>("crm-remove-ads");
    ASSERT_TRUE(offer) << Log().Dump();
    ASSERT_EQ(2u, offer->Options().size());
    EXPECT_EQ("topup-no-ads", offer->Options()[0]->Id);
    EXPECT_EQ("topup-coins-large", offer->Options()[1]->Id);
    for (const auto& group : offer->_iapGroups) {
        EXPECT_FALSE(group.PriceText->text().empty());
    }
    ASSERT_TRUE(TapOn(offer->_iapGroups[1].BuyButton->gameObject()));
    ASSERT_TRUE(RunUntilAnswered([&] { return server.Crm().PaymentReports() == 1; })) << Log().Dump();
    ASSERT_TRUE(RunUntil(
        [&] { return server.RequestCount(Platform::Backend::CrmRoutes::CrmContent) > listFetches; }, 1800))
        << Log().Dump();
}

TEST_F(RunnerCrmTest, AWonLevelsPopupsComeHighestPriorityFirstAndTheNextLevelStartsAfterTheyClose) {
    ZiBPlatform::Gameplay::BoardArt::RegisterAll();
    std::vector<int> started;
    Bus().AddEventListener(CoreEvents::Gameplay::Trigger_PuzzleStarted,
                           EventListener(this, "started", [&started](const Platform::ArgsPtr& args) {
                               started.push_back((*args)[1].As<int>());
                               Extensions::Dispose(args);
                           }));
    KeepThePlayerOutOfTheWeeklyLeague();
    BootIntoTheLevel();
    Listen();
    auto board = Board();
    ASSERT_TRUE(board);
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);
    const auto solution = GameplayTests::Solution(1);
    RunnerTests::PlayRecordedMoves(App(), *camera, *board, solution.Boards[0].Moves);
    ASSERT_TRUE(FinishTheLevelCompletePopup()) << Log().Dump();

    auto offer = ShowingPopupOf("crm-level-complete-offer");
    ASSERT_TRUE(offer) << Log().Dump();
    EXPECT_EQ((std::vector<std::string>{"crm-level-complete-offer"}), shown) << "one at a time";
    const auto startedBefore = started.size();
    ASSERT_TRUE(CloseByTouch(offer));
    auto tips = ShowingPopupOf("crm-level-complete-tips");
    ASSERT_TRUE(tips) << Log().Dump();
    EXPECT_EQ(startedBefore, started.size()) << "the next level waits for the popups";
    ASSERT_TRUE(CloseByTouch(tips));
    ASSERT_TRUE(CloseTheDailyMissionsPopup()) << Log().Dump();
    ASSERT_TRUE(RunUntil([&] { return started.size() > startedBefore; }, 1800)) << Log().Dump();
    EXPECT_EQ(2, started.back());
    EXPECT_EQ((std::vector<std::string>{"crm-level-complete-offer", "crm-level-complete-tips"}), shown);
    ZiBPlatform::Gameplay::BoardArt::UnregisterAll();
}

// A push link with a grant the backend issued, opened with the lobby on top: the amendment popup, whose
// claim credits the grant once; the same link again credits nothing.
TEST_F(RunnerCrmTest, APushLinksGrantOpenedOnTheLobbyCreditsOnce) {
    server.Crm().SetResponse(std::string("[]"));
    auto links = std::make_shared<Platform::LocalDeepLinks>();
    Platform::DeepLinks::SetCurrent(links);
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
    const auto user = Bus().Request<std::string>(CoreEvents::Authentication::Request_LoggedUserID);
    ASSERT_FALSE(user.empty());
    server.Crm().IssueGrant(user, "grant-9", static_cast<int>(CurrencyType::PlayMoneyCoins), "250");
    const std::string link =
        "zib://osdl?action=AddCurrency&amount=250&currencyType=PlayMoneyCoins&grantId=grant-9";
    const auto before = Coins();
    links->OpenLink(link);
    // The popup and its claim follow the stand-in's answers: waited for in real time.
    std::shared_ptr<BEAmendmentCRM> popup;
    ASSERT_TRUE(RunUntilAnswered([&] {
        for (const auto& found : App().ActiveScene().FindObjectsOfType<BEAmendmentCRM>()) {
            if (!Gone(found) && found->IsInitialised()) {
                popup = found;
                return true;
            }
        }
        return false;
    })) << Log().Dump();
    ASSERT_TRUE(TapOn(popup->_ctaButton->gameObject()));
    ASSERT_TRUE(RunUntilAnswered([&] { return Gone(popup); })) << Log().Dump();
    EXPECT_EQ(before + Platform::Decimal(250), Coins());

    links->OpenLink(link);
    App().AdvanceSeconds(2.0);
    for (const auto& again : App().ActiveScene().FindObjectsOfType<BEAmendmentCRM>()) {
        if (!Gone(again) && again->IsInitialised()) {
            ASSERT_TRUE(TapOn(again->_ctaButton->gameObject()));
            ASSERT_TRUE(RunUntilAnswered([&] { return Gone(again); }));
        }
    }
    App().AdvanceSeconds(1.0);
    EXPECT_EQ(before + Platform::Decimal(250), Coins()) << "a reused grant credits nothing";
}

// The fixture's sale banner and its offer alone, the banner's deal ending an hour from now.
TEST_F(RunnerCrmTest, TheLobbysSaleBannerCountsDownEndsItsDealAndGoesAtItsRemoveTime) {
    const auto fixture = Platform::JsonValue::Parse(
        Platform::PackagedAssets::ReadAllText(Platform::Backend::CrmRoutes::FixturePath));
    const auto end = Platform::DateTime::UtcNow().AddHours(1);
    auto list = Platform::JsonValue::MakeArray();
    for (std::size_t i = 0; i < fixture.Size(); ++i) {
        auto item = fixture[i];
        const auto& id = item.FindExact("Id")->AsString();
        if (id == "crm-sale-banner") {
            item.Set("EndDate", Platform::JsonAdapter<Platform::DateTime>::Write(end));
        }
        if (id == "crm-sale-banner" || id == "crm-remove-ads") {
            list.Add(std::move(item));
        }
    }
    server.Crm().SetResponse(list.Dump());
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
    // An hour before the deal's end, held still so the countdown reads the same on every run.
    auto clock = std::make_shared<Platform::FixedClockSource>(end.AddHours(-1));
    Platform::ClockSource::SetCurrent(clock);
    auto container = App().ActiveScene().FindObjectOfType<CrmMedallionContainer>();
    ASSERT_TRUE(container);
    std::shared_ptr<CRMBannerBase> banner;
    ASSERT_TRUE(RunUntilAnswered([&] { return (banner = container->BannerFor("CoinSale")) != nullptr; }));
    ASSERT_TRUE(RunUntil([&] {
        auto lobby = Showing<ZiBPlatform::UI::Screens::LobbyScreen>();
        return lobby && lobby->_contentCanvasGroup->alpha() >= 1.0f;
    }));
    RunFrames(120);
    const auto counting = banner->_timerText->text();
    EXPECT_NE(std::string::npos, counting.find(">01<")) << counting;
    EXPECT_EQ("Coin sale",
              banner->GetElement("Title")->Element.lock()->GetComponent<Platform::UI::Text>()->text());
    Platform::SceneDrawer drawer;
    RunnerTests::ExpectMatchesReference(
        drawer.Draw(App().ActiveScene(), RunnerTests::kPictureWidth, RunnerTests::kPictureHeight),
        "LobbySaleBanner");

    clock->SetUtcNow(end);
    ASSERT_TRUE(RunUntil([&] { return banner->IsDealEndedSet(); }, 40));
    EXPECT_EQ("Deal Ended!", banner->_timerText->text());
    EXPECT_FALSE(TapOn(banner->gameObject(), 30)) << "an ended deal takes no touches";
    RunFrames(30);
    EXPECT_TRUE(App().ActiveScene().FindObjectsOfType<GenericShopIAPCRM>().empty());

    clock->SetUtcNow(end.AddSeconds(4.5));
    App().AdvanceSeconds(0.6);
    EXPECT_TRUE(container->BannerFor("CoinSale")) << "kept until its remove time";
    clock->SetUtcNow(end.AddSeconds(5));
    App().AdvanceSeconds(0.5);
    RunFrames(1);
    EXPECT_FALSE(container->BannerFor("CoinSale"));
    Platform::ClockSource::Reset();
}

} // namespace
