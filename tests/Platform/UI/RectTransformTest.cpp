/*
 * Checks the geometry of RectTransform: how anchors, pivot, size delta and anchored position give
 * a rectangle and a local position, and how these follow a parent, a canvas scale or a camera.
 * Most tests use a 400 x 200 parent centred on its pivot, so its edges lie at x = -200 and 200 and
 * y = -100 and 100, and the expected numbers are worked out from those edges. The canvas tests set
 * the screen resolution first and rebuild the scene before they read sizes, because the canvas
 * takes its size from the screen or the camera view.
 */
#include "Platform/Render/Camera.h"
#include "Platform/UI/CanvasScaler.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace {

class RectTransformTest : public UIFixture {};

// The label tells which case or property failed, since both checks would otherwise report only
// numbers from this helper.
void ExpectVec(Vector2 expected, Vector2 actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-3) << what;
}

// One row of inputs with the two results they must give. The rectangle is relative to the pivot,
// so its x and y are minus the pivot times the size; the local position is where the pivot lands
// in the parent.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    Rect expectedRect;
    Vector2 expectedLocal; // the Transform's local x, y in the 400 x 200 parent centred on its pivot
};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceTheRectangleAsTheEngineDoes) {
    // Size is the parent's size times the anchor span plus the size delta. The pivot lands at the
    // anchor point plus the anchored position. For the half-span row: width 400 * 0.5 + 10 = 210,
    // and x = -200 + 0.25 * 400 = -100. For the row along the top: the anchors meet at y = 100 and
    // the position of -5 gives 95.
    const PlacementCase cases[] = {
        {"point at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {-50, -25, 100, 50},
         {10, 20}},
        {"point at the lower-left",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {10, 20},
         {0, 0, 100, 50},
         {-190, -80}},
        {"stretched both ways",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {-190, -95, 380, 190},
         {0, 0}},
        {"stretched along the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 40},
         {0, -5},
         {-200, -40, 400, 40},
         {0, 95}},
        {"upper-right with its pivot at its lower-right",
         {1, 1},
         {1, 1},
         {1, 0},
         {60, 30},
         {-5, -5},
         {-60, 0, 60, 30},
         {195, 95}},
        {"half-span anchors",
         {0.25f, 0},
         {0.75f, 1},
         {0, 0},
         {10, 0},
         {0, 0},
         {0, 0, 210, 200},
         {-100, -100}},
    };
    auto parent = MakeRect("Parent");
    parent->SetSizeDelta({400, 200});
    for (const auto& c : cases) {
        // Each case gets a new child, so no anchor or pivot carries over from the row before.
        auto rect = MakeRect(c.name, parent);
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchoredPosition);
        Rect r = rect->rect();
        EXPECT_NEAR(c.expectedRect.x, r.x, 1e-3) << c.name;
        EXPECT_NEAR(c.expectedRect.y, r.y, 1e-3) << c.name;
        EXPECT_NEAR(c.expectedRect.width, r.width, 1e-3) << c.name;
        EXPECT_NEAR(c.expectedRect.height, r.height, 1e-3) << c.name;
        Vector3 local = rect->transform().localPosition();
        ExpectVec(c.expectedLocal, {local.x, local.y}, c.name);
    }
}

TEST_F(RectTransformTest, OffsetsInsetTheRectangleFromItsAnchors) {
    auto parent = MakeRect("Parent");
    parent->SetSizeDelta({400, 200});
    auto rect = MakeRect("Child", parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // A pivot off the centre on both axes makes the offsets depend on it: the size delta becomes
    // (-40, -60) and the anchored position (0, -25), yet the edges must stay where the offsets put
    // them.
    rect->SetPivot({0.25f, 0.75f});
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    // Both are read after both were set, which shows that setting the upper offset left the lower
    // one alone.
    ExpectVec({10, 20}, rect->offsetMin(), "offsetMin");
    ExpectVec({-30, -40}, rect->offsetMax(), "offsetMax");
    // 400 - 10 - 30 across and 200 - 20 - 40 up.
    EXPECT_NEAR(360, rect->rect().width, 1e-3);
    EXPECT_NEAR(140, rect->rect().height, 1e-3);
    // The lower-left corner sits 10 and 20 in from the parent's lower-left (-200, -100).
    auto corners = rect->GetWorldCorners();
    EXPECT_NEAR(-190, corners[0].x, 1e-3);
    EXPECT_NEAR(-80, corners[0].y, 1e-3);
    // Corner 2 is the upper right: 200 - 30 = 170 and 100 - 40 = 60.
    EXPECT_NEAR(170, corners[2].x, 1e-3);
    EXPECT_NEAR(60, corners[2].y, 1e-3);
}

// The size delta is what must be left after the anchors have taken their share of the parent's
// width of 400.
struct SizeCase {
    const char* name;
    float anchorMinX;
    float anchorMaxX;
    float expectedSizeDeltaX;
};

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsGivesExactlyThatSize) {
    // Wanted width 100: point anchors span nothing, so the delta is 100; a full stretch gives 100
    // - 400 = -300; half gives 100 - 200 = -100.
    const SizeCase cases[] = {
        {"point anchors", 0.5f, 0.5f, 100},
        {"full stretch", 0, 1, -300},
        {"half stretch", 0.25f, 0.75f, -100},
    };
    auto parent = MakeRect("Parent");
    parent->SetSizeDelta({400, 200});
    for (const auto& c : cases) {
        auto rect = MakeRect(c.name, parent);
        rect->SetAnchorMin({c.anchorMinX, 0.5f});
        rect->SetAnchorMax({c.anchorMaxX, 0.5f});
        rect->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
        // The second axis is set after the first, and the width is checked afterwards, so a call
        // that disturbed the other axis would show.
        rect->SetSizeWithCurrentAnchors(Axis::Vertical, 30);
        EXPECT_NEAR(c.expectedSizeDeltaX, rect->sizeDelta().x, 1e-3) << c.name;
        EXPECT_NEAR(100, rect->rect().width, 1e-3) << c.name;
        EXPECT_NEAR(30, rect->rect().height, 1e-3) << c.name;
        EXPECT_NEAR(c.anchorMinX, rect->anchorMin().x, 1e-6) << "anchors untouched: " << c.name;
    }
}

TEST_F(RectTransformTest, InsetFromAParentEdgeAnchorsToThatEdge) {
    auto parent = MakeRect("Parent");
    parent->SetSizeDelta({400, 200});
    auto rect = MakeRect("Child", parent);
    // Each call fixes one axis only, so two calls are needed to place the rectangle fully. Corner
    // 1 is the upper left and corner 2 the upper right.
    rect->SetInsetAndSizeFromParentEdge(Edge::Top, 10, 50);
    rect->SetInsetAndSizeFromParentEdge(Edge::Right, 20, 80);
    auto corners = rect->GetWorldCorners();
    EXPECT_NEAR(100 - 10, corners[1].y, 1e-3); // top edge 10 below the parent's
    EXPECT_NEAR(200 - 20, corners[2].x, 1e-3); // right edge 20 in from the parent's
    EXPECT_NEAR(50, rect->rect().height, 1e-3);
    EXPECT_NEAR(80, rect->rect().width, 1e-3);
}

TEST_F(RectTransformTest, AParentResizeMovesStretchedChildrenAndKeepsTheirOffsets) {
    auto parent = MakeRect("Parent");
    parent->SetSizeDelta({400, 200});
    auto child = MakeRect("Child", parent);
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 1});
    child->SetPivot({0, 0.5f});
    // The child hangs on the left edge and stretches in height only: its width is 50 whatever the
    // parent's, its height the parent's less 20.
    child->SetSizeDelta({50, -20});
    child->SetAnchoredPosition({10, 0});
    int changes = 0;
    // Subscribed after the setup, so the setters above are not counted.
    child->dimensionsChanged().Subscribe([&](RectTransform*) { ++changes; });

    parent->SetSizeDelta({600, 300});

    // The resize changes both the parent's width and height, but the child must hear of it once,
    // and without a frame or a rebuild in between.
    EXPECT_EQ(1, changes);
    ExpectVec({10, 0}, child->anchoredPosition(), "anchored position kept");
    // 300 - 20. The width stays 50.
    EXPECT_NEAR(280, child->rect().height, 1e-3);
    // The left edge moved from -200 to -300, and the child keeps its 10 from it.
    EXPECT_NEAR(-300 + 10, child->transform().localPosition().x, 1e-3);
}

TEST_F(RectTransformTest, ADirectTransformMoveIsReadBackAsTheAnchoredPosition) {
    auto parent = MakeRect("Parent");
    parent->SetSizeDelta({400, 200});
    auto child = MakeRect("Child", parent);
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 0});
    // The anchor is the parent's lower-left corner at (-200, -100), so this position lies (50, 40)
    // from it.
    child->transform().SetLocalPosition({-150, -60, 7});
    ExpectVec({50, 40}, child->anchoredPosition(), "read back");

    // A later parent resize keeps the position the move gave, relative to the anchor.
    parent->SetSizeDelta({600, 200});
    EXPECT_NEAR(-300 + 50, child->transform().localPosition().x, 1e-3);
    // The resize recomputes x and y; the depth given by the move must survive it.
    EXPECT_NEAR(7, child->transform().localPosition().z, 1e-6);
}

TEST_F(RectTransformTest, WorldCornersGoThroughParentsAndTheCanvasScale) {
    Screen::SetResolution(1080, 1920);
    auto canvas = MakeCanvas("Canvas");
    auto scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});
    // The scale factor and the canvas size are read below, so the scaler has to run first. 1080 /
    // 540 and 1920 / 960 are both 2, which makes the match setting irrelevant here.
    LayoutRebuilder::RebuildScene(App().ActiveScene());
    EXPECT_NEAR(2, canvas->scaleFactor(), 1e-5);
    EXPECT_NEAR(540, RectOf(canvas)->rect().width, 1e-3);

    // A panel filling the canvas less 20 units each side, scaled by half, holding a 100 x 50 child at its
    // lower-left corner offset by (10, 20).
    auto panel = MakeRect("Panel", RectOf(canvas));
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({-40, -40});
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto child = MakeRect("Child", panel);
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 0});
    child->SetPivot({0, 0});
    child->SetSizeDelta({100, 50});
    child->SetAnchoredPosition({10, 20});

    // The corners run clockwise from the lower left: lower left, upper left, upper right, lower
    // right.
    auto corners = child->GetWorldCorners();
    // Panel: 500 x 920 units, centred on the screen centre (540, 960), drawn at 2 × 0.5 = 1 pixel a unit.
    float left = 540 - 250 + 10;
    // This gives 520, and left gives 300. As one unit is one pixel here, the child's 100 x 50 can
    // be added unscaled below.
    float bottom = 960 - 460 + 20;
    EXPECT_NEAR(left, corners[0].x, 1e-2);
    EXPECT_NEAR(bottom, corners[0].y, 1e-2);
    EXPECT_NEAR(left, corners[1].x, 1e-2);
    EXPECT_NEAR(bottom + 50, corners[1].y, 1e-2);
    EXPECT_NEAR(left + 100, corners[2].x, 1e-2);
    EXPECT_NEAR(left + 100, corners[3].x, 1e-2);
    EXPECT_NEAR(bottom, corners[3].y, 1e-2);
}

// The match value matters only in the match mode; the rows for the other modes leave it at 0.
struct ScaleCase {
    const char* name;
    ScreenMatchMode mode;
    float match;
    float expected;
};

TEST_F(RectTransformTest, TheCanvasScalerBlendsWidthAndHeightAsTheEngineDoes) {
    // A 2160 x 1920 screen against an 1080 x 1920 reference: width ratio 2, height ratio 1.
    const ScaleCase cases[] = {
        {"match width", ScreenMatchMode::MatchWidthOrHeight, 0, 2},
        {"match height", ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {"half way, in log space", ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421356f},
        {"expand", ScreenMatchMode::Expand, 0, 1},
        {"shrink", ScreenMatchMode::Shrink, 0, 2},
    };
    // No canvas or scene object is needed, as the screen size is passed to the calculation
    // directly.
    CanvasScaler scaler;
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    for (const auto& c : cases) {
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(c.expected, scaler.ComputeScaleFactor({2160, 1920}), 1e-4) << c.name;
    }
}

TEST_F(RectTransformTest, ACameraCanvasCoversTheCameraView) {
    Screen::SetResolution(1000, 2000);
    auto cameraObject = SceneObject::Create("Main Camera");
    cameraObject->transform().SetPosition({3, 4, -10});
    auto camera = cameraObject->AddComponent<Camera>();
    // The orthographic size is half the view's height, so the view is 10 tall, and the 1000 x 2000
    // screen makes it 10 * 0.5 = 5 wide.
    camera->SetOrthographicSize(5);
    auto canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10);
    LayoutRebuilder::RebuildScene(App().ActiveScene());

    auto corners = RectOf(canvas)->GetWorldCorners();
    // The view is 5 units wide and 10 tall around (3, 4).
    EXPECT_NEAR(3 - 2.5f, corners[0].x, 1e-4);
    EXPECT_NEAR(4 - 5, corners[0].y, 1e-4);
    EXPECT_NEAR(3 + 2.5f, corners[2].x, 1e-4);
    EXPECT_NEAR(4 + 5, corners[2].y, 1e-4);
    // The plane lies 10 in front of the camera at z = -10, hence at 0.
    EXPECT_NEAR(0, corners[0].z, 1e-4);
}

} // namespace
