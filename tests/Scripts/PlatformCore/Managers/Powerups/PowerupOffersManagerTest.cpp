/*
 * Drives PowerupOffersManager through the event bus and checks which product it offers as the
 * saved position in the record moves. The fixture answers the manager's requests for settings,
 * store products and the record from its own members, so a test steers the manager by writing to
 * those members and sending events. The position picks a product from running totals of the
 * configured counts. Viewing moves the position, while a purchase or the blocking of ads can set
 * it back. The two plain tests call the static helpers that build the totals and search them,
 * without a bus.
 */
#include "Scripts/PlatformCore/Managers/Powerups/PowerupOffersManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/ServiceTopUpDTOs.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Settings/PowerupSettingsBase.h"
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOfferDTO.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::Payments::TopUpSuccessDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Core::Settings::BaseSalesOfferConfiguration;
using ZiBPlatform::Core::Settings::PowerupSettingsBase;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::PowerupOffersManager;
using ZiBPlatform::UI::Popups::PowerupPopupSalesOfferDTO;
using Powerups = ZiBPlatform::Events::ZiBPlatformEvents::Powerups;

namespace {

std::shared_ptr<TopUpOption> Product(const std::string& id) {
    auto option = std::make_shared<TopUpOption>();
    option->Id = id;
    return option;
}

// A manager over the store products A B C (remove-ads) and X Y Z (bundles), the settings and one record.
class PowerupOffersManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        settings = std::make_shared<PowerupSettingsBase>();
        // The number beside an ID is how many positions it holds. The running totals here are 2, 5
        // and 6, so A covers positions 0 and 1, B covers 2 to 4, and C everything from 5 on.
        settings->RemoveAdsPackConfiguration = {{"A", 2}, {"B", 3}, {"C", 1}};
        // Running totals 2, 4 and 5: X covers positions 0 and 1, Y covers 2 and 3, and Z
        // everything from 4 on.
        settings->SuitcaseBundleConfiguration = {{"X", 2}, {"Y", 2}, {"Z", 1}};
        store = std::make_shared<std::vector<std::shared_ptr<TopUpOption>>>();
        // The store order differs from both configurations and "other" is in neither, so an
        // expected sequence can only come from the order of the configuration.
        for (const char* id : {"Z", "A", "Y", "B", "X", "C", "other"}) {
            store->push_back(Product(id));
        }
        record = std::make_shared<PersistentUserDataDTO>();
        // The answers read the fixture's members at each request, so a test may swap the settings
        // or edit the record after SetUp. Null settings are answered with an empty Value.
        Answer(ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetPowerupSettings,
               [this] { return settings ? Value(settings) : Value(); });
        Answer(CoreEvents::Payments::TopUp::Request_GetTopUpOptions, [this] { return Value(store); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject, [this] { return Value(record); });
        // This request carries the product to be judged, so it needs a handler of its own: Answer
        // drops the arguments.
        Bus().SetRequestListener(CoreEvents::Payments::TopUp::Request_HasRemoveAdsFeature,
                                 RequestHandler(this, "removeAds", [this](const ArgsPtr& args) {
                                     const auto option =
                                         Extensions::GetNextArgAndDispose<std::shared_ptr<TopUpOption>>(args);
                                     return Value(option && removeAds.count(option->Id) > 0);
                                 }));
        Bus().AddEventListener(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                               EventListener(this, "save", [this](const ArgsPtr&) { ++saves; }));
        Bus().AddEventListener(Powerups::Trigger_PowerupSalesOfferUpdated,
                               EventListener(this, "updated", [this](const ArgsPtr&) { ++updates; }));
    }
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }
    template <class F>
    void Answer(EventKey key, F answer) {
        Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()),
                                                     [answer](const ArgsPtr&) { return answer(); }));
    }
    void Start() {
        manager = std::make_shared<PowerupOffersManager>();
        manager->StartInitializing();
        // A fatal assertion leaves only Start, not the test that called it, so the test body still
        // runs on after a failed start-up.
        ASSERT_TRUE(manager->IsInitialized());
    }
    // Another run of the game: the per-run view flag starts clear, the record stays.
    void Restart() {
        manager->Dispose();
        Start();
    }
    std::shared_ptr<PowerupPopupSalesOfferDTO> Offer() {
        return Bus().Request<std::shared_ptr<PowerupPopupSalesOfferDTO>>(
            Powerups::Request_CurrentPowerupSalesOffer);
    }
    std::string OfferId() {
        const auto offer = Offer();
        // A missing offer or product becomes "none", so a failed comparison prints a readable ID
        // instead of dereferencing null.
        return offer && offer->TopUpOption ? offer->TopUpOption->Id : std::string("none");
    }
    void View() { Bus().Trigger(Powerups::Trigger_ViewCurrentPowerupSalesOffer); }
    void Bought(const std::string& id) {
        auto success = std::make_shared<TopUpSuccessDTO>();
        success->TopUpOptionID = id;
        Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_OnTopUpSuccess, success);
    }

    std::shared_ptr<PowerupSettingsBase> settings;
    std::shared_ptr<std::vector<std::shared_ptr<TopUpOption>>> store;
    std::shared_ptr<PersistentUserDataDTO> record;
    std::shared_ptr<PowerupOffersManager> manager;
    std::set<std::string> removeAds{"A", "B", "C"};
    int saves = 0;
    int updates = 0;
};

} // namespace

// The chosen product is the first whose running total is greater than the position. With totals 2,
// 5 and 6, position 4 stops at 5 (index 1) and position 5 at 6 (index 2). Positions 6 and 100 pass
// every total and stay on the last product, and -1 falls to the first.
TEST(PowerupOfferIndex, EachProductCoversItsWindowAndTheLastStays) {
    const std::vector<int> totals{2, 5, 6};
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {6, 2}, {100, 2}};
    for (const auto& [s, index] : cases) {
        EXPECT_EQ(index, PowerupOffersManager::OfferIndex(s, totals)) << s;
    }
    EXPECT_EQ(0, PowerupOffersManager::OfferIndex(50, {3}));
    // Without totals there is no product to stay on, so the result is empty rather than index 0.
    EXPECT_EQ(std::nullopt, PowerupOffersManager::OfferIndex(0, {}));
}

TEST_F(PowerupOffersManagerTest, ThePositionMovesOncePerRunInWhichTheOfferWasViewed) {
    Start();
    EXPECT_EQ(-1, record->PSO);
    EXPECT_EQ("A", OfferId()) << "before any view, position -1 is in the first window";
    // Runs: first view ever gives 0, then one more per counted run; views in the same run count once.
    const std::vector<std::string> expected{"A", "A", "B", "B", "B", "C", "C"};
    // The run number equals the expected position. Runs 0 and 1 show A, 2 to 4 show B, and 5 and 6
    // show C; position 6 is already past the last window and keeps C.
    for (size_t run = 0; run < expected.size(); ++run) {
        if (run > 0) {
            Restart();
        }
        View();
        View();
        EXPECT_EQ(static_cast<int>(run), record->PSO) << run;
        EXPECT_EQ("1.0.0", record->PSV);
        EXPECT_EQ(expected[run], OfferId()) << run;
    }
    // A run without a view leaves the position alone.
    Restart();
    EXPECT_EQ(6, record->PSO);
}

TEST_F(PowerupOffersManagerTest, DiscountedOptionIsTheSequencesFirstFromTheSecondProductOn) {
    Start();
    // The position is written straight into the record without a restart, since the manager is
    // expected to read it anew for each offer.
    record->PSO = 0;
    auto offer = Offer();
    ASSERT_NE(nullptr, offer);
    EXPECT_TRUE(offer->RemoveAdsBundle);
    EXPECT_EQ(nullptr, offer->DiscountedTopUpOption);
    // Position 3 is below the total 5, which gives B at index 1. From index 1 on, the offer also
    // carries the first product of the sequence, here A.
    record->PSO = 3;
    offer = Offer();
    ASSERT_NE(nullptr, offer);
    EXPECT_EQ("B", offer->TopUpOption->Id);
    ASSERT_NE(nullptr, offer->DiscountedTopUpOption);
    EXPECT_EQ("A", offer->DiscountedTopUpOption->Id);
}

TEST_F(PowerupOffersManagerTest, ANewConfigurationVersionRestartsTheSequence) {
    record->PSO = 4;
    record->PSV = "1.0.0";
    settings->PowerupSalesOfferVersion = "2.0.0";
    Start();
    // The saved version differs from the configured one, so this view sets the position to 0
    // instead of moving it from 4 to 5, and the record takes over the new version.
    View();
    EXPECT_EQ(0, record->PSO);
    EXPECT_EQ("2.0.0", record->PSV);
    // An empty saved version restarts it too.
    record->PSO = 4;
    record->PSV.clear();
    // One view per run counts, so a new run is needed before the next view can have an effect.
    Restart();
    View();
    EXPECT_EQ(0, record->PSO);
}

TEST_F(PowerupOffersManagerTest, BlockedAdsSwitchToTheBundlesAndABoughtBundleRestartsItsWindow) {
    Start();
    record->PSO = 4;
    Bus().Trigger(CoreEvents::Advertisements::Trigger_BlockStatusChanged);
    EXPECT_EQ(0, updates) << "ads are not blocked yet";
    EXPECT_EQ(4, record->PSO);
    // The event alone changes nothing. The manager acts on it once this flag in the record is set:
    // it goes back to position 0 and offers the bundles.
    record->BNRAFU = true;
    Bus().Trigger(CoreEvents::Advertisements::Trigger_BlockStatusChanged);
    EXPECT_EQ(1, updates);
    EXPECT_EQ(0, record->PSO);
    EXPECT_EQ("X", OfferId());
    EXPECT_FALSE(Offer()->RemoveAdsBundle);
    Bus().Trigger(CoreEvents::Advertisements::Trigger_BlockStatusChanged);
    EXPECT_EQ(1, updates) << "counted once";

    // Position 4 equals Y's total of 4, so it already belongs to Z.
    record->PSO = 4;
    EXPECT_EQ("Z", OfferId());
    // Y's window starts at the total before it, 2, so buying Y moves the position back from 4 to 2
    // and Y is offered again. Buying X moves it to 0 in the same way.
    Bought("Y");
    EXPECT_EQ(2, record->PSO);
    EXPECT_EQ(2, updates);
    EXPECT_EQ("Y", OfferId());
    ASSERT_NE(nullptr, Offer()->DiscountedTopUpOption);
    EXPECT_EQ("X", Offer()->DiscountedTopUpOption->Id);
    Bought("X");
    EXPECT_EQ(0, record->PSO);
    // The last bundle, a remove-ads pack or another product change nothing.
    record->PSO = 3;
    for (const char* id : {"Z", "A", "other"}) {
        Bought(id);
        EXPECT_EQ(3, record->PSO) << id;
    }
    // The event is sent without its argument, and the manager must log an error rather than read a
    // null purchase.
    Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_OnTopUpSuccess);
    EXPECT_TRUE(Log().Contains(LogType::Error, "TopUpSuccessDTO is null"));
}

TEST_F(PowerupOffersManagerTest, APurchaseBeforeAdsAreBlockedMovesNothing) {
    Start();
    record->PSO = 3;
    // Y is a bundle, but the remove-ads sequence is still the active one, so its purchase must
    // neither move the position nor announce an update.
    Bought("Y");
    EXPECT_EQ(3, record->PSO);
    EXPECT_EQ(0, updates);
}

TEST_F(PowerupOffersManagerTest, MissingProductsAreLeftOutOfTheirSequence) {
    settings->RemoveAdsPackConfiguration = {{"A", 2}, {"gone", 5}, {"C", 1}};
    Start();
    EXPECT_TRUE(Log().Contains(
        LogType::Error, "Error in PowerupSalesOffer RemoveAdsPackConfiguration. TopUpOption with ID gone "
                        "not found."));
    // The 5 positions of the missing product are dropped with it. Were they counted, the totals
    // would be 2, 7 and 8 and C would start at position 7.
    record->PSO = 2;
    EXPECT_EQ("C", OfferId()) << "the totals cover only the products found: 2, 3";
}

TEST_F(PowerupOffersManagerTest, EmptySequencesOfferNothingAndSuitcasesStandInForRemoveAds) {
    settings->RemoveAdsPackConfiguration.clear();
    Start();
    // With no remove-ads packs the position is looked up in the bundle totals 2, 4 and 5, where 3
    // falls to Y.
    record->PSO = 3;
    const auto offer = Offer();
    ASSERT_NE(nullptr, offer);
    EXPECT_EQ("Y", offer->TopUpOption->Id);
    EXPECT_EQ(nullptr, offer->DiscountedTopUpOption) << "the remove-ads list is the one consulted";
    settings->SuitcaseBundleConfiguration.clear();
    Restart();
    EXPECT_EQ(nullptr, Offer());
}

TEST_F(PowerupOffersManagerTest, WithoutSettingsStartUpFails) {
    settings.reset();
    // Start cannot be used here, because it asserts that the manager is initialized.
    manager = std::make_shared<PowerupOffersManager>();
    manager->StartInitializing();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to get PowerupSettings"));
}

TEST(PowerupOfferSequence, RunningTotalsStopAtTheIntRangeInsteadOfWrapping) {
    const std::vector<std::shared_ptr<TopUpOption>> store{Product("a"), Product("b"), Product("c")};
    std::vector<std::shared_ptr<TopUpOption>> products;
    std::vector<int> totals;
    // The first total is already the largest int. Adding the second count in plain int arithmetic
    // would overflow, and a wrapped total of -2 would break the ascending order that OfferIndex
    // searches.
    PowerupOffersManager::BuildSequence({{"a", 2147483647}, {"b", 2147483647}, {"c", 1}}, store, "Test",
                                        products, totals);
    EXPECT_EQ((std::vector<int>{2147483647, 2147483647, 2147483647}), totals);
    EXPECT_EQ(0, PowerupOffersManager::OfferIndex(5, totals));
}
