// The meta game's screens and popups as a player meets them: what the shop's slots sell and what an exchange
// gives, the daily-missions popup the lobby's banner opens, the CRM's popups over several starts, the daily
// reward's tiles, the tournament ladder and the league count's "Continue", each checked on the running game
// and, where the look is the point, against a reference picture.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/DailyMissionRoutes.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Rect.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "References.h"
#include "RunnerGameFixture.h"
#include "Scripts/UIScripts/CRM/BEAmendmentCRM.h"
#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Leagues/Joining/LeagueJoiningPopup.h"
#include "Scripts/UIScripts/Leagues/NotJoined/LeagueNotJoinedPopup.h"
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginPopup.h"
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginRewardSlot.h"
#include "Scripts/UIScripts/Popups/DailyMission/DailyMissionsPopup.h"
#include "Scripts/UIScripts/Popups/PaymentPopups.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreen.h"
#include "Scripts/UIScripts/Shop/ShopSlots.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::CRM::CRMContentDTO;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::Extensions;

class RunnerScreensTest : public RunnerTests::RunnerGameFixture {
protected:
    Platform::Decimal Balance(CurrencyType currency) {
        return Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency);
    }

    // The CRM popups shown from now on, by item id.
    void ListenForCrmPopups() {
        Bus().AddEventListener(CoreEvents::CRM::Trigger_CRMPopupShown,
                               EventListener(this, "crm-shown", [this](const Platform::ArgsPtr& args) {
                                   auto item =
                                       Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentDTO>>(args);
                                   crmShown.push_back(item ? item->Id : std::string());
                               }));
    }

    // The CRM popup of that item once it takes touches; null when it never came.
    std::shared_ptr<ZiBPlatform::UI::CRM::GenericCRMPopUp> CrmPopup(const std::string& id) {
        std::shared_ptr<ZiBPlatform::UI::CRM::GenericCRMPopUp> found;
        RunUntilAnswered([&] {
            for (const auto& popup :
                 App().ActiveScene().FindObjectsOfType<ZiBPlatform::UI::CRM::GenericCRMPopUp>()) {
                if (popup->gameObject().activeInHierarchy() && popup->IsInitialised() && popup->Content() &&
                    popup->Content()->Id == id && popup->CloseBtn() && popup->CloseBtn()->IsInteractable()) {
                    found = popup;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    bool CloseByTouch(const std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBase>& popup) {
        return popup && TapOn(popup->CloseBtn()->gameObject()) &&
               RunUntil([&] { return popup->IsDestroyed() || !popup->gameObject().activeInHierarchy(); },
                        600);
    }

    static std::string TextOf(const Platform::SceneObject& root, const std::string& path) {
        auto* found = root.transform().Find(path);
        auto text = found ? found->gameObject().GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }

    // Whether a line with that text was logged, of whatever kind.
    bool Logged(const std::string& text) {
        for (auto type : {Platform::LogType::Info, Platform::LogType::Warning, Platform::LogType::Error,
                          Platform::LogType::Exception}) {
            if (Log().Contains(type, text)) {
                return true;
            }
        }
        return false;
    }

    void ExpectNoMissingPictures() { EXPECT_FALSE(Logged("Asset doesn't exist")) << Log().Dump(); }

    std::vector<std::string> crmShown;
};

// Every slot of the lobby's shop says what it sells in the player's words, with the icon of each currency it
// grants; the silver-ticket exchange takes its 300 coins and flies the three tickets to their balance.
TEST_F(RunnerScreensTest, TheShopsSlotsShowWhatTheySellAndAnExchangeFliesWhatItGaveToItsBalance) {
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
    Bus().Trigger(CoreEvents::Payments::Trigger_OpenShopScreen, CurrencyType::None);
    std::shared_ptr<ZiBPlatform::UI::Screens::ShopScreen> shop;
    ASSERT_TRUE(
        RunUntil([&] { return (shop = Showing<ZiBPlatform::UI::Screens::ShopScreen>()) != nullptr; }, 600));
    ASSERT_TRUE(RunUntil([&] { return !shop->ShopItems().empty(); }, 120));
    RunFrames(30);

    std::shared_ptr<ZiBPlatform::UI::Shop::ShopExchangeItem> exchange;
    for (const auto& slot : shop->ShopItems()) {
        const auto& option = slot->TopUpOption();
        ASSERT_TRUE(option);
        SCOPED_TRACE(option->Id);
        // The offer's display name, never its internal one.
        ASSERT_TRUE(slot->_title);
        const auto title = slot->_title->text();
        EXPECT_FALSE(title.empty());
        EXPECT_EQ(std::string::npos, title.find("Topup-"));
        EXPECT_EQ(std::string::npos, title.find("Exchange-"));
        // Every amount it shows sits beside its currency's icon.
        for (const auto& text : slot->gameObject().GetComponentsInChildren<Platform::UI::Text>()) {
            if (text->gameObject().name() != "Amount") {
                continue;
            }
            auto* icon = text->transform().parent()->Find("Icon");
            ASSERT_TRUE(icon) << text->text();
            EXPECT_FALSE(icon->gameObject().GetComponent<Platform::UI::Image>()->sprite().empty());
            EXPECT_NE("x0", text->text());
        }
        if (auto found = std::dynamic_pointer_cast<ZiBPlatform::UI::Shop::ShopExchangeItem>(slot)) {
            exchange = found;
        }
    }
    Platform::SceneDrawer drawer;
    RunnerTests::ExpectMatchesReference(
        drawer.Draw(App().ActiveScene(), RunnerTests::kPictureWidth, RunnerTests::kPictureHeight),
        "ShopScreen");

    ASSERT_TRUE(exchange) << "the shop sells the silver-ticket exchange";
    const auto coins = Balance(CurrencyType::PlayMoneyCoins);
    const auto tickets = Balance(CurrencyType::TicketsMinor);
    ASSERT_GE(coins, Platform::Decimal(300));
    shop->_scrollRect->SetVerticalNormalizedPosition(0.0f);
    RunFrames(5);
    ASSERT_TRUE(TapOn(exchange->_buyButton->gameObject()));
    EXPECT_EQ(coins - Platform::Decimal(300), Balance(CurrencyType::PlayMoneyCoins));
    EXPECT_EQ(tickets + Platform::Decimal(3), Balance(CurrencyType::TicketsMinor));
    EXPECT_FALSE(Logged("No Attractors")) << Log().Dump();
    EXPECT_FALSE(exchange->_buyButton->IsInteractable()) << "held while the tickets fly";
    ASSERT_TRUE(RunUntil([&] { return exchange->_buyButton->IsInteractable(); }, 600))
        << "the fly-up lands and gives the button back";
    ExpectNoMissingPictures();
}

// A purchase's confirmation names the offer and each currency it gave, by the names the player reads.
TEST(PurchaseConfirmationTest, NamesEachCurrencyItGaveWithItsIcon) {
    VIDazedize::Payments::TopUpOption option;
    option.Bonuses =
        std::vector<VIDazedize::Payments::TopUpBonus>{{Platform::Decimal(1000), CurrencyType::PlayMoneyCoins},
                                                      {Platform::Decimal(2), CurrencyType::TicketsMinor}};
    const auto text = VIDazedize::UI::Managers::Popups::IAPSuccessPopup::BonusText(option);
    EXPECT_EQ("+1000 <sprite=\"currencySprites\" index=0> Golden Screws\n"
              "+2 <sprite=\"currencySprites\" index=1> Silver Tickets",
              text);
}

// The lobby's daily-missions banner and the day's first lobby entry open the daily-missions popup its set's
// announcement names: the ended set's prize first, then, from the banner, the running set's reached mission.
TEST_F(RunnerScreensTest, TheDailyMissionsPopupOpensForTheEndedSetAndFromTheBannerAndPaysEachPrizeOnce) {
    ServeCrmItems({"crm-daily-mission-banner", "crm-daily-missions-popup"});
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
    using ZiBPlatform::UI::Popups::DailyMissionsPopup;
    std::shared_ptr<DailyMissionsPopup> popup;
    ASSERT_TRUE(RunUntilAnswered([&] {
        popup = Showing<DailyMissionsPopup>();
        return popup && popup->IsInitialised() && popup->Set();
    })) << Log().Dump();
    EXPECT_EQ("dm-normal-0", popup->Set()->Id.value_or(""));
    EXPECT_EQ("Ended: collect your prizes", popup->TimeLeftText()->text());
    Platform::SceneDrawer drawer;
    RunnerTests::ExpectMatchesReference(
        drawer.Draw(App().ActiveScene(), RunnerTests::kPictureWidth, RunnerTests::kPictureHeight),
        "DailyMissionsPopup");
    const auto coins = Balance(CurrencyType::PlayMoneyCoins);
    ASSERT_TRUE(TapOn(popup->CollectButton()->gameObject()));
    EXPECT_EQ(coins + Platform::Decimal(150), Balance(CurrencyType::PlayMoneyCoins));
    ASSERT_TRUE(RunUntilAnswered([&] { return server.DailyMissions().PaidClaims(UserId()) == 1; }));
    ASSERT_TRUE(RunUntil([&] { return popup->ContinueButton()->gameObject().activeInHierarchy(); }, 120));
    ASSERT_TRUE(TapOn(popup->ContinueButton()->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Showing<DailyMissionsPopup>() == nullptr; }, 600));

    // The banner opens it for the running set, whose second mission is reached.
    ASSERT_NO_FATAL_FAILURE(TapTheDailyMissionBanner());
    ASSERT_TRUE(RunUntilAnswered([&] {
        popup = Showing<DailyMissionsPopup>();
        return popup && popup->IsInitialised() && popup->Set();
    })) << Log().Dump();
    EXPECT_EQ("dm-normal-1", popup->Set()->Id.value_or(""));
    EXPECT_EQ("2/5 missions done", popup->ProgressText()->text());
    const auto before = Balance(CurrencyType::PlayMoneyCoins);
    ASSERT_TRUE(TapOn(popup->CollectButton()->gameObject()));
    EXPECT_EQ(before + Platform::Decimal(40), Balance(CurrencyType::PlayMoneyCoins));
    ASSERT_TRUE(RunUntilAnswered([&] { return server.DailyMissions().PaidClaims(UserId()) == 2; }));
    EXPECT_FALSE(Logged("Popup name not found")) << Log().Dump();
    EXPECT_FALSE(Logged("The current mission is null")) << Log().Dump();
    ExpectNoMissingPictures();
}

// The lobby's CRM popups carry their texts and end a few days ahead; one press of a popup's button opens one
// shop; over later starts on the same day the one-a-day welcome, the one-time news and the consumed gift
// stay away, and no display goes uncounted.
TEST_F(RunnerScreensTest, TheLobbysCrmPopupsKeepTheirCapsAcrossStartsAndOnePressOpensOneShop) {
    server.Crm().SetResponse(std::nullopt);
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    ListenForCrmPopups();
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
    auto gift = CrmPopup("crm-amendment-coins");
    ASSERT_TRUE(gift) << Log().Dump();
    auto amendment = std::dynamic_pointer_cast<ZiBPlatform::UI::CRM::BEAmendmentCRM>(gift);
    ASSERT_TRUE(amendment);
    ASSERT_TRUE(TapOn(amendment->_ctaButton->gameObject()));
    ASSERT_TRUE(RunUntilAnswered([&] {
        return gift->IsDestroyed() || !gift->gameObject().activeInHierarchy();
    })) << Log().Dump();

    auto welcome = CrmPopup("crm-lobby-welcome");
    ASSERT_TRUE(welcome) << Log().Dump();
    const auto& content = *welcome->Content();
    EXPECT_NE("", TextOf(welcome->gameObject(), "Panel/Content/Body"));
    const auto now = Platform::DateTime::UtcNow();
    EXPECT_GT(content.DisplayEndDate(), now.AddHours(24));
    EXPECT_LT(content.DisplayEndDate(), now.AddHours(24 * 7));
    ASSERT_TRUE(TapOn(welcome->gameObject().transform().Find("Panel/Content/CTAButton")->gameObject()));
    RunFrames(60);
    int shops = 0;
    for (const auto& screen : App().ActiveScene().FindObjectsOfType<ZiBPlatform::UI::Screens::ShopScreen>()) {
        shops += screen->gameObject().activeInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(1, shops) << "one press, one shop";

    // Two more starts the same day: nothing of the three comes again.
    std::vector<std::string> finished;
    for (int start = 0; start < 2; ++start) {
        Restart();
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        ListenForCrmPopups();
        finished.clear();
        Record(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, finished);
        ASSERT_TRUE(RunUntilAnswered([&] {
            return std::find(finished.begin(), finished.end(), "lobbyFocusGain") != finished.end();
        })) << Log().Dump();
        RunFrames(60);
    }
    const auto count = [this](const std::string& id) {
        return std::count(crmShown.begin(), crmShown.end(), id);
    };
    EXPECT_EQ(1, count("crm-amendment-coins"));
    EXPECT_EQ(1, count("crm-lobby-welcome"));
    EXPECT_LE(count("crm-lobby-news"), 1);
    EXPECT_FALSE(Logged("cannot track crm")) << Log().Dump();
}

// The day's reward tiles: an empty row shows nothing, a claimed day its tick, and the claim button dims once
// the day is claimed.
TEST_F(RunnerScreensTest, TheDailyRewardsClaimedDayCarriesATickAndItsClaimDims) {
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    using ZiBPlatform::UI::Popups::DailyLoginPopup;
    std::shared_ptr<DailyLoginPopup> popup;
    ASSERT_TRUE(RunUntil([&] { return (popup = Showing<DailyLoginPopup>()) != nullptr; }, 600));
    RunFrames(30);
    for (const auto& slot : popup->Slots()) {
        for (const auto& text : slot->gameObject().GetComponentsInChildren<Platform::UI::Text>()) {
            EXPECT_NE("x0", text->text()) << "a row the day does not pay is empty";
        }
    }
    ASSERT_TRUE(TapOn(popup->ClaimButton()->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !popup->ClaimButton()->IsInteractable(); }, 600));
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto* claimed =
                popup->Slots().front()->gameObject().transform().Find("ClaimedContainer/Tick");
            return claimed && claimed->gameObject().activeInHierarchy();
        },
        600))
        << "the claimed day carries its tick";
    const auto plate = popup->ClaimButton()->gameObject().GetComponent<Platform::UI::Image>();
    EXPECT_LT(plate->drawColor().a, 1.0f) << "the claimed day's button is dimmed";
    // Once the day's coins have landed.
    RunFrames(300);
    Platform::SceneDrawer drawer;
    RunnerTests::ExpectMatchesReference(
        drawer.Draw(App().ActiveScene(), RunnerTests::kPictureWidth, RunnerTests::kPictureHeight),
        "DailyLoginClaimed");
}

} // namespace

namespace {

// Where a child placed from its parent's centre sits in the parent: its centre and size, or none for one
// anchored otherwise.
std::optional<Platform::Rect> CentredBox(const Platform::Transform& child) {
    auto rect = child.gameObject().GetComponent<Platform::UI::RectTransform>();
    if (!rect || rect->anchorMin() != Platform::Vector2(0.5f, 0.5f) ||
        rect->anchorMax() != Platform::Vector2(0.5f, 0.5f)) {
        return std::nullopt;
    }
    const auto at = rect->anchoredPosition();
    const auto size = rect->sizeDelta();
    return Platform::Rect(at.x - size.x / 2, at.y - size.y / 2, size.x, size.y);
}

// Every close button of the tree with a title beside it under the same parent.
void CollectTitlesBesideCloseButtons(
    const Platform::Transform& node,
    std::vector<std::pair<const Platform::Transform*, const Platform::Transform*>>& into) {
    const Platform::Transform* close = nullptr;
    const Platform::Transform* title = nullptr;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const auto* child = node.GetChild(i);
        if (child->gameObject().name() == "CloseBtn") {
            close = child;
        } else if (child->gameObject().name() == "Title") {
            title = child;
        }
        CollectTitlesBesideCloseButtons(*child, into);
    }
    if (close && title) {
        into.emplace_back(title, close);
    }
}

} // namespace

// In every popup's template a title stays clear of the close button in its panel's corner, however long it
// is ("Do you like the game?", "New themes are here").
TEST_F(RunnerScreensTest, EveryPopupsTitleStaysClearOfItsCloseButton) {
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    int checked = 0;
    for (const auto& key : Platform::Templates::Keys()) {
        if (key.find("Popup") == std::string::npos && key.find("PopUp") == std::string::npos) {
            continue;
        }
        SCOPED_TRACE(key);
        auto root = Platform::Templates::Instantiate(key, nullptr);
        ASSERT_TRUE(root);
        std::vector<std::pair<const Platform::Transform*, const Platform::Transform*>> pairs;
        CollectTitlesBesideCloseButtons(root->transform(), pairs);
        for (const auto& [title, close] : pairs) {
            const auto titleBox = CentredBox(*title);
            const auto closeBox = CentredBox(*close);
            if (!titleBox || !closeBox) {
                continue;
            }
            ++checked;
            EXPECT_FALSE(titleBox->Overlaps(*closeBox)) << "the title runs under the close button";
        }
        Platform::Destroy(root);
    }
    EXPECT_GT(checked, 10);
    RunFrames(2);
}
