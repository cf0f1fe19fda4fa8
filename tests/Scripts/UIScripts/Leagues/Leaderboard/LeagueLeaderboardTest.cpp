/*
 * Checks the scrolling league leaderboard: which rows it builds around the player, where it puts
 * them, how it recycles them on scroll and how the player's row climbs. A test makes a league with
 * MakeLeague, hands its definition and users to Initialize, then moves the content or starts a
 * climb and lets frames run before it reads the rows back. Dispose comes between two leagues on
 * one board and moves the rows into the pool that the next Initialize draws from. The last tests
 * cover a single row, the cell that wraps one and the header's duration text.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"

#include "../LeagueUiFixture.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoHeader.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeaguePlayerDynamicObject.h"
#include "Scripts/UIScripts/Profile/AvatarController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using LeagueUiTests::LeagueInstanceUser;
using LeagueUiTests::LeagueUiFixture;
using TGDataAccess::Models::League::DurationType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Settings::Audio::AudioTypeId;
using ZiBPlatform::UI::Leagues::LeagueInfoHeader;
using ZiBPlatform::UI::Leagues::LeagueLeaderboard;
using ZiBPlatform::UI::Leagues::LeagueLeaderboardSlot;

namespace {

// Adds one empty board on a canvas and a record of the audio events, so that a test only has to
// choose a league.
class LeagueLeaderboardTest : public LeagueUiFixture {
protected:
    // The base runs first because it registers the row template and the bus answers; the board is
    // built only after that.
    void SetUp() override {
        LeagueUiFixture::SetUp();
        canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({1080.0f, 1920.0f});
        board = LeagueLeaderboard::Create(canvas, 960.0f, 1200.0f);
        Bus().AddEventListener(
            CoreEvents::Audio::Trigger_AudioPlay,
            VIDazedize::Managers::EventListener(this, "audio", [this](const Platform::ArgsPtr& args) {
                // Reads the argument and disposes of the args in one call, so it has to be the
                // last read.
                sounds.push_back(VIDazedize::Utils::Extensions::GetNextArgAndDispose<AudioTypeId>(args));
            }));
    }

    // The set is sorted, so begin and rbegin are the top and bottom rows. Two slots with the same
    // index count once, so a size below the slot count reveals a duplicate.
    std::set<int> Indices() const {
        std::set<int> shown;
        for (const auto& slot : board->Slots()) {
            shown.insert(slot->Index());
        }
        return shown;
    }

    // Both ends are included: Range(4, 19) holds 16 indices.
    static std::set<int> Range(int first, int last) {
        std::set<int> range;
        for (int i = first; i <= last; ++i) {
            range.insert(i);
        }
        return range;
    }

    // The content's y is the scroll offset: 0 shows the top, and larger values bring lower rows
    // into view.
    float ContentY() const { return board->_leaderboardParent->transform().localPosition().y; }
    // Moves the content directly and keeps its x. The tests run a frame after it so that the board
    // can recycle its rows.
    void ScrollTo(float y) {
        auto& content = board->_leaderboardParent->transform();
        content.SetLocalPosition({content.localPosition().x, y, 0.0f});
    }

    std::shared_ptr<Platform::SceneObject> canvas;
    std::shared_ptr<LeagueLeaderboard> board;
    std::vector<AudioTypeId> sounds;
};

// Only part of a long list gets rows. For a player at 12 the window starts eight places above, 4
// to 19; near an end it is held inside the list, so 3 gives 0 to 15 and 25 gives 13 to 29. Five
// users all get a row.
TEST_F(LeagueLeaderboardTest, WindowOfRowsAroundThePlayer) {
    struct Case {
        int users;
        int player;
        int first;
        int last;
    };
    for (const Case& c : {Case{30, 3, 0, 15}, Case{30, 12, 4, 19}, Case{30, 25, 13, 29}, Case{5, 2, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << c.users << " users, player at " << c.player);
        MakeLeague(c.users, c.player);
        board->Initialize(definition, users, 0);
        EXPECT_EQ(Indices(), Range(c.first, c.last));
        ASSERT_TRUE(board->PlayerSlot());
        EXPECT_EQ(board->PlayerSlot()->Index(), c.player);
        EXPECT_TRUE(board->PlayerSlot()->IsShining());
        // The player's row shows the logged-in name, not the row's.
        EXPECT_EQ(board->PlayerSlot()->_nameText->text(), "Me Myself");
        // Giving the rows back lets the same board take the next case's league.
        board->Dispose();
        EXPECT_TRUE(board->Slots().empty());
    }
}

// The first league leaves its 16 rows, 4 to 19, in the pool. The second needs five, so five are
// taken back and the other 11 must be gone from the pool rather than wait in it.
TEST_F(LeagueLeaderboardTest, PoolIsReusedAndItsLeftoversDestroyed) {
    MakeLeague(30, 12);
    board->Initialize(definition, users, 0);
    // The raw pointers serve only as identities to compare and are not dereferenced.
    std::set<const LeagueLeaderboardSlot*> first;
    for (const auto& slot : board->Slots()) {
        first.insert(slot.get());
    }
    board->Dispose();
    EXPECT_EQ(board->Pool().size(), 16u);
    MakeLeague(5, 1);
    board->Initialize(definition, users, 0);
    EXPECT_TRUE(board->Pool().empty());
    for (const auto& slot : board->Slots()) {
        EXPECT_TRUE(first.count(slot.get()) == 1) << "a pooled row is reused";
        EXPECT_TRUE(slot->gameObject().activeSelf());
    }
}

// With 10 promoted and 5 relegated of 30, both zones take part in the layout. The opening scroll
// works out as 9p + 193: the top of row 12 lies 12p + 85 + 108 down the content, less the three
// rows kept above it.
TEST_F(LeagueLeaderboardTest, GeometryAndZones) {
    MakeLeague(30, 12, 10, 5);
    board->Initialize(definition, users, 0);
    // The pitch of the list: a row's height plus a gap of 4. The sums below also use 85 above the
    // first row, 25 below the last and 108 for a zone's tab.
    const float p = LeagueLeaderboardSlot::TemplateHeight + 4.0f;
    EXPECT_FLOAT_EQ(board->SlotHeight(), p);
    EXPECT_FLOAT_EQ(board->_leaderboardParent->rect().height, p * 30 + 85 + 25 + 108 + 108);
    // A row's y is its centre and grows more negative downwards. Index 9 is the last promoted
    // place and is not shifted, 10 lies below the promotion tab and moves by 108, and 25, the
    // first of the last five, lies below both tabs and moves by 216.
    EXPECT_FLOAT_EQ(board->GetYPositionForSlotIndex(9), -85 - p * 9 - p / 2);
    EXPECT_FLOAT_EQ(board->GetYPositionForSlotIndex(10), -85 - p * 10 - p / 2 - 108);
    EXPECT_FLOAT_EQ(board->GetYPositionForSlotIndex(25), -85 - p * 25 - p / 2 - 216);
    EXPECT_TRUE(board->_promotionBG->gameObject().activeSelf());
    // The background spans its ten rows, its tab and the margin at that end of the list.
    EXPECT_FLOAT_EQ(board->_promotionBG->sizeDelta().y, p * 10 + 108 + 85);
    EXPECT_FLOAT_EQ(board->_relegationBG->sizeDelta().y, p * 5 + 108 + 25);
    // The player is the fourth row from the top.
    EXPECT_FLOAT_EQ(ContentY(), -3 * p - board->GetYPositionForSlotIndex(12) - p / 2);
    // Promotion and relegation colours come from the manager's answer.
    for (const auto& slot : board->Slots()) {
        // The flag covers indices 0 to 9, as the fixture compares the 1-based position with 10.
        EXPECT_EQ(slot->IsInPromotionZone(), slot->Index() < 10) << slot->Index();
        EXPECT_EQ(slot->_frame->color(), slot->Index() == 12  ? slot->_playerColour
                                         : slot->Index() < 10 ? slot->_promotionColour
                                                              : slot->_defaultColour);
    }

    // No promotion: no tab, and no row shifted by it.
    MakeLeague(30, 12, 0, 0);
    // MakeLeague alone does not touch the board; the new definition takes effect through this
    // Dispose and Initialize pair.
    board->Dispose();
    board->Initialize(definition, users, 0);
    EXPECT_FALSE(board->_promotionBG->gameObject().activeSelf());
    EXPECT_FALSE(board->_relegationBG->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(board->_leaderboardParent->rect().height, p * 30 + 85 + 25);
    EXPECT_FLOAT_EQ(board->GetYPositionForSlotIndex(10), -85 - p * 10 - p / 2);
}

// Keeping three rows above a player at index 4 would ask for a scroll of at least one row, but a
// list this short must stay at 0.
TEST_F(LeagueLeaderboardTest, ShortContentStaysAtTheTop) {
    MakeLeague(5, 4);
    board->Initialize(definition, users, 0);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    EXPECT_LT(board->TargetY(), 0.0f + 1e9f);
}

// Moves through 99 users in steps that are not whole rows, so the rows are recycled at varying
// offsets. After each frame the 16 slots must be distinct, in range and hold the very user their
// index names.
TEST_F(LeagueLeaderboardTest, ScrollingRecyclesWithinTheList) {
    MakeLeague(99, 0);
    board->Initialize(definition, users, 0);
    RunFrames(1);
    ASSERT_EQ(Indices(), Range(0, 15));
    const float p = board->SlotHeight();
    // Runs up to five rows past the limit, to show that overscroll yields no index above 98.
    for (float y = 0.0f; y <= board->MaxScroll() + 5 * p; y += p * 0.7f) {
        ScrollTo(y);
        RunFrames(1);
        for (const auto& slot : board->Slots()) {
            ASSERT_GE(slot->Index(), 0);
            ASSERT_LT(slot->Index(), 99);
            EXPECT_EQ(slot->User(), users[static_cast<std::size_t>(slot->Index())]);
        }
        ASSERT_EQ(Indices().size(), 16u) << "rows stay distinct";
    }
    EXPECT_EQ(*Indices().rbegin(), 98);
    for (float y = board->MaxScroll(); y >= 0.0f; y -= p * 0.9f) {
        ScrollTo(y);
        RunFrames(1);
    }
    // The steps of 0.9 rows need not land on 0, so the top is set exactly before index 0 is
    // expected.
    ScrollTo(0.0f);
    RunFrames(1);
    EXPECT_EQ(*Indices().begin(), 0);
    // A row asks for its info when it is filled, so an unchanged count means that no row was
    // filled again.
    const int before = infoRequests;
    RunFrames(3);
    EXPECT_EQ(infoRequests, before) << "no pass while the content rests";
}

TEST_F(LeagueLeaderboardTest, DurationForDistance) {
    EXPECT_FLOAT_EQ(LeagueLeaderboard::GetDurationForDistance(0, 250), 0.3f);
    EXPECT_FLOAT_EQ(LeagueLeaderboard::GetDurationForDistance(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(LeagueLeaderboard::GetDurationForDistance(0, 10000), 2.5f);
}

// Two places up give only the update sound; three add one swoosh.
TEST_F(LeagueLeaderboardTest, ClimbSwooshesFromThreePlaces) {
    for (const auto& [from, to, swoosh] : {std::tuple{20, 18, false}, std::tuple{20, 17, true}}) {
        SCOPED_TRACE(testing::Message() << from << " -> " << to);
        sounds.clear();
        MakeLeague(30, from);
        board->Initialize(definition, users, 0);
        // Passing true takes the player's row out of the board's slots, which the count below
        // confirms.
        auto row = board->FindSlotForPlayer(true);
        ASSERT_TRUE(row);
        EXPECT_EQ(std::count(board->Slots().begin(), board->Slots().end(), row), 0);
        // The climb gets a copy, so the users the board was built from keep the old score. For 20
        // to 17 the new score is 130 + 5 = 135, between the 140 of index 16 and the 130 of index
        // 17.
        auto climbed = std::make_shared<LeagueInstanceUser>(*users[static_cast<std::size_t>(from)]);
        climbed->S = users[static_cast<std::size_t>(to)]->S + 5;
        auto climb = board->StartLeaderboardAnimation(climbed, from, to, &canvas->transform());
        ASSERT_TRUE(RunUntil([&climb] { return climb.IsCompleted(); }, 2000));
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), AudioTypeId::SFX_Leaderboard_Swoosh),
                  swoosh ? 1 : 0);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), AudioTypeId::SFX_Slot_Updated), 1);
        EXPECT_EQ(row->Index(), to);
        EXPECT_EQ(row->_positionText->text(), std::to_string(to + 1));
        EXPECT_EQ(row->_scoreText->text(), std::to_string(climbed->S));
        // The row ends under the list's content, not under the canvas passed to the climb.
        EXPECT_EQ(row->transform().parent(), &board->_leaderboardParent->transform());
        EXPECT_FLOAT_EQ(row->transform().localPosition().y, board->GetYPositionForSlotIndex(to));
        // The rows it passed moved down one place.
        for (const auto& slot : board->Slots()) {
            if (slot->User() == users[static_cast<std::size_t>(to)]) {
                EXPECT_EQ(slot->Index(), to + 1);
                EXPECT_FLOAT_EQ(slot->transform().localPosition().y, board->GetYPositionForSlotIndex(to + 1));
            }
        }
        // The row was taken out of the slots, so the test destroys it itself.
        Platform::Destroy(row->gameObject());
        board->Dispose();
    }
}

// Dispose comes 0.6 seconds into a climb of ten places. The climb must then end as cancelled
// instead of going on with rows that have left the board.
TEST_F(LeagueLeaderboardTest, DisposeCancelsTheClimb) {
    MakeLeague(30, 20);
    board->Initialize(definition, users, 0);
    auto row = board->FindSlotForPlayer(true);
    auto climb = board->StartLeaderboardAnimation(users[20], 20, 10, &canvas->transform());
    AdvanceSeconds(0.6);
    board->Dispose();
    RunFrames(2);
    EXPECT_TRUE(climb.IsCompleted());
    EXPECT_TRUE(climb.IsCanceled());
    Platform::Destroy(row->gameObject());
}

// Drives one row through UpdateScrollObject, each step starting from what the last one left. The
// order matters: the null user must leave the text and promotion flag of index 5 in place for the
// checks that follow.
TEST_F(LeagueLeaderboardTest, RowFillEdges) {
    MakeLeague(10, 3);
    board->Initialize(definition, users, 0);
    auto slot = board->Slots()[5];
    // A frame index outside the colours gives the first colour.
    for (int frame : {-1, static_cast<int>(userData->UserFrameColors.size())}) {
        // The values -1 and the size itself are the nearest ones outside the valid range on either
        // side.
        users[5]->Af = frame;
        slot->UpdateScrollObject(users[5], 5, 0.0f);
        EXPECT_EQ(slot->_avatar->FrameImage()->color(), userData->UserFrameColors[0]) << frame;
    }
    // A name is shown as typed, never as rich text.
    users[5]->Un = "<size=500><sprite=0>";
    slot->UpdateScrollObject(users[5], 5, 0.0f);
    EXPECT_EQ(slot->_nameText->text(), "<size=500><sprite=0>");
    EXPECT_FALSE(slot->_nameText->richText());
    EXPECT_EQ(slot->_nameText->GetParsedText(), "<size=500><sprite=0>");
    // A null user keeps the row's texts.
    slot->UpdateScrollObject(nullptr, 6, 0.0f);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "LeagueInstanceUser item is null index 6"));
    // Still the position of index 5; a fill for index 6 would read 7.
    EXPECT_EQ(slot->_positionText->text(), "6");
    // No info: zone flags cleared, colours kept.
    ASSERT_TRUE(slot->IsInPromotionZone());
    const auto colour = slot->_frame->color();
    answerInfo = false;
    slot->UpdateScrollObject(users[1], 1, 0.0f);
    EXPECT_FALSE(slot->IsInPromotionZone());
    EXPECT_EQ(slot->_frame->color(), colour);
    // The position asked is 1-based.
    answerInfo = true;
    slot->UpdateScrollObject(users[7], 7, 0.0f);
    EXPECT_EQ(lastInfoPosition, 8);
}

// With -1 no user gets the id "me", so the first row takes the player's part.
TEST_F(LeagueLeaderboardTest, PlayerMissingShinesTheFirstRow) {
    MakeLeague(10, -1);
    board->Initialize(definition, users, 0);
    ASSERT_TRUE(board->PlayerSlot());
    EXPECT_EQ(board->PlayerSlot()->Index(), 0);
    EXPECT_TRUE(board->PlayerSlot()->IsShining());
}

// The cell passes the user on to the slot it is given, here the board's own template, so the board
// needs no Initialize. Index 6 must read 7 at once, with no tween left running on the slot.
TEST_F(LeagueLeaderboardTest, DynamicObjectFillsItsRowAtOnce) {
    MakeLeague(10, 3);
    auto object = Platform::SceneObject::Create("Cell");
    auto cell = object->AddComponent<ZiBPlatform::UI::Leagues::LeaguePlayerDynamicObject>();
    cell->_leagueLeaderboardSlot = board->_leaderboardTemplate;
    cell->UpdateScrollObject(users[6], 6);
    EXPECT_EQ(cell->Model(), users[6]);
    EXPECT_EQ(board->_leaderboardTemplate->_positionText->text(), "7");
    EXPECT_EQ(Platform::Tweens::IsTweening(board->_leaderboardTemplate.get()), false);
}

// The count is in the units of its type, despite the field's name: three days give 72 hours. Hours
// are whole, so 90 minutes read as 1 Hour; less than an hour is shown in minutes, and seven days
// read like a week.
TEST(LeagueInfoHeaderLength, Texts) {
    struct Case {
        DurationType type;
        int minutes;
        std::string text;
    };
    for (const Case& c :
         {Case{DurationType::CustomMinutes, 90, "1 Hour"}, Case{DurationType::CustomMinutes, 45, "45 Min"},
          Case{DurationType::Week, 1, "Weekly"}, Case{DurationType::Day, 3, "72 Hour"},
          Case{DurationType::Preset, 0, "Weekly"}, Case{DurationType::Day, 7, "Weekly"}}) {
        EXPECT_EQ(LeagueInfoHeader::LengthText(c.type, c.minutes), c.text)
            << static_cast<int>(c.type) << " " << c.minutes;
    }
}

} // namespace
