// The asset availability request the images, sounds and themes ask all the time, over four registered
// catalogues of 2,000 keys each. "allocs" counts heap allocations per look-up.
#include "AllocationCounter.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Assets/AssetsManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Content/ContentCatalogue.h"
#include "Platform/Content/ContentSystem.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace {

using Platform::Content::Catalogue;
using Platform::Content::ContentSystem;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;

constexpr int Catalogues = 4;
// With four catalogues this makes 8,000 keys in all.
constexpr int KeysPerCatalogue = 2000;

// Builds the JSON text of one catalogue. Numbers are padded to four digits, so key 7 of catalogue
// 3 is catalogue3_asset_key_0007 and its last is catalogue3_asset_key_1999, the key looked up
// below; a change of format or size must be matched there.
std::string CatalogueText(int index) {
    std::string entries;
    for (int key = 0; key < KeysPerCatalogue; ++key) {
        // Doubled braces are fmt's escape for a literal brace. The comma goes before every entry
        // but the first, as JSON allows none at the end.
        entries += fmt::format(
            "{0}{{\"key\":\"catalogue{1}_asset_key_{2:04}\",\"kind\":\"sprite\",\"bundle\":\"b\"}}",
            key == 0 ? "" : ",", index, key);
    }
    return fmt::format(R"({{"id":"c{0}","bundles":[{{"name":"b","path":"b.png"}}],"entries":[{1}]}})", index,
                       entries);
}

// The library divides by the iteration count itself because of kAvgIterations, so the plain
// difference is passed.
void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(BenchSupport::allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_RequestIsAssetAvailable(benchmark::State& state, const std::string& key, bool expected) {
    ContentSystem::ResetForTests();
    EventManager::Instance().ResetForTests();
    for (int i = 0; i < Catalogues; ++i) {
        ContentSystem::Register(Catalogue::Parse(CatalogueText(i), false));
    }
    auto manager = std::make_shared<VIDazedize::Managers::Assets::AssetsManager>();
    manager->InitializeEvents();
    // Built once and reused, so making the arguments is not counted as part of a look-up.
    auto args = Platform::Args::Of(key);
    auto& bus = EventManager::Instance();
    // Checks the answer before anything is timed, and also serves as the warm-up request ahead of
    // the count.
    if (bus.Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable, args) != expected) {
        state.SkipWithError("the look-up gave the wrong answer");
        return;
    }
    long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bus.Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable, args));
    }
    ReportAllocations(state, before);
    // The manager's handlers are taken off the shared bus before the manager goes out of scope.
    manager->RemoveEventListeners();
    manager->RemoveEventRequests();
    ContentSystem::ResetForTests();
}

// Found in the last catalogue (three misses first), and found nowhere.
BENCHMARK_CAPTURE(BM_RequestIsAssetAvailable, LastCatalogue, std::string("catalogue3_asset_key_1999"), true)
    ->Name("AssetManager.Request_IsAssetAvailable/LastCatalogue");
// No catalogue holds this key, so false is the expected answer.
BENCHMARK_CAPTURE(BM_RequestIsAssetAvailable, Missing, std::string("theme_unknown_lobbyBG"), false)
    ->Name("AssetManager.Request_IsAssetAvailable/Missing");

} // namespace

BENCHMARK_MAIN();
