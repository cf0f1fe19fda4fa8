// One prefs value write as the main thread sees it: the time from the call to its return. The write to the
// file happens elsewhere; the durable save is measured on its own for comparison.
#include "AllocationCounter.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Prefs.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Platform::Prefs;

// A persistent-data folder of its own for one benchmark, with the store already open.
class BenchFolder {
public:
    BenchFolder()
        : _path(std::filesystem::temp_directory_path() / ("zib-prefs-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
        Platform::Files::SetPersistentDataPath(_path.string());
        benchmark::DoNotOptimize(Prefs::HasKey("warm-up"));
    }
    ~BenchFolder() {
        Prefs::ResetForTests();
        Platform::Files::ResetForTests();
        std::filesystem::remove_all(_path);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    std::filesystem::path _path;
};

// A handful of keys, as a game's settings screen or session counters would touch them.
const std::string kKeys[] = {"SoundVolume", "MusicVolume", "SessionCount", "LastLevel",
                             "HapticsOn",   "Language",    "TutorialStep", "AdsWatched"};

template <class Write>
void RunWrites(benchmark::State& state, Write write) {
    BenchFolder folder;
    long long allocationsBefore = BenchSupport::allocations.load();
    int i = 0;
    for (auto _ : state) {
        write(kKeys[i % 8], i);
        ++i;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(BenchSupport::allocations.load() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}

void BM_PrefsSetInt(benchmark::State& state) {
    RunWrites(state, [](const std::string& key, int i) { Prefs::SetInt(key, i); });
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetString(benchmark::State& state) {
    // Two texts in turn, so every write changes the stored value.
    const std::string values[] = {"a setting's text of a few dozen characters",
                                  "another setting's text of a few dozen characters"};
    RunWrites(state, [&](const std::string& key, int i) { Prefs::SetString(key, values[(i / 8) % 2]); });
}
BENCHMARK(BM_PrefsSetString)->Unit(benchmark::kMicrosecond);

// The read the main thread pays after a write, for scale.
void BM_PrefsGetInt(benchmark::State& state) {
    BenchFolder folder;
    Prefs::SetInt("SessionCount", 812);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Prefs::GetInt("SessionCount"));
    }
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

// A write followed by the durable save the game asks for at pause and quit.
void BM_PrefsSetIntAndSave(benchmark::State& state) {
    RunWrites(state, [](const std::string& key, int i) {
        Prefs::SetInt(key, i);
        Prefs::Save();
    });
}
BENCHMARK(BM_PrefsSetIntAndSave)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
