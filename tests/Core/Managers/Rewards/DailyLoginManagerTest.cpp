/*
 * Tests the daily login manager alone: the fixture answers its bus requests for user, settings,
 * record, calendar, time and ads, and notes what it triggers. A test starts the manager, claims or
 * watches an ad through the bus, moves the manual clock and then checks the record, the balances
 * and the trigger log. The record is a plain object in memory shared by test and manager, so a
 * test can write a streak into it directly. Nothing is read from disk or fetched from a server
 * here.
 */
#include "Core/Managers/Rewards/DailyLoginManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Rewards/RewardsTestBus.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/Vector3.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using TGDataAccess::Models::UserResourceType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Advertisements::AdUnitDTO;
using VIDazedize::Managers::Advertisements::ShowRewardedAdDTO;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Managers::Rewards::DailyLoginManager;
using VIDazedize::Managers::Rewards::DailyLoginRewardSettings;
using VIDazedize::Managers::Rewards::RewardSettings;
using VIDazedize::Managers::Rewards::RewardType;
using VIDazedize::Settings::RewardsSettingsBase;
using VIDazedize::Utils::Extensions;

namespace {

DailyLoginRewardSettings Day(int day, int amount, UserResourceType type = UserResourceType::PlayMoneyCoins) {
    DailyLoginRewardSettings row;
    row.Day = day;
    row.RewardAmount = Decimal(amount);
    row.RewardPayoutType = type;
    return row;
}

// Far east of UTC: 11:30 UTC is already 00:30 of the next local date.
const TimeSpan LocalOffset = TimeSpan::FromHours(13);

// The handlers read the fixture's members when asked, so a test that needs a missing row or
// missing settings resets the member before it starts the manager.
class DailyLoginManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // The manager starts at 00:30 on 11 March local time while UTC is still on 10 March, so
        // code that compared UTC dates would give different answers in these tests.
        clock = std::make_shared<FixedClockSource>(DateTime(2026, 3, 10, 11, 30, 0, DateTimeKind::Utc),
                                                   LocalOffset);
        ClockSource::SetCurrent(clock);
        settings = std::make_shared<RewardsSettingsBase>();
        user = std::make_shared<Auth::User>();
        user->UserId = "u1";
        record = std::make_shared<PersistentUserDataDTO>();
        row = std::make_shared<RewardSettings>();
        row->rewardType = RewardType::DailyLogin;
        row->dailyLoginRewardSettings = std::vector<DailyLoginRewardSettings>{};
        // Day n pays n * 10 coins, so a balance shows which days were paid: 30 is day 1 plus day
        // 2.
        for (int day = 1; day <= 7; ++day) {
            row->dailyLoginRewardSettings->push_back(Day(day, day * 10));
        }
        Answer(CoreEvents::Authentication::Request_LoggedUser, [this] { return Value(user); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings,
               [this] { return Value(settings); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject, [this] { return Value(record); });
        // A reset row is answered with an empty value, not with a null row, to play a calendar
        // without a daily login entry.
        Answer(CoreEvents::Rewards::DailyLogin::Request_DailyLoginRewards,
               [this] { return row ? Value(row) : Value(); });
        Answer(CoreEvents::Time::Request_NetworkTime, [this] { return Value(clock->UtcNow()); });
        Answer(CoreEvents::Advertisements::Request_IsAdEnabledForPlacement, [this] { return Value(adsOn); });
        Answer(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
               [] { return Value(std::string("daily-bonus")); });
        Answer(CoreEvents::Advertisements::Request_IsRewardedAdLoaded, [this] { return Value(adLoaded); });
        Bus().AddEventListener(
            CoreEvents::Advertisements::Trigger_ShowRewardedAd,
            EventListener(this, "show", [this](const ArgsPtr& args) {
                shown = Extensions::GetNextArgAndDispose<std::shared_ptr<ShowRewardedAdDTO>>(args);
            }));
        balances.Attach();
        // The log knows the keys listed here. A test that counts another trigger has to add its
        // key first, or a count of zero would prove nothing.
        for (auto key : {CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                         CoreEvents::Rewards::DailyLogin::Trigger_DailyRewardClaimed,
                         CoreEvents::Rewards::DailyLogin::Trigger_BonusRewardFromAd,
                         CoreEvents::Rewards::DailyLogin::Trigger_RefreshDailyLoginPopup,
                         CoreEvents::Advertisements::Trigger_LoadRewardedAd,
                         CoreEvents::Analytics::Trigger_AnalyticEvent}) {
            log.Listen(key);
        }
    }
    void TearDown() override {
        // The manager is null when a test failed before creating it; otherwise it is disposed
        // while the bus still exists.
        if (manager) {
            manager->Dispose();
        }
        ClockSource::Reset();
        CoreTestFixture::TearDown();
    }

    template <class F>
    void Answer(EventKey key, F answer) {
        Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()),
                                                     [answer](const ArgsPtr&) { return answer(); }));
    }

    // No frames are run: the answers are given at once, so the manager is expected to be ready as
    // soon as StartInitializing returns.
    void Start() {
        manager = std::make_shared<DailyLoginManager>();
        manager->StartInitializing();
        ASSERT_TRUE(manager->IsInitialized());
    }
    bool Available() {
        return Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAvailableToday);
    }
    // Two things give nullopt: the request was not answered, or the answer holds no int. Asking
    // can also change the stored day, as the streak rules below show.
    std::optional<int> Streak() {
        Value answer;
        if (!Bus().Request(CoreEvents::Rewards::DailyLogin::Request_UsersDailyRewardStreak, answer,
                           std::make_shared<Args>())) {
            return std::nullopt;
        }
        int day = 0;
        return answer.TryGet(day) ? std::optional<int>(day) : std::nullopt;
    }
    // Nullopt means that the claim was refused, while an empty list means it was accepted but the
    // calendar had no row for the day. Tests that care about the difference check has_value before
    // the contents.
    std::optional<std::vector<DailyLoginRewardSettings>> Claim() {
        Value answer;
        Bus().Request(CoreEvents::Rewards::DailyLogin::Request_AttemptToClaimDailyReward, answer,
                      Args::Of(Vector3()));
        std::vector<DailyLoginRewardSettings> rows;
        return answer.TryGet(rows) ? std::optional(rows) : std::nullopt;
    }
    Decimal Coins() { return balances.Of(CurrencyType::PlayMoneyCoins); }
    // The clock's offset is fixed, so 24 hours lead to the same local time on the next date.
    void NextLocalDay() { clock->Advance(TimeSpan::FromDays(1)); }

    std::shared_ptr<FixedClockSource> clock;
    std::shared_ptr<RewardsSettingsBase> settings;
    std::shared_ptr<Auth::User> user;
    std::shared_ptr<PersistentUserDataDTO> record;
    std::shared_ptr<RewardSettings> row;
    std::shared_ptr<DailyLoginManager> manager;
    std::shared_ptr<ShowRewardedAdDTO> shown;
    CoreTests::CurrencyBalances balances;
    CoreTests::TriggerLog log;
    bool adsOn = true;
    bool adLoaded = true;
};

// Follows one player from the first claim over the rest of that date and into the next one,
// checking the record, the payment and the triggers along the way.
TEST_F(DailyLoginManagerTest, ANewPlayerClaimsDayOneOncePerLocalDate) {
    Start();
    EXPECT_TRUE(Available());
    EXPECT_EQ(Streak(), 1);
    const auto claimed = Claim();
    ASSERT_TRUE(claimed.has_value());
    ASSERT_EQ(claimed->size(), 1u);
    EXPECT_EQ(claimed->front().Day, 1);
    EXPECT_EQ(Coins(), Decimal(10));
    // The record now holds the day to claim next.
    EXPECT_EQ(record->DLCD, 2);
    // Kept as the local time of the claim: the next local date already.
    EXPECT_EQ(record->DLLCD, DateTime(2026, 3, 11, 0, 30, 0));
    EXPECT_EQ(balances.disabled, (std::vector<CurrencyType>{CurrencyType::PlayMoneyCoins}));
    // One claim asks for one save; without it the payment and the moved day would exist only in
    // memory.
    EXPECT_EQ(log.Count(CoreEvents::PersistentUserData::Trigger_SavePUDObject), 1);
    EXPECT_EQ(log.Count(CoreEvents::Rewards::DailyLogin::Trigger_DailyRewardClaimed), 1);
    const auto analytics = log.Last(CoreEvents::Analytics::Trigger_AnalyticEvent);
    ASSERT_TRUE(analytics);
    // The event's name is the first argument of the analytics trigger.
    std::string name;
    (*analytics)[0].TryGet(name);
    EXPECT_EQ(name, "AnalyticsEvent.InitialAppLoad.Daily_Login_Reward_collected");

    // Later on the same local date: nothing offered, nothing paid, nothing changed.
    clock->Advance(TimeSpan::FromHours(23));
    // It is 23:30 on 11 March, the date of the claim, although 23 hours have passed.
    EXPECT_FALSE(Available());
    EXPECT_FALSE(Claim().has_value());
    EXPECT_EQ(Coins(), Decimal(10));
    EXPECT_EQ(record->DLCD, 2);
    // The count is still 1, so the refused claim did not announce itself either.
    EXPECT_EQ(log.Count(CoreEvents::Rewards::DailyLogin::Trigger_DailyRewardClaimed), 1);

    // Past local midnight day 2 pays.
    clock->Advance(TimeSpan::FromHours(1));
    // Now 00:30 on 12 March: exactly 24 hours after the claim, and the date has changed. Day 2
    // adds 20 to the 10 coins.
    EXPECT_TRUE(Available());
    EXPECT_EQ(Claim()->front().Day, 2);
    EXPECT_EQ(Coins(), Decimal(30));
}

// The stored day is raised to the server's start day when it lies below it. A stored 8 stays 8 on
// the date of the last claim and goes back to the start day on a later one. The cases share one
// manager, so each sets the start day, the stored day and the claim date itself.
TEST_F(DailyLoginManagerTest, StreakRules) {
    struct Case {
        const char* name;
        int startDay;
        int dlcd;
        bool claimedToday;
        int streak;
        // Asking for the streak writes the corrected day back: with start day 3, a stored 1
        // answers 3 and leaves 3 in the record.
        int dlcdAfter;
    };
    const std::vector<Case> cases{
        {"skipped days continue with the next day", 1, 4, false, 4, 4},
        {"after day 7, the same date still answers 8", 1, 8, true, 8, 8},
        {"after day 7, a new date starts over", 1, 8, false, 1, 1},
        {"start day 3 lifts day 1", 3, 1, false, 3, 3},
        {"start day 3 is where the calendar starts over", 3, 8, false, 3, 3},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings->DailyLoginStartDay = c.startDay;
        record->DLCD = c.dlcd;
        // The claim date is kept in local time, so "today" has to be converted. The other date
        // lies ten days back, which also covers a player who skipped days.
        record->DLLCD = c.claimedToday ? clock->UtcNow().ToLocalTime() : DateTime(2026, 3, 1);
        EXPECT_EQ(Streak(), c.streak);
        // Checked after the streak request on purpose, since it is the request that moves the
        // stored day.
        EXPECT_EQ(record->DLCD, c.dlcdAfter);
    }
}

TEST_F(DailyLoginManagerTest, TwoRowsOfOneDayBothPayAndACalendarWithoutTheDayPaysNothing) {
    // Day 1 now has three rows: 10 coins from the fixture, 5 major tickets and 9 experience
    // points.
    row->dailyLoginRewardSettings->push_back(Day(1, 5, UserResourceType::TicketsMajor));
    row->dailyLoginRewardSettings->push_back(Day(1, 9, UserResourceType::XPPoints));
    Start();
    const auto claimed = Claim();
    ASSERT_EQ(claimed->size(), 3u);
    // The stored day moves by the number of rows claimed, not by one: 1 + 3 = 4.
    EXPECT_EQ(record->DLCD, 4);
    EXPECT_EQ(Coins(), Decimal(10));
    EXPECT_EQ(balances.Of(CurrencyType::TicketsMajor), Decimal(5));
    // The XP row is no currency: logged, not paid, still counted.
    EXPECT_EQ(balances.changes, 2);

    // A day the calendar has no row for: an empty claim that changes nothing.
    NextLocalDay();
    const DateTime before = record->DLLCD;
    // Day 4 is the one the record points to after the three rows above, so removing it leaves the
    // next claim without a row.
    std::erase_if(*row->dailyLoginRewardSettings, [](const auto& r) { return r.Day == 4; });
    const auto none = Claim();
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    // Neither the day nor the claim date moves, so the same day can still be claimed once the
    // calendar has a row for it.
    EXPECT_EQ(record->DLCD, 4);
    EXPECT_EQ(record->DLLCD, before);
    // Availability follows the claim date and not the rows: it stays true even though the claim
    // paid nothing.
    EXPECT_TRUE(Available());
}

// A missing calendar does not stop the manager from starting. Its answers are then "not available"
// and no value at all, and the record keeps its first day.
TEST_F(DailyLoginManagerTest, WithoutTheCalendarRowNothingIsOfferedOrPaid) {
    row.reset();
    Start();
    EXPECT_FALSE(Available());
    EXPECT_FALSE(Streak().has_value());
    EXPECT_FALSE(Claim().has_value());
    EXPECT_EQ(balances.changes, 0);
    EXPECT_EQ(record->DLCD, 1);
}

// Covers three dates: the ad watched before the day is claimed, the ad watched after it, and the
// ad dismissed.
TEST_F(DailyLoginManagerTest, TheBonusAdPaysOncePerDateAndCollectsTheDayWhenWatchedFirst) {
    Start();
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday));
    Bus().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_AttemptToClaimDailyAdReward);
    ASSERT_TRUE(shown);
    // The id comes from the placement lookup that the fixture answers, so the ad shown is the one
    // configured for the daily bonus.
    EXPECT_EQ(shown->AdUnitLocalId, "daily-bonus");
    shown->OnRewardedAdReceivedReward(std::make_shared<AdUnitDTO>());
    // The reward callback pays twice over: day 1's 10 coins, and one major ticket as the ad's own
    // bonus.
    EXPECT_EQ(Coins(), Decimal(10));
    EXPECT_EQ(balances.Of(CurrencyType::TicketsMajor), Decimal(1));
    const auto args = log.Last(CoreEvents::Rewards::DailyLogin::Trigger_BonusRewardFromAd);
    ASSERT_TRUE(args);
    ASSERT_EQ(args->Length(), 3u);
    // The second of the three arguments tells whether the ad also collected the day's reward.
    bool claimedDay = false;
    (*args)[1].TryGet(claimedDay);
    EXPECT_TRUE(claimedDay);
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday));
    // Watching the ad has used up the day's claim too, so the plain reward is no longer offered on
    // this date.
    EXPECT_FALSE(Available());

    // The next date, the day's reward claimed first: the ad pays only its bonus.
    NextLocalDay();
    EXPECT_EQ(Claim()->front().Day, 2);
    shown.reset();
    Bus().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_AttemptToClaimDailyAdReward);
    shown->OnRewardedAdReceivedReward(std::make_shared<AdUnitDTO>());
    // 10 + 20 from the two days; had the ad paid day 2 again, this would be 50.
    EXPECT_EQ(Coins(), Decimal(30));
    EXPECT_EQ(balances.Of(CurrencyType::TicketsMajor), Decimal(2));
    const auto second = log.Last(CoreEvents::Rewards::DailyLogin::Trigger_BonusRewardFromAd);
    (*second)[1].TryGet(claimedDay);
    // False this time, because the claim came before the ad; the variable still held true from the
    // first date.
    EXPECT_FALSE(claimedDay);

    // A dismissed ad reports [false] and pays nothing.
    NextLocalDay();
    Bus().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_AttemptToClaimDailyAdReward);
    shown->OnRewardedAdDismissed(std::make_shared<AdUnitDTO>());
    // One argument instead of three, so a listener has to check the length before it reads the
    // other two.
    EXPECT_EQ(log.Last(CoreEvents::Rewards::DailyLogin::Trigger_BonusRewardFromAd)->Length(), 1u);
    EXPECT_EQ(balances.Of(CurrencyType::TicketsMajor), Decimal(2));
}

// Follows the loading path: a missing ad is requested when the popup asks for a refresh, and the
// popup is told once the right ad has arrived.
TEST_F(DailyLoginManagerTest, TheBonusAdIsLoadedWhenMissingAndAnnouncedWhenItLoads) {
    adLoaded = false;
    Start();
    EXPECT_FALSE(Bus().Request<bool>(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday));
    Bus().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_RefreshDailyLoginPopupAvailableAds);
    // Exactly one load: neither the start nor the availability request above has triggered one of
    // its own.
    EXPECT_EQ(log.Count(CoreEvents::Advertisements::Trigger_LoadRewardedAd), 1);
    adLoaded = true;
    auto other = std::make_shared<AdUnitDTO>();
    // Other ads load through the same trigger, so the manager has to compare ids and ignore this
    // one.
    other->Id = "other";
    Bus().Trigger(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded, other);
    EXPECT_EQ(log.Count(CoreEvents::Rewards::DailyLogin::Trigger_RefreshDailyLoginPopup), 0);
    auto bonus = std::make_shared<AdUnitDTO>();
    // The same id the placement lookup returns, which makes this the ad the popup is waiting for.
    bonus->Id = "daily-bonus";
    Bus().Trigger(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded, bonus);
    EXPECT_EQ(log.Count(CoreEvents::Rewards::DailyLogin::Trigger_RefreshDailyLoginPopup), 1);
}

// Settings are missing here while the user is present. The start has to end in a failure report
// with its code, sent once, and the manager must not count as initialized.
TEST_F(DailyLoginManagerTest, MissingUserOrSettingsFailsTheStart) {
    settings.reset();
    std::vector<int> failures;
    Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                           EventListener(this, "failed", [&failures](const ArgsPtr& args) {
                               failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                           }));
    // Built by hand because Start asserts that the manager is initialized, which is what must not
    // happen here. The listener is added before this, so a failure reported during
    // StartInitializing is caught as well.
    manager = std::make_shared<DailyLoginManager>();
    manager->StartInitializing();
    RunFrames(2);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(failures, (std::vector<int>{551005}));
}

} // namespace
