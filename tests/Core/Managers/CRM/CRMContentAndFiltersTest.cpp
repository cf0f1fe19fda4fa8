#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/CRM/CRMRequestDTOs.h"
#include "Core/Managers/CRM/CRMUserFilterUtils.h"
#include "Core/Managers/LocalSession/ICurrentLevelHolder.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/RandomSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace VIDazedize::Managers::CRM;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;

namespace {

class SavedRecordWithLevel : public VIDazedize::Managers::LocalSession::PersistentUserDataDTO,
                             public VIDazedize::Managers::LocalSession::ICurrentLevelHolder {
public:
    int Level = 1;
    int GetCurrentLevel() const override { return Level; }
};

class CRMFiltersTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Platform::ClockSource::SetCurrent(clock);
        Platform::RandomSource::SetSeed(7);
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject, [this] {
            return Platform::Value(
                std::static_pointer_cast<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>(record));
        });
        Answer(CoreEvents::Authentication::Request_LoggedUserID, [this] { return Platform::Value(userId); });
    }
    void TearDown() override {
        Platform::ClockSource::Reset();
        Platform::RandomSource::Reset();
        CoreTestFixture::TearDown();
    }
    void Answer(VIDazedize::Managers::EventKey key, std::function<Platform::Value()> answer) {
        Bus().SetRequestListener(key,
                                 RequestHandler(this, std::string(key.Text()),
                                                [answer](const Platform::ArgsPtr&) { return answer(); }));
    }
    static UserFilter F(std::string property, FilterCondition condition, std::string value, int group = -1) {
        return UserFilter{std::move(property), condition, std::move(value), group};
    }
    std::shared_ptr<CRMContentDTO> Item(std::string id, std::vector<UserFilter> filters) {
        auto item = std::make_shared<CRMContentDTO>();
        item->Id = std::move(id);
        item->Content = std::make_shared<CrmContent>();
        item->StartDate = Platform::DateTime(2026, 1, 1, 0, 0, 0);
        item->EndDate = Platform::DateTime(2027, 1, 1, 0, 0, 0);
        item->UserFilters = std::move(filters);
        return item;
    }

    std::shared_ptr<Platform::FixedClockSource> clock =
        std::make_shared<Platform::FixedClockSource>(Platform::DateTime(2026, 3, 1, 12, 0, 0));
    std::shared_ptr<SavedRecordWithLevel> record = std::make_shared<SavedRecordWithLevel>();
    std::string userId = "u2";
    CRMUserFilterUtils filters;
};

TEST(CRMContentRecordTest, JsonNullsAndMissingKeysKeepTheDefaults) {
    const auto item = Platform::JsonSerializer::Deserialize<CRMContentDTO>(
        R"({"Id":"a","DisplayFrequency":null,"Active":null,"UserFilters":[{"Property":"GameLevelFE","Condition":"inlist","Value":"5"}],
            "RemoveDuration":"1.02:00:00","Content":{"ContentID":"X","LiveOpsCrmContent":{"EntityId":"J","GameObjects":[{"ElementId":"Lock","Active":true}]}}})");
    EXPECT_EQ(1, item.DisplayFrequency);
    EXPECT_TRUE(item.Active);
    ASSERT_TRUE(item.UserFilters);
    EXPECT_EQ(-1, (*item.UserFilters)[0].Group);
    EXPECT_EQ(FilterCondition::inlist, (*item.UserFilters)[0].Condition);
    EXPECT_EQ(Platform::TimeSpan::FromHours(26), item.RemoveDuration);
    ASSERT_TRUE(item.Content && item.Content->LiveOpsCrmContent);
    ASSERT_TRUE(item.Content->LiveOpsCrmContent->SceneObjects());
    EXPECT_EQ("Lock", (*item.Content->LiveOpsCrmContent->SceneObjects())[0].ElementId);
}

TEST(CRMContentRecordTest, StatesRestoreTheTemplateBeforeTheFirstState) {
    CrmContent content;
    content.PrefabAddress = "Base";
    const CRMStateData first{true, "One", "FirstTemplate", std::nullopt};
    const CRMStateData second{true, "Two", "SecondTemplate", std::nullopt};
    content.OverrideWithStateData(&first);
    content.OverrideWithStateData(&second);
    EXPECT_EQ("SecondTemplate", content.PrefabAddress);
    content.OverrideWithStateData(nullptr);
    EXPECT_EQ("Base", content.PrefabAddress);
    EXPECT_EQ("Two", content.CRMState) << "no state leaves the name as it was";
}

TEST(CRMContentRecordTest, DisplayEndDatePrefersThePersonalEndAndBannersAreTwoTypes) {
    CRMContentDTO item;
    item.EndDate = Platform::DateTime(2030, 1, 1, 0, 0, 0);
    EXPECT_EQ(item.EndDate, item.DisplayEndDate());
    item.FEOverridenEndDate = Platform::DateTime(2026, 1, 1, 0, 0, 0);
    EXPECT_EQ(*item.FEOverridenEndDate, item.DisplayEndDate());
    for (auto type : {CrmType::None, CrmType::Sale, CrmType::Announcement, CrmType::LiveOps}) {
        EXPECT_FALSE(CRMUtils::IsCrmOfBannerType(type));
    }
    EXPECT_TRUE(CRMUtils::IsCrmOfBannerType(CrmType::SaleBanner));
    EXPECT_TRUE(CRMUtils::IsCrmOfBannerType(CrmType::NewBannerBadge));
}

TEST(CRMContentRecordTest, TheConsumeBodyNamesABroadcastByItsBroadcastIdAlone) {
    CRMConsumedDTO body;
    body.UserId = "u1";
    body.BroadcastId = "b1";
    EXPECT_EQ(R"({"UserId":"u1","CrmId":null,"BroadcastId":"b1"})",
              *VIDazedize::Utils::JsonConvertCustom::SerializeObject(body));
}

// [A 1, B 1, C 2, G -1]: (A and B and G) or (C and G).
TEST_F(CRMFiltersTest, GroupsTakeTheGlobalFiltersAndAnyGroupPasses) {
    const auto pass = [](std::string p) { return F(std::move(p), FilterCondition::gte, "0"); };
    const auto fail = [](std::string p) { return F(std::move(p), FilterCondition::lt, "0"); };
    struct Case {
        bool a, b, c, g, expected;
    } cases[] = {{true, true, false, true, true},
                 {false, true, true, true, true},
                 {true, true, true, false, false},
                 {false, true, false, true, false},
                 {true, false, false, true, false}};
    for (const auto& c : cases) {
        auto a = c.a ? pass("gamelevelfe") : fail("gamelevelfe");
        auto b = c.b ? pass("usersessionsfe") : fail("usersessionsfe");
        auto cc = c.c ? pass("crmtotaldisplaycountforidfe") : fail("crmtotaldisplaycountforidfe");
        auto g = c.g ? pass("crmdisplaycounttodayfe") : fail("crmdisplaycounttodayfe");
        a.Group = 1;
        b.Group = 1;
        cc.Group = 2;
        const auto item = Item("x", {a, b, cc, g});
        EXPECT_EQ(c.expected, filters.CheckUserFiltersFor(*item)) << c.a << c.b << c.c << c.g;
    }
}

TEST_F(CRMFiltersTest, TheDateWindowAppliesOnlyToAnItemWithAFilterList) {
    auto item = Item("x", {});
    clock->SetUtcNow(Platform::DateTime(2028, 1, 1, 0, 0, 0));
    EXPECT_FALSE(filters.CheckUserFiltersFor(*item));
    item->UserFilters.reset();
    EXPECT_TRUE(filters.CheckUserFiltersFor(*item));
}

TEST_F(CRMFiltersTest, ARandomRangeIsDrawnOncePerItemAndKept) {
    const auto first = Item("a", {F("gamelevelfe", FilterCondition::gte, "R(1,5)")});
    const auto second = Item("b", {F("gamelevelfe", FilterCondition::gte, "R(1,5)")});
    filters.CheckUserFiltersFor(*first);
    filters.CheckUserFiltersFor(*second);
    ASSERT_EQ(2u, filters.RandomMappings().size());
    const int drawn = filters.RandomMappings()[0].IntValue;
    EXPECT_GE(drawn, 1);
    EXPECT_LT(drawn, 5);
    for (int i = 0; i < 5; ++i) {
        record->Level = drawn;
        EXPECT_TRUE(filters.CheckUserFiltersFor(*first));
        record->Level = drawn - 1;
        EXPECT_FALSE(filters.CheckUserFiltersFor(*first));
    }
    EXPECT_EQ(2u, filters.RandomMappings().size());
    EXPECT_EQ(drawn, filters.RandomMappings()[0].IntValue);
}

TEST_F(CRMFiltersTest, KeysCompareAsTheirTableSays) {
    struct Case {
        const char* property;
        FilterCondition condition;
        const char* value;
        std::string user;
        bool expected;
    } cases[] = {
        // Not a number: logged, and the filter holds for nobody rather than for everyone.
        {"gamelevelfe", FilterCondition::inlist, "5,10", "u2", false},
        {"targetuserfe", FilterCondition::inlist, "u1,u2", "u2", true},
        {"targetuserfe", FilterCondition::inlist, "u1,u2", "u3", false},
        {"TargetUserFE", FilterCondition::inlist, "u1,u2", "u3", false},
        {"excludeduserfe", FilterCondition::inlist, "u1,u2", "u2", false},
        {"excludeduserfe", FilterCondition::inlist, "u1,u2", "u3", true},
        {"unknownkeyfe", FilterCondition::eq, "1", "u2", true},
        {"nonrewardedadsenabledfe", FilterCondition::eq, "true", "u2", true},
    };
    for (const auto& c : cases) {
        userId = c.user;
        const auto item = Item("x", {F(c.property, c.condition, c.value)});
        EXPECT_EQ(c.expected, filters.CheckUserFiltersFor(*item))
            << c.property << " " << c.value << " " << c.user;
    }
}

// Values read as the platform's default number parse reads them: spaces around and a sign. One that still
// does not read keeps the item from everyone, and its log line names the filter, never the value.
TEST_F(CRMFiltersTest, FilterValuesTakeSpacesAndASignAndAValueThatDoesNotReadHoldsForNobody) {
    struct Case {
        const char* property;
        FilterCondition condition;
        const char* value;
        int level;
        bool expected;
    } cases[] = {
        {"gamelevelfe", FilterCondition::gte, " 5", 3, false},
        {"gamelevelfe", FilterCondition::gte, " 5", 5, true},
        {"gamelevelfe", FilterCondition::gte, "+5", 3, false},
        {"gamelevelfe", FilterCondition::gte, "+5", 6, true},
        {"gamelevelfe", FilterCondition::lt, "-1", 0, false},
        {"gamelevelfe", FilterCondition::gte, "R(1, 5)", 0, false},
        {"gamelevelfe", FilterCondition::gte, "R( 1,5)", 0, false},
        {"gamelevelfe", FilterCondition::gte, "R( 1,5)", 5, true},
        {"usersessionsfe", FilterCondition::gte, " +2 ", 0, false},
        {"displaycooldowninminutesfe", FilterCondition::gt, " 60 ", 0, false},
        {"balancefe", FilterCondition::gt, " 100 ", 0, false},
        {"gamelevelfe", FilterCondition::gte, "five", 3, false},
        {"gamelevelfe", FilterCondition::lt, "five", 3, false},
        {"gamelevelfe", FilterCondition::gte, "99999999999", 3, false},
        {"nonrewardedadsenabledfe", FilterCondition::eq, " True ", 0, true},
        {"nonrewardedadsenabledfe", FilterCondition::ne, "yes", 0, false},
    };
    Answer(CoreEvents::Currencies::Request_CurrencyBalance,
           [] { return Platform::Value(Platform::Decimal(50)); });
    int id = 0;
    for (const auto& c : cases) {
        record->Level = c.level;
        Log().Clear();
        auto item = Item("item-" + std::to_string(id++), {F(c.property, c.condition, c.value)});
        item->FEOverridenEndDate = clock->UtcNow().AddMinutes(-30);
        EXPECT_EQ(c.expected, filters.CheckUserFiltersFor(*item)) << c.property << " '" << c.value << "'";
    }
    Log().Clear();
    filters.CheckUserFiltersFor(*Item("x", {F("GameLevelFE", FilterCondition::gte, "fivefivefive")}));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "filter gamelevelfe of x has a value that is not a "
                                                         "number (12 characters)"))
        << Log().Dump();
    EXPECT_EQ(std::string::npos, Log().Dump().find("fivefivefive"));
}

// A date the content gives with an offset is its UTC instant whatever the device's zone: an item that ends
// at 12:00Z has ended at 13:00Z on a UTC+2 device, and one that ends at 17:00Z still runs at 14:00Z west of
// UTC.
TEST_F(CRMFiltersTest, AnEndDateWithAnOffsetIsComparedAsItsUtcInstant) {
    struct Case {
        const char* end;
        int deviceHours;
        int nowHour;
        bool running;
    } cases[] = {
        {"2026-03-01T14:00:00+02:00", 2, 13, false}, {"2026-03-01T14:00:00+02:00", 2, 11, true},
        {"2026-03-01T12:00:00-05:00", -5, 14, true}, {"2026-03-01T12:00:00-05:00", -5, 18, false},
        {"2026-03-01T12:00:00Z", 2, 13, false},      {"2026-03-01T12:00:00+05:30", -8, 7, false},
        {"2026-03-01T12:00:00+05:30", -8, 6, true},
    };
    for (const auto& c : cases) {
        clock->SetLocalUtcOffset(Platform::TimeSpan::FromHours(c.deviceHours));
        clock->SetUtcNow(Platform::DateTime(2026, 3, 1, c.nowHour, 0, 0, Platform::DateTimeKind::Utc));
        const auto item = Platform::JsonSerializer::Deserialize<CRMContentDTO>(
            std::string(R"({"Id":"a","StartDate":"2026-01-01T00:00:00Z","UserFilters":[],"EndDate":")") +
            c.end + R"("})");
        EXPECT_EQ(Platform::DateTimeKind::Utc, item.EndDate.Kind()) << c.end;
        EXPECT_EQ(c.running, filters.CheckUserFiltersFor(item)) << c.end << " at " << c.nowHour << ":00Z";
    }
}

TEST_F(CRMFiltersTest, CountsComeFromTheFilledTrackingValues) {
    auto item = Item("x", {F("crmtotaldisplaycountforidfe", FilterCondition::ne, "3")});
    item->FETotalDisplayCount = 2;
    EXPECT_TRUE(filters.CheckUserFiltersFor(*item));
    item->FETotalDisplayCount = 3;
    EXPECT_FALSE(filters.CheckUserFiltersFor(*item));
}

TEST_F(CRMFiltersTest, ACooldownInMinutesPassesWhileThePersonalEndLiesAhead) {
    auto item = Item("x", {F("displaycooldowninminutesfe", FilterCondition::gt, "60")});
    item->FEOverridenEndDate = clock->UtcNow().AddMinutes(30);
    EXPECT_TRUE(filters.CheckUserFiltersFor(*item));
    item->FEOverridenEndDate = clock->UtcNow().AddMinutes(-30);
    EXPECT_FALSE(filters.CheckUserFiltersFor(*item));
    item->FEOverridenEndDate = clock->UtcNow().AddMinutes(-61);
    EXPECT_TRUE(filters.CheckUserFiltersFor(*item));
}

} // namespace
