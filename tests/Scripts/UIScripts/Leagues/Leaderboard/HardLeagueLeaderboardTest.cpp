/*
 * Checks the hard-challenge leaderboard, whose rows can start below the league's first places. A
 * test sets the padding, builds a league, passes its users or the tail of them to Initialize with
 * a matching display offset, and runs a frame before reading the rows. Two numberings run side by
 * side: a row's index counts within the list passed in, while displayed places and the arguments
 * of the climb count within the whole league. The climb and the time update return tasks, which
 * the tests run frame by frame until they complete.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/HardLeagueLeaderboard.h"

#include "../LeagueUiFixture.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlotBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using LeagueUiTests::LeagueInstanceUser;
using LeagueUiTests::LeagueUiFixture;
using VIDazedize::Events::CoreEvents;
using ZiBPlatform::UI::Leagues::HardChallengeLeaderboardSlot;
using ZiBPlatform::UI::Leagues::HardLeagueLeaderboard;

namespace {

// The hard-challenge popup's part, played by the test: padding, an offset list, a climb, a time update.
class HardLeagueLeaderboardTest : public LeagueUiFixture {
protected:
    // The slot template is registered and the canvas given its size before the board is created
    // under it.
    void SetUp() override {
        LeagueUiFixture::SetUp();
        HardChallengeLeaderboardSlot::RegisterTemplate();
        canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({1080.0f, 1920.0f});
        board = HardLeagueLeaderboard::Create(canvas, 960.0f, 1200.0f);
    }

    // Finds a row by the index it currently stands for, not by its place in the slot list. Returns
    // null if no row has that index or the row is of another slot type.
    std::shared_ptr<HardChallengeLeaderboardSlot> RowOf(int index) const {
        for (const auto& slot : board->Slots()) {
            if (slot->Index() == index) {
                return std::dynamic_pointer_cast<HardChallengeLeaderboardSlot>(slot);
            }
        }
        return nullptr;
    }

    std::shared_ptr<Platform::SceneObject> canvas;
    std::shared_ptr<HardLeagueLeaderboard> board;
};

// A last argument of -1 leaves the slot count at its current 8, while 12 replaces it. The paddings
// and the offset are taken over in both cases.
TEST_F(HardLeagueLeaderboardTest, PaddingKeepsOrTakesTheSlotCount) {
    board->SetPadding(3, 20, 20, 1, -1);
    EXPECT_EQ(board->TotalSlotsToShow, 8);
    EXPECT_FLOAT_EQ(board->TopPadding, 20.0f);
    EXPECT_FLOAT_EQ(board->BottomPadding, 20.0f);
    EXPECT_EQ(board->SlotYOffset(), 1);
    board->SetPadding(3, 20, 20, 1, 12);
    EXPECT_EQ(board->TotalSlotsToShow, 12);
}

TEST_F(HardLeagueLeaderboardTest, DisplayOffsetShiftsPlacesAndQuestions) {
    board->SetPadding(3, 20, 20, 1, -1);
    MakeLeague(17, 8, 3, 0);
    // The first three users are left out and 3 is passed as the offset, so list index 0 is the
    // league's fourth place. The copied pointers still refer to the fixture's users.
    std::vector<LeagueUiTests::UserPtr> rest(users.begin() + 3, users.end());
    for (auto& row : rest) {
        row->SS = 100;
    }
    board->Initialize(definition, rest, 3);
    RunFrames(1);
    auto first = RowOf(0);
    ASSERT_TRUE(first);
    // Index 0 plus offset 3 gives display index 3, and the text counts from one: "4".
    EXPECT_EQ(first->_positionText->text(), "4");
    EXPECT_EQ(first->DisplayIndex(), 3);
    first->UpdateScrollObject(rest[0], 0, 3, 0.0f);
    EXPECT_EQ(lastInfoPosition, 4);
    const float p = board->SlotHeight();
    // The slot offset of 1 is taken off the index first, so index 1 lies zero rows down: only the
    // top padding of 20 and half a row to its centre remain.
    EXPECT_FLOAT_EQ(board->GetYPositionForSlotIndex(1), -p * 0 - 20 - p / 2);
    ASSERT_TRUE(board->PlayerSlot());
    // The player's row keeps what it shows; the band is drawn around it.
    EXPECT_EQ(board->PlayerSlot()->UserID(), "me");
    // The player is users[8], which is index 5 in the shortened list: 5 + 3 + 1 = 9.
    EXPECT_EQ(board->PlayerSlot()->_positionText->text(), "9");
    EXPECT_EQ(board->PlayerSlot()->_nameText->text(), "Me Myself");
}

// The board keeps its 8 rows even when the league has only 5 users. Surplus rows stay in the list
// but are inactive, so code that walks Slots() meets hidden ones as well.
TEST_F(HardLeagueLeaderboardTest, FewUsersLeaveExtraRowsHidden) {
    MakeLeague(5, 2, 0, 0);
    board->Initialize(definition, users, 0);
    RunFrames(1);
    EXPECT_EQ(board->Slots().size(), 8u);
    const auto shown = std::count_if(board->Slots().begin(), board->Slots().end(),
                                     [](const auto& slot) { return slot->gameObject().activeSelf(); });
    EXPECT_EQ(shown, 5);
}

// The climb is given in league places, 18 to 12 counted from zero. With three users left out, the
// row must land on index 12 - 3 = 9 and read "13".
TEST_F(HardLeagueLeaderboardTest, ClimbInDisplayedPlaces) {
    board->SetPadding(3, 20, 20, 1, -1);
    MakeLeague(23, 18, 3, 0);
    std::vector<LeagueUiTests::UserPtr> rest(users.begin() + 3, users.end());
    board->Initialize(definition, rest, 3);
    RunFrames(1);
    auto row = board->FindSlotForPlayer(true);
    ASSERT_TRUE(row);
    // The new score goes into a copy, so the board's own entry keeps the old one until the climb.
    // One point above users[12] is just enough to take that place.
    auto climbed = std::make_shared<LeagueInstanceUser>(*users[18]);
    climbed->S = users[12]->S + 1;
    auto climb = board->StartLeaderboardAnimation(climbed, 18, 12, &canvas->transform());
    ASSERT_TRUE(RunUntil([&climb] { return climb.IsCompleted(); }, 2000));
    EXPECT_TRUE(climb.IsCompletedSuccessfully());
    EXPECT_EQ(row->Index(), 9);
    EXPECT_EQ(row->_positionText->text(), "13");
    // The climbing row must be in the list exactly once at the end, neither lost nor added twice.
    EXPECT_EQ(std::count(board->Slots().begin(), board->Slots().end(), row), 1) << "back in the rows in use";
    EXPECT_FLOAT_EQ(row->transform().localPosition().y, board->GetYPositionForSlotIndex(9));
}

// The climb ends as the weekly one does: the glow bursts over the landed row and leaves its mark under it,
// and the frame shakes and comes back to rest before the climb completes.
TEST_F(HardLeagueLeaderboardTest, ClimbEndsWithTheGlowAndTheFrameShake) {
    int haptics = 0;
    Bus().AddEventListener(
        CoreEvents::Haptic::Trigger_HapticFeedback,
        VIDazedize::Managers::EventListener(this, "haptic", [&haptics](const auto&) { ++haptics; }));
    board->SetPadding(3, 20, 20, 1, -1);
    MakeLeague(23, 18, 3, 0);
    std::vector<LeagueUiTests::UserPtr> rest(users.begin() + 3, users.end());
    board->Initialize(definition, rest, 3);
    RunFrames(1);
    EXPECT_FALSE(board->_explosionFXOver->activeSelf());
    EXPECT_FALSE(board->_explosionFXUnder->activeSelf());
    auto row = board->FindSlotForPlayer(true);
    ASSERT_TRUE(row);
    auto climbed = std::make_shared<LeagueInstanceUser>(*users[18]);
    climbed->S = users[12]->S + 1;
    // The frame's resting place is read before the climb starts, because both the size of the
    // shake and the return to rest are measured against it.
    const auto rest0 = board->_contentFrame->anchoredPosition();
    auto climb = board->StartLeaderboardAnimation(climbed, 18, 12, &canvas->transform());
    bool glowed = false;
    float shake = 0.0f;
    // Stays at -1 if the frame never moves, which keeps "no shake" apart from "shake before the
    // haptic", which would give 0.
    int hapticsAtShake = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The glow may be over before the climb completes, so having seen it once is
            // remembered.
            glowed = glowed || board->_explosionFXOver->activeSelf();
            const auto at = board->_contentFrame->anchoredPosition();
            const float moved = std::max(std::fabs(at.x - rest0.x), std::fabs(at.y - rest0.y));
            // Only a new largest movement is recorded, together with the haptics counted so far.
            // This ties the order check to the peak of the shake.
            if (moved > shake) {
                shake = moved;
                hapticsAtShake = haptics;
            }
            return climb.IsCompleted();
        },
        2000));
    EXPECT_TRUE(climb.IsCompletedSuccessfully());
    EXPECT_TRUE(glowed);
    EXPECT_GT(shake, 1.0f) << "the frame shook";
    EXPECT_EQ(hapticsAtShake, 1) << "the shake follows the haptic";
    const auto at = board->_contentFrame->anchoredPosition();
    EXPECT_NEAR(at.x, rest0.x, 1e-3f);
    EXPECT_NEAR(at.y, rest0.y, 1e-3f);
    // The burst over the row may outlast the climb, so it gets time to go out. The mark under the
    // row has to remain, at the height of index 9.
    RunUntil([this] { return !board->_explosionFXOver->activeSelf(); }, 200);
    EXPECT_FALSE(board->_explosionFXOver->activeSelf());
    ASSERT_TRUE(board->_explosionFXUnder->activeSelf());
    EXPECT_FLOAT_EQ(board->_explosionFXUnder->transform().localPosition().y,
                    board->GetYPositionForSlotIndex(9));
    EXPECT_EQ(haptics, 1);
}

// Hours appear only when there are any: 3725 s is 1 h, 2 min and 5 s, while 125 s is shown as
// minutes and seconds alone.
TEST_F(HardLeagueLeaderboardTest, TimeAnimationAndFormat) {
    EXPECT_EQ(HardChallengeLeaderboardSlot::FormatTime(3725), "01:02:05");
    EXPECT_EQ(HardChallengeLeaderboardSlot::FormatTime(125), "02:05");
    EXPECT_EQ(HardChallengeLeaderboardSlot::PulseCount(1), 2);
    EXPECT_EQ(HardChallengeLeaderboardSlot::PulseCount(100), 10);
    MakeLeague(10, 2, 0, 0);
    users[4]->SS = 100;
    board->Initialize(definition, users, 0);
    RunFrames(1);
    auto row = RowOf(4);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->_timeText->text(), "01:40");
    auto update = std::make_shared<LeagueInstanceUser>(*users[4]);
    update->SS = 160;
    update->S = 77;
    board->UpdateUserInList(update);
    // The update is a separate object, yet the new time must reach the user that was passed to
    // Initialize.
    EXPECT_EQ(users[4]->SS, 160);
    auto animation = row->AnimateTimeUpdate(update, 1.0f, true);
    // The score changes as soon as the call is made, before a frame has run. The time is checked
    // only after the animation, when 100 s (01:40) has become 160 s (02:40).
    EXPECT_EQ(row->_scoreText->text(), "77");
    ASSERT_TRUE(RunUntil([&animation] { return animation.IsCompleted(); }, 1000));
    EXPECT_EQ(row->_timeText->text(), "02:40");
    EXPECT_EQ(row->ShownSeconds(), 160);
}

} // namespace
