// The rewards manager against the backend stand-in with the daily login manager on top, the currency
// keys answered by a small balance keeper, the saved record written and read back across restarts, and a
// local time zone far from UTC.
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Rewards/DailyLoginManager.h"
#include "Core/Managers/Rewards/RewardsManager.h"
#include "Core/Managers/Rewards/RewardsTestBus.h"
#include "Core/Networking/Networking.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/Vector3.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

using namespace Platform;
using namespace VIDazedize::Managers;
using Platform::Backend::BackendRoutes;
using Platform::Backend::BackendServer;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Advertisements::AdUnitDTO;
using VIDazedize::Managers::Advertisements::ShowRewardedAdDTO;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Managers::Rewards::DailyLoginManager;
using VIDazedize::Managers::Rewards::DailyLoginRewardSettings;
using VIDazedize::Managers::Rewards::RewardsManager;
using VIDazedize::Settings::RewardsSettingsBase;

namespace {

class DailyLoginFlowTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // Ten hours behind UTC: 08:00 UTC is still the previous local date.
        clock = std::make_shared<FixedClockSource>(DateTime::UtcNow().Date().AddHours(8),
                                                   TimeSpan::FromHours(-10));
        ClockSource::SetCurrent(clock);
        CoreTests::StartLocalBackend(server);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("u1"));
        settings = std::make_shared<RewardsSettingsBase>();
        settings->RewardsEndpoint = "/be/rewards?userId={0}&platform={1}&wheelType=DailyWheelBonusCash";
        user = std::make_shared<Auth::User>();
        user->UserId = "u1";
        Answer(CoreEvents::Authentication::Request_LoggedUser, [this] { return Value(user); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings,
               [this] { return Value(settings); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject, [this] { return Value(record); });
        Answer(CoreEvents::Time::Request_NetworkTime, [this] { return Value(clock->UtcNow()); });
        Answer(CoreEvents::Advertisements::Request_IsAdEnabledForPlacement, [] { return Value(true); });
        Answer(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
               [] { return Value(std::string("bonus")); });
        Answer(CoreEvents::Advertisements::Request_IsRewardedAdLoaded, [] { return Value(true); });
        Bus().AddEventListener(
            CoreEvents::Advertisements::Trigger_ShowRewardedAd,
            EventListener(this, "show", [this](const ArgsPtr& args) {
                shown =
                    VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<ShowRewardedAdDTO>>(
                        args);
            }));
        Bus().AddEventListener(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                               EventListener(this, "save", [this](const ArgsPtr&) { Save(); }));
        balances.Attach();
    }
    void TearDown() override {
        Stop();
        CoreTests::StopLocalBackend(server);
        ClockSource::Reset();
        CoreTestFixture::TearDown();
    }

    template <class F>
    void Answer(EventKey key, F answer) {
        Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()),
                                                     [answer](const ArgsPtr&) { return answer(); }));
    }
    void Save() { saved = JsonSerializer::Serialize(*record); }
    // A start of the game: the record read from what was saved, both managers made and started anew.
    void Start() {
        record = std::make_shared<PersistentUserDataDTO>();
        if (!saved.empty()) {
            *record = JsonSerializer::Deserialize<PersistentUserDataDTO>(saved);
        }
        rewards = std::make_shared<RewardsManager>();
        daily = std::make_shared<DailyLoginManager>();
        daily->DependsOn({rewards});
        rewards->StartInitializing();
        daily->StartInitializing();
        ASSERT_TRUE(Pump([this] { return daily->IsInitialized(); }));
    }
    void Stop() {
        for (const auto& manager :
             {std::static_pointer_cast<BaseManager>(daily), std::static_pointer_cast<BaseManager>(rewards)}) {
            if (manager) {
                manager->Dispose();
            }
        }
        daily.reset();
        rewards.reset();
    }
    void Restart() {
        Stop();
        Start();
    }
    int ClaimedDay() {
        Value answer;
        Bus().Request(CoreEvents::Rewards::DailyLogin::Request_AttemptToClaimDailyReward, answer,
                      Args::Of(Vector3()));
        std::vector<DailyLoginRewardSettings> rows;
        if (!answer.TryGet(rows) || rows.empty()) {
            return 0;
        }
        return rows.front().Day;
    }
    Decimal Coins() { return balances.Of(CurrencyType::PlayMoneyCoins); }
    void WatchBonusAd() {
        shown.reset();
        Bus().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_AttemptToClaimDailyAdReward);
        ASSERT_TRUE(shown);
        shown->OnRewardedAdReceivedReward(std::make_shared<AdUnitDTO>());
    }

    TestSupport::TempDataFolder folder;
    BackendServer server;
    std::shared_ptr<FixedClockSource> clock;
    std::shared_ptr<RewardsSettingsBase> settings;
    std::shared_ptr<Auth::User> user;
    std::shared_ptr<PersistentUserDataDTO> record;
    std::string saved;
    std::shared_ptr<RewardsManager> rewards;
    std::shared_ptr<DailyLoginManager> daily;
    std::shared_ptr<ShowRewardedAdDTO> shown;
    CoreTests::CurrencyBalances balances;
};

TEST_F(DailyLoginFlowTest, TheCalendarPaysOneDayPerLocalDateAndStartsOverAfterTheSeventh) {
    Start();
    EXPECT_EQ(server.RequestCount(BackendRoutes::Rewards), 1);
    // The fixture's calendar: 50, 75, 100 coins, 1 ticket, 150 coins, 2 tickets, 300 coins.
    EXPECT_EQ(ClaimedDay(), 1);
    EXPECT_EQ(Coins(), Decimal(50));
    EXPECT_EQ(record->DLCD, 2);

    // A restart on the same local date (23:30) fetches again, offers nothing and pays nothing.
    clock->Advance(TimeSpan::FromHours(1.5));
    Restart();
    EXPECT_EQ(server.RequestCount(BackendRoutes::Rewards), 2);
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAvailableToday));
    EXPECT_EQ(ClaimedDay(), 0);
    EXPECT_EQ(Coins(), Decimal(50));

    // Past local midnight (10:00 UTC), day 2.
    clock->Advance(TimeSpan::FromHours(0.5));
    Restart();
    EXPECT_EQ(ClaimedDay(), 2);
    EXPECT_EQ(Coins(), Decimal(125));

    for (int day = 3; day <= 7; ++day) {
        clock->Advance(TimeSpan::FromDays(1));
        Restart();
        EXPECT_EQ(ClaimedDay(), day);
    }
    EXPECT_EQ(Coins(), Decimal(125 + 100 + 150 + 300));
    EXPECT_EQ(balances.Of(CurrencyType::TicketsMajor), Decimal(3));
    EXPECT_EQ(record->DLCD, 8);

    clock->Advance(TimeSpan::FromDays(1));
    Restart();
    EXPECT_EQ(Bus().Request<int>(CoreEvents::Rewards::DailyLogin::Request_UsersDailyRewardStreak), 1);
    EXPECT_EQ(ClaimedDay(), 1);
}

TEST_F(DailyLoginFlowTest, TheBonusAdPaysOnceADateAndCollectsTheDayWhenWatchedFirst) {
    Start();
    WatchBonusAd();
    EXPECT_EQ(Coins(), Decimal(50));
    EXPECT_EQ(balances.Of(CurrencyType::TicketsMajor), Decimal(1));
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday));

    Restart();
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday));
    EXPECT_EQ(ClaimedDay(), 0);

    clock->Advance(TimeSpan::FromDays(1));
    Restart();
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday));
    EXPECT_EQ(ClaimedDay(), 2);
    WatchBonusAd();
    EXPECT_EQ(Coins(), Decimal(125));
    EXPECT_EQ(balances.Of(CurrencyType::TicketsMajor), Decimal(2));
}

} // namespace
