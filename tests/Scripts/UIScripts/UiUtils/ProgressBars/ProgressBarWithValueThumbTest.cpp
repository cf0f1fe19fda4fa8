/*
 * Checks a bar that also moves a thumb between two marker transforms and shows a text. A write
 * sets the fill and places the thumb at the same fraction of the way from the start marker to the
 * end marker. The bar places it once more in the frame after it starts, so a marker moved by late
 * layout is still followed. The fixture hands the bar over on an inactive root, and the tests
 * choose when it starts.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarWithValueThumb.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::SceneObject;
using Platform::Vector3;
using Platform::UI::Image;
using Platform::UI::RectTransform;
using ZiBPlatform::UI::Utils::ProgressBarWithValueThumb;

class ProgressBarWithValueThumbTest : public TestSupport::LoopFixture {
protected:
    std::shared_ptr<ProgressBarWithValueThumb> MakeBar() {
        root = SceneObject::Create("Bar");
        root->AddComponent<RectTransform>();
        fill = SceneObject::Create("Fill", &root->transform())->AddComponent<Image>();
        start = Child("Start");
        end = Child("End");
        thumb = Child("Thumb");
        label = SceneObject::Create("Label", &root->transform())->AddComponent<Platform::UI::Text>();
        // The markers differ in both axes, 100 apart in x and 20 in y, so a thumb that followed
        // only one of them would be noticed.
        start->transform().SetPosition({10, 5, 0});
        end->transform().SetPosition({110, 25, 0});
        // Keeps the bar from starting before its parts are set. The root is still inactive on
        // return, so a test that needs the bar to start must activate it.
        root->SetActive(false);
        auto bar = root->AddComponent<ProgressBarWithValueThumb>();
        bar->SetProgressFillImage(fill);
        bar->SetProgressPositionStart(start);
        bar->SetProgressPositionEnd(end);
        bar->SetProgressThumb(thumb);
        bar->SetProgressValue(label);
        return bar;
    }

    std::shared_ptr<RectTransform> Child(const char* name) {
        return SceneObject::Create(name, &root->transform())->AddComponent<RectTransform>();
    }

    // Needs MakeBar to have run, since the thumb is null until then.
    Vector3 ThumbAt() const { return thumb->transform().position(); }

    std::shared_ptr<SceneObject> root;
    std::shared_ptr<Image> fill;
    std::shared_ptr<RectTransform> start;
    std::shared_ptr<RectTransform> end;
    std::shared_ptr<RectTransform> thumb;
    std::shared_ptr<Platform::UI::Text> label;
};

TEST_F(ProgressBarWithValueThumbTest, TheThumbRidesOnTheFillsEnd) {
    auto bar = MakeBar();
    root->SetActive(true);
    struct Case {
        float value;
        float fill;
        Vector3 thumb;
    };
    // At 0.25 the thumb is at x = 10 + 0.25 * 100 = 35 and y = 5 + 0.25 * 20 = 10. Values outside
    // 0..1 stop it at a marker, just as the fill stops at empty or full.
    for (auto c : {Case{0.25f, 0.25f, {35, 10, 0}}, Case{1.5f, 1.0f, {110, 25, 0}},
                   Case{-1.0f, 0.0f, {10, 5, 0}}, Case{0.5f, 0.5f, {60, 15, 0}}}) {
        SCOPED_TRACE(c.value);
        bar->SetValue(c.value);
        EXPECT_FLOAT_EQ(c.fill, fill->fillAmount());
        EXPECT_FLOAT_EQ(c.thumb.x, ThumbAt().x);
        EXPECT_FLOAT_EQ(c.thumb.y, ThumbAt().y);
    }
}

TEST_F(ProgressBarWithValueThumbTest, TheThumbIsPlacedAgainOneFrameAfterStart) {
    auto bar = MakeBar();
    // Written while the root is inactive: the thumb moves within the call and needs neither a
    // start nor a frame.
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(60.0f, ThumbAt().x);
    root->SetActive(true);
    RunFrames(1); // starts, and asks for the frame after
    // The layout settles the end marker further right after the bar has placed its thumb.
    end->transform().SetPosition({210, 25, 0});
    EXPECT_FLOAT_EQ(60.0f, ThumbAt().x);
    RunFrames(1);
    // The same value against the moved marker: 10 + 0.5 * (210 - 10) = 110. No new write was made.
    EXPECT_FLOAT_EQ(110.0f, ThumbAt().x);
    EXPECT_FLOAT_EQ(0.5f, bar->Value());
    EXPECT_FLOAT_EQ(0.5f, fill->fillAmount());

    // Only once.
    end->transform().SetPosition({310, 25, 0});
    RunFrames(3);
    // A second placement would have put the thumb at 10 + 0.5 * 300 = 160.
    EXPECT_FLOAT_EQ(110.0f, ThumbAt().x);
}

TEST_F(ProgressBarWithValueThumbTest, TextAndThumbVisibility) {
    auto bar = MakeBar();
    root->SetActive(true);
    bar->SetProgressValueText("3/5");
    EXPECT_EQ("3/5", label->text());
    // Switches the thumb's object itself, so the fill and the label are left alone.
    bar->SetProgressThumbActive(false);
    EXPECT_FALSE(thumb->gameObject().activeSelf());
    bar->SetProgressThumbActive(true);
    EXPECT_TRUE(thumb->gameObject().activeSelf());
}

// Thumb, markers and label are all unset here, and each call that would use them must pass over
// them.
TEST_F(ProgressBarWithValueThumbTest, WithoutAThumbOnlyTheFillMoves) {
    root = SceneObject::Create("Bar");
    auto image = SceneObject::Create("Fill", &root->transform())->AddComponent<Image>();
    auto bar = root->AddComponent<ProgressBarWithValueThumb>();
    bar->SetProgressFillImage(image);
    bar->SetValue(0.75f);
    bar->SetProgressThumbActive(false);
    bar->SetProgressValueText("x");
    EXPECT_FLOAT_EQ(0.75f, image->fillAmount());
    // The root was never deactivated, so these frames take in the start and the placement one
    // frame later, both without a thumb.
    RunFrames(3);
    EXPECT_FLOAT_EQ(0.75f, image->fillAmount());
}

TEST_F(ProgressBarWithValueThumbTest, ACopyMovesItsOwnThumb) {
    auto bar = MakeBar();
    root->SetActive(true);
    bar->SetValue(0.0f);
    auto copy = Platform::Instantiate(*root);
    auto copied = copy->GetComponent<ProgressBarWithValueThumb>();
    ASSERT_NE(thumb, copied->ProgressThumb());
    copied->SetValue(1.0f);
    // The copy's thumb reaches the end at x = 110, while the source's stays at the start, where
    // the write of 0 put it.
    EXPECT_FLOAT_EQ(110.0f, copied->ProgressThumb()->transform().position().x);
    EXPECT_FLOAT_EQ(10.0f, ThumbAt().x);
}

} // namespace
