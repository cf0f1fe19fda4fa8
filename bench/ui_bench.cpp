// A popup push and its close through the bus, as callers drive the popups manager: a kept popup shown from
// the cache and closed by id, and a popup pushed over a focused one, which goes onto the hidden stack and
// comes back when the new one closes. The layout pass the drawing step runs every frame, over a tree that
// has not changed since the pass before. "allocs" counts heap allocations per push and close, or per pass.
#include "AllocationCounter.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/Managers/UI/PopupsManager.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerUIStatusService.h"
#include "Core/Settings/PopupsManagerSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::UI::Managers::Popups::PopupBase;
using VIDazedize::UI::Managers::Popups::PopupBaseDTO;
using VIDazedize::UI::Managers::Popups::PopupsManager;

// Adds nothing of its own; it gives the templates a concrete popup component to attach.
class BenchPopup : public PopupBase {};

// Only the address is used, as the owner handed to both request handlers; the value is never read.
int g_token = 0;

// The assets manager's part: a template load answered at once with its key.
Platform::Value LoadAtOnce(const Platform::ArgsPtr& args) {
    using VIDazedize::Utils::Extensions;
    // The arguments are taken in order, key first and callback second. The second call also
    // disposes of the arguments, so nothing may be read from them after it.
    auto key = Extensions::GetNextArg<std::string>(args);
    auto callback = Extensions::GetNextArgAndDispose<VIDazedize::UI::Managers::UIElementTemplateLoaded>(args);
    // The callback runs before this function returns, so a load finishes inside the push that
    // asked for it and no frame has to run in between.
    callback(Platform::Value(key));
    return Platform::Value(1);
}

// Registers a template whose root is switched off before its components go on, so they are added
// to an inactive object. With AutoDestroy off, the popup outlives its close and can be shown
// again.
void RegisterKeptPopup(const std::string& key) {
    Platform::Templates::Register(key, [](const std::shared_ptr<Platform::SceneObject>& root) {
        root->SetActive(false);
        root->AddComponent<Platform::UI::Canvas>();
        root->AddComponent<BenchPopup>()->AutoDestroy = false;
    });
}

// Every push gets a new DTO, because the close that follows finds its popup by this object's
// UniqueID.
std::shared_ptr<PopupBaseDTO> OverDTO() {
    auto dto = std::make_shared<PopupBaseDTO>();
    dto->PushThisOverCurrentElement = true;
    return dto;
}

// Sets up the bus, the two request handlers and a popups manager, warms the cache, then times one
// push and one close per iteration. With overAnother set, a base popup is on screen first, so each
// push has to cover it and each close has to bring it back.
void Run(benchmark::State& state, bool overAnother) {
    Platform::Console::Reset();
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    auto& bus = EventManager::Instance();
    // The bus and the UI state outlast a single benchmark, so both are reset here and again at the
    // end; otherwise handlers or popups from one run would reach the next.
    bus.ResetForTests();
    VIDazedize::UI::Managers::UIStateService::ResetForTests();
    {
        Platform::Application app;
        bus.SetRequestListener(CoreEvents::Assets::Request_LoadAssetByKeyCallback,
                               RequestHandler(&g_token, "load", &LoadAtOnce));
        auto settings = std::make_shared<VIDazedize::Settings::PopupsManagerSettingsBase>();
        // The lambda holds its own shared pointer, so the settings live as long as the handler
        // does, and every request is answered with the same object.
        bus.SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetPopupsSettings,
                               RequestHandler(&g_token, "settings", [settings](const Platform::ArgsPtr&) {
                                   return Platform::Value(settings);
                               }));
        RegisterKeptPopup("BasePopup");
        RegisterKeptPopup("BenchPopup");
        auto manager = std::make_shared<PopupsManager>();
        manager->StartInitializing();
        const std::string base = "BasePopup";
        const std::string name = "BenchPopup";
        // Without this push the base template stays registered but unused, and the timed popup has
        // nothing beneath it.
        if (overAnother) {
            bus.Trigger(CoreEvents::UI::Trigger_PushPopup, base, std::make_shared<PopupBaseDTO>());
        }
        // Warm: the template is loaded once, then the kept instance is re-used.
        for (int i = 0; i < 3; ++i) {
            auto dto = OverDTO();
            bus.Trigger(CoreEvents::UI::Trigger_PushPopup, name, dto);
            bus.Trigger(CoreEvents::UI::Trigger_ClosePopup, dto->UniqueID());
            app.RunFrames(1);
        }
        // Read after the warm-up, so the template load and the first instance are not counted.
        long long before = BenchSupport::allocations.load();
        long long shown = 0;
        // No frame runs inside the loop: a push and its close must both complete within their
        // triggers, and work left for a later frame is not part of the time.
        for (auto _ : state) {
            auto dto = OverDTO();
            bus.Trigger(CoreEvents::UI::Trigger_PushPopup, name, dto);
            // Checked between the push and the close, the only moment when the new popup should be
            // on.
            shown += manager->LastPushedPopup()->IsOn() ? 1 : 0;
            bus.Trigger(CoreEvents::UI::Trigger_ClosePopup, dto->UniqueID());
        }
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(BenchSupport::allocations.load() - before),
                               benchmark::Counter::kAvgIterations);
        // Guards against timing pushes that did nothing: 1000 iterations must give 1000 popups
        // seen on, and the count of pushes in progress must be back at zero.
        if (shown != static_cast<long long>(state.iterations()) || manager->PushingPopUp() != 0) {
            state.SkipWithError("a push did not show at once or left the counter raised");
        }
        // The manager is disposed of while the application still exists, and one more frame runs
        // before the templates are cleared.
        manager->Dispose();
        app.RunFrames(1);
        Platform::Templates::Clear();
    }
    // Done after the block has ended, when the manager and the application are already gone.
    bus.ResetForTests();
    VIDazedize::UI::Managers::UIStateService::ResetForTests();
    Platform::Console::Reset();
}

void BM_PushAndCloseAKeptPopup(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_PushAndCloseAKeptPopup);

void BM_PushOverAFocusedPopupAndCloseIt(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_PushOverAFocusedPopupAndCloseIt);

// A screen of 20 rows in a vertical layout that fits its content: each row an image with a layout size and a
// button, and a text on it.
void BM_LayoutPassOverAnUnchangedTreeOfTwentyElements(benchmark::State& state) {
    using namespace Platform;
    Console::Reset();
    Console::SetSink([](const LogRecord&) {});
    {
        Application app;
        auto screen = SceneObject::Create("Screen");
        screen->AddComponent<UI::RectTransform>();
        screen->AddComponent<UI::Canvas>();
        auto list = SceneObject::Create("List", &screen->transform());
        list->AddComponent<UI::RectTransform>();
        // Twenty rows of 90 with 19 gaps of 8 between them come to 1800 + 152 = 1952, the height
        // the fitter has to arrive at for the rows.
        list->AddComponent<UI::VerticalLayoutGroup>()->SetSpacing(8);
        list->AddComponent<UI::ContentSizeFitter>()->SetVerticalFit(UI::FitMode::PreferredSize);
        for (int i = 0; i < 20; ++i) {
            auto row = SceneObject::Create("Row" + std::to_string(i), &list->transform());
            row->AddComponent<UI::RectTransform>();
            auto image = row->AddComponent<UI::Image>();
            auto size = row->AddComponent<UI::LayoutElement>();
            size->SetPreferredWidth(600);
            size->SetPreferredHeight(90);
            row->AddComponent<UI::Button>()->SetTargetGraphic(image);
            auto label = SceneObject::Create("Label", &row->transform());
            label->AddComponent<UI::RectTransform>()->SetSizeDelta({500, 60});
            label->AddComponent<UI::Text>()->SetText("Level <b>" + std::to_string(i + 1) + "</b>");
        }
        // One frame and one explicit pass settle the tree first, so the work of the first layout
        // stays out of both the time and the allocation count.
        app.RunFrames(1);
        UI::LayoutRebuilder::RebuildScene(Scene::Active());
        long long before = BenchSupport::allocations.load();
        for (auto _ : state) {
            // Nothing is changed between passes, so this is the cost of going over a settled tree,
            // not of moving anything.
            UI::LayoutRebuilder::RebuildScene(Scene::Active());
        }
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(BenchSupport::allocations.load() - before),
                               benchmark::Counter::kAvgIterations);
    }
    Console::Reset();
}
BENCHMARK(BM_LayoutPassOverAnUnchangedTreeOfTwentyElements);

} // namespace

BENCHMARK_MAIN();
