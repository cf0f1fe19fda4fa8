/*
 * Checks the service that turns the game's analytics events into a vendor's events: it looks up
 * the vendor name, reshapes the properties into a body and keeps a set of headers up to date. A
 * local SDK records the events and headers, and the tests read the results from it. The fixture
 * builds a service on the shared user, settings and SDK objects, so a test can change these
 * between events. The current league and the experiment values come from request listeners on the
 * bus, which the header test registers midway to show the values before and after.
 */
#include "Core/Managers/Analytics/AnalyticsService/RireAnalyticsService.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/ABTestManager/IABTestValuesHolder.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Platform/Sdk/EventServiceSdk.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::AnalyticsDTO;
using VIDazedize::Managers::Analytics::AnalyticsUserData;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Analytics::RireAnalyticsService;
using VIDazedize::Managers::Authentication::User;

namespace {

// Stands for a stored user record that also holds experiment values. It is handed out as its first
// base, while the values are reached through the second.
class ExperimentRecord : public VIDazedize::Managers::LocalSession::PersistentUserDataDTO,
                         public VIDazedize::Managers::IABTestValuesHolder {
public:
    std::map<std::string, std::string>& ABTestValues() override { return values; }
    std::map<std::string, std::string> values;
};

class RireAnalyticsServiceTest : public CoreTests::CoreTestFixture {
protected:
    // The two ids live in separate objects, and a test clears the one in userData alone to see
    // that nothing is sent without it.
    void SetUp() override {
        CoreTestFixture::SetUp();
        user->UserId = "user-1";
        userData->_id = "user-1";
    }

    // Takes whatever sdk points to at the time of the call, so a test that wants a fresh recorder
    // must replace sdk first. Passing nullopt stands for attribution turned off.
    std::unique_ptr<RireAnalyticsService>
    Make(std::optional<std::string> attributionId = std::string("af-1")) {
        return std::make_unique<RireAnalyticsService>(user, settings, nullptr, std::move(attributionId), sdk);
    }

    // As nullopt, properties gives an empty argument list, not an empty property list. The single
    // balance of 250 is what the balance header is checked against.
    void Receive(RireAnalyticsService& service, std::string name, std::optional<PropertyLogList> properties) {
        AnalyticsDTO dto;
        dto.EventName = std::move(name);
        dto.UserData = userData;
        dto.Currencies = {{VIDazedize::Managers::Currencies::CurrencyType::PlayMoneyCoins, Decimal(250)}};
        std::vector<Value> args;
        if (properties) {
            args.emplace_back(std::move(*properties));
        }
        service.OnAnalyticsEventReceived(dto, args);
    }

    std::shared_ptr<User> user = std::make_shared<User>();
    std::shared_ptr<AnalyticsUserData> userData = std::make_shared<AnalyticsUserData>();
    std::shared_ptr<VIDazedize::Settings::AnalyticsSettingsBase> settings =
        std::make_shared<VIDazedize::Settings::AnalyticsSettingsBase>();
    // Shared with the service, which is how a test sees what the service recorded.
    std::shared_ptr<LocalEventServiceSdk> sdk = std::make_shared<LocalEventServiceSdk>();
};

TEST_F(RireAnalyticsServiceTest, EveryRowOfTheNameTableIsFoundAndTheRulesHold) {
    // A row added to the table must be counted here and in the check of distinct vendor names
    // below.
    ASSERT_EQ(97u, RireAnalyticsService::MappingCount());
    std::set<std::string_view> vendors;
    for (std::size_t i = 0; i < RireAnalyticsService::MappingCount(); ++i) {
        const auto [analytics, vendor] = RireAnalyticsService::Mapping(i);
        // Looks each row up by its own name. As the vendor names are distinct, two rows with the
        // same analytics name would fail here, because the lookup could return just one of them.
        EXPECT_EQ(vendor, RireAnalyticsService::VendorEventName(analytics)) << analytics;
        vendors.insert(vendor);
    }
    EXPECT_EQ(97u, vendors.size()) << "one vendor name per row";
    struct Case {
        const char* analytics;
        const char* vendor;
    };
    // Vendor names follow no rule that could be computed: OnRewardedAdLoaded keeps its "On",
    // OnRewardedAdLoadFailed loses it. An unknown name, an empty one and one a letter short all
    // give an empty name, so a partial match does not count.
    for (const auto& c :
         {Case{"AnalyticsEvent.GamePlay.LevelStarted_LiveOp", "LevelStartedLiveop"},
          Case{"AnalyticsEvent.GamePlay.LevelCompleted_LiveOp", "LevelCompletedLevelStartedLiveop"},
          Case{"AnalyticsEvent.Advertisements.OnRewardedAdLoaded", "OnRewardedAdLoaded"},
          Case{"AnalyticsEvent.Advertisements.OnRewardedAdLoadFailed", "RewardedAdLoadFailed"},
          Case{"AnalyticsEvent.Notifications.AcceptNotifications", "acceptNotifications"},
          Case{"Tutorials.FTUE.UnlockableHoleShown", "unlockableHoleTutorialShown"},
          Case{"AnalyticsEvent.General.ScreensUpdates", "screenViewed"},
          Case{"AnalyticsEvent.GamePlay.NoSuchEvent", ""}, Case{"", ""},
          Case{"AnalyticsEvent.Advertisements.OnRewardedAdLoade", ""}}) {
        EXPECT_EQ(c.vendor, RireAnalyticsService::VendorEventName(c.analytics)) << c.analytics;
    }
}

TEST_F(RireAnalyticsServiceTest, BodiesTakeTheirShapeByTheVendorName) {
    struct Case {
        const char* event;
        PropertyLogList properties;
        const char* vendor;
        // A list of pairs and not a map, so the order of the fields is compared too.
        std::vector<std::pair<std::string, JsonValue>> body;
    };
    // Some vendor names have a fixed body: the wheel event drops IndexWon and gets an amount_after
    // of -1, and the login event writes CurrencyType as reward_name. LevelStarted keeps its
    // properties under their own names.
    const Case cases[] = {
        {"AnalyticsEvent.InitialAppLoad.Daily_Wheel_collected",
         {{"CurrencyType", std::string("Coins")}, {"Amount", 50}, {"IndexWon", 3}},
         "bonusWheelCollected",
         {{"currency", JsonValue("Coins")}, {"amount", JsonValue(50)}, {"amount_after", JsonValue(-1)}}},
        {"AnalyticsEvent.InitialAppLoad.Daily_Login_Reward_collected",
         {{"Day", 2}, {"RewardTypeId", 1}, {"CurrencyType", std::string("Coins")}, {"Amount", 100}},
         "dailyLoginCollected",
         {{"day", JsonValue(2)},
          {"reward_type", JsonValue(1)},
          {"reward_name", JsonValue("Coins")},
          {"amount", JsonValue(100)}}},
        {"AnalyticsEvent.General.ScreensUpdates",
         {{"before", std::string("Lobby")}, {"now", std::string("Shop")}},
         "screenViewed",
         {{"screen_before", JsonValue("Lobby")}, {"screen", JsonValue("Shop")}}},
        {"AnalyticsEvent.InitialAppLoad.Native_Deep_Link",
         {{"deep_link_value", std::string("Theme")}},
         "nativeDeepLink",
         {{"deep_link_value", JsonValue("Theme")}}},
        {"AnalyticsEvent.GamePlay.LevelStarted",
         {{"level", 4}, {"theme", std::string("paris")}},
         "LevelStarted",
         {{"level", JsonValue(4)}, {"theme", JsonValue("paris")}}},
    };
    // One service serves all the cases and its SDK keeps adding events, so each case looks at the
    // last one.
    auto service = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Receive(*service, c.event, c.properties);
        ASSERT_FALSE(sdk->Events().empty());
        EXPECT_EQ(c.vendor, sdk->Events().back().Name);
        EXPECT_EQ(c.body, sdk->Events().back().Body);
    }
    const auto recorded = sdk->Events().size();
    // The "now" property is missing, and the screen body needs it. The error has to come before
    // anything is recorded, so that no half-filled event goes out.
    EXPECT_THROW(Receive(*service, "AnalyticsEvent.General.ScreensUpdates",
                         PropertyLogList{{"before", std::string("Lobby")}}),
                 ArgumentOutOfRangeException);
    EXPECT_EQ(recorded, sdk->Events().size()) << "nothing recorded for it";
    // The DTO shares this record, so the next event arrives without a user id. It is skipped
    // quietly, without an exception.
    userData->_id.clear();
    Receive(*service, "AnalyticsEvent.GamePlay.LevelStarted", PropertyLogList{});
    EXPECT_EQ(recorded, sdk->Events().size()) << "no user id: nothing sent";
}

TEST_F(RireAnalyticsServiceTest, HeadersCarryTheAttributionIdBalancesLeagueAndExperiments) {
    {
        // Building the service is enough to set the header. It must be present and null, since
        // at() would throw if it were missing.
        auto off = Make(std::nullopt);
        EXPECT_TRUE(sdk->Headers().at("appsflyer_id").IsNull()) << "attribution off";
    }
    // A fresh recorder, so that no header left by the first service can satisfy the checks below.
    sdk = std::make_shared<LocalEventServiceSdk>();
    auto service = Make();
    EXPECT_TRUE(sdk->Launched());
    EXPECT_EQ("af-1", sdk->Headers().at("appsflyer_id").AsString());
    Receive(*service, "AnalyticsEvent.GamePlay.LevelStarted", PropertyLogList{});
    // No listener answers the league request yet, which gives an empty text and not null.
    EXPECT_EQ("", sdk->Headers().at("current_league").AsString()) << "outside any league";
    // The header's name is made from the currency's name, and Dump shows a bare 250, a number and
    // not a quoted text.
    EXPECT_EQ("250", sdk->Headers().at("balance_PlayMoneyCoins").Dump());
    auto league = std::make_shared<TGDataAccess::Models::League::LeagueInstance>();
    league->LeagueDefinition = std::make_shared<TGDataAccess::Models::League::LeagueDefinition>();
    league->LeagueDefinition->Level = TGDataAccess::Models::League::LeagueLevel::Gold;
    // Registered after the service was built: the league is asked for again when an event arrives,
    // so the next one picks it up.
    Bus().SetRequestListener(
        CoreEvents::WeeklyLeague::Request_CurrentWeeklyLeague,
        RequestHandler(this, "league", [league](const ArgsPtr&) { return Value(league); }));
    Receive(*service, "AnalyticsEvent.GamePlay.LevelStarted", PropertyLogList{});
    EXPECT_EQ(JsonValue(static_cast<int>(TGDataAccess::Models::League::LeagueLevel::Gold)),
              sdk->Headers().at("current_league"));

    auto record = std::make_shared<ExperimentRecord>();
    // The map sorts by key, so board comes before shop in the header whatever order they are
    // listed in here.
    record->values = {{"board", "b"}, {"shop", "a"}};
    Bus().SetRequestListener(
        CoreEvents::PersistentUserData::Request_GetPUDObject,
        RequestHandler(this, "record", [record](const ArgsPtr&) {
            return Value(
                std::static_pointer_cast<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>(record));
        }));
    // No event follows, so this call has to update the header by itself.
    service->SetABTestData();
    EXPECT_EQ(R"([{"id":"board","provider":"be","variant":"b"},{"id":"shop","provider":"be","variant":"a"}])",
              sdk->Headers().at("experiments").Dump());
}

} // namespace
