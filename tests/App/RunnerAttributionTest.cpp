// The attribution SDK in the running game, on the manual clock against the backend stand-in and the SDK
// stand-ins: rewarded ads watched through the ad manager reach their milestones by the account's age, a
// banner's revenue is sent and logged as the ad settings say, and a deep link the SDK finds chooses the
// starting theme.
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/Analytics/NativeDeepLinkParameters.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Sdk/AdMediation.h"
#include "Platform/Sdk/AttributionSdk.h"
#include "Platform/Sdk/EventServiceSdk.h"
#include "Platform/Storage/PackagedAssets.h"
#include "RunnerGameFixture.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "TGDataAccess/Models/Theme.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::Advertisements::AdManagerPlacements;
using VIDazedize::Managers::Advertisements::AdUnitDTO;
using VIDazedize::Managers::Advertisements::ShowRewardedAdDTO;
using VIDazedize::Managers::Analytics::PropertyLogList;
using Ads = VIDazedize::Events::CoreEvents::Advertisements;
using ZiBPlatform::Events::ZiBPlatformEvents;

// One analytics event as the game fired it: its name and its properties as text.
struct FiredEvent {
    std::string Name;
    std::map<std::string, std::string> Properties;
};

class RunnerAttributionTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        // Fresh stand-ins: what earlier tests sent is not counted here.
        Platform::AttributionSdk::SetCurrent(attribution);
        Platform::EventServiceSdk::SetCurrent(eventService);
        DatesFollowTheLoop(created);
    }
    void TearDown() override {
        // The recording listeners stop before the shutdown's events.
        Bus().RemoveEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                                  EventListener(this, "fired", [](const Platform::ArgsPtr&) {}));
        RunnerGameFixture::TearDown();
    }

    // The analytics events fired from now on (a restart empties the listener lists).
    void RecordTheAnalyticsEvents() {
        Bus().AddEventListener(
            CoreEvents::Analytics::Trigger_AnalyticEvent,
            EventListener(this, "fired", [this](const Platform::ArgsPtr& args) {
                FiredEvent event;
                if (args && args->Length() > 0) {
                    (*args)[0].TryGet(event.Name);
                }
                if (args && args->Length() > 1) {
                    if (const auto* list = (*args)[1].Peek<PropertyLogList>()) {
                        for (const auto& property : *list) {
                            event.Properties.emplace(
                                property.PropertyName,
                                VIDazedize::Managers::Analytics::PropertyValueText(property.PropertyValue));
                        }
                    }
                }
                fired.push_back(std::move(event));
            }));
    }

    // The events the attribution SDK was sent under that name.
    std::vector<Platform::LocalAttributionSdk::SentEvent> Sent(const std::string& name) const {
        std::vector<Platform::LocalAttributionSdk::SentEvent> found;
        std::copy_if(attribution->Events().begin(), attribution->Events().end(), std::back_inserter(found),
                     [&](const auto& event) { return event.Name == name; });
        return found;
    }
    // The attribution SDK's events whose name starts so.
    std::vector<std::string> SentStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& event : attribution->Events()) {
            if (event.Name.starts_with(prefix)) {
                names.push_back(event.Name);
            }
        }
        return names;
    }

    // The booster popup's placement watched to its end, as its button asks for it: the ad manager shows
    // the placement's ad through the mediation stand-in, and its reward comes back over the SDK's thread.
    void WatchARewardedAd() {
        const auto id = Bus().Request<std::string>(Ads::Request_AdInternalIdFromPlacement,
                                                   AdManagerPlacements::PlacementID::PowerupReward);
        ASSERT_EQ("ad-powerup", id);
        ASSERT_TRUE(RunUntilAnswered([&] {
            return Bus().Request<bool>(Ads::Request_IsRewardedAdLoaded, id, true);
        })) << Log().Dump();
        auto ad = std::make_shared<ShowRewardedAdDTO>();
        ad->AdUnitLocalId = id;
        ad->ForceCheck = true;
        bool rewarded = false;
        ad->OnRewardedAdReceivedReward = [&rewarded](const std::shared_ptr<AdUnitDTO>&) { rewarded = true; };
        Bus().Trigger(Ads::Trigger_ShowRewardedAd, ad);
        auto mediation = Mediation();
        ASSERT_TRUE(mediation->ShowingAd()) << Log().Dump();
        EXPECT_EQ("PowerupReward", mediation->ShowingAd()->Placement);
        ASSERT_TRUE(RunUntilAnswered([&] { return rewarded && !mediation->ShowingAd().has_value(); }))
            << Log().Dump();
    }

    // A first start (the account made now), then the player back in the lobby that many hours after it,
    // at a level past the first-session flow, the lobby's offers out of the way.
    void ComeBackToTheLobbyAfter(double hours) {
        ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(6, [&](auto& record) {
            const double made = (record.CRDate - created).TotalSeconds();
            EXPECT_TRUE(made >= 0 && made < 600) << "the account is made at the first start: " << made;
            DatesFollowTheLoop(record.CRDate.AddHours(hours));
        }));
        ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    }

    const Platform::DateTime created = Platform::DateTime(2026, 3, 2, 9, 0, 0);
    std::shared_ptr<Platform::LocalAttributionSdk> attribution =
        std::make_shared<Platform::LocalAttributionSdk>();
    std::shared_ptr<Platform::LocalEventServiceSdk> eventService =
        std::make_shared<Platform::LocalEventServiceSdk>();
    std::vector<FiredEvent> fired;
    // What the attribution SDK's deep links handed to the starting-theme handler.
    std::vector<VIDazedize::Managers::Analytics::NativeDeepLinkParameters> linksTriggered;
};

// ---- rewarded-ad milestones

// The account's age when the player watches the ads, and the first-day milestones that age brings.
struct AccountAge {
    double hours;
    int firstDayCount;
    std::vector<std::string> firstDayMilestones;
};

class RunnerRewardedMilestonesTest : public RunnerAttributionTest,
                                     public testing::WithParamInterface<AccountAge> {};

// Five rewarded ads watched: the total milestone goes out at the fifth; the first-day one with it only
// while the account is within its first 24 hours.
TEST_P(RunnerRewardedMilestonesTest, TheFifthRewardedAdSendsTheFirstDayMilestoneOnlyOnTheAccountsFirstDay) {
    const AccountAge& age = GetParam();
    ASSERT_NO_FATAL_FAILURE(ComeBackToTheLobbyAfter(age.hours));
    auto record = SavedUserRecord();
    ASSERT_TRUE(record);
    ASSERT_EQ(0, record->TRADW);
    for (int ad = 1; ad <= 5; ++ad) {
        SCOPED_TRACE(ad);
        ASSERT_NO_FATAL_FAILURE(WatchARewardedAd());
        EXPECT_EQ(ad, record->TRADW);
        if (ad == 4) {
            EXPECT_TRUE(SentStartingWith("rewarded_ads_watched_").empty()) << "no milestone before 5";
            EXPECT_TRUE(SentStartingWith("D0_rewarded_ads_watched_").empty());
        }
    }
    EXPECT_EQ(age.firstDayCount, record->D0RADW);
    EXPECT_EQ(std::vector<std::string>{"rewarded_ads_watched_5"}, SentStartingWith("rewarded_ads_watched_"));
    EXPECT_EQ(age.firstDayMilestones, SentStartingWith("D0_rewarded_ads_watched_"));
    for (const auto& event : attribution->Events()) {
        if (event.Name.find("rewarded_ads_watched_") != std::string::npos) {
            EXPECT_TRUE(event.Values.empty()) << event.Name << " carries no parameters";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ages, RunnerRewardedMilestonesTest,
                         testing::Values(AccountAge{3, 5, {"D0_rewarded_ads_watched_5"}},
                                         AccountAge{30, 0, {}}),
                         [](const testing::TestParamInfo<AccountAge>& info) {
                             return std::to_string(static_cast<int>(info.param.hours)) + "HoursOld";
                         });

// The first day's count stays at what the first day reached: five ads on the first day, five more once
// the account is past it, send the total milestones at 5 and 10 and the first day's at 5 only once.
TEST_F(RunnerAttributionTest, TheFirstDaysMilestoneIsNotSentAgainOnceTheFirstDayIsOver) {
    ASSERT_NO_FATAL_FAILURE(ComeBackToTheLobbyAfter(3));
    auto record = SavedUserRecord();
    ASSERT_TRUE(record);
    for (int ad = 1; ad <= 5; ++ad) {
        SCOPED_TRACE(ad);
        ASSERT_NO_FATAL_FAILURE(WatchARewardedAd());
    }
    ASSERT_EQ(std::vector<std::string>{"D0_rewarded_ads_watched_5"},
              SentStartingWith("D0_rewarded_ads_watched_"));

    // The player plays on into the next day.
    DatesFollowTheLoop(record->CRDate.AddHours(30));
    for (int ad = 6; ad <= 10; ++ad) {
        SCOPED_TRACE(ad);
        ASSERT_NO_FATAL_FAILURE(WatchARewardedAd());
    }
    EXPECT_EQ(10, record->TRADW);
    EXPECT_EQ(5, record->D0RADW);
    EXPECT_EQ((std::vector<std::string>{"rewarded_ads_watched_5", "rewarded_ads_watched_10"}),
              SentStartingWith("rewarded_ads_watched_"));
    EXPECT_EQ(std::vector<std::string>{"D0_rewarded_ads_watched_5"},
              SentStartingWith("D0_rewarded_ads_watched_"));
}

// ---- ad revenue

// The ad settings' two revenue flags as the game holds them.
struct RevenueFlags {
    bool logCustom;
    bool logExplicitly;
    // Served by the stand-in; otherwise the running game's own settings, which leave both to their defaults.
    bool served;
};

class RunnerBannerRevenueTest : public RunnerAttributionTest,
                                public testing::WithParamInterface<RevenueFlags> {
protected:
    // The stand-in's ad settings carrying both flags.
    void ServeTheFlags(const RevenueFlags& flags) {
        auto settings =
            nlohmann::json::parse(Platform::PackagedAssets::ReadAllText("backend/appsettings.json"));
        for (auto& category : settings) {
            if (category.value("CategoryName", "") == "AdSettings") {
                category["AppSettings"].push_back(
                    {{"Key", "AppsFlyerLogCustomAdRevenue"}, {"Value", flags.logCustom ? "true" : "false"}});
                category["AppSettings"].push_back({{"Key", "AppsFlyerExplicitlyLogAdRevenue"},
                                                   {"Value", flags.logExplicitly ? "true" : "false"}});
            }
        }
        server.SetAppSettingsResponse(settings.dump());
    }
};

// The banner on screen in the lobby is paid for: as the ad settings say, the attribution SDK is sent
// "custom_ads_revenue" with the banner's revenue, network, placement and type, and the revenue is logged
// through the SDK.
TEST_P(RunnerBannerRevenueTest, ABannersRevenueIsSentAndLoggedAsTheAdSettingsSay) {
    const RevenueFlags& flags = GetParam();
    if (flags.served) {
        ServeTheFlags(flags);
    }
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(6));
    auto adSettings = Bus().Request<std::shared_ptr<VIDazedize::Settings::AdSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetAdSettings);
    ASSERT_TRUE(adSettings);
    EXPECT_EQ(flags.logCustom, adSettings->AppsFlyerLogCustomAdRevenue);
    EXPECT_EQ(flags.logExplicitly, adSettings->AppsFlyerExplicitlyLogAdRevenue);
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    ASSERT_TRUE(RunUntilAnswered([&] { return mediation->VisibleBanner().has_value(); })) << Log().Dump();
    // The revenue of the banner's show comes over the SDK's thread. The analytics manager hands each event
    // to the attribution service before the outside event service: once the latter has it, so has the
    // former.
    const auto paid = [this] {
        return std::count_if(eventService->Events().begin(), eventService->Events().end(),
                             [](const auto& event) { return event.Name == "BannerAdRevenuePaid"; });
    };
    ASSERT_TRUE(RunUntilAnswered([&] { return paid() > 0; })) << Log().Dump();

    std::vector<std::map<std::string, std::string>> sent;
    for (const auto& event : Sent("custom_ads_revenue")) {
        if (event.Values.at("af_adrev_ad_type ") == "Banner") {
            sent.push_back(event.Values);
        }
    }
    std::vector<Platform::LocalAttributionSdk::Revenue> logged;
    std::copy_if(attribution->Revenues().begin(), attribution->Revenues().end(), std::back_inserter(logged),
                 [](const auto& revenue) { return revenue.Extra.at("ad_type") == "Banner"; });
    if (flags.logCustom) {
        EXPECT_EQ(paid(), std::ssize(sent)) << "one for each revenue paid";
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ((std::map<std::string, std::string>{{"af_revenue", "0.002"},
                                                      {"af_currency", "USD"},
                                                      {"custom_network_name", "AppLovin Test"},
                                                      {"custom_placement", "LobbyBanner"},
                                                      {"af_adrev_ad_type ", "Banner"}}),
                  sent.back());
    } else {
        EXPECT_TRUE(sent.empty());
    }
    if (flags.logExplicitly) {
        EXPECT_EQ(paid(), std::ssize(logged)) << "one for each revenue paid";
        ASSERT_FALSE(logged.empty());
        const auto& revenue = logged.back();
        EXPECT_EQ("AppLovin Test", revenue.MonetizationNetwork);
        EXPECT_EQ("applovinmax", revenue.MediationNetwork);
        EXPECT_EQ("USD", revenue.Currency);
        EXPECT_DOUBLE_EQ(0.002, revenue.Amount);
        EXPECT_EQ((std::map<std::string, std::string>{
                      {"ad_unit", "max-banner-1"}, {"ad_type", "Banner"}, {"placement", "LobbyBanner"}}),
                  revenue.Extra);
    } else {
        EXPECT_TRUE(logged.empty());
    }
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "Failed to Record AF Event")) << Log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Flags, RunnerBannerRevenueTest,
                         testing::Values(RevenueFlags{true, true, false}, RevenueFlags{false, false, true},
                                         RevenueFlags{false, true, true}),
                         [](const testing::TestParamInfo<RevenueFlags>& info) {
                             const auto& flags = info.param;
                             if (!flags.served) {
                                 return std::string("TheGamesOwnSettings");
                             }
                             return std::string(flags.logCustom ? "Custom" : "NoCustom") +
                                    (flags.logExplicitly ? "Logged" : "NotLogged");
                         });

// ---- deep links

// On a fresh install the SDK finds a deep link while the game starts, delivered to its deep-link callback:
// the game sends the native deep-link event (to the outside event service as well) and the theme manager
// takes the link's theme as the player's starting theme.
TEST_F(RunnerAttributionTest, AFoundDeepLinkSendsItsEventAndChoosesTheStartingTheme) {
    RecordTheAnalyticsEvents();
    using Parameters = VIDazedize::Managers::Analytics::NativeDeepLinkParameters;
    Record(CoreEvents::DeepLink::Trigger_OnAppsFlyerNativeDeepLink, linksTriggered);
    game->LoadMainScene(App());
    // The SDK answers deep links once the game has subscribed for them.
    const auto subscribed = [this] {
        const auto& calls = attribution->Calls();
        return std::find(calls.begin(), calls.end(), "SubscribeForDeepLink") != calls.end();
    };
    ASSERT_TRUE(RunUntilAnswered(subscribed)) << Log().Dump();
    attribution->DeliverDeepLink(
        R"({"status":"FOUND","deepLink":{"deep_link_value":"Theme","deep_link_sub1":"paris"},"isDeferred":true})");
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    RunFrames(10);

    const auto named = [this](std::string_view name) {
        std::vector<FiredEvent> found;
        std::copy_if(fired.begin(), fired.end(), std::back_inserter(found),
                     [&](const FiredEvent& event) { return event.Name == name; });
        return found;
    };
    const auto deepLinks = named(CoreAnalyticEvents::InitialAppLoad::NativeDeepLink);
    ASSERT_EQ(1u, deepLinks.size()) << Log().Dump();
    EXPECT_EQ((std::map<std::string, std::string>{{"deep_link_value", "Theme"}}), deepLinks[0].Properties);
    std::vector<std::string> nativeDeepLinks;
    for (const auto& event : eventService->Events()) {
        if (event.Name == "nativeDeepLink") {
            ASSERT_EQ(1u, event.Body.size());
            EXPECT_EQ("deep_link_value", event.Body[0].first);
            nativeDeepLinks.push_back(event.Body[0].second.AsString());
        }
    }
    EXPECT_EQ(std::vector<std::string>{"Theme"}, nativeDeepLinks) << "the outside event service hears it";
    EXPECT_TRUE(Sent("AnalyticsEvent.InitialAppLoad.Native_Deep_Link").empty())
        << "not an event of the attribution SDK";
    EXPECT_EQ((std::vector<Parameters>{{{"deep_link_value", "Theme"}, {"deep_link_sub1", "paris"}}}),
              linksTriggered)
        << "the starting-theme handler's trigger carries both entries";

    // The theme manager took the link's theme: the player starts in Paris.
    const auto taken = named("AnalyticsEvent.Deeplink.Trigger_StartingThemeReceivedFromDeepLink");
    ASSERT_EQ(1u, taken.size());
    EXPECT_EQ("paris", taken[0].Properties.at("StartingTheme"));
    EXPECT_EQ("False", taken[0].Properties.at("LocalThemeOverride"));
    EXPECT_EQ("paris", SavedUserRecord()->OverrideSThmI);
    auto theme = Bus().Request<std::shared_ptr<TGDataAccess::Models::Theme>>(
        ZiBPlatformEvents::Theme::Request_StartThemeData);
    ASSERT_TRUE(theme);
    EXPECT_EQ("paris", theme->Key);
    auto current = Bus().Request<std::shared_ptr<TGDataAccess::Models::Theme>>(
        ZiBPlatformEvents::Theme::Request_CurrentThemeData);
    ASSERT_TRUE(current);
    EXPECT_EQ("Paris", current->Name) << "the first level is played in Paris";
    const auto& logs = attribution->Logs();
    EXPECT_NE(logs.end(),
              std::find(logs.begin(), logs.end(), "AppsFlyerOnDeepLinkingResponse:  status code FOUND"));
}

} // namespace
