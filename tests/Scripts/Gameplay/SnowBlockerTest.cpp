/*
 * Checks a snow blocker that covers one plate layer and counts down to its melt. A test puts
 * plates on layers, makes the snow with a layer and a start value, and calls Initialize, which
 * derives the counter from both. It then changes the counter or scales the snow and moves the
 * clock on to look at the card, the background's fill, the particles and the active flag at chosen
 * moments. The melt runs in stages over about three seconds, so the length of each wait decides
 * which stage is seen.
 */
#include "BlockerFixture.h"

#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Color32.h"

#include <string>

using namespace GameplayTests;

namespace {

// Adds plate rows and short readers for the parts of a blocker that the tests compare.
class SnowBlockerTest : public BlockerFixture {
protected:
    // `count` plates on a layer, side by side.
    void MakePlates(int layerIndex, int count) {
        for (int i = 0; i < count; ++i) {
            // The x position grows with the number of plates already on the board, 0, 3, 6 and so
            // on, so a second call continues the row instead of stacking plates on the first.
            MakePlate({static_cast<float>(board->AllPhysicsPieces.size()) * 3.0f, 0.0f}, {}, layerIndex);
        }
    }
    static std::string Shown(const SnowBlocker& snow) { return snow.InfoCard()->CounterLabel()->text(); }
    // Reads the fill from the background's material: 1 is full snow and 0 is fully melted.
    static float Fill(const SnowBlocker& snow) {
        return snow.Background()->GetComponent<Platform::SpriteRenderer>()->material()->GetFloat(
            SnowBlocker::FillAmountShaderPropertyId);
    }
    static bool Active(const SnowBlocker& snow) { return snow.gameObject().activeSelf(); }
};

// Times after reaching 0: at 0.3 s the card is gone and the fill is partway, at 0.7 s the
// background is off and the particles are on, and at 3.1 s the whole object is inactive.
TEST_F(SnowBlockerTest, CountsDownToAMeltThatTakesItOutOfPlay) {
    MakePlates(0, 2);
    auto snow = MakeSnow(0, 2);
    snow->Initialize(board);
    ASSERT_EQ(2, snow->Counter());
    EXPECT_EQ("2x", Shown(*snow));
    EXPECT_TRUE(snow->Background()->activeSelf());
    EXPECT_FALSE(snow->Particles()->activeSelf());

    snow->DecreaseCounter();
    EXPECT_EQ(1, snow->Counter());
    EXPECT_EQ("1x", Shown(*snow));
    // Lets the counter's own animation end before the next decrease starts the melt.
    AdvanceSeconds(0.5);

    snow->DecreaseCounter();
    EXPECT_EQ("0x", Shown(*snow));
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(0.0f, snow->InfoCard()->transform().localScale().x);
    EXPECT_GT(Fill(*snow), 0.0f);
    EXPECT_LT(Fill(*snow), 1.0f);
    AdvanceSeconds(0.4);
    EXPECT_FLOAT_EQ(0.0f, Fill(*snow));
    EXPECT_FALSE(snow->Background()->activeSelf());
    EXPECT_TRUE(snow->Particles()->activeSelf());
    // The object outlives its background so that the particles have time to play.
    EXPECT_TRUE(Active(*snow));
    AdvanceSeconds(2.4);
    EXPECT_FALSE(Active(*snow));

    // At 0 nothing more happens.
    snow->DecreaseCounter();
    EXPECT_EQ(0, snow->Counter());
    EXPECT_FALSE(Active(*snow));
}

// Writing 0 again changes nothing, and a negative value is stored as 0. Going from 0 to a positive
// value is what switches the object back on.
TEST_F(SnowBlockerTest, CounterWritesMeltOnceAndReactivateOnlyAcrossZero) {
    MakePlates(0, 3);
    auto snow = MakeSnow(0, 2);
    snow->Initialize(board);

    snow->SetCounter(0);
    snow->SetCounter(0); // no second melt
    snow->SetCounter(-3);
    EXPECT_EQ(0, snow->Counter());
    AdvanceSeconds(3.5);
    ASSERT_FALSE(Active(*snow));

    snow->SetCounter(2);
    EXPECT_TRUE(Active(*snow));
    EXPECT_EQ("2x", Shown(*snow));
}

// The counter still drops to 0 on a switched-off blocker, but none of the melt's visible steps
// take place.
TEST_F(SnowBlockerTest, AnInactiveBlockerReachingZeroDoesNotMelt) {
    MakePlates(0, 1);
    auto snow = MakeSnow(0, 1);
    snow->Initialize(board);
    snow->gameObject().SetActive(false);
    snow->DecreaseCounter();
    AdvanceSeconds(1.0);
    EXPECT_EQ(0, snow->Counter());
    // This is the background's own flag, which stays true while its parent is off; a melt would
    // have cleared it.
    EXPECT_TRUE(snow->Background()->activeSelf());
    EXPECT_FLOAT_EQ(0.0f, Fill(*snow)); // never written
    EXPECT_FALSE(snow->Particles()->activeSelf());
}

// The counter becomes the smaller of start value and plates on the layer: 3 over 5 gives 3, 5 over
// 2 gives 2.
TEST_F(SnowBlockerTest, InitializeRestartsAtTheStartValueCappedByThePlatesOfItsLayer) {
    struct Case {
        int start;
        int platesOnLayer;
        int expected;
    };
    for (const Case& c : {Case{3, 5, 3}, Case{5, 2, 2}, Case{2, 2, 2}}) {
        SCOPED_TRACE(std::to_string(c.start) + " over " + std::to_string(c.platesOnLayer));
        // Each case needs an empty board. The framework has already called SetUp and will call
        // TearDown at the end, so this pair, in this order, keeps the calls balanced.
        TearDown();
        SetUp();
        MakePlates(1, c.platesOnLayer);
        MakePlates(0, 4); // another layer's plates do not count
        auto snow = MakeSnow(1, c.start);
        // A leftover value that Initialize has to overwrite.
        snow->SetCounter(7);
        snow->Initialize(board);
        EXPECT_EQ(c.expected, snow->Counter());
        EXPECT_EQ(std::to_string(c.expected) + "x", Shown(*snow));
        EXPECT_EQ(c.platesOnLayer, snow->TargetLayerPhysicsPiecesCount());
    }
}

// No plates on layer 3 caps the start value 2 at 0, and snow at 0 must not appear when the board
// is shown.
TEST_F(SnowBlockerTest, SnowOverALayerWithoutPlatesIsNotShown) {
    MakePlates(0, 2);
    auto snow = MakeSnow(3, 2);
    snow->SetZeroScale(false);
    snow->Initialize(board);
    EXPECT_EQ(0, snow->Counter());
    auto show = snow->Scale(1.0f, 0.9f, 0.0f);
    AdvanceSeconds(1.0);
    // The show still completes, so code that awaits it is not held up.
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_FALSE(Active(*snow));
}

TEST_F(SnowBlockerTest, TheIconTakesTheColourOfTheTargetLayer) {
    MakePlates(1, 1);
    auto snow = MakeSnow(1, 1);
    snow->Initialize(board);
    // Compared as 8-bit channels, which keeps float rounding out of the comparison.
    EXPECT_EQ(Platform::Color32(52, 152, 219, 255),
              Platform::Color32::FromColor(snow->InfoCard()->IconRenderer()->color()));
    EXPECT_EQ(1, snow->TargetLayerIndex());
}

// Hiding runs the card first and then the snow, done by 0.82 s. Showing runs them the other way
// round: no card at 0.3 s, card present at 0.7 s, finished at 0.9 s.
TEST_F(SnowBlockerTest, TheCardShrinksBeforeTheSnowGoesAndGrowsAfterItCame) {
    MakePlates(0, 1);
    auto snow = MakeSnow(0, 1);
    snow->Initialize(board);
    auto& card = snow->InfoCard()->transform();
    AdvanceSeconds(0.5); // the counter's punch is over

    auto hide = snow->Scale(0.0f, 0.9f, 0.0f);
    AdvanceSeconds(0.12);
    EXPECT_FALSE(snow->InfoCard()->gameObject().activeSelf());  // 0.1 s for the card
    EXPECT_NEAR(1.0f, snow->transform().localScale().x, 0.05f); // the snow has barely started
    AdvanceSeconds(0.7);
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_FALSE(Active(*snow));

    auto show = snow->Scale(1.0f, 0.9f, 0.0f);
    AdvanceSeconds(0.3);
    EXPECT_TRUE(Active(*snow));
    EXPECT_FALSE(snow->InfoCard()->gameObject().activeSelf()); // the card waits for the snow
    AdvanceSeconds(0.4);
    EXPECT_TRUE(snow->InfoCard()->gameObject().activeSelf());
    AdvanceSeconds(0.2);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(1.0f, card.localScale().x);
}

TEST_F(SnowBlockerTest, CollidersStayOffUntilTheBoardHasBeenShown) {
    MakePlates(0, 1);
    auto snow = MakeSnow(0, 1);
    snow->Initialize(board);
    // Without this check, a blocker with no colliders would pass both comparisons below, as two
    // empty vectors are equal.
    ASSERT_FALSE(CollidersEnabled(*snow).empty());
    EXPECT_EQ(std::vector<bool>(CollidersEnabled(*snow).size(), false), CollidersEnabled(*snow));
    ShowBlockers();
    EXPECT_EQ(std::vector<bool>(CollidersEnabled(*snow).size(), true), CollidersEnabled(*snow));
}

// Undo brings melted snow back whole: in view, counting, not going out of play.
TEST_F(SnowBlockerTest, RestoringACounterAfterAMeltBringsTheSnowBackWhole) {
    struct Case {
        const char* name;
        double afterMelt;
    };
    // One moment from each stage of the melt: fill still running, background gone with the object
    // still active, and object inactive.
    for (const Case& c :
         {Case{"melting", 0.3}, Case{"melted, deactivation pending", 1.0}, Case{"deactivated", 3.5}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakePlates(0, 2);
        auto snow = MakeSnow(0, 1);
        snow->Initialize(board);
        AdvanceSeconds(0.5);
        // Taken at rest, after the counter's animation, as the size the card has to return to.
        const auto cardScale = snow->InfoCard()->transform().localScale();
        snow->DecreaseCounter();
        AdvanceSeconds(c.afterMelt);

        snow->RestoreState(2);
        EXPECT_EQ(2, snow->Counter());
        EXPECT_EQ("2x", Shown(*snow));
        EXPECT_TRUE(Active(*snow));
        EXPECT_TRUE(snow->Background()->activeSelf());
        EXPECT_FLOAT_EQ(1.0f, Fill(*snow));
        EXPECT_FALSE(snow->Particles()->activeSelf());
        // Longer than a whole melt, so a deactivation left over from the interrupted one would
        // have struck by now.
        AdvanceSeconds(4.0);
        EXPECT_TRUE(Active(*snow));
        EXPECT_TRUE(snow->Background()->activeSelf());
        EXPECT_TRUE(snow->InfoCard()->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(cardScale.x, snow->InfoCard()->transform().localScale().x);

        // And it melts again as usual.
        snow->SetCounter(0);
        AdvanceSeconds(3.5);
        EXPECT_FALSE(Active(*snow));
    }
}

} // namespace
