// One frame with three currency fly-ups of 20 icons each in flight and six frozen balance widgets, drawing
// apart (no renderer attached); and the same frame with the widgets only. The flights are made long, so
// every measured frame moves all 60 icons and writes them back to their emitters. "allocs" counts heap
// allocations per frame: a flying fly-up must not allocate.
#include "AllocationCounter.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/Particles/FlyUpParticleManager.h"
#include "Scripts/UIScripts/CurrencyParticles.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/FX/ParticleCanvas.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyType;

// Shared body of both benchmarks, which differ only in the number of fly-ups: the time with three
// minus the time with none is what the flights cost. With zero the request loop is skipped and the
// rest of the scene is the same.
void Frames(benchmark::State& state, int flyups) {
    Console::Reset();
    Console::SetSink([](const LogRecord&) {});
    auto& bus = EventManager::Instance();
    bus.ResetForTests();
    {
        // The inner scope ends the application and all scene objects before the bus and the
        // console are reset below.
        Application app;
        int owner = 0;
        bus.SetRequestListener(CoreEvents::Assets::Request_LoadAssetByKeyAsync,
                               RequestHandler(&owner, "load", [](const ArgsPtr& args) {
                                   auto key =
                                       VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::string>(args);
                                   // Hands the key itself back as the loaded asset, in a task that
                                   // is already complete, so no load is pending during the
                                   // measured frames.
                                   return Value(Task<Value>::FromResult(Value(key)));
                               }));
        bus.SetRequestListener(CoreEvents::Currencies::Request_CurrencyBalance,
                               RequestHandler(&owner, "balance", [](const ArgsPtr& args) {
                                   VIDazedize::Utils::Extensions::Dispose(args);
                                   return Value(Decimal(100));
                               }));
        VIDazedize::UI::Utils::CurrencyParticles::RegisterTemplate();
        auto canvas = SceneObject::Create("ParticleCanvas");
        canvas->AddComponent<UI::Canvas>();
        canvas->AddComponent<ZiBPlatform::ParticleCanvas>();
        auto manager = std::make_shared<VIDazedize::Managers::FlyUpParticleManager>();
        manager->StartInitializing();
        app.RunFrames(2);
        const CurrencyType types[] = {CurrencyType::PlayMoneyCoins, CurrencyType::TicketsMinor,
                                      CurrencyType::TicketsMajor};
        std::vector<std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate>> widgets;
        for (int i = 0; i < 6; ++i) {
            auto widget = VIDazedize::UI::Templates::CurrencyTemplate::Create(canvas, 0.0f, 100.0f * i);
            // Six widgets over three currencies: 0 and 3 show the first type, 1 and 4 the second,
            // 2 and 5 the third, so each flight's currency has two widgets.
            widget->SetCurrencyType(types[i % 3]);
            widgets.push_back(widget);
        }
        // Sent after the widgets exist, since a trigger reaches only those already listening, and
        // before the flights are requested, so the balances are frozen when these begin.
        bus.Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
        for (int i = 0; i < flyups; ++i) {
            auto request = std::make_shared<VIDazedize::UI::Utils::CurrencyParticlesDTO>();
            request->CurrencyType = types[i % 3];
            request->CurrencyAmount = Decimal(20);
            request->StartingCurrency = Decimal(80);
            request->StartDelay = 0.0f;
            // 100,000 s is about six million frames of 1/60 s, so no icon lands while frames are
            // measured.
            request->Duration = 100000.0f;
            // The twentieth icon leaves 19 times 0.01 s after the first, at 0.19 s. The 30 warm-up
            // frames last about 0.5 s, which is enough for all of them to be under way.
            request->DelayBetweenParticles = 0.01f;
            bus.Request<bool>(
                ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
                request);
        }
        app.RunFrames(30); // warm: every icon captured and flying
        // Taken after the warm-up, so what the start of the flights allocates is left out and only
        // steady frames count.
        long long before = BenchSupport::allocations.load();
        for (auto _ : state) {
            app.RunFrames(1);
        }
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(BenchSupport::allocations.load() - before),
                               benchmark::Counter::kAvgIterations);
        // Counted after the loop as a check on the scene: three flights of 20 icons give 60, and
        // the run without flights gives 0.
        int icons = 0;
        for (const auto& effect : manager->Pool()) {
            icons += effect->CapturedCount();
        }
        state.counters["icons"] = icons;
        // The manager and the tweens are ended while the application still exists, and the tweens
        // must not carry over into the next run.
        manager->Dispose();
        Tweens::KillAll();
    }
    bus.ResetForTests();
    Console::Reset();
}

void BM_OneFrameOfThreeFlyUpsAndSixFrozenWidgets(benchmark::State& state) {
    Frames(state, 3);
}
BENCHMARK(BM_OneFrameOfThreeFlyUpsAndSixFrozenWidgets);

void BM_OneFrameOfSixFrozenWidgets(benchmark::State& state) {
    Frames(state, 0);
}
BENCHMARK(BM_OneFrameOfSixFrozenWidgets);

} // namespace

BENCHMARK_MAIN();
