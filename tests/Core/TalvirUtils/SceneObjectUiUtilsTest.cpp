/*
 * Exercises the scene helpers for empty children, layout refresh, event-trigger listeners and
 * renderer bounds. The layout tests build a small hierarchy, call a helper, and then step the
 * engine by hand: LayoutRebuilder::RebuildScene runs a layout pass, and RunFrames lets
 * frame-delayed work happen. The order of those two steps matters wherever a group is switched on
 * for a single frame. Layout, screen and template state is static and shared between tests, so the
 * fixture resets it after each one.
 */
#include "Core/CoreTestFixture.h"
#include "Core/TalvirUtils/ComponentUtils.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Core/TalvirUtils/TransformUtils.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using Platform::UI::EventTrigger;
using Platform::UI::EventTriggerType;
using Platform::UI::LayoutElement;
using Platform::UI::LayoutRebuilder;
using Platform::UI::PointerEventData;
using Platform::UI::RectTransform;
using Platform::UI::VerticalLayoutGroup;
using VIDazedize::Utils::ComponentUtils;
using VIDazedize::Utils::SceneObjectUtils;
using VIDazedize::Utils::TransformUtils;

namespace {

class SceneObjectUiUtilsTest : public CoreTests::CoreTestFixture {
protected:
    // Without these resets, the 1080 x 1920 resolution set by one test would carry over into the
    // next. The base tear-down comes last, after the fixture's own clean-up.
    void TearDown() override {
        LayoutRebuilder::Reset();
        Screen::Reset();
        Templates::Clear();
        CoreTestFixture::TearDown();
    }

    static std::shared_ptr<SceneObject> Box(const std::string& name, Vector2 size,
                                            const std::shared_ptr<SceneObject>& parent = nullptr) {
        auto object = SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        // The size delta is the real size while the anchors coincide. Under stretched anchors it
        // is added to the parent's span, which is why a stretched box is made with width 0.
        object->AddComponent<RectTransform>()->SetSizeDelta(size);
        return object;
    }

    // A list of three 40-high rows under a vertical group that places but does not size them.
    struct List {
        std::shared_ptr<SceneObject> root;
        std::shared_ptr<VerticalLayoutGroup> group;
        std::vector<std::shared_ptr<SceneObject>> rows;
    };
    static List MakeList() {
        List list;
        list.root = Box("List", {200, 300});
        list.group = list.root->AddComponent<VerticalLayoutGroup>();
        // With both settings off, the rows keep their own 40 instead of being resized to share the
        // 300-high root.
        list.group->SetChildControlHeight(false);
        list.group->SetChildForceExpandHeight(false);
        for (const char* name : {"a", "b", "c"}) {
            list.rows.push_back(Box(name, {200, 40}, list.root));
        }
        return list;
    }
    static float Y(const std::shared_ptr<SceneObject>& row) {
        return RectTransform::Of(*row)->anchoredPosition().y;
    }
    // True when the rows stand one below the other, as the group places them.
    static bool Stacked(const List& list) {
        // y grows upwards, so the first row must have the greatest y. Rows that no group has
        // placed share the same y, and the strict comparisons then give false, which makes this a
        // sign that a layout really ran.
        return Y(list.rows[0]) > Y(list.rows[1]) && Y(list.rows[1]) > Y(list.rows[2]);
    }
};

// Compares each axis within 1e-4, because rotation and scaling leave small rounding errors. The
// label tells which corner or case failed when the call sits in a loop.
void ExpectNear(Vector3 expected, Vector3 actual, const std::string& label) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << label;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << label;
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << label;
}

} // namespace

// ---- empty children and rect transforms

TEST_F(SceneObjectUiUtilsTest, AddEmptyChildFillsTheParentWhateverItsPivot) {
    auto panel = Box("Panel", {200, 100});
    // A corner pivot shows up wrong placement: a child centred on the parent's pivot instead of
    // its area would be off by 100 across and 50 up.
    RectTransform::Of(*panel)->SetPivot({0, 0});
    panel->SetLayer(5);
    // With one child already present, last place is index 1. In an empty parent, first and last
    // would both be 0 and the check would prove nothing.
    SceneObject::Create("First", &panel->transform());

    auto empty = SceneObjectUtils::AddEmptyChild(panel.get());

    ASSERT_TRUE(empty);
    EXPECT_EQ("Empty", empty->name());
    EXPECT_EQ(5, empty->layer());
    EXPECT_EQ(&panel->transform(), empty->transform().parent());
    EXPECT_EQ(1u, empty->transform().GetSiblingIndex()) << "attached last";
    auto rect = SceneObjectUtils::RectTransform(*empty);
    ASSERT_TRUE(rect);
    // Anchors from 0 to 1 with a zero size delta give a width of 200 x (1 - 0) + 0 = 200, and 100
    // for the height in the same way.
    EXPECT_EQ(Vector2(0, 0), rect->anchorMin());
    EXPECT_EQ(Vector2(1, 1), rect->anchorMax());
    EXPECT_EQ(Vector2(0, 0), rect->sizeDelta());
    EXPECT_FLOAT_EQ(200, rect->rect().width);
    EXPECT_FLOAT_EQ(100, rect->rect().height);
    auto corners = rect->GetWorldCorners();
    auto parentCorners = RectTransform::Of(*panel)->GetWorldCorners();
    // The right size alone would not reveal a shifted box, so the four world corners are compared
    // as well.
    for (int i = 0; i < 4; ++i) {
        ExpectNear(parentCorners[i], corners[i], "corner " + std::to_string(i));
    }
    EXPECT_EQ(Vector3::one(), empty->transform().localScale());
    EXPECT_EQ(Quaternion::identity(), empty->transform().localRotation());
}

TEST_F(SceneObjectUiUtilsTest, AddEmptyChildWithoutAParentIsAPlainRoot) {
    // There is nothing to fill here, so the result gets neither a box nor the name used for
    // children.
    auto plain = SceneObjectUtils::AddEmptyChild(nullptr, true);
    ASSERT_TRUE(plain);
    EXPECT_EQ(nullptr, plain->transform().parent());
    EXPECT_EQ(nullptr, RectTransform::Of(*plain));
    EXPECT_NE("Empty", plain->name());
}

TEST_F(SceneObjectUiUtilsTest, RectTransformFormsAnswerTheObjectsBoxOrNothing) {
    auto boxed = Box("Boxed", {10, 10});
    auto marker = boxed->AddComponent<LayoutElement>();
    auto bare = SceneObject::Create("Bare");

    EXPECT_EQ(RectTransform::Of(*boxed), SceneObjectUtils::RectTransform(*boxed));
    // The LayoutElement is just a starting point: the lookup goes through its object to the box
    // beside it.
    EXPECT_EQ(RectTransform::Of(*boxed), ComponentUtils::RectTransform(*marker));
    EXPECT_EQ(nullptr, SceneObjectUtils::RectTransform(*bare));
}

// ---- layout refresh

TEST_F(SceneObjectUiUtilsTest, RefreshParentLayoutUnderADisabledGroupLaysOutOnceAndTurnsItOffAgain) {
    auto list = MakeList();
    list.group->SetEnabled(false);
    // Sets the baseline: a full pass leaves the rows unplaced, so the stacking seen later must
    // come from the refresh.
    LayoutRebuilder::RebuildScene(Scene::Active());
    ASSERT_FALSE(Stacked(list)) << "a disabled group places nothing";

    SceneObjectUtils::RefreshParentLayout(*list.rows[1]);
    EXPECT_TRUE(list.group->enabled()) << "on for the coming frame";
    // This pass has to come before the next frame, because the group is on just until then.
    LayoutRebuilder::RebuildScene(Scene::Active());
    EXPECT_TRUE(Stacked(list));

    RunFrames(1);
    EXPECT_FALSE(list.group->enabled()) << "off again one frame later";
    // Further frames show that the switch-off is final and that nothing turns the group on again.
    RunFrames(3);
    EXPECT_FALSE(list.group->enabled());

    auto late = Box("late", {200, 40}, list.root);
    // Marks the new row so that the pass has a reason to look at the list. Its y stays at 0
    // because the group is off.
    LayoutRebuilder::MarkLayoutForRebuild(*RectTransform::Of(*late));
    LayoutRebuilder::RebuildScene(Scene::Active());
    EXPECT_FLOAT_EQ(0, Y(late)) << "the group stays off afterwards";
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(SceneObjectUiUtilsTest, RefreshParentLayoutLeavesEnabledOrMissingGroupsAsTheyAre) {
    struct Case {
        const char* name;
        std::optional<bool> groupEnabled; // none: no group at all
        bool fromComponent;
    };
    for (const auto& c :
         {Case{"enabled group", true, false}, Case{"enabled group, component form", true, true},
          Case{"no group", std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        auto list = MakeList();
        if (!c.groupEnabled) {
            // Removes the component at once, so the search from the row finds no group on its
            // parent.
            DestroyImmediate(*list.group);
        }
        auto row = list.rows[2];
        if (c.fromComponent) {
            SceneObjectUtils::RefreshParentLayout(*RectTransform::Of(*row));
        } else {
            SceneObjectUtils::RefreshParentLayout(*row);
        }
        LayoutRebuilder::RebuildScene(Scene::Active());
        // Having a group doubles as the expected result: with one the rows are stacked, without
        // one they stay where they were.
        EXPECT_EQ(c.groupEnabled.has_value(), Stacked(list));
        // Runs past the frame at which a group switched on by the refresh would be turned off,
        // showing that one already enabled is left on.
        RunFrames(2);
        auto group = list.root->GetComponent<VerticalLayoutGroup>();
        EXPECT_EQ(c.groupEnabled.has_value(), group && group->enabled());
        EXPECT_TRUE(Log().Empty()) << Log().Dump();
        // Destroyed at once so that this list is gone before the next case rebuilds the scene.
        DestroyImmediate(*list.root);
    }
}

TEST_F(SceneObjectUiUtilsTest, RefreshParentLayoutFindsTheGroupOnTheObjectItself) {
    auto list = MakeList();
    list.group->SetEnabled(false);
    // The search includes the starting object: the root carries the group here, while the other
    // tests start from a row and find it on the parent.
    SceneObjectUtils::RefreshParentLayout(*list.root);
    EXPECT_TRUE(list.group->enabled());
    RunFrames(1);
    EXPECT_FALSE(list.group->enabled());
}

TEST_F(SceneObjectUiUtilsTest, RefreshLayoutRebuildsAnEnabledGroupAtOnce) {
    auto list = MakeList();
    SceneObjectUtils::RefreshLayout(list.root.get());
    EXPECT_TRUE(Stacked(list)) << "no layout pass was needed";
    EXPECT_TRUE(list.group->enabled());
}

TEST_F(SceneObjectUiUtilsTest, RefreshLayoutLeavesADisabledGroupDisabled) {
    auto list = MakeList();
    list.group->SetEnabled(false);
    // Uses the component form; `&*` turns the shared pointer into the raw one it takes. Unlike
    // RefreshParentLayout, this call does not switch a disabled group on, so the later pass places
    // nothing either.
    SceneObjectUtils::RefreshLayout(&*RectTransform::Of(*list.root));
    EXPECT_FALSE(list.group->enabled());
    LayoutRebuilder::RebuildScene(Scene::Active());
    EXPECT_FALSE(Stacked(list));

    // The casts choose the overload, since a bare nullptr would fit both pointer forms. Null and
    // an object without any layout are accepted quietly, with nothing logged.
    SceneObjectUtils::RefreshLayout(static_cast<SceneObject*>(nullptr));
    SceneObjectUtils::RefreshLayout(static_cast<Component*>(nullptr));
    auto bare = SceneObject::Create("Bare");
    SceneObjectUtils::RefreshLayout(bare.get());
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(SceneObjectUiUtilsTest, SetAllAsFullWidthGivesEveryBoxTheScreenWidthWithItsOwnAnchors) {
    Screen::SetResolution(1080, 1920);
    auto parent = Box("Parent", {500, 500});
    auto stretched = Box("Stretched", {0, 30}, parent);
    RectTransform::Of(*stretched)->SetAnchorMin({0, 0.5f});
    RectTransform::Of(*stretched)->SetAnchorMax({1, 0.5f});
    auto fixed = Box("Fixed", {100, 30}, parent);
    // The two boxes need different size deltas for the same width: Stretched already spans its
    // 500-wide parent and needs 580 more to reach 1080, while Fixed needs the full 1080. The null
    // between them must be skipped without stopping the loop.
    std::vector<std::shared_ptr<RectTransform>> rects{RectTransform::Of(*stretched), nullptr,
                                                      RectTransform::Of(*fixed)};

    SceneObjectUtils::SetAllAsFullWidth(rects);

    for (const auto& rect : {rects[0], rects[2]}) {
        EXPECT_FLOAT_EQ(1080, rect->rect().width) << rect->gameObject().name();
        EXPECT_FLOAT_EQ(30, rect->rect().height) << "height untouched";
    }
    EXPECT_EQ(Vector2(0, 0.5f), rects[0]->anchorMin()) << "anchors kept";
    SceneObjectUtils::SetAllAsFullWidth({});
}

// ---- event-trigger listeners

TEST_F(SceneObjectUiUtilsTest, ListenersGoToOneEntryPerEventType) {
    auto trigger = SceneObject::Create("Card")->AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    // Kept in named variables because RemoveListener finds a callback by the one that was added:
    // passing `down` again removes it and leaves `again` in the same entry.
    SceneObjectUtils::TriggerCallback down([&](const PointerEventData&) { heard.push_back("down"); });
    SceneObjectUtils::TriggerCallback again([&](const PointerEventData&) { heard.push_back("again"); });
    SceneObjectUtils::TriggerCallback click([&](const PointerEventData&) { heard.push_back("click"); });

    SceneObjectUtils::AddListener(trigger.get(), EventTriggerType::PointerDown, down);
    SceneObjectUtils::AddListener(trigger.get(), EventTriggerType::PointerDown, again);
    SceneObjectUtils::AddListener(trigger.get(), EventTriggerType::PointerClick, click);
    ASSERT_EQ(2u, trigger->triggers().size()) << "an entry is made only for a new type";
    EXPECT_EQ(EventTriggerType::PointerDown, trigger->triggers()[0].eventID);
    EXPECT_EQ(EventTriggerType::PointerClick, trigger->triggers()[1].eventID);

    PointerEventData data;
    trigger->Raise(EventTriggerType::PointerDown, data);
    // Callbacks in one entry run in the order they were added.
    EXPECT_EQ((std::vector<std::string>{"down", "again"}), heard);

    heard.clear();
    SceneObjectUtils::RemoveListener(trigger.get(), EventTriggerType::PointerDown, down);
    SceneObjectUtils::RemoveListener(trigger.get(), EventTriggerType::Drag, down); // no entry: nothing
    trigger->Raise(EventTriggerType::PointerDown, data);
    trigger->Raise(EventTriggerType::PointerClick, data);
    EXPECT_EQ((std::vector<std::string>{"again", "click"}), heard);

    heard.clear();
    SceneObjectUtils::RemoveAllListeners(trigger.get(), EventTriggerType::PointerDown);
    SceneObjectUtils::RemoveAllListeners(trigger.get(), EventTriggerType::Scroll);
    trigger->Raise(EventTriggerType::PointerDown, data);
    trigger->Raise(EventTriggerType::PointerClick, data);
    EXPECT_EQ((std::vector<std::string>{"click"}), heard) << "other types keep theirs";
    // Clearing the listeners of a type empties its entry but does not delete it, so the count
    // stays at 2.
    EXPECT_EQ(2u, trigger->triggers().size());
}

TEST_F(SceneObjectUiUtilsTest, ListenerHelpersRefuseAnAbsentTriggerOrCallback) {
    auto trigger = SceneObject::Create("Card")->AddComponent<EventTrigger>();
    SceneObjectUtils::TriggerCallback call([](const PointerEventData&) {});
    // Default-constructed, so it holds no function and plays the missing callback.
    SceneObjectUtils::TriggerCallback none;
    auto type = EventTriggerType::PointerUp;
    struct Case {
        const char* name;
        // Wrapped in a function so that the call happens inside the try block below and not while
        // the table is being built.
        std::function<void()> run;
        const char* param;
    };
    const Case cases[] = {
        {"add, no trigger", [&] { SceneObjectUtils::AddListener(nullptr, type, call); }, "eventTrigger"},
        {"add, no call", [&] { SceneObjectUtils::AddListener(trigger.get(), type, none); }, "call"},
        {"remove, no trigger", [&] { SceneObjectUtils::RemoveListener(nullptr, type, call); },
         "eventTrigger"},
        {"remove, no call", [&] { SceneObjectUtils::RemoveListener(trigger.get(), type, none); }, "call"},
        {"remove all, no trigger", [&] { SceneObjectUtils::RemoveAllListeners(nullptr, type); },
         "eventTrigger"},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            // Reached when the call returns normally. An exception of another type passes the
            // catch and fails the whole test.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(c.param, e.ParamName()) << c.name;
        }
    }
    // One refused add had a valid trigger but no callback, so the arguments must be checked before
    // an entry is created.
    EXPECT_TRUE(trigger->triggers().empty()) << "a refused add makes no entry";
}

// ---- bounds of a hierarchy

TEST_F(SceneObjectUiUtilsTest, BoundsWithChildrenCountTheFirstRendererAlwaysAndTheRestWhenEnabled) {
    auto root = SceneObject::Create("Root");
    EXPECT_EQ(Vector3::zero(), TransformUtils::GetBoundsWithChildren(root->transform()).center);
    EXPECT_EQ(Vector3::zero(), TransformUtils::GetBoundsWithChildren(root->transform()).size())
        << "no renderers: the zero box";

    auto first = root->AddComponent<SpriteRenderer>(); // 1 x 1 at the origin
    // The box starts from the first renderer found, so this one counts although disabled and
    // contributes -0.5 to 0.5 on x and y.
    first->SetEnabled(false);
    auto right = SceneObject::Create("Right", &root->transform());
    right->transform().SetLocalPosition({4, 0, 0});
    auto rightSprite = right->AddComponent<SpriteRenderer>();
    // Centred on x = 4 with size 2, so it covers 3 to 5 on x and -1 to 1 on y.
    rightSprite->SetSize({2, 2});
    auto far = SceneObject::Create("Far", &root->transform());
    far->transform().SetLocalPosition({-10, 0, 0});
    auto farSprite = far->AddComponent<SpriteRenderer>();
    auto hidden = SceneObject::Create("Hidden", &root->transform());
    hidden->transform().SetLocalPosition({0, 50, 0});
    hidden->AddComponent<SpriteRenderer>();
    // The renderer itself stays enabled but its object is inactive. If it were counted, the top of
    // the box would rise to 50.5.
    hidden->SetActive(false);

    struct Case {
        const char* name;
        bool farEnabled;
        Vector3 min;
        Vector3 max;
    };
    // With Far off, x runs from -0.5 (first) to 5 (Right), and y from -1 to 1 (Right). Turning Far
    // on adds -10.5 to -9.5 on x, which moves just the minimum.
    for (const auto& c : {Case{"disabled first counts, far disabled", false, {-0.5f, -1, 0}, {5, 1, 0}},
                          Case{"far enabled", true, {-10.5f, -1, 0}, {5, 1, 0}}}) {
        farSprite->SetEnabled(c.farEnabled);
        auto box = TransformUtils::GetBoundsWithChildren(root->transform());
        ExpectNear(c.min, box.min(), std::string(c.name) + " min");
        ExpectNear(c.max, box.max(), std::string(c.name) + " max");
    }
}

TEST_F(SceneObjectUiUtilsTest, RendererBoundsFollowTheTransformsScaleAndRotation) {
    auto holder = SceneObject::Create("Holder");
    holder->transform().SetPosition({1, 2, 0});
    holder->transform().SetLocalScale({2, 2, 1});
    auto plate = SceneObject::Create("Plate", &holder->transform());
    // The plate sits at the holder's origin, so turning it does not move the centre from (1, 2,
    // 0). A quarter turn swaps 4 x 1 into 1 x 4, and the holder's scale of 2 makes that 2 x 8.
    plate->transform().SetLocalEulerAngles({0, 0, 90});
    auto sprite = plate->AddComponent<SpriteRenderer>();
    sprite->SetSize({4, 1}); // turned upright and doubled: 2 wide, 8 high

    auto box = TransformUtils::GetBoundsWithChildren(holder->transform());
    ExpectNear({1, 2, 0}, box.center, "centre");
    ExpectNear({2, 8, 0}, box.size(), "size");
}
