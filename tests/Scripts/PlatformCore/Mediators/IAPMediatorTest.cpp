/*
 * Fires top-up events and requests on the bus and checks how the mediator turns them into ad
 * blocks. The fixture listens on the two blocking keys and collects permanent blocks in one list
 * and timed ones in another, which the tests then compare with the feature sent. A separate test
 * asks whether a purchase option carries ad removal at all. The mediator must be registered on the
 * bus before anything is fired, and it takes its listeners off again before the base fixture is
 * torn down.
 */
#include "Scripts/PlatformCore/Mediators/IAPMediator.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/TimeSpan.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Payments::IAPFeatureUnlock;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::Utils::Extensions;
using ZiB::Mediators::IAPMediator;

namespace {

// A live mediator with the ad manager's two blocking keys recorded.
class IAPMediatorTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Bus().AddEventListener(CoreEvents::Advertisements::Trigger_BlockAdsForUser,
                               EventListener(this, "forever", [this](const ArgsPtr& args) {
                                   forever.push_back(Extensions::GetNextArgAndDispose<bool>(args));
                               }));
        Bus().AddEventListener(CoreEvents::Advertisements::Trigger_BlockAdsForUserTimeDuration,
                               EventListener(this, "span", [this](const ArgsPtr& args) {
                                   // The flag is read without releasing the arguments, because the
                                   // time span follows it; the second read takes the span and
                                   // releases them.
                                   EXPECT_TRUE(Extensions::GetNextArg<bool>(args));
                                   spans.push_back(Extensions::GetNextArgAndDispose<TimeSpan>(args));
                               }));
        mediator = std::make_shared<IAPMediator>();
        mediator->InitializeEvents();
    }
    void TearDown() override {
        mediator->RemoveEventListeners();
        mediator->RemoveEventRequests();
        CoreTestFixture::TearDown();
    }

    // Both levels of optional matter: the outer one stands for an option without a feature list,
    // the inner one for an empty entry within a list.
    static std::shared_ptr<TopUpOption>
    Option(std::optional<std::vector<std::optional<IAPFeatureUnlock>>> features) {
        auto option = std::make_shared<TopUpOption>();
        option->Id = "pack";
        option->FeatureUnlock = std::move(features);
        return option;
    }
    bool HasRemoveAds(const std::shared_ptr<TopUpOption>& option) {
        return Bus().Request<bool>(CoreEvents::Payments::TopUp::Request_HasRemoveAdsFeature, option);
    }

    std::shared_ptr<IAPMediator> mediator;
    std::vector<bool> forever;
    std::vector<TimeSpan> spans;
};

} // namespace

// The five-day feature ignores its value, while the X-day one parses it as a whole number: "30"
// gives 30 days and " 7 " gives 7. "thirty", "2.5" and "99999999999", which exceeds a 32-bit int,
// each log the failure and still send one span of zero days. Names must match exactly, so a
// lower-case spelling or a trailing space blocks nothing.
TEST_F(IAPMediatorTest, EachAdRemovalFeatureBlocksForItsSpan) {
    struct Case {
        const char* feature;
        const char* value;
        int foreverBlocks;
        // Empty means no timed block is expected, which differs from 0.0, where one block of zero
        // length is.
        std::optional<double> days;
        bool logsFailure;
    };
    const Case cases[] = {
        {"NoForcedAds", "", 1, std::nullopt, false},       {"NoForcedAds5Days", "ignored", 0, 5.0, false},
        {"NoForcedAdsXDays", "30", 0, 30.0, false},        {"NoForcedAdsXDays", " 7 ", 0, 7.0, false},
        {"NoForcedAdsXDays", "thirty", 0, 0.0, true},      {"NoForcedAdsXDays", "2.5", 0, 0.0, true},
        {"NoForcedAdsXDays", "99999999999", 0, 0.0, true}, {"noforcedads", "", 0, std::nullopt, false},
        {"NoForcedAds ", "", 0, std::nullopt, false},      {"DoubleCoins", "3", 0, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // One mediator serves all rows, so both lists and the log are emptied to keep a row from
        // being judged by the one before it.
        forever.clear();
        spans.clear();
        Log().Clear();
        Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_FeatureUnlocked, std::string(c.feature),
                      std::string(c.value));
        EXPECT_EQ(c.foreverBlocks, static_cast<int>(forever.size())) << c.feature << " " << c.value;
        if (c.days) {
            ASSERT_EQ(1u, spans.size()) << c.feature << " " << c.value;
            EXPECT_EQ(TimeSpan::FromDays(*c.days), spans[0]) << c.feature << " " << c.value;
        } else {
            EXPECT_TRUE(spans.empty()) << c.feature << " " << c.value;
        }
        EXPECT_EQ(c.logsFailure, Log().Contains(LogType::Error, "Failed to convert value to Days"))
            << c.value;
    }
}

TEST_F(IAPMediatorTest, MissingArgumentsBlockNothing) {
    Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_FeatureUnlocked);
    // A number where the feature name belongs is treated like a missing name: no block of either
    // kind.
    Bus().Trigger(CoreEvents::Payments::TopUp::Trigger_FeatureUnlocked, 7);
    EXPECT_TRUE(forever.empty());
    EXPECT_TRUE(spans.empty());
}

// A null option answers false and logs an error; a missing list, an empty list and a null entry
// simply count as not carrying the feature.
TEST_F(IAPMediatorTest, AnOptionCarriesRemoveAdsWhenAnyPairNamesOneOfTheThree) {
    EXPECT_FALSE(HasRemoveAds(nullptr));
    EXPECT_TRUE(Log().Contains(LogType::Error, "topUpOption is null"));
    EXPECT_FALSE(HasRemoveAds(Option(std::nullopt)));
    EXPECT_FALSE(HasRemoveAds(Option(std::vector<std::optional<IAPFeatureUnlock>>{})));
    std::vector<std::optional<IAPFeatureUnlock>> features{std::nullopt, IAPFeatureUnlock{"DoubleCoins", "2"}};
    EXPECT_FALSE(HasRemoveAds(Option(features)));
    // The same list answered false a moment ago, so the one added pair decides it, even after a
    // null entry and an unrelated one.
    features.push_back(IAPFeatureUnlock{"NoForcedAds5Days", ""});
    EXPECT_TRUE(HasRemoveAds(Option(features)));
    for (const char* name : {"NoForcedAds", "NoForcedAdsXDays"}) {
        EXPECT_TRUE(
            HasRemoveAds(Option(std::vector<std::optional<IAPFeatureUnlock>>{IAPFeatureUnlock{name, "1"}})))
            << name;
    }
    // The name comparison is case-sensitive here as well.
    EXPECT_FALSE(HasRemoveAds(
        Option(std::vector<std::optional<IAPFeatureUnlock>>{IAPFeatureUnlock{"NOFORCEDADS", ""}})));
}
