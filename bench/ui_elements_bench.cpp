// One frame of 20 active UI elements, each a canvas with an image and a text, whose In animation (an
// authored tween component) and a running sequence (a slide joined to a colour fade, a callback) loop for
// ever; the same elements at rest, to set the tweens apart; and the layout pass the drawing step runs over
// them. "allocs" counts heap allocations per frame.
#include "AllocationCounter.h"
#include "Core/Managers/UI/Elements/UIElement.h"
#include "Core/Managers/UI/Elements/UIElementDTO.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace Platform;
using VIDazedize::UI::Utils::UIElementAnimations;

// The class passes itself as the first template argument of its base, so a concrete type is needed
// before the component can be attached.
class BenchElement
    : public VIDazedize::UI::Managers::UIElement<BenchElement, VIDazedize::UI::Managers::UIElementDTO> {};

long long g_callbacks = 0;

// Builds one element while its root is inactive and switches it on once everything is attached.
// Both variants get the same objects and components, so the difference between the animated and
// resting runs comes from the tweens alone.
std::shared_ptr<SceneObject> MakeElement(int index, bool animated) {
    auto root = SceneObject::Create("Element" + std::to_string(index));
    root->SetActive(false);
    root->AddComponent<UI::RectTransform>();
    root->AddComponent<UI::Canvas>();
    root->AddComponent<BenchElement>();
    root->AddComponent<UI::VerticalLayoutGroup>();
    auto animations = root->AddComponent<UIElementAnimations>();
    auto panel = SceneObject::Create("Panel", &root->transform());
    panel->AddComponent<UI::RectTransform>()->SetSizeDelta({300, 200});
    auto image = panel->AddComponent<UI::Image>();
    auto label = SceneObject::Create("Label", &root->transform());
    label->AddComponent<UI::RectTransform>()->SetSizeDelta({300, 60});
    label->AddComponent<UI::Text>()->SetText("Level <b>12</b> complete");

    auto in = panel->AddComponent<TweenAnimation>();
    in->animationType = TweenAnimationType::LocalScale;
    in->duration = 0.35f;
    in->easeType = Ease::OutBack;
    in->endValueV3 = Vector3(1.1f, 1.1f, 1.0f);
    // A loop count of -1 repeats without end, and Yoyo runs every second loop backwards, so the
    // scale swings to 1.1 and back instead of jumping.
    in->loops = -1;
    in->loopType = LoopType::Yoyo;
    in->isIndependentUpdate = true;
    // An element at rest still carries the tween component; it just does not start by itself.
    in->autoPlay = animated;
    animations->AddAnimation(UIElementAnimations::Types::In, in);
    // Activation comes after the tween's fields are set, so the component goes live with its final
    // values, autoPlay included.
    root->SetActive(true);

    if (animated) {
        auto& t = label->transform();
        // The lambdas below capture a plain pointer, which does not keep the image alive. The
        // image sits under root, and the sequence is linked to that same root.
        UI::Image* tinted = image.get();
        // The colour fade is joined to the move, so both share the first 0.3 s; the callback and a
        // 0.1 s pause follow. One loop takes 0.4 s, and there and back takes 0.8 s.
        auto sequence = Tweens::Sequence()
                            ->Append(Tweens::LocalMove(t, {0, 40, 0}, 0.3f)->SetEase(Ease::OutQuad))
                            ->Join(Tweens::To<Color>(
                                *tinted, [tinted] { return tinted->color(); },
                                [tinted](Color c) { tinted->SetColor(c); }, Color(1, 0.5f, 0, 1), 0.3f))
                            ->AppendCallback([] { ++g_callbacks; })
                            ->AppendInterval(0.1f);
        sequence->SetLoops(-1, LoopType::Yoyo)->SetTarget(&t)->SetLink(*root);
    }
    return root;
}

// Builds 20 elements, warms them up and times either whole frames or layout passes alone. The
// layout flag picks what is timed; the warm-up frames run in both cases.
void Frames(benchmark::State& state, bool animated, bool layout) {
    Console::Reset();
    Console::SetSink([](const LogRecord&) {});
    {
        Application app;
        std::vector<std::shared_ptr<SceneObject>> elements;
        for (int i = 0; i < 20; ++i) {
            elements.push_back(MakeElement(i, animated));
        }
        app.RunFrames(120); // warm: every loop turned at least once
        long long before = BenchSupport::allocations.load();
        for (auto _ : state) {
            if (layout) {
                // No frame runs in this branch, so the loop does not step the application between
                // passes.
                UI::LayoutRebuilder::RebuildScene(Scene::Active());
            } else {
                app.RunFrames(1);
            }
        }
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(BenchSupport::allocations.load() - before),
                               benchmark::Counter::kAvgIterations);
        // Read before KillAll, which would otherwise leave nothing to count.
        state.counters["tweens"] = Tweens::ActiveCount();
        // The tweens are ended while the elements and the application still exist, so none
        // outlives the objects it writes to.
        Tweens::KillAll();
    }
    // Using the counter here keeps the callbacks' increments from being optimised away.
    benchmark::DoNotOptimize(g_callbacks);
    Console::Reset();
}

void BM_OneFrameOfTwentyAnimatedElements(benchmark::State& state) {
    Frames(state, true, false);
}
BENCHMARK(BM_OneFrameOfTwentyAnimatedElements);

void BM_OneFrameOfTwentyElementsAtRest(benchmark::State& state) {
    Frames(state, false, false);
}
BENCHMARK(BM_OneFrameOfTwentyElementsAtRest);

// The elements are animated, so the passes work on positions and scales left by the warm-up rather
// than on the resting pose.
void BM_LayoutPassOverTwentyElements(benchmark::State& state) {
    Frames(state, true, true);
}
BENCHMARK(BM_LayoutPassOverTwentyElements);

} // namespace

BENCHMARK_MAIN();
