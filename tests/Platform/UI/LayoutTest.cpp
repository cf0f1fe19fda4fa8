/*
 * Gives rectangles layout components, runs a layout pass and compares the resulting positions and
 * sizes with sums worked out by hand. Most tests rebuild one root at once and need no canvas,
 * while one goes through the whole scene's pass to see which trees it picks up. Sizes flow up
 * first, as each group adds up what its children ask for, and then down, as the group hands out
 * the space it really has. Children speak through layout elements, where -1 means no opinion. The
 * checks allow a small tolerance because the results are floats.
 */
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutGroup.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>
#include <vector>

using namespace UITest;

namespace {

// Supplies the measuring, the sizing and the rebuild that the tests share.
class LayoutTest : public UIFixture {
protected:
    // A child's left and top edges measured from the parent's upper-left corner, and its size.
    struct Box {
        float left, top, width, height;
    };
    // The local position is that of the child's pivot, so the child's own edges are added to it
    // before the parent's edge is taken off. Y grows upwards, so the top is measured down from the
    // parent's upper edge. In a 200 x 500 parent with centred pivots, a 180 x 50 child at (0, 205)
    // gives left 0 - 90 + 100 = 10 and top 250 - (205 + 25) = 20. The child must be a direct
    // child, neither turned nor scaled.
    static Box BoxIn(const RectTransform& parent, const RectTransform& child) {
        Rect p = parent.rect();
        Rect c = child.rect();
        Vector3 at = child.transform().localPosition();
        return {at.x + c.xMin() - p.xMin(), p.yMax() - (at.y + c.yMax()), c.width, c.height};
    }

    // A size of -1 leaves that value to other components or to the group's default. The element is
    // returned so that a test can change it further.
    static std::shared_ptr<LayoutElement> Sized(const std::shared_ptr<RectTransform>& rect, float prefW,
                                                float prefH, float flexW = -1, float minW = -1) {
        auto element = rect->gameObject().AddComponent<LayoutElement>();
        element->SetPreferredWidth(prefW);
        element->SetPreferredHeight(prefH);
        element->SetFlexibleWidth(flexW);
        element->SetMinWidth(minW);
        return element;
    }

    // Lays out this tree at once, without waiting for a frame or a canvas.
    static void Run(RectTransform& root) { LayoutRebuilder::ForceRebuildLayoutImmediate(root); }
};

// Padding is given as left, right, top, bottom. The width is 200 - 10 - 10 = 180, and the tops
// follow from the heights: 20, then 20 + 50 + 5 = 75, then 75 + 100 + 5 = 180.
TEST_F(LayoutTest, AVerticalGroupStacksChildrenWithPaddingAndSpacing) {
    auto list = MakeRect("List");
    list->SetSizeDelta({200, 500});
    auto group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 20});
    group->SetSpacing(5);
    // The rows need far less than the 500 available. With expansion left on, they would share the
    // surplus and lose their preferred heights.
    group->SetChildForceExpandHeight(false);
    std::vector<std::shared_ptr<RectTransform>> rows;
    for (float height : {50.0f, 100.0f, 50.0f}) {
        rows.push_back(MakeRect("Row", list));
        Sized(rows.back(), -1, height);
    }
    Run(*list);
    const Box expected[] = {{10, 20, 180, 50}, {10, 75, 180, 100}, {10, 180, 180, 50}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Box box = BoxIn(*list, *rows[i]);
        EXPECT_NEAR(expected[i].left, box.left, 1e-3) << i;
        EXPECT_NEAR(expected[i].top, box.top, 1e-3) << i;
        EXPECT_NEAR(expected[i].width, box.width, 1e-3) << i;
        EXPECT_NEAR(expected[i].height, box.height, 1e-3) << i;
    }
    // What the group asks of its own parent: padding, rows and spacing.
    EXPECT_NEAR(20 + 50 + 5 + 100 + 5 + 50 + 20, group->preferredHeight(), 1e-3);
    // The rows state no preferred width, so the left and right padding is all that remains.
    EXPECT_NEAR(20, group->preferredWidth(), 1e-3);
}

// An alignment with the expected left edge of the first child and the top edge of the row of
// children.
struct AlignmentCase {
    TextAnchor alignment;
    float firstLeft;
    float top;
};

// The children and the gap take 50 + 10 + 50 = 110 of 300. Centring puts half of the remaining 190
// on the left, hence 95, and half of the remaining 60 above, hence 30.
TEST_F(LayoutTest, ChildAlignmentPlacesTheBlockInTheSpaceLeftOver) {
    // A 300 x 100 row of two 50 x 40 children 10 apart: 190 across and 60 down are left over.
    const AlignmentCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},      {TextAnchor::UpperCenter, 95, 0},
        {TextAnchor::UpperRight, 190, 0},   {TextAnchor::MiddleLeft, 0, 30},
        {TextAnchor::MiddleCenter, 95, 30}, {TextAnchor::LowerRight, 190, 60},
    };
    for (const auto& c : cases) {
        auto row = MakeRect("Row");
        row->SetSizeDelta({300, 100});
        auto group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        group->SetSpacing(10);
        // Expansion has to be off on both axes, or the children's cells would take up the space
        // that the alignment is meant to divide.
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        group->SetChildAlignment(c.alignment);
        auto a = MakeRect("A", row);
        auto b = MakeRect("B", row);
        Sized(a, 50, 40);
        Sized(b, 50, 40);
        Run(*row);
        int anchor = static_cast<int>(c.alignment);
        EXPECT_NEAR(c.firstLeft, BoxIn(*row, *a).left, 1e-3) << anchor;
        EXPECT_NEAR(c.firstLeft + 60, BoxIn(*row, *b).left, 1e-3) << anchor;
        EXPECT_NEAR(c.top, BoxIn(*row, *a).top, 1e-3) << anchor;
        EXPECT_NEAR(40, BoxIn(*row, *a).height, 1e-3) << anchor;
    }
}

// Min, preferred and flexible widths for two children, with -1 for not set, and the widths they
// should end with.
struct SharingCase {
    const char* name;
    float width;
    bool forceExpand;
    float minA, prefA, flexA;
    float minB, prefB, flexB;
    float expectedA, expectedB;
};

// With weights 1 and 3, the 400 left of 600 after both preferred widths splits into 100 and 300,
// giving 200 and 400. With 200 for a min of 100 and a preferred of 300 in total, each child gets
// (200 - 100) / (300 - 100) = half of its way from 50 to 150, so 100. At 60 the min widths stand
// and run 40 past the row.
TEST_F(LayoutTest, SpaceGoesFromMinTowardsPreferredThenToFlexibleSizes) {
    const SharingCase cases[] = {
        {"force expand shares the surplus evenly", 300, true, -1, 50, -1, -1, 50, -1, 150, 150},
        {"flexible sizes share it by weight", 600, false, -1, 100, 1, -1, 100, 3, 200, 400},
        {"no flexibility: preferred sizes only", 600, false, -1, 100, -1, -1, 200, -1, 100, 200},
        {"too little room: halfway from min to preferred", 200, false, 50, 150, -1, 50, 150, -1, 100, 100},
        {"below the min: min sizes overflow", 60, false, 50, 150, -1, 50, 150, -1, 50, 50},
    };
    for (const auto& c : cases) {
        auto row = MakeRect("Row");
        row->SetSizeDelta({c.width, 100});
        auto group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        group->SetChildForceExpandWidth(c.forceExpand);
        auto a = MakeRect("A", row);
        auto b = MakeRect("B", row);
        Sized(a, c.prefA, -1, c.flexA, c.minA);
        Sized(b, c.prefB, -1, c.flexB, c.minB);
        Run(*row);
        EXPECT_NEAR(c.expectedA, a->rect().width, 1e-3) << c.name;
        EXPECT_NEAR(c.expectedB, b->rect().width, 1e-3) << c.name;
        // There is no spacing or padding, so B starts exactly where A ends, even when the two
        // overflow the row.
        EXPECT_NEAR(c.expectedA, BoxIn(*row, *b).left, 1e-3) << c.name;
        // Force expand on the other axis fills the row's height.
        EXPECT_NEAR(100, a->rect().height, 1e-3) << c.name;
    }
}

// A and B are laid out, while two 80-wide children between them must take no room: one ignores
// layout, the other is inactive. So B starts at 50 and the group asks for 100, not 260.
TEST_F(LayoutTest, IgnoredInactiveAndUncontrolledChildren) {
    auto row = MakeRect("Row");
    row->SetSizeDelta({300, 100});
    auto group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildControlHeight(false);
    auto a = MakeRect("A", row);
    Sized(a, 50, -1);
    auto ignored = MakeRect("Ignored", row);
    Sized(ignored, 80, -1)->SetIgnoreLayout(true);
    // An arbitrary place that the pass must leave alone, checked below.
    ignored->SetAnchoredPosition({7, 8});
    auto hidden = MakeRect("Hidden", row);
    Sized(hidden, 80, -1);
    hidden->gameObject().SetActive(false);
    auto b = MakeRect("B", row);
    Sized(b, 50, -1);
    b->SetSizeDelta({10, 30}); // height not controlled: kept
    Run(*row);
    EXPECT_NEAR(50, BoxIn(*row, *b).left, 1e-3);
    EXPECT_NEAR(30, b->rect().height, 1e-3);
    EXPECT_NEAR(100, group->preferredWidth(), 1e-3);
    EXPECT_NEAR(7, ignored->anchoredPosition().x, 1e-6);
    // A disabled layout element no longer speaks for its object.
    b->gameObject().GetComponent<LayoutElement>()->SetEnabled(false);
    Run(*row);
    // B is still in the row but now asks for nothing, which leaves A's 50.
    EXPECT_NEAR(50, group->preferredWidth(), 1e-3);
}

// The text and the layout element sit on the same object. The element outranks the text wherever
// it has a value, and the text answers for the rest: the height stays 24 throughout.
TEST_F(LayoutTest, TheHighestPriorityWithAnOpinionWins) {
    auto rect = MakeRect("Label");
    auto text = rect->gameObject().AddComponent<Text>();
    text->SetText("abcd");
    text->SetFontSize(20); // measures 40 x 24
    EXPECT_NEAR(40, LayoutUtility::GetPreferredWidth(*rect), 1e-3);
    auto element = rect->gameObject().AddComponent<LayoutElement>();
    EXPECT_NEAR(40, LayoutUtility::GetPreferredWidth(*rect), 1e-3) << "-1 has no opinion";
    element->SetPreferredWidth(10);
    EXPECT_NEAR(10, LayoutUtility::GetPreferredWidth(*rect), 1e-3);
    // The preferred width is still 10, and the larger min lifts the result to 30.
    element->SetMinWidth(30);
    EXPECT_NEAR(30, LayoutUtility::GetPreferredWidth(*rect), 1e-3) << "preferred is at least min";
    EXPECT_NEAR(24, LayoutUtility::GetPreferredHeight(*rect), 1e-3);
}

// The vertical fit takes the preferred heights with padding and spacing, 95 in all. The horizontal
// fit takes the largest min width among the children, 25, although they would prefer 70 and 90.
TEST_F(LayoutTest, AContentSizeFitterSizesItsRectangleToItsLayout) {
    auto content = MakeRect("Content");
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    // With the pivot at the top left, a change of height moves the lower edge and leaves the local
    // position alone, which the last check relies on.
    content->SetPivot({0, 1});
    auto group = content->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetPadding({0, 0, 10, 10});
    group->SetSpacing(5);
    auto fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(FitMode::PreferredSize);
    fitter->SetHorizontalFit(FitMode::MinSize);
    auto a = MakeRect("A", content);
    Sized(a, 70, 30, -1, 20);
    auto b = MakeRect("B", content);
    Sized(b, 90, 40, -1, 25);
    Run(*content);
    EXPECT_NEAR(10 + 30 + 5 + 40 + 10, content->rect().height, 1e-3);
    EXPECT_NEAR(25, content->rect().width, 1e-3);
    EXPECT_NEAR(25, a->rect().width, 1e-3) << "children laid out in the fitted width";
    EXPECT_NEAR(10 + 30 + 5, BoxIn(*content, *b).top, 1e-3);

    // A third row grows it on the next pass; the fitter works off its own pivot (top stays put).
    auto c = MakeRect("C", content);
    Sized(c, 10, 20);
    Vector3 before = content->transform().localPosition();
    Run(*content);
    EXPECT_NEAR(95 + 5 + 20, content->rect().height, 1e-3);
    EXPECT_NEAR(before.y, content->transform().localPosition().y, 1e-4);
}

// Both trees have the same shape, but one hangs under a canvas and the other stands alone, so the
// difference after the first pass comes from the canvas alone.
TEST_F(LayoutTest, TheScenePassLaysOutCanvasesAndMarkedTreesOnly) {
    auto canvas = MakeCanvas("Canvas");
    auto list = MakeRect("List", RectOf(canvas));
    list->gameObject().AddComponent<VerticalLayoutGroup>();
    auto item = MakeRect("Item", list);
    Sized(item, -1, 33);
    auto loose = MakeRect("Loose");
    loose->gameObject().AddComponent<VerticalLayoutGroup>();
    auto looseItem = MakeRect("LooseItem", loose);
    Sized(looseItem, -1, 44);

    LayoutRebuilder::RebuildScene(App().ActiveScene());
    EXPECT_NEAR(100, item->rect().height, 1e-3) << "force expand fills the 100-high list";
    EXPECT_NEAR(100, looseItem->rect().height, 1e-3) << "not under a canvas and not marked: untouched";

    // With the group now 44 high, the item can reach 44 only if the group lays it out. The mark is
    // set on the item, so it has to lead up to the group that controls it.
    loose->SetSizeDelta({100, 44});
    LayoutRebuilder::MarkLayoutForRebuild(*looseItem);
    LayoutRebuilder::RebuildScene(App().ActiveScene());
    EXPECT_NEAR(44, looseItem->rect().height, 1e-3);
    EXPECT_NEAR(100, looseItem->rect().width, 1e-3);
}

} // namespace

namespace {

// The pass keeps what it visits on each object from one pass to the next: components added, removed or
// replaced between passes are taken as they are now.
TEST_F(LayoutTest, ComponentsAddedOrRemovedBetweenPassesAreLaidOutAsTheyAreNow) {
    auto list = MakeRect("List");
    list->SetSizeDelta({200, 500});
    auto row = MakeRect("Row", list);
    row->SetSizeDelta({30, 30});
    // This pass runs before any group exists, so what it keeps for the list must not hide the
    // group added next.
    Run(*list);
    EXPECT_NEAR(30, row->rect().height, 1e-3) << "no group yet";

    auto group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    Sized(row, -1, 80);
    Run(*list);
    EXPECT_NEAR(80, row->rect().height, 1e-3) << "the group and the element added since the last pass";

    // The removal takes effect at once. No frame runs before the next pass, so an ordinary delayed
    // destroy could leave the old group in place.
    DestroyImmediate(*group);
    auto other = list->gameObject().AddComponent<VerticalLayoutGroup>();
    other->SetChildForceExpandHeight(false);
    // The first group had no padding, so a top of 40 can come from the new group alone.
    other->SetPadding({0, 0, 40, 0});
    Run(*list);
    EXPECT_NEAR(40, BoxIn(*list, *row).top, 1e-3) << "a group in the place of a removed one";

    DestroyImmediate(*other);
    // The groups had set the row to 80. Putting back 30 lets the last pass show that nothing
    // drives the height any longer.
    row->SetSizeDelta({30, 30});
    Run(*list);
    EXPECT_NEAR(30, row->rect().height, 1e-3) << "no group any more";
}

} // namespace
