/*
 * Checks the layout and sizing helpers of the UI tools, largely as tables of inputs and expected
 * results. The plain calculations (remapping a value, the pivot for an alignment, the scale for a
 * sprite) run without a scene, while the component tests build scene objects, set them up and read
 * back the rectangle, sprite or text that changed. The screen's safe area and the list of pending
 * layout rebuilds are shared between tests, so the fixture puts both back after each one.
 * Components that act on activation are added to an inactive object, which is switched on once its
 * settings are in place.
 */
#include "Scripts/UIScripts/UiUtils/CanvasScaleHelper.h"
#include "Scripts/UIScripts/UiUtils/ImageSpriteSwitcher.h"
#include "Scripts/UIScripts/UiUtils/MinMaxLayoutElement.h"
#include "Scripts/UIScripts/UiUtils/SpriteScaler.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"

#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using Platform::SceneObject;
using Platform::Vector2;
using Platform::UI::LayoutRebuilder;
using Platform::UI::RectTransform;
using Platform::UI::TextAnchor;
using namespace ZiBPlatform::UI::Utils;

class LayoutHelpersTest : public TestSupport::LoopFixture {
protected:
    // The safe area goes back to the whole screen; otherwise a phone-shaped area from one case
    // would still decide the answer of UsingPhone in a later test that sets no area itself.
    void TearDown() override {
        LayoutRebuilder::Reset();
        Platform::Screen::SetSafeArea(Platform::Rect(0, 0, static_cast<float>(Platform::Screen::width()),
                                                     static_cast<float>(Platform::Screen::height())));
        LoopFixture::TearDown();
    }
};

// Each range is a vector with its start in x and its end in y, and the end may lie below the
// start.
struct RemapCase {
    Vector2 original;
    Vector2 next;
    float value;
    float expected;
};

class RemapByRange : public ::testing::TestWithParam<RemapCase> {};

// The value's share of the first range is carried to the second. 5 lies halfway through 0..10 and
// gives 150; in the reversed range 10..0, 2.5 lies at (2.5 - 10) / (0 - 10) = 0.75. A range of no
// length has no share, and the result is the start of the new range.
TEST_P(RemapByRange, CarriesThePlaceOver) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(c.expected, Tools::Remap(c.original, c.next, c.value));
}

INSTANTIATE_TEST_SUITE_P(Tools, RemapByRange,
                         ::testing::Values(RemapCase{{0, 10}, {100, 200}, 5, 150},
                                           RemapCase{{0, 10}, {100, 200}, 20, 200}, // clamped at the end
                                           RemapCase{{0, 10}, {100, 200}, -3, 100}, // and at the start
                                           RemapCase{{3, 3}, {100, 200}, 7, 100},   // an empty range
                                           RemapCase{{10, 0}, {0, 1}, 2.5f, 0.75f}));

struct RemapEndCase {
    float currEnd;
    float newEnd;
    float duration;
    float expected;
};

class RemapByEnd : public ::testing::TestWithParam<RemapEndCase> {};

// This overload takes both ranges as starting at 0 and gives duration / currEnd * newEnd, held at
// newEnd. 1 out of 2 gives half of 10, which is 5; 4 out of 2 would give 20 and is cut to 10; a
// currEnd of 0 gives 0 in place of a division by zero.
TEST_P(RemapByEnd, ScalesTheNewEnd) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(c.expected, Tools::Remap(c.currEnd, c.newEnd, c.duration));
}

INSTANTIATE_TEST_SUITE_P(Tools, RemapByEnd,
                         ::testing::Values(RemapEndCase{0, 5, 1, 0}, RemapEndCase{2, 10, 1, 5},
                                           RemapEndCase{2, 10, 4, 10}, RemapEndCase{4, 8, 0, 0}));

struct AspectCase {
    float width;
    float height;
    bool phone;
    float match; // against a 1080 × 1920 reference
};

class SafeAreaAspect : public LayoutHelpersTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(SafeAreaAspect, DecidesPhoneAndCanvasMatch) {
    const auto& c = GetParam();
    Platform::Screen::SetSafeArea(Platform::Rect(0, 0, c.width, c.height));
    EXPECT_EQ(c.phone, Tools::UsingPhone());

    auto canvas = SceneObject::Create("Canvas");
    // Kept inactive until the reference resolution and the match are set, because the helper
    // writes its match when the object becomes active. The starting 0.5 equals neither outcome, so
    // a helper that did nothing would fail each case.
    canvas->SetActive(false);
    auto scaler = canvas->AddComponent<Platform::UI::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    canvas->AddComponent<CanvasScaleHelper>();
    canvas->SetActive(true);
    EXPECT_FLOAT_EQ(c.match, scaler->matchWidthOrHeight());
}

INSTANTIATE_TEST_SUITE_P(Tools, SafeAreaAspect,
                         ::testing::Values(AspectCase{1080, 2340, true, 0.0f},  // 0.4615
                                           AspectCase{1536, 2048, false, 1.0f}, // 0.75
                                           AspectCase{1080, 1920, false, 1.0f}, // exactly 9:16
                                           AspectCase{1000, 1920, true, 0.0f}));

struct PivotCase {
    TextAnchor alignment;
    Vector2 pivot;
};

class AlignmentPivot : public ::testing::TestWithParam<PivotCase> {};

// The column gives x (left 0, centre 0.5, right 1) and the row gives y (lower 0, middle 0.5, upper
// 1). A value outside the enumeration, such as 12, returns the pivot passed in as second argument.
TEST_P(AlignmentPivot, FollowsRowAndColumn) {
    EXPECT_EQ(GetParam().pivot, MinMaxLayoutElement::PivotFor(GetParam().alignment, {0.3f, 0.3f}));
}

INSTANTIATE_TEST_SUITE_P(MinMaxLayoutElement, AlignmentPivot,
                         ::testing::Values(PivotCase{TextAnchor::UpperLeft, {0, 1}},
                                           PivotCase{TextAnchor::UpperCenter, {0.5f, 1}},
                                           PivotCase{TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                                           PivotCase{TextAnchor::MiddleRight, {1, 0.5f}},
                                           PivotCase{TextAnchor::LowerLeft, {0, 0}},
                                           PivotCase{TextAnchor::LowerRight, {1, 0}},
                                           PivotCase{static_cast<TextAnchor>(12), {0.3f, 0.3f}}));

struct ScaleCase {
    SpriteScaler::ScaleMode mode;
    Vector2 sprite;
    Vector2 view;
    Vector2 scale;
};

class SpriteScale : public ::testing::TestWithParam<ScaleCase> {};

// The ratios of view to sprite are 10 / 4 = 2.5 and 20 / 2 = 10. Fit takes the smaller for both
// axes, Fill the larger, and StretchFill each axis its own, which gives up the sprite's
// proportions. An unknown mode leaves the scale at 1.
TEST_P(SpriteScale, FillsFitsOrStretches) {
    const auto& c = GetParam();
    EXPECT_EQ(c.scale, SpriteScaler::ScaleFor(c.mode, c.sprite, c.view));
}

INSTANTIATE_TEST_SUITE_P(
    SpriteScaler, SpriteScale,
    ::testing::Values(ScaleCase{SpriteScaler::ScaleMode::Fit, {4, 2}, {10, 20}, {2.5f, 2.5f}},
                      ScaleCase{SpriteScaler::ScaleMode::Fill, {4, 2}, {10, 20}, {10, 10}},
                      ScaleCase{SpriteScaler::ScaleMode::StretchFill, {4, 2}, {10, 20}, {2.5f, 10}},
                      ScaleCase{static_cast<SpriteScaler::ScaleMode>(7), {4, 2}, {10, 20}, {1, 1}}));

TEST_F(LayoutHelpersTest, SpriteScalerPutsThePivotOnTheView) {
    auto cameraObject = SceneObject::Create("Camera");
    cameraObject->SetTag(Platform::Camera::MainCameraTag);
    auto camera = cameraObject->AddComponent<Platform::Camera>();
    auto sprite = SceneObject::Create("Background");
    // The scaler does its work on activation, so sprite, size, mode and pivot are all set while
    // the object is off.
    sprite->SetActive(false);
    auto renderer = sprite->AddComponent<Platform::SpriteRenderer>();
    renderer->SetSprite("Backgrounds/Sky");
    renderer->SetSize({4, 2});
    auto scaler = sprite->AddComponent<SpriteScaler>();
    scaler->_scaleMode = SpriteScaler::ScaleMode::Fit;
    scaler->_pivot = {0.5f, 0.0f}; // the sprite's bottom edge on the view's bottom edge
    sprite->SetActive(true);

    const float height = camera->orthographicSize() * 2;
    // The view is aspect * height wide and the sprite 4 x 2, so Fit takes the smaller of the two
    // ratios.
    const float s = std::min(camera->aspect() * height / 4, height / 2);
    EXPECT_FLOAT_EQ(s, sprite->transform().localScale().x);
    EXPECT_FLOAT_EQ(0.0f, sprite->transform().localScale().z);
    const auto bottom = camera->ViewportToWorldPoint({0.5f, 0.0f, 0});
    // The sprite is placed by its centre, so with its bottom edge on the view's bottom edge it
    // lies half its scaled height, s * 2 / 2, higher.
    EXPECT_NEAR(bottom.y + s * 2 * 0.5f, sprite->transform().position().y, 1e-4f);
}

TEST_F(LayoutHelpersTest, MinMaxReportsAndKeepsItsLimits) {
    auto object = SceneObject::Create("Panel");
    auto rect = object->AddComponent<RectTransform>();
    // The width of 500 is over the maximum of 300 set later, and the height of 80 lies inside its
    // limits, so the layout step has to correct one axis and leave the other.
    rect->SetSizeDelta({500, 80});
    auto element = object->AddComponent<MinMaxLayoutElement>();
    // The defaults report the actual (infinite) size and no flexibility.
    element->CalculateLayoutInputHorizontal();
    EXPECT_EQ(std::numeric_limits<float>::infinity(), element->preferredWidth());
    EXPECT_FLOAT_EQ(0.0f, element->flexibleWidth());

    // Content that prefers 500 is held to the maximum of 300, and the rectangle set to 300 wide.
    auto content = object->AddComponent<Platform::UI::LayoutElement>();
    content->SetPreferredWidth(500);
    content->SetPreferredHeight(20);
    element->SetReportActualSizeToParent(false);
    element->SetMaxSize({300, 1000});
    element->SetMinSize({0, 40});
    // The inputs are worked out before any size is applied, as in a layout pass: the Set calls
    // below rely on limits and preferences already being known.
    element->CalculateLayoutInputHorizontal();
    element->CalculateLayoutInputVertical();
    EXPECT_FLOAT_EQ(300.0f, element->preferredWidth());
    EXPECT_FLOAT_EQ(40.0f, element->preferredHeight()); // raised to the minimum
    EXPECT_FLOAT_EQ(1.0f, element->flexibleWidth());
    element->SetLayoutHorizontal();
    element->SetLayoutVertical();
    EXPECT_FLOAT_EQ(300.0f, rect->rect().width);
    EXPECT_TRUE(element->DrivesWidth());
    EXPECT_FALSE(element->DrivesHeight()); // 80 is within 40..1000

    // A size already within the limits is left as it is.
    element->SetLayoutHorizontal();
    // The width is 300 by now, so the second pass has nothing to correct and gives up its hold on
    // that axis.
    EXPECT_FALSE(element->DrivesWidth());
}

TEST_F(LayoutHelpersTest, MinMaxAsksToBeIgnoredWhenItWantsNothing) {
    auto object = SceneObject::Create("Panel");
    object->AddComponent<RectTransform>();
    auto element = object->AddComponent<MinMaxLayoutElement>();
    element->SetReportActualSizeToParent(false);
    element->SetIgnoreLayoutWhenSizeZero(true);
    // There is no content and no minimum, so the element wants 0 on both axes and asks its parent
    // to pass it over. A minimum width of 10 is enough to end that, and repeating the horizontal
    // step alone makes it show.
    element->CalculateLayoutInputHorizontal();
    element->CalculateLayoutInputVertical();
    EXPECT_TRUE(element->ignoreLayout());
    element->SetMinSize({10, 0});
    element->CalculateLayoutInputHorizontal();
    EXPECT_FALSE(element->ignoreLayout());
}

TEST_F(LayoutHelpersTest, AWriteThatChangesNothingCausesNoRebuild) {
    auto object = SceneObject::Create("Panel");
    auto rect = object->AddComponent<RectTransform>();
    auto element = object->AddComponent<MinMaxLayoutElement>();
    element->SetAlignment(TextAnchor::LowerRight);
    EXPECT_EQ(Vector2(1, 0), rect->pivot());

    // One setter with two writes: same stores an equal or nearly equal value, changed a clearly
    // different one. The name labels a failure.
    struct Write {
        const char* name;
        std::function<void()> same;
        std::function<void()> changed;
    };
    // The tolerance is under test too: 1.0f + 1e-7f rounds to the next float above 1, so an exact
    // comparison would see a change and mark the element. The entries run in order on one element,
    // so each finds what the earlier ones stored.
    const Write writes[] = {
        {"MinSize", [&] { element->SetMinSize(element->MinSize() + Vector2(1e-6f, 0)); },
         [&] {
             element->SetMinSize({5, 5});
         }},
        {"MaxSize", [&] { element->SetMaxSize(element->MaxSize()); },
         [&] {
             element->SetMaxSize({50, 50});
         }},
        {"Alignment", [&] { element->SetAlignment(TextAnchor::LowerRight); },
         [&] { element->SetAlignment(TextAnchor::UpperLeft); }},
        {"ReportActualSize",
         [&] { element->SetReportActualSizeToParent(element->ReportActualSizeToParent()); },
         [&] { element->SetReportActualSizeToParent(!element->ReportActualSizeToParent()); }},
        {"IgnoreWhenZero", [&] { element->SetIgnoreLayoutWhenSizeZero(element->IgnoreLayoutWhenSizeZero()); },
         [&] { element->SetIgnoreLayoutWhenSizeZero(!element->IgnoreLayoutWhenSizeZero()); }},
        {"FlexibleWidth", [&] { element->SetFlexibleWidthWhenFree(1.0f + 1e-7f); },
         [&] { element->SetFlexibleWidthWhenFree(2.0f); }},
        {"FlexibleHeight", [&] { element->SetFlexibleHeightWhenFree(1.0f); },
         [&] { element->SetFlexibleHeightWhenFree(0.5f); }},
    };
    for (const auto& write : writes) {
        // Emptying the list before each entry makes the 0 and the 1 belong to that entry alone.
        // The same write goes first, since the changed one leaves a mark behind.
        LayoutRebuilder::Reset();
        write.same();
        EXPECT_EQ(0u, LayoutRebuilder::PendingCount()) << write.name;
        write.changed();
        EXPECT_EQ(1u, LayoutRebuilder::PendingCount()) << write.name;
    }
    // Padding always stores and marks.
    LayoutRebuilder::Reset();
    element->SetPadding(element->Padding());
    EXPECT_EQ(1u, LayoutRebuilder::PendingCount());
    // An inactive element stores the value but marks nothing.
    object->SetActive(false);
    // Comes after the object is switched off, because switching it off may itself ask for a
    // rebuild.
    LayoutRebuilder::Reset();
    element->SetMinSize({9, 9});
    EXPECT_EQ(Vector2(9, 9), element->MinSize());
    EXPECT_EQ(0u, LayoutRebuilder::PendingCount());
}

TEST_F(LayoutHelpersTest, ImageSpriteSwitcherClampsTheIndex) {
    auto object = SceneObject::Create("Chest");
    auto image = object->AddComponent<Platform::UI::Image>();
    auto switcher = object->AddComponent<ImageSpriteSwitcher>();
    // Setting the list shows a sprite straight away, without a call to SetIndex; the index starts
    // at 0.
    switcher->SetSprites({"Chest/Wood", "Chest/Silver", "Chest/Gold"});
    EXPECT_EQ("Chest/Wood", image->sprite());
    // An index outside the list is pulled to the nearer end and stored that way: with three
    // sprites 7 becomes 2, and -1 becomes 0.
    switcher->SetIndex(7);
    EXPECT_EQ(2, switcher->Index());
    EXPECT_EQ("Chest/Gold", image->sprite());
    switcher->SetIndex(-1);
    EXPECT_EQ(0, switcher->Index());
    EXPECT_EQ("Chest/Wood", image->sprite());
    switcher->SetIndex(1);
    switcher->SetSprites({"Chest/A", "Chest/B"}); // the current index shows from the new list
    EXPECT_EQ("Chest/B", image->sprite());
}

TEST_F(LayoutHelpersTest, SetCounterObjectWritesOneCharacterPerLabel) {
    auto parent = SceneObject::Create("Counter");
    std::vector<std::shared_ptr<Platform::UI::Text>> labels;
    for (int i = 0; i < 4; ++i) {
        labels.push_back(
            SceneObject::Create("Digit", &parent->transform())->AddComponent<Platform::UI::Text>());
        // The dash shows whether a label has been written to, which an empty text could not tell
        // from a cleared one.
        labels.back()->SetText("-");
    }
    Tools::SetCounterObject(*parent, "12:34"); // five characters, four labels: nothing changes
    for (const auto& label : labels) {
        EXPECT_EQ("-", label->text());
    }
    Tools::SetCounterObject(*parent, "1234");
    EXPECT_EQ("1", labels[0]->text());
    EXPECT_EQ("4", labels[3]->text());
    // A shorter string fills from the first label on, so the four labels now read 9, 8, 3, 4.
    Tools::SetCounterObject(*parent, "98");
    EXPECT_EQ("8", labels[1]->text());
    EXPECT_EQ("3", labels[2]->text()); // the labels after the string keep theirs
}

TEST_F(LayoutHelpersTest, SnapScrollPutsTheChildAtTheViewOrigin) {
    auto view = SceneObject::Create("View");
    view->AddComponent<RectTransform>()->SetSizeDelta({400, 600});
    auto scroll = view->AddComponent<Platform::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    auto content = SceneObject::Create("Content", &view->transform());
    auto contentRect = content->AddComponent<RectTransform>();
    contentRect->SetSizeDelta({400, 2000});
    scroll->SetContent(contentRect);
    auto child = SceneObject::Create("Item", &content->transform());
    auto childRect = child->AddComponent<RectTransform>();
    // The item lies 700 below the content's origin, so the content has to rise by 700 to bring it
    // to the view's origin. The 30 to the side must remain, because horizontal scrolling is off.
    childRect->SetAnchoredPosition({30, -700});
    Tools::SnapScroll(*scroll, *childRect);
    const auto inView = view->transform().InverseTransformPoint(child->transform().position());
    EXPECT_NEAR(0.0f, inView.y, 1e-3f);
    EXPECT_NEAR(30.0f, inView.x, 1e-3f); // the axis it does not scroll stays
}

TEST_F(LayoutHelpersTest, ScreenRectangleOfAUIRectangle) {
    auto cameraObject = SceneObject::Create("Camera");
    auto camera = cameraObject->AddComponent<Platform::Camera>();
    auto object = SceneObject::Create("Box");
    auto rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta({2.5f, 1.5f});
    const auto corners = rect->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right; these two are enough for the whole
    // screen rectangle.
    const auto bl = camera->WorldToScreenPoint(corners[0]);
    const auto tr = camera->WorldToScreenPoint(corners[2]);
    auto exact = Tools::RectTransformToScreenSpace(*rect, *camera, false);
    EXPECT_FLOAT_EQ(bl.x, exact.x);
    EXPECT_FLOAT_EQ(tr.y - bl.y, exact.height);
    // With the last argument true, each corner is cut to a whole number before the subtraction,
    // which is not the same as cutting the width. Corners at 10.6 and 20.4 give 20 - 10 = 10,
    // while their distance of 9.8 would be cut to 9.
    auto cut = Tools::RectTransformToScreenSpace(*rect, *camera, true);
    EXPECT_FLOAT_EQ(std::trunc(bl.x), cut.x);
    EXPECT_FLOAT_EQ(std::trunc(tr.x) - std::trunc(bl.x), cut.width);
}

} // namespace
