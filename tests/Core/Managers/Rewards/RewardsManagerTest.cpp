/*
 * Tests the rewards start-up through the manager, and the calculations below it on their own. The
 * plain tests call the weighted roll, the address formatting and the settings reading without a
 * backend. The fixture starts a local backend and answers the bus requests for the user and the
 * settings, which must be in place before the manager starts. Start then pumps until the manager
 * is initialized, and the tests read the fetched rows back over the bus.
 */
#include "Core/Managers/Rewards/RewardsManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Rewards/RewardsService/PrecomputedGiftTimedRewardService.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ServerAppSettings.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using Platform::Backend::BackendRoutes;
using Platform::Backend::BackendServer;
using TGDataAccess::Models::Tuple;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Rewards::PrecomputedGiftTimedRewardService;
using VIDazedize::Managers::Rewards::RewardService;
using VIDazedize::Managers::Rewards::RewardSettings;
using VIDazedize::Managers::Rewards::RewardsManager;
using VIDazedize::Managers::Rewards::RewardType;
using VIDazedize::Settings::RewardsSettingsBase;

namespace {

// Segment i gets the amount 10 * i, so an amount also tells which segment was picked: 10 means
// index 1.
std::vector<Tuple<Decimal, int>> Weights(std::vector<int> weights) {
    std::vector<Tuple<Decimal, int>> rewards;
    for (size_t i = 0; i < weights.size(); ++i) {
        rewards.push_back({Decimal(static_cast<int>(i) * 10), weights[i]});
    }
    return rewards;
}

TEST(RewardServiceTest, WeightedIndexTakesTheFirstRunningTotalAboveTheRoll) {
    struct Case {
        std::vector<int> weights;
        float r;
        int index;
    };
    // The roll is r times the sum of the weights, and a running total has to be strictly above it.
    // For {1, 1, 2} the totals are 1, 2, 4: 0.49 gives 1.96 and picks index 1, while 0.50 gives
    // exactly 2, which the second total does not exceed, so it picks index 2. A weight of 0 is
    // never picked, as {0, 3} shows with a roll of 0, and without any positive weight the answer
    // is -1.
    const std::vector<Case> cases{
        {{1, 1, 2}, 0.49F, 1}, {{1, 1, 2}, 0.50F, 2}, {{1, 1, 2}, 0.0F, 0}, {{1, 1, 2}, 0.99F, 2},
        {{0, 0}, 0.0F, -1},    {{}, 0.5F, -1},        {{0, 3}, 0.0F, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrecomputedGiftTimedRewardService::WeightedIndexFor(Weights(c.weights), c.r), c.index);
    }
    // Seeded: the same seed lands on the same segment.
    const auto rewards = Weights({5, 1, 1, 3});
    // A negative seed has to give a valid index as well, hence the -7.
    for (int seed : {0, 7, -7, 123456789}) {
        const int index = PrecomputedGiftTimedRewardService::GetWeightedRandomIndex(rewards, seed);
        EXPECT_EQ(index, PrecomputedGiftTimedRewardService::GetWeightedRandomIndex(rewards, seed));
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 4);
    }
    EXPECT_EQ(PrecomputedGiftTimedRewardService::GetWeightedRandomIndex(Weights({0, 0, 0}), 3), -1);

    RewardSettings wheel;
    // All the weight is on index 1, so the outcome does not depend on the seed.
    wheel.roulettePossibleRewards = Weights({0, 1});
    // One currency for two segments: index 1 has no entry, so the currency falls back to None
    // while the amount is still paid out as 10.
    wheel.roulettePossibleRewardsCurrency = std::vector<VIDazedize::Managers::Currencies::CurrencyType>{
        VIDazedize::Managers::Currencies::CurrencyType::PlayMoneyCoins};
    const auto [index, amount, currency] =
        PrecomputedGiftTimedRewardService::GetWeightedRandomRewardResults(wheel, 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(amount, Decimal(10));
    EXPECT_EQ(currency, VIDazedize::Managers::Currencies::CurrencyType::None);
}

TEST(RewardServiceTest, TheAddressFormatsTheUserAndPlatformPercentEncoded) {
    auto settings = std::make_shared<RewardsSettingsBase>();
    RewardService service(settings);
    service.SetUserId("u1");
    EXPECT_EQ(service.GetRewardsCompleteEndpoint(),
              "1?userId=u1&platform=Android&wheelType=DailyWheelBonusCash");
    service.SetUserId("a&b c");
    EXPECT_EQ(service.GetRewardsCompleteEndpoint(),
              "1?userId=a%26b%20c&platform=Android&wheelType=DailyWheelBonusCash");
    EXPECT_EQ(service.GetClaimNextRewardCompleteEndpoint("tag"),
              VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress +
                  "/be/rewards/claim?rewardType=tag");
    // A stray brace from the server stays as it is: the address is still made, not refused.
    for (const auto& [endpoint, expected] : std::vector<std::pair<std::string, std::string>>{
             {"1?userId={0}&platform={1}&x={", "1?userId=a%26b%20c&platform=Android&x={"},
             {"1?a={}&userId={0}&p={1}}", "1?a={}&userId=a%26b%20c&p=Android}"},
             {"1?userId={0}&n={2}", "1?userId=a%26b%20c&n={2}"}}) {
        // The service holds the same settings object as the test, so a changed endpoint takes
        // effect on its next call.
        settings->RewardsEndpoint = endpoint;
        EXPECT_EQ(expected, service.GetRewardsCompleteEndpoint());
    }
    // A path with a leading slash gets the backend's base address in front, unlike the "1?..."
    // endpoints above, which come back without one. A missing {1} is fine: the platform is just
    // left out.
    settings->RewardsEndpoint = "/be/rewards?userId={0}";
    EXPECT_EQ(VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress +
                  "/be/rewards?userId=a%26b%20c",
              service.GetRewardsCompleteEndpoint());
}

TEST(RewardsSettingsTest, LevelsNeededToUnlockTheWheelNoLongerReplacesTheStartDay) {
    VIDazedize::Settings::AppSettingsObject category;
    category.CategoryName = "RewardsSettings";
    // Two different values, with the level count last: if it were written to the start day too,
    // that would read 5 instead of 1.
    category.AppSettings = {{"DailyLoginStartDay", "1", ""}, {"LevelsNeededToUnlockBonusWheel", "5", ""}};
    VIDazedize::Settings::ServerAppSettings server;
    server.Initialize({category});
    const RewardsSettingsBase settings(server);
    EXPECT_EQ(settings.DailyLoginStartDay, 1);
    EXPECT_EQ(settings.LevelsNeededToUnlockBonusWheel, 5);
}

class RewardsManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        CoreTests::StartLocalBackend(server);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("u1"));
        settings = std::make_shared<RewardsSettingsBase>();
        settings->RewardsEndpoint = "/be/rewards?userId={0}&platform={1}&wheelType=DailyWheelBonusCash";
        user = std::make_shared<Auth::User>();
        user->UserId = "u1";
        // The handlers capture the fixture and read its members at the time of the request, so a
        // test can still change or clear the user after SetUp and the manager will see it.
        Bus().SetRequestListener(
            CoreEvents::Authentication::Request_LoggedUser,
            RequestHandler(this, "user", [this](const ArgsPtr&) { return Value(user); }));
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings,
            RequestHandler(this, "settings", [this](const ArgsPtr&) { return Value(settings); }));
    }
    void TearDown() override {
        // Empty when a test never made a manager or has already dropped it. The manager goes
        // before the server it talks to.
        if (manager) {
            manager->Dispose();
        }
        CoreTests::StopLocalBackend(server);
        CoreTestFixture::TearDown();
    }

    void Start() {
        manager = std::make_shared<RewardsManager>();
        manager->StartInitializing();
        // A failed fetch has to reach IsInitialized too, or this wait would fail; the test with
        // forced errors relies on that.
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); })) << Log().Dump();
    }
    // Asks over the bus and not the manager itself, so the manager's own request listeners are
    // covered as well. An empty pointer means that it has no such row.
    std::shared_ptr<RewardSettings> Row(EventKey key) {
        return Bus().Request<std::shared_ptr<RewardSettings>>(key);
    }

    TestSupport::TempDataFolder folder;
    BackendServer server;
    std::shared_ptr<RewardsSettingsBase> settings;
    std::shared_ptr<Auth::User> user;
    std::shared_ptr<RewardsManager> manager;
};

TEST_F(RewardsManagerTest, TheStartFetchesTheConfigurationAndTheLookupsAnswerItsRows) {
    Start();
    EXPECT_EQ(server.RequestCount(BackendRoutes::Rewards), 1);
    EXPECT_EQ(server.LastQueryString(BackendRoutes::Rewards),
              "userId=u1&platform=Android&wheelType=DailyWheelBonusCash");
    const auto daily = Row(CoreEvents::Rewards::DailyLogin::Request_DailyLoginRewards);
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->rewardType, RewardType::DailyLogin);
    ASSERT_TRUE(daily->dailyLoginRewardSettings);
    EXPECT_EQ(daily->dailyLoginRewardSettings->size(), 7u);
    const auto wheel = Row(CoreEvents::Rewards::BonusWheel::Request_BonusWheelRewards);
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->rewardType, RewardType::DailyWheelBonusCash);
    ASSERT_TRUE(wheel->roulettePossibleRewards);
    const auto chest = Row(CoreEvents::Rewards::LevelChest::Request_LevelChestRewards);
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->RecurringUnlockAfterLevels, 10);
}

TEST_F(RewardsManagerTest, AFailedOrUnreadableFetchStillCompletesTheStartAndAnswersNothing) {
    for (bool garbage : {false, true}) {
        SCOPED_TRACE(garbage);
        // Takes back the 500 forced in the first round, so that the second one gets an unreadable
        // answer with a good status.
        server.ResetHooks();
        if (garbage) {
            server.ForceGarbage(BackendRoutes::Rewards, true);
        } else {
            server.ForceStatus(BackendRoutes::Rewards, 500);
        }
        Start();
        EXPECT_FALSE(Row(CoreEvents::Rewards::DailyLogin::Request_DailyLoginRewards));
        EXPECT_FALSE(Row(CoreEvents::Rewards::BonusWheel::Request_BonusWheelRewards));
        EXPECT_TRUE(Log().Contains(LogType::Error, "Failed to fetch rewards "));
        // Disposed before the next Start, so that two managers do not serve the same requests at
        // once; the reset leaves TearDown nothing to dispose after the last round.
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(RewardsManagerTest, AConfigurationWithoutARowOfTheTypeAnswersNothingAndTheFirstRowWins) {
    manager = std::make_shared<RewardsManager>();
    auto service = std::make_shared<RewardService>(settings);
    // Both rows are of type 3, daily login, and differ only in the hit count, so reading 1 proves
    // that the first one was taken. No row has the level chest's type.
    service->RewardsApiSuccess(R"({"rewardSettings":[{"rewardType":3,"AllowedAdFreeHits":1},
        {"rewardType":3,"AllowedAdFreeHits":2}]})");
    ASSERT_TRUE(service->GetDailyLoginRewards());
    EXPECT_EQ(service->GetDailyLoginRewards()->AllowedAdFreeHits, 1);
    EXPECT_FALSE(service->GetLevelChestRewards());
    // Both texts are valid JSON but not a configuration object. The error is thrown to the caller
    // here and not swallowed.
    EXPECT_THROW(service->RewardsApiSuccess("null"), std::exception);
    EXPECT_THROW(service->RewardsApiSuccess("[1]"), std::exception);
}

TEST_F(RewardsManagerTest, WithoutTheUserTheStartFails) {
    user.reset();
    std::vector<int> failures;
    // Added before the start, since the failure is triggered during it and a later listener would
    // miss it.
    Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                           EventListener(this, "failed", [&failures](const ArgsPtr& args) {
                               failures.push_back(
                                   VIDazedize::Utils::Extensions::GetNextArgAndDispose<int>(args));
                           }));
    manager = std::make_shared<RewardsManager>();
    manager->StartInitializing();
    // Start is not used here because it asserts that the manager gets initialized, which does not
    // happen without a user. Two frames are enough for the failure to be reported.
    RunFrames(2);
    // Comparing the whole vector also proves that the failure is reported just once.
    EXPECT_EQ(failures, (std::vector<int>{542005}));
    EXPECT_EQ(server.RequestCount(BackendRoutes::Rewards), 0);
}

} // namespace
