#pragma once

#include "Platform/Scene/Component.h"

#include <string>

namespace TessorUI::TessorScroller {

// Base of every cell of a TessorScroller. Cells are pooled and reused by `cellIdentifier`; the scroller
// sets the indexes and `active` as it shows and recycles them. Owned by its scene object (a clone of the
// cell template); main thread only.
class TessorScrollerCellView : public Platform::Component {
public:
    std::string cellIdentifier = "0";
    int cellIndex = 0;
    int dataIndex = 0;
    bool active = false;

    // Redraws the cell from its data; called when the visible cells are refreshed.
    virtual void RefreshCellView() {}

protected:
    TessorScrollerCellView() = default;
    TessorScrollerCellView(const TessorScrollerCellView&) = default;
};

} // namespace TessorUI::TessorScroller
