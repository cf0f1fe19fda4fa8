// The league's opponents list: 100 whole user records read into the data library's records, against a raw
// parse of the same text into a generic JSON tree (the floor any typed reading stands on).
#include "../tests/TGDataAccess/Support/FullUserJson.h"

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/User.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

const std::string& Opponents() {
    static const std::string text = TGDataAccessTests::OpponentsJson(100);
    return text;
}

void BM_ReadOpponentsRecords(benchmark::State& state) {
    const auto& text = Opponents();
    for (auto _ : state) {
        auto users = Platform::JsonSerializer::Deserialize<std::vector<TGDataAccess::Models::User>>(text);
        benchmark::DoNotOptimize(users.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadOpponentsRecords)->Unit(benchmark::kMicrosecond);

void BM_RawParseOpponents(benchmark::State& state) {
    const auto& text = Opponents();
    for (auto _ : state) {
        auto json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RawParseOpponents)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
