/*
 * Checks the helper that turns a vertical position inside scroll content into a normalised scroll
 * position, where 1 is the top and 0 the bottom. One parameterised test feeds the same cases to
 * the overload that takes a number and, where there is no offset, to the one that takes an item. A
 * separate test covers a missing scroll rectangle.
 */
#include "Core/UI/ScrollToCenterHelper.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

namespace {

using VIDazedize::UI::ScrollToCenterHelper;

// The expected values follow 1 - |y| / (contentHeight - heightOffset), clamped to 0..1. With y
// -200, height 1000 and offset 200 that is 1 - 200 / 800 = 0.75. At y -1400 it would be -0.4 and
// becomes 0. When the offset uses up the whole height, the answer is 1 instead of a division by
// zero.
struct CentreCase {
    const char* name;
    float contentHeight;
    float y;
    float heightOffset;
    float expected;
};

class ScrollToCentre : public TestSupport::LoopFixture, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(ScrollToCentre, GivesTheNormalisedVerticalPosition) {
    const auto& c = GetParam();
    auto view = Platform::SceneObject::Create("View");
    view->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({400, 600});
    auto scroll = view->AddComponent<Platform::UI::ScrollRect>();
    auto content = Platform::SceneObject::Create("Content", &view->transform());
    auto contentRect = content->AddComponent<Platform::UI::RectTransform>();
    contentRect->SetSizeDelta({400, c.contentHeight});
    scroll->SetContent(contentRect);
    EXPECT_FLOAT_EQ(c.expected,
                    ScrollToCenterHelper::GetScrollVerticalPos(scroll.get(), c.y, c.heightOffset));

    // The item form reads the item's local y, with no offset.
    if (c.heightOffset == 0.0f) {
        auto item = Platform::SceneObject::Create("Item", &content->transform());
        auto itemRect = item->AddComponent<Platform::UI::RectTransform>();
        // The position is set after the item is placed under the content, so it is local to the
        // content, as the number form's y is.
        item->transform().SetLocalPosition({0, c.y, 0});
        EXPECT_FLOAT_EQ(c.expected, ScrollToCenterHelper::GetScrollVerticalPos(scroll.get(), *itemRect));
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(ScrollToCenterHelper, ScrollToCentre,
                         ::testing::Values(CentreCase{"Quarter", 1000, -250, 0, 0.75f},
                                           CentreCase{"Top", 1000, 0, 0, 1.0f},
                                           CentreCase{"SignIgnored", 1000, 250, 0, 0.75f},
                                           CentreCase{"BelowTheEnd", 1000, -1400, 0, 0.0f},
                                           CentreCase{"WithOffset", 1000, -200, 200, 0.75f},
                                           CentreCase{"NothingToScroll", 300, -100, 300, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(ScrollToCenterHelperTest, WithoutAScrollRectItLogsAndGivesZero) {
    // The capture has to exist before the call, or it would miss the message.
    TestSupport::LogCapture log;
    EXPECT_FLOAT_EQ(0.0f, ScrollToCenterHelper::GetScrollVerticalPos(nullptr, -250, 0));
    EXPECT_TRUE(log.Contains(Platform::LogType::Error, "scrollRect is null"));
}

} // namespace
