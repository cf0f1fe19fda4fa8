#pragma once

#include "TGDataAccess/Bingo/Models/BingoCard.h"
#include "TGDataAccess/Bingo/SubtractiveRandom.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace TGDataAccess {

// One game's deals from one seed: the same cards, called balls and power-ups wherever the seed is dealt.
// Cards come first (cards and balls share one generator); each deal happens once, and reading it again
// gives the first deal. One thread at a time.
class GameRandomGenerator {
public:
    using CardList = std::vector<std::shared_ptr<std::vector<int>>>;
    using PowerupWeights = std::vector<std::pair<std::string, int>>;

    // ArgumentOutOfRangeException for a deal that could never end: maxBallValue below 75 (or so large
    // that a ball past it cannot be named), cardRows above 5.
    GameRandomGenerator(int cardsCount, int gameSeed, int maxBallValue, int powerupsCount, int cardRows,
                        int cardColumns);

    int CardsCount;
    int MaxBallValue;
    int PowerupsCount;
    int CardRows;
    int CardColumns;
    // Each card's numbers, column by column; none until dealt.
    std::shared_ptr<CardList> Cards;
    std::optional<std::vector<std::string>> PowerUps;
    std::unordered_set<int> SpitBalls;

    // InvalidOperationException "Expected Cards property to be null." when dealt already.
    void GenerateCardNumbers();
    const CardList& GetCardNumbers();
    // Cards of CardRows x CardColumns with the free centre, sharing the dealt number lists.
    std::vector<std::shared_ptr<Models::BingoCard>> GetCards();

    // The next ball not called yet; -1 once MaxBallValue balls are out. InvalidOperationException "Cards
    // were not generated yet." before the cards.
    int GetSpitBall();
    // Moves runs of balls off the first card to the end, in place (see the definition). ArgumentException,
    // with the list unchanged, when a run needs a number of the first card that no later position holds.
    std::vector<int>& OptimizeSpitter(std::vector<int>& spittedBalls, int maxBallsWithoutDaub,
                                      int maxSpitterNumbersWithOptimization) const;

    // InvalidOperationException "Expected PowerUps property to be null." when dealt already;
    // ArgumentException when power-ups are wanted and no weight is positive.
    void GeneratePowerUps(const PowerupWeights& powerupWeights);
    const std::vector<std::string>& GetPowerUps(const PowerupWeights& powerupWeights);

    // The bag one round of the power-up deal shuffles: names by the default text order, each weight times.
    static std::vector<std::string> PowerupBag(const PowerupWeights& powerupWeights);

private:
    Bingo::SubtractiveRandom ballsRandom;
    Bingo::SubtractiveRandom powerupsRandom;
};

} // namespace TGDataAccess
