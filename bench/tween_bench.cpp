// One frame of 20 running tween sequences, each the shape of an element's In animation (scale in, a turn
// joined to a fade, a callback, a punch), looping for ever; and the same frame with no tweens, to set it
// apart from the rest of the loop. "allocs" counts heap allocations per frame: running tweens must not
// allocate.
#include "AllocationCounter.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace Platform;

long long g_callbacks = 0;

void Frames(benchmark::State& state, int sequences) {
    Console::Reset();
    Console::SetSink([](const LogRecord&) {});
    {
        Application app;
        std::vector<std::shared_ptr<SceneObject>> elements;
        for (int i = 0; i < sequences; ++i) {
            auto element = SceneObject::Create("Element");
            auto sprite = element->AddComponent<SpriteRenderer>();
            auto& t = element->transform();
            auto sequence =
                Tweens::Sequence()
                    ->Append(Tweens::LocalScale(t, {1.2f, 1.2f, 1}, 0.35f)->SetEase(Ease::OutBack))
                    ->Append(Tweens::LocalRotate(t, {0, 0, 90}, 0.3f))
                    ->Join(Tweens::Fade(*sprite, 0.5f, 0.3f))
                    ->AppendCallback([] { ++g_callbacks; })
                    ->Append(Tweens::PunchScale(t, {0.1f, 0.1f, 0}, 0.25f, 2, 0.5f))
                    ->AppendInterval(0.1f);
            sequence->SetLoops(-1, LoopType::Yoyo)->SetTarget(&t)->SetLink(*element);
            elements.push_back(element);
        }
        app.RunFrames(120); // warm: every loop turned at least once
        long long before = BenchSupport::allocations.load();
        for (auto _ : state) {
            app.RunFrames(1);
        }
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(BenchSupport::allocations.load() - before),
                               benchmark::Counter::kAvgIterations);
        state.counters["tweens"] = Tweens::ActiveCount();
        Tweens::KillAll();
    }
    benchmark::DoNotOptimize(g_callbacks);
    Console::Reset();
}

void BM_OneFrameOfTwentyRunningSequences(benchmark::State& state) {
    Frames(state, 20);
}
BENCHMARK(BM_OneFrameOfTwentyRunningSequences);

void BM_OneFrameWithoutTweens(benchmark::State& state) {
    Frames(state, 0);
}
BENCHMARK(BM_OneFrameWithoutTweens);

} // namespace

BENCHMARK_MAIN();
