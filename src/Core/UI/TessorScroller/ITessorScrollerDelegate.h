#pragma once

#include <memory>

namespace TessorUI::TessorScroller {

class TessorScroller;
class TessorScrollerCellView;

// What a TessorScroller asks about its cells. The answers must stay in step with each other: the scroller
// asks for a cell view only for a data index below the count it was last given.
class ITessorScrollerDelegate {
public:
    virtual ~ITessorScrollerDelegate() = default;
    virtual int GetNumberOfCells(TessorScroller& scroller) = 0;
    // The cell's length along the list's axis.
    virtual float GetCellViewSize(TessorScroller& scroller, int dataIndex) = 0;
    // A cell for the data index, normally from scroller.GetCellView(template), set up with its data.
    virtual std::shared_ptr<TessorScrollerCellView> GetCellView(TessorScroller& scroller, int dataIndex,
                                                                int cellIndex) = 0;
};

} // namespace TessorUI::TessorScroller
