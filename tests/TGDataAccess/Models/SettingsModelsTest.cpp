/*
 * Checks the application's settings records: the values they hold when constructed, and how they
 * read from and write to JSON. The two belong together, because a member that the input leaves out
 * keeps its constructed value. The samples therefore omit some members, set others to null and
 * check both outcomes.
 */
#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/GenericAppSetting.h"
#include "TGDataAccess/Models/GlobalPercentiles.h"
#include "TGDataAccess/Models/LocalNotificationSetting.h"
#include "TGDataAccess/Models/MenuItem.h"
#include "TGDataAccess/Models/PopUpModalSettings.h"
#include "TGDataAccess/Models/VersionResponse.h"
#include "TGDataAccess/Models/VersionSetting.h"

#include <gtest/gtest.h>

namespace Models = TGDataAccess::Models;
using Platform::JsonSerializer;

namespace {

TEST(SettingsModelsTest, ConstructorDefaults) {
    Models::PopUpModalSettings popup;
    EXPECT_TRUE(popup.IsActive);
    // 50 is also what a popup read without a priority ends up with, as the round-trip test below
    // shows.
    EXPECT_EQ(50, popup.Priority);
    EXPECT_TRUE(popup.Buttons.empty());
    EXPECT_FALSE(popup.MinVersion.has_value());

    Models::LocalNotificationSetting notification;
    EXPECT_EQ(60, notification.Recurrence);
    EXPECT_TRUE(notification.IsActive);
    EXPECT_EQ("", notification.SubTitle);
    // This priority is optional and starts empty, unlike the popup's, which is a plain number with
    // a default.
    EXPECT_FALSE(notification.Priority.has_value());

    Models::GenericAppSetting setting;
    EXPECT_TRUE(setting.IsActive);
    EXPECT_EQ(Models::Platform::Both, setting.Platform);
    EXPECT_EQ(0, setting.SchemeVer);
    EXPECT_FALSE(setting.IsDeleted);
    // A menu item starts inactive, in contrast to the popup, notification and generic setting
    // above.
    EXPECT_FALSE(Models::MenuItem().IsActive);
}

TEST(SettingsModelsTest, GenericSettingReadsTheBackendForm) {
    // The sample sets Priority to null, leaves IsActive out, adds an unknown member and spells
    // isdeleted in lower case, so one read covers each of these cases.
    auto setting = JsonSerializer::Deserialize<Models::GenericAppSetting>(
        R"({"Id":"s1","Key":"ABTest_Hard","Value":"50,50","Priority":null,"Platform":-1,"MinUserRole":30,)"
        R"("Category":{"Id":"c1","CategoryName":"ABTests"},"MinVersion":"1.2","MaxVersion":"2.0.1.4",)"
        R"("SchemeVer":2,"Created":"2024-01-02T03:04:05Z","isdeleted":true,"Unknown":1})");

    EXPECT_EQ("ABTest_Hard", setting.Key);
    // -1 is a real value of the enumeration, None, and differs from the default Both.
    EXPECT_EQ(Models::Platform::None, setting.Platform);
    EXPECT_EQ(Models::UserRole::Product, setting.MinUserRole);
    // An explicit null leaves the optional empty and does not become 0.
    EXPECT_FALSE(setting.Priority.has_value());
    EXPECT_TRUE(setting.IsActive);
    ASSERT_TRUE(setting.Category.has_value());
    EXPECT_EQ("ABTests", setting.Category->CategoryName);
    // Versions arrive as dotted text with a varying number of parts: two here, four in the next
    // line.
    EXPECT_EQ(Platform::Version(1, 2), setting.MinVersion);
    EXPECT_EQ(Platform::Version(2, 0, 1, 4), setting.MaxVersion);
    EXPECT_EQ(2, setting.SchemeVer);
    EXPECT_EQ(Platform::DateTime(2024, 1, 2, 3, 4, 5), setting.Created);
    // Found although the input spells it isdeleted, so member names match without regard to case.
    EXPECT_TRUE(setting.IsDeleted);

    auto again = JsonSerializer::Deserialize<Models::GenericAppSetting>(JsonSerializer::Serialize(setting));
    EXPECT_EQ(setting.MaxVersion, again.MaxVersion);
    EXPECT_EQ(setting.Created, again.Created);
    EXPECT_EQ(setting.Category->Id, again.Category->Id);
}

TEST(SettingsModelsTest, PercentilesAndPopupsRoundTrip) {
    Models::GlobalPercentiles percentiles;
    percentiles.Id = "p1";
    percentiles.Currency = Models::CurrencyType::PlayMoneyCoins;
    // Each entry pairs a percentile with its value, so the second one is read back as 3000. The
    // order of the list must be kept.
    percentiles.Percentiles = {{50, 1200}, {90, 3000}};
    auto readPercentiles =
        JsonSerializer::Deserialize<Models::GlobalPercentiles>(JsonSerializer::Serialize(percentiles));
    EXPECT_EQ("p1", readPercentiles.Id);
    EXPECT_EQ(Models::CurrencyType::PlayMoneyCoins, readPercentiles.Currency);
    ASSERT_EQ(2u, readPercentiles.Percentiles.size());
    EXPECT_EQ(3000, readPercentiles.Percentiles[1].Value);

    auto popup = JsonSerializer::Deserialize<Models::PopUpModalSettings>(
        R"({"Title":"Hi","Buttons":[{"Name":"ok","EventId":"UI.Close","Close":true,"IndexPosition":1}]})");
    // The input names no priority, so the constructed 50 remains.
    EXPECT_EQ(50, popup.Priority);
    ASSERT_EQ(1u, popup.Buttons.size());
    EXPECT_TRUE(popup.Buttons[0].Close);
    EXPECT_EQ("UI.Close", popup.Buttons[0].EventId);

    // Only one flag is given, and the other must stay false and not follow it.
    auto version = JsonSerializer::Deserialize<Models::VersionResponse>(R"({"MustUpdate":true})");
    EXPECT_TRUE(version.MustUpdate);
    EXPECT_FALSE(version.CouldUpdate);
    EXPECT_EQ(Models::Platform::iOS,
              JsonSerializer::Deserialize<Models::VersionSetting>(R"({"Platform":2})").Platform);
}

} // namespace
