/*
 * Builds small canvases in a live scene, sends pointer input at chosen screen pixels and checks
 * which object takes the hit, which listeners run and in what order overlapping graphics answer.
 * Two paths are driven: whole taps or single pointer changes, which end in click counters, and
 * raycasts, which return the hit list with the top-most object first. Rectangles are given as x,
 * y, width and height from the parent's lower-left corner, with y growing upwards. Where a test
 * loops over a table and sends input at the same pixels again, each round either resets the shared
 * scene or destroys its canvas and runs a frame, so that no earlier object lies under the next
 * round's pointer.
 */
#include "Platform/Render/Camera.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/UIInput.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace UITest;

namespace {

// Adds two helpers to the shared UI fixture: one makes a button whose clicks can be counted, the
// other taps after bringing the layout up to date.
class HitTestTest : public UIFixture {
protected:
    // A button with its own image, covering screen pixels, that counts its clicks.
    struct CountingButton {
        std::shared_ptr<Button> button;
        std::shared_ptr<Image> image;
        int clicks = 0;
    };
    // The result is held by pointer because the click listener keeps the struct's address. Moving
    // the unique_ptr leaves that address as it is, while returning the struct by value could leave
    // the listener with a stale one. The result has to live as long as the button can still be
    // tapped.
    std::unique_ptr<CountingButton> MakeButton(const std::string& name,
                                               const std::shared_ptr<RectTransform>& parent, Rect pixels) {
        auto made = std::make_unique<CountingButton>();
        auto rect = MakeScreenRect(name, parent, pixels);
        made->image = rect->gameObject().AddComponent<Image>();
        made->button = rect->gameObject().AddComponent<Button>();
        // The button tints this image by its state, which the interactable test reads back through
        // the image's tint.
        made->button->SetTargetGraphic(made->image);
        CountingButton* raw = made.get();
        made->button->onClick().AddListener([raw] { ++raw->clicks; });
        return made;
    }

    // The layout pass comes first so that the tap meets rectangles that match the latest changes.
    // The result is the object that was clicked, or null when no click was completed, as over
    // empty space or when a listener threw.
    static std::shared_ptr<SceneObject> Tap(Vector2 at) {
        LayoutRebuilder::RebuildScene(Scene::Active());
        return UIInput::Tap(at);
    }
};

// Play covers x 100 to 300 and Shop x 400 to 600, both at y 100 to 200, so x 150 falls on Play and
// x 350 in the gap. The last sum shows that the tap in the gap reached neither button.
TEST_F(HitTestTest, ATapClicksTheButtonUnderItAndNothingElse) {
    auto canvas = MakeCanvas("Canvas");
    auto play = MakeButton("Play", RectOf(canvas), {100, 100, 200, 100});
    auto shop = MakeButton("Shop", RectOf(canvas), {400, 100, 200, 100});
    EXPECT_EQ(&play->button->gameObject(), Tap({150, 150}).get());
    EXPECT_EQ(1, play->clicks);
    EXPECT_EQ(0, shop->clicks);
    EXPECT_EQ(nullptr, Tap({350, 150})) << "between the buttons";
    EXPECT_EQ(1, play->clicks + shop->clicks);
}

// The window's pointer, one change at a time: a release over the pressed button clicks it; a release
// beside it does not; a move past the drag threshold drags the scroll view the button lies in, and the
// button's press is lifted without a click.
TEST_F(HitTestTest, TheWindowPointerClicksOnReleaseOverThePressAndDragsScrollViews) {
    auto canvas = MakeCanvas("Canvas");
    auto view = MakeScreenRect("View", RectOf(canvas), {100, 100, 400, 400});
    view->gameObject().AddComponent<Image>();
    // 400 x 1200, hung from the view's top edge: its lower-left corner lies at screen y -700.
    auto content = MakeRect("Content", view);
    // The anchors span the view's width along its top edge, so a size delta of 0 across gives the
    // view's 400. With the pivot on the top edge too, an anchored y of 0 puts the content's top on
    // the view's top, and a positive y moves the content up.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    auto scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    // These settings make the scrolled distance exact: nothing moves sideways, nothing glides on
    // after the release, and the 800 pixels of content beyond the view leave ample room for a
    // clamped move of 50.
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    scroll->SetMovementType(MovementType::Clamped);
    // Screen (150..450, 300..400).
    auto row = MakeButton("Row", content, {50, 1000, 300, 100});

    enum class Change { Down, Move, Up };
    struct Step {
        Change change;
        Vector2 at;
    };
    // Each case is a full gesture that starts with a press and ends with a release, so the checks
    // after the steps can expect an idle pointer every time.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
        float scrolled; // how far the content moved up
    };
    // The small move goes 5 across and 6 up, about 7.8 pixels, and still counts as a click. In the
    // drag the pointer travels 100 pixels in all, but the step to y 400 merely starts the drag.
    // Scrolling is measured from there, so the step to y 450 gives 50 and not 100.
    const std::vector<Case> cases = {
        {"a press and a release on the button", {{Change::Down, {200, 350}}, {Change::Up, {200, 350}}}, 1, 0},
        {"a move inside the drag threshold",
         {{Change::Down, {200, 350}}, {Change::Move, {205, 356}}, {Change::Up, {205, 356}}},
         1,
         0},
        {"a release beside the button", {{Change::Down, {200, 350}}, {Change::Up, {200, 450}}}, 0, 0},
        // The drag begins where the threshold is passed, as the engine's does.
        {"a drag up the view",
         {{Change::Down, {200, 350}},
          {Change::Move, {200, 400}},
          {Change::Move, {200, 450}},
          {Change::Up, {200, 450}}},
         0,
         50},
        {"a press beside the button released on it",
         {{Change::Down, {200, 450}}, {Change::Up, {200, 350}}},
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene. After the drag the content would stay 50 higher and the row
        // would cover y 350 to 450 instead of 300 to 400, so the position and the counter start
        // afresh.
        content->SetAnchoredPosition({0, 0});
        row->clicks = 0;
        // The steps below call the pointer functions directly and do not pass through the Tap
        // helper, so the layout pass has to be run here.
        LayoutRebuilder::RebuildScene(Scene::Active());
        for (const auto& step : c.steps) {
            switch (step.change) {
            case Change::Down:
                UIInput::PointerDown(step.at);
                EXPECT_TRUE(UIInput::IsPointerDown());
                break;
            case Change::Move:
                UIInput::PointerMove(step.at);
                break;
            case Change::Up:
                UIInput::PointerUp(step.at);
                break;
            }
        }
        // These hold for every case, whether the release clicked, missed or ended a drag: no
        // pointer, drag or pressed state may be left for the next gesture.
        EXPECT_FALSE(UIInput::IsPointerDown());
        EXPECT_FALSE(scroll->dragging());
        EXPECT_EQ(c.clicks, row->clicks);
        EXPECT_NEAR(c.scrolled, content->anchoredPosition().y, 1e-3f);
        EXPECT_FALSE(row->button->currentSelectionState() == SelectionState::Pressed)
            << "the press was lifted";
    }
}

// The label has no click handler of its own, so although it is the top hit, the click has to
// travel up to its parent, the button.
TEST_F(HitTestTest, ATapOnAButtonsLabelReachesTheButton) {
    auto canvas = MakeCanvas("Canvas");
    auto play = MakeButton("Play", RectOf(canvas), {100, 100, 200, 100});
    auto label = MakeRect("Label", RectTransform::Of(play->button->gameObject()));
    // Anchors at both corners with a size delta of 0 stretch the label over the whole button, so
    // the point (150, 150) meets the text as well as the button's image.
    label->SetAnchorMin({0, 0});
    label->SetAnchorMax({1, 1});
    label->SetSizeDelta({0, 0});
    label->gameObject().AddComponent<Text>()->SetText("Play");
    auto hits = UIInput::RaycastAll({150, 150});
    // An assertion that ends the test is used because the next line indexes the list.
    ASSERT_EQ(2u, hits.size());
    EXPECT_EQ(&label->gameObject(), hits[0].gameObject.get()) << "the later child draws on top";
    Tap({150, 150});
    EXPECT_EQ(1, play->clicks);
}

// One row for each way to stop a button, plus a first row where nothing stops it. Each of the
// other rows switches off a single flag, so a failure points at that flag.
struct StopCase {
    const char* name;
    bool buttonInteractable;
    bool groupInteractable;
    bool buttonEnabled;
    int expectedClicks;
};

TEST_F(HitTestTest, OnlyAnInteractableEnabledButtonFires) {
    const StopCase cases[] = {
        {"interactable", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"in a group that is not interactable", true, false, true, 0},
        {"disabled component", true, true, false, 0},
    };
    for (const auto& c : cases) {
        // The group sits on the canvas, an ancestor of the button, so its flag has to reach the
        // button through the hierarchy.
        auto canvas = MakeCanvas(c.name);
        auto group = canvas->gameObject().AddComponent<CanvasGroup>();
        group->SetInteractable(c.groupInteractable);
        auto play = MakeButton("Play", RectOf(canvas), {100, 100, 200, 100});
        play->button->SetInteractable(c.buttonInteractable);
        play->button->SetEnabled(c.buttonEnabled);
        Tap({150, 150});
        EXPECT_EQ(c.expectedClicks, play->clicks) << c.name;
        // The look is checked for buttons that are enabled but refuse the click, whether through
        // their own flag or the group's. The row with the disabled component is left out. No frame
        // runs after the tap, so the tint must already be in place.
        if (c.buttonEnabled && c.expectedClicks == 0) {
            EXPECT_EQ(SelectionState::Disabled, play->button->currentSelectionState()) << c.name;
            EXPECT_EQ(play->button->colors().disabledColor, play->image->tint()) << c.name;
        }
        // The next case puts its button on the same pixels. Running a frame after the destroy lets
        // this canvas go first, so the next tap meets a single button.
        Destroy(canvas->gameObjectPtr());
        RunFrames(1);
    }
}

// The popup's order 10 puts it over the screen's 0, and its dimmer covers the button. Each way of
// letting taps through is tried alone, and the click count runs on through the steps: 0, then 1,
// then 2.
TEST_F(HitTestTest, APopupCanvasWithAFullScreenImageStopsTapsUnlessItsGroupLetsThemThrough) {
    auto screen = MakeCanvas("Screen", 0);
    auto play = MakeButton("Play", RectOf(screen), {100, 100, 200, 100});
    auto popup = MakeCanvas("Blocker", 10);
    auto dimmer = MakeScreenRect("Dimmer", RectOf(popup), {0, 0, 1080, 1920});
    dimmer->gameObject().AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
    auto group = popup->gameObject().AddComponent<CanvasGroup>();

    // The half transparent image still takes the hit. Neither it nor its canvas handles clicks, so
    // the tap ends with no clicked object instead of falling through to the button below.
    EXPECT_EQ(nullptr, Tap({150, 150}));
    EXPECT_EQ(0, play->clicks) << "the blocker takes the tap";

    group->SetBlocksRaycasts(false);
    Tap({150, 150});
    EXPECT_EQ(1, play->clicks) << "a group that blocks no raycasts lets it through";

    // Blocking is switched back on first, so that the next tap can get through solely because of
    // the image's own setting.
    group->SetBlocksRaycasts(true);
    dimmer->gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    Tap({150, 150});
    EXPECT_EQ(2, play->clicks) << "an image that is no raycast target lets it through";
}

// Three listeners count side by side: a persistent one, a bound member function and the run-time
// one that MakeButton adds. After the three taps they stand at 3, 1 and 2, because the bound one
// is removed after the first tap and the run-time ones after the second.
TEST_F(HitTestTest, TemplateListenersSurviveRemoveAllListeners) {
    auto canvas = MakeCanvas("Canvas");
    auto play = MakeButton("Play", RectOf(canvas), {100, 100, 200, 100});
    int templateClicks = 0;
    play->button->onClick().AddPersistentListener([&] { ++templateClicks; });
    struct Owner : Object {
        int clicks = 0;
        void OnClick() { ++clicks; }
    } owner;
    auto bound = Delegate<void()>::Bind(&owner, &Owner::OnClick);
    play->button->onClick().AddListener(bound);
    Tap({150, 150});
    EXPECT_EQ(1, templateClicks);
    EXPECT_EQ(1, owner.clicks);

    // This delegate is a new object, so the removal has to match by target and member function and
    // not by identity.
    play->button->onClick().RemoveListener(Delegate<void()>::Bind(&owner, &Owner::OnClick));
    Tap({150, 150});
    EXPECT_EQ(1, owner.clicks) << "a freshly bound delegate removes the registered one";
    EXPECT_EQ(2, play->clicks);

    play->button->onClick().RemoveAllListeners();
    Tap({150, 150});
    EXPECT_EQ(3, templateClicks) << "the template's listener stays";
    EXPECT_EQ(2, play->clicks) << "run-time listeners are gone";
    EXPECT_EQ(1u, play->button->onClick().GetPersistentEventCount());
}

// The counting listener was added first, by MakeButton, yet it stays at 0: persistent listeners
// run before run-time ones, and the exception ends the rest of the call. It is caught on the way
// and logged, so it does not reach the test, and the tap reports no clicked object.
TEST_F(HitTestTest, AThrowingListenerIsLoggedAndEndsOnlyThatTap) {
    auto canvas = MakeCanvas("Canvas");
    auto play = MakeButton("Play", RectOf(canvas), {100, 100, 200, 100});
    play->button->onClick().AddPersistentListener([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(nullptr, Tap({150, 150}));
    EXPECT_TRUE(Log().Contains(LogType::Exception, "boom"));
    EXPECT_EQ(0, play->clicks);
}

// Each event appends its own letter to one string, so the comparison checks the order and the
// count together: down, up, click, once each.
TEST_F(HitTestTest, EventTriggersSeeDownUpAndClick) {
    auto canvas = MakeCanvas("Canvas");
    auto bar = MakeScreenRect("Scrollbar", RectOf(canvas), {0, 0, 50, 500});
    bar->gameObject().AddComponent<Image>();
    auto trigger = bar->gameObject().AddComponent<EventTrigger>();
    std::string seen;
    for (auto [type, mark] :
         {std::pair{EventTriggerType::PointerDown, 'd'}, std::pair{EventTriggerType::PointerUp, 'u'},
          std::pair{EventTriggerType::PointerClick, 'c'}}) {
        EventTrigger::Entry entry;
        entry.eventID = type;
        // A structured binding cannot be captured by a lambda before C++20, so the letter is
        // copied into a plain variable. It is captured by value because it ends with the loop
        // round, while the string outlives the tap and is captured by reference.
        char m = mark;
        entry.callback.AddListener([&seen, m](const PointerEventData&) { seen += m; });
        trigger->triggers().push_back(std::move(entry));
    }
    Tap({10, 10});
    EXPECT_EQ("duc", seen);
}

// Two canvases with their order and layer, and the name of the image expected on top.
struct OrderCase {
    const char* name;
    int orderA, orderB;
    const char* layerA;
    const char* layerB;
    const char* expectedTop;
};

TEST_F(HitTestTest, TheTopMostHitFollowsSortingLayerThenOrderThenHierarchy) {
    // Popups ranks above Default here. That lets A with order 0 in Popups beat B with order 99 in
    // Default, which shows that the order is compared only within one layer.
    SortingLayer::SetLayers({{0, "Default"}, {7, "Popups"}});
    const OrderCase cases[] = {
        {"higher sort order", 5, 1, "Default", "Default", "A"},
        {"lower sort order", 0, 3, "Default", "Default", "B"},
        {"sorting layer over sort order", 0, 99, "Popups", "Default", "A"},
        {"equal: the later canvas in the hierarchy", 2, 2, "Default", "Default", "B"},
    };
    for (const auto& c : cases) {
        auto a = MakeCanvas("A", c.orderA);
        a->SetSortingLayerName(c.layerA);
        // Both images cover the same square, so the point (50, 50) meets both and nothing but the
        // sorting can decide which comes first.
        MakeScreenRect("A", RectOf(a), {0, 0, 100, 100})->gameObject().AddComponent<Image>();
        auto b = MakeCanvas("B", c.orderB);
        b->SetSortingLayerName(c.layerB);
        MakeScreenRect("B", RectOf(b), {0, 0, 100, 100})->gameObject().AddComponent<Image>();
        LayoutRebuilder::RebuildScene(Scene::Active());
        auto hits = UIInput::RaycastAll({50, 50});
        ASSERT_EQ(2u, hits.size()) << c.name;
        EXPECT_EQ(c.expectedTop, hits[0].gameObject->name()) << c.name;
        Destroy(a->gameObjectPtr());
        Destroy(b->gameObjectPtr());
        RunFrames(1);
    }
}

// The canvas has three children in the order Nested, First, Second, and later siblings draw on
// top. Without its own sorting the nested canvas takes part by its place in that order, so
// InNested starts at the bottom.
TEST_F(HitTestTest, SiblingOrderAndNestedCanvasesThatOverrideSorting) {
    auto canvas = MakeCanvas("Canvas", 0);
    auto nested = MakeScreenRect("Nested", RectOf(canvas), {0, 0, 100, 100});
    auto nestedCanvas = nested->gameObject().AddComponent<Canvas>();
    MakeScreenRect("InNested", nested, {0, 0, 100, 100})->gameObject().AddComponent<Image>();
    auto first = MakeScreenRect("First", RectOf(canvas), {0, 0, 100, 100});
    first->gameObject().AddComponent<Image>();
    auto second = MakeScreenRect("Second", RectOf(canvas), {0, 0, 100, 100});
    second->gameObject().AddComponent<Image>();
    LayoutRebuilder::RebuildScene(Scene::Active());

    EXPECT_EQ("Second", UIInput::RaycastAll({50, 50})[0].gameObject->name());
    // The order becomes Second, Nested, First, which brings First to the top. No layout pass runs
    // before the next raycast, so the raycast has to follow the new order by itself.
    second->transform().SetAsFirstSibling();
    EXPECT_EQ("First", UIInput::RaycastAll({50, 50})[0].gameObject->name());

    // The override takes the nested canvas out of the sibling order, and its order 1 then beats
    // the parent canvas's 0.
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(1);
    EXPECT_EQ("InNested", UIInput::RaycastAll({50, 50})[0].gameObject->name())
        << "a nested canvas that overrides sorting draws by its own order";
}

// The overlay has order -5 and the camera canvas 50, so sorting by order alone would give the
// opposite result: the render mode is compared first.
TEST_F(HitTestTest, OverlayCanvasesLieOverCameraCanvases) {
    auto cameraObject = SceneObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto camera = cameraObject->AddComponent<Camera>();
    auto overlay = MakeCanvas("Overlay", -5);
    MakeScreenRect("OverlayImage", RectOf(overlay), {0, 0, 100, 100})->gameObject().AddComponent<Image>();
    auto world = MakeCanvas("World", 50);
    world->SetRenderMode(RenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(camera);
    MakeScreenRect("WorldImage", RectOf(world), {0, 0, 100, 100})->gameObject().AddComponent<Image>();
    LayoutRebuilder::RebuildScene(Scene::Active());
    auto hits = UIInput::RaycastAll({50, 50});
    ASSERT_EQ(2u, hits.size());
    EXPECT_EQ("OverlayImage", hits[0].gameObject->name());
    EXPECT_EQ("WorldImage", hits[1].gameObject->name()) << "the camera canvas is hit through its camera";
    // This point lies 50 pixels to the right of both images. The empty result shows that the
    // camera canvas tests the point against its rectangles too.
    EXPECT_TRUE(UIInput::RaycastAll({150, 50}).empty());
}

// Settings for a parent and a child group, and the alpha and interactability expected at a leaf
// below both.
struct GroupCase {
    const char* name;
    float parentAlpha, childAlpha;
    bool parentInteractable, childIgnoresParents, parentGroupEnabled;
    float expectedAlpha;
    bool expectedInteractable;
};

// The walk goes from the leaf upwards and multiplies alphas: 0.5 and 0.5 give 0.25. When the child
// ignores its parents, its own 0.8 stands and the parent's interactable flag no longer counts.
TEST_F(HitTestTest, CanvasGroupsCombineDownTheHierarchy) {
    const GroupCase cases[] = {
        {"alphas multiply", 0.5f, 0.5f, true, false, true, 0.25f, true},
        {"one not interactable turns all below off", 1, 1, false, false, true, 1, false},
        {"ignoring parent groups stops the walk", 0.5f, 0.8f, false, true, true, 0.8f, true},
        {"a disabled group counts for nothing", 0.5f, 1, false, false, false, 1, true},
    };
    for (const auto& c : cases) {
        auto parent = MakeRect("Parent");
        auto parentGroup = parent->gameObject().AddComponent<CanvasGroup>();
        parentGroup->SetAlpha(c.parentAlpha);
        parentGroup->SetInteractable(c.parentInteractable);
        parentGroup->SetEnabled(c.parentGroupEnabled);
        auto child = MakeRect("Child", parent);
        auto childGroup = child->gameObject().AddComponent<CanvasGroup>();
        childGroup->SetAlpha(c.childAlpha);
        childGroup->SetIgnoreParentGroups(c.childIgnoresParents);
        auto leaf = MakeRect("Leaf", child);
        auto image = leaf->gameObject().AddComponent<Image>();
        // The image's own half alpha shows that drawing multiplies it with the groups' alpha: 0.25
        // for the groups gives 0.125 on screen.
        image->SetColor({1, 1, 1, 0.5f});
        EXPECT_NEAR(c.expectedAlpha, CanvasGroup::EffectiveAlpha(leaf->gameObject()), 1e-6) << c.name;
        EXPECT_NEAR(c.expectedAlpha * 0.5f, image->drawColor().a, 1e-6) << c.name;
        EXPECT_EQ(c.expectedInteractable, CanvasGroup::AllowsInteraction(leaf->gameObject())) << c.name;
    }
    // A group that belongs to no object is enough here, as the setter itself limits alpha to 1.
    CanvasGroup group;
    group.SetAlpha(1.7f);
    EXPECT_EQ(1.0f, group.alpha());
}

} // namespace

// A scrolled list takes taps only inside its viewport: a row scrolled over the popup's close button above the
// view leaves the button its taps, and so does a row under a mask of its own.
TEST_F(HitTestTest, RowsOutsideTheirViewportOrMaskTakeNoTaps) {
    struct Case {
        const char* name;
        bool scrollView; // else a plain mask over the rows
    };
    // Close covers x 400 to 480 and y 520 to 600, the view ends at y 500, and the row reaches from
    // y 480 to 720 across the view's width. The row is later in the hierarchy, so without clipping
    // it would take the tap at (440, 560).
    for (const Case& c : {Case{"scroll view", true}, Case{"mask", false}}) {
        SCOPED_TRACE(c.name);
        auto canvas = MakeCanvas(std::string("Canvas ") + c.name);
        auto close = MakeButton("Close", RectOf(canvas), {400, 520, 80, 80});
        auto view = MakeScreenRect("View", RectOf(canvas), {100, 100, 400, 400});
        auto content = MakeScreenRect("Content", view, {0, 0, 400, 600});
        // The row's top reaches past the view, over the close button.
        auto row = MakeButton("Row", content, {0, 380, 400, 240});
        // Neither branch adds anything else that clips: the scroll view has to limit hits to its
        // viewport without a mask component.
        if (c.scrollView) {
            auto scroll = view->gameObject().AddComponent<ScrollRect>();
            scroll->SetContent(content);
        } else {
            view->gameObject().AddComponent<RectMask2D>();
        }
        EXPECT_EQ(&close->button->gameObject(), Tap({440, 560}).get());
        EXPECT_EQ(1, close->clicks);
        EXPECT_EQ(&row->button->gameObject(), Tap({300, 490}).get()) << "inside the view the row answers";
        EXPECT_EQ(1, row->clicks);
        EXPECT_EQ(nullptr, Tap({300, 515})) << "above the view, beside the button, nothing is there";
        EXPECT_EQ(1, row->clicks);
        Destroy(canvas->gameObject());
        RunFrames(1);
    }
}
