/*
 * Tests the level chest and the streak boosters of LevelRewardManager purely through bus messages,
 * with the fixture answering for the services it depends on. The answers are built from fixture
 * members at each request, so a test steers the manager by changing the level, record, chest
 * setting or timer between calls. Payments, saves and analytics events are collected for checking.
 * With a chest every N levels, LCNRL holds the level at which the next chest is due, and the
 * progress is N - (LCNRL - level). Start-up may correct LCNRL, so tests set it before Start.
 */
#include "Scripts/PlatformCore/Managers/GameStreakChest/LevelRewardManager.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Rewards/RewardSettings.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::LevelRewardManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Managers::Rewards::RewardSettings;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::PowerupMapping;
using ZiBPlatform::Managers::PowerupType;
using Chest = ZiBPlatformEvents::LevelRewards::LevelChest;

namespace {

// The manager over a stand-in game manager (the level), rewards manager (the chest setting), saved record
// and A/B values.
class LevelRewardManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        record = std::make_shared<PersistentUserDataDTO>();
        chest = std::make_shared<RewardSettings>();
        // This is the N of the tests below: a chest every 5 levels unless a test changes it.
        chest->RecurringUnlockAfterLevels = 5;
        chest->CurrencyType = CurrencyType::TicketsMinor;
        chest->timedRewardAmount = 3;
        const auto answer = [this](VIDazedize::Managers::EventKey key, const char* name,
                                   std::function<Platform::Value()> value) {
            Bus().SetRequestListener(key, RequestHandler(this, name, [value](const Platform::ArgsPtr& args) {
                                         if (args) {
                                             Extensions::Dispose(args);
                                         }
                                         return value();
                                     }));
        };
        answer(CoreEvents::PersistentUserData::Request_GetPUDObject, "record",
               [this] { return Platform::Value(record); });
        answer(CoreEvents::Game::Request_CurrentGameLevel, "level",
               [this] { return Platform::Value(level); });
        answer(ZiBPlatformEvents::Game::Request_GetReplayModeStateChanged, "replay",
               [this] { return Platform::Value(replay); });
        answer(CoreEvents::Rewards::LevelChest::Request_LevelChestRewards, "chest",
               [this] { return chest ? Platform::Value(chest) : Platform::Value(); });
        // Whatever key is asked for gets the same answer. An empty timer means that no A/B value
        // is found.
        answer(CoreEvents::ABTest::Request_FindABValue, "ab",
               [this] { return timer.empty() ? Platform::Value() : Platform::Value(timer); });
        Bus().AddEventListener(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                               EventListener(this, "save", [this](const Platform::ArgsPtr&) { ++saves; }));
        Bus().AddEventListener(CoreEvents::Currencies::Trigger_IncrementBalance,
                               EventListener(this, "pay", [this](const Platform::ArgsPtr& args) {
                                   // The type holds the latest payment while the amount adds up
                                   // over all of them, so a chest paid twice would show as 6 and
                                   // not 3.
                                   paidType = Extensions::GetNextArg<CurrencyType>(args);
                                   paid += Extensions::GetNextArgAndDispose<int>(args);
                               }));
        Bus().AddEventListener(
            CoreEvents::Analytics::Trigger_AnalyticEvent,
            EventListener(this, "analytics", [this](const Platform::ArgsPtr& args) {
                events.push_back(Extensions::GetNextArg<std::string>(args));
                // The names pile up, but the properties are those of the latest event alone. Check
                // them before anything else sends an event.
                properties =
                    Extensions::GetNextArgAndDispose<VIDazedize::Managers::Analytics::PropertyLogList>(args);
            }));
    }

    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    // Waits for the manager to report itself initialized, within a limit. A failed assertion here
    // returns from this helper but does not stop the calling test.
    void Start() {
        manager = std::make_shared<LevelRewardManager>();
        manager->StartInitializing();
        ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }, 5));
    }

    // Not a pure read: when the due level is a full N or more ahead, the manager first pulls it
    // back to level + N - 1 and stores that in the record.
    int Progress() { return Bus().Request<int>(Chest::Request_LevelChestStreak); }
    // Returns what was paid, or null when no chest can be claimed. A successful claim also pays
    // through the currency trigger and moves the due level on.
    std::shared_ptr<CurrencyBase> Claim() {
        return Bus().Request<std::shared_ptr<CurrencyBase>>(Chest::Request_ClaimLevelChest);
    }
    // Reports the current level as completed and raises it afterwards, so the manager still sees
    // the old level if it asks while handling the trigger.
    void Complete() {
        Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, false, level, 12.0f, std::string("id"),
                      false, true);
        ++level;
    }

    std::shared_ptr<PersistentUserDataDTO> record;
    std::shared_ptr<RewardSettings> chest;
    std::shared_ptr<LevelRewardManager> manager;
    int level = 1;
    bool replay = false;
    std::string timer;
    int saves = 0;
    int paid = 0;
    CurrencyType paidType = CurrencyType::None;
    std::vector<std::string> events;
    VIDazedize::Managers::Analytics::PropertyLogList properties;
};

TEST_F(LevelRewardManagerTest, StartUpPullsTheNextChestIntoReach) {
    struct Case {
        int saved;
        int level;
        // LCNRL right after start-up, read before Progress gets a chance to change it.
        int after;
        // Whether start-up asked for the record to be saved.
        bool saved_;
        int progress; // read after start-up
    };
    // N is 5 here, so at level 12 a due level of 40 is pulled back to 12 + 5 - 1 = 16, giving
    // progress 5 - (16 - 12) = 1. A due level of 14 is within reach and left alone, giving 5 - (14
    // - 12) = 3. The new player starts at 1 + 5 = 6, and the progress request then brings that to
    // 5.
    const Case cases[] = {
        {40, 12, 16, true, 1},  // more than N ahead is pulled back
        {17, 12, 17, false, 1}, // exactly L + N stays unsaved; the progress stores 16
        {12, 12, 16, true, 1},  // due but not claimed: the count starts again
        {-1, 1, 6, true, 1},    // a new player
        {14, 12, 14, false, 3},
    };
    for (const auto& c : cases) {
        record->LCNRL = c.saved;
        level = c.level;
        saves = 0;
        Start();
        EXPECT_EQ(c.after, record->LCNRL) << c.saved;
        EXPECT_EQ(c.saved_, saves > 0) << c.saved;
        EXPECT_EQ(c.progress, Progress()) << c.saved;
        // Each case needs a fresh manager, because the correction under test is made at start-up.
        manager->Dispose();
        manager.reset();
    }
    record->LCNRL = 17;
    level = 12;
    Start();
    Progress();
    EXPECT_EQ(16, record->LCNRL) << "the progress request stores the pulled-back level";
}

// A new player's first chest is due at level 6. After the first completion the level is 2 and the
// progress 5 - (6 - 2) = 1, and at level 6 it reaches 5. Claiming there moves the due level to 6 +
// 5 = 11.
TEST_F(LevelRewardManagerTest, AChestComesEveryNLevelsAndPaysOnce) {
    Start();
    EXPECT_EQ(5, Bus().Request<int>(Chest::Request_LevelChestStreakTarget));
    std::vector<int> progress;
    for (int i = 0; i < 5; ++i) {
        Complete();
        progress.push_back(Progress());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), progress) << "read after each of the first five levels";
    level = 6;
    auto claimed = Claim();
    ASSERT_TRUE(claimed);
    EXPECT_EQ(CurrencyType::TicketsMinor, claimed->CurrencyType);
    EXPECT_EQ(Platform::Decimal(3), claimed->Balance());
    EXPECT_EQ(3, paid);
    EXPECT_EQ(CurrencyType::TicketsMinor, paidType);
    EXPECT_EQ(11, record->LCNRL);
    ASSERT_EQ(1, std::count(events.begin(), events.end(), "AnalyticsEvent.Rewards.LevelStreakChestCollected"))
        << ::testing::PrintToString(events);
    ASSERT_EQ(2u, properties.size());
    EXPECT_EQ("CurrencyType", properties[0].PropertyName);
    EXPECT_EQ("Amount", properties[1].PropertyName);
    // The level is still 6 while the next chest is due at 11, so the claim is refused with an
    // error and the total paid stays at 3.
    EXPECT_FALSE(Claim()) << "a second claim at the same level";
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "Trying to claim chest when current level is too low"));
    EXPECT_EQ(3, paid);
    level = 7;
    EXPECT_EQ(1, Progress());
}

TEST_F(LevelRewardManagerTest, AClaimAtTheDueLevelSetsTheNextOneNLevelsOn) {
    // Due at 16 is within reach of level 12, so start-up leaves it alone and the claim at 16 sets
    // 16 + 5 = 21.
    record->LCNRL = 16;
    level = 12;
    Start();
    level = 16;
    ASSERT_TRUE(Claim());
    EXPECT_EQ(21, record->LCNRL);
    chest->IsActive = false;
    // The chest is due at this level, so the refusal can come only from the setting being
    // inactive.
    level = 21;
    EXPECT_FALSE(Claim()) << "an inactive chest pays nothing";
    EXPECT_EQ(3, paid);
}

TEST_F(LevelRewardManagerTest, WithoutAChestSettingStartUpCompletesAndNothingIsDue) {
    // With no setting the manager logs an error but still has to finish initializing, which Start
    // asserts. Progress and target then read 0.
    chest.reset();
    Start();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Level reward settings are not set"));
    EXPECT_EQ(0, Progress());
    EXPECT_EQ(0, Bus().Request<int>(Chest::Request_LevelChestStreakTarget));
    EXPECT_FALSE(Claim());
}

// A setting of a chest every 0 levels would pay each claim, every level: no target, no chest to claim.
TEST_F(LevelRewardManagerTest, AChestWithoutATargetPaysNothing) {
    for (const int every : {0, -2}) {
        SCOPED_TRACE(every);
        chest->RecurringUnlockAfterLevels = every;
        Start();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(Claim());
            Complete();
        }
        EXPECT_EQ(0, paid);
        EXPECT_TRUE(
            Log().Contains(Platform::LogType::Error, "The level chest has no target: no chest to claim"));
        manager->Dispose();
    }
}

TEST_F(LevelRewardManagerTest, AReplayModeChangeRestartsTheCount) {
    level = 30;
    replay = true;
    // Without a replay change, 31 would be left alone at level 30. The restart moves it to 30 + 5
    // - 1 = 34.
    record->LCNRL = 31;
    Start();
    EXPECT_EQ(34, record->LCNRL) << "replay on at start-up restarts the count";
    level = 40;
    // The count restarts although the message says replay is off, giving 40 + 5 - 1 = 44.
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_ReplayModeStateChanged, false);
    EXPECT_EQ(44, record->LCNRL);
    EXPECT_EQ(1, Progress());
}

TEST_F(LevelRewardManagerTest, TheStreakEarnsBoostersInOrderAndARetryResetsIt) {
    struct Case {
        int streak;
        const char* timer;
        std::vector<PowerupMapping> earned;
    };
    // A streak of n earns the first n boosters, capped at two, and a negative streak earns none.
    // "Disabled" takes the clock out of the list, so LightningZap moves up and gets the label
    // EarntStreak_1: the label follows the place in the list, not the booster.
    const Case cases[] = {
        {0, "", {}},
        {1, "", {{PowerupType::ClockPowerupPre, "EarntStreak_1"}}},
        {2,
         "",
         {{PowerupType::ClockPowerupPre, "EarntStreak_1"}, {PowerupType::LightningZap, "EarntStreak_2"}}},
        {9,
         "Enabled",
         {{PowerupType::ClockPowerupPre, "EarntStreak_1"}, {PowerupType::LightningZap, "EarntStreak_2"}}},
        {7, "Disabled", {{PowerupType::LightningZap, "EarntStreak_1"}}},
        {-3, "", {}},
    };
    Start();
    for (const auto& c : cases) {
        // Streak and timer are both read at request time, so one started manager serves all the
        // cases.
        record->LSFPU = c.streak;
        timer = c.timer;
        EXPECT_EQ(c.earned,
                  Bus().Request<ZiBPlatform::Managers::PowerupMappingList>(
                      ZiBPlatformEvents::LevelRewards::AccumulatedPowerup::Request_AccumulatedPowerups))
            << c.streak << " " << c.timer;
    }
    timer.clear();
    // The potential boosters do not depend on the streak, which is still -3 from the last case.
    EXPECT_EQ((std::vector<PowerupType>{PowerupType::ClockPowerupPre, PowerupType::LightningZap}),
              Bus().Request<std::vector<PowerupType>>(
                  ZiBPlatformEvents::LevelRewards::LevelStreakPowerups::Request_PotentialPowerups));
    record->LSFPU = 3;
    Complete();
    EXPECT_EQ(4,
              Bus().Request<int>(ZiBPlatformEvents::LevelRewards::LevelStreakPowerups::Request_LevelStreak));
    // The retry sets the stored streak back to 0, and the completion after it counts from there to
    // 1.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelRetried, true, 1, 2);
    EXPECT_EQ(0, record->LSFPU);
    Complete();
    EXPECT_EQ(1, record->LSFPU);
}

} // namespace
