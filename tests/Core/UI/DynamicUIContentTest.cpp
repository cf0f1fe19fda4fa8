/*
 * Feeds server-style content to a view built from a scene template, then checks what shows on
 * screen and which bus messages its button sends. The fixture binds element ids to scene
 * components and puts recording listeners on the bus, so a test fills the view, presses the button
 * if it needs to, and compares the records. Table tests check the allowed actions, their arguments
 * and the rule for queued keys directly, without a scene. Later cases cover refilling, entries
 * that match no element, and content read from JSON. Server text counts as data throughout: it
 * picks from a fixed list of actions and never names a bus key freely.
 */
#include "Core/UI/DynamicUIContent.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/DailyMission/DailyMissionSetType.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Core/UI/DynamicContentTagsAsset.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::UI::DynamicContentAction;
using VIDazedize::UI::DynamicContentActions;
using VIDazedize::UI::DynamicContentArgument;
using VIDazedize::UI::DynamicContentTagsAsset;
using VIDazedize::UI::DynamicUIContent;
using VIDazedize::UI::DynamicUIDTO;
using VIDazedize::UI::SceneObjectData;
using VIDazedize::UI::UIButtonData;
using VIDazedize::UI::UIElementData;
using VIDazedize::UI::Utils::CustomImage;
using VIDazedize::Utils::Extensions;

namespace {

// Writes down the hooks' calls.
class RecordingContent : public DynamicUIContent {
public:
    // Both hooks write to one list with the kind in front, so a single comparison checks which
    // hook ran, for which id and in what order.
    void CustomFillText(const UIElementData& data) override { hooks.push_back("text " + data.ElementID); }
    void CustomFillButton(const UIButtonData& data) override { hooks.push_back("button " + data.Name); }
    std::vector<std::string> hooks;
};

// An offer view: a title, a second title with the same id, a body image, a call-to-action button and a
// prize group, as a CRM template has them.
class DynamicUIContentTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        root = Platform::SceneObject::Create("Offer");
        content = root->AddComponent<RecordingContent>();
        title = Child("Title")->AddComponent<Platform::UI::Text>();
        secondTitle = Child("Title2")->AddComponent<Platform::UI::Text>();
        image = Child("BodyImage")->AddComponent<CustomImage>();
        auto buttonObject = Child("CTAButton");
        buttonGraphic = buttonObject->AddComponent<Platform::UI::Image>();
        button = buttonObject->AddComponent<Platform::UI::Button>();
        // A persistent listener plays the part of wiring saved in the template. Filling must
        // neither remove nor replace it, and it is not part of the runtime listener count that a
        // later test reads.
        button->onClick().AddPersistentListener(
            Platform::UI::UIEvent<>::Listener(this, "template", [this] { ++templateClicks; }));
        prize = Child("PrizeContainer")->AddComponent<Platform::UI::Image>();
        // The order matters for the two "Title" entries, because the fill test expects the first
        // one to win. The button's id is bound to its graphic, not to the Button component, so the
        // view has to reach the Button through the scene object they share.
        content->_elements = {{"Title", title},
                              {"Title", secondTitle},
                              {"BodyImage", image},
                              {"CTAButton", buttonGraphic},
                              {"PrizeContainer", prize}};

        // Every key is reported as available. A handler owns the arguments it receives: this one
        // reads none of them, so it disposes of them itself, while the ones below read and dispose
        // in one call.
        Bus().SetRequestListener(CoreEvents::Assets::Request_IsAssetAvailable,
                                 RequestHandler(this, "available", [](const Platform::ArgsPtr& args) {
                                     Extensions::Dispose(args);
                                     return Platform::Value(true);
                                 }));
        // Records only the first argument, the asset key. No sprite is ever handed back, so the
        // tests can check that a load was asked for, not what the image then shows.
        Bus().SetRequestListener(CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback,
                                 RequestHandler(this, "load", [this](const Platform::ArgsPtr& args) {
                                     loads.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                                     return Platform::Value(1);
                                 }));
        // The argument is read as a CurrencyType, so the server's text must already have been
        // turned into the enum before the message is sent.
        Bus().AddEventListener(CoreEvents::Payments::Trigger_OpenShopScreen,
                               EventListener(this, "shop", [this](const Platform::ArgsPtr& args) {
                                   shops.push_back(Extensions::GetNextArgAndDispose<CurrencyType>(args));
                               }));
        // Listens so that a popup fired from server content would leave a trace; the test on
        // allowed actions expects this list to stay empty.
        Bus().AddEventListener(CoreEvents::UI::Trigger_PushPopup,
                               EventListener(this, "popup", [this](const Platform::ArgsPtr& args) {
                                   popups.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
    }
    void TearDown() override {
        // The view and its root are let go before the base fixture tears down, the reverse of the
        // order in SetUp.
        content.reset();
        root.reset();
        CoreTestFixture::TearDown();
    }
    std::shared_ptr<Platform::SceneObject> Child(const std::string& name) {
        return Platform::SceneObject::Create(name, &root->transform());
    }
    // Sets the button list alone, so the text, image and scene object lists stay absent and a fill
    // with this item concerns only the button. An empty name falls back to "CTAButton", the id
    // bound in SetUp.
    static DynamicUIDTO::UITopupContentData WithButton(UIButtonData data) {
        DynamicUIDTO::UITopupContentData item;
        data.Name = data.Name.empty() ? "CTAButton" : data.Name;
        item.SetButtons(std::vector<UIButtonData>{std::move(data)});
        return item;
    }

    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<RecordingContent> content;
    std::shared_ptr<Platform::UI::Text> title;
    std::shared_ptr<Platform::UI::Text> secondTitle;
    std::shared_ptr<CustomImage> image;
    std::shared_ptr<Platform::UI::Image> buttonGraphic;
    std::shared_ptr<Platform::UI::Button> button;
    std::shared_ptr<Platform::UI::Image> prize;
    // These records grow through a whole test and are not cleared between fills, so an unchanged
    // size after a second fill means that nothing new was sent.
    std::vector<std::string> loads;
    std::vector<CurrencyType> shops;
    std::vector<std::string> popups;
    int templateClicks = 0;
};

TEST_F(DynamicUIContentTest, OnlyAnAllowedActionWithAGoodArgumentDoesAnything) {
    // Server content with three buttons: an allowed action, a key that is not an action, and an allowed
    // action with an argument it does not take.
    const std::vector<UIButtonData> sent = {
        {"CTAButton", "Payments.Trigger_OpenShop", "ticketsmajor", false},
        {"CTAButton", "UI.PopupsManager.Trigger_PushPopup", "DebugPopup", false},
        {"CTAButton", "Payments.Trigger_OpenShop", "Gold; DROP", false},
    };
    // The same button is refilled and pressed three times. Round one opens the shop; rounds two
    // and three must add nothing. Had the first round's listener survived a refused action, shops
    // would hold TicketsMajor three times instead of once.
    for (const auto& entry : sent) {
        content->Fill(WithButton(entry), nullptr);
        button->Press();
    }
    // The entry said "ticketsmajor", so currency names match whatever their case.
    EXPECT_EQ((std::vector<CurrencyType>{CurrencyType::TicketsMajor}), shops) << "with the checked currency";
    EXPECT_TRUE(popups.empty()) << "server content cannot fire a bus key of its own";
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "Server content action is not allowed: UI.PopupsManager.Trigger_PushPopup"));
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error,
                       "Server content action Payments.Trigger_OpenShop has an argument it does not take"));
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "DROP")) << "the argument stays out of the log";
    EXPECT_EQ(3, templateClicks) << "the template's own wiring stays";
}

// One row of the argument table. The name becomes part of the test's name, so it has to be unique
// and may hold no spaces or punctuation.
struct ArgumentCase {
    const char* name;
    const char* action;
    const char* args;
    bool accepted;
};

class DynamicContentArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

// Checks the lookup and the argument rule apart from any button. An empty optional means the
// argument was refused, which differs from an action that takes none: that one accepts "" and
// still gives a list.
TEST_P(DynamicContentArgumentTest, TheDefaultActionsCheckTheirArgument) {
    const auto& row = GetParam();
    const auto* action = DynamicContentActions::Default()->Find(row.action);
    // Must stop the test here, since the next step dereferences the action.
    ASSERT_NE(nullptr, action);
    auto args = DynamicContentActions::CheckArguments(*action, row.args);
    EXPECT_EQ(row.accepted, args.has_value());
    if (args) {
        // Holds for actions without an argument too: the exchange action with "" passes and still
        // carries a list of length one.
        EXPECT_EQ(1u, (*args)->Length()) << "exactly one argument";
    }
}

// Rows come in accepted and refused pairs for each kind of argument. Numbers are checked against
// the action's own enum: "7" is a mission set type but not a currency, while "32" is a currency. A
// JSON argument must be an object, so the valid array "[1]" fails. Ids may hold letters, digits,
// "_" and ".", but a slash or a space is refused, and so is the long run of plain letters, for its
// length alone.
INSTANTIATE_TEST_SUITE_P(
    Table, DynamicContentArgumentTest,
    ::testing::Values(
        ArgumentCase{"ShopByName", "Payments.Trigger_OpenShop", "PlayMoneyCoins", true},
        ArgumentCase{"ShopByNumber", "Payments.Trigger_OpenShop", "32", true},
        ArgumentCase{"ShopUnknownNumber", "Payments.Trigger_OpenShop", "7", false},
        ArgumentCase{"ShopNone", "Payments.Trigger_OpenShop", "None", false},
        ArgumentCase{"ShopEmpty", "Payments.Trigger_OpenShop", "", false},
        ArgumentCase{"ExchangeNoArgument", "Payments.Trigger_OpenShopExchangeFromCRM", "", true},
        ArgumentCase{"ExchangeWithArgument", "Payments.Trigger_OpenShopExchangeFromCRM", "1", false},
        ArgumentCase{"LeagueMedallion", "League.Trigger_MedallionPressed", "", true},
        ArgumentCase{"LiveOpMedallionJson", "LiveopLeague.Trigger_MedallionPressed", R"({"LeagueLevel":200})",
                     true},
        ArgumentCase{"LiveOpMedallionNotJson", "LiveopLeague.Trigger_MedallionPressed", "{oops", false},
        ArgumentCase{"LiveOpMedallionJsonArray", "LiveopLeague.Trigger_MedallionPressed", "[1]", false},
        ArgumentCase{"CrmPopupById", "CRM.CRMManager.Trigger_ShowCRMGenericPopup", "RemoveAdsContent", true},
        ArgumentCase{"CrmPopupByUnsafeId", "CRM.CRMManager.Trigger_ShowCRMGenericPopup", "a/../b c", false},
        ArgumentCase{"CrmPopupWithoutId", "CRM.CRMManager.Trigger_ShowCRMGenericPopup", "", false},
        ArgumentCase{"CrmLiveOpByEntity", "CRM.CRMManager.Trigger_ShowLiveOpCRMPopupWithEntityID",
                     "journey_1.a", true},
        ArgumentCase{"CrmLiveOpTooLong", "CRM.CRMManager.Trigger_ShowLiveOpCRMPopupWithEntityID",
                     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                     false},
        ArgumentCase{"CrmRefresh", "Websocket.Messages.RefreshCRMContent", "", true},
        ArgumentCase{"CrmRefreshWithArgument", "Websocket.Messages.RefreshCRMContent", "x", false},
        ArgumentCase{"MissionPopupByName", "DailyMission.Trigger_OpenDailyMissionPopup", "VideoQuest", true},
        ArgumentCase{"MissionPopupAnyCase", "DailyMission.Trigger_OpenDailyMissionPopup", "normal", true},
        ArgumentCase{"MissionPopupByNumber", "DailyMission.Trigger_OpenDailyMissionPopup", "7", true},
        ArgumentCase{"MissionPopupUnknownNumber", "DailyMission.Trigger_OpenDailyMissionPopup", "42", false},
        ArgumentCase{"MissionPopupAll", "DailyMission.Trigger_OpenDailyMissionPopup", "All", false},
        ArgumentCase{"MissionPopupUnknownName", "DailyMission.Trigger_OpenDailyMissionPopup", "Weekly",
                     false},
        ArgumentCase{"MissionPopupEmpty", "DailyMission.Trigger_OpenDailyMissionPopup", "", false}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

// The receiver gets the enum value and not the text, here VideoQuest from the lower-case
// "videoquest". For this default action the name that content uses and the bus key are the same
// string.
TEST(DynamicContentActionsTest, TheMissionPopupActionPassesTheSetTypeItself) {
    const auto* action = DynamicContentActions::Default()->Find("DailyMission.Trigger_OpenDailyMissionPopup");
    ASSERT_NE(nullptr, action);
    EXPECT_EQ("DailyMission.Trigger_OpenDailyMissionPopup", action->Key);
    auto args = DynamicContentActions::CheckArguments(*action, "videoquest");
    ASSERT_TRUE(args.has_value());
    // Reading the argument also disposes of the list, so it can be read only once.
    EXPECT_EQ(VIDazedize::DailyMission::DailyMissionSetType::VideoQuest,
              Extensions::GetNextArgAndDispose<VIDazedize::DailyMission::DailyMissionSetType>(*args));
}

// The lookup takes whole names: "Payments" finds nothing although several listed actions begin
// with it, and neither does the empty string. Anything added to the defaults can be started by
// server content, so internal keys belong in this list of refusals.
TEST(DynamicContentActionsTest, OnlyPlayerFacingActionsAreListed) {
    const auto& defaults = *DynamicContentActions::Default();
    for (const char* internal :
         {"UI.PopupsManager.Trigger_PushPopup", "Networking.Trigger_SetRequiresBackendConnection",
          "REDeduvaduVidaVovore.Trigger_RestartGame", "", "Payments"}) {
        EXPECT_EQ(nullptr, defaults.Find(internal)) << internal;
    }
}

// A bus key and whether a message sent to it should wait for a handler.
struct KeyCase {
    const char* key;
    bool queued;
};

class QueuedRequestKeyTest : public ::testing::TestWithParam<KeyCase> {};

// A key is queued when the part after its last dot begins with "Request". "Shop.RequestOffer"
// shows that no underscore is needed, "Request_Offer" that a dot is, and
// "Shop.Request_Offer.Trigger_Now" that an earlier part does not count.
TEST_P(QueuedRequestKeyTest, TheTailFromTheLastDotDecides) {
    EXPECT_EQ(GetParam().queued, DynamicUIContent::IsQueuedRequest(GetParam().key)) << GetParam().key;
}

INSTANTIATE_TEST_SUITE_P(
    Table, QueuedRequestKeyTest,
    ::testing::Values(KeyCase{"League.Trigger_MedallionPressed", false}, KeyCase{"Shop.Request_Offer", true},
                      KeyCase{"Shop.RequestOffer", true}, KeyCase{"Request_Offer", false},
                      KeyCase{"Shop.Request_Offer.Trigger_Now", false}, KeyCase{"", false}));

TEST_F(DynamicUIContentTest, AnAllowedRequestActionIsQueuedUntilItsHandlerRegisters) {
    // Puts a test list in place of the default one. Here the name used by content, "OpenOffer",
    // differs from the bus key it stands for, so the test also shows that the key is what gets
    // sent.
    content->SetAllowedActions(
        std::make_shared<const DynamicContentActions>(std::vector<DynamicContentAction>{
            {"OpenOffer", "Shop.Request_Offer", DynamicContentArgument::None}}));
    content->Fill(WithButton({"CTAButton", "OpenOffer", "", false}), nullptr);
    // Pressed while nobody answers the key. Its tail is "Request_Offer", so the request waits
    // instead of being lost.
    button->Press();
    int answered = 0;
    // Registering is enough to deliver the waiting request; there is no second press, so the one
    // answer must come from the queue.
    Bus().SetRequestListener("Shop.Request_Offer",
                             RequestHandler(this, "offer", [&answered](const Platform::ArgsPtr& args) {
                                 Extensions::Dispose(args);
                                 ++answered;
                                 return Platform::Value(true);
                             }));
    EXPECT_EQ(1, answered) << "replayed when the handler came";
}

TEST_F(DynamicUIContentTest, FillingSetsTextsImagesAndSceneObjectsAndSkipsWhatMatchesNothing) {
    DynamicUIDTO::UITopupContentData item;
    // Each list mixes in ids that no element has. They must be passed over without stopping the
    // entries that do match.
    item.SetTexts(std::vector<UIElementData>{{"Title", "Big sale"}, {"Missing", "x"}});
    item.SetImages(std::vector<UIElementData>{{"BodyImage", "Art/TicketStackMajorLarge.png"}});
    item.SetSceneObjects(std::vector<SceneObjectData>{{"PrizeContainer", false}, {"Nowhere", true}});
    // The action itself is allowed; only the id "Elsewhere" is unknown, so the entry reaches the
    // hook but no button.
    item.SetButtons(
        std::vector<UIButtonData>{{"Elsewhere", "Payments.Trigger_OpenShopExchangeFromCRM", "", false}});
    std::shared_ptr<DynamicUIContent> filled;
    content->Fill(item, [&filled](std::shared_ptr<DynamicUIContent> view) { filled = view; });

    EXPECT_EQ(content, filled);
    EXPECT_EQ("Big sale", title->text());
    EXPECT_EQ("", secondTitle->text()) << "only the first reference of an id is filled";
    EXPECT_EQ((std::vector<std::string>{"Art/TicketStackMajorLarge.png"}), loads);
    EXPECT_TRUE(image->gameObject().activeSelf());
    EXPECT_FALSE(prize->gameObject().activeSelf());
    // Texts are handled before buttons, each in the order sent. Code that overrides a hook must
    // therefore expect ids that the view has no element for.
    EXPECT_EQ((std::vector<std::string>{"text Title", "text Missing", "button Elsewhere"}), content->hooks)
        << "the hooks see every entry, matched or not";

    // An image entry without a key hides the image and loads nothing.
    item.SetImages(std::vector<UIElementData>{{"BodyImage", ""}});
    // An empty text is written like any other, so "Big sale" is cleared and not kept.
    item.SetTexts(std::vector<UIElementData>{{"Title", ""}});
    content->Fill(item, nullptr);
    EXPECT_FALSE(image->gameObject().activeSelf());
    // Still the one load from the first fill.
    EXPECT_EQ(1u, loads.size());
    EXPECT_EQ("", title->text());
}

// Of three fills the second stays in force: it replaces the PlayMoneyCoins listener, and the
// third, with an empty action, leaves it alone. One press then gives one TicketsMinor and one
// template click. An empty action thus differs from a refused one, after which the earlier action
// no longer runs.
TEST_F(DynamicUIContentTest, AButtonFilledTwiceKeepsOnlyTheSecondFillAndAnEmptyActionChangesNothing) {
    content->Fill(WithButton({"CTAButton", "Payments.Trigger_OpenShop", "PlayMoneyCoins", false}), nullptr);
    content->Fill(WithButton({"CTAButton", "Payments.Trigger_OpenShop", "TicketsMinor", false}), nullptr);
    content->Fill(WithButton({"CTAButton", "", "", false}), nullptr);
    EXPECT_EQ(1u, button->onClick().GetRuntimeListenerCount());
    button->Press();
    EXPECT_EQ((std::vector<CurrencyType>{CurrencyType::TicketsMinor}), shops);
    EXPECT_EQ(1, templateClicks);
}

// A list missing from the JSON stays without a value, which keeps "not sent" apart from "sent
// empty". Both items target "Title", so "Second" would show if more than the first item were
// filled.
TEST_F(DynamicUIContentTest, ServerJsonKeepsAbsentListsAbsentAndOnlyTheFirstItemIsFilled) {
    auto dto = Platform::JsonSerializer::Deserialize<DynamicUIDTO>(
        R"({"ContentItems":[{"ContentId":"Sale1","Texts":[{"ElementID":"Title","ContentData":"First"}]},
                            {"ContentId":"Sale2","Texts":[{"ElementID":"Title","ContentData":"Second"}]}]})");
    ASSERT_EQ(2u, dto.ContentItems.size());
    EXPECT_EQ("Sale1", dto.ContentItems[0].ContentId);
    EXPECT_FALSE(dto.ContentItems[0].Buttons().has_value());
    EXPECT_FALSE(dto.ContentItems[0].Images().has_value());
    content->FillContents(dto.ContentItems, nullptr);
    EXPECT_EQ("First", title->text());
    // Filling from an empty list must not clear what an earlier fill has set.
    content->FillContents({}, nullptr);
    EXPECT_EQ("First", title->text()) << "an empty list fills nothing";
}

// Templates choose their ids from this vocabulary, so dropping one of these would leave content
// that uses it without a matching tag.
TEST(DynamicContentTagsAssetTest, TheVocabularyHoldsTheIdsOfTheContentTemplates) {
    auto asset = DynamicContentTagsAsset::CreateDefault();
    const auto& options = asset->Options();
    for (const char* id : {"Title", "Body", "CTAButton", "BodyImage", "PrizeContainer"}) {
        EXPECT_NE(options.end(), std::find(options.begin(), options.end(), id)) << id;
    }
    // The property refers to the asset class by its name as text, so renaming the class means
    // changing that string as well.
    EXPECT_EQ("DynamicContentTagsAsset", DynamicContentTagsAsset::TagProperty().classType);
}

} // namespace
