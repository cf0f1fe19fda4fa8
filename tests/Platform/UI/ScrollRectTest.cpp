/*
 * Drives a vertical ScrollRect by direct drag calls, by its scrollbar and by a set velocity, and
 * reads the result from the content's anchored y. The content is 600 high in a view of 200, so y
 * runs from 0 at the top to 400 at the bottom. Drags act at once, while springing back, inertia
 * and updates of the scrollbar are checked after frames have run.
 */
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Scrollbar.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace {

// A 200 x 200 view at screen (100, 100) over a 200 x 600 content hung from the view's top edge.
class ScrollRectTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        view = MakeScreenRect("View", RectOf(canvas), {100, 100, 200, 200});
        content = MakeRect("Content", view);
        // Anchors and pivot on the top edge make the anchored y equal to the distance scrolled.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 600});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        LayoutRebuilder::RebuildScene(Scene::Active());
    }

    // A whole drag without a frame in between, so neither inertia nor the spring can add to the
    // movement. Positive dy moves the pointer and the content up.
    void Drag(float dy) {
        scroll->OnBeginDrag({200, 200});
        scroll->OnDrag({200, 200 + dy});
        scroll->OnEndDrag();
    }

    std::shared_ptr<Canvas> canvas;
    std::shared_ptr<RectTransform> view;
    std::shared_ptr<RectTransform> content;
    std::shared_ptr<ScrollRect> scroll;
};

struct DragCase {
    const char* name;
    MovementType movement;
    float drag;
    float expectedY;
};

TEST_F(ScrollRectTest, DragsMoveTheContentWithinItsBounds) {
    const DragCase cases[] = {
        {"clamped, inside", MovementType::Clamped, 150, 150},
        {"clamped, past the end", MovementType::Clamped, 1000, 400},
        {"clamped, past the start", MovementType::Clamped, -100, 0},
        {"unrestricted", MovementType::Unrestricted, -100, -100},
    };
    for (const auto& c : cases) {
        // The content goes back to the top, so each row's result depends on its own drag alone.
        content->SetAnchoredPosition({0, 0});
        scroll->SetMovementType(c.movement);
        Drag(c.drag);
        EXPECT_NEAR(c.expectedY, content->anchoredPosition().y, 1e-3) << c.name;
        EXPECT_NEAR(0, content->anchoredPosition().x, 1e-6) << c.name << ": not horizontal";
    }
}

TEST_F(ScrollRectTest, ElasticContentStretchesLessThanTheDragAndSpringsBack) {
    scroll->SetMovementType(MovementType::Elastic);
    // Without inertia, the return after the release is due to the spring alone.
    scroll->SetInertia(false);
    scroll->OnBeginDrag({200, 200});
    scroll->OnDrag({200, 100});
    float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -100) << "rubber band";
    scroll->OnEndDrag();
    RunFrames(60);
    EXPECT_NEAR(0, content->anchoredPosition().y, 0.5);
}

TEST_F(ScrollRectTest, NormalisedPositionAndScrollbarFollowTheContent) {
    auto barObject = SceneObject::Create("Scrollbar", &canvas->transform());
    auto bar = barObject->AddComponent<Scrollbar>();
    bar->SetDirection(ScrollbarDirection::BottomToTop);
    scroll->SetVerticalScrollbar(bar);
    scroll->SetMovementType(MovementType::Clamped);

    EXPECT_NEAR(1, scroll->verticalNormalizedPosition(), 1e-4) << "at the top";
    // Position 1 is the top and 0 the bottom: y = (1 - position) * 400.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(400, content->anchoredPosition().y, 1e-3) << "at the bottom";
    // The bar takes over the new position and size in the frame's update.
    RunFrames(1);
    EXPECT_NEAR(0, bar->value(), 1e-4);
    EXPECT_NEAR(200.0f / 600.0f, bar->size(), 1e-4);

    // The other way needs no frame: (1 - 0.75) * 400 = 100.
    bar->SetValue(0.75f);
    EXPECT_NEAR(100, content->anchoredPosition().y, 1e-3) << "the scrollbar moves the content";

    // Starts outside the range 0 to 1, so the check below cannot pass unless the listener was
    // called.
    Vector2 reported{-1, -1};
    scroll->onValueChanged().AddListener([&](Vector2 position) { reported = position; });
    // Starts from y = 100, so it ends exactly at the top.
    Drag(-100);
    RunFrames(1);
    EXPECT_NEAR(1, reported.y, 1e-4);
}

TEST_F(ScrollRectTest, AnAutoHiddenScrollbarShowsOnlyWhileTheContentOverflows) {
    auto barObject = SceneObject::Create("Scrollbar", &canvas->transform());
    auto bar = barObject->AddComponent<Scrollbar>();
    scroll->SetVerticalScrollbar(bar);
    scroll->SetVerticalScrollbarVisibility(ScrollbarVisibility::AutoHide);
    LayoutRebuilder::RebuildScene(Scene::Active());
    EXPECT_TRUE(barObject->activeSelf());
    // 150 fits into the view's 200, so nothing is left to scroll.
    content->SetSizeDelta({0, 150});
    RunFrames(1);
    EXPECT_FALSE(barObject->activeSelf());
    EXPECT_NEAR(0, scroll->verticalNormalizedPosition(), 1e-4) << "content that fits reads as the start";
}

TEST_F(ScrollRectTest, InertiaCarriesAFlingAndDies) {
    scroll->SetMovementType(MovementType::Clamped);
    // Sets the speed without a drag, so the movement comes from inertia alone.
    scroll->SetVelocity({0, 600});
    RunFrames(1);
    float afterOne = content->anchoredPosition().y;
    EXPECT_GT(afterOne, 0);
    RunFrames(600);
    EXPECT_NEAR(0, scroll->velocity().y, 1e-6);
    // The fling may use up the whole range but not pass its end, 600 - 200 = 400.
    EXPECT_LE(content->anchoredPosition().y, 400 + 1e-3);
    EXPECT_GT(content->anchoredPosition().y, afterOne);
}

} // namespace
