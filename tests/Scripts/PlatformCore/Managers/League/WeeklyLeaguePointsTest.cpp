#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Scripts/PlatformCore/Managers/League/LeaguesManagerFixture.h"

namespace LeagueManagerTests {
namespace {

using Weekly = CoreEvents::WeeklyLeague;

class WeeklyLeaguePointsTest : public LeaguesManagerTest {
protected:
    void SetUp() override {
        LeaguesManagerTest::SetUp();
        record->IFWL = false;
        Answer(Weekly::Request_WeeklyLeagueMultiplierActiveAtGameStart,
               [this] { return Platform::Value(startedUnderAd); });
        Answer(CoreEvents::Advertisements::Request_IsAdEnabledForPlacement,
               [] { return Platform::Value(true); });
        Answer(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
               [] { return Platform::Value(std::string("league-ad")); });
        Answer(CoreEvents::Advertisements::Request_IsRewardedAdLoaded,
               [this] { return Platform::Value(adLoaded); });
        Listen(CoreEvents::Advertisements::Trigger_ShowRewardedAd, [this](const Platform::ArgsPtr& args) {
            shown = VIDazedize::Utils::Extensions::GetNextArgAndDispose<
                std::shared_ptr<VIDazedize::Managers::Advertisements::ShowRewardedAdDTO>>(args);
        });
        Listen(CoreEvents::UI::Trigger_ClosePopup, [this](const Platform::ArgsPtr& args) {
            closed.push_back(VIDazedize::Utils::Extensions::GetNextArgAndDispose<int>(args));
        });
    }
    int Score(int level) { return Bus().Request<int>(Weekly::Request_WeeklyScoreForLevel, level); }
    float Multiplier(int level) {
        return Bus().Request<float>(Weekly::Request_WeeklyMultiplierForLevel, level);
    }

    bool startedUnderAd = false;
    bool adLoaded = true;
    std::shared_ptr<VIDazedize::Managers::Advertisements::ShowRewardedAdDTO> shown;
    std::vector<int> closed;
};

// Level multipliers by the theme's kinds (positions 2, 4, 6, 8 and 10 are multiplied by default).
TEST_F(WeeklyLeaguePointsTest, EachLevelHasTheMultiplierOfItsKind) {
    Start();
    EXPECT_FLOAT_EQ(1.0f, Multiplier(1)) << "no league yet";
    Join();
    struct Case {
        int level;
        float multiplier;
    };
    for (const auto& c :
         std::vector<Case>{{1, 1}, {2, 2}, {6, 3}, {8, 4}, {10, 5}, {12, 2}, {0, 1}, {-4, 1}}) {
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(c.multiplier, Multiplier(c.level));
        EXPECT_EQ(static_cast<int>(20 * c.multiplier), Score(c.level));
    }
    // Past the last theme: 1, with its error line.
    EXPECT_FLOAT_EQ(1.0f, Multiplier(101));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "GetMultiplierForLevel 101"));
}

// The ad multiplier's window, a level begun under it, and a multiplier that is not whole.
TEST_F(WeeklyLeaguePointsTest, TheGlobalMultiplierFollowsTheAdWindowAndTheCreditMatchesThePanel) {
    Start();
    Join();
    struct Case {
        const char* name;
        int maetSeconds; // from now
        bool startedUnderAd;
        float adMultiplier;
        bool active;
        int score; // of plain level 1
    };
    const std::vector<Case> cases = {
        {"one second left", 1, false, 2.0f, true, 40},
        {"one second over", -1, false, 2.0f, false, 20},
        {"over, but the level began under it", -1, true, 2.0f, false, 40},
        {"a multiplier of 1.5", 60, false, 1.5f, true, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record->MAET = clock->UtcNow().AddSeconds(c.maetSeconds);
        startedUnderAd = c.startedUnderAd;
        settings->LeagueAdMultiplier = c.adMultiplier;
        EXPECT_EQ(c.active, Bus().Request<bool>(Weekly::Request_IsWeeklyAdMultiplierActive));
        EXPECT_EQ(record->MAET, Bus().Request<DateTime>(Weekly::Request_IsWeeklyAdMultiplierEndTime));
        EXPECT_EQ(c.score, Score(1));
    }
    // The points shown are the points credited, also with 1.5.
    const int before = PlayerScore();
    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, false, 1, 10.0f, std::string("x"), false,
                  true);
    ASSERT_TRUE(Pump([&] { return PlayerScore() != before; })) << Log().Dump();
    EXPECT_EQ(before + 30, PlayerScore());
}

// The level-complete panel's points and the simulation's credit are one reckoning: the level's whole points
// times the multiplier, cut once; levels past the last theme score as the themes repeat.
TEST_F(WeeklyLeaguePointsTest, ThePointsShownAreThePointsCredited) {
    Start();
    Join();
    struct Case {
        const char* name;
        int level;
        int pointsPerLevel;
        const char* themedMultiplier;
        int maetSeconds; // from now; negative: the ad multiplier is off
        float adMultiplier;
        int points;
    };
    const std::vector<Case> cases = {
        // 15 x 1.5 = 22 points, doubled by the ad: 44 (not 45).
        {"a fractional level, doubled", 2, 15, "1.5", 60, 2.0f, 44},
        {"a fractional level and multiplier", 2, 15, "1.5", 60, 1.5f, 33},
        {"a fractional level alone", 2, 15, "1.5", -60, 2.0f, 22},
        // Level 102 repeats level 2 of the first theme.
        {"past the last theme", 102, 20, "2", -60, 2.0f, 40},
        {"past the last theme, doubled", 102, 15, "1.5", 60, 2.0f, 44},
    };
    auto league = Current();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rules = std::make_shared<TGDataAccess::Models::League::ScoringRules>();
        rules->DefaultPointsPerLevel = c.pointsPerLevel;
        rules->ThemeLevelMultiplier = Platform::Decimal::Parse(c.themedMultiplier);
        league->LeagueDefinition->ScoringRules = rules;
        record->MAET = clock->UtcNow().AddSeconds(c.maetSeconds);
        settings->LeagueAdMultiplier = c.adMultiplier;
        const int shown = Score(c.level);
        EXPECT_EQ(c.points, shown);
        const int before = PlayerScore();
        Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, false, c.level, 10.0f, std::string("x"),
                      false, true);
        ASSERT_TRUE(Pump([&] { return PlayerScore() != before; })) << Log().Dump();
        EXPECT_EQ(before + shown, PlayerScore());
    }
}

TEST_F(WeeklyLeaguePointsTest, TheTrackedScoreIsTheOneBeforeTheLastPlay) {
    Start();
    Join();
    EXPECT_EQ(0, Bus().Request<int>(Weekly::Request_WeeklyPlayersTrackedScore));
    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, false, 2, 10.0f, std::string("x"), false,
                  true);
    ASSERT_TRUE(Pump([&] { return PlayerScore() == 40; }));
    EXPECT_EQ(0, Bus().Request<int>(Weekly::Request_WeeklyPlayersTrackedScore));
    EXPECT_EQ(40, Bus().Request<int>(Weekly::Request_WeeklyPlayersTrackedScore));
}

// The rewarded ad: a reward starts or extends the multiplier, the asking popup closes once, and a popup id
// of 0 is never closed.
TEST_F(WeeklyLeaguePointsTest, ARewardedAdStartsOrExtendsTheMultiplier) {
    Start();
    Bus().Trigger(Weekly::Trigger_WatchWeeklyLeagueMultiplierAd, 7);
    ASSERT_TRUE(shown);
    EXPECT_EQ("league-ad", shown->AdUnitLocalId);
    shown->OnRewardedAdReceivedReward(nullptr);
    shown->OnRewardedAdDismissed(nullptr);
    EXPECT_EQ((std::vector<int>{7}), closed);
    EXPECT_EQ(clock->UtcNow().AddMinutes(10), record->MAET);

    // Four minutes left: a second ad leaves fourteen.
    clock->Advance(Platform::TimeSpan(0, 6, 0));
    shown.reset();
    Bus().Trigger(Weekly::Trigger_WatchWeeklyLeagueMultiplierAd, 0);
    ASSERT_TRUE(shown);
    shown->OnRewardedAdReceivedReward(nullptr);
    EXPECT_EQ(clock->UtcNow().AddMinutes(14), record->MAET);
    EXPECT_EQ((std::vector<int>{7}), closed) << "id 0 is not closed";

    // No ad loaded: the popup closes at once and nothing changes.
    adLoaded = false;
    const auto end = record->MAET;
    shown.reset();
    Bus().Trigger(Weekly::Trigger_WatchWeeklyLeagueMultiplierAd, 9);
    EXPECT_FALSE(shown);
    EXPECT_EQ((std::vector<int>{7, 9}), closed);
    EXPECT_EQ(end, record->MAET);
}

} // namespace
} // namespace LeagueManagerTests
