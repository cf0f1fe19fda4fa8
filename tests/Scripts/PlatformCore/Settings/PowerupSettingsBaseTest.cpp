/*
 * Checks that PowerupSettingsBase turns JSON arrays sent as text into lists of offer records, and
 * that a missing or broken text gives an empty list without touching the others.
 */
#include "Scripts/PlatformCore/Settings/PowerupSettingsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Settings/SettingsTestData.h"

#include <gtest/gtest.h>

using namespace Platform;
using SettingsTests::Server;
using ZiBPlatform::Core::Settings::PowerupSettingsBase;

namespace {

class PowerupSettingsBaseTest : public CoreTests::CoreTestFixture {};

TEST_F(PowerupSettingsBaseTest, OfferSequencesAreReadAsRecordsInOrder) {
    // The second record spells its key "offerid" and carries an unknown "Extra". Names are matched
    // without regard to case and unknown members are skipped, both without a log line.
    PowerupSettingsBase settings(
        Server("ZiBPowerupSettings",
               {{"PowerupSalesOfferVersion", "2.1.0"},
                {"RemoveAdsPackConfiguration", "[{\"OfferId\":\"remove_ads_1\",\"Show\":3},{\"offerid\":"
                                               "\"remove_ads_2\",\"Show\":1,\"Extra\":0}]"}}));

    EXPECT_EQ("2.1.0", settings.PowerupSalesOfferVersion);
    ASSERT_EQ(2u, settings.RemoveAdsPackConfiguration.size());
    EXPECT_EQ("remove_ads_1", settings.RemoveAdsPackConfiguration[0].OfferId);
    EXPECT_EQ(3, settings.RemoveAdsPackConfiguration[0].Show);
    EXPECT_EQ("remove_ads_2", settings.RemoveAdsPackConfiguration[1].OfferId);
    EXPECT_TRUE(settings.SuitcaseBundleConfiguration.empty());
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(PowerupSettingsBaseTest, DefaultsAndBadSequences) {
    // The built-in object and the one read from a server without the category have to agree.
    for (const auto& settings :
         {PowerupSettingsBase(), PowerupSettingsBase(SettingsTests::ServerWithoutCategory())}) {
        EXPECT_EQ("1.0.0", settings.PowerupSalesOfferVersion);
        EXPECT_TRUE(settings.RemoveAdsPackConfiguration.empty());
    }

    // The first text breaks off in the middle of a record. It costs one error and its own list,
    // while the valid key beside it still yields its record.
    PowerupSettingsBase bad(
        Server("ZiBPowerupSettings", {{"SuitcaseBundleConfiguration", "[{\"OfferId\":"},
                                      {"RemoveAdsPackConfiguration", "[{\"OfferId\":\"a\"}]"}}));
    EXPECT_TRUE(bad.SuitcaseBundleConfiguration.empty());
    EXPECT_EQ(1u, bad.RemoveAdsPackConfiguration.size());
    EXPECT_EQ(1u, Log().Count(LogType::Error, "key SuitcaseBundleConfiguration")) << Log().Dump();
}

} // namespace
