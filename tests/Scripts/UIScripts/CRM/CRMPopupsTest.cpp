/*
 * Drives the CRM popups through a live popups manager and checks what they show, which events they
 * send and when they close. Helper builders make the server content, and the fixture stands in for
 * the rest of the game on the event bus: its listeners record what popups send, and its request
 * handlers answer from fixture fields. A test shows a popup, presses a button, runs frames, then
 * compares the recordings. Amendment tests have an extra step, because the consume request is
 * answered with a pending task that stays open until the test resolves it, so the state before and
 * after the backend's reply can be checked separately.
 */
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/CRM/CRMRequestDTOs.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Managers/UI/PopupTestFamily.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CRM/BEAmendmentCRM.h"
#include "Scripts/UIScripts/CRM/CRMTemplates.h"
#include "Scripts/UIScripts/CRM/DynamicCRMContent.h"
#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"
#include "Scripts/UIScripts/CRM/GenericShopIAPCRM.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/CommonPopupTemplates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace PopupTests;
using namespace VIDazedize::Managers::CRM;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::UI::Managers::Popups::ModalPopupDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::CRM::BEAmendmentCRM;
using ZiBPlatform::UI::CRM::CRMTemplates;
using ZiBPlatform::UI::CRM::DynamicCRMContent;
using ZiBPlatform::UI::CRM::GenericCRMPopUp;
using ZiBPlatform::UI::CRM::GenericCRMPopUpLegacy;
using ZiBPlatform::UI::CRM::GenericShopIAPCRM;

namespace {

using OptionList = std::vector<std::shared_ptr<TopUpOption>>;

// The id is used three times, as item id, content id and tail of the title, so one short string
// can be followed from the event to the screen: "welcome" is reported as "welcome" and displayed
// as "Hello welcome".
std::shared_ptr<CRMContentDTO> Announcement(const std::string& id, const std::string& prefab) {
    auto item = std::make_shared<CRMContentDTO>();
    item->Id = id;
    item->Type = CrmType::Announcement;
    // The window from January to June 2026 surrounds the fixture's fixed clock of 1 March 2026, so
    // the content is current unless a test moves its end date.
    item->StartDate = Platform::DateTime(2026, 1, 1, 0, 0, 0);
    item->EndDate = Platform::DateTime(2026, 6, 1, 0, 0, 0);
    item->Content = std::make_shared<CrmContent>();
    item->Content->ContentID = id;
    item->Content->PrefabAddress = prefab;
    item->Content->AnnouncementCrmContent = std::make_shared<AnnouncementCrmContent>();
    item->Content->AnnouncementCrmContent->SetTexts(
        std::vector<VIDazedize::UI::UIElementData>{{"Title", "Hello " + id}});
    return item;
}

// Builds on an announcement whose id is always "amendment". The event id and its comma-separated
// arguments travel on the button, and buttonName lets a test vary how that button is labelled or
// leave the popup without a recognised one.
std::shared_ptr<CRMContentDTO> Amendment(const std::string& eventId, const std::string& args,
                                         const std::string& buttonName = "CTAButton") {
    auto item = Announcement("amendment", BEAmendmentCRM::TemplateKey);
    item->BroadcastId = "grant-1";
    // The first button is a decoy with a valid grant of its own. A popup that took the first
    // button instead of looking for the call to action would credit 999 rather than the 250 that
    // the tests expect.
    item->Content->AnnouncementCrmContent->SetButtons(std::vector<VIDazedize::UI::UIButtonData>{
        {"Other", "AddCurrency", "3,999", false}, {buttonName, eventId, args, false}});
    return item;
}

// The CRM templates over a live popups manager in the lobby; the store, balances and the consume answer
// are the test's.
class CRMPopupsTest : public PopupFixture {
protected:
    // The fixed clock, the lobby context and the templates are in place before the manager is
    // made, so nothing it creates can start from the real time or an unregistered template. The
    // listeners come after that, but before any test pushes a popup.
    void SetUp() override {
        PopupFixture::SetUp();
        Platform::ClockSource::SetCurrent(clock);
        context = GameSceneContext::Lobby;
        CRMTemplates::RegisterAll();
        ZiBPlatform::UI::Popups::CommonPopupTemplates::RegisterAll();
        MakeManager();
        RunFrames(1);
        // Registers with the fixture as owner and the key's own text as handler name, so handlers
        // for different keys get different names.
        const auto listen = [this](VIDazedize::Managers::EventKey key,
                                   std::function<void(const Platform::ArgsPtr&)> f) {
            Bus().AddEventListener(key, EventListener(this, std::string(key.Text()), std::move(f)));
        };
        // Counterpart of the listener helper for requests, where the sender expects a value back.
        // A test can install further answers on the bus for keys that are not covered here.
        const auto answer = [this](VIDazedize::Managers::EventKey key,
                                   std::function<Platform::Value(const Platform::ArgsPtr&)> f) {
            Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()), std::move(f)));
        };
        listen(CoreEvents::CRM::Trigger_CRMPopupShown, [this](const Platform::ArgsPtr& args) {
            auto item = Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentDTO>>(args);
            popupShown.push_back(item ? item->Id : std::string("<none>"));
        });
        listen(CoreEvents::RateUs::Trigger_CRMPopupClosed, [this](const Platform::ArgsPtr&) { ++crmClosed; });
        // Arguments are read in the order they were sent, currency then amount, and the last read
        // also disposes them. The credit is added to the balance too, so after a grant of 250 a
        // balance request answers 1250 instead of 1000.
        listen(CoreEvents::Currencies::Trigger_IncrementBalance, [this](const Platform::ArgsPtr& args) {
            const auto currency = Extensions::GetNextArg<CurrencyType>(args);
            credited.emplace_back(currency, Extensions::GetNextArgAndDispose<Platform::Decimal>(args));
            balance = balance + credited.back().second;
        });
        // Keeps amendment events and ignores the other analytics a popup may cause. The name has
        // already been read when an event is ignored, so that path releases the cursor, while the
        // kept path finishes with the disposing read.
        listen(CoreEvents::Analytics::Trigger_AnalyticEvent, [this](const Platform::ArgsPtr& args) {
            auto name = Extensions::GetNextArg<std::string>(args);
            if (name != VIDazedize::Events::CoreAnalyticEvents::CRM::CRMAmendment) {
                args->ReleaseCursor();
                return;
            }
            analytics.push_back(name);
            properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
        });
        // This event and the store's one write to the same list under different prefixes, which
        // lets a single comparison prove both that each was sent and which came first.
        listen(CoreEvents::CRM::Trigger_StartMakingTopUp, [this](const Platform::ArgsPtr& args) {
            started.push_back("crm " + Extensions::GetNextArgAndDispose<std::string>(args));
        });
        listen(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp, [this](const Platform::ArgsPtr& args) {
            started.push_back("store " +
                              Extensions::GetNextArgAndDispose<std::shared_ptr<TopUpOption>>(args)->Id);
        });
        listen(CoreEvents::ShortTermMetrics::Trigger_CRMContentIDUpdated,
               [this](const Platform::ArgsPtr& args) {
                   contentIdUpdates.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
               });
        // The balance is read when the request arrives, not when the handler is registered, so the
        // answer includes credits made in the meantime.
        answer(CoreEvents::Currencies::Request_CurrencyBalance,
               [this](const Platform::ArgsPtr&) { return Platform::Value(balance); });
        answer(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
               [this](const Platform::ArgsPtr& args) {
                   flyUps.push_back(Extensions::GetNextArgAndDispose<
                                    std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>>(args));
                   return Platform::Value(true);
               });
        // The content is read first because the claim is the second argument. The reply is a task
        // that is still pending, which holds the popup between press and confirmation until Answer
        // is called. Each request replaces the completion source, so only the latest one can be
        // resolved.
        answer(CoreEvents::CRM::Request_UserCRMConsumed, [this](const Platform::ArgsPtr& args) {
            auto item = Extensions::GetNextArg<std::shared_ptr<CRMContentDTO>>(args);
            claims.push_back(Extensions::GetNextArgAndDispose<std::shared_ptr<CRMConsumeClaim>>(args));
            consumeAnswer = std::make_shared<Platform::TaskCompletionSource<bool>>();
            return Platform::Value(consumeAnswer->Task());
        });
        answer(CoreEvents::Payments::TopUp::Request_GetTopUpOptions,
               [this](const Platform::ArgsPtr&) { return Platform::Value(store); });
        // Prices are derived from the option id, so option A costs "$A" and a price shown in the
        // wrong slot is easy to spot.
        answer(CoreEvents::Payments::TopUp::Request_GetLocalizedInAppPurchasePrice,
               [](const Platform::ArgsPtr& args) {
                   return Platform::Value(
                       "$" + Extensions::GetNextArgAndDispose<std::shared_ptr<TopUpOption>>(args)->Id);
               });
    }
    // The current clock is static state shared by the whole test process, so it has to be reset or
    // later tests would keep running on 1 March 2026.
    void TearDown() override {
        Platform::ClockSource::Reset();
        PopupFixture::TearDown();
    }

    // Wraps the content in a popup DTO, pushes it and runs two frames before looking it up. The
    // result is null when the popup has already closed itself or is not a T, so callers that need
    // it assert on it first.
    template <class T = GenericCRMPopUp>
    std::shared_ptr<T> Show(const std::string& name, std::shared_ptr<CRMContentDTO> item) {
        auto dto = std::make_shared<CRMPopupContentDTO>();
        dto->CRMContent = std::move(item);
        Push(name, dto);
        RunFrames(2);
        return Find<T>(name);
    }
    // Elements that are off are skipped, so a closed popup still held by the manager is not
    // returned. The search stops at the first match by name; if that element is not a T, the
    // result is null.
    template <class T>
    std::shared_ptr<T> Find(const std::string& name) const {
        for (const auto& element : manager->InstantiatedElements()) {
            if (element->Type == name && element->IsOn()) {
                return std::dynamic_pointer_cast<T>(element);
            }
        }
        return nullptr;
    }
    // The id must name an element the content really has, with a text component on it, since each
    // step of the chain is dereferenced directly.
    std::shared_ptr<Platform::UI::Text> TextOf(const GenericCRMPopUp& popup, const std::string& id) const {
        auto content = popup._contentElement->GetComponent<DynamicCRMContent>();
        auto graphic = content->GetElement(id)->Element.lock();
        return graphic->GetComponent<Platform::UI::Text>();
    }
    static std::shared_ptr<TopUpOption> Option(const std::string& id) {
        auto option = std::make_shared<TopUpOption>();
        option->Id = id;
        return option;
    }
    // Null means either that no modal is on or that the modal's DTO is of another type, so a null
    // result is how tests check that no error was raised.
    std::shared_ptr<ModalPopupDTO> ErrorShown() const {
        auto modal = Find<VIDazedize::UI::Managers::Popups::PopupBase>("ModalPopup");
        return modal ? std::dynamic_pointer_cast<ModalPopupDTO>(modal->dto()) : nullptr;
    }
    // Needs a consume request to have arrived, otherwise there is no source to resolve. A failed
    // ASSERT leaves only this helper, not the calling test. The three frames give the popup time
    // to react to the result and close.
    void Answer(bool consumed) {
        ASSERT_TRUE(consumeAnswer);
        consumeAnswer->TrySetResult(consumed);
        RunFrames(3);
    }

    // Time stands still here unless a test advances it; running frames does not move this clock.
    std::shared_ptr<Platform::FixedClockSource> clock =
        std::make_shared<Platform::FixedClockSource>(Platform::DateTime(2026, 3, 1, 12, 0, 0));
    std::vector<std::string> popupShown;
    int crmClosed = 0;
    std::vector<std::pair<CurrencyType, Platform::Decimal>> credited;
    Platform::Decimal balance = Platform::Decimal(1000);
    std::vector<std::string> analytics;
    // Overwritten by each amendment event, so it describes the last one in the analytics list.
    PropertyLogList properties;
    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>> flyUps;
    // An entry can be null: an amendment that grants no currency still sends a consume, but
    // without a claim to match.
    std::vector<std::shared_ptr<CRMConsumeClaim>> claims;
    std::shared_ptr<Platform::TaskCompletionSource<bool>> consumeAnswer;
    // Shared with whoever asks for the options, so tests replace the list's contents through the
    // pointer before they show a popup.
    std::shared_ptr<OptionList> store = std::make_shared<OptionList>();
    std::vector<std::string> started;
    std::vector<std::string> contentIdUpdates;
};

TEST_F(CRMPopupsTest, APopupReportsItsDisplayFillsItsContentAndReportsItsClose) {
    auto popup = Show(GenericCRMPopUp::TemplateKey, Announcement("welcome", GenericCRMPopUp::TemplateKey));
    ASSERT_TRUE(popup);
    EXPECT_EQ((std::vector<std::string>{"welcome"}), popupShown);
    EXPECT_EQ("Hello welcome", TextOf(*popup, "Title")->text());
    popup->CloseBtn()->Press();
    RunFrames(3);
    EXPECT_FALSE(popup->IsOn());
    EXPECT_EQ(1, crmClosed);
}

// Separates two kinds of missing content. A DTO without CRM content is legitimate: the popup stays
// open, reports nothing and logs no tracking error. CRM content with nothing inside is a failure
// that is logged, though its display is still reported.
TEST_F(CRMPopupsTest, APlainDTOOpensEmptyAndAContentWithNothingToShowClosesThePopup) {
    Push(GenericCRMPopUp::TemplateKey, MakeDTO());
    RunFrames(2);
    auto popup = Find<GenericCRMPopUp>(GenericCRMPopUp::TemplateKey);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->Content());
    EXPECT_TRUE(popupShown.empty()) << "a popup without CRM content reports no CRM display";
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "cannot track crm"));

    Clear();
    RunFrames(3);
    auto empty = Announcement("empty", GenericCRMPopUp::TemplateKey);
    // Leaves a content object that has its id and prefab address but no announcement part, so the
    // popup gets as far as filling itself and fails there.
    empty->Content->AnnouncementCrmContent.reset();
    // The returned popup is ignored, because it may already be gone; the display report and the
    // log are the evidence.
    Show(GenericCRMPopUp::TemplateKey, empty);
    RunFrames(3);
    EXPECT_EQ((std::vector<std::string>{"empty"}), popupShown);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "could not be filled"));
}

TEST_F(CRMPopupsTest, AServerButtonAsksForItsActionAndClosesThePopupWhenItSaysSo) {
    auto item = Announcement("offer", GenericCRMPopUp::TemplateKey);
    // The button carries an action name and an argument, and its last value asks the popup to
    // close after the press. The test listens for the shop screen event, so a count of one shows
    // that the action name was turned into that event.
    item->Content->AnnouncementCrmContent->SetButtons(std::vector<VIDazedize::UI::UIButtonData>{
        {"CTAButton", "Payments.Trigger_OpenShop", "PlayMoneyCoins", true}});
    int shopOpened = 0;
    Bus().AddEventListener(
        CoreEvents::Payments::Trigger_OpenShopScreen,
        EventListener(this, "shop", [&shopOpened](const Platform::ArgsPtr&) { ++shopOpened; }));
    auto popup = Show(GenericCRMPopUp::TemplateKey, item);
    ASSERT_TRUE(popup);
    auto content = popup->_contentElement->GetComponent<DynamicCRMContent>();
    content->GetElement("CTAButton")->Element.lock()->GetComponent<Platform::UI::Button>()->Press();
    RunFrames(3);
    EXPECT_EQ(1, shopOpened) << Log().Dump();
    EXPECT_FALSE(popup->IsOn());
}

TEST_F(CRMPopupsTest, TheDealsCountdownClosesThePopupAtItsEnd) {
    auto item = Announcement("timed", GenericCRMPopUp::TemplateKey);
    // Puts the end at 12:00:03, three seconds after the fixed clock, in place of the default end
    // in June.
    item->EndDate = clock->UtcNow().AddSeconds(3);
    auto popup = Show(GenericCRMPopUp::TemplateKey, item);
    ASSERT_TRUE(popup);
    auto content = popup->_contentElement->GetComponent<DynamicCRMContent>();
    int expired = 0;
    content->TimerHasExpired += [&expired] { ++expired; };
    EXPECT_TRUE(content->_timerObject->gameObject().activeSelf());
    // Two kinds of time are involved. Advancing the clock brings it exactly to the end date, and
    // the 1.5 seconds of fixture time that follow let the running countdown notice it. Expiry must
    // be raised once, not again on later ticks.
    clock->Advance(Platform::TimeSpan::FromSeconds(3));
    AdvanceSeconds(1.5);
    EXPECT_EQ(1, expired);
    EXPECT_FALSE(popup->IsOn());
}

TEST_F(CRMPopupsTest, TheLegacyPopupPlacesTheContentsOwnTemplateAndReportsTheContentId) {
    // The template request is answered with the address it was given, so the content's own prefab
    // address decides which template the popup receives.
    Bus().SetRequestListener(CoreEvents::CRM::Request_GetTemplate,
                             RequestHandler(this, "template", [](const Platform::ArgsPtr& args) {
                                 return Platform::Value(Extensions::GetNextArgAndDispose<std::string>(args));
                             }));
    // The popup's key and the content's prefab address differ here on purpose: the popup is the
    // frame, and the content is created from its own template and placed under the frame's
    // container.
    auto popup = Show<GenericCRMPopUpLegacy>(GenericCRMPopUpLegacy::TemplateKey,
                                             Announcement("legacy", CRMTemplates::LegacyContent));
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->ContentObject());
    EXPECT_EQ(&popup->_container->transform(), popup->ContentObject()->transform().parent());
    auto content = popup->ContentObject()->GetComponent<DynamicCRMContent>();
    EXPECT_EQ("Hello legacy",
              content->GetElement("Title")->Element.lock()->GetComponent<Platform::UI::Text>()->text());
    EXPECT_EQ((std::vector<std::string>{"legacy"}), contentIdUpdates);
}

// Entries "IAP", "Banner", "IAP" naming A, B: the groups sell A then B; an unknown offer adds nothing.
TEST_F(CRMPopupsTest, TheShopPopupSellsTheIAPEntriesOffersInOrder) {
    *store = {Option("B"), Option("A"), Option("C")};
    auto item = Announcement("RemoveAdsContent", GenericShopIAPCRM::TemplateKey);
    item->Content->SaleCrmContent = std::make_shared<SaleCrmContent>();
    // Makes one sale entry from a kind and the id of the offer it refers to.
    auto entry = [](const std::string& kind, const std::string& offer) {
        VIDazedize::UI::DynamicUIDTO::UITopupContentData data;
        data.ContentId = kind;
        data.TopUpOfferId = offer;
        return data;
    };
    // Each entry tests one rule. The banner names C, which the store does sell, so it is dropped
    // for its kind; "missing" has the right kind but no offer in the store. Four entries therefore
    // give two options, ordered as in the content even though the store lists B before A.
    item->Content->SaleCrmContent->ContentItems = {entry("IAP", "A"), entry("Banner", "C"), entry("IAP", "B"),
                                                   entry("IAP", "missing")};
    auto popup = Show<GenericShopIAPCRM>(GenericShopIAPCRM::TemplateKey, item);
    ASSERT_TRUE(popup);
    ASSERT_EQ(2u, popup->Options().size());
    EXPECT_EQ("A", popup->Options()[0]->Id);
    EXPECT_EQ("B", popup->Options()[1]->Id);
    EXPECT_EQ("$A", popup->_iapGroups[0].PriceText->text());
    EXPECT_EQ("$B", popup->_iapGroups[1].PriceText->text());
    // Pressing the second slot shows that a button buys its own slot's offer: both events must
    // name B, with the CRM event ahead of the store's.
    popup->_iapGroups[1].BuyButton->Press();
    RunFrames(3);
    EXPECT_EQ((std::vector<std::string>{"crm B", "store B"}), started);
    EXPECT_FALSE(popup->IsOn());

    // The same content with a single entry leaves the second slot without an offer, and its buy
    // button has to be hidden instead of keeping B from the previous popup.
    item->Content->SaleCrmContent->ContentItems = {entry("IAP", "A")};
    popup = Show<GenericShopIAPCRM>(GenericShopIAPCRM::TemplateKey, item);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->_iapGroups[0].BuyButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->_iapGroups[1].BuyButton->gameObject().activeSelf()) << "a slot without an offer";
}

// "AddCurrency" with "3,250": one consume, naming the grant; credited after the backend agrees.
TEST_F(CRMPopupsTest, AnAmendmentCreditsItsGrantOnceTheBackendConfirmsIt) {
    // The button is named "ctaButton" here and "CTAButton" in the other amendment tests, so the
    // lookup has to accept both spellings.
    auto popup =
        Show<BEAmendmentCRM>(BEAmendmentCRM::TemplateKey, Amendment("AddCurrency", "3,250", "ctaButton"));
    ASSERT_TRUE(popup);
    // The arguments are split at the comma: "3" selects the currency, which the claim below shows
    // as PlayMoneyCoins, and "250" is the amount.
    EXPECT_EQ((std::vector<std::string>{"3", "250"}), popup->EventArgsArray());
    // No frame runs between the presses, so the second arrives while the first is still being
    // handled and must not start another consume.
    popup->_ctaButton->Press();
    popup->_ctaButton->Press();
    RunFrames(1);
    ASSERT_EQ(1u, claims.size()) << "two quick presses send one consume";
    ASSERT_TRUE(claims[0]);
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, claims[0]->CurrencyType);
    EXPECT_EQ(Platform::Decimal(250), claims[0]->Amount);
    EXPECT_TRUE(credited.empty()) << "nothing before the backend's answer";
    Answer(true);
    ASSERT_EQ(1u, credited.size()) << Log().Dump();
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, credited[0].first);
    EXPECT_EQ(Platform::Decimal(250), credited[0].second);
    ASSERT_EQ(1u, flyUps.size());
    // The fly-up has to start from the balance before the grant, 1000, although the credit raises
    // the fixture's balance to 1250, the figure expected in the analytics.
    EXPECT_EQ(Platform::Decimal(1000), flyUps[0]->StartingCurrency);
    EXPECT_EQ(Platform::Decimal(250), flyUps[0]->CurrencyAmount);
    ASSERT_EQ((std::vector<std::string>{"AnalyticsEvent.CRM.CRMAmendment"}), analytics);
    const auto* after = VIDazedize::Managers::Analytics::FindProperty(properties, "ClientBalanceAfter");
    ASSERT_TRUE(after);
    EXPECT_EQ("1250", VIDazedize::Managers::Analytics::PropertyValueText(after->PropertyValue));
    EXPECT_FALSE(popup->IsOn());
    EXPECT_FALSE(ErrorShown());
}

TEST_F(CRMPopupsTest, ARefusedOrUnreadableAmendmentShowsClaimErrorAndCreditsNothing) {
    auto popup = Show<BEAmendmentCRM>(BEAmendmentCRM::TemplateKey, Amendment("AddCurrency", "3,250"));
    ASSERT_TRUE(popup);
    popup->_ctaButton->Press();
    RunFrames(1);
    Answer(false);
    RunFrames(2);
    auto error = ErrorShown();
    ASSERT_TRUE(error);
    EXPECT_EQ("Claim error", error->Title);
    EXPECT_EQ("An error occurred when attempting to claim this CRM", error->Message);
    EXPECT_EQ(100, error->Priority);
    EXPECT_TRUE(credited.empty());
    EXPECT_FALSE(popup->IsOn());

    // One amendment that must fail before anything is consumed, and whether the player is told
    // with an error popup or the failure only reaches the log.
    struct Case {
        std::string eventId;
        std::string args;
        bool errorPopup;
    };
    // In turn: an amount is missing because "250" has a single part, "lots" is not a number, and a
    // level change has no level. The last event exists but is not an amendment, so it is logged
    // without an error popup.
    for (const auto& c :
         {Case{"AddCurrency", "250", true}, Case{"AddCurrency", "3,lots", true},
          Case{"SetUserLevel", "", true}, Case{"Payments.Trigger_OpenShopScreen", "3,250", false}}) {
        // The previous round's error has to be gone first, or ErrorShown would find it and satisfy
        // this round. The claims are cleared as well, because the refused amendment above did send
        // one.
        Clear();
        RunFrames(3);
        claims.clear();
        auto amendment = Show<BEAmendmentCRM>(BEAmendmentCRM::TemplateKey, Amendment(c.eventId, c.args));
        ASSERT_TRUE(amendment) << c.eventId << " " << c.args;
        amendment->_ctaButton->Press();
        RunFrames(3);
        EXPECT_TRUE(claims.empty()) << "nothing is spent on what cannot be applied: " << c.eventId << " "
                                    << c.args;
        EXPECT_EQ(c.errorPopup, ErrorShown() != nullptr) << c.eventId << " " << c.args;
        EXPECT_TRUE(credited.empty());
    }
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "Failed to award amendment Payments.Trigger_OpenShopScreen, not handled"));
}

TEST_F(CRMPopupsTest, AnAmendmentWithoutACallToActionClosesAndDisablingAdsSendsNoAnalytics) {
    // Neither "Other" nor "Elsewhere" is the call to action, so the popup has nothing to claim
    // with and closes on its own; its pointer is not kept for that reason.
    auto item = Amendment("DisableAds", "", "Elsewhere");
    Show<BEAmendmentCRM>(BEAmendmentCRM::TemplateKey, item);
    RunFrames(3);
    EXPECT_FALSE(Find<BEAmendmentCRM>(BEAmendmentCRM::TemplateKey));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "CTAButton not found on amendment crm"));

    // Takes the value from the event instead of noting its arrival, so it becomes true only if the
    // event really carried true.
    bool blocked = false;
    Bus().AddEventListener(CoreEvents::Advertisements::Trigger_BlockAdsForUser,
                           EventListener(this, "ads", [&blocked](const Platform::ArgsPtr& args) {
                               blocked = Extensions::GetNextArgAndDispose<bool>(args);
                           }));
    auto popup = Show<BEAmendmentCRM>(BEAmendmentCRM::TemplateKey, Amendment("DisableAds", ""));
    ASSERT_TRUE(popup);
    popup->_ctaButton->Press();
    RunFrames(1);
    ASSERT_EQ(1u, claims.size());
    EXPECT_FALSE(claims[0]) << "no currency to match";
    Answer(true);
    EXPECT_TRUE(blocked);
    EXPECT_TRUE(analytics.empty());
    EXPECT_FALSE(popup->IsOn());
}

TEST_F(CRMPopupsTest, ALevelAmendmentSetsTheLevelResetsTheLevelMarksAndRestartsTheGame) {
    // The marks start at 7 and 9 so that a reset to -1 is visible. The handler returns this same
    // shared record, so the popup's changes can be read back here directly.
    auto record = std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
    record->BWCAL = 7;
    record->LCNRL = 9;
    Bus().SetRequestListener(CoreEvents::PersistentUserData::Request_GetPUDObject,
                             RequestHandler(this, "record", [record](const Platform::ArgsPtr&) {
                                 return Platform::Value(record);
                             }));
    // One list for three events, since their sequence is what counts: the level is set and the
    // record saved before the game restarts.
    std::vector<std::string> order;
    for (auto key : {VIDazedize::Managers::EventKey(ZiBPlatformEvents::User::Trigger_SetCurrentLevel),
                     VIDazedize::Managers::EventKey(CoreEvents::PersistentUserData::Trigger_SavePUDObject),
                     VIDazedize::Managers::EventKey(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame)}) {
        Bus().AddEventListener(
            key, EventListener(this, std::string(key.Text()), [&order, key](const Platform::ArgsPtr& args) {
                order.push_back(std::string(key.Text()));
                // None of the arguments are read here, so they are disposed explicitly, which the
                // other listeners do with their last read.
                Extensions::Dispose(args);
            }));
    }
    auto popup = Show<BEAmendmentCRM>(BEAmendmentCRM::TemplateKey, Amendment("SetUserLevel", "42"));
    ASSERT_TRUE(popup);
    popup->_ctaButton->Press();
    RunFrames(1);
    Answer(true);
    EXPECT_EQ(-1, record->BWCAL);
    EXPECT_EQ(-1, record->LCNRL);
    // A further 0.2 seconds pass before the sequence is compared, leaving room for a restart that
    // does not follow at once; the marks were already checked before that.
    AdvanceSeconds(0.2);
    EXPECT_EQ((std::vector<std::string>{"PlatformEvents.User.Trigger_SetCurrentLevel",
                                        "ClientSession.Trigger_SavePUDObject",
                                        "REDeduvaduVidaVovore.Trigger_RestartGame"}),
              order);
    // For a level amendment the analytics carry the new level as text, "42", taken from the
    // button's argument.
    const auto* level = VIDazedize::Managers::Analytics::FindProperty(properties, "UserLevel");
    ASSERT_TRUE(level);
    EXPECT_EQ("42", VIDazedize::Managers::Analytics::PropertyValueText(level->PropertyValue));
}

} // namespace
