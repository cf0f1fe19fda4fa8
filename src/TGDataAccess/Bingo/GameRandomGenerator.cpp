/*
 * Deals bingo cards, called balls and power-ups that follow entirely from the game seed and the
 * settings. Cards and balls draw from one generator in sequence, so the cards must be dealt before
 * the first ball, and any extra draw shifts everything after it. Power-ups have their own
 * generator, so asking for them earlier or later changes neither cards nor balls. Cards and
 * power-ups are dealt once and then kept.
 */
#include "TGDataAccess/Bingo/GameRandomGenerator.h"

#include "Platform/Runtime/RangeExceptions.h"
#include "TGDataAccess/Bingo/Models/BingoNumbersRanges.h"
#include "TGDataAccess/Bingo/MyExtensions.h"

#include <algorithm>
#include <array>
#include <climits>

namespace TGDataAccess {

using Models::BingoNumbersRanges;

namespace {

constexpr int LettersPerCard = 5;
constexpr int MaxNumbersPerColumn = 5;

// The draws use maxBallValue + 1 as their exclusive upper bound, which would overflow for INT_MAX.
// Values above 75 are allowed: such balls can be called but never land on a card.
int CheckedMaxBallValue(int maxBallValue) {
    if (maxBallValue < BingoNumbersRanges::ToO || maxBallValue == INT_MAX) {
        throw Platform::ArgumentOutOfRangeException("maxBallValue",
                                                    "A card needs every number up to 75 to be dealable.");
    }
    return maxBallValue;
}

// Columns stop growing at five numbers, so a larger row count would keep GenerateCardNumbers
// drawing forever. Zero or less passes and gives cards without numbers.
int CheckedCardRows(int cardRows) {
    if (cardRows > MaxNumbersPerColumn) {
        throw Platform::ArgumentOutOfRangeException("cardRows", "A column holds at most five numbers.");
    }
    return cardRows;
}

// The seed of the balls generator and of the power-ups generator, from the game seed.
std::pair<int, int> DealingSeeds(int gameSeed) {
    Bingo::SubtractiveRandom seeds(gameSeed);
    // The loop runs skip + 1 times, so a skip of 2 makes the third following draw the balls seed
    // and the fourth the power-ups seed.
    const int skip = seeds.Next(1000);
    int ballsSeed = 0;
    for (int i = 0; i <= skip; ++i) {
        ballsSeed = seeds.Next();
    }
    return {ballsSeed, seeds.Next()};
}

} // namespace

// DealingSeeds runs twice, but it starts from the game seed each time, so both generators get
// their halves of the same pair.
GameRandomGenerator::GameRandomGenerator(int cardsCount, int gameSeed, int maxBallValue, int powerupsCount,
                                         int cardRows, int cardColumns)
    : CardsCount(cardsCount), MaxBallValue(CheckedMaxBallValue(maxBallValue)), PowerupsCount(powerupsCount),
      CardRows(CheckedCardRows(cardRows)), CardColumns(cardColumns),
      ballsRandom(DealingSeeds(gameSeed).first), powerupsRandom(DealingSeeds(gameSeed).second) {}

void GameRandomGenerator::GenerateCardNumbers() {
    // A second deal would move ballsRandom on and change every ball that follows, so it is
    // refused.
    if (Cards) {
        throw Platform::InvalidOperationException("Expected Cards property to be null.");
    }
    auto cards = std::make_shared<CardList>();
    for (int card = 0; card < CardsCount; ++card) {
        std::unordered_set<int> drawn;
        std::array<std::vector<int>, LettersPerCard> columns;
        const auto wanting = [&columns, this] {
            return std::any_of(columns.begin(), columns.end(), [this](const std::vector<int>& column) {
                return static_cast<int>(column.size()) < CardRows;
            });
        };
        // Draws until every column has at least CardRows numbers. Repeated and unused draws also
        // advance ballsRandom, so changing how numbers are rejected changes all later cards and
        // balls for the same seed.
        while (wanting()) {
            int n = ballsRandom.Next(1, MaxBallValue + 1);
            while (drawn.contains(n)) {
                n = ballsRandom.Next(1, MaxBallValue + 1);
            }
            // Remembered even when the number is above 75 or its column is full, so it is not
            // considered again for this card.
            drawn.insert(n);
            if (n >= BingoNumbersRanges::FromB && n <= BingoNumbersRanges::ToO) {
                auto& column = columns[static_cast<size_t>(BingoNumbersRanges::GetBingoLetterFromNumber(n))];
                // The limit is five, not CardRows: with 3 rows a column can collect a fourth or
                // fifth number while another is still short.
                if (column.size() < MaxNumbersPerColumn) {
                    column.push_back(n);
                }
            }
        }
        auto numbers = std::make_shared<std::vector<int>>();
        // Flattens the card column by column, each in draw order. With 5 rows there are 25
        // numbers, and index 5 is the first of the second column.
        for (const auto& column : columns) {
            numbers->insert(numbers->end(), column.begin(), column.end());
        }
        cards->push_back(std::move(numbers));
    }
    Cards = std::move(cards);
}

const GameRandomGenerator::CardList& GameRandomGenerator::GetCardNumbers() {
    if (!Cards) {
        GenerateCardNumbers();
    }
    return *Cards;
}

// Each call makes new BingoCard objects from the same dealt numbers.
std::vector<std::shared_ptr<Models::BingoCard>> GameRandomGenerator::GetCards() {
    std::vector<std::shared_ptr<Models::BingoCard>> cards;
    for (const auto& numbers : GetCardNumbers()) {
        cards.push_back(std::make_shared<Models::BingoCard>(CardRows, CardColumns, numbers, true));
    }
    return cards;
}

int GameRandomGenerator::GetSpitBall() {
    if (!Cards) {
        throw Platform::InvalidOperationException("Cards were not generated yet.");
    }
    // Once every value is out the loop below could never find a new one. With a maximum of 75,
    // calls 1 to 75 return each ball once and the next returns -1.
    if (static_cast<long long>(SpitBalls.size()) >= MaxBallValue) {
        return -1;
    }
    int ball = ballsRandom.Next(1, MaxBallValue + 1);
    while (SpitBalls.contains(ball)) {
        ball = ballsRandom.Next(1, MaxBallValue + 1);
    }
    SpitBalls.insert(ball);
    return ball;
}

// Reorders the balls so that, within the first maxSpitterNumbersWithOptimization places, fewer
// than maxBallsWithoutDaub in a row miss the first card. Balls that would complete such a run go
// to the back. Other cards are not considered, and without cards the list comes back unchanged.
std::vector<int>& GameRandomGenerator::OptimizeSpitter(std::vector<int>& spittedBalls,
                                                       int maxBallsWithoutDaub,
                                                       int maxSpitterNumbersWithOptimization) const {
    if (!Cards || Cards->empty() || !Cards->front()) {
        return spittedBalls;
    }
    const std::vector<int>& card = *Cards->front();
    const auto onCard = [&card](int ball) { return std::find(card.begin(), card.end(), ball) != card.end(); };
    // Worked on a copy, so a run that cannot end leaves the caller's list as it was.
    std::vector<int> balls = spittedBalls;
    // A negative limit counts as 0, which moves nothing; a limit beyond the list is cut to its
    // size.
    const size_t window =
        std::min(static_cast<size_t>(std::max(maxSpitterNumbersWithOptimization, 0)), balls.size());
    int run = 0;
    size_t position = 0;
    while (position < window) {
        if (onCard(balls[position])) {
            run = 0;
            ++position;
            continue;
        }
        // The run is not reset by a move, so misses keep going to the back until a card number
        // arrives. With a limit of 3 and only 7 on the card, 1 2 3 4 7 becomes 1 2 4 7 3, then 1 2
        // 7 3 4.
        ++run;
        if (run < maxBallsWithoutDaub) {
            ++position;
            continue;
        }
        // Guarantees an end: while a card number lies ahead, each move brings it one place closer.
        // With none left, the misses would rotate forever.
        if (std::none_of(balls.begin() + static_cast<std::ptrdiff_t>(position), balls.end(), onCard)) {
            throw Platform::ArgumentException(
                "No number of the first card follows a run of balls that must be moved.");
        }
        const int ball = balls[position];
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(position));
        balls.push_back(ball);
    }
    spittedBalls = std::move(balls);
    return spittedBalls;
}

// Lists each name as often as its weight, so weights of 2 for A and 1 for B give A A B; zero or
// less leaves a name out. Sorting by name first makes the deal independent of the order in which
// distinct names were passed.
std::vector<std::string> GameRandomGenerator::PowerupBag(const PowerupWeights& powerupWeights) {
    PowerupWeights sorted = powerupWeights;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return Bingo::MyExtensions::CompareText(a.first, b.first) < 0;
    });
    std::vector<std::string> bag;
    for (const auto& [name, weight] : sorted) {
        for (int i = 0; i < weight; ++i) {
            bag.push_back(name);
        }
    }
    return bag;
}

void GameRandomGenerator::GeneratePowerUps(const PowerupWeights& powerupWeights) {
    if (PowerUps) {
        throw Platform::InvalidOperationException("Expected PowerUps property to be null.");
    }
    std::vector<std::string> deal;
    if (PowerupsCount > 0) {
        const std::vector<std::string> bag = PowerupBag(powerupWeights);
        if (bag.empty()) {
            throw Platform::ArgumentException("Power-ups are wanted but no power-up weight is positive.");
        }
        // Adds whole shuffled bags, so each full round keeps the exact weights, then cuts the
        // surplus. A bag of 3 and a count of 7 take three rounds, 9 entries, of which the last 2
        // are dropped.
        while (static_cast<int>(deal.size()) < PowerupsCount) {
            std::vector<std::string> round = bag;
            // A Fisher-Yates shuffle from the back: each pass swaps the last open place with a
            // random one up to and including itself.
            for (int n = static_cast<int>(round.size()); n > 1; --n) {
                const int j = powerupsRandom.Next(n);
                std::swap(round[static_cast<size_t>(j)], round[static_cast<size_t>(n - 1)]);
            }
            deal.insert(deal.end(), round.begin(), round.end());
        }
        deal.resize(static_cast<size_t>(PowerupsCount));
    }
    PowerUps = std::move(deal);
}

// The weights count only in the call that deals; later calls return the same list whatever they
// pass.
const std::vector<std::string>& GameRandomGenerator::GetPowerUps(const PowerupWeights& powerupWeights) {
    if (!PowerUps) {
        GeneratePowerUps(powerupWeights);
    }
    return *PowerUps;
}

} // namespace TGDataAccess
