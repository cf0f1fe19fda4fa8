/*
 * Checks the data side of advertising: the ad settings with their defaults and server keys, the
 * choice of an ad unit record for a placement, and the reading of records from JSON. Settings are
 * built either bare or from a Server category, and the two results show which values the server
 * can replace. Placement tests hand a list to SortAdUnits and then query by placement id. The
 * tests share no state beyond the common fixture.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/Settings/SettingsTestData.h"
#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

using namespace VIDazedize::Managers::Advertisements;
using SettingsTests::Server;
using VIDazedize::Settings::AdSettingsBase;
using PlacementID = AdManagerPlacements::PlacementID;

namespace {

class AdRecordsTest : public CoreTests::CoreTestFixture {};

// Id and AdUnitId are separate on purpose: lookups by placement return the first as the internal
// id, while the preload lists hold the second, which several records may share.
std::shared_ptr<AdUnitDTO> Unit(std::string id, std::string adUnitId, std::string placement,
                                AdPlacementType type, bool active = true) {
    auto unit = std::make_shared<AdUnitDTO>();
    unit->Id = std::move(id);
    unit->AdUnitId = std::move(adUnitId);
    unit->Placement = std::move(placement);
    unit->AdType = type;
    unit->IsActive = active;
    return unit;
}

TEST_F(AdRecordsTest, SettingsDefaultsAndServerKeys) {
    const AdSettingsBase defaults;
    EXPECT_TRUE(defaults.IsEnabled);
    EXPECT_EQ(VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress +
                  "/be/appsetting/adUnits?platform={0}",
              defaults.GetAdUnitsPlatformEndpoint);
    // Only the ending is compared, since the part before it depends on the build configuration.
    EXPECT_TRUE(
        defaults.PostShopAdClaimGenericEndpoint.ends_with("/be/gamerewards/ad/claimgeneric?adUnitId={0}"));
    // Unlike the endpoints above, this one is expected without a base address or a leading slash.
    EXPECT_EQ("be/gamerewards/multiplyWinnings?transactionId={0}&adUnitId={1}",
              defaults.PostGameWinningMultiplierEndpoint);
    EXPECT_EQ("Could not double roulette winnings", defaults.PostDoubleBonusWheelRewardEndpointHandledError);
    EXPECT_EQ(2, defaults.DoubleBonusWheelRewardFactor);
    EXPECT_FLOAT_EQ(30, defaults.AdBlockerCheckInterval);
    EXPECT_FLOAT_EQ(5, defaults.AdBlockerCheckStartDelay);
    EXPECT_EQ(65, defaults.BannerCloseBtnSize);
    EXPECT_EQ(1u, defaults.AdBlockerUrls.size());
    EXPECT_FALSE(defaults.AdBlockerUrlsListString);

    // The server keys are not always the member names: IsAdEnabled feeds IsEnabled, and
    // BannerCloseBtnEnabledv2 feeds BannerCloseBtnEnabled. Renaming a member must leave its key
    // alone. The negative start delay is taken as sent, not clamped to zero.
    const AdSettingsBase server(Server("AdSettings", {{"IsAdEnabled", "false"},
                                                      {"BannerCloseBtnEnabledv2", "false"},
                                                      {"AdBlockerCheckStartDelay", "-1"},
                                                      {"BannerCloseBtnSize", "80"},
                                                      {"LogAdLoadFailuresAsErrors", "false"}}));
    EXPECT_FALSE(server.IsEnabled);
    EXPECT_FALSE(server.BannerCloseBtnEnabled);
    EXPECT_FLOAT_EQ(-1, server.AdBlockerCheckStartDelay);
    EXPECT_EQ(80, server.BannerCloseBtnSize);
    EXPECT_FALSE(server.LogAdLoadFailuresAsErrors);
    // A category without the switch keeps ads on.
    EXPECT_TRUE(AdSettingsBase(Server("AdSettings", {{"BannerCloseBtnSize", "70"}})).IsEnabled);
}

TEST_F(AdRecordsTest, AdBlockerUrlsTable) {
    const std::vector<std::string> defaults = AdSettingsBase().AdBlockerUrls;
    struct Case {
        std::string text;
        std::vector<std::string> hosts;
    };
    // The text loses its outer braces, is split at commas and has the spaces around each host
    // trimmed. An empty piece between two commas is kept as an empty host, so "a,,b" gives three
    // entries. Text that is empty or only spaces falls back to the default list.
    const Case cases[] = {
        {"{a.example, b.example}", {"a.example", "b.example"}},
        {"a,,b", {"a", "", "b"}},
        {"  ", defaults},
        {"", defaults},
        {"0.0.0.0", {"0.0.0.0"}},
    };
    for (const auto& c : cases) {
        const AdSettingsBase settings(Server("AdSettings", {{"AdBlockerUrls", c.text}}));
        EXPECT_EQ(c.hosts, settings.AdBlockerUrls) << c.text;
        EXPECT_EQ(c.text, settings.AdBlockerUrlsListString.value_or("<none>"));
    }
}

TEST_F(AdRecordsTest, PlacementsTakeTheFirstExactRecordWhateverItsActivity) {
    AdManagerPlacements placements(nullptr);
    // The list also holds a placement name that is not known and a null record; neither may
    // disturb the records around it.
    placements.SortAdUnits({
        Unit("p1", "rw", "PowerupReward", AdPlacementType::Rewarded, false),
        Unit("p2", "rw2", "PowerupReward", AdPlacementType::Rewarded),
        Unit("d1", "rw", "DailyLoginBonus", AdPlacementType::Rewarded),
        Unit("e1", "iu", "endlevelinterstitial", AdPlacementType::Interstitial),
        Unit("q1", "iq", "GameplayQuitInterstitial", AdPlacementType::Interstitial),
        Unit("b1", "bn", "LobbyBanner", AdPlacementType::Banner),
        Unit("x1", "xx", "NoSuchPlacement", AdPlacementType::Rewarded),
        nullptr,
    });
    // Two records for one placement: the first serves it, inactive or not.
    EXPECT_EQ("p1", placements.RequestAdInternalIdFromID(PlacementID::PowerupReward));
    // The record p1 is inactive, so being enabled here means only that a record exists for the
    // placement.
    EXPECT_TRUE(placements.RequestIsAdEnabledForID(PlacementID::PowerupReward));
    // Letter case counts.
    EXPECT_FALSE(placements.RequestIsAdEnabledForID(PlacementID::EndLevelInterstitial));
    // A placement without a record answers with an empty id, a null unit or false, depending on
    // the question, and does not throw.
    EXPECT_EQ("", placements.RequestAdInternalIdFromID(PlacementID::EndLevelInterstitial));
    EXPECT_EQ(nullptr, placements.RequestAdUnitFromID(PlacementID::SkipLevelReward));
    EXPECT_EQ("", placements.RequestAdRewardEndpointFromID(PlacementID::PowerupReward));
    EXPECT_EQ("bn", placements.RequestAdUnitFromID(PlacementID::LobbyBanner)->AdUnitId);
    // One network unit serving two rewarded placements is preloaded once; banners are not preloaded.
    EXPECT_EQ((std::vector<std::string>{"rw"}), placements.GetRewardedAdUnitIDs());
    // The unit "iu" is left out because its placement name did not match. In the same way "rw2" is
    // missing above, as p1 and not p2 serves PowerupReward.
    EXPECT_EQ((std::vector<std::string>{"iq"}), placements.GetInterstitialAdUnitIDs());
}

TEST_F(AdRecordsTest, RecordReadAndTextForm) {
    // Member names are matched whatever their letter case, as "id" and "adunitid" show. An
    // enumeration may arrive as a number or as a name, and an unknown member is skipped.
    const auto units = Platform::JsonSerializer::Deserialize<AdUnitList>(
        R"([{"id":"a1","adunitid":"u9","Placement":"LobbyBanner","AdNetworkManager":1,"AdType":"Rewarded",)"
        R"("DurationMinutes":5000000000,"Unknown":1},{"Id":null,"AdType":null}])");
    ASSERT_EQ(2u, units.size());
    EXPECT_EQ("AdUnitDTO a1: u9 - LobbyBanner", units[0]->ToString());
    EXPECT_EQ(AdPlacementType::Rewarded, units[0]->AdType);
    EXPECT_EQ("AppLovin", AdNetworkManagerName(units[0]->AdNetworkManager));
    // Five thousand million is beyond a 32-bit integer, whose maximum is 2147483647, so the member
    // has to stay 64 bits wide.
    EXPECT_EQ(5000000000LL, units[0]->DurationMinutes);
    // Missing members keep their defaults: no type is a banner, no network is "Default".
    EXPECT_EQ("AdUnitDTO :  - ", units[1]->ToString());
    // This record sent the type as an explicit null, which is treated like a missing member.
    EXPECT_EQ(AdPlacementType::Banner, units[1]->AdType);
    EXPECT_EQ("Default", AdNetworkManagerName(units[1]->AdNetworkManager));

    const auto claim = Platform::JsonSerializer::Deserialize<AdClaimResult>(
        R"({"ShopAdReward":{"RewardType":5,"NextReplenishtDate":null,"Remaining":2,"Other":[]}})");
    ASSERT_TRUE(claim.ShopAdReward);
    EXPECT_EQ(2, claim.ShopAdReward->Remaining);
    // A null date leaves the optional empty instead of turning into some default date.
    EXPECT_FALSE(claim.ShopAdReward->NextReplenishtDate);
}

} // namespace
