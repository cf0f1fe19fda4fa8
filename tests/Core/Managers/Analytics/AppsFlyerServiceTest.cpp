/*
 * Runs an AppsFlyerService against a LocalAttributionSdk that records what it is told, so the
 * tests can compare calls, events and revenues with what they expect. Analytics events go in
 * through Receive and show up in the recorder, while the service gets the level, user record and
 * ad settings by bus requests that the fixture answers from its own fields. Conversion data and
 * deep links travel the other way, from the sdk through the service into two callbacks that append
 * to vectors, which the tests read after RunFrames. A test that wants a fresh recorder has to
 * assign sdk before it calls Make.
 */
#include "Core/Managers/Analytics/AnalyticsService/AppsFlyerService.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Sdk/AttributionSdk.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::AnalyticsDTO;
using VIDazedize::Managers::Analytics::AppsFlyerService;
using VIDazedize::Managers::Analytics::NativeDeepLinkParameters;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Authentication::User;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using Sent = LocalAttributionSdk::SentEvent;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so a setting, level or recorder changed
// in one test does not carry over to the next.
class AppsFlyerServiceTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        user->UserId = "user-1";
        // The handlers capture this and read the field when the request arrives, so a test may set
        // level or edit record after Make and the next request still gets the new value.
        Bus().SetRequestListener(
            CoreEvents::Game::Request_CurrentGameLevel,
            RequestHandler(this, "level", [this](const ArgsPtr&) { return Value(level); }));
        Bus().SetRequestListener(
            CoreEvents::PersistentUserData::Request_GetPUDObject,
            RequestHandler(this, "record", [this](const ArgsPtr&) { return Value(record); }));
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetAdSettings,
            RequestHandler(this, "ads", [this](const ArgsPtr&) { return Value(adSettings); }));
    }

    // Hands over whatever sdk points to at this moment. A service made earlier keeps its old
    // recorder when the field is replaced later.
    std::unique_ptr<AppsFlyerService> Make() {
        return std::make_unique<AppsFlyerService>(
            user, settings, nullptr,
            [this](const std::map<std::string, Value>& data) { conversions.push_back(data.size()); },
            [this](const NativeDeepLinkParameters& parameters) { deepLinks.push_back(parameters); }, sdk);
    }

    // An absent list and an empty one differ here: nullopt leaves args empty, while
    // PropertyLogList{} gives args one element that holds an empty list.
    static void Receive(AppsFlyerService& service, std::string name,
                        std::optional<PropertyLogList> properties) {
        AnalyticsDTO dto;
        dto.EventName = std::move(name);
        std::vector<Value> args;
        if (properties) {
            args.emplace_back(std::move(*properties));
        }
        service.OnAnalyticsEventReceived(dto, args);
    }

    // Keeps the order of sending, so comparing the whole vector also catches an extra, missing or
    // reordered event.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : sdk->Events()) {
            names.push_back(event.Name);
        }
        return names;
    }

    TestSupport::TempDataFolder folder;
    std::shared_ptr<User> user = std::make_shared<User>();
    std::shared_ptr<VIDazedize::Settings::AnalyticsSettingsBase> settings =
        std::make_shared<VIDazedize::Settings::AnalyticsSettingsBase>();
    std::shared_ptr<VIDazedize::Settings::AdSettingsBase> adSettings =
        std::make_shared<VIDazedize::Settings::AdSettingsBase>();
    std::shared_ptr<PersistentUserDataDTO> record = std::make_shared<PersistentUserDataDTO>();
    std::shared_ptr<LocalAttributionSdk> sdk = std::make_shared<LocalAttributionSdk>();
    // One entry per conversion callback, holding the number of keys in the map it received.
    std::vector<std::size_t> conversions;
    std::vector<NativeDeepLinkParameters> deepLinks;
    int level = 1;
};

TEST_F(AppsFlyerServiceTest, TrackingSettledStartsTheSdkWithThePlayerAndItsConversionDataComesBack) {
    auto service = Make();
    service->RequestAuthorizationTrackingComplete(true);
    // The full ordered list is compared: the customer id and privacy switches must come before
    // StartSDK, and the login event after it.
    EXPECT_EQ((std::vector<std::string>{"InitSDK", "SetCustomerUserId", "SubscribeForDeepLink",
                                        "SetPrivacySwitches", "StartSDK", "SendEvent"}),
              sdk->Calls());
    EXPECT_EQ("user-1", sdk->CustomerUserId());
    ASSERT_EQ(1u, sdk->Events().size());
    EXPECT_EQ("af_login", sdk->Events()[0].Name);
    EXPECT_EQ("user-1", sdk->Events()[0].Values.at("af_customer_user_id"));
    RunFrames(2);
    // The braces make a vector with the single element 2, not two zeros, so this expects one
    // callback with a map of two keys.
    EXPECT_EQ(std::vector<std::size_t>{2}, conversions);
}

TEST_F(AppsFlyerServiceTest, LevelsAndRewardedAdsReachTheirMilestones) {
    struct Case {
        const char* name;
        int level;
        int watched;
        double accountHours;
        std::vector<std::string> sent;
    };
    // A nonzero level selects the level event and zero selects the rewarded ad event. Milestones
    // fire on the exact value: level 10 adds reached_level_10 and 11 does not, 5 ads send an event
    // and 6 send none. The two five-ad rows differ only in account age, so 3 hours adds the D0
    // event and 30 hours leaves it out.
    const Case cases[] = {
        {"level 10", 10, 0, 100, {"af_level_achieved", "reached_level_10"}},
        {"level 11", 11, 0, 100, {"af_level_achieved"}},
        {"5 ads, 3 hours old", 0, 5, 3, {"rewarded_ads_watched_5", "D0_rewarded_ads_watched_5"}},
        {"5 ads, 30 hours old", 0, 5, 30, {"rewarded_ads_watched_5"}},
        {"6 ads", 0, 6, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaced before Make so that Names holds only this row's events.
        sdk = std::make_shared<LocalAttributionSdk>();
        auto service = Make();
        level = c.level;
        record->TRADW = c.watched;
        record->D0RADW = c.watched;
        // The negative offset puts the creation date in the past, so 30 means an account created
        // 30 hours ago.
        record->CRDate = DateTime::UtcNow().AddHours(-c.accountHours);
        Receive(*service,
                c.level ? "AnalyticsEvent.GamePlay.LevelCompleted"
                        : "AnalyticsEvent.Advertisements.OnRewardedAdReceivedReward",
                PropertyLogList{});
        EXPECT_EQ(c.sent, Names());
        if (c.level == 10) {
            // Index 1 is the milestone event, sent after af_level_achieved.
            EXPECT_EQ("10", sdk->Events().at(1).Values.at("af_level"));
        }
    }
    settings->AppsFlyerDerivavLvlReachedEventPrefix = "";
    sdk = std::make_shared<LocalAttributionSdk>();
    auto service = Make();
    level = 10;
    Receive(*service, "AnalyticsEvent.GamePlay.LevelCompleted", PropertyLogList{});
    EXPECT_EQ(std::vector<std::string>{"af_level_achieved"}, Names()) << "an empty prefix switches it off";
}

TEST_F(AppsFlyerServiceTest, AdRevenueIsSentAndLoggedAsTheAdSettingsSay) {
    // The revenue entry must stay first, because the case without revenue is made by erasing
    // begin().
    const PropertyLogList banner{{"revenue", std::string("0.0125")},
                                 {"networkName", std::string("AdMob")},
                                 {"placement", std::string("Lobby")},
                                 {"adPlacementType", std::string("Banner")},
                                 {"adUnitId", std::string("unit-1")}};
    auto service = Make();
    Receive(*service, "AnalyticsEvent.Advertisements.OnBannerAdRevenuePaid", banner);
    ASSERT_EQ(std::vector<std::string>{"custom_ads_revenue"}, Names());
    const auto& values = sdk->Events()[0].Values;
    EXPECT_EQ("0.0125", values.at("af_revenue"));
    // The trailing space is part of the key, and the lookup matches it exactly.
    EXPECT_EQ("Banner", values.at("af_adrev_ad_type "));
    ASSERT_EQ(1u, sdk->Revenues().size());
    EXPECT_DOUBLE_EQ(0.0125, sdk->Revenues()[0].Amount);
    EXPECT_EQ("unit-1", sdk->Revenues()[0].Extra.at("ad_unit"));

    PropertyLogList noRevenue = banner;
    noRevenue.erase(noRevenue.begin());
    Receive(*service, "AnalyticsEvent.Advertisements.OnBannerAdRevenuePaid", noRevenue);
    // Counts include the first banner: the custom event still goes out, with an empty af_revenue,
    // but the revenue list stays at one and an error is logged.
    EXPECT_EQ(2u, sdk->Events().size());
    EXPECT_EQ("", sdk->Events()[1].Values.at("af_revenue"));
    EXPECT_EQ(1u, sdk->Revenues().size());
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to Record AF Event: "));

    adSettings->AppsFlyerLogCustomAdRevenue = false;
    adSettings->AppsFlyerExplicitlyLogAdRevenue = false;
    sdk = std::make_shared<LocalAttributionSdk>();
    auto off = Make();
    Receive(*off, "AnalyticsEvent.Advertisements.OnBannerAdRevenuePaid", banner);
    Receive(*off, "AnalyticsEvent.Advertisements.OnBannerAdClicked", std::nullopt);
    EXPECT_TRUE(sdk->Events().empty());
    EXPECT_TRUE(sdk->Revenues().empty());
}

TEST_F(AppsFlyerServiceTest, RevenueTextsParseInTheInvariantCulture) {
    EXPECT_DOUBLE_EQ(1.5, AppsFlyerService::ParseRevenue("1.5"));
    // The whole text must parse: a comma is not accepted, and the valid start of "1.5x" does not
    // save it.
    for (const char* bad : {"", "1,5", "abc", "1.5x"}) {
        EXPECT_THROW(AppsFlyerService::ParseRevenue(bad), FormatException) << bad;
    }
}

TEST_F(AppsFlyerServiceTest, TheCallbackObjectIsASceneObjectOfItsOwnThatDisposeDestroys) {
    auto service = Make();
    auto* callbacks = service->CallbackObject();
    ASSERT_NE(nullptr, callbacks);
    // Fetched before Dispose, since CallbackObject returns null afterwards and the destroyed state
    // could not be checked.
    auto object = callbacks->gameObjectPtr();
    EXPECT_EQ("AppsFlyerComponentObject", object->name());
    service->Dispose();
    EXPECT_TRUE(object->IsDestroyed());
    EXPECT_EQ(nullptr, service->CallbackObject());
    sdk->DeliverDeepLink(R"({"status":"FOUND","deepLink":{}})");
    // Frames run before the check so that a delivery waiting for a later frame would still be
    // noticed.
    RunFrames(2);
    EXPECT_TRUE(deepLinks.empty()) << "a disposed service hears nothing";
    service.reset(); // a second dispose finds nothing left to destroy
}

TEST_F(AppsFlyerServiceTest, AFoundDeepLinkReachesTheManagerWithItsParameters) {
    auto service = Make();
    sdk->DeliverDeepLink(R"({"status":"NOT_FOUND"})");
    sdk->DeliverDeepLink(R"({"status":"ERROR"})");
    sdk->DeliverDeepLink("");
    sdk->DeliverDeepLink(
        R"({"status":"FOUND","deepLink":{"deep_link_value":"Theme","deep_link_sub1":"paris","n":null},"isDeferred":true})");
    RunFrames(2);
    ASSERT_EQ(1u, deepLinks.size());
    // The JSON null keeps its key and becomes nullopt, and isDeferred, which sits outside the
    // deepLink object, is not among the parameters.
    EXPECT_EQ((NativeDeepLinkParameters{
                  {"deep_link_value", "Theme"}, {"deep_link_sub1", "paris"}, {"n", std::nullopt}}),
              deepLinks[0])
        << "a null value stays null";
    EXPECT_TRUE(Log().Contains(LogType::Error, "OnDeepLink - Deep link error"));
    EXPECT_TRUE(Log().Contains(LogType::Error, "AF onDeepLinking empty response string"));
    service.reset();
    sdk->DeliverDeepLink(R"({"status":"FOUND","deepLink":{}})");
    RunFrames(2);
    // The one entry is the link found earlier, so the count must not grow.
    EXPECT_EQ(1u, deepLinks.size()) << "a callback after the service went finds nothing";
}

} // namespace
