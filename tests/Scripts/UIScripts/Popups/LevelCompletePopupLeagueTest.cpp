#include "LevelCompletePopupFixture.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"

namespace LevelCompletePopupTests {

// In a league the popup's own button stays away: 2.2 s after the page shows it claims by itself, then the
// league page counts the level's points up to the multiplied ones, climbs the player's row from third to
// second and previews the next level; only then does its button, now "Next", end the level, once.
TEST_F(LevelCompletePopupTest, InALeagueThePageCountsThePointsClimbsTheRowAndItsNextEndsTheLevelOnce) {
    RunALeague(150, 20, 60, 0.0f);
    auto popup = Show();
    ASSERT_TRUE(popup);
    auto& page = *popup->_lcLeague;
    PastTheIntro();
    ASSERT_TRUE(page.LeagueEnabled());
    EXPECT_EQ(1, trackedScoreReads);
    EXPECT_FALSE(popup->_ctaButton->gameObject().activeSelf()) << "the league page's button leads on";
    EXPECT_EQ(2, page.PreviousPlayerIndex());
    EXPECT_EQ(1, page.NewPlayerIndex());
    ASSERT_TRUE(page.PlayerSlot());
    EXPECT_EQ("20", page._pointsAwarded->text());

    AdvanceSeconds(2.3);
    EXPECT_TRUE(page._lcLeagueContent->gameObject().activeSelf()) << "the page came by itself";
    EXPECT_FALSE(page._ctaButton->IsInteractable());
    page.ContinueButtonPressed();
    const auto steps = 60 * 12;
    for (int i = 0; i < steps && !page.AnimationFinished(); ++i) {
        RunFrames(1);
    }
    ASSERT_TRUE(page.AnimationFinished());
    EXPECT_EQ(0, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed)) << "an early press did nothing";
    EXPECT_FALSE(page._lcMainContent->gameObject().activeSelf());
    EXPECT_EQ("60", page._pointsAwarded->text()) << "counted up to the multiplied points";
    EXPECT_EQ("Next", page._ctaButtonText->text());
    EXPECT_TRUE(page._hardLabel->activeSelf());
    EXPECT_EQ(1, Count(CoreEvents::WeeklyLeague::Trigger_ClearGameStartedWithWeeklyLeagueMultiplier));
    const auto crumbs = Breadcrumbs();
    EXPECT_NE(crumbs.end(), std::find(crumbs.begin(), crumbs.end(), "LevelComplete: PlayLeaderboardAnim"));
    EXPECT_EQ(1, page.PlayerSlot()->Index()) << "the row climbed to its new place";

    page.ContinueButtonPressed();
    page.ContinueButtonPressed();
    AdvanceSeconds(1.5);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
}

// The same rank and no multiplier: the row's score is updated in place, and the page still ends the level.
TEST_F(LevelCompletePopupTest, InALeagueAnUnchangedRankUpdatesTheRowInPlace) {
    const auto shown = LeaguePage(220, 20, 20, 3.0f);
    ASSERT_TRUE(shown);
    auto& page = *shown;
    EXPECT_EQ(page.PreviousPlayerIndex(), page.NewPlayerIndex());
    AdvanceSeconds(2.3);
    ASSERT_TRUE(RunUntil([&] { return page.AnimationFinished(); }, 60 * 12));
    const auto crumbs = Breadcrumbs();
    EXPECT_NE(crumbs.end(), std::find(crumbs.begin(), crumbs.end(), "LevelComplete: UpdateScore"));
    EXPECT_EQ("20", page._pointsAwarded->text()) << "no multiplier: the base points stand";
    page.ContinueButtonPressed();
    AdvanceSeconds(1.5);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
}

// A climb that breaks off (its leaderboard goes mid-climb) still plays the outro and ends the level once.
TEST_F(LevelCompletePopupTest, InALeagueAFailedClimbStillEndsTheLevel) {
    const auto shown = LeaguePage(150, 20, 60, 0.0f);
    ASSERT_TRUE(shown);
    auto& page = *shown;
    ASSERT_NE(page.PreviousPlayerIndex(), page.NewPlayerIndex());
    AdvanceSeconds(2.3);
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto crumbs = Breadcrumbs();
            return std::find(crumbs.begin(), crumbs.end(), "LevelComplete: PlayLeaderboardAnim") !=
                   crumbs.end();
        },
        60 * 12));
    ASSERT_TRUE(page._leaderboard);
    Platform::DestroyImmediate(*page._leaderboard);
    AdvanceSeconds(3.0);
    EXPECT_FALSE(page.AnimationFinished()) << "the climb did not finish";
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "ShowLeague Failed")) << Log().Dump();
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
    page.ContinueButtonPressed();
    AdvanceSeconds(1.5);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed)) << "once";
}

} // namespace LevelCompletePopupTests
