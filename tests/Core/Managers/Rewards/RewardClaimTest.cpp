// The reward services' claims against the backend stand-in: the immediate answer of a row without a wheel,
// the server's answer, the failure callback, and the doubled reward that answers at once; and the
// awaitable start and refresh paths.
#include "Core/CoreTestFixture.h"
#include "Core/Managers/Rewards/RewardsService/PrecomputedGiftTimedRewardService.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using Platform::Backend::BackendRoutes;
using Platform::Backend::BackendServer;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::Rewards::ClaimedRewardResponse;
using VIDazedize::Managers::Rewards::PrecomputedGiftTimedRewardService;
using VIDazedize::Managers::Rewards::RewardService;
using VIDazedize::Managers::Rewards::RewardType;
using VIDazedize::Settings::RewardsSettingsBase;
using VIDazedize::Utils::Extensions;

namespace {

// Runs a reward service against a local backend and notes its callbacks in vectors, which the
// tests wait on by pumping. SetUp prepares the server, the token and the settings but makes no
// service; a test calls Make to get one that has already fetched its configuration.
class RewardClaimTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        CoreTests::StartLocalBackend(server);
        // The test pumps on its own thread, so that thread is named as the engine thread before a
        // service is made.
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        // The reset comes before the authorization, so the token set last is the one this test's
        // server issued.
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("u1"));
        settings = std::make_shared<RewardsSettingsBase>();
        // {0} takes the user id and {1} the platform. The leading slash makes it a path on the
        // backend, so the base address is put in front of it.
        settings->RewardsEndpoint = "/be/rewards?userId={0}&platform={1}&wheelType=DailyWheelBonusCash";
    }
    void TearDown() override {
        // A test that never calls Make has no service here. The service is disposed while the
        // backend still runs, then the server stops, and the base fixture goes last, in the
        // reverse of SetUp.
        if (service) {
            service->Dispose();
        }
        CoreTests::StopLocalBackend(server);
        CoreTestFixture::TearDown();
    }

    // The precomputed service (or the base one) with the fixture's configuration and every callback noted.
    void Make(bool precomputed) {
        // The two services report the server's answer in different places. The precomputed one
        // hands it to the callback given here, which fills serverClaims, and keeps
        // _onClaimSuccessful for its immediate answer; the base one has no immediate answer and
        // reports the server's through _onClaimSuccessful.
        if (precomputed) {
            service = std::make_shared<PrecomputedGiftTimedRewardService>(
                settings, [this](const ArgsPtr& args) { serverClaims.push_back(Claim(args)); });
        } else {
            service = std::make_shared<RewardService>(settings);
        }
        // The user id becomes part of the address of the configuration fetch, so it has to be set
        // before Initialize.
        service->SetUserId("u1");
        service->_onClaimSuccessful = [this](const ArgsPtr& args) { claims.push_back(Claim(args)); };
        service->_onClaimFailed = [this](const ArgsPtr& args) {
            failures.push_back(Extensions::GetNextArgAndDispose<RewardType>(args));
        };
        service->_onRouletteClaimSuccessful = [this](const ArgsPtr& args) {
            rolls.push_back(Extensions::GetNextArgAndDispose<int>(args));
        };
        bool done = false;
        service->Initialize([&done] { done = true; }, [](const std::string&) {});
        ASSERT_TRUE(Pump([&done] { return done; })) << Log().Dump();
    }
    // Returns a copy of the response, so a noted claim keeps its values whatever happens to the
    // shared object afterwards.
    static ClaimedRewardResponse Claim(const ArgsPtr& args) {
        return *Extensions::GetNextArgAndDispose<std::shared_ptr<ClaimedRewardResponse>>(args);
    }
    // The enumeration value is the position in the list: ShortTerm reads entry 0 and LongTerm
    // entry 1. It needs a loaded configuration whose list reaches that entry, because neither
    // pointer nor index is checked.
    double UnlockSeconds(RewardType type) const {
        return (*service->Rewards()->secondsToUnlock)[static_cast<size_t>(type)];
    }

    TestSupport::TempDataFolder folder;
    BackendServer server;
    std::shared_ptr<RewardsSettingsBase> settings;
    std::shared_ptr<RewardService> service;
    // Immediate answers when the service is the precomputed one, server answers when it is the
    // base one.
    std::vector<ClaimedRewardResponse> claims;
    std::vector<ClaimedRewardResponse> serverClaims;
    std::vector<RewardType> failures;
    // Segment indexes passed to _onRouletteClaimSuccessful, for a row that has a wheel.
    std::vector<int> rolls;
};

TEST_F(RewardClaimTest, TimedClaimsAnswerAtOnceWithoutAWheelAndThenFromTheServer) {
    struct Case {
        bool precomputed;
        RewardType type;
        // The answer before the server's: only the precomputed service's row without a wheel gives one.
        std::optional<ClaimedRewardResponse> immediate;
        ClaimedRewardResponse fromServer;
        bool rolled;
    };
    // The fields run type, amount, currency, seconds to unlock: type 0 pays 25 coins and then
    // stays locked for 3600 seconds, an hour.
    const ClaimedRewardResponse shortTerm{0, 25, CurrencyType::PlayMoneyCoins, 3600};
    // The row with a wheel comes back with amount 0; its outcome is checked through the segment
    // index in rolls instead.
    const ClaimedRewardResponse longTerm{1, 0, CurrencyType::PlayMoneyCoins, 86400};
    const std::vector<Case> cases{
        {true, RewardType::ShortTerm, shortTerm, shortTerm, false},
        {true, RewardType::LongTerm, std::nullopt, longTerm, true},
        {false, RewardType::ShortTerm, std::nullopt, shortTerm, false},
    };
    int user = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A user of its own each time: the stand-in keeps a claimed reward locked for its seconds.
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(
            server.IssueToken("claimer-" + std::to_string(++user)));
        claims.clear();
        serverClaims.clear();
        rolls.clear();
        Make(c.precomputed);
        // The server lives through the whole loop and keeps counting, so the check below compares
        // against the count at this point.
        const int posted = server.RequestCount(BackendRoutes::RewardClaim);
        service->ClaimTimedReward(c.type, nullptr);
        // The immediate answer is applied before anything reaches the server.
        ASSERT_TRUE(Pump([&] { return !c.immediate || !claims.empty(); }));
        if (c.immediate) {
            // Exactly one claim, and its lock time is already stored in the configuration, so the
            // unlock list is up to date before the server has confirmed anything.
            ASSERT_EQ(claims.size(), 1u);
            EXPECT_EQ(claims[0].rewardAmount, c.immediate->rewardAmount);
            EXPECT_EQ(UnlockSeconds(c.type), c.immediate->secondsToUnlock);
        }
        auto& answered = c.precomputed ? serverClaims : claims;
        const size_t before = answered.size();
        ASSERT_TRUE(Pump([&] { return answered.size() > before; })) << Log().Dump();
        const auto& got = answered.back();
        EXPECT_EQ(got.rewardType, c.fromServer.rewardType);
        EXPECT_EQ(got.rewardAmount, c.fromServer.rewardAmount);
        EXPECT_EQ(got.currencyRewardType, c.fromServer.currencyRewardType);
        EXPECT_EQ(got.secondsToUnlock, c.fromServer.secondsToUnlock);
        EXPECT_EQ(UnlockSeconds(c.type), c.fromServer.secondsToUnlock);
        // The base service puts the server's answer in claims, which gives 1. With the precomputed
        // service claims holds the immediate answer alone: 1 for ShortTerm, 0 for LongTerm, whose
        // wheel suppresses it. A 2 would mean that the server's answer was announced a second
        // time.
        EXPECT_EQ(claims.size(), c.precomputed ? (c.immediate ? 1u : 0u) : 1u);
        EXPECT_EQ(rolls.size(), c.rolled ? 1u : 0u);
        // The roll's value is not fixed by the test, only its range: one of the two segments.
        for (int index : rolls) {
            EXPECT_TRUE(index == 0 || index == 1) << index;
        }
        EXPECT_EQ(server.RequestCount(BackendRoutes::RewardClaim), posted + 1);
        // Make gives the service the user id "u1", yet the server sees the claimer's name: a claim
        // is tied to the user of the token, not to the id set on the service.
        EXPECT_EQ(server.LastUserId(BackendRoutes::RewardClaim), "claimer-" + std::to_string(user));
        EXPECT_EQ(failures, std::vector<RewardType>{});
        // The next round replaces the service, so this one is disposed first. TearDown disposes
        // the last one again, which means Dispose has to stand a second call.
        service->Dispose();
    }
    EXPECT_EQ(server.LastQueryString(BackendRoutes::RewardClaim), "rewardType=ShortTerm");
}

TEST_F(RewardClaimTest, AFailedOrUnreadableClaimCallsTheFailureCallback) {
    struct Case {
        const char* name;
        // 0 leaves the status as the server gives it; another value is forced on the claim route.
        int status;
        bool garbage;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"claimed before it unlocked", 0, false, nullptr},
        {"server error", 500, false, nullptr},
        {"not a claim answer", 0, true, "ClaimTimedReward OnSuccess exception: "},
    };
    Make(true);
    // This claim succeeds and locks ShortTerm for its 3600 seconds. That lock is what makes the
    // first case fail without any hook set.
    service->ClaimTimedReward(RewardType::ShortTerm, nullptr);
    ASSERT_TRUE(Pump([this] { return !serverClaims.empty(); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the 500 of the second case would still be forced in the third, and the
        // unreadable answer would never reach the success handler.
        server.ResetHooks();
        if (c.status != 0) {
            server.ForceStatus(BackendRoutes::RewardClaim, c.status);
        }
        server.ForceGarbage(BackendRoutes::RewardClaim, c.garbage);
        failures.clear();
        serverClaims.clear();
        service->ClaimTimedReward(RewardType::ShortTerm, nullptr);
        ASSERT_TRUE(Pump([this] { return !failures.empty(); })) << Log().Dump();
        EXPECT_EQ(failures, std::vector<RewardType>{RewardType::ShortTerm});
        EXPECT_TRUE(serverClaims.empty());
        // Only the unreadable answer arrives as a success and fails while being read, so it alone
        // leaves this log line.
        if (c.logged != nullptr) {
            EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << Log().Dump();
        }
    }
}

TEST_F(RewardClaimTest, OnlyTimedTypesAreClaimedAndATypeWithoutARowClaimsNothing) {
    Make(true);
    for (auto type : {RewardType::DailyLogin, RewardType::Daily, RewardType::LevelChest}) {
        // The type is checked before any work starts, so the exception reaches the caller directly
        // instead of going to the log or the failure callback.
        EXPECT_THROW(service->ClaimTimedReward(type, nullptr), ArgumentOutOfRangeException);
    }
    // Claims once more because EXPECT_THROW does not hand over the exception, and the parameter
    // name has to be read from it.
    try {
        service->ClaimTimedReward(RewardType::DailyLogin, nullptr);
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "rewardType");
    }
    // Replaces the configuration with one whose single row is of type 3, DailyLogin. ShortTerm is
    // a timed type and passes the check above, but now has no row; that is logged, not thrown.
    service->RewardsApiSuccess(R"({"secondsToUnlock":[0,0],"rewardSettings":[{"rewardType":3}]})");
    service->ClaimTimedReward(RewardType::ShortTerm, nullptr);
    ASSERT_TRUE(RunUntil([this] { return Log().Contains(LogType::Error, "ClaimTimedReward exception: "); }));
    // A few more frames give a wrongly sent claim time to arrive; without them a count of 0 could
    // simply be too early.
    RunFrames(5);
    EXPECT_EQ(server.RequestCount(BackendRoutes::RewardClaim), 0);
    EXPECT_TRUE(claims.empty());
    EXPECT_TRUE(failures.empty());
}

TEST_F(RewardClaimTest, AnUnlockTimeGrowsAShortListAndNeedsAConfiguration) {
    // Never initialized, so it starts without a configuration: the first unlock time has nothing
    // to be written to and must be dropped quietly.
    RewardService bare(settings);
    bare.ApplyUnlockTime({0, 1, CurrencyType::None, 5});
    EXPECT_FALSE(bare.Rewards());
    bare.RewardsApiSuccess(R"({"rewardSettings":[]})");
    // The configuration has no unlock list at all. Type 0 needs entry 0, so the list is created
    // with one element and becomes {5}.
    bare.ApplyUnlockTime({0, 1, CurrencyType::None, 5});
    ASSERT_TRUE(bare.Rewards()->secondsToUnlock);
    EXPECT_EQ(*bare.Rewards()->secondsToUnlock, std::vector<double>{5});
}

TEST_F(RewardClaimTest, TheDoubledRewardAnswersAtOnceAndRetriesOnlyAnUnexpectedError) {
    Make(true);
    const std::string url = VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress +
                            std::string(RewardService::ClaimPath) + "Daily";
    // The stand-in has no Daily row: it answers 404 with this body.
    const std::string body = R"({"Message":"No reward of that type."})";
    struct Case {
        std::string generic;
        int requests;
    };
    // The second argument is the error text that counts as expected. When it equals the 404 body
    // the claim is given up after 1 request; with any other text the same answer is unexpected and
    // is tried 3 times in total.
    for (const auto& c : std::vector<Case>{{body, 1}, {"Something else went wrong.", 3}}) {
        const int before = server.RequestCount(BackendRoutes::RewardClaim);
        // Counted and not just searched for, since the second round would otherwise find the first
        // round's message and stop waiting at once.
        const size_t logged =
            Log().Count(LogType::Error, "An error occurred while claiming the double reward. Error: ");
        auto answer = service->ClaimDoubleReward(url, c.generic);
        // The task is complete with a null result before the server has answered, so a failure
        // shows up only in the log. The line comes after the last attempt, which is why the
        // requests can be counted as soon as it appears.
        ASSERT_TRUE(answer.IsCompletedSuccessfully());
        EXPECT_EQ(answer.Result(), nullptr);
        ASSERT_TRUE(Pump([&] {
            return Log().Count(LogType::Error,
                               "An error occurred while claiming the double reward. Error: ") > logged;
        })) << Log().Dump();
        EXPECT_EQ(server.RequestCount(BackendRoutes::RewardClaim) - before, c.requests);
    }
}

TEST_F(RewardClaimTest, TheAwaitableStartAndTheRefreshStoreAGoodAnswerAndLogABadOne) {
    Make(true);
    std::vector<std::shared_ptr<VIDazedize::Managers::Rewards::GameRewards>> refreshed;
    service->_onRefreshConditionCompleted = [&refreshed](const auto& rewards) {
        refreshed.push_back(rewards);
    };
    // Hooked up after Make, so the start in there is not counted. It must still be 1 after the
    // refresh and the good start below: a refresh does not announce created rewards.
    int created = 0;
    service->_onRewardsCreated = [&created](const auto&) { ++created; };
    for (bool garbage : {false, true}) {
        SCOPED_TRACE(garbage);
        server.ForceGarbage(BackendRoutes::Rewards, garbage);
        // Holding this pointer keeps the old configuration alive, so a new one cannot land at the
        // same address and the pointer comparisons below are reliable.
        const auto before = service->Rewards();
        const size_t seen = refreshed.size();
        const int fetched = server.RequestCount(BackendRoutes::Rewards);
        service->RefreshCondition();
        if (garbage) {
            ASSERT_TRUE(Pump(
                [this] { return Log().Contains(LogType::Error, "RefreshCondition OnSuccess exception: "); }));
            // An unreadable refresh is all or nothing: no callback, and the service keeps the
            // configuration it had.
            EXPECT_EQ(refreshed.size(), seen);
            EXPECT_EQ(service->Rewards(), before);
        } else {
            ASSERT_TRUE(Pump([&] { return refreshed.size() > seen; })) << Log().Dump();
            EXPECT_NE(refreshed.back(), before);
            EXPECT_EQ(refreshed.back(), service->Rewards());
            EXPECT_TRUE(service->GetDailyLoginRewards());
        }
        EXPECT_EQ(server.RequestCount(BackendRoutes::Rewards), fetched + 1);
    }

    // The garbage hook from the last round is still set on the rewards route, so the 9 read back
    // below can only come from this text. Row type 6 is the level chest.
    auto start =
        service->InitializeRewardsAsync(R"({"rewardSettings":[{"rewardType":6,"timedRewardAmount":9}]})");
    ASSERT_TRUE(Pump([&start] { return start.IsCompleted(); }));
    EXPECT_EQ(created, 1);
    ASSERT_TRUE(service->GetLevelChestRewards());
    EXPECT_EQ(service->GetLevelChestRewards()->timedRewardAmount, 9);
    auto bad = service->InitializeRewardsAsync("[1]");
    ASSERT_TRUE(Pump([&bad] { return bad.IsCompleted(); }));
    // A bad text does not fault the task. The error goes to the log, created stays at 1 and the
    // level chest row stored before is still there.
    EXPECT_TRUE(bad.IsCompletedSuccessfully());
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(Log().Contains(LogType::Error, "InitializeRewardsAsync exception: "));
    EXPECT_TRUE(service->GetLevelChestRewards());
}

TEST(RewardClaimAddressTest, TheClaimGoesToTheBackendWithTheTypePercentEncoded) {
    RewardService service(std::make_shared<RewardsSettingsBase>());
    const std::string base = VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress;
    EXPECT_EQ(service.GetClaimNextRewardCompleteEndpoint("ShortTerm"),
              base + "/be/rewards/claim?rewardType=ShortTerm");
    // A bare & would end the rewardType parameter after "a", so it becomes %26, and the space
    // becomes %20.
    EXPECT_EQ(service.GetClaimNextRewardCompleteEndpoint("a&b c"),
              base + "/be/rewards/claim?rewardType=a%26b%20c");
}

} // namespace
