#include "Scripts/PlatformCore/Managers/Deeplink/ZibDeepLinkManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Sdk/DeepLinks.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Settings::DebugSettingsBase;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::ZibDeepLinkManager;

namespace {

const DateTime kNow = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);

// The game's manager over a stand-in delivery, a fixed clock, and the triggers it fires collected; links
// arrive as links opened while the game runs.
class ZibDeepLinkManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        ClockSource::SetCurrent(std::make_shared<FixedClockSource>(kNow));
        DeepLinks::SetCurrent(links);
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings,
            RequestHandler(this, "debug", [this](const ArgsPtr&) { return Value(debug); }));
        Bus().SetRequestListener(
            CoreEvents::Authentication::Request_GetIsFirstSession,
            RequestHandler(this, "first", [this](const ArgsPtr&) { return Value(firstSession); }));
        Bus().AddEventListener(ZiBPlatformEvents::Deeplink::Trigger_StartingThemeRecieved,
                               EventListener(this, "theme", [this](const ArgsPtr& args) {
                                   themes.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
        Bus().AddEventListener(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                               EventListener(this, "save", [this](const ArgsPtr&) { ++saves; }));
        Bus().AddEventListener(CoreEvents::CRM::Trigger_InjectNewCrmData,
                               EventListener(this, "inject", [this](const ArgsPtr& args) {
                                   injected.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
        manager = std::make_shared<ZibDeepLinkManager>();
        manager->StartInitializing();
        ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }));
    }
    void TearDown() override {
        manager->Dispose();
        DeepLinks::ResetForTests();
        ClockSource::Reset();
        CoreTestFixture::TearDown();
    }

    void Open(const std::string& link) {
        links->OpenLink(link);
        RunFrames(1);
    }

    // The one item of the one injection.
    JsonValue InjectedItem() {
        EXPECT_EQ(injected.size(), 1u);
        if (injected.empty()) {
            return {};
        }
        JsonValue array = JsonValue::Parse(injected[0]);
        EXPECT_TRUE(array.IsArray());
        EXPECT_EQ(array.Size(), 1u);
        return array.Size() == 1 ? array[0] : JsonValue();
    }

    static std::string Text(const JsonValue& item, const char* list, const char* id) {
        for (const auto& element :
             item.Find("Content")->Find("AnnouncementCrmContent")->Find(list)->Elements()) {
            if (element.Find("ElementID")->AsString() == id) {
                return element.Find("ContentData")->AsString();
            }
        }
        ADD_FAILURE() << "no " << id;
        return {};
    }

    std::shared_ptr<LocalDeepLinks> links = std::make_shared<LocalDeepLinks>();
    std::shared_ptr<DebugSettingsBase> debug = std::make_shared<DebugSettingsBase>();
    bool firstSession = true;
    std::vector<std::string> themes;
    int saves = 0;
    std::vector<std::string> injected;
    std::shared_ptr<ZibDeepLinkManager> manager;
};

TEST_F(ZibDeepLinkManagerTest, TheStartingThemeTestLinkRunsOnlyWithItsDebugSettingInAFirstSession) {
    const std::string link = "zib://TestStartingTheme?Theme=Kyoto";
    Open(link);
    EXPECT_TRUE(themes.empty()) << "off by default";
    EXPECT_EQ(saves, 0);

    debug->AllowStartingThemeTestLinks = true;
    firstSession = false;
    Open(link);
    EXPECT_TRUE(themes.empty()) << "not after the first session";

    firstSession = true;
    Open("zib://TestStartingTheme?Theme");
    Open("zib://TestStartingTheme?theme=Kyoto");
    EXPECT_TRUE(themes.empty()) << "a Theme parameter with a value is needed";

    Open(link);
    EXPECT_EQ(themes, std::vector<std::string>{"Kyoto"});
    EXPECT_EQ(saves, 1);
}

TEST_F(ZibDeepLinkManagerTest, AGrantLinkInjectsOneAmendmentItemForAQuarterHourAroundItsArrival) {
    Open("zib://osdl?action=AddCurrency&amount=25.50&currencyType=TicketsMajor&grantId=g-7f3a&title=Hi");
    const JsonValue item = InjectedItem();
    ASSERT_TRUE(item.IsObject());
    DateTime start;
    DateTime end;
    ASSERT_TRUE(DateTime::TryParseRoundtrip(item.Find("StartDate")->AsString(), start));
    ASSERT_TRUE(DateTime::TryParseRoundtrip(item.Find("EndDate")->AsString(), end));
    EXPECT_EQ(start.Ticks(), kNow.AddMinutes(-10).Ticks());
    EXPECT_EQ(end.Ticks(), kNow.AddMinutes(15).Ticks());

    EXPECT_EQ(item.Find("BroadcastId")->AsString(), "g-7f3a") << "the backend's grant decides the claim";
    EXPECT_FALSE(item.Find("IsLocal")->AsBool()) << "a local item's claim would skip the backend";
    EXPECT_FALSE(item.Find("Id")->AsString().empty());
    EXPECT_EQ(item.Find("Type")->AsInt64(), 2);
    EXPECT_EQ(item.Find("Priority")->AsInt64(), 50);
    EXPECT_EQ(item.Find("DisplayCount")->AsInt64(), 1);
    EXPECT_EQ(item.Find("ActionFilters")->Elements().at(0).AsString(), "lobbyFocusGain");
    const JsonValue& content = *item.Find("Content");
    EXPECT_EQ(content.Find("Title")->AsString(), "BEAmendmentCRM");
    EXPECT_EQ(content.Find("ContentID")->AsString(), "BEAmendmentCRM");
    EXPECT_EQ(content.Find("PrefabAddress")->AsString(), "BEAmendmentCRMPopup");
    const JsonValue& announcement = *content.Find("AnnouncementCrmContent");
    EXPECT_EQ(announcement.Find("EntityId")->AsString(), "AddCurrency");
    const JsonValue& button = announcement.Find("Buttons")->Elements().at(0);
    EXPECT_EQ(button.Find("Name")->AsString(), "CTAButton");
    EXPECT_EQ(button.Find("EventId")->AsString(), "AddCurrency");
    EXPECT_EQ(button.Find("EventArgs")->AsString(), "31,25.50");
    EXPECT_FALSE(button.Find("Close")->AsBool());
    EXPECT_EQ(Text(item, "Texts", "Title"), "Hi");
    EXPECT_EQ(Text(item, "Texts", "Body"), "You have recieved\na free reward on us.");
    EXPECT_EQ(Text(item, "Texts", "Value"), "25.50");
    EXPECT_EQ(Text(item, "Texts", "Currency"), "TicketsMajor");
    EXPECT_EQ(Text(item, "Texts", "ImageHeading"), "x25.50");
    EXPECT_EQ(Text(item, "Texts", "CTAText"), "Collect");
    EXPECT_EQ(Text(item, "Images", "BodyImage"), "TicketStackMajorLarge");
    const auto& objects = announcement.Find("GameObjects")->Elements();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].Find("ElementId")->AsString(), "LevelContainer");
    EXPECT_FALSE(objects[0].Find("Active")->AsBool());
    EXPECT_TRUE(objects[1].Find("Active")->AsBool());
}

TEST_F(ZibDeepLinkManagerTest, AGrantLinkInjectsNothingWithoutAGrantOrWithWhatItCannotRead) {
    struct Case {
        const char* query;
        const char* logged; // nullptr: nothing
    };
    const Case cases[] = {
        {"action=AddCurrency&amount=5&currencyType=32", "On Deep link OneSignalDeepLink. No Grant"},
        {"action=AddCurrency&amount=5&currencyType=32&grantId", "No Grant"},
        {"action=AddCurrency&amount=5&currencyType=32&grantId=", "No Grant"},
        {"action=AddCurrency&amount=5&currencyType=32&grantId=a/b", "No Grant"},
        {"amount=5&currencyType=32&grantId=g1", nullptr},
        {"action=AddCurrency&currencyType=32&grantId=g1", nullptr},
        {"action=SetUserLevel&amount=5&currencyType=32&grantId=g1",
         "On Deep link OneSignalDeepLink. No Action"},
        {"action=addcurrency&amount=5&currencyType=32&grantId=g1", "No Action"},
        {"action=AddCurrency&amount=5&currencyType=Gems&grantId=g1",
         "On Deep link OneSignalDeepLink. No Currency"},
        {"action=AddCurrency&amount=5&currencyType&grantId=g1", "No Currency"},
        {"action=AddCurrency&amount=five&currencyType=32&grantId=g1",
         "On Deep link OneSignalDeepLink. No Amount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        Log().Clear();
        Open(std::string("zib://osdl?") + c.query);
        EXPECT_TRUE(injected.empty());
        if (c.logged) {
            EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << Log().Dump();
        } else {
            EXPECT_EQ(Log().Count(LogType::Error), 0u) << Log().Dump();
        }
    }
}

TEST_F(ZibDeepLinkManagerTest, TheLinkOnlyFillsThePopupItCannotChooseAnother) {
    Open("zib://osdl?action=AddCurrency&amount=3&currencyType=playmoneycoins&grantId=g1"
         "&contentID=ShopCRM&prefabAddress=BEAmendmentCRMPopup&title&message=Hello&buttonText");
    const JsonValue item = InjectedItem();
    ASSERT_TRUE(item.IsObject());
    EXPECT_EQ(item.Find("Content")->Find("ContentID")->AsString(), "BEAmendmentCRM");
    EXPECT_EQ(item.Find("Content")->Find("PrefabAddress")->AsString(), "BEAmendmentCRMPopup");
    EXPECT_TRUE(Log().Contains(LogType::Error, "Ignored contentID")) << Log().Dump();
    EXPECT_FALSE(Log().Contains(LogType::Error, "ShopCRM")) << Log().Dump();
    EXPECT_EQ(Text(item, "Texts", "Title"), "Congrats!") << "a text named without \"=\" takes its default";
    EXPECT_EQ(Text(item, "Texts", "Body"), "Hello");
    EXPECT_EQ(Text(item, "Texts", "CTAText"), "Collect");
    EXPECT_EQ(Text(item, "Texts", "Currency"), "PlayMoneyCoins");
    EXPECT_EQ(Text(item, "Images", "BodyImage"), "TicketStackMinorLarge");

    // Any number is a currency type; one without a name shows its number.
    injected.clear();
    Open("zib://osdl?action=AddCurrency&amount=1&currencyType=77&grantId=g2");
    EXPECT_EQ(Text(InjectedItem(), "Texts", "Currency"), "77");
}

TEST_F(ZibDeepLinkManagerTest, TheLinksTextsReachThePopupWithoutRichTextTags) {
    // A link may not restyle the popup's texts.
    Open("zib://osdl?action=AddCurrency&amount=3&currencyType=playmoneycoins&grantId=g1"
         "&title=<b>Free</b>&message=<i>Claim</i> now&buttonText=<u>Go</u>");
    const JsonValue item = InjectedItem();
    ASSERT_TRUE(item.IsObject());
    EXPECT_EQ(Text(item, "Texts", "Title"), "Free");
    EXPECT_EQ(Text(item, "Texts", "Body"), "Claim now");
    EXPECT_EQ(Text(item, "Texts", "CTAText"), "Go");
}

TEST_F(ZibDeepLinkManagerTest, NoLogLineCarriesAValueOfTheLink) {
    Open("zib://osdl?action=AddCurrency&amount=9&currencyType=TicketsMinor&grantId=grant-SECRET-42");
    Open("zib://osdl?grantId=g-SECRET-1&grantId=g-SECRET-2");
    Open("zib://af?deep_link_sub1=SECRET-" + std::string(2100, 'x'));
    for (const auto& record : Log().Records()) {
        EXPECT_EQ(record.message.find("SECRET"), std::string::npos) << record.message;
    }
}

TEST(ZibDeepLinkManagerParamsLineTest, NamesTheParametersWithoutTheirValues) {
    VIDazedize::Managers::DeepLink::DeepLinkDTO dto;
    dto.id = "OneSignalDeepLink";
    dto.parameters = VIDazedize::Managers::DeepLink::DeepLinkParameters{
        {"action", "AddCurrency"}, {"grantId", "grant-SECRET"}, {"flag", std::nullopt}};
    EXPECT_EQ(ZibDeepLinkManager::ParamsLine(dto),
              "On Deep link OneSignalDeepLink. Params: action, grantId, flag");
}

TEST_F(ZibDeepLinkManagerTest, TheActionsAreMatchedInTheirTableOrder) {
    debug->AllowStartingThemeTestLinks = true;
    // Also an attribution marker: the framework's row comes first.
    Open("zib://TestStartingTheme?Theme=zib://af?deep_link_sub1=x");
    EXPECT_TRUE(themes.empty());
    Open("ZIB://teststartingtheme?Theme=Lima");
    EXPECT_EQ(themes, std::vector<std::string>{"Lima"});
}

} // namespace
