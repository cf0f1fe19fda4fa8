// A virtualised list of 10,000 rows scrolled by one screen a frame, as a fling through it would: every
// frame the whole view changes, so every visible cell is recycled and another comes from the pool. "allocs"
// counts heap allocations per frame after warm-up; "cells" is the number of cell objects that exist.
#include "AllocationCounter.h"
#include "Core/UI/TessorScroller/BaseModel.h"
#include "Core/UI/TessorScroller/CustomTessorScrollerCellView.h"
#include "Core/UI/TessorScroller/GenericTessorScrollerDelegate.h"
#include "Core/UI/TessorScroller/TessorScroller.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace Platform;

class RowModel : public VIDazedize::UI::BaseModel {
public:
    explicit RowModel(int id) : Id(id) {}
    bool Equals(const BaseModel& other) const override {
        auto* row = dynamic_cast<const RowModel*>(&other);
        return row && row->Id == Id;
    }
    int Id;
};

// A row with a label it redraws from its model, as the avatar rows do.
class RowCell : public Cloneable<RowCell, VIDazedize::UI::CustomTessorScrollerCellView<RowModel>> {
public:
    RowCell() = default;
    std::shared_ptr<UI::Text> label;
    void RefreshCellView() override {
        if (!label) {
            label = GetComponentInChildren<UI::Text>(true);
        }
        if (label && Model()) {
            // Short enough for the string's own buffer.
            char digits[8] = {};
            int id = Model()->Id;
            for (int i = 6; i >= 0; --i, id /= 10) {
                digits[i] = static_cast<char>('0' + id % 10);
            }
            label->SetText(digits);
        }
    }

protected:
    void AfterClone(const CloneMap& map) override {
        CustomTessorScrollerCellView::AfterClone(map);
        map.Remap(label);
    }
};

class RowDelegate : public VIDazedize::UI::GenericTessorScrollerDelegate<RowCell, RowModel> {
public:
    RowDelegate() = default;
};

void Frames(benchmark::State& state, bool scrolling) {
    Console::Reset();
    Console::SetSink([](const LogRecord&) {});
    {
        Application app;
        constexpr float ViewHeight = 1200.0f;
        constexpr float RowHeight = 90.0f;
        constexpr int RowCount = 10000;

        auto rowTemplate = SceneObject::Create("Row");
        rowTemplate->AddComponent<UI::RectTransform>()->SetSizeDelta({600, RowHeight});
        auto label = SceneObject::Create("Label", &rowTemplate->transform());
        label->AddComponent<UI::RectTransform>()->SetSizeDelta({500, 60});
        label->AddComponent<UI::Text>()->SetText("0000000");
        auto cell = rowTemplate->AddComponent<RowCell>();

        auto list = SceneObject::Create("List");
        list->AddComponent<UI::RectTransform>()->SetSizeDelta({600, ViewHeight});
        auto scrollRect = list->AddComponent<UI::ScrollRect>();
        scrollRect->SetMovementType(UI::MovementType::Clamped);
        scrollRect->SetInertia(false);
        auto scroller = list->AddComponent<TessorUI::TessorScroller::TessorScroller>();
        auto rows = list->AddComponent<RowDelegate>();
        rows->_cellViewTemplate = cell;
        rows->_defaultCellViewHeight = RowHeight;
        std::vector<std::shared_ptr<RowModel>> models;
        for (int i = 0; i < RowCount; ++i) {
            models.push_back(std::make_shared<RowModel>(i));
        }
        rows->SetModels(std::move(models));
        app.RunFrames(1);

        auto content = scrollRect->content();
        const float end = RowHeight * RowCount - ViewHeight;
        float y = 0.0f;
        auto frame = [&] {
            if (!scrolling) {
                app.RunFrames(1);
                return;
            }
            y += ViewHeight;
            if (y > end) {
                y = 0.0f;
            }
            content->SetAnchoredPosition({content->anchoredPosition().x, y});
            app.RunFrames(1);
        };
        for (int i = 0; i < 200; ++i) { // warm: the pool and the lists reach their working size
            frame();
        }
        long long before = BenchSupport::allocations.load();
        for (auto _ : state) {
            frame();
        }
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(BenchSupport::allocations.load() - before),
                               benchmark::Counter::kAvgIterations);
        state.counters["cells"] =
            static_cast<double>(scroller->ActiveCellViews().Count() + scroller->RecycledCellViewCount());
        UI::LayoutRebuilder::Reset();
    }
    Console::Reset();
}

void BM_ScrollTenThousandRowsByOneScreenAFrame(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_ScrollTenThousandRowsByOneScreenAFrame);

// The same list at rest: what the frame costs without the list's work.
void BM_TenThousandRowListAtRest(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BM_TenThousandRowListAtRest);

} // namespace

BENCHMARK_MAIN();
