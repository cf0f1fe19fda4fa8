/*
 * Checks the settings categories of the game's features: their built-in defaults, the service
 * addresses put in front of their paths, and how the server's text values replace the defaults.
 * Most tests build a category object from a small Server made of key and text pairs, then compare
 * its fields and the log. An absent category, an absent key, blank text and broken text are four
 * different cases, and their results differ between fields. The log is part of the contract: some
 * bad values give a quiet zero or false, others have to leave exactly one entry.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/Settings/AnalyticsSettingsBase.h"
#include "Core/Settings/CRMSettingsBase.h"
#include "Core/Settings/CoreGameSettingsBase.h"
#include "Core/Settings/CrashMonitoringSettingsBase.h"
#include "Core/Settings/CurrenciesSettingsBase.h"
#include "Core/Settings/CustomerSupportSettingsBase.h"
#include "Core/Settings/DailyMissionSettingsBase.h"
#include "Core/Settings/JourneySettingsBase.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/Settings/LocalNotificationsSettingsBase.h"
#include "Core/Settings/LocationSettingsBase.h"
#include "Core/Settings/MatchmakingSettingsBase.h"
#include "Core/Settings/PachinkoSettingsBase.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Core/Settings/PushNotificationsSettingsBase.h"
#include "Core/Settings/RateUsSettingsBase.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Core/Settings/SettingsTestData.h"
#include "Core/Settings/TextSettingBase.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace VIDazedize::Settings;
using SettingsTests::Server;
using SettingsTests::ServerWithoutCategory;
using VIDazedize::Managers::Currencies::CurrencyType;
using LeagueLevel = TGDataAccess::Models::League::LeagueLevel;

namespace {

class FeatureSettingsCategoriesTest : public CoreTests::CoreTestFixture {};

TEST_F(FeatureSettingsCategoriesTest, DefaultsSample) {
    // Nothing here comes from a server: the default constructors alone have to give usable values.
    RewardsSettingsBase rewards;
    EXPECT_EQ("1?userId={0}&platform={1}&wheelType=DailyWheelBonusCash", rewards.RewardsEndpoint);
    EXPECT_EQ(CurrencyType::TicketsMajor, rewards.DailyLoginAdRewardCurrencyType);
    EXPECT_EQ("", CurrenciesSettingsBase().GETBalancesEndpoint);

    CRMSettingsBase crm;
    EXPECT_EQ("/be/user/crm/confirmDisplay?crmId={0}", crm.GetCRMConfirmedDisplayEndpoint);
    EXPECT_EQ(600, crm.CRMDisplayDelayMS);
    EXPECT_EQ("RemoveAdsContent", crm.RemoveAdCRMContentID);

    EXPECT_EQ("be/journey/multi", JourneySettingsBase().JourneyConfigURL);
    PachinkoSettingsBase pachinko;
    EXPECT_FLOAT_EQ(4.0f, pachinko.FtueStartingBallsMultiplier);
    EXPECT_EQ(5, pachinko.GameplayReleaseBallsBatchSize);
    RateUsSettingsBase rateUs;
    EXPECT_EQ("/dev/feedback", rateUs.PostFeedbackURL);
    EXPECT_EQ(10, rateUs.ShowEveryXLevels);
    EXPECT_EQ(5000, PushNotificationsSettingsBase().PermissionTimeoutMS);

    AnalyticsSettingsBase analytics;
    EXPECT_EQ(15, analytics.NewSessionTimer);
    EXPECT_EQ("reached_level_", analytics.AppsFlyerDerivavLvlReachedEventPrefix);
    EXPECT_EQ((std::vector<int>{5, 10, 15, 20, 25, 50, 100, 150, 200}),
              analytics.AppsFlyerDerivavLvlReachedLevelsToSend);
    EXPECT_EQ((std::vector<int>{5, 10}), analytics.AppsFlyerD0RewardedAdsWatchedEventCountsToSend);
    EXPECT_TRUE(CrashMonitoringSettingsBase().ReportEngineErrorMessagesWithCrashReporting);

    CustomerSupportSettingsBase support;
    EXPECT_EQ((std::vector<std::string>{"Technical", "Billing", "Account"}), support.SupportCategories);
    // With no build configuration set by the test, the service host is the loopback address; the
    // next test replaces it.
    EXPECT_EQ("https://127.0.0.1/api/v2/tickets.json", support.POSTSupportTicketpoint);

    LeaguesSettingsBase leagues;
    EXPECT_EQ("4", leagues.LeagueLevelReq);
    EXPECT_EQ(8u, leagues.LeagueStructure.size());
    EXPECT_EQ(LeagueLevel::Starter, leagues.LeagueStructure.front());
    EXPECT_EQ(LeagueLevel::Legend, leagues.LeagueStructure.back());
    // A default object has no reminder list at all, which differs from having an empty one.
    EXPECT_FALSE(leagues.LeagueNotification.has_value());

    EXPECT_TRUE(AdSettingsBase().InterstitialAdGuideEnabled);
    EXPECT_EQ("https://127.0.0.1/v1/gamesetting/{0}", CoreGameSettingsBase().GETGameSettingsEndpoint);
}

TEST_F(FeatureSettingsCategoriesTest, OutsideServiceDefaultsComeFromTheBuildConfiguration) {
    // Each service gets a host of its own, so an endpoint built on the wrong one shows up in the
    // comparison.
    BuildConfiguration configuration;
    configuration.BackendBaseAddress = "https://backend.test";
    configuration.TopUpServiceAddress = "https://topup.test";
    configuration.PaymentServiceAddress = "https://pay.test";
    configuration.NotificationServiceAddress = "https://notify.test";
    configuration.AnalyticsServiceAddress = "https://analytics.test";
    configuration.AnalyticsEventCollectionAddress = "https://collect.test/events";
    configuration.AnalyticsAppToken = "00000000-0000-0000-0000-000000000000";
    configuration.HelpDeskAddress = "https://help.test";
    configuration.GeocodingServiceAddress = "https://geo.test";
    // Has to come before the settings objects, as they put the addresses into their endpoints
    // while being constructed.
    SettingsTests::BuildConfigurationScope scope(configuration);

    PaymentsSettingsBase payments;
    EXPECT_EQ("https://topup.test/dev/TopUpSetting/{0}", payments.TopupSettings.GETTopUpSettingsEndpoint);
    EXPECT_EQ("https://pay.test/dev/paypal/purchase/{0}",
              payments.TopupSettings.InternalSettings.GetCheckPaymentStatusEndpoint);
    EXPECT_EQ("https://topup.test/dev/bank/internal/process/inAppPurchase",
              payments.TopupSettings.InAppPurchaseInternalSettings.POSTInAppPurchaseValidateEndpoint);
    EXPECT_EQ("https://backend.test/be/dm/claim/missions",
              DailyMissionSettingsBase().DailyMissionCollectMissionsEndpoint);
    EXPECT_EQ("https://notify.test/dev/LocalNotificationSetting/{0}",
              LocalNotificationsSettingsBase().GetLocalNotificationsEndpoint);
    AnalyticsSettingsBase analytics;
    EXPECT_EQ("https://analytics.test/dev/analyticsEvent", analytics.POSTInternalAnalyticsServiceEndpoint);
    // This address is used whole, with no path added, unlike the service endpoint above it.
    EXPECT_EQ("https://collect.test/events", analytics.DADUZEZIAnalyticsEndpoint);
    EXPECT_EQ("00000000-0000-0000-0000-000000000000", analytics.RIREAnalyticsAppToken);
    CustomerSupportSettingsBase support;
    EXPECT_EQ("https://help.test/api/v2/tickets.json", support.POSTSupportTicketpoint);
    LocationSettingsBase location;
    EXPECT_EQ("https://geo.test/maps/api/geocode/json?latlng={0},{1}&key={2}", location.GoogleGeocodingURL);
}

// --- Payments.

TEST_F(FeatureSettingsCategoriesTest, PaymentRecordsExistWithTheirDefaultsWithoutTheCategory) {
    // The default constructor and a server without the category have to agree, so the same checks
    // run on both.
    for (const auto& payments : {PaymentsSettingsBase(), PaymentsSettingsBase(ServerWithoutCategory())}) {
        const auto& internal = payments.TopupSettings.InternalSettings;
        // Checked with ASSERT because the lines below look inside the optional, which is undefined
        // behaviour when it holds nothing.
        ASSERT_TRUE(internal.MoneyGamesAllowedCountriesWithStateCheck.has_value());
        EXPECT_EQ(7u, internal.MoneyGamesAllowedCountriesWithStateCheck->size());
        // Being in the map does not mean being allowed: US maps to true, RO is listed too but maps
        // to false. A lookup has to read the value and not just find the key.
        EXPECT_TRUE(internal.MoneyGamesAllowedCountriesWithStateCheck->at("US"));
        EXPECT_FALSE(internal.MoneyGamesAllowedCountriesWithStateCheck->at("RO"));
        ASSERT_TRUE(internal.MoneyGamesAllowedStatesPerCountry.has_value());
        EXPECT_EQ("NSW,SA,QLD,VIC", internal.MoneyGamesAllowedStatesPerCountry->at("AU"));
        const auto& inAppPurchase = payments.TopupSettings.InAppPurchaseInternalSettings;
        EXPECT_FALSE(inAppPurchase.IsInAppPurchaseEnabled);
        EXPECT_FLOAT_EQ(20.0f, inAppPurchase.InAppPurchaseBuyProductTimeoutSeconds);
        EXPECT_EQ("Transaction already processed.", inAppPurchase.InAppPurchaseDuplicateTransactionMessage);
        EXPECT_TRUE(inAppPurchase.InAppPurchasePreloadTopUpProductIds.empty());
        EXPECT_EQ("", payments.ChainOffersSettings.POSTCollectChainOfferEndpoint);
        EXPECT_EQ("Promotional Message Banner!", payments.PromotionalMessageBanner);
        EXPECT_TRUE(payments.OrderProductsOnClient);
    }
}

TEST_F(FeatureSettingsCategoriesTest, PaymentKeysReachTheirRecords) {
    // The server sends one flat category, and the constructor spreads its keys over nested
    // records. IsInAppPurchaseEnabled, for example, ends up in
    // TopupSettings.InAppPurchaseInternalSettings, and POSTCollectChainOfferEndpoint in
    // ChainOffersSettings.
    PaymentsSettingsBase payments(
        Server("PaymentsSettings", {{"IsInAppPurchaseEnabled", "true"},
                                    {"InAppPurchaseBuyProductTimeoutSeconds", "12.5"},
                                    {"InAppPurchasePreloadTopUpProductIds", "[\"gems_1\",\"gems_2\"]"},
                                    {"POSTCollectChainOfferEndpoint", "/chain"},
                                    {"MoneyGamesAllowedCountriesWithStateCheck", "{\"CA\":true}"},
                                    {"MoneyGamesAllowedStatesPerCountry", ""},
                                    {"OrderProductsOnClient", "false"}}));

    const auto& inAppPurchase = payments.TopupSettings.InAppPurchaseInternalSettings;
    EXPECT_TRUE(inAppPurchase.IsInAppPurchaseEnabled);
    EXPECT_FLOAT_EQ(12.5f, inAppPurchase.InAppPurchaseBuyProductTimeoutSeconds);
    EXPECT_EQ((std::vector<std::string>{"gems_1", "gems_2"}),
              inAppPurchase.InAppPurchasePreloadTopUpProductIds);
    EXPECT_EQ("/chain", payments.ChainOffersSettings.POSTCollectChainOfferEndpoint);
    const auto& internal = payments.TopupSettings.InternalSettings;
    // The sent map replaces the default one and is not merged into it: seven countries become the
    // single entry CA. Comparing with the optional also fails if it is empty.
    EXPECT_EQ((std::map<std::string, bool>{{"CA", true}}), internal.MoneyGamesAllowedCountriesWithStateCheck);
    // The empty text gives no map at all.
    EXPECT_FALSE(internal.MoneyGamesAllowedStatesPerCountry.has_value());
    EXPECT_FALSE(payments.OrderProductsOnClient);
    // None of these values counts as an error, the empty map text included.
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(FeatureSettingsCategoriesTest, BrokenMoneyGameMapIsLoggedAndTheDefaultStays) {
    // The JSON stops after the first key's colon, so the map can't be parsed, while the banner
    // beside it is fine.
    PaymentsSettingsBase payments(
        Server("PaymentsSettings",
               {{"MoneyGamesAllowedStatesPerCountry", "{\"US\":"}, {"PromotionalMessageBanner", "Sale!"}}));

    ASSERT_TRUE(payments.TopupSettings.InternalSettings.MoneyGamesAllowedStatesPerCountry.has_value());
    // Both default entries are still there, so a failed parse neither clears the map nor leaves it
    // half filled.
    EXPECT_EQ(2u, payments.TopupSettings.InternalSettings.MoneyGamesAllowedStatesPerCountry->size());
    // One broken key must not stop the others in its category from being read.
    EXPECT_EQ("Sale!", payments.PromotionalMessageBanner);
    EXPECT_EQ(1u,
              Log().Count(LogType::Error, "An exception occurred on key MoneyGamesAllowedStatesPerCountry"))
        << Log().Dump();
}

// --- Rewards.

TEST_F(FeatureSettingsCategoriesTest, AdRewardCurrencyIsReadAsADefinedNumber) {
    // The text is taken as the enum's number: "3" is PlayMoneyCoins. "4" is a number without a
    // name in the enum, so it becomes None instead of an undefined value cast into the enum.
    EXPECT_EQ(CurrencyType::PlayMoneyCoins,
              RewardsSettingsBase(Server("RewardsSettings", {{"DailyLoginAdRewardCurrencyType", "3"}}))
                  .DailyLoginAdRewardCurrencyType);
    EXPECT_EQ(CurrencyType::None,
              RewardsSettingsBase(Server("RewardsSettings", {{"DailyLoginAdRewardCurrencyType", "4"}}))
                  .DailyLoginAdRewardCurrencyType);
    // Both objects above share this log, so one warning in total also shows that the valid "3"
    // gave none.
    EXPECT_EQ(1u, Log().Count(LogType::Warning, "Enum no longer defined"));
}

// --- Leagues.

TEST_F(FeatureSettingsCategoriesTest, LeagueRemindersAreParsedOnlyWhenTheCategoryIsPresent) {
    // Without the category the built-in reminders are not parsed either, so callers have to check
    // the optional before using it.
    EXPECT_FALSE(LeaguesSettingsBase(ServerWithoutCategory()).LeagueNotification.has_value());

    // The category is here but says nothing about reminders, which is enough for the built-in text
    // with its five entries to be parsed.
    LeaguesSettingsBase present(Server("Leagues", {{"IsLeaguesEnabled", "true"}}));
    ASSERT_TRUE(present.LeagueNotification.has_value());
    const auto& reminders = *present.LeagueNotification;
    ASSERT_EQ(5u, reminders.size());
    // Compared by position, so the order of the list counts too. The days run 8, 3, 5, 6, 7 and
    // are not sorted, which means that sorting them on reading would break this test.
    const std::vector<std::pair<int, std::string>> expected = {{8, "LeagueReminderMon"},
                                                               {3, "LeagueReminderWed"},
                                                               {5, "LeagueReminderFri"},
                                                               {6, "LeagueReminderSat"},
                                                               {7, "LeagueReminderSun"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, reminders[i].Day);
        EXPECT_EQ(expected[i].second, reminders[i].Key);
    }

    // A sent reminder list replaces all five built-in entries. The league structure may mix
    // numbers and names in one array: 10 is read as Starter, "Gold" by its name and 80 as Legend.
    LeaguesSettingsBase sent(Server("Leagues", {{"LeagueNotificationSetup", "[{\"Day\":2,\"Key\":\"Tue\"}]"},
                                                {"LeagueStructure", "[10, \"Gold\", 80]"}}));
    ASSERT_TRUE(sent.LeagueNotification.has_value());
    ASSERT_EQ(1u, sent.LeagueNotification->size());
    EXPECT_EQ("Tue", sent.LeagueNotification->front().Key);
    EXPECT_EQ((std::vector<LeagueLevel>{LeagueLevel::Starter, LeagueLevel::Gold, LeagueLevel::Legend}),
              sent.LeagueStructure);
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(FeatureSettingsCategoriesTest, BrokenLeagueRemindersAreLoggedAndLeaveNone) {
    // The reminder text breaks off inside its first object. The multiplier beside it shows whether
    // the rest of the category is still read.
    LeaguesSettingsBase settings(
        Server("Leagues", {{"LeagueNotificationSetup", "[{\"Day\":8,"}, {"LeagueAdMultiplier", "3"}}));

    // No fallback here: the built-in five do not step in for a broken list, unlike the money game
    // map, which keeps its default.
    EXPECT_FALSE(settings.LeagueNotification.has_value());
    EXPECT_FLOAT_EQ(3.0f, settings.LeagueAdMultiplier);
    // Logged under the Exception type, so a search among the entries of type Error would not find
    // it.
    EXPECT_EQ(1u, Log().Count(LogType::Exception)) << Log().Dump();
}

// --- Daily missions, support categories, analytics lists.

TEST_F(FeatureSettingsCategoriesTest, DailyMissionStateEndpointGetsItsSuffixWhenTheCategoryIsPresent) {
    // Without the category the address stays bare. The query is added while the category is read,
    // not in the default value.
    EXPECT_EQ("https://127.0.0.1/be/dm/state",
              DailyMissionSettingsBase(ServerWithoutCategory()).DailyMissionGetStateEndpoint);
    // The endpoint's own key is not sent, yet its default still gets "?setType=-1": the category
    // being present is what decides.
    EXPECT_EQ("https://127.0.0.1/be/dm/state?setType=-1",
              DailyMissionSettingsBase(Server("DailyMissionSettings", {{"DailyMissionEnabled", "true"}}))
                  .DailyMissionGetStateEndpoint);
    DailyMissionSettingsBase sent(
        Server("DailyMissionSettings", {{"GetStateEndpoint", "https://dm.test/state"}}));
    // An address from the server gets the suffix as well, so the server has to send it without
    // one.
    EXPECT_EQ("https://dm.test/state?setType=-1", sent.DailyMissionGetStateEndpoint);
    // The claim endpoint takes no suffix and keeps its default, as the server sent nothing for it.
    EXPECT_EQ("https://127.0.0.1/be/dm/claim", sent.DailyMissionCollectEndpoint);
}

TEST_F(FeatureSettingsCategoriesTest, SupportCategoriesSplitAtEveryComma) {
    // Nothing is trimmed or dropped: "A,,B" gives three parts with an empty one in the middle, and
    // "A, B," gives "A", " B" with its leading space, and an empty last part.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"A,,B", {"A", "", "B"}}, {"Only", {"Only"}}, {"", {""}}, {"A, B,", {"A", " B", ""}}};
    for (const auto& [text, expected] : cases) {
        CustomerSupportSettingsBase settings(
            Server("CustomerSupportSettings", {{"SupportCategories", text}}));
        EXPECT_EQ(expected, settings.SupportCategories) << text;
    }
    // When the key is missing, no split takes place and the three built-in categories stay.
    EXPECT_EQ(3u, CustomerSupportSettingsBase(Server("CustomerSupportSettings", {{"ZendeskBrandId", "1"}}))
                      .SupportCategories.size());
}

TEST_F(FeatureSettingsCategoriesTest, AnalyticsListsAndParseStyleSwitches) {
    // Blank text counts as not sent for this list, so its eight built-in values stay. "1" is not
    // accepted as a switch value and gives false, without a log entry.
    AnalyticsSettingsBase blank(
        Server("AnalyticsSettings", {{"AppsFlyerRewardedAdsWatchedEventCountsToSend", " "},
                                     {"IsAnalyticsEnabled", "1"},
                                     {"AppsFlyerD0RewardedAdsWatchedEventCountsToSend", "[1]"},
                                     {"AppsFlyerDerivavLvlReachedPrefix", "lvl_"}}));
    EXPECT_EQ(8u, blank.AppsFlyerRewardedAdsWatchedEventCountsToSend.size());
    EXPECT_FALSE(blank.IsAnalyticsEnabled);
    // A switch whose key is missing keeps its default of true; false comes from text that was sent
    // but can't be read.
    EXPECT_TRUE(blank.IsFirebaseEnabled);
    EXPECT_EQ(std::vector<int>{1}, blank.AppsFlyerD0RewardedAdsWatchedEventCountsToSend);
    // The server's key is AppsFlyerDerivavLvlReachedPrefix, while the field has Event in its name.
    // Bringing the two into line in the code would lose the server's value.
    EXPECT_EQ("lvl_", blank.AppsFlyerDerivavLvlReachedEventPrefix);
    EXPECT_TRUE(Log().Empty()) << Log().Dump();

    // Text that is not JSON is logged and the built-in list stays; the other keys are still read.
    AnalyticsSettingsBase broken(
        Server("AnalyticsSettings", {{"AppsFlyerRewardedAdsWatchedEventCountsToSend", "5;10"},
                                     {"AppsFlyerD0RewardedAdsWatchedEventPrefix", "d0_"}}));
    // "5;10" is not a JSON array, and the 5 in front is not salvaged: the list stays as built in,
    // all eight values.
    EXPECT_EQ((std::vector<int>{5, 10, 20, 25, 50, 100, 150, 200}),
              broken.AppsFlyerRewardedAdsWatchedEventCountsToSend);
    EXPECT_EQ("d0_", broken.AppsFlyerD0RewardedAdsWatchedEventPrefix);
    // The log entry has to name the key, so that the bad setting can be found from the log alone.
    EXPECT_EQ(1u, Log().Count(LogType::Error, "AppsFlyerRewardedAdsWatchedEventCountsToSend"))
        << Log().Dump();
}

// --- Matchmaking.

TEST_F(FeatureSettingsCategoriesTest, MatchmakingListsAndRecord) {
    MatchmakingSettingsBase defaults;
    // Eleven entries, with repeated values kept; the list is an ordered series and not a set.
    EXPECT_EQ((std::vector<float>{3, 3, 3, 3, 3, 5, 5, 5, 15, 15, 10}), defaults.CheckTicketCallFrequency);
    ASSERT_EQ(10u, defaults.MatchmakingScreenGameTips.size());
    // The first and last tips carry their number twice, at the start and at the end, so both ends
    // show that the numbering runs from 1 to 10.
    EXPECT_EQ("Hot Tip 1 ! The quick brown fox daubs the bingo ball faster than the lazy dog 1.",
              defaults.MatchmakingScreenGameTips.front());
    EXPECT_EQ("Hot Tip 10 ! The quick brown fox daubs the bingo ball faster than the lazy dog 10.",
              defaults.MatchmakingScreenGameTips.back());
    EXPECT_EQ("", defaults.BingoGameSettings.QueueName);
    EXPECT_EQ("BingoGameQueue", BingoGameSettingsBase().QueueName);
    EXPECT_FLOAT_EQ(2.2f, defaults.MatchmakingScreenShowTime);

    // This list is comma-separated text, not JSON, and spaces around a number are ignored: " 1,
    // 2.5 " gives 1 and 2.5. The tips are a JSON array, as they may contain commas themselves.
    MatchmakingSettingsBase sent(Server("MatchmakingSettings", {{"CheckTicketCallFrequency", " 1, 2.5 "},
                                                                {"MatchmakingScreenGameTips", "[\"tip\"]"},
                                                                {"MatchmakingWaitTime", "x"}}));
    EXPECT_EQ((std::vector<float>{1.0f, 2.5f}), sent.CheckTicketCallFrequency);
    EXPECT_EQ(std::vector<std::string>{"tip"}, sent.MatchmakingScreenGameTips);
    // "x" is no number, so the wait time becomes 0 instead of keeping its default, and nothing is
    // logged. Code that uses it has to cope with 0.
    EXPECT_FLOAT_EQ(0.0f, sent.MatchmakingWaitTime);
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(FeatureSettingsCategoriesTest, BadMatchmakingListsAreLoggedAndTheDefaultsStay) {
    // In "1,,3" the middle part is empty and so not a number, which spoils the whole list; 1 and 3
    // are not kept. "tip one" is no JSON array.
    MatchmakingSettingsBase settings(Server("MatchmakingSettings", {{"CheckTicketCallFrequency", "1,,3"},
                                                                    {"MatchmakingScreenGameTips", "tip one"},
                                                                    {"QueueGiveUpSeconds", "60"}}));

    // Both lists keep their full default size, eleven and ten, so no partial result got through,
    // and the plain number after them is still read.
    EXPECT_EQ(11u, settings.CheckTicketCallFrequency.size());
    EXPECT_EQ(10u, settings.MatchmakingScreenGameTips.size());
    EXPECT_EQ(60, settings.QueueGiveUpSeconds);
    // Each bad list is logged once, under its own key.
    EXPECT_EQ(1u, Log().Count(LogType::Error, "key CheckTicketCallFrequency")) << Log().Dump();
    EXPECT_EQ(1u, Log().Count(LogType::Error, "key MatchmakingScreenGameTips")) << Log().Dump();
}

// --- View texts.

class ShopTexts : public TextSettingBase {
public:
    // The defaults have to be in place before the server is read, because their keys decide which
    // server values are taken. The reading is done here and not in a base constructor, where a
    // virtual call would not reach the _categoryName below.
    explicit ShopTexts(const ServerAppSettings& server) {
        _viewTexts = {{"Title", "Shop"}, {"Buy", "Buy now"}};
        ReadViewTexts(server);
    }
    std::string_view _categoryName() const override { return "ShopTexts"; }
};

TEST_F(FeatureSettingsCategoriesTest, ViewTextsTakeTheCategoryValuesOfTheirOwnKeysOnly) {
    ShopTexts texts(Server("ShopTexts", {{"Title", "Boutique"}, {"Other", "ignored"}}));
    // "Title" is replaced, "Buy" was not sent and keeps its default, and "Other" is no key of this
    // class, so the server can't add texts that the view does not know.
    EXPECT_EQ((TextSettingBase::Texts{{"Buy", "Buy now"}, {"Title", "Boutique"}}), texts.ViewTexts());
    // With no category the class keeps both of its own texts.
    EXPECT_EQ(2u, ShopTexts(ServerWithoutCategory()).ViewTexts().size());
}

TEST_F(FeatureSettingsCategoriesTest, AdGuideSwitch) {
    // Spaces around a switch's text do not matter: " false " is read as false.
    EXPECT_FALSE(AdSettingsBase(Server("AdSettings", {{"InterstitialAdGuideEnabled", " false "}}))
                     .InterstitialAdGuideEnabled);
    // The category is present but lacks the key, so the default of true has to hold.
    EXPECT_TRUE(AdSettingsBase(Server("AdSettings", {{"Other", "1"}})).InterstitialAdGuideEnabled);
}

} // namespace
