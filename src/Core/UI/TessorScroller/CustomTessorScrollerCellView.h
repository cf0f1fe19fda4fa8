#pragma once

#include "Core/UI/TessorScroller/TessorScrollerCellView.h"

#include <memory>

namespace VIDazedize::UI {

// A cell that draws itself from one model: Setup stores the model and redraws (RefreshCellView).
// The model is shared with the caller's list; main thread only.
template <class TModel>
class CustomTessorScrollerCellView : public TessorUI::TessorScroller::TessorScrollerCellView {
public:
    const std::shared_ptr<TModel>& Model() const noexcept { return _model; }
    void Setup(std::shared_ptr<TModel> model) {
        _model = std::move(model);
        RefreshCellView();
    }

protected:
    CustomTessorScrollerCellView() = default;
    CustomTessorScrollerCellView(const CustomTessorScrollerCellView&) = default;

    std::shared_ptr<TModel> _model;
};

} // namespace VIDazedize::UI
