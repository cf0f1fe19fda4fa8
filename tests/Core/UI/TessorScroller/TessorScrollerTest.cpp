/*
 * Exercises a list that keeps cells only for the rows in view and recycles them while scrolling,
 * along with its small list container and its model-driven delegate. Build sets up a scroller, a
 * cell template and a delegate. Setting models makes the delegate supply sizes and cells, which
 * the tests read back through the active cells and the padders that stand in for the rows out of
 * view. Counters on the scroller's callbacks tell new cells from reused ones. Scrolling takes
 * effect only after a frame has run.
 */
#include "Core/UI/TessorScroller/TessorScroller.h"

#include "Core/UI/TessorScroller/BaseModel.h"
#include "Core/UI/TessorScroller/CustomTessorScrollerCellView.h"
#include "Core/UI/TessorScroller/GenericTessorScrollerDelegate.h"
#include "Core/UI/TessorScroller/SmallList.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::SceneObject;
using Platform::UI::RectTransform;
using TessorUI::SmallList;
using TessorUI::TessorScroller::TessorScroller;

// A negative height, the default here, leaves the size to the delegate's default, while zero is a
// real height.
class RowModel : public VIDazedize::UI::BaseModel {
public:
    explicit RowModel(int id, float height = -1.0f) : Id(id) { SetCellViewHeight(height); }
    bool Equals(const BaseModel& other) const override {
        // A model of another type fails the cast and counts as different.
        auto* row = dynamic_cast<const RowModel*>(&other);
        return row && row->Id == Id;
    }
    int Id;
};

// Records what the cell was last told to show, so the tests can check the refreshed content and
// not just the cell's index. A cell without a model shows -1.
class RowCell : public Platform::Cloneable<RowCell, VIDazedize::UI::CustomTessorScrollerCellView<RowModel>> {
public:
    RowCell() = default;
    void RefreshCellView() override {
        ++refreshes;
        shown = Model() ? Model()->Id : -1;
    }
    int refreshes = 0;
    int shown = -1;
};

class RowDelegate : public VIDazedize::UI::GenericTessorScrollerDelegate<RowCell, RowModel> {
public:
    RowDelegate() = default;
};

// Ids match the positions in the list, so the ids read from the cells can be compared directly
// with row indices.
std::vector<std::shared_ptr<RowModel>> Rows(int count, float height = -1.0f) {
    std::vector<std::shared_ptr<RowModel>> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(std::make_shared<RowModel>(i, height));
    }
    return rows;
}

class TessorScrollerTest : public TestSupport::LoopFixture {
protected:
    void TearDown() override {
        Platform::UI::LayoutRebuilder::Reset();
        LoopFixture::TearDown();
    }

    // A 400 × 600 vertical list whose cell template sits, active, in the scene.
    void Build(float spacing = 0.0f, Platform::UI::RectOffset padding = {}) {
        // Rows of 100 in a view of 600 mean that exactly six fit when the list stands at the top.
        templateObject = SceneObject::Create("Row");
        templateObject->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
        cellTemplate = templateObject->AddComponent<RowCell>();

        // Built inactive, as a template is: the settings are read at start-up.
        list = SceneObject::Create("List");
        list->SetActive(false);
        list->AddComponent<RectTransform>()->SetSizeDelta({400, 600});
        scrollRect = list->AddComponent<Platform::UI::ScrollRect>();
        scrollRect->SetMovementType(Platform::UI::MovementType::Clamped);
        scroller = list->AddComponent<TessorScroller>();
        scroller->spacing = spacing;
        scroller->padding = padding;
        // Activating runs the scroller's start-up, so spacing and padding have to be set before
        // this. The delegate's template and default height follow, and must be in place before the
        // first SetModels.
        list->SetActive(true);
        rows = list->AddComponent<RowDelegate>();
        rows->_cellViewTemplate = cellTemplate;
        rows->_defaultCellViewHeight = 100.0f;
        // Counts cells made new and cells taken from the pool separately, which is how the tests
        // tell that a scroll recycled instead of creating.
        scroller->cellViewInstantiated = [this](TessorScroller&, auto&) { ++instantiated; };
        scroller->cellViewReused = [this](TessorScroller&, auto&) { ++reused; };
    }

    // Lists the ids in the order of the active cells. The cast is unchecked, so it holds only
    // while each cell comes from a RowCell template.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const auto& cell : scroller->ActiveCellViews()) {
            ids.push_back(std::static_pointer_cast<RowCell>(cell)->shown);
        }
        return ids;
    }

    // Scrolls as a drag would: the content moves and the scroll rectangle reports it in its LateUpdate.
    void ScrollTo(float contentY) {
        auto content = scrollRect->content();
        // A larger y moves the content up and so shows later rows. The x position is left as it
        // is.
        content->SetAnchoredPosition({content->anchoredPosition().x, contentY});
        RunFrames(1);
    }

    std::shared_ptr<SceneObject> templateObject;
    std::shared_ptr<RowCell> cellTemplate;
    std::shared_ptr<SceneObject> list;
    std::shared_ptr<Platform::UI::ScrollRect> scrollRect;
    std::shared_ptr<TessorScroller> scroller;
    std::shared_ptr<RowDelegate> rows;
    int instantiated = 0;
    int reused = 0;
};

// Capacity goes from 0 to 64 on the first Add, and the 65th item doubles it to 128.
TEST(SmallListTest, GrowsToTwiceItsLengthOrSixtyFourAndKeepsOrder) {
    SmallList<int> list;
    EXPECT_EQ(0u, list.Capacity());
    list.Add(2);
    EXPECT_EQ(64u, list.Capacity());
    list.AddStart(1);
    // The value comes first and the index second, so 5 lands between 1 and 2.
    list.Insert(5, 1);
    EXPECT_EQ((std::vector<int>{1, 5, 2}), std::vector<int>(list.begin(), list.end()));
    EXPECT_EQ(1, list.RemoveStart());
    EXPECT_EQ(2, list.RemoveEnd());
    EXPECT_EQ(5, list.First());
    EXPECT_TRUE(list.Remove(5));
    EXPECT_FALSE(list.Remove(5));
    EXPECT_EQ(0, list.RemoveEnd()); // empty: a default item
    for (int i = 0; i < 65; ++i) {
        list.Add(i);
    }
    EXPECT_EQ(128u, list.Capacity());
    EXPECT_EQ(64, list.Index(64));
    EXPECT_EQ(-1, list.Index(99));
    list.Clear();
    EXPECT_EQ(0u, list.Count());
    EXPECT_EQ(128u, list.Capacity()); // the storage stays for the next use
}

TEST_F(TessorScrollerTest, StartUpBuildsTheContainerPaddersAndPool) {
    Build();
    auto container = scroller->Container();
    ASSERT_TRUE(container);
    EXPECT_EQ(container, scrollRect->content());
    EXPECT_EQ("Container", container->name());
    EXPECT_TRUE(container->GetComponent<Platform::UI::VerticalLayoutGroup>());
    // A pivot at the top centre makes the content grow downwards when rows are added.
    EXPECT_EQ(Platform::Vector2(0.5f, 1.0f), container->pivot());
    EXPECT_EQ("First Padder", container->transform().GetChild(0)->gameObject().name());
    EXPECT_EQ("Last Padder", container->transform().GetChild(1)->gameObject().name());
    EXPECT_FALSE(scroller->RecycledCellViewContainer()->gameObject().activeSelf());
    EXPECT_TRUE(scrollRect->vertical());
    EXPECT_FALSE(scrollRect->horizontal());
}

TEST_F(TessorScrollerTest, OnlyTheVisibleRowsExistAndScrollingRecyclesThem) {
    Build();
    rows->SetModels(Rows(1000));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), Shown());
    EXPECT_EQ(6, instantiated);
    EXPECT_FALSE(templateObject->activeSelf()); // a scene template never shows as a cell
    // All 1000 rows count towards the height although six cells exist. The last padder takes up
    // the 99400 that the missing rows would fill.
    EXPECT_FLOAT_EQ(100000.0f, scroller->Container()->rect().height);
    EXPECT_FALSE(scroller->FirstPadder()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(100000.0f - 600.0f, scroller->LastPadder()->minHeight());

    ScrollTo(250.0f); // rows 2.5 to 8.5 are in view
    // The view spans 250 to 850 and touches rows 2 to 8, one more than at the top. Rows 0 and 1
    // gave up their cells, which serve two of the three new rows, so only the seventh cell had to
    // be made.
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5, 6, 7, 8}), Shown());
    EXPECT_NEAR(250.0f, scroller->ScrollPosition(), 0.01f);
    EXPECT_TRUE(scroller->FirstPadder()->gameObject().activeSelf());
    // The first padder stands in for rows 0 and 1, which keeps the visible cells at their true
    // offsets.
    EXPECT_FLOAT_EQ(200.0f, scroller->FirstPadder()->minHeight());

    ScrollTo(50050.0f); // far away: every cell comes from the pool
    // The view spans 50050 to 50650. No row is shared with the last position, so all seven cells
    // are recycled.
    EXPECT_EQ((std::vector<int>{500, 501, 502, 503, 504, 505, 506}), Shown());
    EXPECT_EQ(7, instantiated);
    EXPECT_EQ(2 + 7, reused); // two at the first scroll, then all seven
    // Only the visible cells live under the container, between the padders.
    EXPECT_EQ(7u + 2u, scroller->Container()->transform().childCount());
    EXPECT_EQ(0u, scroller->RecycledCellViewCount());
    EXPECT_FALSE(scroller->GetCellViewAtDataIndex(3));
    ASSERT_TRUE(rows->GetCellViewAtDataIndex(502));
    EXPECT_EQ(502, rows->GetCellViewAtDataIndex(502)->cellIndex);

    rows->SetModels(Rows(3)); // fewer rows than the view holds: the rest wait, inactive, in the pool
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Shown());
    // Seven cells exist and three are needed, so four go back to the pool.
    EXPECT_EQ(4u, scroller->RecycledCellViewCount());
    EXPECT_FALSE(scroller->RecycledCellViewContainer()->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(7, instantiated);
}

TEST_F(TessorScrollerTest, PaddersAndCellsLayOutAtTheirOffsets) {
    // The last two offsets are the top and the bottom, 20 and 30. A row of height zero still keeps
    // the gap before it.
    Build(10.0f, Platform::UI::RectOffset{0, 0, 20, 30});
    auto models = Rows(50);
    models[1]->SetCellViewHeight(40.0f);
    models[2]->SetCellViewHeight(0.0f);
    rows->SetModels(models);
    // 20 padding, then 100, 10 + 40, 10 + 0, then 47 × (10 + 100), then 30 padding.
    EXPECT_FLOAT_EQ(20.0f + 100 + 50 + 10 + 47 * 110 + 30, scroller->Container()->rect().height);

    // Scrolls to 415. Row 3 starts at 190, row 4 at 300 and row 5 at 410, so the view begins 5
    // units into row 5.
    ScrollTo(20.0f + 160.0f + 110.0f * 2 + 15.0f); // the view starts inside row 5
    // The positions checked below exist only after a layout pass.
    Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*scroller->Container());
    ASSERT_FALSE(scroller->ActiveCellViews().Count() == 0);
    auto first = scroller->ActiveCellViews()[0];
    EXPECT_EQ(5, first->dataIndex);
    for (const auto& cell : scroller->ActiveCellViews()) {
        auto rect = RectTransform::Of(cell->gameObject());
        // Row 3 starts after the padding, rows 0 to 2 (160) and one gap; each later row 110 further.
        const float top = 20.0f + 160.0f + 10.0f + 110.0f * static_cast<float>(cell->dataIndex - 3);
        // The anchored position refers to the pivot, so the part of the height above the pivot is
        // added to get the top edge. Downwards is negative, hence the minus sign.
        EXPECT_NEAR(-top, rect->anchoredPosition().y + rect->rect().height * (1 - rect->pivot().y), 0.01f)
            << cell->dataIndex;
        EXPECT_FLOAT_EQ(100.0f, rect->rect().height);
    }
}

TEST_F(TessorScrollerTest, ModelHeightsTakeTheDefaultOnlyWhenNegative) {
    Build();
    auto models = Rows(3);
    models[1]->SetCellViewHeight(0.0f);
    models[2]->SetCellViewHeight(250.0f);
    rows->SetModels(models);
    EXPECT_FLOAT_EQ(100.0f, rows->GetCellViewSize(*scroller, 0));
    EXPECT_FLOAT_EQ(0.0f, rows->GetCellViewSize(*scroller, 1));
    // 100 from the default, 0 and 250. Had zero also meant the default, the sum would be 450.
    EXPECT_FLOAT_EQ(350.0f, scroller->Container()->rect().height);
    // A row without height inside the view still gets a cell, with a matching minimum height of
    // zero.
    auto zero = scroller->GetCellViewAtDataIndex(1);
    ASSERT_TRUE(zero);
    EXPECT_FLOAT_EQ(0.0f, zero->GetComponent<Platform::UI::LayoutElement>()->minHeight());
}

TEST_F(TessorScrollerTest, AnEmptyListShowsNothing) {
    Build();
    rows->SetModels(Rows(10));
    // Goes from ten rows to none, so the cells and the padders of the earlier list have to
    // disappear, while the container itself stays active.
    rows->SetModels({});
    EXPECT_EQ(0u, scroller->ActiveCellViews().Count());
    EXPECT_FALSE(scroller->FirstPadder()->gameObject().activeSelf());
    EXPECT_FALSE(scroller->LastPadder()->gameObject().activeSelf());
    EXPECT_TRUE(scroller->Container()->gameObject().activeSelf());
}

TEST_F(TessorScrollerTest, SettingModelsKeepsThePositionAndRefreshTrueGoesToTheStart) {
    Build();
    rows->SetModels(Rows(100));
    ScrollTo(1050.0f);
    // Position 1050 lies halfway into row 10, which is therefore the first active cell.
    EXPECT_EQ(10, scroller->ActiveCellViews()[0]->dataIndex);
    rows->SetModels(Rows(100));
    RunFrames(1);
    EXPECT_NEAR(1050.0f, scroller->ScrollPosition(), 0.01f);
    EXPECT_EQ(10, scroller->ActiveCellViews()[0]->dataIndex);

    // The models stay the same. The argument alone asks for the position to go back to 0.
    rows->Refresh(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(0.0f, scroller->ScrollPosition());
    EXPECT_EQ(0, scroller->ActiveCellViews()[0]->dataIndex);
}

TEST_F(TessorScrollerTest, ADelegateSetWithoutAReloadLoadsAtTheNextFrame) {
    Build();
    rows->SetModels(Rows(20));
    ScrollTo(500.0f);
    // Unlike SetModels, this only schedules the load, so the frame after it is needed before
    // anything can be checked.
    scroller->SetDelegate(rows); // e.g. a new delegate: the list starts again from the top
    RunFrames(1);
    EXPECT_FLOAT_EQ(0.0f, scroller->ScrollPosition());
    EXPECT_EQ(0, scroller->ActiveCellViews()[0]->dataIndex);
}

TEST_F(TessorScrollerTest, KeepExistingContentAdoptsItAndKeepsTheLocalTemplates) {
    // Set up by hand because the content must exist before the scroller starts. The list is
    // inactive while the scroll rectangle, the flag and the local templates are assigned, and
    // activating it makes the scroller adopt the content.
    list = SceneObject::Create("List");
    list->AddComponent<RectTransform>()->SetSizeDelta({400, 600});
    list->SetActive(false);
    auto content = SceneObject::Create("Content", &list->transform());
    auto contentRect = content->AddComponent<RectTransform>();
    content->AddComponent<Platform::UI::VerticalLayoutGroup>();
    content->AddComponent<Platform::UI::ContentSizeFitter>();
    auto leftOver = SceneObject::Create("Left over", &content->transform());
    auto local = SceneObject::Create("Local Row", &content->transform());
    local->AddComponent<RectTransform>();
    auto localCell = local->AddComponent<RowCell>();
    scrollRect = list->AddComponent<Platform::UI::ScrollRect>();
    scrollRect->SetContent(contentRect);
    scroller = list->AddComponent<TessorScroller>();
    scroller->keepExistingContent = true;
    scroller->localCellViewTemplates = {localCell};
    list->SetActive(true);

    EXPECT_EQ(contentRect, scroller->Container());
    EXPECT_FALSE(content->GetComponent<Platform::UI::ContentSizeFitter>());
    // A child of the content that is not listed as a local template is removed. The listed one
    // survives, but is moved out under the list and switched off so that it does not show as a
    // row.
    EXPECT_TRUE(leftOver->IsDestroyed());
    EXPECT_FALSE(local->IsDestroyed());
    EXPECT_EQ(&list->transform(), local->transform().parent());
    EXPECT_FALSE(local->activeSelf());

    rows = list->AddComponent<RowDelegate>();
    rows->_cellViewTemplate = localCell;
    rows->SetModels(Rows(3));
    // Cells can still be made from the template although it is inactive.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Shown());
}

TEST_F(TessorScrollerTest, PooledCellsAreReusedByIdentifierOnly) {
    Build();
    rows->SetModels(Rows(10));
    auto cell = scroller->ActiveCellViews()[0];
    scroller->ReloadData(0.0f); // every cell goes back to the pool and comes out again
    // The count stays at the six cells of the first load, while each of them is counted once as
    // reused.
    EXPECT_EQ(6, instantiated);
    EXPECT_EQ(6, reused);
    EXPECT_TRUE(scroller->ActiveCellViews().Contains(cell));

    // A template of another identifier never takes a pooled cell.
    auto otherObject = SceneObject::Create("Other");
    otherObject->AddComponent<RectTransform>();
    auto other = otherObject->AddComponent<RowCell>();
    // The pool is searched by this identifier, so cells made from the first template do not fit
    // although they share the same class.
    other->cellIdentifier = "big";
    scroller->ReloadData(0.0f);
    auto fresh = scroller->GetCellView(other);
    EXPECT_EQ("big", fresh->cellIdentifier);
    EXPECT_EQ(7, instantiated);
}

TEST_F(TessorScrollerTest, ModelListsCompareByTheirModels) {
    auto a = Rows(3);
    auto b = Rows(3);
    // The lists hold separate objects, so equality has to come from the models' own Equals and not
    // from their pointers.
    EXPECT_TRUE(RowDelegate::ModelsEqual(&a, &b));
    b[2] = std::make_shared<RowModel>(9);
    EXPECT_FALSE(RowDelegate::ModelsEqual(&a, &b));
    // A list of another length differs as well. Two null lists count as equal, a null and a real
    // one do not.
    b.pop_back();
    EXPECT_FALSE(RowDelegate::ModelsEqual(&a, &b));
    EXPECT_TRUE(RowDelegate::ModelsEqual(nullptr, nullptr));
    EXPECT_FALSE(RowDelegate::ModelsEqual(&a, nullptr));
}

TEST_F(TessorScrollerTest, EditorPreviewClonesTheTemplatePerModel) {
    Build();
    rows->SetModels(Rows(3));
    // The preview works on a template that sits in the content.
    templateObject->transform().SetParent(&scroller->Container()->transform(), false);
    // The template itself shows the first model and a clone is made for each further one, so three
    // models give two clones, named and numbered from 01.
    rows->EditorUpdate();
    ASSERT_EQ(2u, rows->ClonedComponents().size());
    EXPECT_EQ("Row01", rows->ClonedComponents()[0]->name());
    EXPECT_EQ("Row02", rows->ClonedComponents()[1]->name());
    EXPECT_EQ(2, rows->ClonedComponents()[1]->shown);
    EXPECT_EQ(0, cellTemplate->shown);
    rows->EditorUpdate(); // the previous preview goes first
    // Still two clones, where a preview that kept its old ones would have four.
    EXPECT_EQ(2u, rows->ClonedComponents().size());

    // Without a template the update has nothing to clone and logs an error instead.
    rows->_cellViewTemplate = nullptr;
    rows->EditorUpdate();
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "Can't update, something important is not defined!"));
}

} // namespace
