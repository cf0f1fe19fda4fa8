/*
 * Puts ice blockers through whole break cycles on a test board and checks what shows: the crack
 * values on the material, the background, the break effect and whether the object is active. Most
 * tests place screwed holes under one ice, show the blockers, move screws away and step time
 * forward so that the crack or the delayed deactivation can run. Others cover plate freezing,
 * colliders, shards, restored state and overlap queries with two boards. Wherever screws move, the
 * blockers have been shown first.
 */
#include "BlockerFixture.h"

#include "Platform/Loop/Time.h"
#include "Platform/Render/ParticleSystemRenderer.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/Gameplay/CustomGameUtils.h"

#include <string>

using namespace GameplayTests;

namespace {

class IceBlockerTest : public BlockerFixture {
protected:
    void TearDown() override {
        // The time scale is global and outlives a test. One test sets it to 0, so it goes back to
        // 1 here, also when an ASSERT ends that test early.
        Platform::Time::SetTimeScale(1.0f);
        BlockerFixture::TearDown();
    }

    // `count` screwed holes in a row at y = 0 under one ice, and as many free holes at y = 3.
    void MakeRow(int count) {
        for (int i = 0; i < count; ++i) {
            // Centres the row on x = 0 with a spacing of 1: three holes stand at -1, 0 and 1, two
            // at -0.5 and 0.5.
            const float x = static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f;
            screws.push_back(MakeScrewedHole({x, 0.0f}));
            // MakeScrewedHole returns the screw, so its hole is taken as the newest entry of the
            // board's list. This has to happen before MakeHole adds the next one.
            under.push_back(board->GameboardHoles.back());
            free.push_back(MakeHole({x, 3.0f}));
        }
        ice = MakeIce({0.0f, 0.0f}, {static_cast<float>(count) + 0.4f, 0.8f}, under);
    }

    // Read from the material, so the tests check the values handed to the shader.
    int Stage() const { return ice->IceMaterial()->GetInt(IceBlocker::IdProperty); }
    float Crack() const { return ice->IceMaterial()->GetFloat(IceBlocker::ThresholdProperty); }
    bool BackgroundShown() const { return ice->Background->activeSelf(); }
    bool BreakShown() const { return ice->BreakEffect()->activeSelf(); }

    // Index i is the same column in all three lists. MakeRow appends and TearDown leaves them
    // filled, so a test that sets up twice must clear them before the next MakeRow.
    std::vector<std::shared_ptr<Screw>> screws;
    std::vector<std::shared_ptr<GameboardHole>> under;
    std::vector<std::shared_ptr<GameboardHole>> free;
    std::shared_ptr<IceBlocker> ice;
};

TEST_F(IceBlockerTest, ThreeHolesCrackInFourStagesAndBreakWithTheLastScrew) {
    MakeRow(3);
    ShowBlockers();
    ASSERT_EQ(3, ice->Counter());
    EXPECT_EQ(0, Stage());
    EXPECT_FLOAT_EQ(0.0f, Crack());
    EXPECT_TRUE(BackgroundShown());
    EXPECT_FALSE(BreakShown());

    Move(screws[0], free[0]);
    // Two screws left take the stage from 0 straight to 4 - 2 = 2, and the threshold moves towards
    // 0.025 * 2 / 4 = 0.0125.
    EXPECT_EQ(2, ice->Counter());
    EXPECT_EQ(2, Stage()); // fewer than four holes still crack in quarters
    AdvanceSeconds(0.1);
    EXPECT_GT(Crack(), 0.0f);
    EXPECT_LT(Crack(), 0.0125f);
    AdvanceSeconds(0.2);
    EXPECT_FLOAT_EQ(0.0125f, Crack());

    Move(screws[1], free[1]);
    EXPECT_EQ(3, Stage());
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(0.01875f, Crack());
    EXPECT_FALSE(ice->IsCompleted());

    // The last screw breaks the ice at once, without another crack; it goes out of play 3 s later, also
    // with the game's time stopped.
    Platform::Time::SetTimeScale(0.0f);
    Move(screws[2], free[2]);
    EXPECT_TRUE(ice->IsCompleted());
    EXPECT_EQ(0, ice->Counter());
    EXPECT_EQ(3, Stage());
    EXPECT_FALSE(BackgroundShown());
    EXPECT_TRUE(BreakShown());
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(0.01875f, Crack());
    EXPECT_TRUE(ice->gameObject().activeSelf());
    // This makes 3.1 s since the break, just past the delay. The time scale is still 0, so the
    // delay has to run on unscaled time.
    AdvanceSeconds(2.8);
    EXPECT_FALSE(ice->gameObject().activeSelf());
}

TEST_F(IceBlockerTest, SixHolesCrackInSixths) {
    MakeRow(6);
    ShowBlockers();
    Move(screws[0], free[0]);
    AdvanceSeconds(0.3);
    // Five of six screws left give stage 6 - 5 = 1, one sixth of the full 0.025.
    EXPECT_EQ(1, Stage());
    EXPECT_FLOAT_EQ(0.025f / 6.0f, Crack());
}

TEST_F(IceBlockerTest, ARemovedScrewCracksTheIceToo) {
    MakeRow(3);
    ShowBlockers();
    // The screw leaves through the board, not by a move into another hole, and has to count the
    // same.
    board->RemoveScrew(screws[1]);
    EXPECT_EQ(2, ice->Counter());
    EXPECT_EQ(2, Stage());
}

TEST_F(IceBlockerTest, AScrewIntoAnEmptyTargetHoleLeavesTheCrackAsItIs) {
    auto a = MakeScrewedHole({-1.0f, 0.0f});
    MakeScrewedHole({0.0f, 0.0f});
    auto emptyUnder = MakeHole({1.0f, 0.0f});
    auto outside = MakeScrewedHole({4.0f, 0.0f});
    auto away = MakeHole({-1.0f, 3.0f});
    // The board lists holes in the order they were made: entries 0 to 2 are the two screwed holes
    // and the empty one, while the hole at x = 4 is entry 3 and no target.
    ice = MakeIce({0.0f, 0.0f}, {3.4f, 0.8f},
                  {board->GameboardHoles[0], board->GameboardHoles[1], board->GameboardHoles[2]});
    ShowBlockers();
    ASSERT_EQ(2, ice->Counter());

    Move(a, away);
    AdvanceSeconds(0.3);
    ASSERT_EQ(3, Stage());
    ASSERT_FLOAT_EQ(0.01875f, Crack());

    // The counter rises from 1 to 2. Worked out afresh the stage would drop to 4 - 2 = 2, but a
    // crack does not heal, so it stays at 3.
    Move(outside, emptyUnder);
    AdvanceSeconds(0.3);
    EXPECT_EQ(2, ice->Counter());
    EXPECT_EQ(3, Stage());
    EXPECT_FLOAT_EQ(0.01875f, Crack());
    EXPECT_FALSE(ice->IsCompleted());
}

TEST_F(IceBlockerTest, AnInactiveBlockerDoesNotBreakAndComesBackWhenRefilled) {
    MakeRow(1);
    ShowBlockers();
    ice->gameObject().SetActive(false);

    // The counter follows the screws even while the object is inactive, but reaching 0 then
    // neither completes the ice nor starts the break effect.
    Move(screws[0], free[0]);
    EXPECT_EQ(0, ice->Counter());
    EXPECT_FALSE(ice->IsCompleted());
    EXPECT_TRUE(BackgroundShown());
    EXPECT_FALSE(BreakShown());

    Move(screws[0], under[0]);
    EXPECT_EQ(1, ice->Counter());
    EXPECT_TRUE(ice->gameObject().activeSelf());
}

TEST_F(IceBlockerTest, NoFilledHoleAfterTheShowCountsAsBrokenButStaysInView) {
    auto hole = MakeHole({0.0f, 0.0f});
    ice = MakeIce({0.0f, 0.0f}, {1.0f, 1.0f}, {hole});
    ice->gameObject().SetName("Ice0");
    ShowBlockers();
    EXPECT_TRUE(ice->IsCompleted());
    EXPECT_TRUE(BackgroundShown());
    EXPECT_FALSE(BreakShown());
    // Longer than the 3 s after which ice broken by a move goes out of play, so no deactivation is
    // pending here.
    AdvanceSeconds(4.0);
    EXPECT_TRUE(ice->gameObject().activeSelf());
}

TEST_F(IceBlockerTest, ThePlatesPinnedUnderTheIceFreezeWhileItStandsWhenTheOptionIsOn) {
    for (const bool freeze : {true, false}) {
        SCOPED_TRACE(freeze ? "freeze on" : "freeze off");
        // gtest has already run SetUp, so each pass first tears down what stands and builds a new
        // board. The option is set before ShowBlockers, where the freezing takes effect.
        TearDown();
        SetUp();
        config->FreezePhysicsPiecesBehindIceBlockers = freeze;
        // Hole positions are relative to the plate, so these match the screws at x = -1 and 1. The
        // second plate has the same shape 3 units lower, outside the ice.
        auto plate = MakePlate({0.0f, 0.0f}, {{-1.0f, 0.0f}, {1.0f, 0.0f}}, 0, true, 0.0f, {2.6f, 0.6f});
        auto elsewhere = MakePlate({0.0f, -3.0f}, {{-1.0f, 0.0f}, {1.0f, 0.0f}}, 0, true, 0.0f, {2.6f, 0.6f});
        auto left = MakeScrewedHole({-1.0f, 0.0f});
        auto right = MakeScrewedHole({1.0f, 0.0f});
        MakeScrewedHole({-1.0f, -3.0f});
        MakeScrewedHole({1.0f, -3.0f});
        auto awayLeft = MakeHole({-1.0f, 3.0f});
        auto awayRight = MakeHole({1.0f, 3.0f});
        ice = MakeIce({0.0f, 0.0f}, {3.0f, 0.8f}, {board->GameboardHoles[0], board->GameboardHoles[1]});
        ShowBlockers();

        if (freeze) {
            ASSERT_EQ(std::vector<std::shared_ptr<PhysicsPiece>>{plate}, ice->FrozenPhysicsPieces);
        } else {
            EXPECT_TRUE(ice->FrozenPhysicsPieces.empty());
        }
        EXPECT_EQ(freeze, plate->IsFrozen());
        EXPECT_FALSE(elsewhere->IsFrozen());

        // The first screw leaves the plate frozen; it is released when the ice breaks.
        Move(left, awayLeft);
        EXPECT_EQ(freeze, plate->IsFrozen());
        Move(right, awayRight);
        ASSERT_TRUE(ice->IsCompleted());
        EXPECT_FALSE(plate->IsFrozen());
    }
}

TEST_F(IceBlockerTest, CollidersStayOffUntilTheBoardHasBeenShown) {
    MakeRow(1);
    ASSERT_FALSE(CollidersEnabled(*ice).empty());
    EXPECT_EQ(std::vector<bool>(CollidersEnabled(*ice).size(), false), CollidersEnabled(*ice));
    InitializeBoard();
    // Passes the transforms to physics first, so the empty result is due to the disabled colliders
    // and not to outdated positions.
    Platform::Physics2D::SyncTransforms();
    EXPECT_TRUE(CustomGameUtils::GetOverlappingPhysicsPieceBlockers(*board, {0.0f, 0.0f}, 1.0f).empty());

    ShowBoard();
    EXPECT_EQ(std::vector<bool>(CollidersEnabled(*ice).size(), true), CollidersEnabled(*ice));
    auto found = CustomGameUtils::GetOverlappingPhysicsPieceBlockers(*board, {0.0f, 0.0f}, 1.0f);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(ice.get(), found[0].get());
}

TEST_F(IceBlockerTest, TheShardsAreSizedAndTexturedFromTheIcePicture) {
    MakeRow(1);
    ShowBlockers();
    auto picture = ice->Background->GetComponent<Platform::SpriteRenderer>();
    const auto& texture = picture->spriteTexture();
    ASSERT_NE(nullptr, texture);
    // Each texture pixel counts 0.01: a picture 200 pixels wide would give a start size of 2.
    EXPECT_FLOAT_EQ(static_cast<float>(texture->width()) * 0.01f, ice->IceShardParticles()->main.startSizeX);
    EXPECT_FLOAT_EQ(static_cast<float>(texture->height()) * 0.01f, ice->IceShardParticles()->main.startSizeY);
    auto shards = ice->IceShardParticles()->GetComponent<Platform::ParticleSystemRenderer>();
    EXPECT_EQ(texture, shards->material()->GetTexture(IceBlocker::BlockTexProperty));
    // The ice's crack values live on its own material copy.
    EXPECT_EQ(picture->material(), ice->IceMaterial());
    EXPECT_EQ("Ice (Instance)", ice->IceMaterial()->name());
}

// Undo brings broken ice back whole: in view, not going out of play, its plates frozen again.
TEST_F(IceBlockerTest, RestoringUnbrokenIceBringsItBackWhole) {
    struct Case {
        const char* name;
        double afterBreak; // seconds between the break and the restore
    };
    // With a delay of 3 s, a restore after 1 s has to cancel the deactivation, and one after 3.5 s
    // has to activate the object again.
    for (const Case& c : {Case{"deactivation pending", 1.0}, Case{"deactivated", 3.5}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        screws.clear();
        under.clear();
        free.clear();
        auto plate = MakePlate({0.0f, 0.0f}, {{-0.5f, 0.0f}, {0.5f, 0.0f}}, 0, true, 0.0f, {1.6f, 0.6f});
        MakeRow(2);
        ShowBlockers();
        ASSERT_TRUE(plate->IsFrozen());
        Move(screws[0], free[0]);
        Move(screws[1], free[1]);
        ASSERT_TRUE(ice->IsCompleted());
        AdvanceSeconds(c.afterBreak);

        // What undo does: the screw goes back into its hole, then the blocker gets its recorded state.
        screws[1]->ChangeCurrentHole(under[1], {plate->PhysicsPieceHoles()[1]});
        ice->RestoreState(false);
        EXPECT_FALSE(ice->IsCompleted());
        EXPECT_EQ(1, ice->Counter());
        EXPECT_TRUE(ice->gameObject().activeSelf());
        EXPECT_TRUE(BackgroundShown());
        EXPECT_FALSE(BreakShown());
        EXPECT_EQ(3, Stage()); // one of two holes filled: three quarters cracked
        EXPECT_FLOAT_EQ(0.01875f, Crack());
        EXPECT_TRUE(plate->IsFrozen());
        // In the first case 2 s of the old delay were left, so after 4 s it would have struck.
        AdvanceSeconds(4.0);
        EXPECT_TRUE(ice->gameObject().activeSelf());

        // And it breaks again as usual.
        Move(screws[1], free[1]);
        EXPECT_TRUE(ice->IsCompleted());
        EXPECT_FALSE(BackgroundShown());
    }
}

TEST_F(IceBlockerTest, RestoringBrokenOrEmptyIceKeepsItBroken) {
    MakeRow(1);
    ShowBlockers();
    Move(screws[0], free[0]);
    ASSERT_TRUE(ice->IsCompleted());

    // No target hole filled: unbroken ice would hold its plates for good.
    ice->RestoreState(false);
    EXPECT_TRUE(ice->IsCompleted());
    ice->RestoreState(true);
    EXPECT_TRUE(ice->IsCompleted());
    AdvanceSeconds(3.5);
    EXPECT_FALSE(ice->gameObject().activeSelf());
}

TEST_F(IceBlockerTest, OverlapQueriesAnswerOnlyForTheGivenBoard) {
    auto otherObject = Platform::SceneObject::Create("Other");
    auto other = otherObject->AddComponent<Gameboard>();
    auto mine = MakePlate({0.0f, 0.0f}, {});
    // Plates and ice of both boards overlap at the origin, so position alone cannot tell them
    // apart.
    auto theirs = Platform::Templates::Instantiate(PhysicsPiece::BoxTemplateKey, &otherObject->transform())
                      ->GetComponent<PhysicsPiece>();
    theirs->Initialize(other);
    mine->AfterShowInitialize();
    theirs->AfterShowInitialize();
    auto myIce = MakeIce({0.0f, 0.0f}, {1.0f, 1.0f}, {});
    auto theirIce = MakeIce({0.0f, 0.0f}, {1.0f, 1.0f}, {}, otherObject.get(), other);
    // The qualified name runs the base class's version directly, passing over any override in
    // IceBlocker.
    myIce->FrontBlockerBase::AfterShowInitialize();
    theirIce->FrontBlockerBase::AfterShowInitialize();
    Platform::Physics2D::SyncTransforms();

    auto pieces = CustomGameUtils::GetOverlappingPhysicsPieces(*board, {0.0f, 0.0f}, 1.0f);
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ(mine, pieces[0]);
    auto blockers = CustomGameUtils::GetOverlappingPhysicsPieceBlockers(*other, {0.0f, 0.0f}, 1.0f);
    ASSERT_EQ(1u, blockers.size());
    EXPECT_EQ(theirIce.get(), blockers[0].get());
}

} // namespace
