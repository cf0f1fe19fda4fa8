/*
 * Checks the bingo library from the bottom up: seeded number sequences, the deals drawn from them,
 * cards and their line wins, picks of unmarked cells, shuffles and JSON pairs. Cells are numbered
 * column by column, so a cell is column * 5 + row and the centre is 12. DealGame turns a seed into
 * a whole game that can be compared, NumberedCard gives the card tests known numbers, and
 * ScriptedBytes stands in for random bytes. Where a shuffle's outcome is truly random, only the
 * loss or doubling of entries is checked.
 */
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "TGDataAccess/Bingo/GameRandomGenerator.h"
#include "TGDataAccess/Bingo/Models/BingoBall.h"
#include "TGDataAccess/Bingo/Models/BingoCard.h"
#include "TGDataAccess/Bingo/Models/BingoNumbersRanges.h"
#include "TGDataAccess/Bingo/Models/SeedPayload.h"
#include "TGDataAccess/Bingo/MyExtensions.h"
#include "TGDataAccess/Bingo/SubtractiveRandom.h"
#include "TGDataAccess/Bingo/TupleConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

using TGDataAccess::GameRandomGenerator;
using TGDataAccess::Bingo::MyExtensions;
using TGDataAccess::Bingo::RandomNumberGenerator;
using TGDataAccess::Bingo::SubtractiveRandom;
using TGDataAccess::Models::BingoBall;
using TGDataAccess::Models::BingoCard;
using TGDataAccess::Models::BingoLetter;
using TGDataAccess::Models::GameElement;
using TGDataAccess::Models::LineType;
using TGDataAccess::Models::SeedPayload;

// Bytes handed out in order.
class ScriptedBytes final : public RandomNumberGenerator {
public:
    explicit ScriptedBytes(std::vector<std::uint8_t> bytes) : _bytes(bytes.begin(), bytes.end()) {}
    void GetBytes(std::uint8_t* data, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) {
            // at() throws std::out_of_range once the script is used up, so code that draws more
            // bytes than planned fails its test; Left() shows the opposite case, bytes that were
            // not drawn.
            data[i] = _bytes.at(0);
            _bytes.pop_front();
        }
    }
    size_t Left() const { return _bytes.size(); }

private:
    std::deque<std::uint8_t> _bytes;
};

struct Deal {
    GameRandomGenerator::CardList cards;
    std::vector<int> balls;
    std::vector<std::string> powerUps;
};

// Plays one seed to its end. Cards come first because the generator refuses to give balls before
// them; balls then follow until -1, and last come ten power-ups from weights 2, 1 and 3. The card
// lists are copied, so the deal shares nothing with the generator.
Deal DealGame(int seed) {
    GameRandomGenerator generator(4, seed, 75, 10, 5, 5);
    Deal deal;
    for (const auto& card : generator.GetCardNumbers()) {
        deal.cards.push_back(std::make_shared<std::vector<int>>(*card));
    }
    for (int ball = generator.GetSpitBall(); ball != -1; ball = generator.GetSpitBall()) {
        deal.balls.push_back(ball);
    }
    deal.powerUps = generator.GetPowerUps({{"Bomb", 2}, {"Clock", 1}, {"Daub", 3}});
    return deal;
}

// Compares the numbers, not the pointers, since two deals hold separate lists even when equal.
// Passing both end iterators makes a different card count unequal instead of reading past the
// shorter list.
bool SameCards(const Deal& a, const Deal& b) {
    return std::equal(a.cards.begin(), a.cards.end(), b.cards.begin(), b.cards.end(),
                      [](const auto& x, const auto& y) { return *x == *y; });
}

TEST(SubtractiveRandomTest, MatchesTheRuntimesSeededSequence) {
    // The managed runtime's seeded Random(1) starts 534011718, 237820880, 1002897798.
    SubtractiveRandom random(1);
    // Each call moves the same generator on, so the order of these three checks is part of what is
    // expected.
    EXPECT_EQ(random.Next(), 534011718);
    EXPECT_EQ(random.Next(), 237820880);
    EXPECT_EQ(random.Next(), 1002897798);
}

TEST(SubtractiveRandomTest, TheMostNegativeSeedActsAsTheLargestPositiveOne) {
    // INT_MIN has no positive counterpart in an int, so it cannot simply be negated the way -5
    // becomes 5; the sequence for INT_MAX is the expected answer.
    SubtractiveRandom mostNegative(INT_MIN);
    SubtractiveRandom largest(INT_MAX);
    SubtractiveRandom negated(-5);
    SubtractiveRandom positive(5);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(mostNegative.Next(), largest.Next());
        EXPECT_EQ(negated.Next(), positive.Next());
    }
}

TEST(SubtractiveRandomTest, RangesStayInsideTheirBounds) {
    SubtractiveRandom random(77);
    for (int i = 0; i < 1000; ++i) {
        const int n = random.Next(1, 76);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 75);
        EXPECT_LT(random.Next(10), 10);
        // This range is 2^32 - 1 wide, more than an int can hold, so a width computed in plain int
        // arithmetic would overflow.
        const int wide = random.Next(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
    // Equal bounds return the lower bound; reversed bounds and a negative maximum throw.
    EXPECT_EQ(random.Next(4, 4), 4);
    EXPECT_THROW(random.Next(-1), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(random.Next(5, 4), Platform::ArgumentOutOfRangeException);
}

TEST(GameRandomGeneratorTest, TheSameSeedDealsTheSameGameAndAnotherSeedAnotherGame) {
    for (int seed : {0, 1, 12345, -98765, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(seed);
        const Deal first = DealGame(seed);
        const Deal again = DealGame(seed);
        EXPECT_TRUE(SameCards(first, again));
        EXPECT_EQ(first.balls, again.balls);
        EXPECT_EQ(first.powerUps, again.powerUps);

        // A seed and its negative give the same sequence, so the second seed must not be the first
        // one's mirror. Flipping only low bits keeps the sign and changes the value: 0 becomes
        // 23130, for example.
        const Deal other = DealGame(seed ^ 0x5a5a);
        EXPECT_FALSE(SameCards(first, other));
        EXPECT_NE(first.balls, other.balls);
        EXPECT_NE(first.powerUps, other.powerUps);
    }
}

TEST(GameRandomGeneratorTest, CardsHoldFiveDistinctNumbersOfEachColumnInLetterOrder) {
    GameRandomGenerator generator(3, 424242, 90, 0, 5, 5);
    for (const auto& card : generator.GetCardNumbers()) {
        ASSERT_EQ(card->size(), 25u);
        EXPECT_EQ(std::set<int>(card->begin(), card->end()).size(), 25u);
        for (size_t i = 0; i < card->size(); ++i) {
            // Cell 7 gives 7 / 5 = 1, the second letter, I; a number dealt into the wrong column
            // fails here.
            EXPECT_EQ(TGDataAccess::Models::BingoNumbersRanges::GetBingoLetterFromNumber((*card)[i]),
                      static_cast<BingoLetter>(i / 5));
        }
    }
    // GetCardNumbers has already dealt, and a generator deals its cards only once.
    EXPECT_THROW(generator.GenerateCardNumbers(), Platform::InvalidOperationException);
}

TEST(GameRandomGeneratorTest, BallsComeOnceEachAfterTheCardsThenRunOut) {
    GameRandomGenerator generator(1, 9, 75, 0, 5, 5);
    EXPECT_THROW(generator.GetSpitBall(), Platform::InvalidOperationException);
    // This call makes the deal; without it the draws below would throw like the one above.
    const auto cards = generator.GetCards();
    std::set<int> seen;
    for (int i = 0; i < 75; ++i) {
        const int ball = generator.GetSpitBall();
        EXPECT_GE(ball, 1);
        EXPECT_LE(ball, 75);
        EXPECT_TRUE(seen.insert(ball).second);
    }
    EXPECT_EQ(generator.GetSpitBall(), -1);
    // The card shares the dealt list: its free centre shows in the deal too.
    EXPECT_EQ((*generator.Cards)[0]->at(12), -1);
    EXPECT_EQ(cards[0]->Numbers, (*generator.Cards)[0]);
}

TEST(GameRandomGeneratorTest, DealsThatCouldNeverEndAreRefusedAtOnce) {
    EXPECT_THROW(GameRandomGenerator(1, 1, 74, 0, 5, 5), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(GameRandomGenerator(1, 1, 75, 0, 6, 5), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(GameRandomGenerator(1, 1, INT_MAX, 0, 5, 5), Platform::ArgumentOutOfRangeException);
    GameRandomGenerator generator(1, 1, 75, 3, 5, 5);
    // Three power-ups are wanted, but weights of 0 and -2 put nothing in the bag, so it could
    // never supply them. The refused call must leave PowerUps unset.
    EXPECT_THROW(generator.GetPowerUps({{"a", 0}, {"b", -2}}), Platform::ArgumentException);
    EXPECT_FALSE(generator.PowerUps.has_value());
    // No power-up wanted: no weight is needed.
    GameRandomGenerator none(1, 1, 75, 0, 5, 5);
    EXPECT_TRUE(none.GetPowerUps({}).empty());
}

TEST(GameRandomGeneratorTest, ThePowerupBagTakesNamesInTextOrderWeightTimesEach) {
    EXPECT_EQ(GameRandomGenerator::PowerupBag({{"b", 1}, {"a", 2}}),
              (std::vector<std::string>{"a", "a", "b"}));
    // Text order here ignores case first and puts the lower-case letter ahead on a tie; plain byte
    // order would give Ab, B, b. A weight of 0 leaves the name out.
    EXPECT_EQ(GameRandomGenerator::PowerupBag({{"b", 1}, {"B", 1}, {"a", 0}, {"Ab", 1}}),
              (std::vector<std::string>{"Ab", "b", "B"}));

    GameRandomGenerator generator(1, 5, 75, 7, 5, 5);
    const auto powerUps = generator.GetPowerUps({{"b", 1}, {"a", 2}});
    ASSERT_EQ(powerUps.size(), 7u);
    // Each bag of three is a shuffle of a, a, b: the first six hold four a and two b.
    EXPECT_EQ(std::count(powerUps.begin(), powerUps.begin() + 6, "a"), 4);
    // The first result is kept and returned again whatever weights come later, while asking
    // outright for a second generation throws.
    EXPECT_EQ(generator.GetPowerUps({{"z", 5}}), powerUps);
    EXPECT_THROW(generator.GeneratePowerUps({{"a", 1}}), Platform::InvalidOperationException);
}

// Builds a fresh card on which cell i holds i + 1, so number 7 sits in cell 6. The exception is
// the centre, cell 12, which holds -1 instead of 13. Tests mark cells freely, as each call returns
// a separate card.
std::shared_ptr<BingoCard> NumberedCard() {
    auto numbers = std::make_shared<std::vector<int>>(25);
    std::iota(numbers->begin(), numbers->end(), 1);
    return std::make_shared<BingoCard>(5, 5, numbers, true);
}

TEST(GameRandomGeneratorTest, OptimizeSpitterMovesRunsOfBallsOffTheFirstCard) {
    GameRandomGenerator generator(1, 3, 75, 0, 5, 5);
    std::vector<int> untouched{1, 2, 3};
    EXPECT_EQ(generator.OptimizeSpitter(untouched, 1, 3), (std::vector<int>{1, 2, 3}));

    const auto& card = *generator.GetCardNumbers()[0];
    std::vector<int> off;
    // The card holds 25 numbers, so the 75 tried here are sure to include four that are not on it.
    for (int n = 1; n <= 75 && off.size() < 4; ++n) {
        if (std::find(card.begin(), card.end(), n) == card.end()) {
            off.push_back(n);
        }
    }
    const int on = card[0];
    // Runs of two are allowed: the third off-card ball and the fourth are moved until the card ball comes.
    std::vector<int> balls{off[0], off[1], off[2], off[3], on};
    // The second argument is the run length that is no longer accepted, so 3 lets two off-card
    // balls stand together. The third is how many balls from the front are considered, here all
    // five.
    generator.OptimizeSpitter(balls, 3, 5);
    EXPECT_EQ(balls, (std::vector<int>{off[0], off[1], on, off[2], off[3]}));

    // Only the window is reordered.
    std::vector<int> windowed{off[0], off[1], off[2], on};
    generator.OptimizeSpitter(windowed, 3, 2);
    EXPECT_EQ(windowed, (std::vector<int>{off[0], off[1], off[2], on}));

    // A run that no later card ball can end is refused, and the list stays as it was.
    std::vector<int> endless{on, off[0], off[1], off[2]};
    // With 2, no two off-card balls may be neighbours, yet the only card ball comes first and
    // cannot separate the three after it.
    EXPECT_THROW(generator.OptimizeSpitter(endless, 2, 4), Platform::ArgumentException);
    EXPECT_EQ(endless, (std::vector<int>{on, off[0], off[1], off[2]}));
}

TEST(BingoCardTest, TheFreeCentreStartsMarked) {
    auto card = NumberedCard();
    EXPECT_EQ(card->Numbers->at(12), -1);
    EXPECT_TRUE(card->IsMarked(12));
    EXPECT_EQ(card->markedNumbersCount(), 1);
    // MarkNumber returns the cell it marked, -1 for a number that is not on the card, and -2 for
    // one already marked. The free centre holds -1 and starts marked, hence -2 here.
    EXPECT_EQ(card->MarkNumber(-1), -2);
    EXPECT_EQ(card->MarkNumber(99), -1);
    EXPECT_EQ(card->MarkNumber(7), 6);
    EXPECT_EQ(card->MarkNumber(7), -2);
    EXPECT_FALSE(card->IsMarked(-1));
    EXPECT_FALSE(card->IsMarked(25));
    EXPECT_EQ(card->ColumnNumbers().at(BingoLetter::I), (std::vector<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(card->ColumnNumbers().at(BingoLetter::N), (std::vector<int>{11, 12, -1, 14, 15}));

    BingoCard empty;
    EXPECT_EQ(empty.Rows, 0);
    EXPECT_EQ(empty.cardIndexes().Corners, -1);
    // A card without cells has none left unmarked, so it counts as full.
    EXPECT_TRUE(empty.IsFullCardBingo());
}

// One marking scenario. `cells` are cell indexes, not numbers, and `wins` pairs each line with the
// cell that names it: the first cell for a row, column or main diagonal (column 3 gives 15), 20
// for the other diagonal and -1 for the corners.
struct LineCase {
    const char* name;
    std::vector<int> cells;
    std::vector<BingoCard::LineWin> wins;
};

TEST(BingoCardTest, EachLineOfTheFiveByFiveCardScoresOnce) {
    // The centre is already marked, so lines through it list only four cells. "Four of a row" uses
    // row 1, which misses the centre, and must not win.
    const std::vector<LineCase> cases{
        {"row 1", {1, 6, 11, 16, 21}, {{1, GameElement::BingoRow}}},
        {"column 3", {15, 16, 17, 18, 19}, {{15, GameElement::BingoColumn}}},
        {"centre row", {2, 7, 17, 22}, {{2, GameElement::BingoRow}}},
        {"main diagonal", {0, 6, 18, 24}, {{0, GameElement::BingoD1}}},
        {"other diagonal", {4, 8, 16, 20}, {{20, GameElement::BingoD2}}},
        {"corners", {0, 4, 20, 24}, {{-1, GameElement::BingoCorner}}},
        {"row 0 and column 0",
         {0, 5, 10, 15, 20, 1, 2, 3, 4},
         {{0, GameElement::BingoRow}, {0, GameElement::BingoColumn}}},
        {"corners and both diagonals",
         {0, 4, 20, 24, 6, 18, 8, 16},
         {{0, GameElement::BingoD1}, {20, GameElement::BingoD2}, {-1, GameElement::BingoCorner}}},
        {"four of a row", {1, 6, 11, 16}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = NumberedCard();
        for (int cell : c.cells) {
            card->MarkNumber((*card->Numbers)[static_cast<size_t>(cell)]);
        }
        // The order of wins matters in this comparison: rows, columns, diagonals, then corners.
        // The second call finds nothing because a line scores once, while LineWins still holds the
        // first call's result.
        EXPECT_EQ(card->MarkBingoWithScoring(), c.wins);
        EXPECT_TRUE(card->MarkBingoWithScoring().empty());
        EXPECT_EQ(card->LineWins, c.wins);
        for (const auto& win : c.wins) {
            EXPECT_TRUE(card->IsBingoMarked(win.first));
        }
    }
}

TEST(BingoCardTest, LineTestsAndMarkingWholeLines) {
    auto card = NumberedCard();
    EXPECT_FALSE(card->MarkLine(5, LineType::Vertical));
    EXPECT_FALSE(card->MarkLine(-1, LineType::Horizontal));
    EXPECT_TRUE(card->MarkLine(2, LineType::Vertical));
    EXPECT_EQ(card->IsLine(10), LineType::Vertical);
    // Column 2 is cells 10 to 14. Cell 10 also lies on row 0, but that row is not complete yet, so
    // the answer is vertical.
    EXPECT_EQ(card->IsLine(12), LineType::Vertical);
    EXPECT_FALSE(card->IsLine(0).has_value());
    EXPECT_TRUE(card->MarkLine(0, LineType::Horizontal));
    EXPECT_EQ(card->IsLine(0), LineType::Horizontal);
    // Column 2 gives five marks, the centre among them; row 0 adds only four because cell 10
    // belongs to both.
    EXPECT_EQ(card->markedNumbersCount(), 9);
    EXPECT_EQ(card->MarkBingo(), 2);
    EXPECT_FALSE(card->IsD1Line(1));
    EXPECT_FALSE(card->IsCorners(1));
    EXPECT_FALSE(card->IsFullCardBingo());
    for (int c = 0; c < 5; ++c) {
        card->MarkVerticalLine(c);
    }
    EXPECT_TRUE(card->IsFullCardBingo());
    // Thirteen lines in all, two of them won already.
    EXPECT_EQ(card->MarkBingo(), 13 - 2);
}

// Columns and cells from the public interface at the ends of the int range mark nothing and find no line,
// where the column's first cell used to overflow.
TEST(BingoCardTest, LinesAtTheEndsOfTheIntRangeMarkAndFindNothing) {
    for (int index : {INT_MAX, INT_MIN, INT_MAX - 4, -1}) {
        SCOPED_TRACE(index);
        auto card = NumberedCard();
        card->MarkVerticalLine(index);
        EXPECT_EQ(card->markedNumbersCount(), 1) << "only the free centre";
        EXPECT_FALSE(card->IsVericalLine(index));
    }
    auto card = NumberedCard();
    card->MarkVerticalLine(4);
    // MarkVerticalLine takes a column but IsVericalLine takes a cell: column 4 covers cells 20 to
    // 24. Those five and the free centre make the six marks below.
    EXPECT_TRUE(card->IsVericalLine(24));
    EXPECT_EQ(card->markedNumbersCount(), 6);
}

TEST(BingoCardTest, PickRandomBallsIsSeededAndSkipsMarkedAndIgnoredCells) {
    auto card = NumberedCard();
    card->MarkNumber(1);
    const SeedPayload payload{3, "0123456789abcdef"};
    EXPECT_FALSE(card->PickRandomBalls(0, payload).has_value());

    // The ignore list holds numbers while the result holds cells: numbers 2 and 3 rule out cells 1
    // and 2. With cells 0 and 12 marked, 21 cells are left, fewer than the 30 wanted, so all come
    // back in ascending order.
    const auto all = card->PickRandomBalls(30, payload, std::vector<int>{2, 3});
    ASSERT_TRUE(all.has_value());
    std::vector<int> expected;
    for (int i = 3; i < 25; ++i) {
        if (i != 12) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(*all, expected);

    const auto some = card->PickRandomBalls(4, payload);
    ASSERT_TRUE(some.has_value());
    EXPECT_EQ(some, card->PickRandomBalls(4, payload));
    EXPECT_EQ(std::set<int>(some->begin(), some->end()).size(), 4u);
    for (int cell : *some) {
        EXPECT_FALSE(card->IsMarked(cell));
    }
    // The same draw as a generator seeded by hand.
    SubtractiveRandom random(payload.GetSeed(4));
    std::vector<int> candidates;
    for (int i = 1; i < 25; ++i) {
        if (i != 12) {
            candidates.push_back(i);
        }
    }
    const int first = random.Next(static_cast<int>(candidates.size()));
    EXPECT_EQ(some->front(), candidates[static_cast<size_t>(first)]);
}

// The counter is index + 1 shifted left by the count, written in hexadecimal and padded with zeros
// to fill 32 digits after the identifier. The GUID's bytes are then read as four little-endian
// words: its first field keeps its value, while the final digits 00000008 become 0x08000000. A
// shift of 32 leaves the counter as it was, so index 1 gives 2 in the third case, and INT_MAX + 1
// wraps to a negative counter.
TEST(SeedPayloadTest, TheSeedIsTheXorOfTheGuidsWords) {
    struct Case {
        int index;
        const char* identifier;
        int count;
        int seed;
    };
    const std::vector<Case> cases{
        // "00000000000000000000000000000001": the last word, little-endian, is 0x01000000.
        {0, "", 0, 0x01000000},
        // The counter 1 shifted by 3 is 8, padded after the identifier.
        {0, "0000000100000002000000030000", 3, 0x00000001 ^ 0x00020000 ^ 0x03000000 ^ 0x08000000},
        {1, "ffffffff", 32, static_cast<int>(0xffffffffU ^ 0x02000000U)},
        // Not hexadecimal, too long or with a negative counter: no GUID, seed 0.
        {0, "not-a-guid-at-all", 1, 0},
        {0, "0123456789abcdef0123456789abcdef0", 1, 0},
        {INT_MAX, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ((SeedPayload{c.index, c.identifier}.GetSeed(c.count)), c.seed);
    }
}

TEST(BingoBallTest, LettersFollowTheNumberAndNumbersOutsideTheRangeAreRefused) {
    EXPECT_EQ(BingoBall(15).Letter, BingoLetter::B);
    EXPECT_EQ(BingoBall(16).Letter, BingoLetter::I);
    EXPECT_EQ(BingoBall(45).Letter, BingoLetter::N);
    EXPECT_EQ(BingoBall(60).Letter, BingoLetter::G);
    EXPECT_EQ(BingoBall(75).Letter, BingoLetter::O);
    // A letter passed in is kept even when it does not fit the number, as 3 would be a B; the
    // number itself is still checked against the range.
    EXPECT_EQ(BingoBall(BingoLetter::G, 3).Letter, BingoLetter::G);
    try {
        BingoBall ball(76);
        FAIL();
    } catch (const Platform::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Unable to create bingo ball for number 76");
    }
    EXPECT_THROW(BingoBall(BingoLetter::B, 0), Platform::ArgumentException);
}

TEST(MyExtensionsTest, NextMapsFourBytesIntoRange) {
    // 0x80000000, the one value without a positive counterpart, then -5 and 1000.
    ScriptedBytes bytes(
        {0, 0, 0, 0x80, 0xfb, 0xff, 0xff, 0xff, 0xe8, 0x03, 0, 0, 0xe8, 0x03, 0, 0, 7, 0, 0, 0});
    // Bytes are read as a little-endian int and the sign is dropped. A maximum of 0 returns that
    // magnitude without reducing it, a negative maximum gives 0, and the two-bound form adds the
    // remainder to the lower bound: 10 + 7 % 5 = 12. Each of the five calls uses four bytes, even
    // the one with -1.
    EXPECT_EQ(MyExtensions::Next(bytes, 10), 0);
    EXPECT_EQ(MyExtensions::Next(bytes, 0), 5);
    EXPECT_EQ(MyExtensions::Next(bytes, 7), 1000 % 7);
    EXPECT_EQ(MyExtensions::Next(bytes, -1), 0);
    EXPECT_EQ(MyExtensions::Next(bytes, 10, 15), 12);
    EXPECT_EQ(bytes.Left(), 0u);
}

TEST(MyExtensionsTest, TheCryptographicShuffleRedrawsBiasedBytes) {
    // n = 3: a byte of 255 is drawn again; n = 2: 254 and 255 are.
    ScriptedBytes bytes({255, 4, 254, 1});
    std::vector<int> list{10, 20, 30};
    // Both redraw limits fit n * (255 / n), which is 255 for three entries and 254 for two.
    // Keeping 255 for n = 3 would give index 0 one more chance than the others.
    MyExtensions::ShuffleRNGCryptoRandom(list, bytes);
    // 4 mod 3 = 1: swap 1 and 2; then 1 mod 2 = 1: no change.
    EXPECT_EQ(list, (std::vector<int>{10, 30, 20}));
    EXPECT_EQ(bytes.Left(), 0u);

    ScriptedBytes order({9, 3, 9, 1});
    // Each entry gets one byte as its sort key: 1 has 9, 2 has 3, 3 has 9 and 4 has 1. Sorting by
    // key gives 4, 2, 1, 3, with the tied 1 and 3 left in their original order.
    EXPECT_EQ(MyExtensions::ShuffleWithOrderRNGCryptoRandom(std::vector<int>{1, 2, 3, 4}, order),
              (std::vector<int>{4, 2, 1, 3}));

    // A list longer than one byte can index still shuffles.
    std::vector<int> big(600);
    std::iota(big.begin(), big.end(), 0);
    MyExtensions::ShuffleRNGCryptoRandom(big);
    // The values start out distinct, so 600 different ones afterwards mean that none was
    // overwritten by another.
    EXPECT_EQ(std::set<int>(big.begin(), big.end()).size(), 600u);
    auto shuffled = MyExtensions::ShuffleWithOrderRandom(big);
    EXPECT_EQ(std::set<int>(shuffled.begin(), shuffled.end()).size(), 600u);
    MyExtensions::ShuffleThreadSafeRandom(shuffled);
    EXPECT_EQ(std::set<int>(shuffled.begin(), shuffled.end()).size(), 600u);
}

TEST(TupleConvertersTest, ReadTheirFormsAndNull) {
    using Pair = TGDataAccess::Bingo::TupleConverter<int, std::string>;
    using List = TGDataAccess::Bingo::TupleListConverter<std::string, int>;
    EXPECT_FALSE(Pair::Read(Platform::JsonValue::Parse("null")).has_value());
    // Reading expects the names m_Item1 and m_Item2, but writing produces Item1 and Item2, so the
    // two directions are checked against separate texts.
    const auto pair = Pair::Read(Platform::JsonValue::Parse(R"({"m_Item1":4,"m_Item2":"x"})"));
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->first, 4);
    EXPECT_EQ(pair->second, "x");
    EXPECT_THROW(Pair::Read(Platform::JsonValue::Parse(R"({"m_Item1":4})")), Platform::JsonException);
    EXPECT_EQ(Pair::Write({1, "y"}).Dump(), R"({"Item1":1,"Item2":"y"})");

    EXPECT_FALSE(List::Read(Platform::JsonValue::Parse("null")).has_value());
    const auto list = List::Read(Platform::JsonValue::Parse(R"([["a",1],["b",2]])"));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
    // An inner array must supply both values; a short one throws, whereas a JSON null for the
    // whole list reads as no value.
    EXPECT_THROW(List::Read(Platform::JsonValue::Parse(R"([["a"]])")), Platform::JsonException);
}

} // namespace
