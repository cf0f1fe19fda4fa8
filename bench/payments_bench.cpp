// The in-app purchase manager's start with a 50-option top-up list (bonuses and store models on every
// option): reading the answer, which runs on a worker thread, and the main thread's share apart, dropping
// empty entries and sorting by the layout's index. Aim: the main thread's share under 0.2 ms.
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Options = std::vector<std::shared_ptr<VIDazedize::Payments::TopUpOption>>;

// Indexes in a scrambled order, so the sort has work to do.
std::string FiftyOptions() {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 50; ++i) {
        const int index = (i * 37) % 50;
        list.push_back(
            {{"Id", "topup-" + std::to_string(i)},
             {"TopUpType", 1},
             {"IAPType", i % 7 == 0 ? 1 : 0},
             {"TopUpProvider", 1},
             {"Amount", 4.99 + i},
             {"AmountCurrency", 1},
             {"CurrecnyISO", "USD"},
             {"Bonuses",
              {{{"BonusAmount", 1000 + i * 10}, {"BonusCurrencyType", 3}},
               {{"BonusAmount", 2}, {"BonusCurrencyType", 32}}}},
             {"IsActive", true},
             {"Platform", 1},
             {"Created", "2024-06-01T00:00:00Z"},
             {"LastUpdated", "2024-06-01T00:00:00Z"},
             {"FeatureUnlock", nlohmann::json::array()},
             {"VisualLayout",
              {{"DisplayTitle", "Pack " + std::to_string(i)},
               {"BackgroundColor", "#FFAA00"},
               {"BonusText", "+10%"},
               {"MainIconAssetName", "coins_pack"},
               {"Index", index},
               {"ParticleName", "sparkle"}}},
             {"AppleInAppPurchaseModel",
              {{"ProductId", "zib.pack." + std::to_string(i)}, {"AppleId", "1"}, {"ReferenceName", "p"}}},
             {"GoogleInAppPurchaseModel",
              {{"ProductId", "zib.pack." + std::to_string(i)}, {"GoogleId", "1"}, {"ReferenceName", "p"}}}});
    }
    return list.dump();
}

void SortOptions(Options& options) {
    std::erase(options, nullptr);
    std::stable_sort(options.begin(), options.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

void BM_ReadAndSortFiftyTopUpOptions(benchmark::State& state) {
    const std::string body = FiftyOptions();
    for (auto _ : state) {
        auto options = VIDazedize::Utils::JsonConvertCustom::DeserializeObject<Options>(body);
        SortOptions(options);
        benchmark::DoNotOptimize(options.data());
    }
}
BENCHMARK(BM_ReadAndSortFiftyTopUpOptions)->Unit(benchmark::kMicrosecond);

// What runs on the main thread once the worker has read the list.
void BM_MainThreadShareOfFiftyTopUpOptions(benchmark::State& state) {
    const auto read = VIDazedize::Utils::JsonConvertCustom::DeserializeObject<Options>(FiftyOptions());
    for (auto _ : state) {
        Options options = read;
        SortOptions(options);
        benchmark::DoNotOptimize(options.data());
    }
}
BENCHMARK(BM_MainThreadShareOfFiftyTopUpOptions)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
