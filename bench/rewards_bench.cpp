// The seeded deals: a game of four cards with every ball called (aim: under 50 us), and one seeded wheel
// roll (aim: under 1 us).
#include "Core/Managers/Rewards/RewardsService/PrecomputedGiftTimedRewardService.h"
#include "TGDataAccess/Bingo/GameRandomGenerator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The seed moves on by one each iteration, so the time is an average over many different deals
// rather than one deal repeated.
void BM_DealFourCardsAndCallEveryBall(benchmark::State& state) {
    int seed = 1;
    for (auto _ : state) {
        TGDataAccess::GameRandomGenerator generator(4, seed++, 75, 0, 5, 5);
        benchmark::DoNotOptimize(generator.GetCardNumbers());
        int ball = 0;
        // A result of -1 ends the draw. The generator is built anew in each iteration, so every
        // game starts with its balls undrawn.
        while ((ball = generator.GetSpitBall()) != -1) {
            benchmark::DoNotOptimize(ball);
        }
    }
}
BENCHMARK(BM_DealFourCardsAndCallEveryBall);

void BM_SeededWheelRoll(benchmark::State& state) {
    std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>> wheel;
    for (int i = 0; i < 8; ++i) {
        // The pairs run from (0, 8) to (175, 1): the amount climbs by 25 while the int falls by
        // one, and the ints add up to 36.
        wheel.push_back({Platform::Decimal(i * 25), 8 - i});
    }
    int seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            VIDazedize::Managers::Rewards::PrecomputedGiftTimedRewardService::GetWeightedRandomIndex(wheel,
                                                                                                     seed++));
    }
}
BENCHMARK(BM_SeededWheelRoll);

} // namespace

BENCHMARK_MAIN();
