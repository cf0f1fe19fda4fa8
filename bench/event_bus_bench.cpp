// The bus against plain calls: a trigger with three listeners and a request, each beside the same number of
// direct std::function calls doing the same work. "allocs" counts heap allocations per iteration.
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"

#include "AllocationCounter.h"
#include <benchmark/benchmark.h>
#include <functional>

using namespace Platform;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;

namespace {

constexpr EventKey kTrigger = "Gameplay.Trigger_BenchLevelCompleted";
constexpr EventKey kRequest = "Gameplay.Request_BenchCurrentLevel";

// What a typical listener does: read its arguments and release the cursor.
int g_sink = 0;
// Reads in the order the arguments were made, a bool and then an int. The second read also
// releases the cursor, which lets the next listener start again at the first argument. For (true,
// 12) the sum grows by 13.
void ReadLevel(const ArgsPtr& args) {
    bool first = Extensions::GetNextArg<bool>(args);
    int level = Extensions::GetNextArgAndDispose<int>(args);
    g_sink += level + (first ? 1 : 0);
}

// The count must be taken after set-up, right before the loop; the library divides the difference
// by the iterations.
void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(BenchSupport::allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_TriggerThreeListeners(benchmark::State& state) {
    auto& bus = EventManager::Instance();
    bus.ResetForTests();
    int owners[3];
    // Taken by reference so that each listener gets a different owner address; a copy could give
    // all three the same one.
    for (auto& owner : owners) {
        bus.AddEventListener(kTrigger, EventListener(&owner, "read", [](const ArgsPtr& a) { ReadLevel(a); }));
    }
    auto args = MakeArgs(true, 12);
    // One trigger before counting, so allocations made only on a first dispatch are not charged to
    // the loop.
    bus.Trigger(kTrigger, args);
    long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        bus.Trigger(kTrigger, args);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_TriggerThreeListeners);

void BM_DirectThreeCalls(benchmark::State& state) {
    // Three std::function objects to match the three listeners, so the difference between the two
    // benchmarks is the cost of the bus.
    std::function<void(const ArgsPtr&)> calls[3] = {ReadLevel, ReadLevel, ReadLevel};
    auto args = MakeArgs(true, 12);
    long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        for (auto& call : calls) {
            call(args);
        }
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_DirectThreeCalls);

// Returns a value that changes at run time, so the compiler cannot fold the answer into a
// constant.
Value AnswerLevel(const ArgsPtr&) {
    return Value(g_sink);
}

void BM_Request(benchmark::State& state) {
    auto& bus = EventManager::Instance();
    bus.ResetForTests();
    int owner = 0;
    bus.SetRequestListener(kRequest, RequestHandler(&owner, "answer", AnswerLevel));
    // One empty argument object serves every request and stays outside the count.
    auto args = std::make_shared<Args>();
    long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bus.Request<int>(kRequest, args));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Request);

void BM_DirectRequestCall(benchmark::State& state) {
    std::function<Value(const ArgsPtr&)> call = AnswerLevel;
    auto args = std::make_shared<Args>();
    long long before = BenchSupport::allocations.load();
    for (auto _ : state) {
        int out = 0;
        // Unpacks the int from the Value, because Request<int> also ends with a plain int.
        call(args).TryGet(out);
        benchmark::DoNotOptimize(out);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_DirectRequestCall);

} // namespace

BENCHMARK_MAIN();
