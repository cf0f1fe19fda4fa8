/*
 * Runs the live provider over HTTP against a local server and checks the requests it sends and the
 * callback it runs for each kind of answer. The fixture starts the server, signs in as one player
 * and builds settings and provider. Load and Claim turn the callback pair into a single result by
 * pumping frames until one of them has run. The server can be told to delay, empty, garble or
 * refuse an answer, which lets the tests reach the failure paths. A state that cannot be read
 * differs from the other failures: it is logged, but neither callback runs.
 */
#include "Core/Managers/DailyMission/DailyMissionLiveDataProvider.h"

#include "Core/CoreTestFixture.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/DailyMissionSettingsBase.h"
#include "Core/Settings/ServerAppSettings.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/DailyMissionRoutes.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

using namespace VIDazedize::DailyMission;
using Platform::Backend::DailyMissionRoutes;
using VIDazedize::Settings::DailyMissionSettingsBase;

namespace {

// The provider against the backend stand-in's daily-mission routes.
class DailyMissionLiveDataProviderTest : public CoreTests::CoreTestFixture {
protected:
    // The server starts before the settings are built, because their default endpoints contain its
    // base URL. The token is set before any request, so that the server can tell whose state and
    // claims it handles.
    void SetUp() override {
        CoreTestFixture::SetUp();
        CoreTests::StartLocalBackend(server);
        // Makes the thread that runs the test count as the engine thread.
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        settings = std::make_shared<DailyMissionSettingsBase>();
        provider = std::make_shared<DailyMissionLiveDataProvider>(settings);
    }
    // The provider is let go while the server is still up, and the base fixture is torn down last,
    // in reverse order of SetUp.
    void TearDown() override {
        provider.reset();
        CoreTests::StopLocalBackend(server);
        CoreTestFixture::TearDown();
    }

    // Loads once; true when OnSuccess ran (the state in `state`), false when OnError ran.
    std::optional<bool> Load() {
        // Stays empty until a callback runs, which keeps "no answer" apart from "failed". The
        // callbacks write to this local by reference, hence the wait below before returning.
        std::optional<bool> outcome;
        auto dto = std::make_shared<DailyMissionLoadStateDto>();
        dto->OnSuccess = [&](std::shared_ptr<DailyMissionState> read) {
            state = std::move(read);
            outcome = true;
        };
        dto->OnError = [&] { outcome = false; };
        provider->LoadState(dto);
        Pump([&] { return outcome.has_value(); });
        return outcome;
    }

    // Claims all single missions of the set when missions is true, otherwise the set's own prize.
    // The result reads as in Load, and the response of a successful claim is left in claimed.
    std::optional<bool> Claim(bool missions, const std::string& setId) {
        std::optional<bool> outcome;
        auto dto = std::make_shared<DailyMissionCollectDto>();
        dto->DailyMissionId = setId;
        dto->OnSuccess = [&](std::shared_ptr<DailyMissionClaimPrizeResponseDto> read) {
            claimed = std::move(read);
            outcome = true;
        };
        dto->OnError = [&] { outcome = false; };
        missions ? provider->CollectAllSingleMissions(dto) : provider->Collect(dto);
        Pump([&] { return outcome.has_value(); });
        return outcome;
    }

    TestSupport::TempDataFolder folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<DailyMissionSettingsBase> settings;
    std::shared_ptr<DailyMissionLiveDataProvider> provider;
    std::shared_ptr<DailyMissionState> state;
    // Failed claims leave this untouched, so it holds the response of the latest successful one.
    std::shared_ptr<DailyMissionClaimPrizeResponseDto> claimed;
};

TEST_F(DailyMissionLiveDataProviderTest, StateUrlCarriesTheAllQueryOnlyWhenTheServerSendsTheCategory) {
    EXPECT_EQ(server.BaseUrl() + "/be/dm/state", settings->DailyMissionGetStateEndpoint);
    EXPECT_EQ(server.BaseUrl() + "/be/dm/claim", settings->DailyMissionCollectEndpoint);
    EXPECT_EQ(server.BaseUrl() + "/be/dm/claim/missions", settings->DailyMissionCollectMissionsEndpoint);
    ASSERT_EQ(std::optional<bool>(true), Load());
    // The default settings add no query to the state request.
    EXPECT_EQ("", server.LastQueryString(DailyMissionRoutes::State));

    VIDazedize::Settings::AppSettingsObject category;
    category.CategoryName = "DailyMissionSettings";
    // A server-sent endpoint is a path without a host and gains "?setType=-1"; -1 is the number of
    // DailyMissionSetType::All.
    category.AppSettings.push_back({"GetStateEndpoint", "/be/dm/state", {}});
    VIDazedize::Settings::ServerAppSettings fromServer;
    fromServer.Initialize({category});
    settings = std::make_shared<DailyMissionSettingsBase>(fromServer);
    EXPECT_EQ("/be/dm/state?setType=-1", settings->DailyMissionGetStateEndpoint);
    // The provider receives its settings when it is constructed, so new settings need a new
    // provider.
    provider = std::make_shared<DailyMissionLiveDataProvider>(settings);
    ASSERT_EQ(std::optional<bool>(true), Load());
    // Checks what reached the server, which also shows that the path without a host was resolved
    // to this server.
    EXPECT_EQ("setType=-1", server.LastQueryString(DailyMissionRoutes::State));
}

TEST_F(DailyMissionLiveDataProviderTest, LoadsTheUsersStateFromTheStandIn) {
    ASSERT_EQ(std::optional<bool>(true), Load());
    ASSERT_NE(nullptr, state);
    ASSERT_EQ(2u, state->ActiveDailyMissionSets.size());
    const auto quest = state->GetDailyMissionSetData(DailyMissionSetType::VideoQuest);
    ASSERT_NE(nullptr, quest);
    ASSERT_EQ(3u, quest->Missions.size());
    // The target is compared as decimal text, so 5 must not arrive as "5.0".
    EXPECT_EQ("5", quest->Missions[2].Target.ToString());
    EXPECT_TRUE(quest->Missions[0].IsActive()) << "the fixture's dates are made relative to now";
    ASSERT_EQ(1u, state->PastUncollectedDailyMissionSets.size());
    EXPECT_TRUE(state->PastUncollectedDailyMissionSets[0]->HasAnythingToClaim());
}

TEST_F(DailyMissionLiveDataProviderTest, ClaimsPayOnceAndAnswerTheNewBalance) {
    ASSERT_EQ(std::optional<bool>(true), Claim(false, "dm-normal-0"));
    // The request body carries the set id under the lower-case member name.
    EXPECT_EQ(R"({"dailyMissionSetId":"dm-normal-0"})", server.LastRequestBody(DailyMissionRoutes::Claim));
    ASSERT_NE(nullptr, claimed);
    EXPECT_EQ("650", claimed->NewBalance.PlayMoneyCoins.Balance().ToString());
    EXPECT_EQ("6", claimed->NewBalance.TicketsMinor.Balance().ToString());
    EXPECT_EQ(std::optional<bool>(false), Claim(false, "dm-normal-0")) << "paid already";

    ASSERT_EQ(std::optional<bool>(true), Claim(true, "dm-normal-1"));
    // The balance carries on from the first claim: 650 + 40 = 690.
    EXPECT_EQ("690", claimed->NewBalance.PlayMoneyCoins.Balance().ToString()) << "mission 2's 40 coins";
    EXPECT_EQ(std::optional<bool>(false), Claim(true, "dm-normal-1"));
    EXPECT_EQ(std::optional<bool>(false), Claim(true, "no-such-set"));
    // One payment for each of the two sets. The two repeated claims and the unknown set were
    // refused and add nothing.
    EXPECT_EQ(2,
              server.DailyMissions().PaidClaims(server.LastUserId(DailyMissionRoutes::Claim).value_or("")));
}

TEST_F(DailyMissionLiveDataProviderTest, UnreadableClaimAnswersFail) {
    // Covers three bad answers in turn: an empty one, one that is not JSON, and status 500. Each
    // ends in OnError, and the first two are told apart by their log text.
    const auto route = DailyMissionRoutes::ClaimMissions;
    server.ForceEmptyAnswer(route, true);
    EXPECT_EQ(std::optional<bool>(false), Claim(true, "dm-normal-1"));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "An error occurred while claiming the all single missions "
                               "reward. ApiSuccessResult Message is null."));
    // Lifted before the next fault is set, so that each claim meets a single kind of bad answer.
    server.ForceEmptyAnswer(route, false);
    server.ForceGarbage(route, true);
    EXPECT_EQ(std::optional<bool>(false), Claim(true, "dm-normal-1"));
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error,
                       "An exception occurred while deserializing DailyMissionClaimPrizeResponseDto."));
    server.ForceGarbage(route, false);
    // Set on the other route, so the set claim's error path is covered as well as the missions
    // claim's.
    server.ForceStatus(DailyMissionRoutes::Claim, 500);
    EXPECT_EQ(std::optional<bool>(false), Claim(false, "dm-normal-0"));
}

TEST_F(DailyMissionLiveDataProviderTest, SecondLoadWhileOneRunsIsRefusedAndTheFirstCompletes) {
    // Answered a while later, so the second load meets the first in flight.
    server.ForceDelay(DailyMissionRoutes::State, std::chrono::milliseconds(1500));
    std::optional<bool> first;
    auto dto = std::make_shared<DailyMissionLoadStateDto>();
    dto->OnSuccess = [&](std::shared_ptr<DailyMissionState> read) {
        state = std::move(read);
        first = true;
    };
    dto->OnError = [&] { first = false; };
    provider->LoadState(dto);
    // Waits until the server has counted the first request, so the second load is sure to start
    // while the first is in flight.
    ASSERT_TRUE(Pump([&] { return server.RequestCount(DailyMissionRoutes::State) == 1; }));
    EXPECT_EQ(std::optional<bool>(false), Load());
    // The refusal came back well inside the 1.5 second delay and did not touch the first load's
    // callbacks.
    EXPECT_FALSE(first.has_value());
    ASSERT_TRUE(Pump([&] { return first.has_value(); }));
    EXPECT_EQ(std::optional<bool>(true), first);
    EXPECT_NE(nullptr, state);
}

TEST_F(DailyMissionLiveDataProviderTest, UnreadableStateRunsNeitherCallback) {
    server.DailyMissions().SetStateResponse("not json");
    // Both callbacks set the same flag, because neither is expected to run.
    bool called = false;
    auto dto = std::make_shared<DailyMissionLoadStateDto>();
    dto->OnSuccess = [&](std::shared_ptr<DailyMissionState>) { called = true; };
    dto->OnError = [&] { called = true; };
    provider->LoadState(dto);
    // The answer is read once it is back: wait for its error, not for a number of frames.
    ASSERT_TRUE(
        Pump([&] { return Log().Contains(Platform::LogType::Error, "Error deserializing the object: "); }));
    // Gives a late callback two more frames in which to show itself.
    RunFrames(2);
    EXPECT_FALSE(called);
    // The failed read is not followed by another request.
    EXPECT_EQ(1, server.RequestCount(DailyMissionRoutes::State));
}

} // namespace
